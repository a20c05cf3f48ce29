/*
 * Builds two storeroom reports as rows in memory and turns them into record sets for a grid. Each
 * read fetches the chosen items with one statement, already in display order, then gathers figures
 * storeroom by storeroom into hashes keyed by item and joins the two in memory. The real-time
 * report sums over the storerooms before it makes a row, while the ledger makes separate rows for
 * each storeroom. Bound values must be appended in the order their question marks stand in the
 * SQL, and the record builders match values to column names by position alone.
 */
#include "stock/stockreports.h"

#include "db/status.h"
#include "db/texthelpers.h"

#include <QHash>

namespace lumora::stock {

using namespace lumora::db;

namespace {

// Gives "?,?,?" for 3 and an empty text for 0, so a caller must rule out an empty list before
// putting the result inside "in (...)".
QString placeholders(qsizetype n) {
    return QStringList(n, QStringLiteral("?")).join(QLatin1Char(','));
}

// The category and text conditions of an item choice, after kindCondition (the report's own kinds of
// category), its values appended to *values.
QString itemConditions(const ItemChoice &items, const QString &kindCondition, QVariantList *values) {
    // The caller has already put the values of kindCondition into *values; the ones added here
    // follow them, so this text must stay ahead of any further placeholder in the statement.
    QString where = kindCondition;
    // No category ticked means no item at all, not no restriction; the false condition also avoids
    // an empty "in ()".
    if (!items.allCategories && items.categories.isEmpty()) {
        where += QStringLiteral(" and 1 = 0");
    } else if (!items.allCategories) {
        where += QStringLiteral(" and lb.usrfnbr in (%1)").arg(placeholders(items.categories.size()));
        for (const QString &key : items.categories)
            *values << key;
    }
    const QString text = items.text.trimmed();
    if (!text.isEmpty()) {
        where += QStringLiteral(" and (sp.spname_cn like ?%1 or sp.spzjnum like ?%1 or sp.spyxnum like ?%1)")
                     .arg(kLikeEscape);
        // One pattern serves three columns, so it is bound three times, once for each question
        // mark above.
        const QString pattern = LikeContains(text);
        *values << pattern << pattern << pattern;
    }
    return where;
}

QString trimmedText(const RecordSet &rs, const QString &column) {
    return rs.text(column).trimmed();
}

// Only a NULL becomes "无"; a name that is empty or blank comes back as an empty text.
QString nameOrNone(const RecordSet &rs, const QString &column) {
    return rs.isNull(column) ? QStringLiteral("无") : trimmedText(rs, column);
}

// Both tables run parallel to kLedgerMovements: entry i names the column of movement i, so
// reordering one alone would put figures under the wrong heading.
const char *const kLedgerQuantity[] = {"rkshl", "drshl", "dcshl", "shshl", "thshl", "ckshl"};
const char *const kLedgerAmount[] = {"rkjine", "drjine", "dcjine", "shjine", "thjine", "ckjine"};

// Taking the array by reference with its exact length makes a table that does not have
// kLedgerMovementCount entries fail to compile. With suffix "2", "rkshl" becomes "rkshl2".
QStringList names(const char *const (&fields)[kLedgerMovementCount], const char *suffix = "") {
    QStringList out;
    for (const char *f : fields)
        out << QString::fromLatin1(f) + QString::fromLatin1(suffix);
    return out;
}

} // namespace

QString ReadRealtimeStock(const RealtimeStockFilter &filter, QVector<RealtimeStockRow> *rows,
                          std::vector<BoundSql> *ran) {
    rows->clear();
    if (filter.storerooms.isEmpty())
        return kOk;
    // The storeroom's own categories and the menu categories it shares.
    QVariantList values{kStoreCategoryKind, kMenuCategoryKind, kSharedCategoryList};
    QString where = itemConditions(filter.items,
                                   QStringLiteral("(lb.ustype = ? or (lb.ustype = ? and lb.usrfnbr in "
                                                  "(select dtnbr from kovarin_dict where dttype = ?)))"),
                                   &values);
    // The statement uses this list twice, for vouchers and for settlements, which is why the valid
    // flag and the storeroom keys are bound twice below.
    const QString rooms = placeholders(filter.storerooms.size());
    values << kValid;
    for (const QString &room : filter.storerooms)
        values << room;
    values << kValid;
    for (const QString &room : filter.storerooms)
        values << room;
    QString status;
    const QString itemStatement =
        QStringLiteral(
            "select lb.usname, sp.spname_cn, sp.spunit, sp.spunit2, sp.sprfnbr, sp.spticheng "
            "from kovarin_splb lb join kovarin_sp sp on lb.usrfnbr = sp.spusnbr where %1 and "
            "(sp.sprfnbr in (select d.yldespnbr from kovarin_kfpdmaster m join kovarin_kfpddetail d "
            "on m.ylmarfnbr = d.yldemanbr where m.ylmaflag = ? and m.ylmato in (%2)) or "
            "sp.sprfnbr in (select d.yldespnbr from kovarin_ylmaster m join kovarin_yldetail d "
            "on m.ylmarfnbr = d.yldemanbr where m.ylmaflag = ? and m.ylmato in (%2))) "
            "order by lb.usorder, sp.spzjnum, sp.sprfnbr")
            .arg(where, rooms);
    // Recorded before it runs, so a statement that fails is in the list too.
    if (ran)
        ran->push_back({itemStatement, values});
    const auto items = QueryRows(itemStatement, values, &status);
    if (!IsOk(status))
        return status;

    // Keeps cost times quantity rather than a price, so that the average is weighed. With 10 at
    // 2.00 in one storeroom and 30 at 4.00 in another, amount is 140 and quantity 40, giving 3.50
    // and not 3.00.
    struct Sum {
        Quantity quantity, quantity2;
        UnitCost amount; // Σ storeroom cost × storeroom quantity
    };
    QHash<QString, Sum> sums;
    for (const QString &room : filter.storerooms) {
        QHash<QString, StockFigure> stock;
        status = StoreroomStock(room, &stock, {}, ran);
        if (!IsOk(status))
            return status;
        QHash<QString, UnitCost> costs;
        status = StoreroomAverageCost(room, &costs, {}, ran);
        if (!IsOk(status))
            return status;
        // Stock entries lead: an item with a cost but no stock entry in this storeroom adds
        // nothing, and one without a cost still adds its quantity, with a default UnitCost.
        for (auto it = stock.cbegin(); it != stock.cend(); ++it) {
            Sum &s = sums[it.key()];
            s.quantity += it.value().quantity;
            s.quantity2 += it.value().quantity2;
            s.amount += Multiply<UnitCost>(costs.value(it.key()), it.value().quantity);
        }
    }

    for (; !items->eof(); items->moveNext()) {
        RealtimeStockRow row;
        row.item = items->text(QStringLiteral("sprfnbr"));
        row.category = nameOrNone(*items, QStringLiteral("usname"));
        row.name = trimmedText(*items, QStringLiteral("spname_cn"));
        row.unit = trimmedText(*items, QStringLiteral("spunit"));
        row.unit2 = trimmedText(*items, QStringLiteral("spunit2"));
        // Looked up by the key as the statement returned it; row.item is trimmed only further
        // down. An item missing from the sums gets default figures and can still be a warning
        // item.
        const Sum s = sums.value(row.item);
        row.quantity = s.quantity;
        row.quantity2 = s.quantity2;
        // Guards the division against zero and keeps a negative total from yielding a price; the
        // amount below then follows from the default price.
        if (s.quantity.units() > 0)
            row.averagePrice = Divide<UnitCost>(s.amount, s.quantity).value_or(UnitCost());
        row.amount = Multiply<UnitCost>(row.averagePrice, row.quantity);
        const auto warning = Quantity::FromValue(items->value(QStringLiteral("spticheng")));
        row.belowWarning = warning && row.quantity < *warning;
        row.item = row.item.trimmed();
        if (!filter.warningOnly || row.belowWarning)
            rows->append(row);
    }
    return kOk;
}

// Price and amount are rounded separately from the unrounded figures, so they need not multiply
// out in the grid: an average of 2.004 over 10 units shows 2.00 and 20.04.
std::shared_ptr<RecordSet> RealtimeStockRecords(const QVector<RealtimeStockRow> &rows) {
    QVector<QVariantList> out;
    out.reserve(rows.size());
    for (const RealtimeStockRow &r : rows)
        out.append({r.category, r.name, r.unit, r.averagePrice.as<Money>().text(), r.quantity.text(),
                    r.amount.as<Money>().text(), r.unit2, r.quantity2.text(),
                    r.belowWarning ? QStringLiteral("1") : QStringLiteral("0"), r.item});
    return std::make_shared<RecordSet>(QStringList{QStringLiteral("usname"), QStringLiteral("spname_cn"),
                                                   QStringLiteral("spunit"), QStringLiteral("price"),
                                                   QStringLiteral("quantity"), QStringLiteral("amount"),
                                                   QStringLiteral("spunit2"), QStringLiteral("quantity2"),
                                                   QStringLiteral("warning"), QStringLiteral("sprfnbr")},
                                       std::move(out));
}

QString ReadStoreroomLedger(const LedgerFilter &filter, QVector<LedgerRow> *rows) {
    rows->clear();
    if (filter.storerooms.isEmpty())
        return kOk;
    QVariantList values{kStoreCategoryKind};
    const QString where = itemConditions(filter.items, QStringLiteral("lb.ustype = ?"), &values);
    QString status;
    const auto items = QueryRows(
        QStringLiteral("select lb.usrfnbr, lb.usname, sp.sprfnbr, sp.spname_cn, sp.spunit, sp.spunit2 "
                       "from kovarin_splb lb join kovarin_sp sp on lb.usrfnbr = sp.spusnbr where %1 "
                       "order by lb.usorder, sp.spzjnum, sp.sprfnbr")
            .arg(where),
        values, &status);
    if (!IsOk(status))
        return status;
    // The item list is read once and walked again for each storeroom, which keeps the item order
    // the same inside every storeroom.
    for (const Choice &room : filter.storerooms) {
        QHash<QString, ItemMovements> moves;
        status = ReadMovements({room.key, filter.start, true, filter.end, QString()}, &moves);
        if (!IsOk(status)) {
            // Rows of earlier storerooms may already be in the list, and a failed read must not
            // leave a partial ledger behind.
            rows->clear();
            return status;
        }
        // The previous storeroom left the cursor at the end; without the rewind, only the first
        // storeroom would get rows.
        for (items->moveFirst(); !items->eof(); items->moveNext()) {
            const QString item = trimmedText(*items, QStringLiteral("sprfnbr"));
            const auto found = moves.constFind(item);
            if (found == moves.cend())
                continue;
            LedgerRow row;
            bool moved = false;
            for (int i = 0; i < kLedgerMovementCount; ++i) {
                row.moves[i] = found.value()[kLedgerMovements[i]];
                // Tests the number of lines, not the quantity, so an item whose lines cancel out
                // to 0 is still listed.
                moved = moved || row.moves[i].lines > 0;
            }
            // An entry in the hash is not enough, as it may hold only movements that the ledger
            // has no column for.
            if (!moved)
                continue;
            row.storeroomKey = room.key;
            row.storeroom = room.name;
            row.categoryKey = trimmedText(*items, QStringLiteral("usrfnbr"));
            row.category = nameOrNone(*items, QStringLiteral("usname"));
            row.item = item;
            row.name = trimmedText(*items, QStringLiteral("spname_cn"));
            row.unit = trimmedText(*items, QStringLiteral("spunit"));
            row.unit2 = trimmedText(*items, QStringLiteral("spunit2"));
            rows->append(row);
        }
    }
    return kOk;
}

QStringList LedgerQuantityFields() {
    return names(kLedgerQuantity);
}

QStringList LedgerAmountFields() {
    return names(kLedgerAmount);
}

QStringList LedgerQuantity2Fields() {
    return names(kLedgerQuantity, "2");
}

std::shared_ptr<RecordSet> LedgerRecords(const QVector<LedgerRow> &rows) {
    QStringList columns{QStringLiteral("kfname"), QStringLiteral("usname"), QStringLiteral("spname_cn"),
                        QStringLiteral("spunit")};
    for (int i = 0; i < kLedgerMovementCount; ++i)
        columns << QString::fromLatin1(kLedgerQuantity[i]) << QString::fromLatin1(kLedgerAmount[i]);
    columns << QStringLiteral("spunit2") << LedgerQuantity2Fields() << QStringLiteral("fkrfnbr")
            << QStringLiteral("sprfnbr");
    QVector<QVariantList> out;
    out.reserve(rows.size());
    // Values follow the column order built above: 4 texts, 6 pairs of quantity and amount, the
    // second unit, 6 second quantities and 2 keys, 25 in all. The second quantities need their own
    // loop because they stand after the second unit.
    for (const LedgerRow &r : rows) {
        QVariantList row{r.storeroom, r.category, r.name, r.unit};
        for (const MovementFigure &m : r.moves)
            row << m.quantity.text() << m.amount.as<Money>().text();
        row << r.unit2;
        for (const MovementFigure &m : r.moves)
            row << m.quantity2.text();
        row << r.storeroomKey << r.item;
        out.append(row);
    }
    return std::make_shared<RecordSet>(columns, std::move(out));
}

} // namespace lumora::stock
