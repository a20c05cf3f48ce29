#pragma once
// The item picker the storeroom's entry windows share (盘点管理, 倒推出库管理, the voucher editors and the
// derived outbound's 商品查询): its lists, the items of a category or of the typed text listed with the
// first one chosen, and the keys that move from the quick-entry box to the list and stage from it.
#include "stock/stagingrecords.h"
#include "stock/voucherrecords.h"

#include <QPair>
#include <QString>
#include <QVector>

#include <functional>

class QBoxLayout;
class QDateTimeEdit;
class QEvent;
class QLabel;
class QLineEdit;
class QObject;
class QTreeWidget;
class QWidget;

namespace lumora::storekeeper {

// The role under which a row of a picker's list keeps its key.
inline constexpr int kPickerKeyRole = Qt::UserRole;

// A flat list named name with the columns (caption, width in twips).
QTreeWidget *MakePickerList(const QString &name, const QVector<QPair<QString, int>> &columns,
                            QWidget *parent);
// Puts the columns in place of the list's own and empties it.
void SetPickerColumns(QTreeWidget *list, const QVector<QPair<QString, int>> &columns);
// Makes the row the current one and the only one selected.
void SelectOnly(QTreeWidget *list, int row);
// Selects the last row and shows it.
void SelectLast(QTreeWidget *list);

// The item list "ListView2": 商品名称, 单位, 拼音码, 编码, 辅助单位.
QTreeWidget *MakePickItemList(QWidget *parent);
// The categories as the rows of list, their keys under kPickerKeyRole, the first one current.
void ListCategories(QTreeWidget *list, const QVector<stock::KeyedName> &categories);

// Empties items and lists the items of the category current in categories (none without one); the
// key of the first one listed, which is chosen, or "" (a failure shown over owner lists nothing).
QString ListItemsOfCategory(const QTreeWidget *categories, QTreeWidget *items, QWidget *owner);
// The same for the items the typed text finds; blank text lists nothing.
QString ListItemsTyped(const QString &text, QTreeWidget *items, QWidget *owner);

// The staged item of the list's current row; false without one.
bool CurrentPick(const QTreeWidget *items, stock::StagedItem *item);

// Empties the quick-entry box after a stage without searching again (an empty box stays quiet),
// and gives it the focus.
void ClearEntry(QLineEdit *entry);

// The picker's keys: Down in the entry box moves to the list, Enter in the list stages (stage).
// True when the event was one of them.
bool PickerKey(QObject *watched, QEvent *event, QLineEdit *entry, QTreeWidget *items,
               const std::function<void()> &stage);

// ---- the header fields of the two entry windows ----
// The date "DTPicker1" (to the second, with its calendar), the handler "Text8" (read-only: whoever
// signed in, whom the save stamps) and the remark "Text1", each put in place by addField with its
// label ("日期", "经手人", "备注").
struct EntryHead {
    QDateTimeEdit *date = nullptr;
    QLineEdit *handler = nullptr, *remark = nullptr;
};
EntryHead MakeEntryHead(QWidget *frame,
                        const std::function<void(const QString &label, QWidget *box)> &addField);

// ---- the body of the two entry windows (the voucher editors, 盘点管理 and 倒推出库管理) ----
// The category list "DataGrid2", the quick-entry box "Text11" under its hint "Label11", the item list,
// the staged lines "ListView1" (several rows selectable) with their count "Label1" and total "Label5",
// and the price history "DataGrid3".
struct EntryBody {
    QTreeWidget *categories = nullptr, *items = nullptr, *lines = nullptr, *prices = nullptr;
    QLineEdit *entry = nullptr;
    QLabel *count = nullptr, *total = nullptr;
};
// What the two windows' bodies differ in.
struct EntryBodyShape {
    QString categoryCaption;                  // the category list's one column
    QString hint;                             // what the quick-entry box takes
    QVector<QPair<QString, int>> lineColumns; // none: the window sets them as it shows its lines
    QString totalText;                        // the total's text before any line
    bool pricesCaption = false;               // "历史价格" above the price history ("Label10")
};
// Builds the body into layout; the entry box and the item list report their keys to form's
// eventFilter (PickerKey).
EntryBody MakeEntryBody(QWidget *form, QBoxLayout *layout, const EntryBodyShape &shape);

// What the body's lists call back: the price history of an item, staging the current item,
// the Enter of the entry box, changing the selected lines.
struct EntryCalls {
    std::function<void(const QString &item)> showPrices;
    std::function<void()> stage, quickEntry, changeLines;
};
// A category chosen or a text typed lists its items and shows the first one's prices; a click on an
// item shows its prices, a double-click stages it; a double-click on a line changes it.
void ConnectEntryBody(const EntryBody &body, QWidget *form, const EntryCalls &calls);

// The keys (kPickerKeyRole) of the selected rows of list.
QStringList SelectedKeys(const QTreeWidget *list);
// The shown lines whose rows of list are selected, the rows standing for shown in order.
QVector<stock::StagedLine> SelectedLines(const QTreeWidget *list, const QVector<stock::StagedLine> &shown);

} // namespace lumora::storekeeper
