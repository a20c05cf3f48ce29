/*
 * Changes single lines of an open bill (delete, quantity, markup) and supplies the reads, refusal
 * texts and log entry around those edits. Each edit runs inside onOpenBill, which holds the bill
 * first, then reads the line afresh and checks its saved state before writing. Quantity and markup
 * edits recompute both stored amounts from that fresh line and write them in one statement with
 * the changed column. The write statements repeat the conditions that were checked, so a line that
 * has changed state is refused instead of overwritten.
 */
#include "dining/lineedits.h"

#include "db/filehelpers.h"
#include "db/guardedrows.h"
#include "db/program.h"
#include "db/status.h"
#include "dining/billrecords.h"

#include <QDateTime>
#include <QDir>

namespace lumora::dining {

using namespace lumora::db;

namespace {

const QString kUnsavedState = QStringLiteral("未存");
const QString kSavedState = QStringLiteral("已存");

// The shared frame of the four messages below. Item "A" with the tail "不能加价！" gives
// "商品“A”已经存单，不能加价！".
QString savedLineMessage(const QString &itemName, const QString &tail) {
    return QStringLiteral("商品“") + itemName + QStringLiteral("”已经存单，") + tail;
}

// Runs body in one transaction after holding the bill; the outcome is body's, or the refusal or
// failure of the hold.
Outcome onOpenBill(const QString &billKey, const std::function<Outcome()> &body) {
    // RunTransaction passes only a status string, so the full Outcome of the hold or the body is
    // kept out here and returned at the end.
    Outcome result;
    const QString status = RunTransaction([&] {
        result = HoldOpenBill(billKey);
        if (!result.ok())
            return result.status;
        result = body();
        return result.status;
    });
    // The body can succeed and the transaction still fail. Without this step the caller would get
    // the body's success for a change that was not stored.
    if (!IsOk(status) && result.ok())
        result = Outcome{status, 0, false}; // the commit itself failed
    return result;
}

// The line read again inside the write's transaction; a refusal when it is gone.
Outcome readForWrite(const QString &billKey, const QString &lineKey, LineRecord *line) {
    const QString status = ReadBillLine(billKey, lineKey, line);
    if (!IsOk(status))
        return Outcome{status};
    // A line with a return reason is not found by ReadBillLine either, so it is refused in the
    // same way as a deleted one.
    if (!line->found)
        return Refusal(kLineGone);
    return Outcome{};
}

// Writes the amounts and the columns of an edit, only while the line still stands on the bill; refused
// (refusal, of the box that changed) with the figures its columns cannot hold.
Outcome writeAmounts(const LineRecord &line, const QString &columns, QVariantList values,
                     const LineAmounts &a, const QString &refusal) {
    // The caller has already worked out both the amounts and the refusal; when there is a refusal,
    // the amounts are dropped and nothing is written.
    if (!refusal.isEmpty())
        return Refusal(refusal);
    // The order must follow the placeholders: the edited columns, the two amounts, then the line
    // and bill keys. A quantity edit therefore binds six values: demany, demany2, dejine,
    // dezhjine, derfnbr, deudnbr.
    values << a.before.bound() << a.after.bound() << line.key << line.billKey;
    return GuardedWrite(QStringLiteral("update kovarin_detail set ") + columns +
                            QStringLiteral(", dejine = ?, dezhjine = ? where derfnbr = ? and deudnbr = ? and "
                                           "(deutnbr is null or deutnbr = '')"),
                        values, kLineGone);
}

} // namespace

QString SavedLineNotDeletedMessage(const QString &itemName) {
    return savedLineMessage(itemName, QStringLiteral("不能删除，可以退菜！"));
}
QString SavedLineCancelInsteadMessage(const QString &itemName) {
    return savedLineMessage(itemName, QStringLiteral("不能删除，可以取消商品！"));
}
QString SavedLineQuantityFixedMessage(const QString &itemName) {
    return savedLineMessage(itemName, QStringLiteral("不能更改数量！"));
}
QString SavedLineNoMarkupMessage(const QString &itemName) {
    return savedLineMessage(itemName, QStringLiteral("不能加价！"));
}

QString ReadBillLine(const QString &billKey, const QString &lineKey, LineRecord *line) {
    *line = LineRecord{};
    // The left joins keep a line whose item or category row is missing; its usggsl is then null,
    // which counts as not changeable once saved.
    QString status;
    const auto rows = QueryRows(
        QStringLiteral("select d.derfnbr, d.despnbr, d.despname, d.decdflag, d.dezsnbr, d.demany, d.demany2, "
                       "d.deprice, d.dejiajia, d.dezkl, c.usggsl from kovarin_detail d "
                       "left join kovarin_sp s on s.sprfnbr = d.despnbr "
                       "left join kovarin_splb c on c.usrfnbr = s.spusnbr "
                       "where d.derfnbr = ? and d.deudnbr = ? and (d.deutnbr is null or d.deutnbr = '')"),
        {lineKey.trimmed(), billKey.trimmed()}, &status);
    if (!rows)
        return status;
    // A missing line is not an error: the status is OK and found stays false, so every caller has
    // to test found before using the other fields.
    if (rows->recordCount() == 0)
        return kOk;
    rows->moveFirst();
    line->found = true;
    line->billKey = billKey.trimmed();
    line->key = rows->text(QStringLiteral("derfnbr")).trimmed();
    line->itemKey = rows->text(QStringLiteral("despnbr")).trimmed();
    line->itemName = rows->text(QStringLiteral("despname"));
    line->saved = rows->text(QStringLiteral("decdflag")).trimmed() == kSavedState;
    line->gift = !rows->text(QStringLiteral("dezsnbr")).trimmed().isEmpty();
    line->quantity = Quantity::FromValueOrZero(rows->value(QStringLiteral("demany")));
    line->quantity2 = Quantity::FromValueOrZero(rows->value(QStringLiteral("demany2")));
    line->price = Money::FromValueOrZero(rows->value(QStringLiteral("deprice")));
    line->markup = Money::FromValueOrZero(rows->value(QStringLiteral("dejiajia")));
    // The figures above fall back to zero, but a dezkl that yields no rate falls back to
    // Rate::Whole(100), so such a line is not reckoned at a rate of zero.
    line->discount = Rate::FromValue(rows->value(QStringLiteral("dezkl"))).value_or(Rate::Whole(100));
    line->quantityChangesWhenSaved = rows->text(QStringLiteral("usggsl")).trimmed() == kYes;
    return kOk;
}

Outcome DeleteUnsavedLine(const QString &billKey, const QString &lineKey,
                          QString (*savedMessage)(const QString &)) {
    // The caller picks the wording for a saved line through savedMessage, a plain function such as
    // SavedLineNotDeletedMessage or SavedLineCancelInsteadMessage. It is used both for the check
    // after the read and for the guarded delete.
    return onOpenBill(billKey, [&] {
        LineRecord line;
        const QString status = ReadBillLine(billKey, lineKey, &line);
        if (!IsOk(status))
            return Outcome{status};
        if (!line.found)
            return Outcome{}; // gone already: nothing to delete
        if (line.saved)
            return Refusal(savedMessage(line.itemName));
        // The links first: a line key is never drawn again, but the promotion sums read the links.
        Outcome out = Write(QStringLiteral("delete from kovarin_screlation where scdenbr = ?"), {line.key});
        if (!out.ok())
            return out;
        // The unsaved state is part of the condition, so a line saved in the meantime is not
        // deleted. The refusal then also ends the transaction, and the links removed just before
        // stay in place.
        return GuardedWrite(QStringLiteral("delete from kovarin_detail where derfnbr = ? and deudnbr = ? and "
                                           "decdflag = ?"),
                            {line.key, line.billKey, kUnsavedState}, savedMessage(line.itemName));
    });
}

Outcome ChangeLineQuantity(const QString &billKey, const QString &lineKey, Quantity quantity,
                           Quantity quantity2) {
    // Both figures are tested before a transaction is opened. The main quantity must be above
    // zero, while the second may be zero: 1 and 0 pass, 0 and 1 do not.
    if (quantity <= Quantity())
        return Refusal(QStringLiteral("数量必须大于0！"));
    if (quantity2.isNegative())
        return Refusal(QStringLiteral("辅助数量必须大于或等于0！"));
    return onOpenBill(billKey, [&] {
        LineRecord line;
        Outcome out = readForWrite(billKey, lineKey, &line);
        if (!out.ok())
            return out;
        // A saved line keeps its quantity unless its item's category has usggsl set to yes.
        if (line.saved && !line.quantityChangesWhenSaved)
            return Refusal(SavedLineQuantityFixedMessage(line.itemName));
        // Price, markup and discount come from the line just read, not from the caller, so the
        // amounts agree with what the row holds now. The second quantity does not enter the
        // amounts, but LineQuantityRefusal is given it too.
        return writeAmounts(line, QStringLiteral("demany = ?, demany2 = ?"),
                            {quantity.bound(), quantity2.bound()},
                            AmountsOf(quantity, line.price, line.markup, line.discount),
                            LineQuantityRefusal(quantity, quantity2, line.price, line.markup, line.discount));
    });
}

Outcome ChangeLineMarkup(const QString &billKey, const QString &lineKey, Money markup) {
    return onOpenBill(billKey, [&] {
        LineRecord line;
        Outcome out = readForWrite(billKey, lineKey, &line);
        if (!out.ok())
            return out;
        // Unlike the quantity, the markup has no exception by category: once saved, the line
        // refuses it.
        if (line.saved)
            return Refusal(SavedLineNoMarkupMessage(line.itemName));
        return writeAmounts(line, QStringLiteral("dejiajia = ?"), {markup.bound()},
                            AmountsOf(line.quantity, line.price, markup, line.discount),
                            LineMarkupRefusal(line.quantity, line.price, markup, line.discount));
    });
}

// Reads only, without holding the bill, so the figures can be out of date by the time the caller
// acts on them. An unknown bill leaves state empty and still returns OK.
QString ReadCheckoutLook(const QString &billKey, CheckoutLook *look) {
    *look = CheckoutLook{};
    QString status;
    const auto bill = QueryRows(QStringLiteral("select udflag from kovarin_dingdan where udrfnbr = ?"),
                                {billKey.trimmed()}, &status);
    if (!bill)
        return status;
    if (bill->recordCount() > 0)
        look->state = bill->rows()[0].value(0).toString().trimmed();
    const auto counts =
        QueryRows(QStringLiteral("select count(*), sum(case when decdflag = ? then 1 else 0 end) "
                                 "from kovarin_detail where deudnbr = ?"),
                  {kUnsavedState, billKey.trimmed()}, &status);
    if (!counts)
        return status;
    // For a bill without lines the sum is null, not 0; toInt turns that into 0.
    if (counts->recordCount() > 0) {
        look->lines = counts->rows()[0].value(0).toInt();
        look->unsaved = counts->rows()[0].value(1).toInt();
    }
    return kOk;
}

LineDialogEnd EndOf(int dialogResult) {
    // The closed-bill code is tested first; after it, 1 (the value of QDialog::Accepted) means
    // written, and any other result, such as 0 for a rejected dialog, counts as cancelled.
    if (dialogResult == kBillClosedResult)
        return LineDialogEnd::BillClosed;
    return dialogResult == 1 ? LineDialogEnd::Written : LineDialogEnd::Cancelled;
}

QString RecordAuthorisation(const QString &action, const QString &billKey, const QString &lineKey,
                            const session::User &op, const Authoriser &authoriser) {
    // Creates the log folder when it is not there yet and changes nothing when it is.
    QDir().mkpath(ProgramPath(QStringLiteral("log")));
    // One line holds the local time, the action, the bill, the line, then key and name of both the
    // operator and the person who authorised it.
    const QString line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) +
                         QStringLiteral(" ") + action + QStringLiteral(" 帐单：") + billKey.trimmed() +
                         QStringLiteral(" 商品行：") + lineKey.trimmed() + QStringLiteral(" 操作员：") +
                         op.key + QStringLiteral(" ") + op.name + QStringLiteral(" 授权人：") +
                         authoriser.key + QStringLiteral(" ") + authoriser.name;
    return AppendLog(line);
}

} // namespace lumora::dining
