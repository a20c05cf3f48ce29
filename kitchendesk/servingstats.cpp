#include "kitchendesk/servingstats.h"

#include "db/status.h"
#include "kitchendesk/servingbook.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/recordsetmodel.h"
#include "session/session.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace lumora::kitchendesk {

namespace {

const QString kDepartment = QStringLiteral("Combo3");
const QString kStandard = QStringLiteral("Combo1");
const QString kScope = QStringLiteral("Combo2");
const QString kKind = QStringLiteral("Combo4");

// The boxes of the first line, where they stand from the form's left edge and how wide, in twips.
struct FirstLineBox {
    const QString &name;
    int left, width;
};
const FirstLineBox kFirstLine[] = {{kDepartment, 840, 8535}, {kStandard, 10440, 1335}, {kScope, 12600, 2295}};
constexpr int kCaptionGap = 4; // between a caption and its box, in pixels

// Places the first line's boxes (line, a row of the form's layout) at their twips: each box fixed at
// its width, its caption as wide as its text right before it, the space before the caption empty, and
// the room the line leaves after its last box empty too. A caption wider than its room pushes the boxes
// after it to the right rather than being cut. The form's margins are pinned as they stand, since a
// layout's own follow the style's, which differ for a window and for a child window.
void PlaceFirstLine(QVBoxLayout *form, QHBoxLayout *line) {
    form->setContentsMargins(form->contentsMargins());
    line->setSpacing(0);
    int x = form->contentsMargins().left();
    for (int i = 0; i < line->count(); ++i) {
        auto *box = qobject_cast<QComboBox *>(line->itemAt(i)->widget());
        const FirstLineBox *placed = nullptr;
        for (const FirstLineBox &b : kFirstLine)
            if (box && box->objectName() == b.name)
                placed = &b;
        if (!placed)
            continue;
        auto *caption = i > 0 ? qobject_cast<QLabel *>(line->itemAt(i - 1)->widget()) : nullptr;
        int captionWidth = 0;
        if (caption) {
            caption->setFixedWidth(caption->sizeHint().width());
            captionWidth = caption->width() + kCaptionGap;
            line->insertSpacing(i++, kCaptionGap);
        }
        const int before = std::max(0, placed->left / platform::kTwipsPerPixel - x - captionWidth);
        line->insertSpacing(caption ? i - 2 : i, before);
        ++i;
        box->setFixedWidth(placed->width / platform::kTwipsPerPixel);
        x += before + captionWidth + box->width();
    }
    line->addStretch(1);
}

db::RecordSet LineRows(const std::vector<ServingLine> &lines) {
    QVector<QVariantList> rows;
    for (const ServingLine &l : lines)
        rows << QVariantList{
            l.category, l.item,      l.quantity.text(), l.beforeDiscount.text(), l.afterDiscount.text(),
            l.savedAt,  l.crossedAt, l.standardText(),  l.minutesText()};
    return db::RecordSet(
        {"category", "item", "quantity", "before", "after", "saved", "crossed", "standard", "minutes"}, rows);
}

db::RecordSet GroupRows(const std::vector<ServingGroup> &groups) {
    QVector<QVariantList> rows;
    for (const ServingGroup &g : groups)
        rows << QVariantList{
            g.category,     g.item, g.quantity.text(), g.beforeDiscount.text(), g.afterDiscount.text(),
            g.averageText()};
    return db::RecordSet({"category", "item", "quantity", "before", "after", "average"}, rows);
}

} // namespace

// What one run read: the lines or the items, written by the run's worker before its result is
// delivered, and read on the interface thread after.
struct ServingStatsForm::Read {
    bool detail = false;
    std::vector<ServingLine> lines;
    std::vector<ServingGroup> groups;
};

report::GridLayout ServingLayout(bool detail) {
    report::GridLayout l;
    if (detail)
        l.columns = {
            report::TextColumn("category", "商品类别", 1000),
            report::TextColumn("item", "商品名称", 2000),
            report::QuantityColumn("quantity", "数量", 600).totalled(false).aligned(report::kLeftAligned),
            report::MoneyColumn("before", "折前金额", 1000).totalled(false).aligned(report::kLeftAligned),
            report::MoneyColumn("after", "折后金额", 1000).totalled(false).aligned(report::kLeftAligned),
            report::TextColumn("saved", "存单时间", 1800),
            report::TextColumn("crossed", "划菜时间", 1800),
            report::TextColumn("standard", "标准上菜时间", 1600),
            report::TextColumn("minutes", "耗时", 1000)};
    else
        l.columns = {
            report::TextColumn("category", "商品类别", 1800),
            report::TextColumn("item", "商品名称", 3500),
            report::QuantityColumn("quantity", "数量", 1800).totalled(false).aligned(report::kLeftAligned),
            report::MoneyColumn("before", "折前金额", 1500).totalled(false).aligned(report::kLeftAligned),
            report::MoneyColumn("after", "折后金额", 1400).totalled(false).aligned(report::kLeftAligned),
            report::TextColumn("average", "平均耗时", 1400)};
    l.totalRow = false;
    return l;
}

