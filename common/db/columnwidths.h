#pragma once
// The texts and figures a write binds, held to their columns as the schema defines them before the
// statement is sent, so that a text too long for its column, or holding a character its column
// refuses, and a figure its column cannot hold, get the same message on both engines and nothing is
// written (SQLite would keep the whole text and any figure, MariaDB refuse a long text or a large
// figure with its own error, and both keep any character).
#include "db/schema.h"

#include <QString>
#include <QVariantList>

namespace lumora::db {

// For a statement of the forms the suite writes with,
//   insert|replace into T [(c1, c2, ...)] values (?, ?, ...)[, (?, ...)]
//   insert|replace into T [(c1, c2, ...)] select ?, ?, ... [from ...] [union [all] select ...]
//   update T [[as] a] set [a.]c1 = ?, c2 = ..., ... [where ...]
// each "?" that stands alone for a column (in a select also under an alias, in parentheses too) is
// matched to that column; a column list left out stands for every column of T in the schema's order.
// A "?" inside the expression of a column (concat(?, ...), case ... then ? ...) is held to the
// column's kind but not its width. The first bound text that its text column refuses answers the
// refusal, naming the field by the column's caption ("台号"), or by its name where it has none:
//   longer (in characters, not UTF-16 units) than the column's width: "“台号”最多 N 个字符！";
//   holding a character its kind refuses (HoldsRefusedCharacter): "台号不能含有控制字符！".
// An insert or update of any other form that writes a table of the schema with checked text
// columns, and binds a text, answers "5: 内部错误：无法核对写入 T 的文字，语句未执行" and is not sent: a
// text the layer cannot match to its column would reach it unchecked. So does one with an "on
// duplicate key update", one whose select reads a "?" from a derived table's select list, and one
// whose values are not as many as its "?" (named placeholders). A comment's "?" is none.
// Blanks, comments and empty statements (";") before and after the statement are read past, and a
// statement led by "with" is an insert or update when its common table expressions lead one (a
// form not read). A text the engines read apart (MariaDB's "/*! ... */", "#" to the line's end, "--"
// before no blank, a backslash in a quoted text) may hide a statement, a column or a "?": an insert or
// update that holds one, or a statement led by one, answers "5: 内部错误：无法核对语句写入的文字，语句
// 未执行" (or the message above, where the table is known) when it binds a text. Anything else answers
// the empty text: a value that is no text, a column that is no text column, a table the schema does
// not define, a select or a delete. Each statement is parsed once; safe on every thread.
//
// A figure that stands alone for a decimal column (a db::Fixed's bound(), a real, a whole number) is
// held to the column's range (RangeOf, schema.h), rounded to its scale as the engines store it:
// "“余额”超出范围，最大为 999999999999.99！" ("…最小为 -999999999999.99！" below the least), named as a text
// is. A "?" inside a column's expression (hgmany = hgmany + ?) is not: the engine holds what the
// statement makes of it (schema.h: RangeGuards on SQLite, MariaDB's strict mode).
QString BoundValueRefusal(const QString &statement, const QVariantList &values);

// MariaDB's refusal of a figure its column cannot hold (1264, "Out of range value for column 'hgmany'
// at row 1"; 4025 of a range guard, "CONSTRAINT `lumora_range_zkpjzkl` failed for ...") in the layer's
// words, the field by its caption and the largest figure the column takes:
// "“余额”超出范围，最大为 999999999999.99！" (MariaDB does not say which end a figure passed). A column the
// schema does not define as a decimal is named as MariaDB names it. SQLite's guards say the same in
// their own raise (RangeGuards, schema.h).
QString OutOfRangeText(const QString &engineText);

// Whether text holds a character that a column of that kind refuses: a Short column any C0 control
// character (U+0000-U+001F), DEL (U+007F), U+2028 or U+2029; a Free column the same but CR, LF
// and TAB. Data (and None) refuse nothing. One pass over the text.
bool HoldsRefusedCharacter(const QString &text, TextColumnKind kind);

// The width in characters of a text column of the schema; 0 for any other column.
int TextColumnWidth(const QString &table, const QString &column);

// Whether text fits that text column, counted as the engines count (a character outside the basic
// plane is one). A column that is no text column of the schema holds any text.
bool FitsTextColumn(const QString &table, const QString &column, const QString &text);

} // namespace lumora::db
