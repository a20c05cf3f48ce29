/*
 * Lists the tables and bills a picker can offer, and moves, merges, splits or copies bills through
 * guarded SQL statements. Each of the four operations tidies its keys, refuses what needs no
 * database, then runs one transaction: table locks in key order first, then statements that match
 * a bill only in the state they need, then the dependent rows. The first status that is not OK
 * leaves the transaction body at once and becomes the answer. Results for the caller, such as a
 * freed table or the number of copied lines, are handed out after the transaction has ended well.
 */
#include "dining/tableops.h"

#include "db/connection.h"
#include "db/keycodes.h"
#include "db/printqueue.h"
#include "db/status.h"
#include "dining/billrecords.h"

#include <algorithm>

namespace lumora::dining {

using namespace lumora::db;

namespace {

// A column past the end of the row and a NULL both come out as an empty string, so callers need no
// check of their own.
QString field(const QVariantList &row, int column) {
    return row.value(column).toString().trimmed();
}

// Reads columns by position: table key, number and, with withBill, the bill key. The list is
// emptied before the query, so after a failed statement the caller holds an empty list rather than
// the entries of an earlier call.
QString readEntries(const QString &statement, const QVariantList &values, bool withBill,
                    QVector<PickerEntry> *entries) {
    entries->clear();
    QString status;
    const auto rows = QueryRows(statement, values, &status);
    if (!rows)
        return status;
    for (const QVariantList &row : rows->rows())
        entries->append({field(row, 0), field(row, 1), withBill ? field(row, 2) : QString()});
    return kOk;
}

// The write locks of the tables, each once, in key order.
QString lockTables(QStringList tableKeys) {
    // Trimming comes before sorting and comparing, so one key with and without trailing blanks
    // counts as one table: "T2 ", "T1", "T2" ends as "T1", "T2".
    for (QString &key : tableKeys)
        key = key.trimmed();
    std::sort(tableKeys.begin(), tableKeys.end());
    // std::unique drops equal neighbours only, so it depends on the sort above. Duplicates are
    // normal here: two bills under different seat numbers can stand on the same table.
    tableKeys.erase(std::unique(tableKeys.begin(), tableKeys.end()), tableKeys.end());
    for (const QString &key : tableKeys) {
        const QString status = LockTable(key);
        if (!IsOk(status))
            return status;
    }
    return kOk;
}

// Holds the bill's row until the transaction ends, only while it is open: a checkout, move or merge
// of it at another station waits for this operation, and one that came first refuses it.
Outcome holdOpenBill(const QString &billKey) {
    // Setting udflag to itself changes no data; the statement is there for the row lock and for
    // the open condition in its where clause. When no row matches, the answer is
    // kBillNoLongerOpen.
    return GuardedWrite(QStringLiteral("update kovarin_dingdan set udflag = udflag where udrfnbr = ? and ") +
                            kOpenBillCondition,
                        {billKey}, kBillNoLongerOpen);
}

} // namespace

QString ListFreeTables(const QString &schemeKey, QVector<PickerEntry> *entries) {
    // The inner joins leave out a placement whose table row or position row does not exist. The
    // entries get an empty bill key because withBill is false.
    return readEntries(QStringLiteral("select th.thrfnbr, th.thtainum from kovarin_thdetail td "
                                      "join kovarin_th th on th.thrfnbr = td.tdthnbr "
                                      "join kovarin_thposition tp on tp.tprfnbr = td.tdtpnbr "
                                      "where td.tdtpnbr = ? and th.thtaiweiflag = ? order by th.thtainum"),
                       {schemeKey.trimmed(), kTableFree}, false, entries);
}

QString ListOpenBills(const QString &schemeKey, const QString &ownBillKey, QVector<PickerEntry> *entries) {
    // The text ends in "ud." and kOpenBillCondition is glued straight onto it, so that condition
    // has to begin with a bare column name. The other statements use the same condition without an
    // alias.
    return readEntries(QStringLiteral("select th.thrfnbr, ud.udthtainum, ud.udrfnbr from kovarin_th th "
                                      "join kovarin_dingdan ud on ud.udtwh = th.thrfnbr "
                                      "join kovarin_thdetail td on td.tdthnbr = th.thrfnbr "
                                      "join kovarin_thposition tp on tp.tprfnbr = td.tdtpnbr "
                                      "where td.tdtpnbr = ? and ud.udrfnbr <> ? and ud.") +
                           kOpenBillCondition + QStringLiteral(" order by ud.udthtainum, ud.udrfnbr"),
                       {schemeKey.trimmed(), ownBillKey.trimmed()}, true, entries);
}

// This lookup runs outside the transaction of the operation that follows, so its answer can be out
// of date by then. The operations therefore check the bill again by key, and an empty key from
// here ends in their "no bill" refusals.
QString PickedBill(const QString &tableKey, const QString &number, QString *billKey) {
    return FindTableBill(tableKey, number, billKey);
}

QString MoveBill(const QString &billKey, const QString &sourceTable, const QString &targetTable,
                 const QString &targetNumber, bool *sourceFreed) {
    const QString bill = billKey.trimmed();
    const QString source = sourceTable.trimmed();
    const QString target = targetTable.trimmed();
    bool freed = false;
    const QString status = RunTransaction([&] {
        // Reset inside the body as well, so that a repeated run of it would not start with the
        // result of an earlier one.
        freed = false;
        QString s = lockTables({source, target});
        if (!IsOk(s))
            return s;
        // The target is taken for the bill only while no open bill stands on it.
        Outcome out =
            GuardedWrite(QStringLiteral("update kovarin_th set thtaiweiflag = ? where thrfnbr = ? and "
                                        "not exists (select udrfnbr from kovarin_dingdan where "
                                        "udtwh = ? and ") +
                             kOpenBillCondition + QStringLiteral(")"),
                         {kTableInUse, target, target}, kTableTaken);
        if (!out.ok())
            return out.status;
        // Asking for the source table as well as the bill key catches a bill that is still open
        // but was moved elsewhere in the meantime. The refusal also takes back the claim on the
        // target, as both belong to one transaction.
        out = GuardedWrite(
            QStringLiteral("update kovarin_dingdan set udtwh = ?, udthtainum = ? where udrfnbr = ? "
                           "and udtwh = ? and ") +
                kOpenBillCondition,
            {target, targetNumber.trimmed(), bill, source}, kBillNoLongerOpen);
        if (!out.ok())
            return out.status;
        // Runs after the bill has left, since before that the bill itself would still keep the
        // source table in use.
        out = FreeTableIfNoOpenBill(source);
        if (!out.ok())
            return out.status;
        // An OK outcome with no rows is no failure: another open bill still stands on the source,
        // and the table stays as it is.
        freed = out.rows > 0;
        return kOk;
    });
    // The flag set in the body is not enough, because the transaction can still fail after it. A
    // caller that does not want the answer may pass null.
    if (sourceFreed)
        *sourceFreed = IsOk(status) && freed;
    return status;
}

QString MergeBill(const QString &openerTable, const QString &openerBill, const QString &pickedTable,
                  const QString &pickedBill, bool *pickedFreed) {
    const QString opener = openerBill.trimmed();
    const QString picked = pickedBill.trimmed();
    const QString pickedAt = pickedTable.trimmed();
    // Set before the early refusal below, so the caller finds a defined value on every way out.
    if (pickedFreed)
        *pickedFreed = false;
    if (picked.isEmpty() || picked == opener)
        return kNoBillToMerge;
    bool freed = false;
    const QString status = RunTransaction([&] {
        freed = false;
        // Both bills may stand on one table under different seat numbers; lockTables then takes a
        // single lock.
        QString s = lockTables({openerTable, pickedAt});
        if (!IsOk(s))
            return s;
        // The opener's bill is checked by key and open state alone; unlike the picked bill, its
        // table is not compared.
        Outcome out = holdOpenBill(opener);
        if (!out.ok())
            return out.status;
        // Closing the picked bill serves as its guard too: the new state no longer meets the open
        // condition, so a second merge of the same bill finds no row and stops before any line is
        // touched.
        out = GuardedWrite(
            QStringLiteral("update kovarin_dingdan set udflag = ?, uddesc = ? where udrfnbr = ? and "
                           "udtwh = ? and ") +
                kOpenBillCondition,
            {kBillMerged, QStringLiteral("合台单号：") + opener, picked, pickedAt}, kBillNoLongerOpen);
        if (!out.ok())
            return out.status;
        // A plain Write without a refusal text, because a picked bill without lines is acceptable:
        // no rows change and the merge goes on.
        out = Write(QStringLiteral("update kovarin_detail set deudnbr = ? where deudnbr = ?"),
                    {opener, picked});
        if (!out.ok())
            return out.status;
        // The picked bill's tickets still waiting in the print queue follow its lines, so the kitchen
        // gets them under the table the guests sit at now.
        out = Write(QStringLiteral("update kovarin_dayinduilie set ddzhangdanid = ? where ddzhangdanid = ?"),
                    {opener, picked});
        if (!out.ok())
            return out.status;
        // Depends on the picked bill being closed above; while open it would itself keep the table
        // from being freed.
        out = FreeTableIfNoOpenBill(pickedAt);
        if (!out.ok())
            return out.status;
        freed = out.rows > 0;
        return kOk;
    });
    if (pickedFreed)
        *pickedFreed = IsOk(status) && freed;
    return status;
}

namespace {

// The print service reads a ticket's lines on the ticket's own bill, so a line whose ticket still
// waits in the print queue (printing, or failed and waiting to be tried again) cannot leave its bill
// before the kitchen has it: the ticket would print without it. Read after the lines' own updates,
// which wait for a save of them still running, so a ticket that save queued is seen.
QString refuseWaitingTickets(const QString &source, const QStringList &moved) {
    // One ticket can list lines that leave together with lines that stay, so its queue row cannot
    // simply be given the target bill, as MergeBill does when all lines go. A single match is
    // enough to refuse, which also undoes the line updates made before this check.
    QString status;
    const auto waiting = QueryRows(
        QStringLiteral("select dddesc from kovarin_dayinduilie where ddzhangdanid = ?"), {source}, &status);
    if (!waiting)
        return status;
    for (const QVariantList &row : waiting->rows())
        for (const QString &line : ParseLineKeyList(row.value(0).toString()))
            if (moved.contains(line))
                return kLineTicketWaiting;
    return kOk;
}

} // namespace

QString MoveLines(const QString &sourceTable, const QString &sourceBill, const QStringList &lineKeys,
                  const QString &targetTable, const QString &targetBill) {
    const QString source = sourceBill.trimmed();
    const QString target = targetBill.trimmed();
    // Checked before the lines, so a call with neither a target nor lines is answered with
    // kNoBillToReceive.
    if (target.isEmpty() || target == source)
        return kNoBillToReceive;
    // Each line may appear once: the update below requires the line to be on the source bill, so a
    // repeated key would find it already moved and refuse the whole call. "L1", "L1 " and ""
    // become just "L1".
    QStringList lines;
    for (const QString &key : lineKeys) {
        const QString line = key.trimmed();
        if (!line.isEmpty() && !lines.contains(line))
            lines << line;
    }
    if (lines.isEmpty())
        return kNoLinesChosen;
    return RunTransaction([&] {
        QString s = lockTables({sourceTable, targetTable});
        if (!IsOk(s))
            return s;
        // Both bills are held before any line moves, so neither can be checked out between the
        // first line and the last. An empty source key is not tested earlier; it is left to this
        // guard.
        for (const QString &bill : {source, target}) {
            const Outcome out = holdOpenBill(bill);
            if (!out.ok())
                return out.status;
        }
        for (const QString &line : lines) {
            const Outcome out = GuardedWrite(
                QStringLiteral("update kovarin_detail set deudnbr = ? where derfnbr = ? and deudnbr = ?"),
                {target, line, source}, kLinesNoLongerOnBill);
            if (!out.ok())
                return out.status;
        }
        // Comes last because the queue rows still carry the source bill's key, and its status
        // decides whether the moved lines are kept.
        return refuseWaitingTickets(source, lines);
    });
}

QString CopyBill(const QString &openerTable, const QString &openerBill, const QString &pickedTable,
                 const QString &pickedBill, const session::User &orderTaker, int *copied) {
    const QString opener = openerBill.trimmed();
    const QString picked = pickedBill.trimmed();
    if (copied)
        *copied = 0;
    if (picked.isEmpty() || picked == opener)
        return kNoBillToCopy;
    int added = 0;
    const QString status = RunTransaction([&] {
        // Counted afresh for each run of the body, for the same reason as the flag in MoveBill.
        added = 0;
        QString s = lockTables({openerTable, pickedTable});
        if (!IsOk(s))
            return s;
        // The picked bill is held too, although it is not changed, so that it stays open while its
        // lines are read and copied.
        for (const QString &bill : {opener, picked}) {
            const Outcome out = holdOpenBill(bill);
            if (!out.ok())
                return out.status;
        }
        // NULL, empty and blank deutnbr all count as not returned. The keys are read completely
        // before the first insert, and their order decides the order in which the new keys are
        // drawn.
        const auto lines =
            QueryRows(QStringLiteral("select derfnbr from kovarin_detail where deudnbr = ? and "
                                     "coalesce(trim(deutnbr), '') = '' order by derfnbr"),
                      {picked}, &s);
        if (!lines)
            return s;
        for (const QVariantList &row : lines->rows()) {
            // The amounts and quantities are copied inside the statement, exactly as stored.
            QString newLine;
            // InsertWithNewKey supplies the first placeholder, the new key; the value list starts
            // at the second. A gift line with dejine 20, dezhjine 0 and dezkl 0 is copied with
            // dezhjine 20 and dezkl 100, while one with dezkl 80 keeps both values. dezsnbr is not
            // among the inserted columns, so the copy loses its gift mark, and dekouwei is
            // emptied.
            Outcome out = InsertWithNewKey(
                LineKeyFormat(opener),
                QStringLiteral(
                    "insert into kovarin_detail (derfnbr, deudnbr, despnbr, despname, dekouwei, dezuofa, "
                    "dejiajia, demany, deprice, dejine, deunit, dechuda, dezhjine, deqcflag, dezkl, "
                    "decdflag, deczyid, deczyname, dehcnum, demany2, deunit2) "
                    "select ?, ?, despnbr, despname, '', dezuofa, dejiajia, demany, deprice, dejine, "
                    "deunit, ?, case when coalesce(trim(dezsnbr), '') <> '' and dezkl = 0 then dejine "
                    "else dezhjine end, deqcflag, case when coalesce(trim(dezsnbr), '') <> '' and "
                    "dezkl = 0 then 100 else dezkl end, ?, ?, ?, 1, demany2, deunit2 "
                    "from kovarin_detail where derfnbr = ?"),
                {opener, QStringLiteral("未打印"), QStringLiteral("未存"), orderTaker.key, orderTaker.name,
                 row.value(0).toString()},
                &newLine);
            if (!out.ok())
                return out.status;
            // An insert from a select succeeds with no rows when the line has gone since the keys
            // were read. Going on would leave a copy with a line missing.
            if (out.rows != 1)
                return kBillNoLongerOpen;
            // newLine is bound twice: as the link's line key and to find the item through the copy
            // just inserted, so this has to follow the insert. An item whose category has no links
            // adds no rows.
            out = Write(QStringLiteral("insert into kovarin_screlation (scdenbr, sccxnbr) "
                                       "select ?, uc.uccxnbr from kovarin_cxspgl uc "
                                       "join kovarin_sp sp on sp.spusnbr = uc.ucusnbr "
                                       "join kovarin_detail de on de.despnbr = sp.sprfnbr "
                                       "where de.derfnbr = ?"),
                        {newLine, newLine});
            if (!out.ok())
                return out.status;
            ++added;
        }
        return kOk;
    });
    // Lines counted before a failure were not kept, so the count is given only when the whole
    // transaction ended well.
    if (copied)
        *copied = IsOk(status) ? added : 0;
    return status;
}

} // namespace lumora::dining
