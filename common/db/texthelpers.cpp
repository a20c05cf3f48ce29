#include "db/texthelpers.h"

#include <QStringList>

#include "db/columnwidths.h"
#include "db/connection.h"
#include "db/decimal.h"
#include "db/program.h"

#include <optional>

namespace lumora::db {

namespace {

QString trimBlanks(const QString &text) {
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin] == ' ')
        ++begin;
    while (end > begin && text[end - 1] == ' ')
        --end;
    return text.mid(begin, end - begin);
}

bool blank(const QString &value) {
    return trimBlanks(value).isEmpty();
}

// The placeholder's value for one field; nullopt for a number field whose value is no number.
std::optional<QVariant> fieldValue(const QString &type, const QString &value) {
    const QString t = type.trimmed().toUpper();
    if (t == QLatin1String("S"))
        return StoredText(value);
    if (blank(value))
        return QVariant(QMetaType::fromType<QString>());
    if (t == QLatin1String("D"))
        return trimBlanks(value);
    const QString number = trimBlanks(value);
    if (const auto whole = decimal::ParseWhole(number, 18))
        return QVariant(qlonglong(*whole));
    if (const auto exact = UnitCost::Parse(number))
        return exact->bound();
    return std::nullopt;
}

bool usable(const QStringList &columns, const QStringList &types, const QStringList &values) {
    if (columns.size() != types.size() || columns.size() != values.size() || columns.isEmpty())
        return false;
    for (const QString &c : columns)
        if (!IsPlainIdentifier(c.trimmed()))
            return false;
    return true;
}

} // namespace

bool IsPlainIdentifier(const QString &name) {
    if (name.isEmpty() || name.size() > 64 || name[0].isDigit())
        return false;
    for (QChar c : name)
        if (!(c.unicode() < 0x80 && (c.isLetterOrNumber() || c == '_')))
            return false;
    return true;
}

QString LikeLiteral(const QString &text) {
    QString out;
    out.reserve(text.size() + 4);
    for (QChar c : text) {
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

QString EscapeSql(const QString &text) {
    const QString source = StoredText(text);
    const bool mysql = CurrentConnectionSettings().type == kTypeMysql;
    QString out;
    out.reserve(source.size() + 8);
    for (QChar c : source) {
        out += c;
        if (c == '\'' || (mysql && c == '\\'))
            out += c;
    }
    return out;
}

QString CollapseBlanks(const QString &text) {
    const QString t = trimBlanks(text);
    QString out;
    out.reserve(t.size());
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

SqlPart BuildInsertSql(const QStringList &columns, const QStringList &types, const QStringList &values) {
    if (!usable(columns, types, values))
        return {QStringLiteral("error"), {}};
    SqlPart part;
    QStringList names, marks;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        names << columns[i].trimmed();
        marks << QStringLiteral("?");
        const std::optional<QVariant> v = fieldValue(types[i], values[i]);
        if (!v)
            return {QStringLiteral("error"), {}};
        part.values << *v;
    }
    part.text = '(' + names.join(',') + QStringLiteral(") values (") + marks.join(',') + ')';
    return part;
}

SqlPart BuildUpdateSql(const QStringList &columns, const QStringList &types, const QStringList &values) {
    if (!usable(columns, types, values))
        return {QStringLiteral("error"), {}};
    SqlPart part;
    QStringList assignments;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        assignments << columns[i].trimmed() + QStringLiteral("=?");
        const std::optional<QVariant> v = fieldValue(types[i], values[i]);
        if (!v)
            return {QStringLiteral("error"), {}};
        part.values << *v;
    }
    part.text = assignments.join(',');
    return part;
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
        if (const auto number = Fixed<6, 12>::FromValue(value))
            return number->text();
        break;
    default:
        break;
    }
    return value.toString().trimmed();
}

QString Placeholders(qsizetype n) {
    QStringList marks;
    marks.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

} // namespace lumora::db
