#include "db/printfailures.h"

#include "db/connection.h"
#include "db/status.h"

namespace lumora::db {

namespace {

// The printer a failed ticket is shown under: the profile's name, else the key the ticket names,
// else the mark of no printer.
QString ShownPrinter(const QString &profileName, const QString &printerKey) {
    if (const QString name = profileName.trimmed(); !name.isEmpty())
        return name;
    if (const QString key = printerKey.trimmed(); !key.isEmpty())
        return key;
    return kNoPrinterName;
}

QVariantList FailedStates() {
    return {kPrintStateFailed, kPrintStateNeverPrints};
}

} // namespace

QString ReadPrintFailureSummary(PrintFailureSummary *summary) {
    QString status;
    const auto rows = QueryRows(QStringLiteral("select d.ddprnbr, p.prname, count(*) as tickets "
                                               "from kovarin_dayinduilie d "
                                               "left join kovarin_printer p on p.prrfnbr = d.ddprnbr "
                                               "where d.ddstate in (?, ?) "
                                               "group by d.ddprnbr, p.prname order by d.ddprnbr, p.prname"),
                                FailedStates(), &status);
    if (!rows)
        return status;
    PrintFailureSummary read;
    for (const QVariantList &row : rows->rows()) {
        read.count += row.value(2).toInt();
        const QString printer = ShownPrinter(row.value(1).toString(), row.value(0).toString());
        if (!read.printers.contains(printer))
            read.printers << printer;
    }
    *summary = read;
    return kOk;
}

QString ReadFailedTickets(QVector<FailedTicket> *tickets) {
    QString status;
    const auto rows = QueryRows(
        QStringLiteral("select d.ddrfnbr, d.ddtype, d.ddprnbr, p.prname, d.ddreason, d.ddtime, d.ddstate "
                       "from kovarin_dayinduilie d "
                       "left join kovarin_printer p on p.prrfnbr = d.ddprnbr "
                       "where d.ddstate in (?, ?) order by d.ddrfnbr"),
        FailedStates(), &status);
    if (!rows)
        return status;
    QVector<FailedTicket> read;
    read.reserve(rows->recordCount());
    for (const QVariantList &row : rows->rows()) {
        FailedTicket t;
        t.key = row.value(0).toString();
        t.kind = row.value(1).toString().trimmed();
        t.printerKey = row.value(2).toString();
        t.printer = ShownPrinter(row.value(3).toString(), t.printerKey);
        t.reason = row.value(4).toString();
        t.time = row.value(5).toString();
        t.state = row.value(6).toString();
        read << t;
    }
    *tickets = read;
    return kOk;
}

QString PrintFailureText(const PrintFailureSummary &summary) {
    if (summary.count <= 0)
        return {};
    QString text = QStringLiteral("打印失败 %1 张").arg(summary.count);
    if (!summary.printers.isEmpty())
        text += QStringLiteral("（") + summary.printers.join(QStringLiteral("、")) + QStringLiteral("）");
    return text;
}

} // namespace lumora::db
