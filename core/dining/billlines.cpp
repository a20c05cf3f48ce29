/*
 * Reads a bill for the window, counts, adds and deletes its lines, and checks a grid against the
 * database. Functions that query answer a status text and give their results through out
 * parameters; the two that write, AddOrderedItem and DeleteWindowLines, run in RunTransaction and
 * call HoldOpenBill before they touch a line. A quick entry is cut up by SplitQuickEntry and
 * checked by ReadQuantities before it can fill an AddRequest. The last key an add reports is where
 * AddedLineKeys starts its walk back, and the keys it finds are what DeleteWindowLines takes.
 */
#include "dining/billlines.h"

#include "db/connection.h"
#include "db/keycodes.h"
#include "db/status.h"
#include "db/texthelpers.h"
#include "dining/billrecords.h"
#include "dining/linewriter.h"

#include <QSet>

namespace lumora::dining {

using namespace lumora::db;

namespace {

// Must name the same states as IsChangeableState, or the window could show a bill whose unsaved
// lines are counted as 0. The column is unqualified, so a query using this text has to include
// kovarin_dingdan.
const QString kChangeableStates = QStringLiteral("udflag in ('进行中', '存单', '预定')");
// A line that carries a return reason is a returned line; one with a gift reason a gift.
const QString kNotReturned = QStringLiteral("coalesce(deutnbr, '') = ''");

// A value the number type cannot read is shown as its own trimmed text, not as 0, so odd data
// stays visible in the grid. Null gives an empty text.
template <class Number> QString NumberText(const QVariant &value) {
    if (const auto number = Number::FromValue(value))
        return number->text();
    return value.isNull() ? QString() : value.toString().trimmed();
}

// A null or a column beyond the end of the row reads as an empty text. AddOrderedItem relies on
// this when its query finds no row.
QString Field(const QVariantList &row, int column) {
    return row.value(column).toString().trimmed();
}

} // namespace

bool IsChangeableState(const QString &state) {
    const QString s = state.trimmed();
    return s == kBillOpened || s == kBillSaved || s == kBillReserved;
}

// The view is reset before the first query, so nothing of a bill loaded earlier survives a failure
// or a bill that is not found.
QString LoadBillView(const QString &billKey, BillView *view) {
    *view = BillView();
    view->billKey = billKey.trimmed();
    QString status;
    const auto header = QueryRows(QStringLiteral("select udflag from kovarin_dingdan where udrfnbr = ?"),
                                  {view->billKey}, &status);
    if (!header)
        return status;
    // Not an error: the state stays empty, and IsChangeableState refuses an empty state.
    if (header->recordCount() == 0)
        return kOk;
    view->state = Field(header->rows()[0], 0);
    const auto lines = QueryRows(
        QStringLiteral(
            "select derfnbr, despnbr, despname, deunit, deunit2, deprice, demany, demany2, dezhjine, "
            "deqcflag, dejine, dekouwei, dezuofa, dejiajia, dechuda, decdflag, dezsnbr, dewctime, "
            "deczyname from kovarin_detail where deudnbr = ? and ") +
            kNotReturned + QStringLiteral(" order by derfnbr"),
        {view->billKey}, &status);
    if (!lines)
        return status;
    // Columns are read by position, so a column put into the middle of the select list shifts
    // every index after it.
    for (const QVariantList &row : lines->rows()) {
        ShownLine line;
        line.lineKey = Field(row, 0);
        line.itemKey = Field(row, 1);
        line.name = Field(row, 2);
        line.unit = Field(row, 3);
        line.unit2 = Field(row, 4);
        line.price = NumberText<Money>(row.value(5));
        line.quantity = NumberText<Quantity>(row.value(6));
        line.quantity2 = NumberText<Quantity>(row.value(7));
        line.hold = Field(row, 9);
        line.method = row.value(12).toString();
        line.printed = Field(row, 14);
        line.saved = Field(row, 15);
        line.gift = !Field(row, 16).isEmpty();
        line.crossed = row.value(17).isNull() ? kNotCrossedOff : kCrossedOff;
        line.orderTaker = Field(row, 18);
        // A gift shows "--" and stays out of both totals. With one line of 30.00 before and 27.00
        // after discount and a gift of 12.00, before is 30.00 and after is 27.00.
        if (line.gift) {
            line.markup = line.amount = line.after = kGiftAmount;
        } else {
            line.markup = NumberText<Money>(row.value(13));
            line.amount = NumberText<Money>(row.value(10));
            line.after = NumberText<Money>(row.value(8));
            view->before += Money::FromValueOrZero(row.value(10));
            view->after += Money::FromValueOrZero(row.value(8));
        }
        view->lines.append(line);
    }
    return kOk;
}

QString CountUnsavedLines(const QString &billKey, int *count) {
    *count = 0;
    QString status;
    // The join to the header applies the state test: for a bill in any other state no row matches
    // and the count is 0, even if unsaved lines are still stored.
    const auto rows = QueryRows(
        QStringLiteral(
            "select count(*) from kovarin_detail, kovarin_dingdan where deudnbr = ? and decdflag = ? "
            "and udrfnbr = deudnbr and ") +
            kChangeableStates,
        {billKey.trimmed(), kLineUnsaved}, &status);
    if (!rows)
        return status;
    if (rows->recordCount() > 0)
        *count = rows->rows()[0].value(0).toInt();
    return kOk;
}

QuickEntry SplitQuickEntry(const QString &typed) {
    // Words beyond the end come back empty from value(). "ab  2" gives the word "ab", the quantity
    // "2" and an empty second quantity, which ReadQuantities turns into 1.
    const QStringList words = CollapseBlanks(typed).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QuickEntry entry;
    entry.word = words.value(0);
    entry.quantity = words.value(1);
    entry.quantity2 = words.value(2);
    return entry;
}

// Both results start at 1 and change only when their own word is accepted. For "2" and "0",
// quantity becomes 2, quantity2 stays 1 and the answer is words.zero2. A refused first quantity
// ends the check before the second is read.
QString ReadQuantities(const QuickEntry &entry, const QuantityWords &words, Quantity *quantity,
                       Quantity *quantity2) {
    *quantity = Quantity::Whole(1);
    *quantity2 = Quantity::Whole(1);
    const auto read = [](const QString &typed, const QString &notNumber, const QString &zero,
                         const QString &negative, Quantity *into) -> QString {
        if (typed.isEmpty())
            return kOk;
        const auto q = Quantity::ParseTyped(typed);
        if (!q)
            return notNumber;
        if (q->units() == 0)
            return zero;
        if (q->units() < 0)
            return negative;
        *into = *q;
        return kOk;
    };
    const QString first = read(entry.quantity, words.notNumber, words.zero, words.negative, quantity);
    if (!IsOk(first))
        return first;
    return read(entry.quantity2, words.notNumber2, words.zero2, words.negative2, quantity2);
}

// Quantities and price are checked before the transaction starts, so a refusal here costs no
// database work. *lastKey is emptied at once and filled only after success, so a failed add leaves
// no key behind.
QString AddOrderedItem(const AddRequest &request, QString *lastKey) {
    if (lastKey)
        lastKey->clear();
    if (request.quantity.units() <= 0)
        return kQuantityNotPositive;
    if (request.quantity2.units() <= 0)
        return kQuantity2NotPositive;
    const auto price = Money::Parse(request.item.price);
    if (!price)
        return kPriceNotNumber;
    const QString billKey = request.billKey.trimmed();
    NewLine line;
    line.item = request.item.itemKey.trimmed();
    line.name = request.item.name.trimmed();
    line.unit = request.item.unit.trimmed();
    line.unit2 = request.item.unit2.trimmed();
    line.price = *price;
    line.quantity = request.quantity;
    line.quantity2 = request.quantity2;

    QString written;
    const QString status = RunTransaction([&]() -> QString {
        // Reset inside the body, so that a body run again does not start with a key from a run
        // that was undone.
        written.clear();
        // Comes before the rate is read, so the rate used for the line belongs to a bill already
        // held open.
        const Outcome held = HoldOpenBill(billKey);
        if (!held.ok())
            return held.status;
        QString s;
        // The category's promotion types decide the discount: only "cx000003" takes the bill's rate.
        const auto facts = QueryRows(
            QStringLiteral("select b.udzkl, sp.spusnbr, (select count(*) from kovarin_cxspgl where ucusnbr = "
                           "sp.spusnbr and uccxnbr = ?) from kovarin_dingdan b left join kovarin_sp sp on "
                           "sp.sprfnbr = ? where b.udrfnbr = ?"),
            {kBillDiscountPromotion, line.item, billKey}, &s);
        if (!facts)
            return s;
        // The left join keeps the bill's row even when the item is gone: category is then empty
        // and the link count 0, so no discount is taken and the steps below decide on the item.
        const QVariantList fact = facts->recordCount() > 0 ? facts->rows()[0] : QVariantList();
        const QString category = Field(fact, 1);
        NewLine ordered = line;
        if (fact.value(2).toInt() > 0)
            ordered.discount = Rate::FromValue(fact.value(0)).value_or(Rate::Whole(100));
        const OrderTaker taker{request.user.key, request.orderTaker};
        // The item and its components are locked before the first insert. From here each step runs
        // only while s is OK, and a failure text ends the transaction with nothing written.
        s = LockLineItemsWithComponents({line.item});
        if (IsOk(s))
            s = InsertNewLine(billKey, ordered, taker, &written);
        // Must run before InsertSetComponents: written still holds the key of the item's own line
        // here, and the component step replaces it with the last component's key.
        if (IsOk(s))
            s = LinkLinePromotions(written, category);
        // A set item's components: a line each, at the component's own price and no discount.
        if (IsOk(s))
            s = InsertSetComponents(billKey, line.item, line.quantity, line.quantity2, taker, &written);
        if (!IsOk(s))
            return s;
        return kOk;
    });
    if (IsOk(status) && lastKey)
        *lastKey = written;
    return status;
}

using namespace lumora::db;

// Walks back from lastKey through the bill's lines until it meets the item's own line. It relies
// on later lines having higher keys. An empty lastKey, as after a failed add, gives no keys.
QString AddedLineKeys(const QString &billKey, const QString &itemKey, const QString &lastKey,
                      QStringList *keys) {
    keys->clear();
    const QString bill = billKey.trimmed(), item = itemKey.trimmed(), last = lastKey.trimmed();
    if (last.isEmpty())
        return kOk;
    QString status;
    const auto parts = QueryRows(QStringLiteral("select count(*) from kovarin_tcmx c, kovarin_sp sp where "
                                                "c.tcspnbr = ? and sp.sprfnbr = c.tcmxnbr"),
                                 {item}, &status);
    if (!parts)
        return status;
    // The item's line plus one for each component: a set of three gives at most 4 keys. The limit
    // stops the walk from taking in older lines if the item's own line is no longer there.
    const qsizetype most = 1 + (parts->recordCount() > 0 ? parts->rows()[0].value(0).toLongLong() : 0);
    const auto rows =
        QueryRows(QStringLiteral("select derfnbr, despnbr from kovarin_detail where deudnbr = ? "
                                 "and derfnbr <= ? order by derfnbr desc"),
                  {bill, last}, &status);
    if (!rows)
        return status;
    QStringList found;
    for (const QVariantList &row : rows->rows()) {
        if (found.size() >= most)
            break;
        // Rows come newest first, so prepending restores ascending order. For a set at 102 with
        // components 103 and 104, the walk meets 104, 103, 102, stops, and returns 102, 103, 104.
        found.prepend(row.value(0).toString().trimmed());
        if (row.value(1).toString().trimmed() == item)
            break;
    }
    *keys = found;
    return kOk;
}

QString DeleteWindowLines(const QString &billKey, const QStringList &keys, int *deleted) {
    const QString bill = billKey.trimmed();
    qint64 rows = 0;
    const QString status = RunTransaction([&]() -> QString {
        rows = 0;
        // Nothing to delete is OK without asking for the bill's state, so a window that added
        // nothing can close on a bill already checked out.
        if (keys.isEmpty())
            return kOk;
        const Outcome held = HoldOpenBill(bill);
        if (!held.ok())
            return held.status;
        for (const QString &key : keys) {
            // The links go first because the exists test looks for the line itself; with the line
            // deleted it would match nothing and the links would stay behind.
            const Outcome links = Write(
                QStringLiteral("delete from kovarin_screlation where scdenbr = ? and exists (select 1 from "
                               "kovarin_detail where derfnbr = ? and deudnbr = ? and decdflag = ?)"),
                {key, key, bill, kLineUnsaved});
            if (!links.ok())
                return links.status;
            const Outcome line =
                Write(QStringLiteral(
                          "delete from kovarin_detail where derfnbr = ? and deudnbr = ? and decdflag = ?"),
                      {key, bill, kLineUnsaved});
            if (!line.ok())
                return line.status;
            // A line saved or removed meanwhile adds 0 here and is no error. A failed statement,
            // however, undoes the deletions of the earlier keys too.
            rows += line.rows;
        }
        return kOk;
    });
    if (deleted)
        *deleted = IsOk(status) ? static_cast<int>(rows) : 0;
    return status;
}

// Only presence on the bill counts: a line that was saved or returned meanwhile is still found.
// Names come out in grid order, one for each missing line, so two lines of the same item can give
// its name twice.
QString GoneLines(const QString &billKey, const QVector<GridLine> &shown, QStringList *goneNames) {
    goneNames->clear();
    if (shown.isEmpty())
        return kOk;
    QString status;
    const auto rows = QueryRows(QStringLiteral("select derfnbr from kovarin_detail where deudnbr = ?"),
                                {billKey.trimmed()}, &status);
    if (!rows)
        return status;
    QSet<QString> present;
    for (const QVariantList &row : rows->rows())
        present.insert(row.value(0).toString().trimmed());
    for (const GridLine &line : shown)
        if (!present.contains(line.key.trimmed()))
            goneNames->append(line.name);
    return kOk;
}

QString GoneLinesMessage(const QStringList &names) {
    return QStringLiteral("商品“") + names.join(QStringLiteral("、")) +
           QStringLiteral("”已被其他站点删除，帐单没有保存，请核对后再保存！");
}

} // namespace lumora::dining
