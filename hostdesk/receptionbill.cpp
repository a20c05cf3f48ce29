#include "hostdesk/receptionbill.h"

#include "frontcounter/billwindow.h"

namespace lumora::hostdesk {

void RunReceptionBillWindow(const frontcounter::BillWindowRequest &request, QWidget *parent) {
    frontcounter::RunBillWindow(request, parent);
}

} // namespace lumora::hostdesk
