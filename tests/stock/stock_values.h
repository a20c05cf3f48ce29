#pragma once
// The storeroom tests' values written as text: an instant in the stock's time format and a cost.
#include "db/decimal.h"
#include "stock/bookstock.h"

#include <QDateTime>
#include <QString>

namespace lumora::stock::fixture {

inline QDateTime At(const char *text) {
    return QDateTime::fromString(QString::fromLatin1(text), kStockTimeFormat);
}

inline db::UnitCost U(const char *text) {
    return *db::UnitCost::Parse(QString::fromLatin1(text));
}

} // namespace lumora::stock::fixture
