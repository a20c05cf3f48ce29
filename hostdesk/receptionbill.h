#pragma once
// 点菜窗 of the reception desk: ordering at the door for one bill, modal.
#include "frontcounter/deskcalls.h"

class QWidget;

namespace lumora::hostdesk {

// Opens the reception bill window fresh and modally on the request's bill and returns when it has
// closed. request.mode is frontcounter::kBillModeReservation while a reservation is being ordered,
// kBillModeOpen when a reservation has just been seated.
void RunReceptionBillWindow(const frontcounter::BillWindowRequest &request, QWidget *parent);

} // namespace lumora::hostdesk
