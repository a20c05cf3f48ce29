/*
 * Lists the printer profiles and turns a typed notice into one job of the print queue; both
 * functions answer OK or a status text.
 */
#include "dining/printnoticequeue.h"

#include "db/connection.h"
#include "db/printqueue.h"
#include "db/status.h"

namespace lumora::dining {

using namespace lumora::db;

QString ListNoticePrinters(QVector<NoticePrinter> *printers) {
    // Cleared before the query, so a failure leaves an empty list and not the previous printers.
    printers->clear();
    QString status;
    const auto rows = QueryRows(
        QStringLiteral("select prrfnbr, prname from kovarin_printer order by prrfnbr"), {}, &status);
    if (!rows)
        return status;
    for (const QVariantList &row : rows->rows())
        printers->append({row.value(0).toString().trimmed(), row.value(1).toString().trimmed()});
    return kOk;
}

QString QueuePrintNotice(const QString &text, const NoticePrinter &printer, const QString &person) {
    if (printer.key.trimmed().isEmpty())
        return kNoticeNoPrinterDefined;
    // Trimming serves this test only; the text is queued with its blanks and line breaks.
    if (text.trimmed().isEmpty())
        return kNoticeTextRequired;
    return QueuePrintJob(QStringLiteral("打印通知"), person, QString(), text, printer.name.trimmed(),
                         printer.key.trimmed(), QString(), QString());
}

} // namespace lumora::dining
