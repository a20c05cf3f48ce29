#include "print/systemprinters.h"

#include <QPrinterInfo>

namespace lumora::print {

QStringList InstalledPrinters() {
    return QPrinterInfo::availablePrinterNames();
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
