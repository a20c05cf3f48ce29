#pragma once
// Helpers for turning what a user typed into statements.
#include <QString>
#include <QStringList>
#include <QVariant>

namespace lumora::db {

// A text as the program stores it: without the blanks around it in the trimming programs (see
// ProgramTrimsText), unchanged in the others.
QString StoredText(const QString &text);

// Blanks removed at both ends and every run of blanks inside made one blank. Only the ordinary
// blank counts; tabs and the full-width blank are kept like letters.
QString CollapseBlanks(const QString &text);

// The text with full-width digits, point, minus and plus as their ASCII selves (Narrowed of
// decimal.h, character by character), so that a number typed by a Chinese input method and one
// typed plainly are one text ("８８０１" is "8801"). Any other character stays.
QString NarrowedText(const QString &text);

// The short texts that other rows, tickets, workbooks and upload files show, each kind with the
// refusal of a control character in it (ours).
enum class TextKind { Name, Code, CardNumber };
inline const QString kControlInName = QStringLiteral("名称不能含有控制字符！");
inline const QString kControlInCode = QStringLiteral("编码不能含有控制字符！");
inline const QString kControlInCardNumber = QStringLiteral("卡号不能含有控制字符！");

// The refusal of text of that kind when it holds a character that no short field of the schema
// holds (a C0 control character such as NUL, TAB, a line break or ESC, DEL, U+2028, U+2029: the
// layer's own rule, HoldsRefusedCharacter of columnwidths.h), else "". A save checks what it stores,
// so blanks its trimming removes do not count.
QString ControlCharacterRefusal(const QString &text, TextKind kind);

// n placeholders for a statement's "in (...)" list, "?, ?, ?": each value bound on its own.
QString Placeholders(qsizetype n);

// The text as a pattern for "like ? escape '!'" that matches it literally ("%", "_" and "!" are
// escaped); add "%" for a beginning or a part.
QString LikeLiteral(const QString &text);

// The escape clause that goes after every "like ?" bound with the patterns below: both engines then
// read "!" as the escape character (MariaDB would otherwise take "\", SQLite none).
inline const QString kLikeEscape = QStringLiteral(" escape '!'");
// The pattern of the texts that begin with text, "%" and "_" in it being characters like any other.
QString LikePrefix(const QString &text);
// The pattern of the texts that contain text, read the same way.
QString LikeContains(const QString &text);

// A table or column name the layer may put into statement text: letters, digits and "_", not
// beginning with a digit.
bool IsPlainIdentifier(const QString &name);

// A stored value as a box or a grid shows it: a number without trailing zeros ("10", "-3", "2.5"),
// a text without the blanks at its ends, NULL empty.
QString ShownText(const QVariant &value);

} // namespace lumora::db
