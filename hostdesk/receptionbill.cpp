/*
 * Sets up the shared bill window for ordering at the reception and supplies its save and checkout
 * actions. The profile built here is plain data that goes to RunBillWindow together with the
 * request; the two actions receive the bill as a BillContext and answer with an AfterAction that
 * says whether the window stays or closes. They keep no state of their own: bill key, remark and
 * window come in with the context. A status string other than OK is shown to the user as it is.
 */
#include "hostdesk/receptionbill.h"

#include "db/status.h"
#include "dining/billrecords.h"
#include "dining/kitchentickets.h"
#include "dining/lineedits.h"
#include "frontcounter/checkoutwindow.h"
#include "hostdesk/receptionactions.h"
#include "hostdesk/receptionbillrecords.h"
#include "platform/messages.h"
#include "session/rights.h"
#include "session/session.h"

namespace lumora::hostdesk {

using namespace lumora::frontcounter;
using namespace lumora::dining;

namespace {

void Tell(const BillContext &bill, const QString &text) {
    platform::ShowMessage(text, QStringLiteral("信息"), bill.window);
}

} // namespace

// The numbers in buttons tie the profile together: functionKeys and notForReservations name a
// button by its number alone. Renumbering one means changing the other two lists as well. F9, for
// instance, maps to 8, the button that carries ReceptionSaveBillAction and that a reservation
// blocks.
BillWindowProfile ReceptionBillWindow() {
    BillWindowProfile p;
    p.caption = QStringLiteral("帐单信息");
    p.layout = BillWindowLayout::Reception;
    p.header = HeaderStyle::Reception;
    using F = BillLineField;
    p.lineColumns = {
        {F::Name, QStringLiteral("商品名称"), 2000},     {F::Quantity, QStringLiteral("数量"), 700},
        {F::Quantity2, QStringLiteral("辅助数量"), 900}, {F::Method, QStringLiteral("做法"), 2800},
        {F::Price, QStringLiteral("单价"), 700},         {F::Markup, QStringLiteral("加价"), 700},
        {F::Amount, QStringLiteral("金额"), 700},        {F::Crossed, QStringLiteral("划菜状态"), 900},
        {F::Hold, QStringLiteral("等叫状态"), 900},      {F::Saved, QStringLiteral("存单状态"), 900},
        {F::Printed, QStringLiteral("打印状态"), 900},   {F::Unit, QStringLiteral("单位"), 700},
        {F::Unit2, QStringLiteral("辅助单位"), 900},     {F::OrderTaker, QStringLiteral("点菜员"), 900}};
    using C = BillCommand;
    // The function frame in its rows of two, then the small buttons above the lines and beside the
    // code box.
    p.buttons = {{7, QStringLiteral("做法（F1）"), C::CookingMethods, {}},
                 {12, QStringLiteral("更改数量（F2）"), C::Action, ReceptionChangeQuantityAction},
                 {1, QStringLiteral("删除商品（F3）"), C::Action, ReceptionDeleteLinesAction},
                 {3, QStringLiteral("取消商品（F4）"), C::Action, ReceptionCancelLinesAction},
                 {11, QStringLiteral("加价（F5）"), C::Action, ReceptionMarkupAction},
                 {6, QStringLiteral("催菜（F6）"), C::Action, ReceptionHurryAction},
                 {9, QStringLiteral("赠送（F7）"), C::Action, ReceptionGiftAction},
                 {17, QStringLiteral("取消赠送（F8）"), C::Action, ReceptionCancelGiftAction},
                 {8, QStringLiteral("保存帐单（F9）"), C::Action, ReceptionSaveBillAction},
                 {4, QStringLiteral("结帐（F10）"), C::Action, ReceptionCheckoutAction},
                 {13, QStringLiteral("取消帐单（F11）"), C::Action, ReceptionCancelBillAction},
                 {16, QStringLiteral("单品转台（F12）"), C::Action, ReceptionLineMoveAction},
                 {15, QStringLiteral("等叫"), C::Action, ReceptionHoldAction},
                 {14, QStringLiteral("叫起"), C::Action, ReceptionCallUpAction},
                 {5, QStringLiteral("重送厨"), C::Action, ReceptionResendAction},
                 {18, QStringLiteral("免送厨"), C::Action, ReceptionNoKitchenPrintAction},
                 {10, QStringLiteral("临时菜"), C::Action, ReceptionAdHocItemsAction},
                 {2, QStringLiteral("退出（ESC）"), C::Exit, {}},
                 {20, QStringLiteral("复制账单"), C::Action, ReceptionCopyBillAction},
                 {19, QStringLiteral("刷新账单"), C::Refresh, {}},
                 {21, QStringLiteral("推荐商品"), C::RecommendedList, {}},
                 {22, QStringLiteral("特价商品"), C::SpecialOfferList, {}},
                 {23, QStringLiteral("沽清商品"), C::SoldOutList, {}}};
    // A reservation is ordered here but neither saved, sent, checked out, cancelled nor moved.
    p.notForReservations = {8, 3, 6, 18, 5, 4, 13, 16};
    p.functionKeys = {{Qt::Key_F1, 7},    {Qt::Key_F2, 12}, {Qt::Key_F3, 1},   {Qt::Key_F4, 3},
                      {Qt::Key_F5, 11},   {Qt::Key_F6, 6},  {Qt::Key_F7, 9},   {Qt::Key_F8, 17},
                      {Qt::Key_F9, 8},    {Qt::Key_F10, 4}, {Qt::Key_F11, 13}, {Qt::Key_F12, 16},
                      {Qt::Key_Escape, 2}};
    p.lineDoubleClick = ReceptionChangeQuantityAction;
    // Names the function of button 8 again, so a save asked for while closing runs the same checks
    // and messages as F9.
    p.save = ReceptionSaveBillAction;
    p.methodsAfterAdd = false;
    p.listAddsReturnToCodeBox = true;
    p.firstCategoryShown = true;
    p.quantityWords.zero = QStringLiteral("商品数量不能为0！");
    p.quantityWords.negative = kQuantityNotPositive;
    p.quantityWords.zero2 = QStringLiteral("商品辅助数量不能为0！");
    p.quantityWords.negative2 = kQuantity2NotPositive;
    p.categoryTwips = 2900;
    return p;
}

void RunReceptionBillWindow(const BillWindowRequest &request, QWidget *parent) {
    RunBillWindow(ReceptionBillWindow(), request, parent);
}

AfterAction ReceptionSaveBillAction(const BillContext &bill) {
    SaveResult result;
    const QString status = SaveReceptionBill(bill.billKey, bill.remark, &result);
    if (!db::IsOk(status)) {
        Tell(bill, status);
        // Anything refused leaves the order on screen to be saved again; a bill settled meanwhile
        // closes the window.
        return status == kBillClosed ? AfterAction::Close : AfterAction::Stay;
    }
    // The save has already succeeded here, so names left in unreachedNames are a notice and not a
    // refusal: this message comes first, then kReceptionSaved, and the window closes.
    if (!result.unreachedNames.isEmpty())
        Tell(bill, NoKitchenMessage(result.unreachedNames));
    Tell(bill, kReceptionSaved);
    return AfterAction::Close;
}

// Each failed check shows its message and leaves at once, so the user sees one reason at a time.
// Stay is returned where more work in this window can help, such as adding or saving lines; Close
// where it cannot, as with a missing right or a bill that is no longer in the saved state.
AfterAction ReceptionCheckoutAction(const BillContext &bill) {
    if (const QString refused =
            session::RightRefusal(session::CurrentUser().key, kCheckoutRight, kNoCheckoutRight);
        !refused.isEmpty()) {
        Tell(bill, refused);
        return AfterAction::Close;
    }
    if (bill.billKey.trimmed().isEmpty()) {
        Tell(bill, kNobodySeated);
        return AfterAction::Stay;
    }
    CheckoutLook look;
    const QString status = ReadCheckoutLook(bill.billKey, &look);
    if (!db::IsOk(status)) {
        Tell(bill, status);
        return AfterAction::Stay;
    }
    // Tested before the line counts: a bill in another state that has no lines gets the closed
    // message, and not kCheckoutEmptyBill with the window left open.
    if (look.state != kBillSaved) {
        Tell(bill, kBillClosed);
        return AfterAction::Close;
    }
    if (look.lines == 0) {
        Tell(bill, kCheckoutEmptyBill);
        return AfterAction::Stay;
    }
    // Runs after the empty test, so with 3 lines of which 1 is unsaved the user is told to save
    // first, and the window stays open to do it.
    if (look.unsaved > 0) {
        Tell(bill, kCheckoutUnsavedLines);
        return AfterAction::Stay;
    }
    // The desk's checkout when one is installed; otherwise the cash desk's checkout window itself.
    if (Desk().openCheckout)
        OpenCheckout(bill.tableKey, bill.tableNumber, bill.billKey, bill.window);
    else
        RunCheckout(bill.tableKey, bill.tableNumber, bill.billKey, bill.window);
    // Reached after either checkout call, and neither result is looked at, so the window closes
    // however the checkout ended.
    return AfterAction::Close;
}

} // namespace lumora::hostdesk
