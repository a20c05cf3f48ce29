#pragma once
// The steps every action of the bill window takes alike, whichever desk's window runs it: telling
// the user, the bill-state guard, reading a chosen line again, going on after one row's write.
#include "db/connection.h"
#include "dining/lineedits.h"
#include "frontcounter/billactions.h"

#include <QString>
#include <QStringList>

namespace lumora::frontcounter {

// A message titled "信息" over the bill window.
void TellBill(const BillContext &bill, const QString &text);
// A failure shown: a closed bill closes the window, anything else leaves it as it is.
AfterAction StoppedBy(const BillContext &bill, const QString &status);
// The state guard at the start of an action: false, with what the window does next, once the bill
// is no longer open or cannot be read.
bool BillStillOpen(const BillContext &bill, AfterAction *after);
// After one row's write: on to the next row (a refusal concerns its row alone and is told), or out
// with the after-action (a closed bill closes the window; a database failure stops the walk).
bool RowGoesOn(const BillContext &bill, const db::Outcome &out, AfterAction *after);
// The chosen line read again; false (with the after-action) when the read fails. A line no longer
// on the bill is told and passed over (found stays false).
bool ReadChosenLine(const BillContext &bill, const dining::ChosenLine &chosen, dining::LineRecord *line,
                    AfterAction *after);
// Whether a line dialog ended with the bill closed (then the window closes).
bool ClosedIn(dining::LineDialogEnd end, AfterAction *after);
// The keys of the chosen rows, in grid order.
QStringList ChosenLineKeys(const BillContext &bill);

} // namespace lumora::frontcounter
