#pragma once
// Opening the printer profile a print request names: its row of kovarin_printer, its system printer
// and its layout in twips.
#include "print/ticketcanvas.h"

#include <QString>

namespace lumora::print {

// Reads the profile whose prrfnbr equals the key into *profile and its layout into *layout. Returns
// "OK"; the status text of a failed read; "没有定义该打印机！" when no profile has the key;
// "没有与之对应的实际打印机！" when prprinter, as stored, names no CUPS queue and no "pdf:" folder;
// "打印机没有响应！" when the CUPS server did not answer the look-up in its time; the
// reason a "pdf:" folder outside the program folder is refused (PdfFolderOutsideMessage); or why a stored
// number is unusable (no value, no number, outside -655..655).
QString OpenPrinterProfile(const QString &key, PrinterProfile *profile, TicketLayout *layout);

} // namespace lumora::print
