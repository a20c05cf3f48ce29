// The storeroom's item picker (see itempicker.h).
#include "storekeeper/itempicker.h"

#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/recordsetmodel.h"
#include "stock/catalogue.h"

#include <QBoxLayout>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTreeWidget>

namespace lumora::storekeeper {

namespace {

// Lists the items with the first one chosen; its key or "".
QString ListItems(QTreeWidget *items, const QVector<stock::PickItem> &rows) {
    // Appends without clearing; both callers empty the list first. The column order is that of
    // MakePickItemList, and CurrentPick relies on it.
    for (const stock::PickItem &p : rows) {
        auto *row = new QTreeWidgetItem(items, {p.item.name, p.item.unit, p.pinyin, p.code, p.item.unit2});
        row->setData(0, kPickerKeyRole, p.item.key);
    }
    if (rows.isEmpty())
        return {};
    // Chosen at once, so that CurrentPick has a row to return without a click.
    SelectOnly(items, 0);
    return rows.first().item.key;
}

} // namespace

QTreeWidget *MakePickerList(const QString &name, const QVector<QPair<QString, int>> &columns,
                            QWidget *parent) {
    auto *list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    SetPickerColumns(list, columns);
    return list;
}

// Can be called again on a list in use, as when a window sets its columns only once it knows its
// lines. The rows are lost, so they must be filled in afterwards.
void SetPickerColumns(QTreeWidget *list, const QVector<QPair<QString, int>> &columns) {
    list->clear();
    list->setColumnCount(static_cast<int>(columns.size()));
    QStringList headers;
    for (const auto &c : columns)
        headers << c.first;
    list->setHeaderLabels(headers);
    // The widths come in twips, 15 to a pixel at 96 dots per inch. The division is whole: 2800
    // becomes 186 and 1000 becomes 66.
    for (int i = 0; i < columns.size(); ++i)
        list->setColumnWidth(i, columns[i].second / 15);
}

void SelectOnly(QTreeWidget *list, int row) {
    list->clearSelection();
    // topLevelItem gives null for a row out of range; the selection is then cleared and nothing is
    // selected.
    if (QTreeWidgetItem *item = list->topLevelItem(row)) {
        list->setCurrentItem(item);
        item->setSelected(true);
    }
}

void SelectLast(QTreeWidget *list) {
    if (list->topLevelItemCount() == 0)
        return;
    // Neither the earlier selection nor the current item is reset here; SelectOnly is the one that
    // does both.
    QTreeWidgetItem *last = list->topLevelItem(list->topLevelItemCount() - 1);
    last->setSelected(true);
    list->scrollToItem(last);
}

QTreeWidget *MakePickItemList(QWidget *parent) {
    return MakePickerList(QStringLiteral("ListView2"),
                          {{QStringLiteral("商品名称"), 2800},
                           {QStringLiteral("单位"), 1000},
                           {QStringLiteral("拼音码"), 1000},
                           {QStringLiteral("编码"), 1000},
                           {QStringLiteral("辅助单位"), 1000}},
                          parent);
}

// Adds to whatever the list already holds.
void ListCategories(QTreeWidget *list, const QVector<stock::KeyedName> &categories) {
    for (const stock::KeyedName &c : categories) {
        auto *row = new QTreeWidgetItem(list, {c.name});
        row->setData(0, kPickerKeyRole, c.key);
    }
    // Making the first row current emits currentItemChanged. Once ConnectEntryBody has run, this
    // also lists that category's items and shows the first one's prices.
    if (list->topLevelItemCount() > 0)
        list->setCurrentItem(list->topLevelItem(0));
}

QString ListItemsOfCategory(const QTreeWidget *categories, QTreeWidget *items, QWidget *owner) {
    // Emptied before the checks, so having no current category or a failed read leaves no items of
    // the previous category behind.
    items->clear();
    const QTreeWidgetItem *current = categories->currentItem();
    if (!current)
        return {};
    QVector<stock::PickItem> rows;
    if (platform::ShownFailure(ReadCategoryItems(current->data(0, kPickerKeyRole).toString(), &rows), owner))
        return {};
    return ListItems(items, rows);
}

QString ListItemsTyped(const QString &text, QTreeWidget *items, QWidget *owner) {
    items->clear();
    if (text.trimmed().isEmpty())
        return {};
    // The blank test above matters when the entry box is emptied: the list goes empty without a
    // search being run.
    QVector<stock::PickItem> rows;
    if (platform::ShownFailure(SearchItems(stock::SearchText(text), &rows), owner))
        return {};
    return ListItems(items, rows);
}

// Meant for a list laid out by MakePickItemList, where column 4 is the auxiliary unit. When there
// is no current row, item is left unwritten.
bool CurrentPick(const QTreeWidget *items, stock::StagedItem *item) {
    const QTreeWidgetItem *row = items->currentItem();
    if (!row)
        return false;
    *item = {row->data(0, kPickerKeyRole).toString(), row->text(0), row->text(1), row->text(4)};
    return true;
}

void ClearEntry(QLineEdit *entry) {
    const bool hadText = !entry->text().isEmpty();
    // Signals are held back only if the box was already empty. If it had text, clear() emits
    // textChanged, and the slot set by ConnectEntryBody empties the item list.
    entry->blockSignals(!hadText);
    entry->clear();
    entry->blockSignals(false);
    entry->setFocus();
}

// Called from the form's eventFilter, where true ends the handling of the event, so the watched
// widget does not act on the key as well.
bool PickerKey(QObject *watched, QEvent *event, QLineEdit *entry, QTreeWidget *items,
               const std::function<void()> &stage) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // Only Down is taken from the entry box. Enter passes through, so that the box can emit
    // returnPressed, which ConnectEntryBody ties to quickEntry.
    if (watched == entry && key->key() == Qt::Key_Down) {
        items->setFocus();
        return true;
    }
    // Key_Return is the main key and Key_Enter the one on the keypad; both stage.
    if (watched == items && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        stage();
        return true;
    }
    return false;
}

