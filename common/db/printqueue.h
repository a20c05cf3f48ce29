#pragma once
// The print queue kovarin_dayinduilie: a station that wants a ticket printed writes one row per
// ticket and printer; printhub prints every row on its next poll and deletes it.
#include "db/keycodes.h"

#include <QString>
#include <QStringList>

namespace lumora::db {

// The ticket kinds printhub knows.
const QStringList &TicketKinds();

// The queue's keys: "dd" and 8 digits from the key drawer. Printed rows are deleted, but their keys
// are never handed out again, so a ticket's key names one ticket for ever.
const KeyFormat &PrintQueueKey();

// Writes one row under a new key, the time from this station's clock, ddstart the empty text
// (never NULL: printhub hands every column on to the ticket's renderer).
// Answers "OK", or the status text of the draw or the insert (nothing written then).
QString QueuePrintJob(const QString &kind, const QString &person, const QString &billKey,
                      const QString &content, const QString &printerName, const QString &printerKey,
                      const QString &lineKeys, const QString &further);

} // namespace lumora::db
