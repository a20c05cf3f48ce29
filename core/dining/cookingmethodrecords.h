#pragma once
// The statements of the cooking-method dialog 做法: the methods offered for an item (its own and its
// category's, or all of them), the item of a line, and the method text written into a line. No
// widgets here.
#include <QString>
#include <QStringList>

namespace lumora::dining {

// What the method write says when the line was saved meanwhile (another station saved the bill):
// the kitchen has its ticket, so the method can no longer change.
QString LineAlreadySaved(const QString &itemName);

// The names (trimmed) of the methods linked to the item and to the item's category, each once, by
// display order.
QString ItemMethods(const QString &itemKey, QStringList *names);
// Every method by display order.
QString AllMethods(QStringList *names);
// The dialog's own list: the item's methods, or every method when the item has none.
QString OfferedMethods(const QString &itemKey, QStringList *names);

// The item key despnbr of a line ("" when the line is gone).
QString LineItem(const QString &lineKey, QString *itemKey);

// Writes the method text, exactly as given, into the line, while its bill is open (or a
// reservation) and the line is still unsaved: refused with "此帐单已经结帐！", LineAlreadySaved, or
// "该记录已被删除，不能保存！" for a line deleted meanwhile.
QString WriteLineMethod(const QString &lineKey, const QString &itemName, const QString &method);

} // namespace lumora::dining
