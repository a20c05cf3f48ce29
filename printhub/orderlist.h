#pragma once
// The order list ("菜单"): what a table has ordered, for the guests or the waiter. It prints the
// house name and the kind, the print time, the table, guests and waiter, then every bill line the
// request names with its name, quantity and unit, cooking method and, as the kind's print settings
// ask, its English name; then the line count and the bill's remarks as the settings ask. The whole
// ticket is one print document, whatever the profile's cutting mode. Nothing is written to the
// database.
#include "print/ticketcanvas.h"
#include "printhub/dispatcher.h"

#include <QString>

namespace lumora::printhub {

inline const QString kOrderListKind = QStringLiteral("菜单");

// The widths of the order list by paper roll: characters per line of a name, a cooking method, an
// English name and the remarks, and where the quantity stands (twips from the left).
struct OrderListWidths {
    int name = 16;
    int method = 18;
    int english = 32;
    int remarks = 20;
    double quantityX = 3100;
};
// The widths of a roll; any roll but 58 mm prints as 80 mm.
OrderListWidths OrderListWidthsOf(print::PaperWidth paper);

// Prints the order list of the request on the canvas with the profile of ddprnbr. Answers "OK" or
// the reason it stopped; a ticket begun when it stops is aborted.
QString RenderOrderList(const PrintRequest &request, print::TicketCanvas &canvas);

// The renderer the dispatcher calls: opens the profile of ddprnbr and prints on its system printer
// (or its "pdf:" folder, the file named after the request key).
Renderer MakeOrderListRenderer();

} // namespace lumora::printhub
