#pragma once
// Lists carried in one text of a print request, such as the report slips' row names and values. An
// item that holds the separator or "\" has it written behind a "\", so no item can shift the items
// after it; a text written by an older station without escapes reads as it always did, as long as
// its items hold no "\".
#include <QChar>
#include <QString>
#include <QStringList>

namespace lumora::db {

// The items joined by the separator, with "\" written "\\" and the separator "\" + separator inside
// an item. The separator must not be "\" (such a list is joined without escapes). The empty list and
// the list of one empty item both give the empty text, which reads back as the empty list.
QString PackList(const QStringList &items, QChar separator);
// The items of a packed text, in their order; the empty text is the empty list. A "\" before any
// character stands for that character; a "\" at the very end stays as it is.
QStringList UnpackList(const QString &text, QChar separator);

// The report slips' rows: the names joined by ",", then "#", then the values joined by ",", each
// name and value escaped, so a name holding "," or "#" prints beside its own value.
QString PackReportRows(const QStringList &names, const QStringList &values);
// The names and values of packed rows. False (both lists emptied) when the text holds no unescaped
// "#": then it carries no values at all. A text that starts with "#" has no rows; a text with a
// further unescaped "#" keeps the pieces after the second one unread.
bool UnpackReportRows(const QString &text, QStringList *names, QStringList *values);

} // namespace lumora::db
