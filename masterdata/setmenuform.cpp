/*
 * Edits the contents of one set menu in a modal dialog. Candidates come from the current category
 * or from the search word; Enter or a double click sends one through add(), which takes the
 * quantities from the search box and writes the component. Adding, removing and changing
 * quantities all end in refreshrecord(), which rereads the contents and the set's bill. These
 * depend on setItemKey_, so setSetItem() must run before refreshrecord().
 */
#include "masterdata/setmenuform.h"

#include "db/status.h"
#include "masterdata/categorytable.h"
#include "masterdata/itemdialogs.h"
#include "masterdata/listform.h"
#include "masterdata/setmenutable.h"
#include "platform/controls.h"
#include "platform/messages.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lumora::masterdata {

using lumora::platform::NamedBox;
using lumora::platform::NamedButton;
using lumora::platform::NamedLabel;
using lumora::platform::ShowMessage;

namespace {

const QString kInfo = QStringLiteral("信息");

// Widths are divided by 15 as integers, so 3300 becomes 220 pixels. The headers are read as UTF-8
// because the captions are Chinese; the object name is plain Latin.
QTreeWidget *reportList(const char *name, const QVector<QPair<const char *, int>> &columns, QWidget *parent) {
    auto *list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setRootIsDecorated(false);
    list->setColumnCount(columns.size());
    QStringList headers;
    for (const auto &c : columns)
        headers << QString::fromUtf8(c.first);
    list->setHeaderLabels(headers);
    for (int i = 0; i < columns.size(); ++i)
        list->setColumnWidth(i, columns[i].second / 15);
    return list;
}

// The row key is kept in column 0's UserRole, where adding, removing and changing quantities later
// look for it. Cells are for display only.
void fill(QTreeWidget *list, const QVector<SetMenuRow> &rows) {
    list->clear();
    for (const SetMenuRow &row : rows) {
        auto *item = new QTreeWidgetItem(list, row.cells);
        item->setData(0, Qt::UserRole, row.key);
    }
}

// Return and the keypad's Enter are two different keys in Qt. The type test must come before the
// cast, since only key events may be read as QKeyEvent.
bool isEnter(QEvent *event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// Builds the controls, wires them and then loads the categories. The set is not known yet at this
// point, so the contents list stays empty until the caller names the set and refreshes.
SetMenuForm::SetMenuForm(QWidget *parent)
    : QDialog(parent), name_(NamedBox(QStringLiteral("Text1"), this)),
      search_(NamedBox(QStringLiteral("Text9"), this)), contents_(reportList("ListView1",
                                                                             {{"商品名称", 3300},
                                                                              {"单位", 1000},
                                                                              {"单价", 1000},
                                                                              {"数量", 1000},
                                                                              {"拼音码", 1200},
                                                                              {"编码", 1200},
                                                                              {"辅助单位", 1000},
                                                                              {"辅助数量", 1000}},
                                                                             this)),
      candidates_(reportList("ListView2",
                             {{"商品名称", 2300},
                              {"单位", 1000},
                              {"单价", 800},
                              {"拼音码", 1000},
                              {"编码", 1000},
                              {"辅助单位", 1000}},
                             this)),
      setBill_(NamedLabel(QStringLiteral("Label12"), QString(), this)),
      categories_(new ListGrid(QStringLiteral("DataGrid1"), nullptr, this)) {
    setObjectName(QStringLiteral("frmtcmx"));
    setWindowTitle(QStringLiteral("套餐明细"));
    name_->setReadOnly(true);
    FitToDishName(name_);
    QPalette grey = name_->palette();
    grey.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    name_->setPalette(grey);
    // Several contents can be removed or changed in one go, whereas candidates are added one at a
    // time.
    contents_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    candidates_->setSelectionMode(QAbstractItemView::SingleSelection);

    auto *top = new QHBoxLayout;
    top->addWidget(NamedLabel(QStringLiteral("Label2"), QStringLiteral("商品名称"), this));
    top->addWidget(name_, 1);
    top->addStretch();
    // A null slot marks the button that closes the dialog; the others call their member function.
    const struct {
        const char *name, *caption;
        void (SetMenuForm::*slot)();
    } commands[] = {{"Command3", "更改数量", &SetMenuForm::changeQuantities},
                    {"Command1", "删除", &SetMenuForm::removeSelected},
                    {"Command2", "退出", nullptr}};
    for (const auto &c : commands) {
        auto *button = NamedButton(QString::fromLatin1(c.name), QString::fromUtf8(c.caption), this);
        button->setAutoDefault(false); // Enter belongs to the search box and the candidates
        top->addWidget(button);
        if (c.slot)
            connect(button, &QPushButton::clicked, this, c.slot);
        else
            connect(button, &QPushButton::clicked, this, &QDialog::reject);
    }
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(NamedLabel(QStringLiteral("Label11"), QStringLiteral("查询"), this));
    searchRow->addWidget(search_, 1);
    searchRow->addWidget(
        NamedLabel(QStringLiteral("Label8"), QStringLiteral("请输入拼音码或数字编码，按回车键。"), this));
    auto *right = new QVBoxLayout;
    right->addLayout(searchRow);
    right->addWidget(candidates_, 1);
    auto *left = new QVBoxLayout;
    left->addWidget(NamedLabel(QStringLiteral("Label9"), QStringLiteral("商品类别"), this));
    left->addWidget(categories_->view(), 1);
    auto *lower = new QHBoxLayout;
    lower->addLayout(left);
    lower->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(NamedLabel(QStringLiteral("Label10"), QStringLiteral("套餐明细"), this));
    layout->addWidget(contents_, 1);
    layout->addWidget(setBill_);
    layout->addLayout(lower, 1);
    setTabOrder(search_, candidates_);
    search_->setFocus();

    // The form filters the keys of both controls so that it sees Enter before they or the dialog
    // act on it.
    search_->installEventFilter(this);
    candidates_->installEventFilter(this);
    connect(search_, &QLineEdit::textChanged, this, &SetMenuForm::searchChanged);
    // A double click leaves the search text in place, so the quantities typed there also apply to
    // the next double click.
    connect(candidates_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        if (item)
            add(item->data(0, Qt::UserRole).toString());
    });
    // Connected before load(), so that the choice of the first category there can already fill the
    // candidates.
    connect(categories_, &ListGrid::rowChanged, this, &SetMenuForm::categoryChanged);
    load();
}

void SetMenuForm::load() {
    QString status;
    const auto rows = category::LoadMenuCategories(false, &status);
    if (platform::ShownFailure(status, this))
        return;
    categories_->show(rows, {{QStringLiteral("编号"), 0}, {QStringLiteral("商品类别"), 2600}});
    categories_->setCurrentRow(0);
}

// Only stores the key and shows the name; the contents on screen still belong to the earlier set
// until refreshrecord() runs.
void SetMenuForm::setSetItem(const QString &key, const QString &name) {
    setItemKey_ = key;
    name_->setText(name);
}

// Rebuilds the whole list, which destroys the old items: no QTreeWidgetItem pointer into contents_
// may be used after this call.
void SetMenuForm::refreshrecord() {
    contents_->clear();
    QString status;
    const QVector<SetMenuRow> rows = LoadSetContents(setItemKey_, &status);
    if (platform::ShownFailure(status, this))
        return;
    fill(contents_, rows);
    // changeQuantities relies on no row being selected after a reload.
    contents_->clearSelection();
    showSetBill();
}

// The label is emptied before the result is tested, so a failure or a set without a bill shows no
// amount instead of an old one.
void SetMenuForm::showSetBill() {
    QString status;
    const auto bill = LoadSetBill(setItemKey_, &status);
    setBill_->clear();
    if (platform::ShownFailure(status, this) || !bill)
        return;
    setBill_->setText(
        QStringLiteral("每套结帐金额：%1（套餐单价 %2 + 明细 %3）")
            .arg(bill->total().fixedText(), bill->setPrice.fixedText(), bill->components.fixedText()));
}

// Replaces the candidates, including those of a search, with the items of the category whose key
// is in the hidden column 0. A negative row means that no category is current.
void SetMenuForm::categoryChanged(int row) {
    if (row < 0)
        return;
    candidates_->clear();
    QString status;
    const QVector<SetMenuRow> found = LoadCategoryCandidates(categories_->text(row, 0), &status);
    if (platform::ShownFailure(status, this))
        return;
    fill(candidates_, found);
}

// Runs on every change of the text, also when code clears the box. Only the word is searched for;
// the quantities in the same text are left to add(). Without a word the candidates stay empty.
void SetMenuForm::searchChanged(const QString &text) {
    candidates_->clear();
    const QString word = ParseQuickEntry(text).word;
    if (word.isEmpty())
        return;
    QString status;
    const QVector<SetMenuRow> found = SearchCandidates(word, &status);
    if (platform::ShownFailure(status, this))
        return;
    fill(candidates_, found);
}

// Returns whether the entry was accepted, not whether something was written. The typed text is
// checked first, so a bad quantity is refused even when there is no component to add.
bool SetMenuForm::add(const QString &component) {
    const QuickEntry entry = ParseQuickEntry(search_->text());
    if (!entry.refusal.isEmpty()) {
        ShowMessage(entry.refusal, kInfo, this);
        return false;
    }
    // Nothing to add is no error: enterInSearch then goes on to clear the box.
    if (component.isEmpty())
        return true;
    const QString status = AddSetComponent(setItemKey_, component, entry.quantity, entry.quantity2);
    if (platform::ShownFailure(status, this))
        return false;
    refreshrecord();
    return true;
}

// Takes the first candidate, whichever one is current in the list. On a refusal or a failed write
// it stops, so the typed text stays for correction.
void SetMenuForm::enterInSearch() {
    const QString first = candidates_->topLevelItemCount() > 0
                              ? candidates_->topLevelItem(0)->data(0, Qt::UserRole).toString()
                              : QString();
    if (!add(first))
        return;
    // Clearing the box triggers searchChanged, which empties the candidates as well.
    search_->clear();
    refreshrecord();
}

// Adds the chosen candidate and returns to the search box for the next entry. With an empty list,
// Enter only goes back there.
void SetMenuForm::enterInCandidates() {
    if (candidates_->topLevelItemCount() > 0) {
        QTreeWidgetItem *selected = candidates_->currentItem();
        // A tree can have a current item that is not selected, so both are tested before its key
        // is used.
        if (!selected || !selected->isSelected() || !add(selected->data(0, Qt::UserRole).toString()))
            return;
    }
    search_->clear();
    search_->setFocus();
    // Needed when the box was already empty, as with candidates from a category: clear() then
    // changes no text, emits no signal, and searchChanged does not run.
    candidates_->clear();
}

// Returning true ends the handling of the key, so Enter cannot also press a button of the dialog.
// Other events, including Escape outside the search box, go on to QDialog.
bool SetMenuForm::eventFilter(QObject *watched, QEvent *event) {
    if (watched == search_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (watched == search_ && isEnter(event)) {
        enterInSearch();
        return true;
    }
    if (watched == candidates_ && isEnter(event)) {
        enterInCandidates();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The keys are copied out before the delete because the refresh afterwards destroys the items.
void SetMenuForm::removeSelected() {
    QStringList keys;
    for (int i = 0; i < contents_->topLevelItemCount(); ++i)
        if (contents_->topLevelItem(i)->isSelected())
            keys << contents_->topLevelItem(i)->data(0, Qt::UserRole).toString();
    const QString status = DeleteSetComponents(keys);
    if (platform::ShownFailure(status, this))
        return;
    refreshrecord();
}

void SetMenuForm::changeQuantities() {
    // Positions in the column list given to ListView1 in the constructor; inserting a column there
    // shifts them.
    enum { kNameCell = 0, kQuantityCell = 3, kQuantity2Cell = 7 };
    // A saved change reloads the list, which leaves no row selected for the rest of the pass.
    for (int i = 0; i < contents_->topLevelItemCount(); ++i) {
        // The item is fetched anew by index in each pass, since a save in the dialog rebuilds the
        // list. With rows 1 and 3 selected, cancelling the first dialog leads to the one for row
        // 3, while saving it leaves nothing selected and no second dialog opens.
        QTreeWidgetItem *row = contents_->topLevelItem(i);
        if (!row->isSelected())
            continue;
        QuantityDialog dialog(
            row->data(0, Qt::UserRole).toString(), row->text(kNameCell), row->text(kQuantityCell),
            row->text(kQuantity2Cell), [this] { refreshrecord(); }, this);
        RunModal(&dialog);
        // Lets pending events, such as repainting after the closed dialog, be handled before the
        // next one opens.
        QApplication::processEvents();
    }
}

// The set must be named before the refresh, which reads by its key. The form lives on the stack,
// which works because RunModal returns only once the dialog is closed.
void OpenSetMenuContents(const QString &itemKey, const QString &itemName, QWidget *parent) {
    SetMenuForm form(parent);
    form.setSetItem(itemKey, itemName);
    form.refreshrecord();
    RunModal(&form);
}

} // namespace lumora::masterdata