ServingStatsForm::ServingStatsForm(const QDateTime &clock, QWidget *parent)
    : report::ReportForm(QStringLiteral("后厨上菜统计"), QStringLiteral("后厨上菜统计"), parent) {
    department_ = addFilterCombo(kDepartment, QStringLiteral("库房"));
    departmentKey_ = platform::NamedList(QStringLiteral("Combo6"), this);
    departmentKey_->addItem(report::kAllEntries);
    departmentKey_->setVisible(false);
    filterRow()->addWidget(departmentKey_);
    QComboBox *standard = addFilterCombo(kStandard, QStringLiteral("标准时间"));
    standard->addItems({QStringLiteral("之前"), QStringLiteral("之后")});
    standard->setCurrentIndex(0);
    addRangeCombo(kScope);
    addTypeCombo(kKind);
    report::FormFrame frame;
    frame.gridName = QStringLiteral("ListView1");
    // 库房, 标准时间 and 范围 on the first line; 类型, the window and the buttons on the second; the
    // categories left of the list, with the count above the list.
    frame.arrangement = report::FormArrangement::TwoLines;
    setFrame(frame);
    PlaceFirstLine(mainLayout(), filterRow());
    // The busy display's caption is not the totals line, which this window's Label9 is.
    for (QLabel *label : findChildren<QLabel *>(QStringLiteral("Label9")))
        if (label->text() == report::kBusyCaption)
            label->setObjectName(QStringLiteral("LabelBusy"));

    // The categories beside the list, the totals under it.
    categories_ = new QTreeWidget(this);
    categories_->setObjectName(QStringLiteral("ListView3"));
    categories_->setRootIsDecorated(false);
    categories_->setSelectionMode(QAbstractItemView::MultiSelection);
    addSideList(QStringLiteral("商品类别"), categories_);
    totals_ = platform::NamedLabel(QStringLiteral("Label9"), QString(), this);
    addBelowGrids(totals_);
    grid()->clear(ServingLayout(false));

    connect(department_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (department_->count() > 0)
            departmentKey_->setCurrentIndex(index);
    });
    // "打印" queries first (runQuery, which empties the list before it reads).
    setPrintQueriesFirst(true);

    setQuery([this](const report::ReportFilters &f) {
        ServingQuery q;
        q.window = f.window;
        for (int i = 0; i < categories_->topLevelItemCount(); ++i)
            if (categories_->topLevelItem(i)->isSelected())
                q.categoryKeys << categories_->topLevelItem(i)->data(0, Qt::UserRole).toString();
        if (q.categoryKeys.isEmpty()) {
            platform::ShowMessage(QStringLiteral("请选择商品类别！"), QStringLiteral("信息"), this);
            return report::ReportQuery{};
        }
        q.history = f.history;
        if (department_->currentIndex() > 0)
            q.departmentKey = departmentKey_->itemText(department_->currentIndex());
        if (f.text(kStandard) == QStringLiteral("之前"))
            q.standard = StandardFilter::Within;
        else if (f.text(kStandard) == QStringLiteral("之后"))
            q.standard = StandardFilter::Beyond;
        auto read = std::make_shared<Read>();
        read->detail = f.detail;
        reading_ = read;
        return report::ReportQuery{ServingLayout(f.detail), [q, read](const report::RunToken &) {
                                       report::RunResult r;
                                       if (read->detail) {
                                           r.status = ReadServingLines(q, &read->lines);
                                           r.rows = std::make_shared<db::RecordSet>(LineRows(read->lines));
                                       } else {
                                           r.status = ReadServingGroups(q, &read->groups);
                                           r.rows = std::make_shared<db::RecordSet>(GroupRows(read->groups));
                                       }
                                       return r;
                                   }};
    });
    setResultHook([this](const report::RunResult &, const report::ReportFilters &) {
        shown_ = reading_;
        totals_->setText(shown_->detail ? TotalsOf(shown_->lines).text() : TotalsOf(shown_->groups).text());
    });
    // The sheet takes the filters of the run the print started.
    setWorkbookExport(
        [this](const report::ReportForm &form, const report::ReportFilters &, report::WorkbookFill *fill) {
            const report::ReportFilters f = form.shownFilters();
            ServingSheet sheet;
            sheet.detail = shown_->detail;
            sheet.company = printCompany();
            sheet.userName = session::CurrentUser().name;
            sheet.window = f.window;
            sheet.printed = QDateTime::currentDateTime();
            sheet.department = f.text(kDepartment);
            sheet.standard = f.text(kStandard);
            sheet.scope = f.text(kScope);
            sheet.kind = f.text(kKind);
            sheet.lines = shown_->lines;
            sheet.groups = shown_->groups;
            *fill = ServingWorkbook(sheet);
            return QString(db::kOk);
        });

    loadWindow(clock);
    setRunOnOpen(load());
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

void ServingStatsForm::runQuery() {
    if (busy())
        return;
    // The list of an earlier query and its totals never stand under a new one, even one that is
    // refused or fails.
    grid()->clear(ServingLayout(currentFilters().detail));
    totals_->clear();
    shown_.reset();
    report::ReportForm::runQuery();
}

} // namespace lumora::kitchendesk
