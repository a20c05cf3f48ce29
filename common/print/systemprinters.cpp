#include "print/systemprinters.h"

#include <QPrinterInfo>

namespace lumora::print {

namespace {

PrinterLister &Lister() {
    static PrinterLister lister;
    return lister;
}

} // namespace

QStringList InstalledPrinters() {
    const PrinterLister &lister = Lister();
    return lister ? lister() : QPrinterInfo::availablePrinterNames();
}

PrinterLister SetPrinterLister(PrinterLister lister) {
    PrinterLister previous = std::move(Lister());
    Lister() = std::move(lister);
    return previous;
}

QString DefaultPdfPrinter(const QString &profileKey) {
    // The key names a folder: anything but letters, digits, "-" and "_" becomes "_", so a key never
    // leads out of tickets/.
    QString folder = profileKey.trimmed();
    for (QChar &c : folder)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_')))
            c = QLatin1Char('_');
    return QStringLiteral("pdf:tickets/") + folder;
}

} // namespace lumora::print
