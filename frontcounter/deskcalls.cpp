/*
 * Keeps one set of desk callbacks for the whole program, plus a token for the window that
 * installed it; the forwarding functions skip a callback that is not set.
 */
#include "frontcounter/deskcalls.h"

namespace lumora::frontcounter {

DeskCalls &Desk() {
    static DeskCalls calls;
    return calls;
}

namespace {

const void *g_owner = nullptr;

} // namespace

DeskCalls InstallDeskCalls(DeskCalls calls) {
    DeskCalls before = Desk();
    Desk() = std::move(calls);
    // Calls installed this way have no owner, so a window that goes away later cannot clear them.
    g_owner = nullptr;
    return before;
}

void InstallDeskCallsOf(const void *owner, DeskCalls calls) {
    Desk() = std::move(calls);
    g_owner = owner;
}

void RemoveDeskCallsOf(const void *owner) {
    // Null is refused separately because it would equal the owner of calls installed without one
    // and wipe them.
    if (owner == nullptr || owner != g_owner)
        return;
    Desk() = DeskCalls();
    g_owner = nullptr;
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
