#include "hostdesk/receptionactions.h"

#include "frontcounter/kitchenactions.h"
#include "frontcounter/lineactions.h"

namespace lumora::hostdesk {

AfterAction ReceptionResendAction(const BillContext &bill) {
    return frontcounter::ResendAction(bill);
}
AfterAction ReceptionNoKitchenPrintAction(const BillContext &bill) {
    return frontcounter::NoKitchenPrintAction(bill);
}
AfterAction ReceptionDeleteLinesAction(const BillContext &bill) {
    return frontcounter::DeleteLinesAction(bill);
}
AfterAction ReceptionCancelLinesAction(const BillContext &bill) {
    return frontcounter::ReturnAction(bill);
}
AfterAction ReceptionChangeQuantityAction(const BillContext &bill) {
    return frontcounter::ChangeQuantityAction(bill);
}
AfterAction ReceptionMarkupAction(const BillContext &bill) {
    return frontcounter::MarkupAction(bill);
}
AfterAction ReceptionAdHocItemsAction(const BillContext &bill) {
    return frontcounter::AdHocItemsAction(bill);
}
AfterAction ReceptionCopyBillAction(const BillContext &bill) {
    return frontcounter::CopyBillAction(bill);
}
AfterAction ReceptionGiftAction(const BillContext &bill) {
    return frontcounter::GiftAction(bill);
}
AfterAction ReceptionCancelGiftAction(const BillContext &bill) {
    return frontcounter::CancelGiftAction(bill);
}
AfterAction ReceptionHoldAction(const BillContext &bill) {
    return frontcounter::HoldAction(bill);
}
AfterAction ReceptionCallUpAction(const BillContext &bill) {
    return frontcounter::CallUpAction(bill);
}
AfterAction ReceptionHurryAction(const BillContext &bill) {
    return frontcounter::HurryAction(bill);
}
AfterAction ReceptionLineMoveAction(const BillContext &bill) {
    return frontcounter::LineMoveAction(bill);
}
AfterAction ReceptionCancelBillAction(const BillContext &bill) {
    return frontcounter::CancelBillAction(bill);
}

} // namespace lumora::hostdesk
