#pragma once
// The derived outbound's item picker: the items of the chosen storeroom categories that the
// storeroom holds at the voucher's date, staged at once with nothing left on the shelf (a remaining
// quantity of 0 issues the whole book stock when the voucher is saved). The editor, its summary and
// its save are the count's (stocktake.h) under the type 倒推出库.
//
// Nothing here shows a message or touches a widget.
#include "db/connection.h"
#include "db/decimal.h"
#include "stock/stagingrecords.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

namespace lumora::stock {

inline const QString kChooseCategory = QStringLiteral("请选择商品类别！");

struct StockedItem {
    StagedItem item;
    db::Quantity quantity, quantity2; // book stock at the voucher's date
};

// The items of the categories (keys) whose book stock in room at the instant at is above 0, by the
// category's display order and the item's code. An empty list of categories reads nothing.
QString ReadStockedItems(const QStringList &categories, const QString &room, const QDateTime &at,
                         QVector<StockedItem> *items);

// Stages each item for the owner (type 倒推出库) with remaining quantities 0 and 0, priced at its
// average cost in owner.to at the instant at; an item already staged gets a line more. Stops at the
// first failure, the lines staged before it staying. *staged counts the lines staged.
db::Outcome StagePicked(const StagingOwner &owner, const QVector<StagedItem> &items, const QDateTime &at,
                        int *staged = nullptr);

} // namespace lumora::stock
