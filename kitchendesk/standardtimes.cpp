/*
 * Lets the user pick a menu category, see its items in a grid and store the standard serving
 * minutes of the current one. Two combo boxes run in parallel, the visible one with names and the
 * hidden one with keys, so one index stands for the same category in both. A change of name moves
 * the key box, whose change reads the items; the grid's row change then puts that item's minutes
 * in the edit box. Saving writes that box to the current item and reads the category again. The
 * signals must be connected before the constructor calls load(), which relies on them to fill the
 * grid.
 */
#include "kitchendesk/standardtimes.h"

#include "kitchendesk/servingrecords.h"
#include "platform/controls.h"
#include "platform/listgrid.h"
#include "platform/messages.h"
#include "platform/recordsetmodel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace lumora::kitchendesk {

namespace {

// Positions in a grid row, in the order of ItemColumns() below. A column inserted in one must be
// inserted in the other, or lookups such as text(row, Minutes) read a different field.
enum Column { Name, Unit, Price, Pinyin, Code, Key, English, Kind, Visible, Minutes };

// Captions and widths, built once on first use. The item key has width 0: it is there for find()
// and currentItemKey() rather than for reading.
const QVector<platform::GridColumn> &ItemColumns() {
    static const QVector<platform::GridColumn> columns = {
        {QStringLiteral("商品中文名称"), 2800}, {QStringLiteral("单位"), 1200},
        {QStringLiteral("价格"), 1200},         {QStringLiteral("拼音码"), 1000},
        {QStringLiteral("编码"), 1000},         {QStringLiteral("电脑编号"), 0},
        {QStringLiteral("商品英文名称"), 3500}, {QStringLiteral("商品类型"), 1000},
        {QStringLiteral("状态"), 1200},         {QStringLiteral("标准上菜时间"), 1200},
    };
    return columns;
}

} // namespace

StandardTimesForm::StandardTimesForm(QWidget *parent)
    : QWidget(parent), names_(platform::NamedList(QStringLiteral("Combo2"), this)),
      keys_(platform::NamedList(QStringLiteral("Combo1"), this)),
      minutes_(platform::NamedBox(QStringLiteral("Text5"), this)),
      find_(platform::NamedBox(QStringLiteral("Text3"), this)),
      count_(platform::NamedLabel(QStringLiteral("Label19"), QStringLiteral("共有 0 条"), this)),
      grid_(new platform::ListGrid(QStringLiteral("DataGrid1"), count_, this)),
      save_(platform::NamedButton(QStringLiteral("Command2"), QStringLiteral("保存"), this)) {
    setObjectName(QStringLiteral("标准上菜时间管理"));
    setWindowTitle(QStringLiteral("标准上菜时间管理"));
    keys_->setVisible(false);
    minutes_->setText(QStringLiteral("0"));
    auto *quit = platform::NamedButton(QStringLiteral("Command4"), QStringLiteral("退出"), this);

    auto *top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("商品类别"), this), 0, 0);
    top->addWidget(names_, 0, 1);
    top->addWidget(keys_, 0, 2);
    top->addWidget(new QLabel(QStringLiteral("标准上菜时间（分钟）"), this), 0, 3);
    top->addWidget(minutes_, 0, 4);
    top->addWidget(save_, 0, 5);
    top->addWidget(quit, 0, 6);
    top->addWidget(new QLabel(QStringLiteral("查询"), this), 1, 0);
    top->addWidget(find_, 1, 1);
    top->addWidget(count_, 1, 3);
    top->setColumnStretch(7, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_->view(), 1);

    connect(names_, &QComboBox::currentIndexChanged, this,
            [this](int index) { keys_->setCurrentIndex(index); });
    // The index is -1 while the boxes are emptied or nothing is chosen, and then there is no key
    // to read items by.
    connect(keys_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            refreshrecord(keys_->itemText(index));
    });
    connect(grid_, &platform::ListGrid::rowChanged, this, &StandardTimesForm::showCurrent);
    connect(save_, &QPushButton::clicked, this, &StandardTimesForm::save);
    connect(find_, &QLineEdit::returnPressed, this, &StandardTimesForm::search);
    connect(quit, &QPushButton::clicked, this, [this] { platform::CloseForm(this); });
    load();
}