EntryHead MakeEntryHead(QWidget *frame,
                        const std::function<void(const QString &label, QWidget *box)> &addField) {
    EntryHead h;
    h.date = new QDateTimeEdit(frame);
    h.date->setObjectName(QStringLiteral("DTPicker1"));
    h.date->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    h.date->setCalendarPopup(true);
    addField(QStringLiteral("日期"), h.date);
    h.handler = platform::NamedBox(QStringLiteral("Text8"), frame);
    h.handler->setReadOnly(true);
    // Keeps Tab and clicks from stopping on a box that cannot be edited.
    h.handler->setFocusPolicy(Qt::NoFocus);
    addField(QStringLiteral("经手人"), h.handler);
    h.remark = platform::NamedBox(QStringLiteral("Text1"), frame);
    addField(QStringLiteral("备注"), h.remark);
    return h;
}

// The widgets are created as children of form, so the returned struct only points to them and may
// be copied freely, but must not be used after form is gone.
EntryBody MakeEntryBody(QWidget *form, QBoxLayout *layout, const EntryBodyShape &shape) {
    EntryBody b;
    auto *body = new QHBoxLayout;
    b.categories = MakePickerList(QStringLiteral("DataGrid2"), {{shape.categoryCaption, 2800}}, form);
    body->addWidget(b.categories, 1);
    auto *middle = new QVBoxLayout;
    middle->addWidget(platform::NamedLabel(QStringLiteral("Label11"), shape.hint, form));
    b.entry = platform::NamedBox(QStringLiteral("Text11"), form);
    // form has to override eventFilter and pass the event to PickerKey for the keys to work; the
    // same holds for the item list below.
    b.entry->installEventFilter(form);
    middle->addWidget(b.entry);
    b.items = MakePickItemList(form);
    b.items->installEventFilter(form);
    middle->addWidget(b.items, 1);
    b.lines = MakePickerList(QStringLiteral("ListView1"), shape.lineColumns, form);
    b.lines->setSelectionMode(QAbstractItemView::ExtendedSelection);
    middle->addWidget(b.lines, 2);
    auto *labels = new QHBoxLayout;
    b.count = platform::NamedLabel(QStringLiteral("Label1"), QStringLiteral("共 0 条"), form);
    b.total = platform::NamedLabel(QStringLiteral("Label5"), shape.totalText, form);
    labels->addWidget(b.count);
    labels->addWidget(b.total);
    labels->addStretch();
    middle->addLayout(labels);
    body->addLayout(middle, 4);
    b.prices = MakePickerList(QStringLiteral("DataGrid3"),
                              {{QStringLiteral("历史价格"), 800}, {QStringLiteral("日期"), 1900}}, form);
    // The price history beside the lists shows its two columns whole at any size of the window: the
    // time column holds a whole time, as the other lists' time columns do, and the panel is never
    // narrower than its columns.
    b.prices->setColumnWidth(
        1, platform::FittedColumnWidth(b.prices, 1, b.prices->columnWidth(1), 1,
                                       [](int) { return QStringLiteral("0000-00-00 00:00:00"); }));
    // Taken after the time column has its final width, since length() adds up the columns as they
    // are now. The frame on both sides and room for a vertical scroll bar are added, so a long
    // history does not cover the second column.
    b.prices->setMinimumWidth(b.prices->header()->length() + 2 * b.prices->frameWidth() +
                              b.prices->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, b.prices));
    if (shape.pricesCaption) {
        auto *right = new QVBoxLayout;
        right->addWidget(platform::NamedLabel(QStringLiteral("Label10"), QStringLiteral("历史价格"), form));
        right->addWidget(b.prices, 1);
        body->addLayout(right, 1);
    } else {
        body->addWidget(b.prices, 1);
    }
    layout->addLayout(body, 1);
    return b;
}

