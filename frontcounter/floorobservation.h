#pragma once
// 时实观测: the takings, guests and tables of the floor in the report window, paid and open; no cashier box.
#include "frontcounter/frontdeskreport.h"

namespace lumora::frontcounter {

inline const QString kFloorObservationForm = QStringLiteral("时实观测");

// The report's kind: its grid, its statements and its ticket.
FrontDeskReportKind FloorObservationKind();
// The form on the business day of clock, its area groups read.
FrontDeskReport *MakeFloorObservation(const QDateTime &clock, QWidget *parent = nullptr);

} // namespace lumora::frontcounter
