// The derived outbound's item picker.
#include "stock/derivedoutbound.h"

#include "db/status.h"
#include "db/texthelpers.h"
#include "stock/bookstock.h"
#include "stock/catalogue.h"

#include <QHash>

namespace lumora::stock {

using namespace db;

QString ReadStockedItems(const QStringList &categories, const QString &room, const QDateTime &at,
                         QVector<StockedItem> *items) {
    items->clear();
    // With no category the query's in list would have no placeholder to hold, so the picker is
    // left empty and the read counts as done.
    if (categories.isEmpty())
        return kOk;
    // The values follow the placeholders in the text: first the category kind, then one key for
    // each category. Three categories bind four values.
    QVariantList values{kStoreCategoryKind};
    for (const QString &c : categories)
        values << c.trimmed();
    QString status;
    const auto rs = QueryRows(
        QStringLiteral("select s.sprfnbr, s.spname_cn, s.spunit, s.spunit2 from kovarin_sp s "
                       "join kovarin_splb c on c.usrfnbr = s.spusnbr where c.ustype = ? and c.usrfnbr in (") +
            Placeholders(categories.size()) + QStringLiteral(") order by c.usorder, s.spzjnum, s.sprfnbr"),
        values, &status);
    if (!IsOk(status))
        return status;
    // One pass over the storeroom's stock instead of one per item: the same figures StockQuantity gives.
    QHash<QString, StockFigure> stock;
    status = StoreroomStock(room.trimmed(), &stock, at);
    if (!IsOk(status))
        return status;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const QString key = rs->value(0).toString().trimmed();
        // An item the stock does not list gets a default StockFigure here and drops out at the
        // test below, as does one whose book stock is zero or negative.
        const StockFigure figure = stock.value(key);
        if (figure.quantity <= Quantity())
            continue;
        items->append({{key, rs->value(1).toString().trimmed(), rs->value(2).toString().trimmed(),
                        rs->value(3).toString().trimmed()},
                       figure.quantity,
                       figure.quantity2});
    }
    return kOk;
}

// Each item is priced first and staged second, so an item whose cost cannot be read leaves no line
// of its own. No transaction spans the loop: if the second of three items fails, *staged is 1, the
// third is not tried, and the caller gets the second one's failure.
Outcome StagePicked(const StagingOwner &owner, const QVector<StagedItem> &items, const QDateTime &at,
                    int *staged) {
    if (staged)
        *staged = 0;
    for (const StagedItem &item : items) {
        QString status;
        const UnitCost cost = AverageCost(item.key, owner.to.trimmed(), &status, at);
        if (!IsOk(status))
            return {status};
        if (const Outcome out = StageLine(owner, item, UnitCost(), cost, UnitCost()); !out.ok())
            return out;
        if (staged)
            ++*staged;
    }
    return {kOk};
}

} // namespace lumora::stock
