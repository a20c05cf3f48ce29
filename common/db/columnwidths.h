#pragma once
// The widths of the text columns, as the schema defines them, checked before a statement writes, so
// that a text too long for its column gets the same message on both engines and nothing is written
// (SQLite would keep the whole text, MariaDB refuse it with its own error).
#include <QString>
#include <QVariantList>

namespace lumora::db {

// For a statement of the forms the suite writes texts with,
//   insert into T (c1, c2, ...) values (?, ?, ...)[, (?, ...)]
//   update T set c1 = ?, c2 = ..., ... [where ...]
// each "?" that stands alone for a column is matched to that column. The first bound text longer
// (in characters, not UTF-16 units) than its text column's width answers "“c1”最多 N 个字符！".
// Anything else answers the empty text: a statement of another form, a value that is no text, a
// column that is no text column or that the schema does not define, and a statement whose "?"
// count differs from the values. Each statement is parsed once; safe on every thread.
QString TextTooLong(const QString &statement, const QVariantList &values);

} // namespace lumora::db
