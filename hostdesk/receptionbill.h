#pragma once
// 点菜窗 of the reception desk: ordering at the door for one bill, modal. It is the cash desk's bill
// window with the reception's profile: its layout with the function frame "功能区", the header frame
// Frame1, the line list's columns, the function keys F1 to F12 and ESC, the buttons a reservation
// disables, the reception's line actions (receptionactions.h), and its own save and checkout.
#include "frontcounter/billactions.h"
#include "frontcounter/billwindow.h"
#include "frontcounter/deskcalls.h"

#include <QString>

class QWidget;

namespace lumora::hostdesk {

inline const QString kReceptionSaved = QStringLiteral("保存帐单成功！");
inline const QString kNoCheckoutRight = QStringLiteral("您没有结帐的权限！");
inline const QString kNobodySeated = QStringLiteral("无人就餐,无法结帐！");
inline const QString kCheckoutEmptyBill = QStringLiteral("帐单为空，不能结帐，您可以取消帐单！");
inline const QString kCheckoutUnsavedLines = QStringLiteral("帐单中有未保存的商品，不能结帐，请先存单！");
inline const QString kCheckoutRight = QStringLiteral("rt000004");

// The reception desk's window.
frontcounter::BillWindowProfile ReceptionBillWindow();

// Opens the reception bill window fresh and modally on the request's bill and returns when it has
// closed. request.mode is frontcounter::kBillModeReservation (frontcounter/deskcalls.h) while a
// reservation is being ordered, frontcounter::kBillModeOpen when a reservation has just been seated.
void RunReceptionBillWindow(const frontcounter::BillWindowRequest &request, QWidget *parent);

// "保存帐单（F9）" and OK to the closing question: the save in one transaction (new lines stamped,
// the order list, the bill "存单" and its lines "已存", the order tickets routed and only the lines a
// ticket carries marked printed), then "保存帐单成功！" and the window closes. Refused with nothing
// written, the window open: no order-ticket settings, an empty bill, a failure.
frontcounter::AfterAction ReceptionSaveBillAction(const frontcounter::BillContext &bill);

// "结帐（F10）": the checks (the right, a bill, "存单", lines, none unsaved), then the cash desk's
// checkout window on the bill; the bill window closes after it.
frontcounter::AfterAction ReceptionCheckoutAction(const frontcounter::BillContext &bill);

} // namespace lumora::hostdesk
