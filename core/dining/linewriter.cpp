/*
 * Turns an ordered item into rows of kovarin_detail. The figures are checked and the amounts
 * computed before any statement runs; then the item is locked, looked for and inserted under a new
 * key. A set's components go through the same InsertNewLine, so they meet the same checks as a
 * line ordered by itself. No transaction is opened here: the caller's must be running, and a
 * status other than OK has to end it, because lines written earlier in the same call are not taken
 * back here.
 */
#include "dining/linewriter.h"

#include "db/connection.h"
#include "db/keycodes.h"
#include "db/status.h"
#include "db/texthelpers.h"
#include "dining/billrecords.h"

namespace lumora::dining {

using namespace lumora::db;

namespace {
QString Field(const QVariantList &row, int column) {
    // A NULL, or a column past the end of the row, reads as an empty string, since
    // QVariantList::value answers an invalid QVariant there.
    return row.value(column).toString().trimmed();
}
} // namespace

QString LockLineItems(const QStringList &items) {
    return LockRowsForWrite(QStringLiteral("kovarin_sp"), items);
}

QString LockLineItemsWithComponents(const QStringList &items) {
    // Blank keys are dropped first, and the early return below also keeps the query from being
    // built with an empty "in ()", which MySQL rejects as a syntax error.
    QStringList keys;
    for (const QString &item : items)
        if (!item.trimmed().isEmpty())
            keys << item.trimmed();
    // The embedded engine holds its one write lock for the whole transaction: nothing to order there.
    if (keys.isEmpty() || ConnectedToSqlite())
        return LockLineItems(keys);
    QString status;
    // The components are read before any lock is taken, so that sets and components go into a
    // single lock call. For a set S with components A and B and a plain item C, the keys S, C
    // become S, C, A, B; C adds nothing because no row names it in tcspnbr.
    const auto parts = QueryRows(QStringLiteral("select tcmxnbr from kovarin_tcmx where tcspnbr in (%1)")
                                     .arg(Placeholders(keys.size())),
                                 QVariantList(keys.cbegin(), keys.cend()), &status);
    if (!parts)
        return status;
    for (const QVariantList &part : parts->rows())
        keys << Field(part, 0);
    return LockLineItems(keys);
}

QString InsertNewLine(const QString &billKey, const NewLine &line, const OrderTaker &taker,
                      QString *lineKey) {
    // The zero Money() is the markup, which a new line does not have. A refusal here comes before
    // the item is locked, so nothing has to be undone for this line.
    if (const QString refusal =
            LineQuantityRefusal(line.quantity, line.quantity2, line.price, Money(), line.discount);
        !refusal.isEmpty())
        return QStringLiteral("商品：") + line.name + QStringLiteral("，") + refusal;
    const LineAmounts amounts = AmountsOf(line.quantity, line.price, Money(), line.discount);
    // The item's list may be older than a delete at another station: the item is looked for under
    // its lock, which the delete holds too, so the delete either sees this line or is seen.
    QString status = LockLineItems({line.item});
    if (!IsOk(status))
        return status;
    const auto item =
        QueryRows(QStringLiteral("select sprfnbr from kovarin_sp where sprfnbr = ?"), {line.item}, &status);
    if (!item)
        return status;
    if (item->recordCount() == 0)
        return kItemGone;
    // The statement has 21 columns but the list holds 20 values: the key for derfnbr, the first
    // column, is supplied by InsertWithNewKey. The values must stay in the order of the remaining
    // columns, starting with deudnbr.
    const Outcome out = InsertWithNewKey(
        LineKeyFormat(billKey),
        QStringLiteral(
            "insert into kovarin_detail (derfnbr, deudnbr, despnbr, despname, dekouwei, dezuofa, "
            "dejiajia, demany, deprice, dejine, deunit, dechuda, dezhjine, deqcflag, dezkl, decdflag, "
            "deczyid, deczyname, dehcnum, demany2, deunit2) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {billKey.trimmed(),
         line.item,
         line.name,
         QString(),
         QString(),
         Money().bound(),
         line.quantity.bound(),
         line.price.bound(),
         amounts.before.bound(),
         line.unit,
         kLineUnprinted,
         amounts.after.bound(),
         kLineCalledUp,
         line.discount.bound(),
         kLineUnsaved,
         taker.key,
         taker.name.trimmed(),
         kTableCountOne,
         line.quantity2.bound(),
         line.unit2},
        lineKey);
    return out.status;
}

// The rows come from a select, so a category without promotion types inserts nothing and is no
// error.
QString LinkLinePromotions(const QString &lineKey, const QString &category) {
    return Write(QStringLiteral("insert into kovarin_screlation (scdenbr, sccxnbr) select ?, uccxnbr from "
                                "kovarin_cxspgl where ucusnbr = ?"),
                 {lineKey, category})
        .status;
}

// Goes one level deep: a component that is itself a set gets its own line, but its components are
// not added. An item without components yields no rows to loop over, so no line is written and
// *lastKey keeps its value.
QString InsertSetComponents(const QString &billKey, const QString &setItem, Quantity times, Quantity times2,
                            const OrderTaker &taker, QString *lastKey) {
    QString status;
    const auto parts = QueryRows(
        QStringLiteral("select c.tcmany, c.tcmany2, sp.sprfnbr, sp.spname_cn, sp.spprice, sp.spunit, "
                       "sp.spunit2 from kovarin_tcmx c, kovarin_sp sp where c.tcspnbr = ? and "
                       "sp.sprfnbr = c.tcmxnbr order by c.tcrfnbr"),
        {setItem}, &status);
    if (!parts)
        return status;
    // All component items are locked before the first insert; InsertNewLine then asks again for a
    // lock this transaction already holds.
    QStringList items;
    for (const QVariantList &part : parts->rows())
        items << Field(part, 2);
    status = LockLineItems(items);
    if (!IsOk(status))
        return status;
    for (const QVariantList &part : parts->rows()) {
        NewLine component;
        component.item = Field(part, 2);
        component.name = Field(part, 3);
        component.price = Money::FromValueOrZero(part.value(4));
        component.unit = Field(part, 5);
        component.unit2 = Field(part, 6);
        // A set ordered 2 times with 1.5 of a component gives that component a quantity of 3. The
        // second quantity is multiplied separately by times2, and a NULL in either column counts
        // as 0.
        component.quantity = Multiply<Quantity>(times, Quantity::FromValueOrZero(part.value(0)));
        component.quantity2 = Multiply<Quantity>(times2, Quantity::FromValueOrZero(part.value(1)));
        QString key;
        status = InsertNewLine(billKey, component, taker, &key);
        if (!IsOk(status))
            return status;
        if (lastKey)
            *lastKey = key;
    }
    return kOk;
}

} // namespace lumora::dining
