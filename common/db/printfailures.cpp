#include "db/printfailures.h"

#include "db/connection.h"
#include "db/keycodes.h"
#include "db/status.h"

#include <QDateTime>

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

} // namespace

QString FailedTicketReason(const QString &state, const QString &reason) {
    return state.isEmpty() || reason.isEmpty() ? kPrinterNotAnswering : reason;
}

QString FailedTicketCondition(QString *condition, QVariantList *values) {
    QString status;
    const QDateTime now = ReadServerClock(&status);
    if (!now.isValid())
        return status;
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    // The printers that do not answer are read from the queue itself, in a subquery of its own, so the
    // condition stands in any statement over kovarin_dayinduilie, joined or grouped.
    *condition = QStringLiteral(
        "(ddstate in (?, ?) or (coalesce(ddstate, '') = '' and coalesce(ddprnbr, '') in ("
        "select coalesce(silent.ddprnbr, '') from kovarin_dayinduilie silent "
        "where (silent.ddstate = ? and silent.ddreason = ?) or (coalesce(silent.ddstate, '') = '' and "
        "coalesce(silent.ddclaimer, '') <> '' and silent.ddclaimedat <= ?))))");
    *values = {kPrintStateFailed, kPrintStateNeverPrints, kPrintStateFailed, kPrinterNotAnswering,
               now.addSecs(-kPrinterAnswerSeconds).toString(format)};
    return kOk;
}

QString ReadPrintFailureSummary(PrintFailureSummary *summary) {
    QString failed;
    QVariantList values;
    if (const QString status = FailedTicketCondition(&failed, &values); !IsOk(status))
        return status;
    QString status;
    const auto rows =
        QueryRows(QStringLiteral("select d.ddprnbr, p.prname, count(*) as tickets "
                                 "from kovarin_dayinduilie d "
                                 "left join kovarin_printer p on p.prrfnbr = d.ddprnbr "
                                 "where ") +
                      failed + QStringLiteral(" group by d.ddprnbr, p.prname order by d.ddprnbr, p.prname"),
                  values, &status);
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
    QString failed;
    QVariantList values;
    if (const QString status = FailedTicketCondition(&failed, &values); !IsOk(status))
        return status;
    QString status;
    const auto rows = QueryRows(
        QStringLiteral("select d.ddrfnbr, d.ddtype, d.ddprnbr, p.prname, d.ddreason, d.ddtime, d.ddstate "
                       "from kovarin_dayinduilie d "
                       "left join kovarin_printer p on p.prrfnbr = d.ddprnbr where ") +
            failed + QStringLiteral(" order by d.ddrfnbr"),
        values, &status);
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
        t.time = row.value(5).toString();
        t.state = row.value(6).toString();
        t.reason = FailedTicketReason(t.state, row.value(4).toString());
        if (t.state.isEmpty())
            t.state = kPrintStateFailed;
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
