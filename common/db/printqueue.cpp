#include "db/printqueue.h"

#include "db/connection.h"
#include "db/keycodes.h"
#include "db/status.h"

#include <QDateTime>

namespace lumora::db {

QString QueuePrintJob(const QString &kind, const QString &person, const QString &billKey,
                      const QString &content, const QString &printerName, const QString &printerKey,
                      const QString &lineKeys, const QString &further, const QString &start) {
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return InsertWithNewKey(
               PrintQueueKey(),
               QStringLiteral("insert into kovarin_dayinduilie (ddrfnbr, ddtype, ddperson, ddzhangdanid, "
                              "dddesc, ddtime, ddprintname, ddprnbr, ddxnbr, ddto, ddstart) "
                              "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {kind, person, billKey, content, now, printerName, printerKey, lineKeys, further, start})
        .status;
}

const KeyFormat &PrintQueueKey() {
    static const KeyFormat format{
        QStringLiteral("kovarin_dayinduilie"), QStringLiteral("ddrfnbr"), QStringLiteral("dd"), 8, {}};
    return format;
}

QString LineKeyList(const QStringList &keys) {
    QStringList quoted;
    quoted.reserve(keys.size());
    for (const QString &key : keys) {
        QString inner = key;
        inner.replace(QLatin1Char('\''), QStringLiteral("''"));
        quoted << QLatin1Char('\'') + inner + QLatin1Char('\'');
    }
    return quoted.join(QLatin1Char(','));
}

QStringList ParseLineKeyList(const QString &list) {
    QStringList keys;
    const qsizetype n = list.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && list.at(i).isSpace())
            ++i;
        if (i >= n)
            break;
        QString key;
        if (list.at(i) == QLatin1Char('\'')) {
            ++i;
            while (i < n) {
                const QChar c = list.at(i);
                if (c == QLatin1Char('\'')) {
                    if (i + 1 < n && list.at(i + 1) == QLatin1Char('\'')) {
                        key += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                key += c;
                ++i;
            }
            // Anything between the closing quote and the next comma stays with the key.
            QString rest;
            while (i < n && list.at(i) != QLatin1Char(','))
                rest += list.at(i++);
            key += rest.trimmed();
        } else {
            while (i < n && list.at(i) != QLatin1Char(','))
                key += list.at(i++);
            key = key.trimmed();
        }
        if (!key.isEmpty())
            keys << key;
        if (i < n && list.at(i) == QLatin1Char(','))
            ++i;
    }
    return keys;
}

namespace {
const QString kFieldSeparator = QStringLiteral("###");
} // namespace

QString PackTicketFields(const QStringList &fields) {
    QStringList escaped;
    escaped.reserve(fields.size());
    for (const QString &field : fields) {
        QString text;
        text.reserve(field.size());
        for (const QChar c : field) {
            if (c == QLatin1Char('\\') || c == QLatin1Char('#'))
                text += QLatin1Char('\\');
            text += c;
        }
        escaped << text;
    }
    return escaped.join(kFieldSeparator);
}

QStringList UnpackTicketFields(const QString &text) {
    QStringList fields;
    QString field;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\') && i + 1 < n) {
            field += text.at(i + 1);
            i += 2;
        } else if (c == QLatin1Char('#') && text.mid(i, kFieldSeparator.size()) == kFieldSeparator) {
            fields << field;
            field.clear();
            i += kFieldSeparator.size();
        } else {
            field += c;
            ++i;
        }
    }
    fields << field;
    return fields;
}

} // namespace lumora::db
