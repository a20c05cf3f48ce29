/*
 * Settles a bill in two phases. CommitCheckout first reads the server time and runs its checks
 * without writing anything, turning the CheckoutEntry into a Settlement and putting the cashier's
 * questions as it goes. Settle then does the writing inside RunTransaction: it locks the table,
 * claims the bill, repeats the checks that another station could have upset, and writes payments,
 * member, table and print rows. Steps hand back a status text, and the first one that is not OK
 * ends the checkout and becomes its answer. CommitResult fills up along the way, so a failed
 * transaction has to strip it again through Afresh.
 */
#include "dining/checkoutcommit.h"

#include "db/connection.h"
#include "db/keycodes.h"
#include "db/printqueue.h"
#include "db/settings.h"
#include "db/status.h"
#include "dining/billrecords.h"
#include "dining/counterprints.h"

#include <limits>
#include <optional>

namespace lumora::dining {

using namespace lumora::db;

namespace {

const QString kLive = QStringLiteral("正常");
const QString kCheckoutTicket = QStringLiteral("结帐单");
const QString kConsumptionRecord = QStringLiteral("消费记录");
const QString kLocalPrinterName = QStringLiteral("本地打印机");

// A NULL column and a column index beyond the row both come back as an empty string, so callers
// need to test isEmpty() alone.
QString Field(const QVariantList &row, int column) {
    return row.value(column).toString().trimmed();
}

// A payment line that takes part in the checkout: the first always (it carries the bill's
// figures), the others when they hold an amount.
struct PaymentLine {
    int index = 0;
    QString method;
    Money amount;
};

// Amounts 0, 50, 0 give two lines, index 0 with 0 and index 1 with 50. The result is never empty,
// which WritePayments relies on: its first row is the one that holds the bill's totals.
QVector<PaymentLine> LinesInUse(const CheckoutEntry &entry) {
    QVector<PaymentLine> lines;
    for (int i = 0; i < entry.payments.size(); ++i) {
        const CheckoutPayment &p = entry.payments[i];
        if (i == 0 || p.amount > Money())
            lines.append({i, p.method.trimmed(), p.amount});
    }
    // An entry without payments still gets one blank line of zero, so a bill with nothing to
    // collect leaves a payment row too.
    if (lines.isEmpty())
        lines.append({0, QString(), Money()});
    return lines;
}

// Compares exactly, which works because LinesInUse has trimmed the methods. The first line counts
// even at amount 0, so a card or charge method chosen there brings its checks with it.
bool Uses(const QVector<PaymentLine> &lines, const QString &method) {
    for (const PaymentLine &line : lines)
        if (line.method == method)
            return true;
    return false;
}

// Both methods draw on the same member balance, so their amounts are added up and debited as one
// sum.
bool IsStoredValue(const QString &method) {
    return method == kPayByCard || method == kPayByCharge;
}

// Checks 2 and 3: the lines the window showed are the bill's lines, and all of them are saved.
QString CheckLines(const QString &billKey, int lineCount) {
    QString status;
    // A negative count means the caller showed no lines; the comparison is skipped but the test
    // for unsaved lines still runs.
    if (lineCount >= 0) {
        int count = 0;
        status = CountCheckoutLines(billKey, &count);
        if (!IsOk(status))
            return status;
        if (count != lineCount)
            return kLinesChanged;
    }
    // Looks at all lines of the bill, without kCheckoutLineCondition, so a returned or
    // zero-quantity line that is still unsaved also stops the checkout.
    const auto unsaved =
        QueryRows(QStringLiteral("select count(*) from kovarin_detail where deudnbr = ? and decdflag = ?"),
                  {billKey, kLineUnsaved}, &status);
    if (!unsaved)
        return status;
    if (unsaved->rows().value(0).value(0).toLongLong() > 0)
        return kLinesUnsaved;
    return kOk;
}

// The bill as stored: the totals of the lines checkout shows (gifts left out, as LoadCheckoutBill
// counts them) and the whole-bill rate, 100 when none is stored.
struct StoredFigures {
    Money before, after;
    Rate rate = Rate::Whole(100);
};

// Lines of 30 reduced to 24 and 20 reduced to 16, plus a gift of 10, give before = 50 and after =
// 40. CheckFigures compares these sums with the entry, so the rule for which lines count must stay
// the same as the one used to load the bill.
QString ReadStoredFigures(const QString &billKey, StoredFigures *figures) {
    *figures = {};
    QString status;
    const auto header =
        QueryRows(QStringLiteral("select udzkl from kovarin_dingdan where udrfnbr = ?"), {billKey}, &status);
    if (!header)
        return status;
    // A rate that cannot be read as one counts as 100, that is, no discount; a bill without a row
    // keeps the same default.
    if (header->recordCount() > 0)
        figures->rate = Rate::FromValue(header->rows()[0].value(0)).value_or(Rate::Whole(100));
    const auto lines = QueryRows(
        QStringLiteral("select dejine, dezhjine, dezsnbr from kovarin_detail where deudnbr = ? and ") +
            kCheckoutLineCondition,
        {billKey}, &status);
    if (!lines)
        return status;
    for (const QVariantList &row : lines->rows()) {
        if (!Field(row, 2).isEmpty())
            continue; // a gift
        figures->before += Money::FromValueOrZero(row.value(0));
        figures->after += Money::FromValueOrZero(row.value(1));
    }
    return kOk;
}

// The figures the window showed are the bill's figures now: a discount given at another station
// meanwhile refuses the checkout.
QString CheckFigures(const QString &billKey, const CheckoutEntry &entry) {
    // The stored discounted total must match both entry.after and entry.due. The amount due is
    // therefore the total before rounding; what rounding takes off shows only as the gap between
    // due and collect.
    StoredFigures stored;
    const QString status = ReadStoredFigures(billKey, &stored);
    if (!IsOk(status))
        return status;
    if (stored.rate != entry.rate || stored.before != entry.before || stored.after != entry.after ||
        stored.after != entry.due)
        return kCheckoutFiguresChanged;
    return kOk;
}

// found tells a missing member from one whose balance and limit are zero. What the member can
// spend is balance plus limit.
struct MemberFigures {
    bool found = false;
    Money balance, limit;
    QString invoiced;
};

QString ReadMember(const QString &memberKey, MemberFigures *member) {
    *member = {};
    QString status;
    const auto rows =
        QueryRows(QStringLiteral("select hgmany, hggz, hgkfp from kovarin_hygl where hgrfnbr = ?"),
                  {memberKey}, &status);
    if (!rows)
        return status;
    // No row is not an error here: the status is OK and found stays false, so callers must test
    // found before they use the figures.
    if (rows->recordCount() == 0)
        return kOk;
    const QVariantList &row = rows->rows()[0];
    member->found = true;
    member->balance = Money::FromValueOrZero(row.value(0));
    member->limit = Money::FromValueOrZero(row.value(1));
    member->invoiced = Field(row, 2);
    return kOk;
}

// The card still belongs to the member and is active.
QString CheckCard(const QString &cardKey, const QString &memberKey) {
    // Card, member and state are tested in one query, so an unknown card, another member's card
    // and an inactive card all give the same refusal.
    QString status;
    const auto rows = QueryRows(QStringLiteral("select hyrfnbr from kovarin_hyk where hyrfnbr = ? and "
                                               "hyhgnbr = ? and trim(hyflag) = ?"),
                                {cardKey, memberKey, kLive}, &status);
    if (!rows)
        return status;
    return rows->recordCount() > 0 ? kOk : kCardNotActive;
}

// What the commit takes from the entry once the checks have passed.
struct Settlement {
    QString bill, table, member, memberName, cardKey, signature, now;
    QString user, userName;
    bool withMember = false;
    bool cardPayment = false;
    bool cardLowersLimit = false; // the member's card allows a rate below the user's own
    QVector<PaymentLine> lines;
    // due - collect is the rounding taken off, change is the paid sum minus collect, and
    // storedValue is the card and charge amounts together. With due 98.50, collect 98.00 and
    // 100.00 paid, the rounding is 0.50 and the change 2.00.
    Money before, due, collect, change, storedValue;
    int points = 0;
    bool invoice = false;
    bool printTicket = false;
    bool printRecord = false;
    QString menuPrinter, cashierPrinter;
};

// The day comes from the server time stamped on the rows, not from the till's clock: "2024-03-05
// 18:20:00" gives "20240305".
KeyFormat PaymentKeyFormat(const QString &now) {
    const QString day = now.left(10).remove(QLatin1Char('-'));
    return {
        QStringLiteral("kovarin_sybb"), QStringLiteral("syrfnbr"), day, 6, {QStringLiteral("kovarin_sybb1")}};
}

KeyFormat PointsKeyFormat() {
    return {QStringLiteral("kovarin_jifen"), QStringLiteral("jfrfnbr"), QStringLiteral("jf"), 8, {}};
}

// The claim of the bill: "完成" with the checkout's figures, only while it is still saved. The
// reservation's guest and member stay when no member was chosen.
Outcome CompleteBill(const Settlement &s) {
    // The state is tested and changed in a single statement. When two tills settle the same bill,
    // the later update finds the flag no longer at kBillSaved, matches no row and is refused with
    // kBillAlreadySettled.
    QString sql = QStringLiteral("update kovarin_dingdan set udflag = ?, udysjine = ?, udzhjine = ?, "
                                 "udssjine = ?, udml = ?, udssy = ?, udfapiao = ?, udjztime = ?");
    QVariantList values{
        kBillCompleted, s.before.bound(),       s.due.bound(), s.collect.bound(), (s.due - s.collect).bound(),
        s.userName,     s.invoice ? kYes : kNo, s.now};
    // Each added piece of SQL must append its values in the same order, and the two values of the
    // where clause must come last, since the placeholders are bound by position.
    if (s.withMember) {
        sql += QStringLiteral(", udhgnbr = ?, udname = ?");
        values << s.member << s.memberName;
    }
    sql += QStringLiteral(" where udrfnbr = ? and udflag = ?");
    values << s.bill << kBillSaved;
    return GuardedWrite(sql, values, kBillAlreadySettled);
}

QString WritePayments(const Settlement &s, CommitResult *result) {
    // Without a member the two columns get NULL, not an empty string.
    const QVariant member = s.withMember ? QVariant(s.member) : QVariant();
    const QVariant memberName = s.withMember ? QVariant(s.memberName) : QVariant();
    const KeyFormat format = PaymentKeyFormat(s.now);
    // Only the first row carries the bill's totals and the others hold zero, so adding up the rows
    // of a bill counts them once. A bill of 100 reduced to 90 and paid with 60 in cash and 30 by
    // card gives amounts 60 and 30, with before 100 and 0, due 90 and 0.
    for (int i = 0; i < s.lines.size(); ++i) {
        const PaymentLine &line = s.lines[i];
        const bool first = i == 0;
        const Money zero;
        QString key;
        // The list holds one value fewer than the statement has placeholders: the first one,
        // syrfnbr, is filled with the new key, which comes back in key.
        const Outcome out = InsertWithNewKey(
            format,
            QStringLiteral(
                "insert into kovarin_sybb (syrfnbr, syudnbr, syhuiyuanid, syhuiyuanname, syid, syy, "
                "syfkfs, syfkjine, syys, syzhjine, syss, syml, syzhl, sytime, syflag, sydesc) "
                "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {s.bill, member, memberName, s.user, s.userName, line.method, line.amount.bound(),
             (first ? s.before : zero).bound(), (first ? s.due : zero).bound(),
             (first ? s.collect : zero).bound(), (first ? s.due - s.collect : zero).bound(),
             (first ? s.change : zero).bound(), s.now, kLive,
             line.method == kPayByCharge ? QVariant(s.signature) : QVariant()},
            &key);
        if (!out.ok())
            return out.status;
        result->paymentKeys << key;
    }
    return kOk;
}

// The points row and the member's debit and points, by one relative update that refuses a debit
// below the member's limit.
QString SettleMember(const Settlement &s, CommitResult *result) {
    // With no points to give there is no points row, and the update below leaves hgjifen alone.
    if (s.points > 0) {
        const Outcome out = InsertWithNewKey(
            PointsKeyFormat(),
            QStringLiteral("insert into kovarin_jifen (jfrfnbr, jfhycardno, jfhgnbr, jfmany, jfjsr, jfdate, "
                           "jfudnbr, jfdesc, jfflag) values (?, '', ?, ?, ?, ?, ?, '', ?)"),
            {s.member, s.points, s.userName, s.now, s.bill, kLive});
        if (!out.ok())
            return out.status;
        result->pointsEarned = s.points;
    }
    QString sql = QStringLiteral("update kovarin_hygl set hgmany = round(coalesce(hgmany, 0) - ?, 2)");
    QVariantList values{s.storedValue.bound()};
    if (s.points > 0) {
        sql += QStringLiteral(", hgjifen = round(coalesce(hgjifen, 0) + ?, 2)");
        values << s.points;
    }
    // The limit is tested against the balance in the row at that moment, so two debits at once
    // cannot both spend the same money. With balance 50 and limit 20, a debit of 60 leaves -10 and
    // passes, while 80 would leave -30, below the limit, and changes no row.
    sql +=
        QStringLiteral(" where hgrfnbr = ? and round(coalesce(hgmany, 0) - ? + coalesce(hggz, 0), 2) >= 0");
    // storedValue is bound a second time here: the first binding is the subtraction, this one the
    // test in the where clause.
    values << s.member << s.storedValue.bound();
    const Outcome out = Write(sql, values);
    if (!out.ok())
        return out.status;
    if (out.rows > 0) {
        result->debited = s.storedValue;
        return kOk;
    }
    // No row changed can mean a missing member or too little money, so the member is read again to
    // pick the message. It names what is available now, not what the earlier check saw.
    MemberFigures member;
    const QString status = ReadMember(s.member, &member);
    if (!IsOk(status))
        return status;
    if (!member.found)
        return kMemberMissing;
    return BalanceTooLowMessage(member.balance + member.limit);
}

// The table the bill stands on now, held, and freed when no open bill is left on it.
QString FreeTable(const Settlement &s, CommitResult *result) {
    // The table is read from the bill again because the bill may have been moved after the window
    // opened. The entry's table stands in when the bill names none, and with neither there is
    // nothing to free.
    QString status;
    const auto rows =
        QueryRows(QStringLiteral("select udtwh from kovarin_dingdan where udrfnbr = ?"), {s.bill}, &status);
    if (!rows)
        return status;
    QString table = rows->recordCount() > 0 ? Field(rows->rows()[0], 0) : QString();
    if (table.isEmpty())
        table = s.table;
    if (table.isEmpty())
        return kOk;
    // Settle has already locked s.table, so a further lock is taken only when the bill now stands
    // on a different table.
    if (table != s.table) {
        status = LockTable(table);
        if (!IsOk(status))
            return status;
    }
    const Outcome freed = FreeTableIfNoOpenBill(table);
    if (!freed.ok())
        return freed.status;
    // Another open bill on the table leaves it occupied; that is a success with tableFreed false.
    result->tableFreed = freed.rows > 0;
    return kOk;
}

// The member's "消费记录" of the checkout's day.
QString QueueConsumptionRecord(const Settlement &s, CommitResult *result) {
    if (!s.printRecord)
        return kOk;
    // The window drops the century and spans the whole day: "2024-03-05 18:20:00" gives "24-03-05
    // 0:00:00#24-03-05 23:59:59".
    const QString day = s.now.left(10).mid(2);
    const QString window = day + QStringLiteral(" 0:00:00#") + day + QStringLiteral(" 23:59:59");
    const Outcome out = InsertWithNewKey(
        PrintQueueKey(),
        QStringLiteral("insert into kovarin_dayinduilie (ddrfnbr, ddtype, ddperson, ddzhangdanid, dddesc, "
                       "ddtime, ddprintname, ddprnbr, ddxnbr, ddto, ddstart) "
                       "values (?, ?, ?, '', ?, ?, ?, ?, '', ?, '')"),
        {kConsumptionRecord, s.userName, s.member, s.now, kLocalPrinterName, s.menuPrinter, window});
    if (!out.ok())
        return out.status;
    result->recordQueued = true;
    return kOk;
}

// The "结帐单" on the local cashier printer, with the area of the bill's table.
QString QueueCheckoutTicket(const Settlement &s, CommitResult *result) {
    if (!s.printTicket)
        return kOk;
    QString status;
    // The inner joins give no row when the bill has no table or the table no area; the ticket is
    // then queued with empty area fields instead of being refused.
    const auto rows =
        QueryRows(QStringLiteral("select s.syrfnbr, s.syname from kovarin_dingdan d join kovarin_th t on "
                                 "t.thrfnbr = d.udtwh join kovarin_sy s on s.syrfnbr = t.thsynbr where "
                                 "d.udrfnbr = ?"),
                  {s.bill}, &status);
    if (!rows)
        return status;
    QString areaKey, areaName;
    if (rows->recordCount() > 0) {
        areaKey = Field(rows->rows()[0], 0);
        areaName = Field(rows->rows()[0], 1);
    }
    status = QueuePrintJob(kCheckoutTicket, s.userName, s.bill, QString(), QString(), s.cashierPrinter,
                           areaKey, areaName);
    if (!IsOk(status))
        return status;
    result->ticketQueued = true;
    return kOk;
}

// A result afresh that keeps what the checks before the transaction gave: the signature in force and
// the server time.
CommitResult Afresh(const CommitResult &result) {
    // Payment keys, debit, points and the table and print flags are left out on purpose, since
    // they describe rows that a rollback takes away.
    CommitResult fresh;
    fresh.chargeSignature = result.chargeSignature;
    fresh.checkoutTime = result.checkoutTime;
    return fresh;
}

// Runs inside the transaction, where any status other than OK undoes what was written. It starts
// from a cleared result so that keys and flags of an earlier run cannot pile up, and puts back
// paid and change, which TakeAmounts worked out before the transaction.
QString Settle(const Settlement &s, const CheckoutEntry &entry, CommitResult *result) {
    CommitResult fresh = Afresh(*result);
    fresh.paid = result->paid;
    fresh.change = result->change;
    *result = fresh;
    QString status;
    // The table is locked before the bill is claimed. Keep that order for all code that needs
    // both, because two transactions taking them in opposite order can block each other.
    if (!s.table.isEmpty()) {
        status = LockTable(s.table);
        if (!IsOk(status))
            return status;
    }
    const Outcome claimed = CompleteBill(s);
    if (!claimed.ok())
        return claimed.status;
    // The bill is held from here: nothing can be added to it or saved on it until this ends.
    status = CheckLines(s.bill, entry.lineCount);
    if (!IsOk(status))
        return status;
    // This is the one place where totals and rate are compared with the window. It has to follow
    // the claim, or a discount could still slip in between the comparison and the completion.
    status = CheckFigures(s.bill, entry);
    if (!IsOk(status))
        return status;
    // The card was checked before the transaction but may have been disabled since. It matters
    // when it pays or when its member's rate justified the discount; otherwise its state is
    // ignored.
    if (s.cardPayment || s.cardLowersLimit) {
        status = CheckCard(s.cardKey, s.member);
        if (!IsOk(status))
            return status;
    }
    status = WritePayments(s, result);
    if (!IsOk(status))
        return status;
    if (s.withMember) {
        status = SettleMember(s, result);
        if (!IsOk(status))
            return status;
    }
    // Has to come after CompleteBill: until then this bill is itself still open and would keep its
    // table occupied.
    status = FreeTable(s, result);
    if (!IsOk(status))
        return status;
    status = QueueConsumptionRecord(s, result);
    if (!IsOk(status))
        return status;
    return QueueCheckoutTicket(s, result);
}

// A setting that cannot be read counts as empty, so a failed read turns an option off and does not
// stop the checkout.
QString ReadSetting(const QString &section, const QString &key) {
    QString value;
    if (!IsOk(ReadIni(section, key, value)))
        return QString();
    return value.trimmed();
}

// 2 to 4: the lines and the state of the bill as they stand now.
QString CheckBillAsItStands(const QString &billKey, int lineCount) {
    QString status = CheckLines(billKey, lineCount);
    if (!IsOk(status))
        return status;
    const auto state =
        QueryRows(QStringLiteral("select udflag from kovarin_dingdan where udrfnbr = ?"), {billKey}, &status);
    if (!state)
        return status;
    // An early refusal that spares the cashier the questions; CompleteBill makes the binding test
    // later. A bill that no longer exists gets the same message as a settled one.
    if (state->recordCount() == 0 || Field(state->rows()[0], 0) != kBillSaved)
        return kBillAlreadySettled;
    return kOk;
}

// 5 to 7: the amounts, into the settlement and the result.
QString TakeAmounts(const CheckoutEntry &entry, Settlement *s, CommitResult *out) {
    // Negative amounts must be caught before LinesInUse, which would quietly drop one on the
    // second or third line. focusPayment tells the window which box to return to.
    for (int i = 0; i < entry.payments.size() && i < 3; ++i) {
        if (entry.payments[i].amount.isNegative()) {
            out->focusPayment = i;
            return kPaymentNotNumber;
        }
    }
    s->lines = LinesInUse(entry);
    Money paid, storedValue;
    for (const PaymentLine &line : s->lines) {
        paid += line.amount;
        if (IsStoredValue(line.method))
            storedValue += line.amount;
    }
    s->before = entry.before;
    s->due = entry.due;
    s->collect = entry.collect;
    // collect falls below zero when the rounding took off more than was due.
    if (s->collect.isNegative())
        return kRoundingAboveDue;
    if (s->collect > paid)
        return kUnderpaid;
    // Change comes only from cash: the card and the charge pay at most what is to be collected.
    if (storedValue > s->collect)
        return kCardAboveCollect;
    // With 98 to collect, 50 in cash and 50 by card give paid = 100, storedValue = 50 and change =
    // 2. A card amount of 99 would already have been refused, as the change would then come out of
    // the member's balance.
    s->change = paid - s->collect;
    s->storedValue = storedValue;
    out->paid = paid;
    out->change = s->change;
    return kOk;
}

// 8 and 9: a charge needs a member and the guest's signature.
QString TakeSignature(const CheckoutQuestions &questions, Settlement *s, CommitResult *out) {
    // The member is tested first, so the guest is not asked to sign for a charge that will be
    // refused anyway.
    const bool charge = Uses(s->lines, kPayByCharge);
    if (charge && !s->withMember)
        return kChargeNeedsMember;
    if (charge) {
        // No answer keeps the signature from the entry, but an empty answer replaces it and is
        // refused below. The signature goes into the result at once, so a refusal by a later check
        // does not lose it.
        if (questions.chargeSignature) {
            if (const auto signed_ = questions.chargeSignature())
                out->chargeSignature = *signed_;
        }
        if (out->chargeSignature.isEmpty())
            return kSignatureEmpty;
        s->signature = out->chargeSignature;
    }
    return kOk;
}

// 10: the stored value is paid only with the member's own active card, swiped at this checkout.
QString CheckCardPayment(const CheckoutEntry &entry, Settlement *s) {
    s->cardPayment = Uses(s->lines, kPayByCard);
    if (s->cardPayment && !s->withMember)
        return kCardNeedsMember;
    // A member picked by a search is not enough to spend stored value; the member must have been
    // identified by card, and the card's key must be there.
    if (s->cardPayment && (!entry.memberByCard || entry.cardKey.trimmed().isEmpty()))
        return kCardNeedsSwipe;
    // The key is kept even when the card does not pay, because CheckRate uses it to allow the
    // member's lower rate.
    s->cardKey = entry.cardKey.trimmed();
    if (s->cardPayment)
        return CheckCard(s->cardKey, s->member);
    return kOk;
}

// 11: the invoice, once per member; the member's figures into *member.
QString CheckInvoice(const CheckoutEntry &entry, const Settlement &s, MemberFigures *member) {
    if (!s.withMember)
        return kOk;
    // The member is read even when no invoice is wanted, since CommitCheckout uses the same
    // figures for its balance check afterwards.
    const QString status = ReadMember(s.member, member);
    if (!IsOk(status))
        return status;
    if (!member->found)
        return kMemberMissing;
    if (entry.invoice && member->invoiced == kYes)
        return kInvoiceGiven;
    return kOk;
}

// 12: a member who pays neither by card nor by charge goes on only when the cashier says so.
bool GoesOnWithoutCard(const Settlement &s, const CheckoutQuestions &questions) {
    // A card or charge method on the first line counts here even at amount 0, and then the
    // question is not asked.
    bool storedValueLine = false;
    for (const PaymentLine &line : s.lines)
        storedValueLine = storedValueLine || IsStoredValue(line.method);
    if (s.withMember && !storedValueLine && questions.goOnWithoutCard)
        return questions.goOnWithoutCard();
    return true;
}

// 13: the rate, not below the cashier's own limit or, with the member's card, the member's rate.
QString CheckRate(const CheckoutEntry &entry, Settlement *s) {
    // The lower bound is excluded and 100 is allowed, so a checkout without discount passes this
    // test.
    if (entry.rate <= Rate() || entry.rate > Rate::Whole(100))
        return kRateOutOfRange;
    const bool byCard = s->withMember && entry.memberByCard && !s->cardKey.isEmpty();
    // The limit is looked up twice, for the cashier alone and with the card's member, to learn
    // whether the card was needed. With 90 for the cashier and 80 for the member, a rate of 85
    // passes but sets cardLowersLimit, 95 passes without it, and 75 is refused.
    std::optional<Rate> own, limit;
    QString status = CheckoutRateLimit(s->user, QString(), &own);
    if (IsOk(status))
        status = CheckoutRateLimit(s->user, byCard ? s->member : QString(), &limit);
    if (!IsOk(status))
        return status;
    if (limit && entry.rate < *limit)
        return kRateBelowLimit;
    s->cardLowersLimit = byCard && own && entry.rate < *own;
    // A paying card has just been checked by CheckCardPayment, so this covers the card that serves
    // for the discount alone.
    if (s->cardLowersLimit && !s->cardPayment)
        return CheckCard(s->cardKey, s->member);
    return kOk;
}

// The member's points and what the commit prints, with the local printers. Points a points row
// (jfmany, a whole number of 32 bits) cannot hold are refused with its largest.
QString TakePointsAndPrints(const CheckoutEntry &entry, Settlement *s) {
    // A standard of 0 means no points and must not reach the division. The division drops the
    // remainder: 98.50 collected at a standard of 10 gives 9 points. The product is formed in 64
    // bits so that a large standard cannot overflow an int.
    if (s->withMember && entry.pointsStandard > 0 && s->collect > Money()) {
        const std::int64_t points =
            s->collect.units() / (static_cast<std::int64_t>(entry.pointsStandard) * Money::kUnit);
        // The test must stand before the cast to int below, which would otherwise cut a larger
        // number to a wrong one.
        if (points > std::numeric_limits<std::int32_t>::max())
            return decimal::RangeRefusal(QStringLiteral("积分"),
                                         QString::number(std::numeric_limits<std::int32_t>::max()), false);
        s->points = static_cast<int>(points);
    }
    // The settings and printers are looked up here, before the transaction, so that Settle does
    // not spend time on them while it holds the table and the bill.
    s->printTicket = entry.printTicket && !s->bill.isEmpty();
    s->printRecord = s->withMember && ReadSetting(kSectionSettings, kPrintConsumptionKey) == kYes;
    if (s->printRecord)
        s->menuPrinter = LocalPrinterKey(kLocalMenuPrinter);
    if (s->printTicket)
        s->cashierPrinter = LocalPrinterKey(kLocalCashierPrinter);
    return kOk;
}

} // namespace

// Shared by the check before the transaction and the refused debit; both pass balance plus limit.
QString BalanceTooLowMessage(Money available) {
    return QStringLiteral("该卡余额不足，不能支付！该卡当前可用余额为：") + available.text() +
           QStringLiteral("元。");
}

QString CheckoutRateLimit(const QString &userKey, const QString &cardMemberKey, std::optional<Rate> *limit) {
    limit->reset();
    QString status;
    const auto user =
        QueryRows(QStringLiteral("select uszkl from kovarin_user where usrfnbr = ? and trim(usflag) = ?"),
                  {userKey.trimmed(), kLive}, &status);
    if (!user)
        return status;
    if (user->recordCount() > 0)
        *limit = Rate::FromValue(user->rows()[0].value(0));
    // Without a limit of the user's own there is nothing for a member's rate to lower, so the
    // member is not read.
    if (!*limit || cardMemberKey.trimmed().isEmpty())
        return kOk;
    const auto member = QueryRows(QStringLiteral("select hgzkl from kovarin_hygl where hgrfnbr = ?"),
                                  {cardMemberKey.trimmed()}, &status);
    if (!member)
        return status;
    if (member->recordCount() > 0) {
        // The member's rate can only lower the limit: user 90 and member 80 give 80, user 90 and
        // member 95 stay at 90.
        if (const auto own = Rate::FromValue(member->rows()[0].value(0)); own && *own < **limit)
            *limit = own;
    }
    return kOk;
}

QString CountCheckoutLines(const QString &billKey, int *count) {
    *count = 0;
    QString status;
    // Gifts are counted here although ReadStoredFigures leaves them out of the totals, so
    // lineCount must include them as well.
    const auto rows = QueryRows(QStringLiteral("select count(*) from kovarin_detail where deudnbr = ? and ") +
                                    kCheckoutLineCondition,
                                {billKey.trimmed()}, &status);
    if (!rows)
        return status;
    *count = static_cast<int>(rows->rows().value(0).value(0).toLongLong());
    return kOk;
}

// The checks run from cheap and certain to those that ask the cashier, and nothing is written
// before RunTransaction. A caller that passes no result gets a local one, so the steps can write
// to out without testing it.
QString CommitCheckout(const CheckoutEntry &entry, CommitResult *result, const CheckoutQuestions &questions) {
    CommitResult local;
    CommitResult *out = result ? result : &local;
    *out = {};
    out->chargeSignature = entry.chargeSignature.trimmed();

    Settlement s;
    s.bill = entry.billKey.trimmed();
    s.table = entry.tableKey.trimmed();
    s.member = entry.memberKey.trimmed();
    s.memberName = entry.memberName.trimmed();
    s.withMember = !s.member.isEmpty();
    s.user = entry.cashier.key;
    s.userName = entry.cashier.name;

    // 1. The server's time stamps every row of this checkout.
    QString clock;
    // Read once and reused, so payments, points, bill and print rows share one time and one day
    // even when the checkout runs across midnight. An empty time means the read failed, and clock
    // then holds the text to show.
    s.now = ServerNow(&clock);
    if (s.now.isEmpty())
        return clock;
    out->checkoutTime = s.now;

    QString status = CheckBillAsItStands(s.bill, entry.lineCount);
    if (!IsOk(status))
        return status;
    status = TakeAmounts(entry, &s, out);
    if (!IsOk(status))
        return status;
    status = TakeSignature(questions, &s, out);
    if (!IsOk(status))
        return status;
    status = CheckCardPayment(entry, &s);
    if (!IsOk(status))
        return status;
    MemberFigures member;
    status = CheckInvoice(entry, s, &member);
    if (!IsOk(status))
        return status;
    s.invoice = entry.invoice;
    if (!GoesOnWithoutCard(s, questions))
        return kCheckoutDeclined;
    status = CheckRate(entry, &s);
    if (!IsOk(status))
        return status;

    // 14: what the member may still spend; the debit itself checks it again.
    if (s.withMember && s.storedValue > Money() && member.balance - s.storedValue + member.limit < Money())
        return BalanceTooLowMessage(member.balance + member.limit);

    status = TakePointsAndPrints(entry, &s);
    if (!IsOk(status))
        return status;

    // Settle gets the original entry as well as s, because it compares the line count and figures
    // the window showed with the bill once more.
    status = RunTransaction([&] { return Settle(s, entry, out); });
    // The rows are gone after a failure, so the result must not go on naming them; the signature
    // and the server time remain.
    if (!IsOk(status)) {
        *out = Afresh(*out);
        return status;
    }
    return kOk;
}

} // namespace lumora::dining
