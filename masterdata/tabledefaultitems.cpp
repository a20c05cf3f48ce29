#include "masterdata/tabledefaultitems.h"

#include "db/status.h"
#include "masterdata/floorlist.h"
#include "masterdata/itemdialogs.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/recordsetmodel.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lumora::masterdata {

using namespace lumora::db;
using lumora::platform::ShowMessage;

namespace {

const QString kInfo = QStringLiteral("信息");

// A stored decimal as the lists show it: 2 and 2.5, not 2.000; NULL shows nothing.
template <class T> QString Shown(const QVariant &value) {
    const auto v = T::FromValue(value);
    return v ? v->text() : QString();
}

QTreeWidget *List(const QString &objectName, QWidget *parent) {
    auto *list = new QTreeWidget(parent);
    list->setObjectName(objectName);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

void Headers(QTreeWidget *list, const QVector<QPair<const char *, int>> &columns) {
    QStringList headers;
    for (const auto &c : columns)
        headers << QString::fromUtf8(c.first);
    list->setColumnCount(headers.size());
    list->setHeaderLabels(headers);
    for (int i = 0; i < columns.size(); ++i)
        list->setColumnWidth(i, columns[i].second / platform::kTwipsPerPixel);
}

} // namespace

DefaultQuantityDialog::DefaultQuantityDialog(const QString &key, const QString &name, const QString &quantity,
                                             const QString &quantity2, QWidget *parent)
    : QDialog(parent), key_(key), name_(new QLineEdit(name, this)), quantity_(new QLineEdit(quantity, this)),
      quantity2_(new QLineEdit(quantity2, this)) {
    setObjectName(QStringLiteral("修改数量"));
    setWindowTitle(QStringLiteral("更改数量"));
    name_->setObjectName(QStringLiteral("Text2"));
    name_->setReadOnly(true);
    FitToDishName(name_);
    name_->setBackgroundRole(QPalette::Button);
    quantity_->setObjectName(QStringLiteral("Text1"));
    quantity2_->setObjectName(QStringLiteral("Text3"));
    auto *ok = platform::NamedButton(QStringLiteral("Command1"), QStringLiteral("确认"), this);
    ok->setDefault(true);
    auto *cancel = platform::NamedButton(QStringLiteral("Command2"), QStringLiteral("取消"), this);
    auto *grid = new QGridLayout(this);
    const struct {
        const char *name, *caption;
        QLineEdit *box;
    } rows[] = {
        {"Label1", "商品名称", name_}, {"Label5", "数量", quantity_}, {"Label2", "辅助数量", quantity2_}};
    int r = 0;
    for (const auto &row : rows) {
        auto *label = platform::NamedLabel(QString::fromUtf8(row.name), QString::fromUtf8(row.caption), this);
        grid->addWidget(label, r, 0);
        grid->addWidget(row.box, r++, 1);
    }
    grid->addWidget(ok, r, 0);
    grid->addWidget(cancel, r, 1);
    quantity_->installEventFilter(this);
    quantity2_->installEventFilter(this);
    connect(ok, &QPushButton::clicked, this, &DefaultQuantityDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool DefaultQuantityDialog::eventFilter(QObject *watched, QEvent *event) {
    // Entering a quantity box empties it for the new value.
    if (event->type() == QEvent::FocusIn && (watched == quantity_ || watched == quantity2_))
        static_cast<QLineEdit *>(watched)->clear();
    return QDialog::eventFilter(watched, event);
}

void DefaultQuantityDialog::confirm() {
    Quantity quantity, quantity2;
    bool second = false;
    const QString refusal =
        defaults::ReadQuantityBoxes(quantity_->text(), quantity2_->text(), &quantity, &quantity2, &second);
    if (!refusal.isEmpty()) {
        ShowMessage(refusal, kInfo, this);
        (second ? quantity2_ : quantity_)->setFocus();
        return;
    }
    if (ShownRefusal(defaults::SetQuantities(key_, quantity, quantity2), this))
        return;
    accept();
}

DefaultItemPanel::DefaultItemPanel(std::function<QString()> table, QWidget *parent)
    : QWidget(parent), table_(std::move(table)), defaults_(List(QStringLiteral("ListView1"), this)),
      items_(List(QStringLiteral("ListView2"), this)),
      count_(platform::NamedLabel(QStringLiteral("Label4"), QStringLiteral("共 0 条"), this)),
      total_(platform::NamedLabel(QStringLiteral("Label5"), QStringLiteral("金额合计： 0"), this)),
      categories_(new QTableView(this)), categoryModel_(new platform::RecordSetModel(this)),
      entry_(platform::NamedBox(QStringLiteral("Text1"), this)) {
    categories_->setObjectName(QStringLiteral("DataGrid2"));
    platform::SetUpListGrid(categories_, categoryModel_);
    entry_->installEventFilter(this);
    items_->setSelectionMode(QAbstractItemView::SingleSelection);
    auto *deleteButton = platform::NamedButton(QStringLiteral("Command5"), QStringLiteral("删除"), this);
    auto *changeButton = platform::NamedButton(QStringLiteral("Command6"), QStringLiteral("更改数量"), this);
    auto *searchLabel = platform::NamedLabel(QStringLiteral("Label2"), QStringLiteral("查询"), this);
    auto *hint = platform::NamedLabel(QStringLiteral("Label8"),
                                      QStringLiteral("请输入拼音码或编码，数量，辅助数量。"), this);
    hint->setStyleSheet(QStringLiteral("color: red"));

    auto *summary = new QHBoxLayout;
    summary->addWidget(count_);
    summary->addWidget(total_);
    summary->addStretch();
    summary->addWidget(deleteButton);
    summary->addWidget(changeButton);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(entry_);
    searchRow->addWidget(hint);
    auto *picker = new QHBoxLayout;
    picker->addWidget(categories_);
    picker->addWidget(items_, 2);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(defaults_, 1);
    layout->addLayout(summary);
    layout->addLayout(searchRow);
    layout->addLayout(picker, 1);

    connect(entry_, &QLineEdit::textChanged, this, &DefaultItemPanel::search);
    connect(items_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { add(item, false); });
    connect(deleteButton, &QPushButton::clicked, this, &DefaultItemPanel::removeSelected);
    connect(changeButton, &QPushButton::clicked, this, &DefaultItemPanel::changeQuantities);
}

bool DefaultItemPanel::load() {
    QString status;
    const auto categories = defaults::LoadMenuCategoryGrid(&status);
    if (platform::ShownFailure(status, this))
        return false;
    categoryModel_->setRecordSet(categories);
    platform::SetGridColumns(categories_, categoryModel_,
                             {{QString(), 0}, {QStringLiteral("类别名称"), 1950}, {QString(), 0}});
    connect(categories_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { listCategory(current.row()); });
    Headers(defaults_, {{"商品名称", 2300},
                        {"单位", 800},
                        {"数量", 1000},
                        {"单价", 800},
                        {"金额", 1200},
                        {"辅助单位", 1000},
                        {"辅助数量", 1200}});
    Headers(items_, {{"商品名称", 2100}, {"单位", 600}, {"拼音码", 1100}, {"编码", 800}, {"辅助单位", 900}});
    if (categoryModel_->rowCount() > 0)
        categories_->setCurrentIndex(categoryModel_->index(0, 1));
    RefreshDefaultItems();
    return true;
}

void DefaultItemPanel::RefreshDefaultItems() {
    defaults_->clear();
    Money total;
    QString status;
    const auto rows = defaults::LoadDefaultItems(table_(), &status);
    if (!rows)
        ShowMessage(status, kInfo, this);
    for (int r = 0; rows && r < rows->recordCount(); ++r) {
        const QVariantList &v = rows->rows()[r];
        // The line's amount to the fen, as the bill will show it; the total is the sum of the lines.
        const Money amount =
            Multiply<Money>(Money::FromValueOrZero(v.value(4)), Quantity::FromValueOrZero(v.value(3)));
        total += amount;
        auto *item = new QTreeWidgetItem(defaults_, {v.value(1).toString(), v.value(2).toString().trimmed(),
                                                     Shown<Quantity>(v.value(3)), Shown<Money>(v.value(4)),
                                                     amount.fixedText(2), v.value(5).toString().trimmed(),
                                                     Shown<Quantity>(v.value(6))});
        item->setData(0, Qt::UserRole, v.value(0).toString().trimmed());
    }
    if (defaults_->topLevelItemCount() > 0) {
        QTreeWidgetItem *last = defaults_->topLevelItem(defaults_->topLevelItemCount() - 1);
        last->setSelected(true);
        defaults_->setCurrentItem(last);
        defaults_->scrollToItem(last);
    }
    count_->setText(QStringLiteral("共 %1 条").arg(defaults_->topLevelItemCount()));
    total_->setText(QStringLiteral("金额合计： ") + total.text());
}

namespace {

// sprfnbr, spname_cn, spunit, spyxnum, spzjnum, spunit2 into the item list.
void FillItems(QTreeWidget *list, const std::shared_ptr<RecordSet> &rows) {
    list->clear();
    for (const QVariantList &v : rows->rows()) {
        auto *item =
            new QTreeWidgetItem(list, {v.value(1).toString().trimmed(), v.value(2).toString(),
                                       v.value(3).toString(), v.value(4).toString(), v.value(5).toString()});
        item->setData(0, Qt::UserRole, v.value(0).toString().trimmed());
    }
    if (list->topLevelItemCount() > 0)
        list->setCurrentItem(list->topLevelItem(0));
}

} // namespace

void DefaultItemPanel::listCategory(int row) {
    items_->clear();
    const auto &rows = categoryModel_->recordSet();
    if (!rows || row < 0 || row >= rows->recordCount())
        return;
    QString status;
    const auto items = defaults::LoadCategoryItems(rows->rows()[row].value(0).toString(), &status);
    if (platform::ShownFailure(status, this))
        return;
    FillItems(items_, items);
}

void DefaultItemPanel::search(const QString &text) {
    items_->clear();
    QString status;
    const auto items = defaults::SearchItems(text, &status);
    if (platform::ShownFailure(status, this))
        return;
    FillItems(items_, items);
}

bool DefaultItemPanel::eventFilter(QObject *watched, QEvent *event) {
    if (watched == entry_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (items_->topLevelItemCount() > 0)
                add(items_->currentItem() ? items_->currentItem() : items_->topLevelItem(0), true);
            return true;
        }
        if (key == Qt::Key_Down) {
            items_->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DefaultItemPanel::add(QTreeWidgetItem *item, bool fromEnter) {
    if (!item)
        return;
    QString word;
    Quantity quantity, quantity2;
    const QString refusal = defaults::ReadQuickEntry(entry_->text(), &word, &quantity, &quantity2);
    if (!refusal.isEmpty()) {
        ShowMessage(refusal, kInfo, this);
        return;
    }
    if (ShownRefusal(
            defaults::AddDefaultItem(table_(), item->data(0, Qt::UserRole).toString(), quantity, quantity2),
            this))
        return;
    if (fromEnter)
        entry_->clear();
    RefreshDefaultItems();
}

void DefaultItemPanel::removeSelected() {
    for (int i = 0; i < defaults_->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = defaults_->topLevelItem(i);
        if (!item->isSelected())
            continue;
        if (ShownRefusal(defaults::DeleteDefaultItem(item->data(0, Qt::UserRole).toString()), this))
            return;
    }
    RefreshDefaultItems();
}

void DefaultItemPanel::changeQuantities() {
    for (int i = 0; i < defaults_->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = defaults_->topLevelItem(i);
        if (!item->isSelected())
            continue;
        DefaultQuantityDialog dialog(item->data(0, Qt::UserRole).toString(), item->text(0), item->text(2),
                                     item->text(6), this);
        dialog.exec();
    }
    RefreshDefaultItems();
}

} // namespace lumora::masterdata
