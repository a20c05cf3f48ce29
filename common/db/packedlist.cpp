#include "db/packedlist.h"

namespace lumora::db {

namespace {

const QChar kEscape = QLatin1Char('\\');
const QChar kRowsSeparator = QLatin1Char('#');
const QChar kItemSeparator = QLatin1Char(',');

// The pieces of a text cut at every separator that is not escaped, each still escaped.
QStringList EscapedPieces(const QString &text, QChar separator) {
    QStringList pieces;
    QString piece;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == kEscape && i + 1 < n) {
            piece += c;
            piece += text.at(++i);
        } else if (c == separator) {
            pieces << piece;
            piece.clear();
        } else {
            piece += c;
        }
    }
    pieces << piece;
    return pieces;
}

QString Unescaped(const QString &piece) {
    QString out;
    out.reserve(piece.size());
    const qsizetype n = piece.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (piece.at(i) == kEscape && i + 1 < n)
            ++i;
        out += piece.at(i);
    }
    return out;
}

} // namespace

QString PackList(const QStringList &items, QChar separator) {
    if (separator == kEscape)
        return items.join(separator);
    QStringList escaped;
    escaped.reserve(items.size());
    for (const QString &item : items) {
        QString text;
        text.reserve(item.size());
        for (const QChar c : item) {
            if (c == kEscape || c == separator)
                text += kEscape;
            text += c;
        }
        escaped << text;
    }
    return escaped.join(separator);
}

QStringList UnpackList(const QString &text, QChar separator) {
    if (text.isEmpty())
        return {};
    if (separator == kEscape)
        return text.split(separator);
    QStringList items;
    for (const QString &piece : EscapedPieces(text, separator))
        items << Unescaped(piece);
    return items;
}

QString PackReportRows(const QStringList &names, const QStringList &values) {
    return PackList({PackList(names, kItemSeparator), PackList(values, kItemSeparator)}, kRowsSeparator);
}

bool UnpackReportRows(const QString &text, QStringList *names, QStringList *values) {
    names->clear();
    values->clear();
    const QStringList parts = UnpackList(text, kRowsSeparator);
    if (parts.size() < 2)
        return false;
    *names = UnpackList(parts.at(0), kItemSeparator);
    *values = UnpackList(parts.at(1), kItemSeparator);
    return true;
}

} // namespace lumora::db
