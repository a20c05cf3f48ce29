#pragma once
// The widths of the text columns, as the schema defines them, checked before a statement writes, so
// that a text too long for its column gets the same message on both engines and nothing is written
// (SQLite would keep the whole text, MariaDB refuse it with its own error).
#include <QString>
#include <QVariantList>

namespace lumora::db {

// For a statement of the forms the suite writes with,
//   insert|replace into T [(c1, c2, ...)] values (?, ?, ...)[, (?, ...)]
//   insert|replace into T [(c1, c2, ...)] select ?, ?, ... [from ...] [union [all] select ...]
//   update T [[as] a] set [a.]c1 = ?, c2 = ..., ... [where ...]
// each "?" that stands alone for a column (in a select also under an alias) is matched to that
// column; a column list left out stands for every column of T in the schema's order. The first
// bound text longer (in characters, not UTF-16 units) than its text column's width answers
// "“c1”最多 N 个字符！".
// An insert or update of any other form that writes a table of the schema with text columns, and
// binds a text, answers "5: 内部错误：无法核对写入 T 的文字长度，语句未执行" and is not sent: a text the
// layer cannot match to its column would reach it unchecked.
// Anything else answers the empty text: a value that is no text, a column that is no text column,
// a table the schema does not define, a statement whose "?" count differs from the values (the
// driver refuses it). Each statement is parsed once; safe on every thread.
QString TextTooLong(const QString &statement, const QVariantList &values);

// The width in characters of a text column of the schema; 0 for any other column.
int TextColumnWidth(const QString &table, const QString &column);

// Whether text fits that text column, counted as the engines count (a character outside the basic
// plane is one). A column that is no text column of the schema holds any text.
bool FitsTextColumn(const QString &table, const QString &column, const QString &text);

} // namespace lumora::db
