#pragma once
// The reception desk's tickets. A reservation ticket ("预定单") carries the house name, its kind, the
// time it was queued, then the reserved table, the member, the guests, the reserved time and the
// waiter; a queue-number ticket ("排队序号") the house name, its kind, the time, then the queue
// number, the guests and the parties waiting ahead. The fields come packed in dddesc
// (db::PackTicketFields); a request missing one of them prints nothing and says so. Both read every
// column without its blanks, read no business table and are the same on either roll.
#include "print/ticketcanvas.h"
#include "printhub/dispatcher.h"

#include <QString>

namespace lumora::printhub {

inline const QString kReservationKind = QStringLiteral("预定单");
inline const QString kQueueNumberKind = QStringLiteral("排队序号");
inline const QString kReservationIncomplete = QStringLiteral("预定单内容不完整！");
inline const QString kQueueNumberIncomplete = QStringLiteral("排队序号内容不完整！");

// Prints the reservation ticket of the request on the canvas with the profile of ddprnbr. Answers
// "OK" or the reason it stopped; a ticket begun when it stops is aborted.
QString RenderReservation(const PrintRequest &request, print::TicketCanvas &canvas);
Renderer MakeReservationRenderer();

// Prints the queue-number ticket of the request, as above.
QString RenderQueueNumber(const PrintRequest &request, print::TicketCanvas &canvas);
Renderer MakeQueueNumberRenderer();

} // namespace lumora::printhub
