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

class QEvent;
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

} // namespace lumora::storekeeper
