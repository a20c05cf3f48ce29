#pragma once
// What every renderer of the print service shares: drawing a request's tickets on a canvas with any
// failure turned into the renderer's answer and the half-drawn ticket aborted, the renderer the
// dispatcher calls (the request's printer profile opened, its system printer or "pdf:" folder as the
// canvas), the house name read once at start-up, and the time forms the tickets print.
#include "print/printerprofile.h"
#include "print/ticketcanvas.h"
#include "printhub/dispatcher.h"

#include <QString>
#include <functional>

namespace lumora::printhub {

// Draws the request's tickets on the canvas; answers "OK" or why it stopped.
using RenderFunction = std::function<QString(const PrintRequest &, print::TicketCanvas &)>;

// Runs render, turning an exception into its answer (ThrownAnswer); a ticket begun when it stops is
// aborted, so it never prints under the next one. Tickets already ended stay printed.
QString RenderSafely(const PrintRequest &request, print::TicketCanvas &canvas, const RenderFunction &render);

// The renderer the dispatcher calls: opens the profile of ddprnbr and draws on its system printer (or
// its "pdf:" folder, one file per ticket named after the request key). A profile that cannot be opened
// is the answer, and nothing went to the printer (NothingSentToPrinter).
Renderer MakePainterRenderer(RenderFunction render);

// The running service's check of a printer (PrinterCheck): the profile of the key opened, and its
// system printer or "pdf:" folder ready to take a ticket (print::PainterCanvas::PrinterReady).
QString CheckProfilePrinter(const QString &printerKey);

// The house name the order list and the bills print: uqname_cn of the company record, read once when
// the service starts.
void SetHouseName(const QString &name);
QString HouseName();

// The head of the house's tickets: the house name in the title font at the title's place, the kind
// 1.2 gaps below it at the subtitle's, then the content font. *y is the house name's line on entry and
// the kind's on return. Answers the status of the fonts; nothing is drawn when the title font fails.
QString DrawHouseHead(print::TicketCanvas &canvas, const print::PrinterProfile &profile,
                      const print::TicketLayout &layout, const QString &kind, print::Twips *y);

// The time of day "HH:mm:ss" of a request's ddtime ("yyyy-mm-dd hh:mm:ss", the hour possibly of one
// digit); a time in a form of its own is printed as it came.
QString TimeOfDay(const QString &ddtime);
// ddtime written "yy-MM-dd HH:mm"; as it came when it is in no known form.
QString ShortDateTime(const QString &ddtime);

// The request with every column without its leading and trailing blanks, as most kinds read it.
PrintRequest TrimmedRequest(const PrintRequest &request);

// The print settings of a ticket kind (its kovarin_dfcrelation row), each compared trimmed.
struct KindSettings {
    bool categoryOrder = false; // dfcorder "类别顺序": lines by their category's usorder, then key
    bool english = false;       // dfclang "是": the items' English names
    bool count = false;         // dfccount "是": the number of lines
    bool remarks = false;       // dfcdesc "是": the bill's remark
    bool destination = false;   // dfcdyd "是": where the ticket is printed
    bool promotions = false;    // dfccx "是": the promotion lines (bills)
};
// Reads the row of kind; a kind without one prints with none of the switches on, which is noted in
// the log for the renderer. Answers the status of the read.
QString ReadKindSettings(const QString &kind, const QString &renderer, KindSettings *settings);

// The roll of a profile; a width other than 58 or 80 is noted for the renderer and prints as 80.
print::PaperWidth PaperOf(const print::PrinterProfile &profile, const QString &renderer);

// Where the columns of a bill's item lines stand, from the content margin, on each roll: the bill
// ticket and the consumption detail print their lines alike.
struct ItemColumns {
    bool narrow = false;             // the 58 mm roll
    print::Twips priceX = 1700;      // 80 mm only
    print::Twips quantityX = 2500;   // item quantity
    print::Twips lineAmountX = 3200; // item amount
    print::Twips billAmountX = 3200; // the lines' sum
    print::Twips rightX = 2000;      // the labelled totals on the right
};
ItemColumns ItemColumnsFor(print::PaperWidth width);

// A line in the daily log (and on the console) about something a ticket could not use as it stood,
// headed by what prints it, e.g. "厨房单据". The same note is written once while the service runs.
void LogRendererNote(const QString &renderer, const QString &what);

} // namespace lumora::printhub
