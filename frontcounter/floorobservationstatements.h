#pragma once
// The statements of the real-time observation (时实观测), without widgets: the takings, guests and
// tables of the bills opened in the report window on the ticked area groups, each as a total and
// split into paid ("完成") and open ("存单", "进行中"). Two statements read the figures; the nine rows
// are built in memory, so no scratch table is written and two stations never mix their figures.
#include "frontcounter/frontdeskstatements.h"

namespace lumora::frontcounter {

inline const QString kObservationKind = QStringLiteral("时实观测");
inline const QString kObservationName = QStringLiteral("tename");
inline const QString kObservationValue = QStringLiteral("teshuzhi");

struct ObservationFigures {
    db::Money paidAmount, openAmount;
    qint64 paidGuests = 0, openGuests = 0;
    qint64 paidTables = 0, openTables = 0;
};

// The bills per state: udflag, guests (sum of udnumber), bills (count).
QString ObservationBillsStatement(const FrontDeskFilter &filter, QVariantList *values);
// The line amounts per bill state: udflag, amount (sum of dezhjine of lines neither returned nor
// given away).
QString ObservationLinesStatement(const FrontDeskFilter &filter, QVariantList *values);

// The figures, or the status of the statement that failed.
QString ReadObservation(const FrontDeskFilter &filter, ObservationFigures *figures);
// The nine rows in their order (总销售金额 ... 未结台位数).
QVector<FigureRow> ObservationRows(const ObservationFigures &figures);
// The grid's rows (tename, teshuzhi).
report::RunResult RunObservation(const FrontDeskFilter &filter);

} // namespace lumora::frontcounter
