#include "frontcounter/deskcalls.h"

namespace lumora::frontcounter {

DeskCalls &Desk() {
    static DeskCalls calls;
    return calls;
}

DeskCalls InstallDeskCalls(DeskCalls calls) {
    DeskCalls before = Desk();
    Desk() = std::move(calls);
    return before;
}

void RefreshMap() {
    if (Desk().refreshMap)
        Desk().refreshMap();
}

void OpenBillWindow(const BillWindowRequest &request, QWidget *parent) {
    if (Desk().openBillWindow)
        Desk().openBillWindow(request, parent);
}

void OpenCheckout(const QString &tableKey, const QString &tableNumber, const QString &billKey,
                  QWidget *parent) {
    if (Desk().openCheckout)
        Desk().openCheckout(tableKey, tableNumber, billKey, parent);
}

void OpenSharing(const QString &tableKey, QWidget *parent) {
    if (Desk().openSharing)
        Desk().openSharing(tableKey, parent);
}

QString ShownScheme() {
    return Desk().shownScheme ? Desk().shownScheme() : QString();
}

} // namespace lumora::frontcounter
