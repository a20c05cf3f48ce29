#pragma once
// The settlement workbook (结算单): the month-end settlement window's list and a saved settlement
// from the query, filled through the report layer from the rows of stock/settlementrecords.h.
#include "report/workbook.h"
#include "stock/settlementrecords.h"

#include <QDateTime>
#include <QString>
#include <QVector>

namespace lumora::storekeeper {

inline const QString kSettlementWorkbook = QStringLiteral("结算单");

// The workbook of the month-end settlement window (rows of the list, storeroom line, condition block).
struct SettlementListPrint {
    QString companyName, storeroomName, operatorName, userName, categories;
    QDateTime printedAt;
    QVector<stock::StoredSettlementLine> lines;
};
report::WorkbookFill SettlementListWorkbook(const SettlementListPrint &print);

// The workbook of one saved settlement from the query.
struct SavedSettlementPrint {
    QString companyName, key, storeroomName, at, userName;
    QDateTime printedAt;
    QVector<stock::StoredSettlementLine> lines;
};
report::WorkbookFill SavedSettlementWorkbook(const SavedSettlementPrint &print);

} // namespace lumora::storekeeper
