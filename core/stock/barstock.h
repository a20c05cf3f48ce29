#pragma once
// The figures the bar's stocktakes are computed from (barstocktake.h). The bar keeps no balance: an
// item's stock in a bar storeroom is the closing quantity its latest valid 酒水盘点 recorded (0 without
// one, or for an item it has no line for), plus the valid 酒水入库 lines, minus the valid 酒水退库 lines
// and minus the bar's sales dated after that stocktake's window. The bar's sales are the lines without
// a return reason of the bills checked out (完成) at a table whose area the storeroom serves
// (kovarin_syfrelation), of an item whose category is linked to the storeroom (kovarin_sfrelation1).
//
// The latest stocktake is the one whose window ends last (the windows of a storeroom follow each other
// without overlap). Every figure is fixed point at Quantity's scale, as stored. Nothing here shows a
// message or touches a widget.
#include "db/decimal.h"

#include <QDateTime>
#include <QHash>
#include <QString>

namespace lumora::stock {

struct BarStocktakeRef {
    bool found = false;
    QString key;
    QDateTime start, end; // the counted window, both inclusive
};

// The latest valid stocktake of the storeroom.
QString LatestBarStocktake(const QString &storeroom, BarStocktakeRef *ref);

struct BarMovement {
    db::Quantity inbound, returned, sold;
};

// What the window moved, by item key: valid vouchers dated in it and the bar's sales checked out in it,
// both ends inclusive; an invalid from is open. *moves is cleared first.
QString ReadBarMovements(const QString &storeroom, const QDateTime &from, const QDateTime &to,
                         QHash<QString, BarMovement> *moves);

// The closing quantities of a stocktake's lines by item key.
QString ReadBarClosing(const QString &stocktakeKey, QHash<QString, db::Quantity> *closing);

} // namespace lumora::stock