// Refills both boxes in step. loaded_ becomes true only at the end, so after a failed read of the
// categories save() returns without doing anything.
void StandardTimesForm::load() {
    loaded_ = false;
    names_->clear();
    keys_->clear();
    std::vector<CategoryEntry> categories;
    const QString status = ReadMenuCategories(&categories);
    if (platform::ShownFailure(status, this))
        return;
    for (const auto &c : categories) {
        names_->addItem(c.name);
        keys_->addItem(c.key);
    }
    if (!categories.empty()) {
        // A combo box emits nothing when its index stays the same. Passing through -1 makes the
        // following 0 a real change, which runs on through the key box to refreshrecord().
        names_->setCurrentIndex(-1);
        names_->setCurrentIndex(0);
    }
    loaded_ = true;
}

void StandardTimesForm::refreshrecord(const QString &categoryKey) {
    reload(categoryKey, QString());
}

void StandardTimesForm::reload(const QString &categoryKey, const QString &itemKey) {
    QString status;
    auto rows = ReadCategoryItems(categoryKey, &status);
    // A failed read returns here, before the grid is touched.
    if (!rows) {
        platform::ShowMessage(status, QStringLiteral("信息"), this);
        return;
    }
    grid_->show(rows, ItemColumns());
    // A missing item gives a negative row and falls back to the last one: with 8 rows that is row
    // 7, and with an empty list it is -1, no current row.
    int row = itemKey.isEmpty() ? -1 : grid_->find(Key, itemKey);
    if (row < 0)
        row = grid_->rowCount() - 1;
    grid_->setCurrentRow(row);
}

QString StandardTimesForm::currentItemKey() const {
    return grid_->currentText(Key);
}

void StandardTimesForm::showCurrent(int row) {
    if (row >= 0)
        minutes_->setText(grid_->text(row, Minutes));
}

void StandardTimesForm::save() {
    if (!loaded_)
        return;
    if (keys_->count() == 0 || keys_->currentIndex() < 0) {
        platform::ShowMessage(QStringLiteral("请先维护商品类别后再维护商品！"), QStringLiteral("信息"), this);
        return;
    }
    const MinutesCheck check = CheckStandardMinutes(minutes_->text());
    if (!check.minutes) {
        platform::ShowMessage(check.message, QStringLiteral("信息"), this);
        minutes_->setFocus();
        return;
    }
    // The key is taken before the write because reload() needs it afterwards to find the same item
    // in the newly read rows.
    const QString item = currentItemKey();
    if (grid_->rowCount() == 0 || item.isEmpty())
        return;
    const db::Outcome outcome = SaveStandardMinutes(item, *check.minutes);
    if (!outcome.ok()) {
        platform::ShowMessage(outcome.status, QStringLiteral("信息"), this);
        // A refused save still goes on to read the list again, whereas another failure stops here
        // and leaves the grid as it is.
        if (!outcome.refused)
            return;
    }
    reload(keys_->currentText(), item);
}

// Looks for a row whose name, pinyin code or code equals the trimmed text in full; a part of a
// name does not match.
void StandardTimesForm::search() {
    const QString wanted = find_->text().trimmed();
    const int total = grid_->rowCount();
    if (wanted.isEmpty() || total == 0)
        return;
    // The search begins on the current row and wraps round once: with 5 rows and row 3 current it
    // tries 3, 4, 0, 1, 2. With no current row it begins at 0.
    const int start = std::max(0, grid_->currentRow());
    for (int step = 0; step < total; ++step) {
        const int row = (start + step) % total;
        if (grid_->text(row, Name) == wanted || grid_->text(row, Pinyin) == wanted ||
            grid_->text(row, Code) == wanted) {
            grid_->setCurrentRow(row);
            return;
        }
    }
    grid_->setCurrentRow(grid_->currentRow() < 0 ? -1 : start);
}

} // namespace lumora::kitchendesk
