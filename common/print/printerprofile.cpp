/*
 * Loads a printer profile in one pass: the row is read, its printer checked, its texts and numbers
 * converted, and the layout computed from them. Each step answers a status text, and the first one
 * that is not kOk ends the call and goes to the caller unchanged.
 */
#include "print/printerprofile.h"

#include "db/connection.h"
#include "db/recordset.h"

namespace lumora::print {

QString OpenPrinterProfile(const QString &key, PrinterProfile *profile, TicketLayout *layout) {
    QString status;
    const auto rows = db::QueryRows(
        QStringLiteral("SELECT prrfnbr, prname, prprinter, prwidth, przidong, prqiezhitype, prfont_title, "
                       "prfont_content, prfontsize_title, prfontsize_content, prfonttype_title, "
                       "prfonttype_content, prtop1, prleft_title1, prleft_title2, prleft_content, prhjj "
                       "FROM kovarin_printer WHERE prrfnbr = ?"),
        {key}, &status);
    if (!rows)
        return status;
    if (rows->recordCount() == 0)
        return kNoProfileMessage;
    rows->moveFirst();
    const QString device = rows->value(QStringLiteral("prprinter")).toString();
    // For a "pdf:" name this check also makes the folder when it is missing.
    if (const QString printer = PainterCanvas::CheckPrinter(device); printer != kOk)
        return printer;

    // Both results are built in locals and copied out at the end, so a failure at any step leaves
    // *profile and *layout as the caller had them.
    PrinterProfile read;
    // Columns are read by position: these twelve pointers follow the first twelve columns of the
    // SELECT, and the numbers below take columns 12 to 16. A column added or moved there must move
    // here too.
    QString *texts[] = {&read.prrfnbr,          &read.prname,
                        &read.prprinter,        &read.prwidth,
                        &read.przidong,         &read.prqiezhitype,
                        &read.prfont_title,     &read.prfont_content,
                        &read.prfontsize_title, &read.prfontsize_content,
                        &read.prfonttype_title, &read.prfonttype_content};
    for (int i = 0; i < 12; ++i)
        *texts[i] = rows->value(i).toString().trimmed();
    std::int16_t *numbers[] = {&read.prtop1, &read.prleft_title1, &read.prleft_title2, &read.prleft_content,
                               &read.prhjj};
    for (int i = 0; i < 5; ++i) {
        const QString numberStatus = MarginUnitsOfValue(rows->value(12 + i), numbers[i]);
        if (numberStatus != kOk)
            return numberStatus;
    }
    TicketLayout computed;
    const QString layoutStatus = ComputeLayout(read, &computed);
    if (layoutStatus != kOk)
        return layoutStatus;
    *profile = read;
    *layout = computed;
    return kOk;
}

} // namespace lumora::print
