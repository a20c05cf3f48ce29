#pragma once
// Settling a bill at the till: the checks on what the cashier entered in the checkout window and
// the commit that writes the payment and points rows, debits the member, completes the bill, frees
// the table and queues the tickets. No widgets here; what it asks on its way (the charge
// signature and the question when a member pays neither by card nor by charge) the caller answers
// through CheckoutQuestions.
//
// Everything is one transaction that first holds the table, then claims the bill by
// "update ... set udflag = '完成' ... where udrfnbr = ? and udflag = '存单'": a second till settling
// the same bill waits for the first and is then refused, so nothing is written twice. The member is
// debited by a conditional relative update that refuses to go below the member's limit; any refusal
// or failure takes back every row the commit wrote.
#include "db/decimal.h"
#include "session/session.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

namespace lumora::dining {

// The payment methods that carry behaviour.
inline const QString kPayByCard = QStringLiteral("会员卡"); // from the member's stored value
inline const QString kPayByCharge = QStringLiteral("挂帐"); // charged to the member's account

// The lines a checkout shows, totals and counts: not returned, quantity not 0. Stands in a
// statement's text beside other conditions on kovarin_detail.
inline const QString kCheckoutLineCondition = QStringLiteral("deutnbr is null and demany <> 0");

// The messages of the commit.
inline const QString kLinesChanged = QStringLiteral("此帐单中有新增加或取消的商品，不能结帐！");
inline const QString kLinesUnsaved = QStringLiteral("此帐单中有未保存的商品，不能结帐！");
// The bill's totals or rate, as stored when the bill is claimed, are not what the window showed.
inline const QString kCheckoutFiguresChanged = QStringLiteral("帐单已被修改，请刷新帐单！");
// The cashier answered "否" to a question of the commit: nothing is written and nothing more is told.
inline const QString kCheckoutDeclined = QStringLiteral("DECLINED");
inline const QString kBillAlreadySettled = QStringLiteral("该帐单已经结帐！");
inline const QString kPaymentNotNumber = QStringLiteral("金额不可为空或内容不是数字！");
inline const QString kUnderpaid = QStringLiteral("款未付清，不能结帐！");
inline const QString kCardAboveCollect = QStringLiteral("会员卡和挂帐的金额合计不能超过应收金额！");
inline const QString kRoundingAboveDue = QStringLiteral("抹零金额不能大于应付金额！");
inline const QString kChargeNeedsMember = QStringLiteral("挂帐必须选择会员！");
inline const QString kSignatureEmpty = QStringLiteral("挂帐签名为空，不可结帐！");
inline const QString kCardNeedsMember = QStringLiteral("会员卡付款方式必须选择会员！");
inline const QString kCardNeedsSwipe = QStringLiteral("会员卡付款必须刷会员卡！");
inline const QString kCardNotActive = QStringLiteral("该会员卡不是正常状态，不能支付！");
inline const QString kInvoiceGiven = QStringLiteral("该会员已经开过发票！");
inline const QString kNoCardPaymentQuestion =
    QStringLiteral("您已经刷卡了，但没有选择会员卡或挂帐的付款方式，要继续吗？");
inline const QString kRateOutOfRange = QStringLiteral("请填写正确的打折范围！");
inline const QString kRateBelowLimit = QStringLiteral("您的打折权限不够！");
inline const QString kMemberMissing = QStringLiteral("该会员不存在！");
// The refusal of a debit that would go below the member's limit, with what the member may still
// spend (balance plus limit).
QString BalanceTooLowMessage(db::Money available);

// The setting that asks for the member's "消费记录" at every checkout with a member.
inline const QString kPrintConsumptionKey = QStringLiteral("结帐时是否打印消费记录");

struct CheckoutPayment {
    QString method;   // 付款方式
    db::Money amount; // its box
};

struct CheckoutEntry {
    QString tableKey, tableNumber, billKey;
    QString memberKey, memberName; // empty: no member
    bool memberByCard = false;     // identified by an active card at this checkout
    QString cardKey;               // the card used (hyrfnbr), when memberByCard
    int pointsStandard = 0;        // hgjfbz of the chosen member, 0 = none
    QString chargeSignature;       // the signature text, when a "挂帐" payment needs it
    // The whole-bill rate Text11 and the totals Label10/Label17 and Text3 (the amount due, the
    // discounted total) as the window showed them: the commit refuses them with
    // kCheckoutFiguresChanged unless the bill as stored still gives the same.
    db::Rate rate = db::Rate::Whole(100);
    db::Money before, after, due, collect; // Text2 collect
    db::Money rounding;                    // what the rounding took off
    QVector<CheckoutPayment> payments;     // the three lines as entered (amount 0 = unused)
    db::Money change;                      // Text5
    bool invoice = false;                  // Check1
    bool printTicket = true;               // Command1 true, Command5 false
    // The number of lines the window shows (kCheckoutLineCondition, as CountCheckoutLines counts
    // them); -1 when the caller shows no lines, and then they are not compared.
    int lineCount = -1;
    // Who checks out: the key and name stamped on the payment rows (syid, syy), the name on the bill
    // (udssy), the points row (jfjsr) and the tickets it queues; the rate limit is this user's.
    session::User cashier;
};

struct CommitResult {
    db::Money paid;            // the payment lines together
    db::Money change;          // what goes back to the guest (from cash only), stored as syzhl
    db::Money debited;         // what the member's stored value gave (会员卡 and 挂帐)
    int pointsEarned = 0;      // the points row written for the member, 0 = none
    QStringList paymentKeys;   // the payment rows written, in the order of the lines
    bool tableFreed = false;   // the table had no open bill left and is "空台"
    bool ticketQueued = false; // the "结帐单" request
    bool recordQueued = false; // the member's "消费记录" request
    QString chargeSignature;   // the signature in force afterwards (the window keeps it)
    int focusPayment = -1;     // the payment line whose amount was refused (0..2), -1 none
    QString checkoutTime;      // the server time of the rows, "yyyy-mm-dd hh:mm:ss"
};

// The lowest whole-bill rate a checkout may give, into *limit (nullopt: no limit): the user's own
// (uszkl); for a member identified by card and password at this checkout (cardMemberKey), the lower
// of that and the member's own rate (hgzkl). A member found by the query is no card member and
// leaves the user's limit as it is.
QString CheckoutRateLimit(const QString &userKey, const QString &cardMemberKey,
                          std::optional<db::Rate> *limit);

// The lines of a bill as the checkout shows them (kCheckoutLineCondition), into *count.
QString CountCheckoutLines(const QString &billKey, int *count);

// What the commit asks the cashier on its way, when the caller can ask (the checkout window's are
// in frontcounter/signaturedialog.h): the guest's signature for a "挂帐" payment (nullopt: none
// given, the one in the entry stays in force) and whether a member paying neither by card nor by
// charge goes on. A question left empty is not asked: the signature must already be in the entry
// and the member counts as going on.
struct CheckoutQuestions {
    std::function<std::optional<QString>()> chargeSignature;
    std::function<bool()> goOnWithoutCard;
};

// The checks and the commit as one transaction. Answers "OK", kCheckoutDeclined, or the text to
// show titled "信息" (the server's time that could not be read among them). A commit that freed the table
// says so (tableFreed): the desk rebuilds its map.
QString CommitCheckout(const CheckoutEntry &entry, CommitResult *result,
                       const CheckoutQuestions &questions = {});

} // namespace lumora::dining
