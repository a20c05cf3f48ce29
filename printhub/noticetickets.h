#pragma once
// The short notices for the kitchen and the bar. A table change or merge notice ("转台通知",
// "合台通知") carries its kind as the title, the time it was queued, the table and guests of the bill
// and the notice text the station composed. A print notice ("打印通知") carries the title "通知", the
// time, who queued it and the text a user typed; it reads no bill. Each is one print document,
// whatever the profile's cutting mode, and nothing is written to the database.
#include "print/ticketcanvas.h"
#include "printhub/dispatcher.h"

#include <QString>

namespace lumora::printhub {

inline const QString kPrintNoticeTitle = QStringLiteral("通知");

// Characters per line of a notice text: 8 on 58 mm paper, 12 on any other roll.
int NoticeLineWidth(print::PaperWidth paper);

// Prints the table change or merge notice of the request on the canvas with the profile of ddprnbr.
// Answers "OK" or the reason it stopped; a ticket begun when it stops is aborted.
QString RenderTableNotice(const PrintRequest &request, print::TicketCanvas &canvas);
Renderer MakeTableNoticeRenderer();

// Prints the print notice of the request; ddprnbr, dddesc, ddtime and ddperson are used as stored.
QString RenderPrintNotice(const PrintRequest &request, print::TicketCanvas &canvas);
Renderer MakePrintNoticeRenderer();

} // namespace lumora::printhub
