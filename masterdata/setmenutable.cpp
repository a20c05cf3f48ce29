/*
 * Loads and edits the rows of kovarin_tcmx, where tcspnbr is the set item, tcmxnbr the component
 * and tcrfnbr the row's own key. The list loads go through readRows, which turns a result into
 * keys and display strings; a failed load gives an empty list, so callers have to look at the
 * status. ParseQuickEntry supplies the typed quantities, and the writes check quantities again
 * through quantitiesRefusal before they touch the database. Writes answer a status or refusal text
 * instead of throwing the message at a widget.
 */
#include "masterdata/setmenutable.h"

#include "db/connection.h"
#include "db/keycodes.h"
#include "db/status.h"
#include "db/texthelpers.h"
#include "masterdata/itemtable.h"
#include "masterdata/listtable.h"

namespace lumora::masterdata {

using namespace lumora::db;

namespace {

// How a cell of the set-menu lists is shown: a price or a quantity as the item form shows it, any
// other field as it is stored.
enum class Cell { Text, Price, Quantity };

// NULL becomes an empty cell. A price or quantity that does not convert falls through to its
// stored text, so odd data stays visible.
QString shown(const QVariant &v, Cell kind) {
    if (v.isNull())
        return {};
    if (kind == Cell::Price && Money::FromValue(v))
        return NumberText<Money>(v);
    if (kind == Cell::Quantity && Quantity::FromValue(v))
        return NumberText<Quantity>(v);
    return v.toString();
}

// The rows of a statement whose first column is the key and whose others are the cells.
QVector<SetMenuRow> readRows(const QString &sql, const QVariantList &values, const QVector<Cell> &cells,
                             QString *status) {
    QVector<SetMenuRow> rows;
    const auto rs = QueryRows(sql, values, status);
    // A failed query and a query without rows both end in an empty list; the status tells them
    // apart.
    if (!rs)
        return rows;
    for (const QVariantList &r : rs->rows()) {
        // Column 0 is the key, so column c takes cell kind c - 1. Columns beyond the given kinds
        // count as Text: the candidates name three kinds for six cells, and the last three use
        // this default.
        SetMenuRow row{ShownText(r.value(0)), {}};
        for (int c = 1; c < r.size(); ++c)
            row.cells << shown(r.value(c), cells.value(c - 1, Cell::Text));
        rows << row;
    }
    return rows;
}

// The key must stay first, and the columns after it must keep step with kCandidateCells, whose
// third kind formats spprice.
const QString kCandidateColumns =
    QStringLiteral("sprfnbr, spname_cn, spunit, spprice, spyxnum, spzjnum, spunit2");
const QVector<Cell> kCandidateCells = {Cell::Text, Cell::Text, Cell::Price};

} // namespace

// Rows are identified by tcrfnbr, not by component, so a component added twice shows as two rows
// that can be changed separately.
QVector<SetMenuRow> LoadSetContents(const QString &setItem, QString *status) {
    return readRows(
        QStringLiteral(
            "select tcrfnbr, spname_cn, spunit, spprice, tcmany, spyxnum, spzjnum, spunit2, tcmany2 "
            "from kovarin_tcmx, kovarin_sp where sprfnbr = tcmxnbr and tcspnbr = ? order by tcrfnbr"),
        {setItem},
        {Cell::Text, Cell::Text, Cell::Price, Cell::Quantity, Cell::Text, Cell::Text, Cell::Text,
         Cell::Quantity},
        status);
}

// A set priced 30 with components 2 × 12.5 and 1 × 8 gives setPrice 30, components 33 and total
// 63. The second-unit quantity tcmany2 takes no part.
std::optional<SetBill> LoadSetBill(const QString &setItem, QString *status) {
    const auto set =
        QueryRows(QStringLiteral("select spprice from kovarin_sp where sprfnbr = ?"), {setItem}, status);
    if (!set || set->rows().isEmpty())
        return std::nullopt;
    const auto parts = QueryRows(QStringLiteral("select tcmany, spprice from kovarin_tcmx, kovarin_sp where "
                                                "sprfnbr = tcmxnbr and tcspnbr = ?"),
                                 {setItem}, status);
    // A failed read gives no bill at all rather than one without its components; a set with no
    // contents still gets a bill, with components at zero.
    if (!parts)
        return std::nullopt;
    SetBill bill{Money::FromValueOrZero(set->rows().first().value(0)), Money()};
    for (const QVariantList &part : parts->rows()) {
        bill.components +=
            Multiply<Money>(Quantity::FromValueOrZero(part.value(0)), Money::FromValueOrZero(part.value(1)));
    }
    return bill;
}

// The set item itself can be among these rows; AddSetComponent is what refuses it. Without an
// "order by" the row order is left to the database.
QVector<SetMenuRow> LoadCategoryCandidates(const QString &category, QString *status) {
    return readRows(QStringLiteral("select %1 from kovarin_sp where spusnbr = ?").arg(kCandidateColumns),
                    {category}, kCandidateCells, status);
}

// The three patterns are bound in the order of the placeholders: "gb" gives "%gb%" for spyxnum,
// "gb%" for spzjnum and "%gb%" for spname_cn.
QVector<SetMenuRow> SearchCandidates(const QString &word, QString *status) {
    const QString w = LikeLiteral(word);
    return readRows(
        QStringLiteral(
            "select %1 from kovarin_sp, kovarin_splb where usrfnbr = spusnbr and ustype = '商品类' "
            "and (spyxnum like ? escape '!' or spzjnum like ? escape '!' or spname_cn like ? escape '!')")
            .arg(kCandidateColumns),
        {QLatin1Char('%') + w + QLatin1Char('%'), w + QLatin1Char('%'),
         QLatin1Char('%') + w + QLatin1Char('%')},
        kCandidateCells, status);
}

// "gbjd 2 1" gives the word "gbjd" and the quantities 2 and 1; "gbjd" alone leaves both at 1.
// Words after the third are ignored, and a blank line gives an empty word without a refusal.
QuickEntry ParseQuickEntry(const QString &line) {
    QuickEntry out;
    const QStringList words = CollapseBlanks(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    out.word = words.value(0);
    const struct {
        int index;
        Quantity *value;
        QString zero, notNumber;
    } quantities[] = {{1, &out.quantity, kZeroQuantity, kQuantityRefused},
                      {2, &out.quantity2, kZeroQuantity2, kQuantity2Refused}};
    // The first bad quantity ends the parse, so "gbjd 0 x" is refused for its zero and quantity2
    // keeps its default.
    for (const auto &q : quantities) {
        if (words.size() <= q.index)
            break;
        const auto typed = Quantity::ParseTyped(words[q.index]);
        if (!typed) {
            out.refusal = q.notNumber;
            return out;
        }
        *q.value = *typed;
        // The value is already stored here, so a refused entry can carry a zero or negative
        // quantity; refusal must be read before the quantities are used.
        if (typed->isZero()) {
            out.refusal = q.zero;
            return out;
        }
        // The pointer comparison limits this test to the first quantity; a negative second-unit
        // quantity passes.
        if (q.value == &out.quantity && typed->isNegative()) {
            out.refusal = kSetQuantityNegative;
            return out;
        }
    }
    return out;
}

namespace {

// The refusal of a component's quantities, "" when they may be stored.
QString quantitiesRefusal(Quantity quantity, Quantity quantity2) {
    // The quantity is judged before the second-unit quantity, so when both are zero the message is
    // kZeroQuantity.
    if (quantity.isZero())
        return kZeroQuantity;
    if (quantity.isNegative())
        return kSetQuantityNegative;
    if (quantity2.isZero())
        return kZeroQuantity2;
    return {};
}

} // namespace

QString AddSetComponent(const QString &setItem, const QString &component, Quantity quantity,
                        Quantity quantity2) {
    // Keys are compared without surrounding blanks, so a padded key still counts as the same item.
    if (setItem.trimmed() == component.trimmed())
        return kSetContainsItself;
    if (const QString refusal = quantitiesRefusal(quantity, quantity2); !refusal.isEmpty())
        return refusal;
    return RunTransaction([&] {
        // The locks come before the count; taken after it, an item could be deleted between the
        // check and the insert.
        QString status = LockItems({setItem, component});
        if (!IsOk(status))
            return status;
        const auto items =
            QueryRows(QStringLiteral("select count(*) from kovarin_sp where sprfnbr in (?, ?)"),
                      {setItem.trimmed(), component.trimmed()}, &status);
        if (!items)
            return status;
        // The two keys are known to differ by now, so both items exist exactly when the count is
        // 2.
        if (items->rows().value(0).value(0).toInt() != 2)
            return kRowGone; // deleted by another station meanwhile
        // Four values are passed for five columns: the newly drawn key fills tcrfnbr ahead of
        // them.
        return InsertWithNewKey(
                   {QStringLiteral("kovarin_tcmx"), QStringLiteral("tcrfnbr"), QStringLiteral("tc"), 8, {}},
                   QStringLiteral("insert into kovarin_tcmx (tcrfnbr, tcspnbr, tcmxnbr, tcmany, tcmany2) "
                                  "values (?, ?, ?, ?, ?)"),
                   {setItem, component, quantity.bound(), quantity2.bound()})
            .status;
    });
}

// The first failing delete ends the loop and its status goes to RunTransaction. An empty list runs
// no delete and leaves the status at kOk.
QString DeleteSetComponents(const QStringList &rowKeys) {
    return RunTransaction([&] {
        QString status = kOk;
        for (const QString &key : rowKeys) {
            status = RunSql(QStringLiteral("delete from kovarin_tcmx where tcrfnbr = ?"), {key});
            if (!IsOk(status))
                break;
        }
        return status;
    });
}

// Both quantities are written together, so a caller changing one must pass the other's present
// value too.
QString ChangeSetQuantities(const QString &rowKey, Quantity quantity, Quantity quantity2) {
    if (const QString refusal = quantitiesRefusal(quantity, quantity2); !refusal.isEmpty())
        return refusal;
    return GuardedWrite(QStringLiteral("update kovarin_tcmx set tcmany = ?, tcmany2 = ? where tcrfnbr = ?"),
                        {quantity.bound(), quantity2.bound(), rowKey}, kRowGone)
        .status;
}

// "0", "" and "abc" give nullopt, but "-2" is returned as a value; a negative quantity is left for
// quantitiesRefusal to judge.
std::optional<Quantity> NonZeroQuantity(const QString &text) {
    const auto quantity = Quantity::ParseTyped(text);
    return quantity && !quantity->isZero() ? quantity : std::nullopt;
}

} // namespace lumora::masterdata
