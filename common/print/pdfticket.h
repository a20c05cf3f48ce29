#pragma once
// A ticket as a PDF file of its own: one page as wide as the roll and as long as the ticket, the text
// in the standard Chinese fonts every PDF reader carries (宋体, 黑体 and 楷体 as STSong, STHeiti and
// STKaiti, not embedded, so a ticket is a few kilobytes and written in well under a millisecond), bold
// and italic drawn by the page itself, bars as filled rectangles. A character those fonts lack (outside
// ASCII and GBK) prints as "?". The text stays text: a reader can
// search and copy it. Used for the "pdf:" printers; a CUPS queue gets the ticket painted by Qt's PDF
// engine with its fonts embedded (ticketcanvas.cpp). Safe to call from several threads at once.
#include "print/ticketcanvas.h"

#include <QByteArray>
#include <functional>

namespace lumora::print {

// The baseline of a text line lies its font's ascent below the line's top.
using AscentOf = std::function<double(const TicketFont &)>;

// The PDF of one ticket drawn in twips on a page of the given length in millimetres.
QByteArray TicketPdf(const TicketDrawing &drawing, double pageLengthMm, const AscentOf &ascentTwips);

} // namespace lumora::print
