/*
 * Reads one member's transactions, bills and bill lines, and queues the tickets that print them.
 * The readers bind their values to a statement and pass it to one helper, which fills the caller's
 * row set and answers a status text. Payments, bills and bill lines are looked up in a current and
 * a history table, and the history copy gives way when the current table holds the same key. The
 * period is turned to text in one stored form, both for the comparisons in SQL and for the
 * remembered settings. Ticket calls read no records: they pass keys, printer and period to the
 * print queue.
 */
#include "members/memberrecords.h"

#include "db/printqueue.h"
#include "db/settings.h"
#include "db/status.h"

namespace lumora::members {

using namespace lumora::db;

namespace {

const QString kValid = QStringLiteral("正常");
const QString kStartKey = QStringLiteral("开始时间");
const QString kEndKey = QStringLiteral("截止时间");
const QString kMenuPrinter = QStringLiteral("菜单");
const QString kLocalPrinterName = QStringLiteral("本地打印机");
const QString kDetailKind = QStringLiteral("消费明细");
// Fixed width with the largest unit first, so text order is time order. The bound ends of a period
// and the remembered settings both use this form.
const QString kStoredTime = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// On failure *rows keeps what it held before, so a caller must look at the status before using the
// set.
QString query(const QString &sql, const QVariantList &values, std::shared_ptr<RecordSet> *rows) {
    QString status;
    auto found = QueryRows(sql, values, &status);
    if (!found)
        return status;
    *rows = std::move(found);
    return kOk;
}

// The member's valid payments of the period in the payment table aliased `alias`, for four values:
// member, state, start, end. They are found through the member's index: SQLite's planner, which
// knows only the average of that index (most payments name no member), would otherwise take the
// state and time index and walk every payment of a long period. The unary plus keeps the state and
// the time out of its index choice and changes neither value; MariaDB ignores it and weighs both.
QString memberPayments(const QString &alias) {
    // QString::arg replaces every %1 at once, so alias "p" gives "p.syhuiyuanid = ? and +p.syflag
    // = ?" and so on. The alias must be the one the surrounding statement gives its payment table.
    return QStringLiteral("%1.syhuiyuanid = ? and +%1.syflag = ? and +%1.sytime >= ? and +%1.sytime <= ?")
        .arg(alias);
}

// The whole text must match the form: an empty text or a day without a time gives an invalid
// QDateTime, which callers test with isValid().
QDateTime storedTime(const QString &text) {
    const QDateTime at = QDateTime::fromString(text.trimmed(), kStoredTime);
    return at.isValid() ? at : QDateTime();
}

} // namespace

const RecordDesign &DesignOf(RecordKind kind) {
    static const QVector<RecordDesign> designs = {
        {RecordKind::Exchanges, QStringLiteral("积分兑换")},
        {RecordKind::Payments, QStringLiteral("消费记录")},
        {RecordKind::Points, QStringLiteral("积分记录")},
        {RecordKind::TopUps, QStringLiteral("充值/还款")},
    };
    // The kind's number is the index, so the list above must stay in the order of RecordKind:
    // TopUps is 3 and takes the fourth entry. A new kind needs its entry at the same place.
    return designs[static_cast<int>(kind)];
}

Period DefaultPeriod(const QDate &today) {
    return {QDateTime(QDate(2006, 1, 1), QTime(5, 0, 0)), QDateTime(today.addDays(1), QTime(4, 59, 59))};
}

QString PeriodTicketText(const Period &period) {
    const QString form = QStringLiteral("yy-MM-dd HH:mm:ss");
    return period.start.toString(form) + QLatin1Char('#') + period.end.toString(form);
}

QString ReadRecords(RecordKind kind, const QString &memberKey, const Period &period,
                    std::shared_ptr<RecordSet> *rows) {
    const QString member = memberKey.trimmed();
    const QString start = period.start.toString(kStoredTime);
    const QString end = period.end.toString(kStoredTime);
    // Rows stored with their day only are compared by day.
    const QString startDay = period.start.date().toString(QStringLiteral("yyyy-MM-dd"));
    // A bare day sorts as text before the same day with a time, so comparing with a start at
    // 05:00:00 would drop the rows of the start day.
    const QString endDay = period.end.date().toString(QStringLiteral("yyyy-MM-dd"));
    switch (kind) {
    case RecordKind::Exchanges:
        return query(
            QStringLiteral("select j.jddate, j.jdjtname, j.jdmany, j.jdrfnbr from kovarin_jfdh j "
                           "join kovarin_hygl m on m.hgrfnbr = j.jdhgnbr "
                           "where j.jdhgnbr = ? and j.jdflag = ? and j.jddate >= ? and j.jddate <= ? "
                           "order by j.jddate, j.jdrfnbr"),
            {member, kValid, startDay, endDay}, rows);
    case RecordKind::TopUps:
        return query(
            QStringLiteral("select c.czdate, c.czmany, c.czrfnbr from kovarin_chuzhi c "
                           "join kovarin_hygl m on m.hgrfnbr = c.czhgnbr "
                           "where c.czhgnbr = ? and c.czflag = ? and c.czdate >= ? and c.czdate <= ? "
                           "order by c.czdate, c.czrfnbr"),
            {member, kValid, startDay, endDay}, rows);
    case RecordKind::Points:
        return query(
            QStringLiteral("select p.jfdate, p.jfmany, p.jfrfnbr from kovarin_jifen p "
                           "join kovarin_hygl m on m.hgrfnbr = p.jfhgnbr "
                           "where p.jfhgnbr = ? and p.jfflag = ? and p.jfdate >= ? and p.jfdate <= ? "
                           "order by p.jfdate, p.jfrfnbr"),
            {member, kValid, start, end}, rows);
    // Payments leave the switch because they need two tables; the statement is built below.
    case RecordKind::Payments:
        break;
    }
    // Each payment once, by its key: two equal payments of one bill are two payments, and one met in
    // both tables (an archive run cut short) is one.
    const QString columns =
        QStringLiteral("select p.sytime as sytime, p.syfkfs as syfkfs, p.syfkjine as syfkjine, "
                       "p.sydesc as sydesc, p.syudnbr as syudnbr, p.syrfnbr as syrfnbr from ");
    const QString where = QStringLiteral(" p where ") + memberPayments(QStringLiteral("p"));
    // In the order of the placeholders in memberPayments; each half of the union takes these four
    // once, eight in all.
    const QVariantList half{member, kValid, start, end};
    // The "not exists" asks for the key alone, not for state or time, so a current row that is
    // void also hides its history copy. The final order covers the whole union and therefore names
    // the output columns.
    return query(
        columns + QStringLiteral("kovarin_sybb") + where + QStringLiteral(" union all ") + columns +
            QStringLiteral("kovarin_sybb1") + where +
            QStringLiteral(" and not exists (select 1 from kovarin_sybb c where c.syrfnbr = p.syrfnbr) "
                           "order by syudnbr, sytime, syrfnbr"),
        half + half, rows);
}

QString TicketPrinterKey() {
    QString key;
    ReadIni(kSectionLocalPrinters, kMenuPrinter, key);
    return key.trimmed();
}

QString QueueRecordTicket(RecordKind kind, const QString &memberKey, const Period &period,
                          const session::User &op) {
    return QueuePrintJob(DesignOf(kind).ticketKind, op.name, QString(), memberKey.trimmed(),
                         kLocalPrinterName, TicketPrinterKey(), QString(), PeriodTicketText(period));
}

// Each end falls back on its own: with a readable start and a missing end, the stored start is
// paired with the default end.
Period RememberedPeriod() {
    Period period = DefaultPeriod();
    QString start, end;
    ReadIni(kSectionSettings, kStartKey, start);
    ReadIni(kSectionSettings, kEndKey, end);
    if (const QDateTime at = storedTime(start); at.isValid())
        period.start = at;
    if (const QDateTime at = storedTime(end); at.isValid())
        period.end = at;
    return period;
}

void RememberPeriod(const Period &period) {
    WriteIniKeys({{kSectionSettings, kStartKey, period.start.toString(kStoredTime)},
                  {kSectionSettings, kEndKey, period.end.toString(kStoredTime)}});
}

QString ReadMemberBills(const QString &memberKey, const Period &period, std::shared_ptr<RecordSet> *rows) {
    const QString member = memberKey.trimmed();
    const QString start = period.start.toString(kStoredTime);
    // The inner "union", unlike "union all", drops equal keys, so a bill paid in two parts gives
    // one key and is listed once.
    const QString end = period.end.toString(kStoredTime);
    // The member's bill keys are gathered once, each once, and the headers met by their keys: an
    // "in (select ... union ...)" over the bills becomes a subquery run for every bill on MariaDB.
    const QString paid = QStringLiteral("(select s.syudnbr as syudnbr from kovarin_sybb s where ") +
                         memberPayments(QStringLiteral("s")) +
                         QStringLiteral(" union select h.syudnbr from kovarin_sybb1 h where ") +
                         memberPayments(QStringLiteral("h")) + QStringLiteral(") k join ");
    const QString columns = QStringLiteral("select b.udrfnbr as udrfnbr, b.udthtainum as udthtainum, "
                                           "b.udnumber as udnumber, b.udssjine as udssjine, "
                                           "b.udjztime as udjztime, b.udssy as udssy from ");
    // The key subquery holds two payment conditions of four values each, and the statement uses it
    // twice: 8 + 8 = 16 values. Both branches search both payment tables, so a bill is found even
    // when it and its payment stand in different generations of tables.
    const QVariantList payments{member, kValid, start, end, member, kValid, start, end};
    return query(
        columns + paid + QStringLiteral("kovarin_dingdan b on b.udrfnbr = k.syudnbr union all ") + columns +
            paid +
            QStringLiteral(
                "kovarin_dingdan1 b on b.udrfnbr = k.syudnbr where not exists "
                "(select 1 from kovarin_dingdan c where c.udrfnbr = b.udrfnbr) order by udrfnbr desc"),
        payments + payments, rows);
}

QString ReadBillLines(const QString &billKey, std::shared_ptr<RecordSet> *rows) {
    const QString columns =
        QStringLiteral("select d.despname as despname, d.deprice as deprice, "
                       "d.dejiajia as dejiajia, d.demany as demany, d.dezhjine as dezhjine, "
                       "d.deczyname as deczyname, d.derfnbr as derfnbr from ");
    const QString key = billKey.trimmed();
    // Duplicates are dropped line by line, not by bill, so a bill with lines in both tables shows
    // them all, each key once.
    return query(
        columns + QStringLiteral("kovarin_detail d where d.deudnbr = ? union all ") + columns +
            QStringLiteral("kovarin_detail1 d where d.deudnbr = ? and not exists "
                           "(select 1 from kovarin_detail c where c.derfnbr = d.derfnbr) order by derfnbr"),
        {key, key}, rows);
}

// The bill keys travel in the third argument, where the member statement passes an empty text, and
// the member key and local printer name stay empty here. An empty list is not turned away: it
// queues a job with an empty text.
QString QueueBillDetails(const QStringList &billKeys, const Period &period, const session::User &op) {
    return QueuePrintJob(kDetailKind, op.name, billKeys.join(QLatin1Char('#')), QString(), QString(),
                         TicketPrinterKey(), QString(), PeriodTicketText(period));
}

} // namespace lumora::members
