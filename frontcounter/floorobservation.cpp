/*
 * Describes the floor report to the shared front desk form as plain data and a run function, so no
 * form subclass is needed.
 */
#include "frontcounter/floorobservation.h"

#include "frontcounter/floorobservationstatements.h"

namespace lumora::frontcounter {

FrontDeskReportKind FloorObservationKind() {
    FrontDeskReportKind kind;
    kind.formName = kFloorObservationForm;
    kind.cashierBox = false;
    kind.ticketKind = kObservationKind;
    kind.operatorAsPerson = true;
    // These field names must match those RunObservation gives its rows.
    kind.layout = FigureLayout(kObservationName, kObservationValue, QStringLiteral("当前数值"));
    kind.run = RunObservation;
    return kind;
}

FrontDeskReport *MakeFloorObservation(const QDateTime &clock, QWidget *parent) {
    return new FrontDeskReport(FloorObservationKind(), clock, parent);
}

} // namespace lumora::frontcounter
