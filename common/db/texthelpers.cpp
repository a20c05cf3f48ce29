/*
 * Prepares typed text for storing and searching, and stored values for showing. The blank handling
 * rests on one helper that strips only the ordinary blank, and the two pattern builders rest on
 * LikeLiteral, so each rule is kept in one place.
 */
#include "db/texthelpers.h"

#include <QStringList>

#include "db/columnwidths.h"
#include "db/decimal.h"
#include "db/program.h"

namespace lumora::db {

namespace {

QString trimBlanks(const QString &text) {
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin] == ' ')
        ++begin;
    // Stopping at begin matters for a text of blanks alone: both ends meet there and the result is
    // empty.
    while (end > begin && text[end - 1] == ' ')
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

bool IsPlainIdentifier(const QString &name) {
    if (name.isEmpty() || name.size() > 64 || name[0].isDigit())
        return false;
    // The ASCII test is needed because isLetterOrNumber also accepts Chinese characters and
    // full-width digits.
    for (QChar c : name)
        if (!(c.unicode() < 0x80 && (c.isLetterOrNumber() || c == '_')))
            return false;
    return true;
}

QString LikeLiteral(const QString &text) {
    QString out;
    out.reserve(text.size() + 4);
    for (QChar c : text) {
        // The escape character is escaped too, or a typed "!" would act on the character after it:
        // "5%!" becomes "5!%!!".
        if (c == '%' || c == '_' || c == '!')
            out += '!';
        out += c;
    }
    return out;
}

QString LikePrefix(const QString &text) {
    return LikeLiteral(text) + QLatin1Char('%');
}

QString LikeContains(const QString &text) {
    return QLatin1Char('%') + LikeLiteral(text) + QLatin1Char('%');
}

QString StoredText(const QString &text) {
    return ProgramTrimsText() ? trimBlanks(text) : text;
}

QString CollapseBlanks(const QString &text) {
    const QString t = trimBlanks(text);
    QString out;
    out.reserve(t.size());
    // A blank is dropped when the one before it in t was a blank, so the first of a run stays.
    for (qsizetype i = 0; i < t.size(); ++i)
        if (!(t[i] == ' ' && i > 0 && t[i - 1] == ' '))
            out += t[i];
    return out;
}

QString NarrowedText(const QString &text) {
    QString out = text;
    for (QChar &c : out)
        c = decimal::Narrowed(c);
    return out;
}

QString ControlCharacterRefusal(const QString &text, TextKind kind) {
    if (!HoldsRefusedCharacter(text, TextColumnKind::Short))
        return {};
    switch (kind) {
    case TextKind::Name:
        return kControlInName;
    case TextKind::Code:
        return kControlInCode;
    case TextKind::CardNumber:
        return kControlInCardNumber;
    }
    return {};
}

QString ShownText(const QVariant &value) {
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        // A number that Fixed cannot take falls through to the plain conversion below.
        if (const auto number = Fixed<6, 12>::FromValue(value))
            return number->text();
        break;
    default:
        break;
    }
    // Unlike trimBlanks, trimmed also removes tabs and line breaks at the ends.
    return value.toString().trimmed();
}

// Zero gives an empty text, and MariaDB rejects "in ()", so handle an empty list before building
// the statement.
QString Placeholders(qsizetype n) {
    QStringList marks;
    marks.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

} // namespace lumora::db
