#pragma once
// The amounts of the checkout window as a plain model and the statements behind them: the bill as
// checkout shows it (its lines, totals and promotion sums), the whole-bill and single-line
// discounts, the rounding-off of the amount due, the three payment lines with the change, and the
// member's invoice mark. No widgets here.
//
// Every amount is a db::Money. A box's number is its leading numeric prefix (0 when there is none),
// read to the fen. The rounding units of the window ("分" to the jiao, "角" to the yuan, "元" to ten,
// "拾元" to a hundred yuan; the default rounding of a load to the yuan) follow one rule: "四舍五入"
// rounds half away from zero on the exact amount, "直接抹零" drops what is below the unit.
//
// The discounts need the bill "存单": the guarded update of the header decides inside the same
// transaction that re-prices the lines, so a bill checked out at another station meanwhile is
// refused with kBillAlreadySettled and nothing changes.
#include "db/decimal.h"
#include "dining/checkoutcommit.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace lumora::dining {

// ---- what checkout says ----
inline const QString kCheckoutBillGone = QStringLiteral("该账单已经结账！"); // on loading
// A discount on a bill settled meanwhile is refused with kBillAlreadySettled (checkoutcommit.h).
inline const QString kPaymentTypedNotNumber = QStringLiteral("错误！非数字输入！");
inline const QString kCustomRoundingNotNumber = QStringLiteral("自定义抹零不可为空或内容不是数字");
inline const QString kMemberInvoiced = QStringLiteral("该会员已经开过发票！");
inline const QString kLineOutsideDiscount = QStringLiteral("此商品不参与打折，您还要继续打折操作吗？");
inline const QString kNoRightToAddMember = QStringLiteral("您没有加入会员的权限！");
// The setting that steers the rounding-off, in section "设置".
inline const QString kRoundingSettingKey = QStringLiteral("结账时抹零处理");
inline const QString kRoundHalf = QStringLiteral("四舍五入");
inline const QString kRoundCut = QStringLiteral("直接抹零");
// The right to register a member at the till.
inline const QString kRightAddMember = QStringLiteral("rt000128");

// ---- numbers of the boxes ----
// The leading numeric prefix of a box's text (blanks in front skipped, a sign, digits, one point),
// as an amount to the fen; 0 when there is none.
db::Money LeadingAmount(const QString &text);
// The same as a rate; 0 when there is none.
db::Rate LeadingRate(const QString &text);
// The whole text as an amount (blanks around it allowed); nullopt for an empty text or anything
// that is not one number.
std::optional<db::Money> WholeAmount(const QString &text);
// "#0.00": at least one integer digit, two decimals, a minus sign in front when negative.
QString AmountText(db::Money amount);

// ---- rounding-off ----
// The rounding units of the options "分", "角", "元" and "拾元".
enum class RoundingUnit { Jiao, Yuan, Ten, Hundred };
db::Money UnitAmount(RoundingUnit unit);
// The mode a value of the setting names; nullopt: no rounding-off.
std::optional<db::RoundMode> RoundingModeOf(const QString &setting);
// Reads the setting now ("OK" or the status of the settings file).
QString ReadRoundingMode(std::optional<db::RoundMode> *mode);
// What the customer pays less: due less due rounded to the unit (negative when it rounds up);
// zero without a mode.
db::Money RoundingOff(db::Money due, db::Money unit, std::optional<db::RoundMode> mode);

// ---- payment lines ----
// The change: the three amounts less the amount to collect (negative: not covered yet).
db::Money ChangeOf(const QVector<CheckoutPayment> &payments, db::Money collect);
// The amount paid by "会员卡" and "挂帐" (change is given from cash only).
db::Money CardTotalOf(const QVector<CheckoutPayment> &payments);
// "OK", or kCardAboveCollect (checkoutcommit.h) when the card and charge lines pay more than the amount to
// collect.
QString CheckChangeFromCash(const QVector<CheckoutPayment> &payments, db::Money collect);

// ---- the bill as checkout shows it ----
inline const QString kGiftCell = QStringLiteral("--");

struct CheckoutLine {
    QString lineKey, itemKey, name;
    QString quantity, price, markup, amount, after; // as shown; "--" for a gift's three
    QString promotions;                             // names of the category's types, joined by "，"
    QString unit, unit2, quantity2;
    bool gift = false;
};

struct CheckoutBill {
    bool found = false;
    QString state;               // udflag, trimmed
    QString rate;                // udzkl as a box shows it ("100", "95.5")
    QVector<CheckoutLine> lines; // not returned, quantity not 0, by key
    db::Money before, after;     // over the listed lines that are no gifts
    QString promotionSummary;    // "参与…金额：36.00元，参与…", without the last "，"
};

// Reads the bill. A bill that is gone answers "OK" with found false; the lines are read only for a
// bill in state "存单".
QString LoadCheckoutBill(const QString &billKey, CheckoutBill *bill);

// The payment methods in ujsx order.
QString LoadPaymentMethods(QStringList *methods);

// "OK" while the bill is "存单"; kBillAlreadySettled when it is not, or is gone.
QString CheckBillSaved(const QString &billKey);

// Whether the line's item belongs to a category that takes discounts ("cx000003").
QString LineTakesDiscount(const QString &lineKey, bool *takes);

// Gives the bill the rate and re-prices its lines of the discount categories that are no gift and
// not returned (after = amount × rate ÷ 100, to the fen), in one transaction. Rates of 1 to 100;
// kDiscountOutOfRange otherwise; kDiscountBeyondRight below lowest (CheckoutRateLimit), writing
// nothing. kBillAlreadySettled when the bill is not "存单".
QString ApplyCheckoutRate(const QString &billKey, db::Rate rate,
                          std::optional<db::Rate> lowest = std::nullopt);

// The line's own rate, its whole part as the discount dialog shows it ("87" for 87.5).
QString LineRateText(const QString &lineKey, QString *text);

// Gives one line of the bill its own rate: 1 to 100 (kDiscountOutOfRange), not below the user's
// lowest rate (kDiscountBeyondRight), on a bill still "存单" (kBillAlreadySettled). A gift or a
// returned line has no amount to discount and is left as it is.
QString ApplyLineRate(const QString &billKey, const QString &lineKey, db::Rate rate, const QString &userKey);

// Whether the member has already had an invoice (hgkfp "是"); false for a member that is gone.
QString MemberInvoiced(const QString &memberKey, bool *invoiced);

// The pre-bill: refused with kDiscountBeyondRight when the rate is below the checkout's limit
// (CheckoutRateLimit: user's, lowered by the member identified by card, cardMemberKey); then
// "预结单" on the local 收银 printer, carrying user's name (ddperson).
QString QueueCheckoutPreBill(const QString &billKey, const QString &tableKey, db::Rate rate,
                             const QString &cardMemberKey, const session::User &user);

} // namespace lumora::dining
