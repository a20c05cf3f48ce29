/*
 * Saves a bill: new lines are multiplied by the table count if one was entered, stamped with a
 * sending time and queued for the local order list, then bill and lines are marked saved and the
 * kitchen tickets queued. SaveBill reads the server clock, opens the transaction, holds the bill
 * and reads it into a BillForSave; ApplySave then runs the steps on that snapshot and fills a
 * SaveResult. The order matters, because multiplying and stamping touch only lines still "未存", a
 * state that marking them saved ends. Each step answers with a status text, and the first that is
 * not OK ends the save.
 */
#include "dining/billsave.h"

#include "db/connection.h"
#include "db/keycodes.h"
#include "db/status.h"
#include "db/texthelpers.h"
#include "db/timewindow.h"
#include "dining/billmarks.h"
#include "dining/billrecords.h"
#include "dining/counterprints.h"
#include "dining/kitchenrouter.h"

#include <QDateTime>
#include <QTimeZone>
#include <algorithm>
#include <cstdlib>

namespace lumora::dining {

using namespace lumora::db;

namespace {

// Bounds the number of values one statement binds: 450 keys go out as slices of 200, 200 and 50.
constexpr qsizetype kKeysPerStatement = 200;

// "update kovarin_detail set <set> where deudnbr = ? and derfnbr in (keys) <more>", in slices of
// keys, each key bound; the rows changed are added up.
Outcome UpdateLines(const QString &set, const QVariantList &setValues, const QString &billKey,
                    const QStringList &keys, const QString &more = {}, const QVariantList &moreValues = {}) {
    // Without keys no statement runs and this starting value is the answer, so a save with no new
    // lines passes through here unharmed.
    Outcome total;
    for (qsizetype at = 0; at < keys.size(); at += kKeysPerStatement) {
        const QStringList slice = keys.mid(at, kKeysPerStatement);
        // The values must follow the order of the placeholders in the text: the set part, the
        // bill, the keys of the slice, then the extra condition.
        QVariantList values = setValues;
        values << billKey;
        for (const QString &key : slice)
            values << key;
        values += moreValues;
        const Outcome written = Write(QStringLiteral("update kovarin_detail set ") + set +
                                          QStringLiteral(" where deudnbr = ? and derfnbr in (") +
                                          db::Placeholders(slice.size()) + QStringLiteral(")") + more,
                                      values);
        // A failure returns at once although earlier slices may be written; the caller has to pass
        // the status on so that its transaction is given up.
        if (!written.ok())
            return written;
        total.rows += written.rows;
    }
    return total;
}

// A missing second quantity is bound as NULL, which keeps "none entered" apart from a quantity of
// zero.
QVariant Bound(const std::optional<Quantity> &q) {
    return q ? q->bound() : QVariant();
}

// The table count: the first "桌数" line gives it, into *count; every "桌数" line stays out of
// *lines. kBadTableCount when the first gives no table count.
QString TakeTableCount(const BillForSave &bill, const SaveOptions &options, std::optional<int> *count,
                       QVector<SaveLine> *lines) {
    for (const SaveLine &line : bill.lines) {
        // With the option off, a "桌数" line passes through like a dish. The same holds for one that
        // is already saved or returned, since tableCount() is false for it.
        if (!options.tableCount || !line.tableCount()) {
            lines->append(line);
            continue;
        }
        // Only the first such line is converted: with 3 followed by 5 the count is 3, and the 5 is
        // dropped without being checked.
        if (!*count) {
            *count = TableCountOf(line.quantity);
            if (!*count)
                return kBadTableCount;
        }
    }
    return kOk;
}

// The new lines of lines multiplied by the table count n, each while it is still unsaved; then the
// bill's "桌数" lines and their links deleted.
QString ApplyTableCount(const BillForSave &bill, const QVector<SaveLine> &lines, int n) {
    const QString billKey = bill.billKey;
    // The largest table count every new line's quantities and amounts take, multiplied.
    std::int64_t largest = kLargestTableCount;
    // Lowers largest to the biggest factor that keeps units below limit. With a limit of 1000 and
    // 300 units it is 999 / 300 = 3, as 900 fits and 1200 does not. Zero fits under any factor and
    // is skipped, which also avoids dividing by it.
    const auto takes = [&largest](std::int64_t units, std::int64_t limit) {
        if (units != 0)
            largest = std::min<std::int64_t>(largest, (limit - 1) / std::llabs(units));
    };
    for (const SaveLine &line : lines) {
        if (!line.unsavedOrdinary())
            continue;
        takes(line.quantity.units(), Quantity::kLimit);
        takes(line.quantity2.value_or(Quantity()).units(), Quantity::kLimit);
        takes(line.before.units(), Money::kLimit);
        takes(line.after.units(), Money::kLimit);
    }
    // Decided over all new lines before the first write, so the refusal can name one count that
    // suits the whole bill.
    if (n > largest)
        return decimal::RangeRefusal(kTableCountName, QString::number(largest), false);
    for (const SaveLine &line : lines) {
        if (!line.unsavedOrdinary())
            continue;
        // The stored amounts are multiplied rather than worked out again from price and discount,
        // so the rounding already done is kept: an amount of 33.33 becomes 99.99 for 3 tables.
        const Quantity quantity = line.quantity * n;
        const Money before = line.before * n;
        const Money after = line.after * n;
        std::optional<Quantity> quantity2;
        if (line.quantity2)
            quantity2 = *line.quantity2 * n;
        // The guard on decdflag keeps a line from being multiplied twice: one that another station
        // saved or removed since the read matches no row, and the save is refused.
        const Outcome written =
            Write(QStringLiteral("update kovarin_detail set demany = ?, dejine = ?, "
                                 "dezhjine = ?, demany2 = ?, dehcnum = ? where derfnbr = ? "
                                 "and deudnbr = ? and decdflag = ?"),
                  {quantity.bound(), before.bound(), after.bound(), Bound(quantity2), n, line.key, billKey,
                   kLineUnsaved});
        if (!written.ok())
            return written.status;
        if (written.rows != 1)
            return kBillChangedMeanwhile;
    }
    // Walks bill.lines, because the "桌数" lines were left out of lines. Every one of them goes,
    // including those whose quantity was ignored.
    for (const SaveLine &line : bill.lines) {
        if (!line.tableCount())
            continue;
        Outcome gone = Write(QStringLiteral("delete from kovarin_screlation where scdenbr = ?"), {line.key});
        if (!gone.ok())
            return gone.status;
        gone = Write(QStringLiteral("delete from kovarin_detail where derfnbr = ? and deudnbr = ?"),
                     {line.key, billKey});
        if (!gone.ok())
            return gone.status;
    }
    return kOk;
}

// The sending time of the new lines, on every one of them while it is still unsaved.
QString StampSendingTime(const QString &billKey, const QStringList &unsaved, const QString &sentAt,
                         SaveResult *result) {
    const Outcome written = UpdateLines(QStringLiteral("dedytime = ?"), {sentAt}, billKey, unsaved,
                                        QStringLiteral(" and decdflag = ?"), {kLineUnsaved});
    if (!written.ok())
        return written.status;
    // Fewer rows than keys means that a line was saved or removed since the read. With no new
    // lines both sides are 0 and the step passes.
    if (written.rows != unsaved.size())
        return kBillChangedMeanwhile;
    result->stamped = static_cast<int>(written.rows);
    return kOk;
}

// The order list of the new lines, for the local printer.
QString QueueNewLinesOrderList(const QString &billKey, const QStringList &unsaved, const session::User &op,
                               SaveResult *result) {
    PrintSwitches orderList;
    QString status = ReadPrintSwitches(kOrderListKind, &orderList);
    if (!IsOk(status))
        return status;
    // A missing setting, a switched-off local print or a save without new lines queues nothing and
    // still counts as success; orderListQueued then stays as it was.
    if (orderList.found && orderList.local && !unsaved.isEmpty()) {
        RoutedTicket ticket;
        ticket.kind = kOrderListKind;
        ticket.person = op.name;
        ticket.billKey = billKey;
        ticket.switches.local = true;
        ticket.localPrinterKey = LocalPrinterKey(kLocalMenuPrinter);
        ticket.localLines = unsaved;
        int rows = 0;
        // The empty Route goes with a ticket whose lines are all in localLines, for the local
        // printer alone.
        status = QueueRoutedTickets(ticket, Route{}, &rows);
        if (!IsOk(status))
            return status;
        result->orderListQueued = rows > 0;
    }
    return kOk;
}

// The bill and its lines saved, while the bill is still open: one row, or the save is refused.
QString MarkSaved(const QString &billKey, const QStringList &all, const std::optional<QString> &remark) {
    const QString stillOpen = QStringLiteral(" where udrfnbr = ? and udflag in (?, ?, ?)");
    // Appended after the values of the set part in both statements, since the where clause stands
    // last. Reservations are accepted too, and become "存单" by the save.
    const QVariantList openStates{billKey, kBillOpened, kBillSaved, kBillReserved};
    Outcome written;
    // No remark leaves uddesc untouched, while an empty one overwrites it; the two must not be
    // merged.
    if (remark)
        written =
            GuardedWrite(QStringLiteral("update kovarin_dingdan set uddesc = ?, udflag = ?") + stillOpen,
                         QVariantList{remark->trimmed(), kBillSaved} + openStates, kBillClosed);
    else
        written = GuardedWrite(QStringLiteral("update kovarin_dingdan set udflag = ?") + stillOpen,
                               QVariantList{kBillSaved} + openStates, kBillClosed);
    if (!written.ok())
        return written.status;
    // Runs over all remaining lines, returned and already saved ones included, so the number of
    // rows says nothing about new lines and is not compared.
    written = UpdateLines(QStringLiteral("decdflag = ?"), {kLineSaved}, billKey, all);
    if (!written.ok())
        return written.status;
    return kOk;
}

// The order tickets of the lines read that are not printed yet; only what a row carries is marked.
QString QueueOrderTickets(const BillForSave &bill, const QVector<SaveLine> &lines, const SaveOptions &options,
                          const session::User &op, SaveResult *result) {
    QVector<RouteLine> toKitchen;
    QHash<QString, QString> nameOf;
    // Chosen by print state, not by saved state: a line saved earlier but still "未打印" gets another
    // try with this save.
    for (const SaveLine &line : lines) {
        if (line.returned || line.printed != kLineUnprinted)
            continue;
        toKitchen.append({line.key, line.itemKey});
        nameOf.insert(line.key, line.name);
    }
    KitchenQueued queued;
    const QString status = QueueKitchenTickets(kOrderTicketKind, bill.billKey, bill.tableKey, toKitchen,
                                               KitchenReach::Everywhere, op, &queued);
    // The status is only a text, so this one case is recognised by comparing it with the message
    // built for the same ticket kind. Other failures still end the save.
    if (status == MissingSettingsMessage(kOrderTicketKind) && !options.kitchenSettingsRequired) {
        // Saved all the same: the lines stay unprinted and go with the save after the settings exist.
        result->kitchenNote = status;
        return kOk;
    }
    if (!IsOk(status))
        return status;
    result->kitchenRows = queued.rows;
    // Only carried lines are marked. Those the kitchen routing did not reach stay "未打印", are
    // reported by name, and come up again at the next save.
    const Outcome written = UpdateLines(QStringLiteral("dechuda = ?"), {kLinePrinted}, bill.billKey,
                                        queued.carried, QStringLiteral(" and dechuda = ?"), {kLineUnprinted});
    if (!written.ok())
        return written.status;
    result->printed = queued.carried;
    for (const QString &key : queued.unreached)
        result->unreachedNames << nameOf.value(key);
    return kOk;
}

} // namespace

bool SaveLine::unsavedOrdinary() const {
    return saved == kLineUnsaved && !returned;
}

// Builds on unsavedOrdinary(), so the name alone is not enough: once saved or returned, a line
// called "桌数" counts as an ordinary one.
bool SaveLine::tableCount() const {
    return unsavedOrdinary() && name == kTableCountName;
}

// Gives the later of now and one second past the last sending time, so a new batch sorts after
// earlier ones even within one second or after the clock was set back. If the last batch went at
// 12:00:05 and now is 12:00:03, the answer is 12:00:06.
QString SendingTime(const QString &now, const QString &lastSent) {
    const QString last = lastSent.trimmed().left(19);
    // Comparing as text works because year, month, day and time stand in that order with fixed
    // widths.
    if (last.isEmpty() || last < now)
        return now;
    // Read as a time of no zone: a day that springs forward has no hour missing here.
    const QDate day = QDate::fromString(last.left(10), Qt::ISODate);
    // Position 11 skips the separator after the ten characters of the date. A stored text that
    // does not parse falls back to now instead of failing the save.
    const QTime time = QTime::fromString(last.mid(11), QStringLiteral("HH:mm:ss"));
    if (!day.isValid() || !time.isValid())
        return now;
    return TimeText(QDateTime(day, time, QTimeZone::utc()).addSecs(1));
}

bool IsTableCountRefusal(const QString &status) {
    // The range refusal carries the largest count, which differs from bill to bill, so only its
    // fixed beginning is compared.
    return status == kBadTableCount || status.startsWith(QStringLiteral("“%1”超出范围").arg(kTableCountName));
}

std::optional<int> TableCountOf(Quantity quantity) {
    const std::int64_t units = quantity.units();
    std::int64_t whole = units / Quantity::kUnit;
    // Rounds to the nearest whole number, an exact half going to the even one: 2.5 gives 2, 3.5
    // gives 4 and 2.501 gives 3. Doubling the remainder avoids a fraction in the comparison.
    const std::int64_t twice = 2 * std::llabs(units % Quantity::kUnit);
    if (twice > Quantity::kUnit || (twice == Quantity::kUnit && whole % 2 != 0))
        whole += units < 0 ? -1 : 1;
    // Tested after rounding, so 0.5 becomes 0 and is refused, while 0.6 becomes 1 and is accepted.
    if (whole < 1 || whole > kLargestTableCount)
        return std::nullopt;
    return static_cast<int>(whole);
}

QString ReadBillForSave(const QString &billKey, BillForSave *bill) {
    *bill = {};
    bill->billKey = billKey.trimmed();
    QString status;
    const auto header = QueryRows(QStringLiteral("select udtwh from kovarin_dingdan where udrfnbr = ?"),
                                  {bill->billKey}, &status);
    if (!header)
        return status;
    // A bill without a row is no error here; its table key stays empty. SaveBill has already
    // refused that case through HoldOpenBill.
    if (header->recordCount() > 0)
        bill->tableKey = header->rows()[0].value(0).toString().trimmed();
    const auto rows =
        QueryRows(QStringLiteral("select derfnbr, despnbr, despname, decdflag, dechuda, deutnbr, "
                                 "demany, dejine, dezhjine, demany2, dedytime from kovarin_detail "
                                 "where deudnbr = ? order by derfnbr"),
                  {bill->billKey}, &status);
    if (!rows)
        return status;
    for (const QVariantList &row : rows->rows()) {
        SaveLine line;
        line.key = row.value(0).toString().trimmed();
        line.itemKey = row.value(1).toString().trimmed();
        line.name = row.value(2).toString().trimmed();
        line.saved = row.value(3).toString().trimmed();
        line.printed = row.value(4).toString().trimmed();
        // Any non-blank deutnbr marks the line as returned; its content is not looked at.
        line.returned = !row.value(5).toString().trimmed().isEmpty();
        line.quantity = Quantity::FromValueOrZero(row.value(6));
        line.before = Money::FromValueOrZero(row.value(7));
        line.after = Money::FromValueOrZero(row.value(8));
        // FromValue keeps a missing value as no value, unlike FromValueOrZero above, so that the
        // table count leaves the column NULL.
        line.quantity2 = Quantity::FromValue(row.value(9));
        bill->lines.append(line);
        // The latest time over all lines, returned ones included, cut to 19 characters so that
        // SendingTime compares equal lengths.
        const QString sent = row.value(10).toString().trimmed().left(19);
        if (sent > bill->lastSent)
            bill->lastSent = sent;
    }
    return kOk;
}

QString ApplySave(const BillForSave &bill, const QString &now, const std::optional<QString> &remark,
                  const SaveOptions &options, const session::User &op, SaveResult *result) {
    *result = {};
    const QString billKey = bill.billKey;

    std::optional<int> count;
    QVector<SaveLine> lines; // the bill's lines without the "桌数" lines
    QString status = TakeTableCount(bill, options, &count, &lines);
    if (!IsOk(status))
        return status;
    // A bill holding nothing but "桌数" lines counts as empty too, and is refused before anything is
    // written.
    if (lines.isEmpty())
        return kEmptyBill;

    QStringList unsaved, all;
    for (const SaveLine &line : lines) {
        all << line.key;
        if (line.unsavedOrdinary())
            unsaved << line.key;
    }

    if (count) {
        status = ApplyTableCount(bill, lines, *count);
        if (!IsOk(status))
            return status;
        result->tableCount = *count;
    }
    // Uses the last sending time from the snapshot, and must come before MarkSaved, after which
    // its guard would match no line.
    status = StampSendingTime(billKey, unsaved, SendingTime(now, bill.lastSent), result);
    if (!IsOk(status))
        return status;
    status = QueueNewLinesOrderList(billKey, unsaved, op, result);
    if (!IsOk(status))
        return status;
    status = MarkSaved(billKey, all, remark);
    if (!IsOk(status))
        return status;
    return QueueOrderTickets(bill, lines, options, op, result);
}

QString SaveBill(const QString &billKey, const std::optional<QString> &remark, const session::User &op,
                 SaveResult *result) {
    return SaveBill(billKey, remark, SaveOptions(), op, result);
}

QString SaveBill(const QString &billKey, const std::optional<QString> &remark, const SaveOptions &options,
                 const session::User &op, SaveResult *result) {
    *result = {};
    QString clock;
    // An empty time is the sign of failure, and clock then holds the status to return.
    const QString now = ServerNow(&clock);
    if (now.isEmpty())
        return clock;
    return RunTransaction([&] {
        *result = {};
        // Held before reading, so the snapshot belongs to a bill that no other station can check
        // out meanwhile. The hold covers the bill's row and not its lines, which is why the line
        // updates carry guards of their own.
        const Outcome hold = HoldOpenBill(billKey);
        if (!hold.ok())
            return hold.status;
        BillForSave bill;
        const QString status = ReadBillForSave(billKey, &bill);
        if (!IsOk(status))
            return status;
        return ApplySave(bill, now, remark, options, op, result);
    });
}

} // namespace lumora::dining
