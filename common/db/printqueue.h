#pragma once
// The print queue kovarin_dayinduilie: a station that wants a ticket printed writes one row per
// ticket and printer; printhub prints every row on its next poll and deletes it.
#include "db/keycodes.h"

#include <QString>
#include <QStringList>

namespace lumora::db {

// The queue's keys: "dd" and 8 digits from the key drawer. Printed rows are deleted, but their keys
// are never handed out again, so a ticket's key names one ticket for ever.
const KeyFormat &PrintQueueKey();

// Writes one row under a new key, the time from this station's clock, ddstart `start` (a report
// ticket's window start, which the slip prints as "开始："; the empty text otherwise, never NULL:
// printhub hands every column on to the ticket's renderer).
// Answers "OK", or the status text of the draw or the insert (nothing written then).
QString QueuePrintJob(const QString &kind, const QString &person, const QString &billKey,
                      const QString &content, const QString &printerName, const QString &printerKey,
                      const QString &lineKeys, const QString &further, const QString &start = {});

// ---- texts that the desks write into a row and printhub reads back ----

// The line-key list of a kitchen ticket or an order list: each key in single quotes, the keys
// joined by commas without blanks ('k1','k2'). A quote inside a key is doubled, so that a list
// always parses back into the keys it was written from. Empty for no keys.
QString LineKeyList(const QStringList &keys);

// The keys of a line-key list, in their order. A reader binds each key as a value of its own
// (one placeholder per key) and never pastes the list into a statement. Blanks between the
// entries and unquoted entries are accepted; empty entries are dropped.
QStringList ParseLineKeyList(const QString &list);

// The fields of a ticket carried in one text (the reservation ticket's table, member, guests,
// time and waiter): joined by "###", with "\" written "\\" and "#" written "\#" inside a field, so
// that a field holding "###" cannot shift the fields after it. A field without "#" or "\" is
// written as it is.
QString PackTicketFields(const QStringList &fields);
// The fields of a packed text; a "#" that is not part of an unescaped "###" stays in its field.
QStringList UnpackTicketFields(const QString &text);

} // namespace lumora::db
