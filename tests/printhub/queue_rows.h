#pragma once
// The print queue's rows as the dispatcher tests compare them, read on this thread's connection.
#include "db/connection.h"

#include <QString>
#include <QStringList>

namespace lumora::testing {

// A request as "state/tries/reason" (an empty state and reason where none is stored); empty when the
// request is gone.
inline QString QueueRow(const QString &key) {
    QString status;
    const auto read = db::QueryRows(
        QStringLiteral("select concat(coalesce(ddstate, ''), '/', ddattempts, '/', coalesce(ddreason, '')) "
                       "from kovarin_dayinduilie where ddrfnbr = ?"),
        {key}, &status);
    return read && read->recordCount() > 0 ? read->value(0).toString() : QString();
}

// The keys of every request in the queue, in key order.
inline QStringList QueueKeys() {
    QString status;
    const auto read = db::QueryRows(
        QStringLiteral("select ddrfnbr from kovarin_dayinduilie order by ddrfnbr"), {}, &status);
    QStringList out;
    for (int i = 0; read && i < read->recordCount(); ++i) {
        read->moveTo(i);
        out << read->text(QStringLiteral("ddrfnbr"));
    }
    return out;
}

} // namespace lumora::testing
