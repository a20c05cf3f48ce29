#pragma once
// The bill tickets of the cash desk: the pre-bill "预结单" printed for the guests before checkout, the
// checkout bill "结帐单" and its reprint "重印单" (alike but for the title). Each prints the bill head,
// every line that was not returned, the bill amount with its discount and rounding, the amount due
// (pre-bill) or received with the payments and the invoice mark (checkout bill and reprint), the
// promotion amounts and the remark as the kind's print settings ask, and the welcome and support
// texts of config.ini. A long bill may be split into parts, each a ticket of its own.
//
// Amounts are exact: the pre-bill rounds the discounted sum to the yuan by the rule checkout uses,
// so it shows what checkout charges; the checkout bill and the reprint print what checkout stored.
// An archived bill is read from the history tables. Nothing is written to the database.
#include "print/ticketcanvas.h"
#include "printhub/dispatcher.h"

#include <QString>

namespace lumora::printhub {

inline const QString kPreBillKind = QStringLiteral("预结单");
inline const QString kCheckoutBillKind = QStringLiteral("结帐单");
inline const QString kReprintBillKind = QStringLiteral("重印单");

// The config.ini keys of section "设置" the bill tickets read, each time they print. In spite of their
// names the first four steer all three kinds; the rounding one the pre-bill only.
inline const QString kBillPartLengthKey = QStringLiteral("预结单分单长度");
inline const QString kBillSplitKey = QStringLiteral("预结单是否分单打印");
inline const QString kBillFillKey = QStringLiteral("预结单分单打印是否补齐");
inline const QString kBillAmountKey = QStringLiteral("预结单显示金额");
inline const QString kBillRoundingKey = QStringLiteral("预结单抹零处理");
inline const QString kBillWelcomeSwitchKey = QStringLiteral("欢迎信息是否打印");
inline const QString kBillWelcomeTextKey = QStringLiteral("欢迎信息内容");
inline const QString kBillSupportSwitchKey = QStringLiteral("技术支持信息是否打印");
inline const QString kBillSupportTextKey = QStringLiteral("技术支持信息内容");

// The line that ends a part of a split bill.
inline const QString kBillContinues = QStringLiteral("********账单接下页") + QString(47, QLatin1Char('*'));

// The part length of a split bill in twips: the number the setting's text begins with (0 when it
// begins with none) times 50, rounded to a whole number, a half to the even one.
print::Twips BillPartLength(const QString &setting);

// Prints the request's bill ticket (its parts) on the canvas with the profile of ddprnbr. Answers "OK"
// or the reason it stopped; a part begun when it stops is aborted, parts already ended stay printed. A
// bill key found neither among the current nor among the archived bills prints nothing.
QString RenderBill(const PrintRequest &request, print::TicketCanvas &canvas);

// The renderer the dispatcher calls for the three kinds: opens the profile of ddprnbr and prints on
// its system printer (or its "pdf:" folder, one file per part named after the request key).
Renderer MakeBillRenderer();

} // namespace lumora::printhub
