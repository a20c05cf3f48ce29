#pragma once
// The SQL text of the movement lines (MovementLinesSql, bookstock.h) and its code: LinesShape
// codes a selection as its pieces in their order, a list's piece followed by the number of its keys, and
// binds its values; LinesText makes the text of a code, and MovementLinesSql keeps each thread's
// texts by their code. The two must read the code alike: every piece LinesShape writes, with its count,
// is one LinesText reads, and the text holds a placeholder for each value bound, in their order.
#include "stock/bookstock.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace lumora::stock {

// The pieces of the text in their order. The text is its shape's alone, so it is made once for each
// shape a thread meets (one SQL text is read again and again over a few shapes); the values are bound
// anew.
enum LinesPiece : int {
    kLinesSelect,
    kByItemSelect,
    kTypesIn,
    kFromAt,
    kUpToAt,
    kStoreroomsIn,
    kSourceIs,
    kCategoriesIn,
    kItemLike,
    kHandlerIs,
    kVoucherIs,
    kSupplierTypesIn,    // opens the supplier condition
    kSupplierCategoryIs, // within it
    kSuppliersIn,        // within it
    kSupplierEnd,
    kByItemGroup,
};

// The shape of the selection; its values into *values (cleared first), in the order the text binds them.
QList<int> LinesShape(const MovementSelection &selection, QVariantList *values);
// The SQL text of a shape LinesShape made.
QString LinesText(const QList<int> &shape);

} // namespace lumora::stock
