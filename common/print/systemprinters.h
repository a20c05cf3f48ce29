#pragma once
// The printers the print service can bind a profile to: the CUPS queues of this computer, and the
// "pdf:FOLDER" form that writes each ticket as a PDF file (the demo, the tests and a house without
// printers use it).
#include <QString>
#include <QStringList>
#include <functional>

namespace lumora::print {

// The device names of the installed system printers, in the order the system lists them.
QStringList InstalledPrinters();

// What InstalledPrinters asks: by default the system (QPrinterInfo, the CUPS server of this computer
// or of CUPS_SERVER). Tests install their own list; nullptr restores the system's. Answers the
// previous one.
using PrinterLister = std::function<QStringList()>;
PrinterLister SetPrinterLister(PrinterLister lister);

// "pdf:tickets/" + the profile's key, a folder of the program folder: where a profile without a system
// printer writes its tickets.
QString DefaultPdfPrinter(const QString &profileKey);

} // namespace lumora::print
