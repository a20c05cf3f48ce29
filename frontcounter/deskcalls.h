#pragma once
// What the cash desk's dialogs ask of the desk around them: the table map rebuilt (the main
// window's shuaxin), the bill window, checkout or the table-sharing window opened on a table, and
// the scheme the map shows. The main window of either desk installs them when it loads; a dialog calls them
// without knowing the main window, and tests install their own.
#include <QString>
#include <functional>

class QWidget;

namespace lumora::frontcounter {

// How the bill window is opened: "开台" (the ordinary bill) or "预定" (ordering for a reservation).
inline const QString kBillModeOpen = QStringLiteral("开台");
inline const QString kBillModeReservation = QStringLiteral("预定");

struct BillWindowRequest {
    QString mode; // kBillModeOpen or kBillModeReservation
    QString tableKey;
    QString tableNumber; // the bill's udthtainum: the table's number or a seat number
    QString billKey;
};

struct DeskCalls {
    std::function<void()> refreshMap;
    // Each opens its window modally over parent and returns when it has closed.
    std::function<void(const BillWindowRequest &request, QWidget *parent)> openBillWindow;
    std::function<void(const QString &tableKey, const QString &tableNumber, const QString &billKey,
                       QWidget *parent)>
        openCheckout;
    std::function<void(const QString &tableKey, QWidget *parent)> openSharing;
    // The key (tprfnbr) of the layout scheme the map shows; "" when none is chosen.
    std::function<QString()> shownScheme;
};

// The desk's calls; every member is callable (an empty one does nothing or answers "").
DeskCalls &Desk();
// Installs calls (members left empty do nothing); answers the calls before, for a test to put back.
DeskCalls InstallDeskCalls(DeskCalls calls);
// A main window installs its calls as their owner and takes them away when it goes; the removal
// leaves the calls alone once another window (the next one of a sign-in again) has installed its
// own.
void InstallDeskCallsOf(const void *owner, DeskCalls calls);
void RemoveDeskCallsOf(const void *owner);

// Runs a desk call when it is installed.
void RefreshMap();
void OpenBillWindow(const BillWindowRequest &request, QWidget *parent);
void OpenCheckout(const QString &tableKey, const QString &tableNumber, const QString &billKey,
                  QWidget *parent);
void OpenSharing(const QString &tableKey, QWidget *parent);
QString ShownScheme();

} // namespace lumora::frontcounter
