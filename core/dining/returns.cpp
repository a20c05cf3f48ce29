/*
 * Books the return of a dish that stands on an open bill, and supplies the reason list and texts
 * that go with it. ReturnLine turns down bad requests before touching the database, then works in
 * one transaction: it holds the bill and the reason, reads the line again, and either marks that
 * row or splits it in two with the values readCopied fetched. The string its body answers steers
 * the transaction, while the captured result keeps the refusal or failure for the caller, so the
 * two must agree on every exit.
 */
#include "dining/returns.h"

#include "db/guardedrows.h"
#include "db/keycodes.h"
#include "db/status.h"
#include "dining/billrecords.h"
#include "dining/kitchentickets.h"

namespace lumora::dining {

using namespace lumora::db;

namespace {

const QString kSavedState = QStringLiteral("已存");
// Written to dechuda of the new row of a part return in either ticket mode, but to a whole
// returned line only with ticketLater.
const QString kUnprinted = QStringLiteral("未打印");
const QString kCalledUp = QStringLiteral("叫起");

// The columns of the line that its returned part copies.
struct Copied {
    // Kept as the variants the query answered, so they go into the new row without a conversion.
    QVariant itemKey, itemName, methods, unit, unit2;
    Money price, markup;
    Rate discount = Rate::Whole(100);
    bool saved = false;
};

// Runs inside ReturnLine's transaction, for a part return. A missing row answers kLineGone, which
// the caller must tell apart from a failed query: the first becomes a refusal, the second stays a
// plain status.
QString readCopied(const QString &lineKey, Copied *c) {
    QString status;
    const auto rows =
        QueryRows(QStringLiteral("select despnbr, despname, dezuofa, deunit, deunit2, deprice, "
                                 "dejiajia, dezkl, decdflag from kovarin_detail where derfnbr = ?"),
                  {lineKey}, &status);
    if (!rows)
        return status;
    if (rows->recordCount() == 0)
        return kLineGone;
    const QVariantList &r = rows->rows()[0];
    c->itemKey = r.value(0);
    c->itemName = r.value(1);
    c->methods = r.value(2).isNull() ? QVariant(QString()) : r.value(2);
    c->unit = r.value(3);
    c->unit2 = r.value(4);
    c->price = Money::FromValueOrZero(r.value(5));
    c->markup = Money::FromValueOrZero(r.value(6));
    c->discount = Rate::FromValue(r.value(7)).value_or(Rate::Whole(100));
    c->saved = r.value(8).toString().trimmed() == kSavedState;
    return kOk;
}

} // namespace

// The list is emptied first, so a failed query leaves no reasons from an earlier load. The query
// answers the name before the key, hence column 1 fills the key and column 0 the name.
QString ReadReturnReasons(QVector<LineReason> *reasons) {
    reasons->clear();
    QString status;
    const auto rows = QueryRows(
        QStringLiteral("select utname, utrfnbr from kovarin_tcyy order by utchengben"), {}, &status);
    if (!rows)
        return status;
    for (const QVariantList &r : rows->rows())
        reasons->append({r.value(1).toString().trimmed(), r.value(0).toString()});
    return kOk;
}

QString UnsavedLineNotReturnedMessage(const QString &itemName) {
    return QStringLiteral("商品“") + itemName + QStringLiteral("”未存单，不能退菜，可以直接删除！");
}

// Both units must match. Of a line with 3 and 2, returning 3 and 2 is whole, but returning 3 and 1
// is a part return that leaves 0 and 1 on the line.
bool IsWholeReturn(Quantity quantity, Quantity quantity2, Quantity ordered, Quantity ordered2) {
    return quantity == ordered && quantity2 == ordered2;
}

Outcome ReturnLine(const ReturnRequest &r, const session::User &op, QString *ticketLine) {
    if (r.reasonKey.trimmed().isEmpty())
        return Refusal(kNoReturnReasons);
    if (r.quantity.isNegative())
        return Refusal(QStringLiteral("数量不能为负数！"));
    if (r.quantity2.isNegative())
        return Refusal(QStringLiteral("辅助数量不能为负数！"));
    const QString billKey = r.billKey.trimmed();
    const QString lineKey = r.lineKey.trimmed();
    Outcome result;
    QString ticketKey;
    // The checks inside repeat nothing from above: they depend on stored rows, so they run after
    // the bill is held and in the same transaction as the writes they permit.
    const QString status = RunTransaction([&]() -> QString {
        // The key is captured from outside the body, so it is reset here; a further run of the
        // body would not start with the key of a row that was rolled back.
        ticketKey.clear();
        result = HoldOpenBill(billKey);
        if (result.ok())
            result = HoldReferences({{QStringLiteral("kovarin_tcyy"), QStringLiteral("utrfnbr"),
                                      r.reasonKey.trimmed(), kReturnReasonGone}});
        if (!result.ok())
            return result.status;
        LineRecord line;
        QString s = ReadBillLine(billKey, lineKey, &line);
        // The assignment sets the caller's outcome and answers the same status to the transaction
        // in one expression; the exits below follow this pattern.
        if (!IsOk(s))
            return (result = Outcome{s}).status;
        if (!line.found)
            return (result = Refusal(kLineGone)).status;
        if (!line.saved)
            return (result = Refusal(UnsavedLineNotReturnedMessage(line.itemName))).status;
        // If the dialog showed 3 and an earlier press already returned 1, the line now holds 2 and
        // the request stops here instead of taking another 1.
        if (line.quantity != r.shownQuantity || line.quantity2 != r.shownQuantity2)
            return (result = Refusal(kLineChanged)).status;
        // Together with the check of the second unit this keeps the subtractions of the part
        // return from going below zero.
        if (r.quantity > line.quantity)
            return (result = Refusal(QStringLiteral("退菜数量不能大于原来点菜的数量！"))).status;
        if (r.quantity2 > line.quantity2)
            return (result = Refusal(QStringLiteral("退菜辅助数量不能大于原来点菜的辅助数量！"))).status;

        if (IsWholeReturn(r.quantity, r.quantity2, line.quantity, line.quantity2)) {
            // The row keeps its quantities and amounts; the reason in deutnbr is what makes it a
            // return. The condition on deutnbr keeps a line that already has a reason from being
            // matched, so its first reason is not overwritten.
            result =
                r.ticketLater
                    ? GuardedWrite(QStringLiteral("update kovarin_detail set deutnbr = ?, dechuda = ? where "
                                                  "derfnbr = ? and deudnbr = ? and (deutnbr is null or "
                                                  "deutnbr = '')"),
                                   {r.reasonKey.trimmed(), kUnprinted, lineKey, billKey}, kLineGone)
                    : GuardedWrite(QStringLiteral("update kovarin_detail set deutnbr = ? where derfnbr = ? "
                                                  "and deudnbr = ? and (deutnbr is null or deutnbr = '')"),
                                   {r.reasonKey.trimmed(), lineKey, billKey}, kLineGone);
            if (!result.ok())
                return result.status;
            ticketKey = lineKey;
        } else {
            Copied c;
            s = readCopied(lineKey, &c);
            if (!IsOk(s))
                return (result = s == kLineGone ? Refusal(s) : Outcome{s}).status;
            // Both amounts are worked out anew from the stored price, markup and discount:
            // returning 1 of 3 computes one set for 2 and one for 1. The second unit's quantity
            // plays no part in them.
            const LineAmounts kept = AmountsOf(line.quantity - r.quantity, c.price, c.markup, c.discount);
            const LineAmounts back = AmountsOf(r.quantity, c.price, c.markup, c.discount);
            // The guarded update comes before the insert, so a line that was returned meanwhile
            // ends the attempt before a second row exists.
            result =
                GuardedWrite(QStringLiteral("update kovarin_detail set demany = ?, demany2 = ?, dejine = ?, "
                                            "dezhjine = ? where derfnbr = ? and deudnbr = ? and "
                                            "(deutnbr is null or deutnbr = '')"),
                             {(line.quantity - r.quantity).bound(), (line.quantity2 - r.quantity2).bound(),
                              kept.before.bound(), kept.after.bound(), lineKey, billKey},
                             kLineGone);
            if (!result.ok())
                return result.status;
            // The statement has 22 placeholders and the list 21 values: the first, derfnbr, is the
            // new key, which comes back in ticketKey. The values must stay in the order of the
            // column list.
            result = InsertWithNewKey(
                LineKeyFormat(billKey),
                QStringLiteral(
                    "insert into kovarin_detail (derfnbr, deudnbr, despnbr, despname, dekouwei, dezuofa, "
                    "dejiajia, demany, deprice, dejine, deunit, dechuda, dezhjine, deqcflag, dezkl, "
                    "decdflag, deczyid, deczyname, dehcnum, demany2, deunit2, deutnbr) values (?, ?, ?, "
                    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {billKey,
                 c.itemKey,
                 c.itemName,
                 QString(),
                 c.methods,
                 c.markup.bound(),
                 r.quantity.bound(),
                 c.price.bound(),
                 back.before.bound(),
                 c.unit,
                 kUnprinted,
                 back.after.bound(),
                 kCalledUp,
                 c.discount.bound(),
                 kSavedState,
                 op.key,
                 r.orderTaker,
                 kTableCountOne,
                 r.quantity2.bound(),
                 c.unit2,
                 r.reasonKey.trimmed()},
                &ticketKey);
            if (!result.ok())
                return result.status;
            // The links are looked up through the item's spusnbr, not copied from the original
            // line's links. This has to follow the insert above, since ticketKey is the new row's
            // key.
            result =
                Write(QStringLiteral("insert into kovarin_screlation (scdenbr, sccxnbr) select ?, uccxnbr "
                                     "from kovarin_cxspgl where ucusnbr = (select spusnbr from kovarin_sp "
                                     "where sprfnbr = ?)"),
                      {ticketKey, c.itemKey});
            if (!result.ok())
                return result.status;
        }
        // The kitchen hears of the return in the same transaction: a routing that fails leaves
        // nothing written.
        if (!r.ticketLater) {
            s = QueueReturnTicket(billKey, r.tableKey.trimmed(), ticketKey, op);
            if (!IsOk(s))
                return (result = Outcome{s}).status;
        }
        result = Outcome{};
        return kOk;
    });
    // A transaction can fail outside its body, for instance at the commit, when result still says
    // OK. Taking over the status keeps that from being reported as a return.
    if (!IsOk(status) && result.ok())
        result = Outcome{status};
    // The caller's string is left alone on a refusal or failure, and may be null when the key is
    // not wanted.
    if (result.ok() && ticketLine)
        *ticketLine = ticketKey;
    return result;
}

} // namespace lumora::dining
