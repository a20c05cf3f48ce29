#pragma once
// The statements of the bill window's header frame: the discount levels, the bill's header as the
// frame shows it, the bill discount and the header edits (guests, waiter, remark) with the staff
// lookup they share with the order-taker box. No widgets here.
//
// The bill discount is one transaction: the bill's rate and the lines that take it change
// together, or nothing changes. It needs the bill open ("进行中" or "存单"; a guarded update of the
// header decides) and a rate of 1 to 100 that the signed-in user may give. Only the lines of item
// categories linked to the promotion type "cx000003" take it; gifts and returned lines are passed
// over. Amounts follow the line amount rules (AmountsOf), to the fen.
//
// The header edits run the bill's state guard (HoldOpenBill) in their transaction: a bill checked
// out or cancelled at another station is refused with kBillClosed and keeps what it had.
#include "db/decimal.h"
#include "dining/billrecords.h"

#include <QString>
#include <QVector>
#include <optional>

namespace lumora::dining {

// ---- what the frame says ----
inline const QString kDiscountZero = QStringLiteral("折扣不能为零！");
// The rate box's own check, without "！"; the spinner's check carries it.
inline const QString kDiscountNotNumber = QStringLiteral("折扣率不可为空或内容不是数字");
inline const QString kStepNotNumber = QStringLiteral("折扣率不可为空或内容不是数字！");
inline const QString kDiscountOutOfRange = QStringLiteral("请填写正确的打折范围！");
inline const QString kDiscountBeyondRight = QStringLiteral("您的打折权限不够！");
inline const QString kGuestsSaved = QStringLiteral("人数保存成功！");
inline const QString kWaiterSaved = QStringLiteral("服务员保存成功！");
inline const QString kRemarkSaved = QStringLiteral("备注保存成功！");

// ---- discount levels ----
struct DiscountLevel {
    QString key;   // zkrfnbr
    QString name;  // zkbigname
    QString value; // zksmallname, the rate as the house typed it
};
// Every level in the order of zksx (then key).
QString LoadDiscountLevels(QVector<DiscountLevel> *levels);

// ---- the header ----
struct BillHeaderFields {
    bool found = false;
    QString waiter;   // udwaiter
    QString guests;   // udnumber as a box shows it
    QString remark;   // uddesc
    QString openedAt; // udday as "hh:mm:ss"
    QString opener;   // uddcczy
    QString rate;     // udzkl as a box shows it ("90", "87.5")
};
QString LoadBillHeader(const QString &billKey, BillHeaderFields *header);

// ---- the rate ----
// Whether the text begins with a number above zero: blanks skipped, reading stops at the first
// character that cannot continue the number ("85abc" does; "abc", "", "0", "-5" do not).
bool LeadsWithPositiveNumber(const QString &text);
// The whole text (blanks around it allowed) as a rate; nullopt for an empty text or anything else.
std::optional<db::Rate> ReadRate(const QString &text);
// The lowest rate the user may give (uszkl of the user in state "正常"); nullopt when there is no
// limit: no such user, or no value.
QString LowestRateOf(const QString &userKey, std::optional<db::Rate> *lowest);

// Gives the bill the rate typed and re-prices the lines that take it, in one transaction. Answers
// "OK" or, writing nothing: kDiscountZero (no leading number above zero: the caller puts 100 in
// the box), kBillNoLongerOpen (not "进行中" nor "存单", or no such bill), kDiscountNotNumber,
// kDiscountOutOfRange (below 1 or above 100), kDiscountBeyondRight (below the user's lowest rate;
// the bill's own rate given again is no new discount and passes), or a status text.
QString ApplyBillDiscount(const QString &billKey, const QString &typed, const QString &userKey);

// ---- header edits ----
// The first user, in key order, whose name, pinyin mnemonic or login id contains the typed text
// (blanks around it dropped) or whose staff number equals it, into *name; *name is left as it is
// when nobody matches or the text is blank. Users of every state match.
QString FindStaff(const QString &typed, QString *name);

// What a desk that seats at least one guest says of a number that is no whole number above 0.
inline const QString kGuestsNotPositive = QStringLiteral("就餐人数必须是大于0的整数！");
// The guests typed at such a desk, before anything is written: "OK", kGuestsRefused (empty or no
// number) or kGuestsNotPositive (0, below 0 or a fraction).
QString CheckSeatedGuests(const QString &typed);

// The guests typed (a whole number of at least 0): CheckGuests' refusal (opentable.h) before anything,
// kBillClosed, "OK" or a status text.
QString SaveGuests(const QString &billKey, const QString &typed);
// The waiter typed, completed by FindStaff, into *stored, then written; a blank text writes nothing
// and answers "OK" with *stored empty. Refused with kBillClosed; a failed lookup writes nothing.
QString SaveWaiter(const QString &billKey, const QString &typed, QString *stored);
// The remark typed; a blank text writes nothing (a remark is not emptied here).
QString SaveRemark(const QString &billKey, const QString &typed);
// The order taker typed, completed by FindStaff into *name, on a bill that is still open (kBillClosed
// otherwise); nothing is written.
QString CompleteOrderTaker(const QString &billKey, const QString &typed, QString *name);

} // namespace lumora::dining
