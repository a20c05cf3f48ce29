#pragma once
// The printers the print service can bind a profile to: the CUPS queues of this computer, and the
// "pdf:FOLDER" form that writes each ticket as a PDF file (the demo, the tests and a house without
// printers use it).
#include <QString>
#include <QStringList>

namespace lumora::print {

// The device names of the installed system printers, in the order the system lists them.
QStringList InstalledPrinters();

// "pdf:tickets/" + the profile's key, a folder of the program folder: where a profile without a system
// printer writes its tickets.
QString DefaultPdfPrinter(const QString &profileKey);

} // namespace lumora::print