// The lambdas hold copies of body and calls, so the caller's own structs may go out of scope. form
// is the context object, so the connections end when it is destroyed.
void ConnectEntryBody(const EntryBody &body, QWidget *form, const EntryCalls &calls) {
    QObject::connect(body.categories, &QTreeWidget::currentItemChanged, form, [body, form, calls] {
        // An empty key means nothing was listed, and showPrices is then not called, so the price
        // history keeps what it showed.
        if (const QString first = ListItemsOfCategory(body.categories, body.items, form); !first.isEmpty())
            calls.showPrices(first);
    });
    QObject::connect(body.entry, &QLineEdit::textChanged, form, [body, form, calls](const QString &text) {
        // Runs at each change of the text, so the search follows the typing. The first match is
        // already chosen when quickEntry is called.
        if (const QString first = ListItemsTyped(text, body.items, form); !first.isEmpty())
            calls.showPrices(first);
    });
    QObject::connect(body.entry, &QLineEdit::returnPressed, form, calls.quickEntry);
    QObject::connect(body.items, &QTreeWidget::itemClicked, form, [calls](QTreeWidgetItem *item) {
        calls.showPrices(item->data(0, kPickerKeyRole).toString());
    });
    QObject::connect(body.items, &QTreeWidget::itemDoubleClicked, form, calls.stage);
    QObject::connect(body.lines, &QTreeWidget::itemDoubleClicked, form, calls.changeLines);
}

// Walks the rows from the top, so the keys come in display order, whatever order the rows were
// selected in.
QStringList SelectedKeys(const QTreeWidget *list) {
    QStringList keys;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->isSelected())
            keys << list->topLevelItem(i)->data(0, kPickerKeyRole).toString();
    return keys;
}

// Matches by position: with rows 1 and 3 selected it returns shown[1] and shown[3]. The list must
// therefore be neither sorted nor changed apart from shown.
QVector<stock::StagedLine> SelectedLines(const QTreeWidget *list, const QVector<stock::StagedLine> &shown) {
    QVector<stock::StagedLine> selected;
    // Stops at the shorter of the two, so a row without a matching line is passed over instead of
    // read beyond the end of shown.
    for (int i = 0; i < list->topLevelItemCount() && i < shown.size(); ++i)
        if (list->topLevelItem(i)->isSelected())
            selected << shown[i];
    return selected;
}

} // namespace lumora::storekeeper
