#pragma once
// What an action of the bill window (点菜窗) is handed, and what the window does afterwards. The
// window owns its controls; each button's action is a plain function of the cash desk's module of
// its kind (kitchenactions.h: saving and everything that reaches the kitchen; lineactions.h: line
// edits, returns, gifts, ad-hoc items and the hand-offs; the reception desk's in
// hostdesk/receptionactions.h), so the actions are tested without the window.
#include "dining/billmarks.h"

#include <QString>
#include <QVector>
#include <optional>

class QWidget;

namespace lumora::frontcounter {

using dining::ChosenLine;

struct BillContext {
    QString mode; // kBillModeOpen or kBillModeReservation (deskcalls.h)
    QString tableKey;
    QString tableNumber;
    QString billKey;
    QString orderTaker;            // the order-taker box Text7: stamped on new lines
    std::optional<QString> remark; // the remark box Text6 as typed, saved with the bill; none: kept
    QVector<ChosenLine> chosen;    // the grid's selected rows, in grid order
    ChosenLine current;            // the grid's current row (empty lineKey: none)
    QWidget *window = nullptr;     // the bill window, parent of the dialogs and message boxes
};

// After an action: nothing, reload the bill (loaddingdan), or close the window (a bill that is no
// longer open, a checkout or a cancel that went through).
enum class AfterAction { Stay, Reload, Close };

} // namespace lumora::frontcounter
