#pragma once
// The print queue kovarin_dayinduilie: a station that wants a ticket printed writes one row per
// ticket and printer; printhub prints every row on its next poll and deletes it.
#include <QString>
#include <QStringList>

namespace lumora::db {

// The ticket kinds printhub knows.
const QStringList &TicketKinds();

// Writes one row: key "dd" and 8 digits, the time from this station's clock, ddstart the empty text
// (never NULL: printhub hands every column on to the ticket's renderer).
// Answers "OK", the status text of the insert, or NextCode's failure text (nothing written then).
// When another station took the same key at the same moment the key is drawn again.
QString QueuePrintJob(const QString &kind, const QString &person, const QString &billKey,
                      const QString &content, const QString &printerName, const QString &printerKey,
                      const QString &lineKeys, const QString &further);

} // namespace lumora::db
