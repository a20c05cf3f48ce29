#include "kitchendesk/servingstats.h"

#include "kitchendesk/servingbook.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/recordsetmodel.h"
#include "report/company.h"
#include "report/reportform.h"
#include "session/session.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <span>

namespace lumora::kitchendesk {

namespace {

const QString kAll = QStringLiteral("--全部--");
const QString kHistory = QStringLiteral("历史记录");
const QString kDetail = QStringLiteral("明细");

struct ListColumn {
    const char *caption;
    int twips;
};

constexpr ListColumn kDetailColumns[] = {{"商品类别", 1000}, {"商品名称", 2000},     {"数量", 600},
                                         {"折前金额", 1000}, {"折后金额", 1000},     {"存单时间", 1800},
                                         {"划菜时间", 1800}, {"标准上菜时间", 1600}, {"耗时", 1000}};
constexpr ListColumn kSummaryColumns[] = {{"商品类别", 1800}, {"商品名称", 3500}, {"数量", 1800},
                                          {"折前金额", 1500}, {"折后金额", 1400}, {"平均耗时", 1400}};

QComboBox *Choice(const QString &name, const QStringList &entries, QWidget *parent) {
    QComboBox *box = platform::NamedList(name, parent);
    box->addItems(entries);
    box->setCurrentIndex(0);
    return box;
}

} // namespace

ServingStatsForm::ServingStatsForm(const QDateTime &clock, QWidget *parent)
    : QWidget(parent), startDate_(new QDateEdit(this)), startTime_(new QTimeEdit(this)),
      endDate_(new QDateEdit(this)), endTime_(new QTimeEdit(this)),
      scope_(Choice(QStringLiteral("Combo2"), {QStringLiteral("当前记录"), kHistory}, this)),
      kind_(Choice(QStringLiteral("Combo4"), {QStringLiteral("汇总"), kDetail}, this)),
      standard_(
          Choice(QStringLiteral("Combo1"), {kAll, QStringLiteral("之前"), QStringLiteral("之后")}, this)),
      department_(Choice(QStringLiteral("Combo3"), {kAll}, this)),
      departmentKey_(Choice(QStringLiteral("Combo6"), {kAll}, this)), categories_(new QTreeWidget(this)),
      list_(new QTreeWidget(this)), count_(platform::NamedLabel(QStringLiteral("Label1"), QString(), this)),
      totals_(platform::NamedLabel(QStringLiteral("Label9"), QString(), this)) {
    setObjectName(QStringLiteral("后厨上菜统计"));
    setWindowTitle(QStringLiteral("后厨上菜统计"));
    startDate_->setObjectName(QStringLiteral("DTPicker1"));
    startTime_->setObjectName(QStringLiteral("DTPicker2"));
    endDate_->setObjectName(QStringLiteral("DTPicker3"));
    endTime_->setObjectName(QStringLiteral("DTPicker4"));
    for (QDateEdit *d : {startDate_, endDate_}) {
        d->setDisplayFormat(QStringLiteral("yyyy年M月d日"));
        d->setCalendarPopup(true);
    }
    for (QTimeEdit *t : {startTime_, endTime_})
        t->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    departmentKey_->setVisible(false);
    categories_->setObjectName(QStringLiteral("ListView3"));
    categories_->setRootIsDecorated(false);
    categories_->setSelectionMode(QAbstractItemView::MultiSelection);
    list_->setObjectName(QStringLiteral("ListView1"));
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto *run = platform::NamedButton(QStringLiteral("Command2"), QStringLiteral("查询"), this);
    auto *print = platform::NamedButton(QStringLiteral("Command3"), QStringLiteral("打印"), this);
    auto *quit = platform::NamedButton(QStringLiteral("Command4"), QStringLiteral("退出"), this);

    auto *first = new QHBoxLayout;
    first->addWidget(new QLabel(QStringLiteral("库房"), this));
    first->addWidget(department_, 4);
    first->addWidget(departmentKey_);
    first->addWidget(new QLabel(QStringLiteral("标准时间"), this));
    first->addWidget(standard_, 1);
    first->addWidget(new QLabel(QStringLiteral("范围"), this));
    first->addWidget(scope_, 1);
    auto *second = new QHBoxLayout;
    second->addWidget(new QLabel(QStringLiteral("类型"), this));
    second->addWidget(kind_);
    second->addWidget(new QLabel(QStringLiteral("开始时间"), this));
    second->addWidget(startDate_);
    second->addWidget(startTime_);
    second->addWidget(new QLabel(QStringLiteral("截止时间"), this));
    second->addWidget(endDate_);
    second->addWidget(endTime_);
    second->addStretch(1);
    second->addWidget(run);
    second->addWidget(print);
    second->addWidget(quit);
    auto *body = new QGridLayout;
    body->addWidget(new QLabel(QStringLiteral("商品类别"), this), 0, 0);
    body->addWidget(count_, 0, 1);
    body->addWidget(categories_, 1, 0);
    body->addWidget(list_, 1, 1);
    body->addWidget(totals_, 2, 1);
    body->setColumnStretch(1, 1);
    body->setRowStretch(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(first);
    layout->addLayout(second);
    layout->addLayout(body, 1);

    connect(department_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (department_->count() > 0)
            departmentKey_->setCurrentIndex(index);
    });
    connect(run, &QPushButton::clicked, this, [this] { query(); });
    connect(print, &QPushButton::clicked, this, &ServingStatsForm::print);
    connect(quit, &QPushButton::clicked, this, [this] { platform::CloseForm(this); });

    setWindow(report::ReadRememberedWindow(clock));
    if (load())
        query();
}

bool ServingStatsForm::load() {
    categories_->clear();
    categories_->setColumnCount(1);
    categories_->setHeaderLabels({QStringLiteral("类别名称")});
    categories_->setColumnWidth(0, 2300 / platform::kTwipsPerPixel);

    std::vector<DepartmentEntry> departments;
    if (platform::ShownFailure(ReadKitchenDepartments(&departments), this))
        return false;
    for (const auto &d : departments) {
        department_->addItem(d.name);
        departmentKey_->addItem(d.key);
    }
    department_->setCurrentIndex(0);
    departmentKey_->setCurrentIndex(0);

    std::vector<CategoryEntry> menuCategories;
    if (platform::ShownFailure(ReadMenuCategories(&menuCategories), this))
        return false;
    for (const auto &c : menuCategories) {
        auto *item = new QTreeWidgetItem(categories_, {c.name});
        item->setData(0, Qt::UserRole, c.key);
        item->setSelected(true);
    }
    return true;
}

report::TimeWindow ServingStatsForm::window() const {
    return {QDateTime(startDate_->date(), startTime_->time()), QDateTime(endDate_->date(), endTime_->time())};
}

void ServingStatsForm::setWindow(const report::TimeWindow &window) {
    startDate_->setDate(window.start.date());
    startTime_->setTime(window.start.time());
    endDate_->setDate(window.end.date());
    endTime_->setTime(window.end.time());
}

void ServingStatsForm::setColumns(bool detail) {
    list_->clear();
    QStringList captions;
    QVector<int> widths;
    const std::span<const ListColumn> columns =
        detail ? std::span<const ListColumn>(kDetailColumns) : std::span<const ListColumn>(kSummaryColumns);
    for (const ListColumn &c : columns) {
        captions << QString::fromUtf8(c.caption);
        widths << c.twips;
    }
    list_->setColumnCount(int(captions.size()));
    list_->setHeaderLabels(captions);
    for (int i = 0; i < widths.size(); ++i)
        list_->setColumnWidth(i, widths[i] / platform::kTwipsPerPixel);
}

bool ServingStatsForm::query() {
    const report::TimeWindow chosen = window();
    report::WriteRememberedWindow(chosen);
    list_->clear();
    lines_.clear();
    groups_.clear();

    // A window that ends before it starts holds no time at all: say so rather than list nothing.
    if (chosen.endsBeforeStart()) {
        platform::ShowMessage(report::kEndBeforeStart, QStringLiteral("信息"), this);
        return false;
    }
    ServingQuery q;
    q.window = chosen;
    for (int i = 0; i < categories_->topLevelItemCount(); ++i)
        if (categories_->topLevelItem(i)->isSelected())
            q.categoryKeys << categories_->topLevelItem(i)->data(0, Qt::UserRole).toString();
    if (q.categoryKeys.isEmpty()) {
        platform::ShowMessage(QStringLiteral("请选择商品类别！"), QStringLiteral("信息"), this);
        return false;
    }
    q.history = scope_->currentText() == kHistory;
    if (department_->currentIndex() > 0)
        q.departmentKey = departmentKey_->itemText(department_->currentIndex());
    if (standard_->currentIndex() == 1)
        q.standard = StandardFilter::Within;
    else if (standard_->currentIndex() == 2)
        q.standard = StandardFilter::Beyond;

    detail_ = kind_->currentText() == kDetail;
    setColumns(detail_);
    ServingTotals totals;
    int rows = 0;
    if (detail_) {
        if (platform::ShownFailure(ReadServingLines(q, &lines_), this))
            return false;
        for (const ServingLine &l : lines_)
            new QTreeWidgetItem(list_, {l.category, l.item, l.quantity.text(), l.beforeDiscount.text(),
                                        l.afterDiscount.text(), l.savedAt, l.crossedAt, l.standardText(),
                                        l.minutesText()});
        totals = TotalsOf(lines_);
        rows = int(lines_.size());
    } else {
        if (platform::ShownFailure(ReadServingGroups(q, &groups_), this))
            return false;
        for (const ServingGroup &g : groups_)
            new QTreeWidgetItem(list_, {g.category, g.item, g.quantity.text(), g.beforeDiscount.text(),
                                        g.afterDiscount.text(), g.averageText()});
        totals = TotalsOf(groups_);
        rows = int(groups_.size());
    }
    platform::WidenColumnsToTexts(list_);
    count_->setText(QStringLiteral("共 %1 条").arg(rows));
    totals_->setText(totals.text());
    return true;
}

void ServingStatsForm::print() {
    query();
    if (list_->topLevelItemCount() == 0) {
        platform::ShowMessage(QStringLiteral("请选择要打印的记录！"), QStringLiteral("错误信息"), this);
        return;
    }
    ServingSheet sheet;
    bool found = false;
    if (platform::ShownFailure(report::ReadCompanyName(&sheet.company, &found), this))
        return;
    if (!found) {
        platform::ShowMessage(QStringLiteral("没有企业信息，请先到masterdata中维护企业信息！"),
                              QStringLiteral("错误信息"), this);
        return;
    }
    sheet.detail = detail_;
    sheet.userName = session::CurrentUser().name;
    sheet.window = window();
    sheet.printed = QDateTime::currentDateTime();
    sheet.department = department_->currentText();
    sheet.standard = standard_->currentText();
    sheet.scope = scope_->currentText();
    sheet.kind = kind_->currentText();
    sheet.lines = lines_;
    sheet.groups = groups_;
    const QString exported = report::ExportWorkbook(ServingWorkbook(sheet), &lastWorkbook_);
    if (!db::IsOk(exported))
        platform::ShowMessage(exported, QStringLiteral("错误信息"), this);
}

} // namespace lumora::kitchendesk
