#pragma once
// The kitchen tickets: order, hurry, call-up, return and resend tickets (and any kind without a
// renderer of its own, titled as its kind). Each prints the bill lines its request names for the
// cooks: a head with the kind, the table, the destination, the time, the guests and the order taker,
// then every line with its name, quantity, unit and cooking method, then the line count and the
// bill's remarks as the kind's print settings ask. The profile's cutting mode puts all lines on one
// ticket or each line on a ticket of its own, which may carry the line's crossing-off serial as text
// or as a Code 39 bar code. Nothing is written to the database.
#include "print/ticketcanvas.h"
#include "printhub/dispatcher.h"

#include <QString>

namespace lumora::printhub {

inline const QString kNoLinesToPrint = QStringLiteral("没有要打印的记录！");
inline const QString kAddOnTitle = QStringLiteral("加菜单");
inline const QString kHeldMark = QStringLiteral("（等叫）");
inline const QString kOneTicketCut = QStringLiteral("整单切纸");
inline const QString kPerLineCut = QStringLiteral("单品切纸");

// The config.ini keys of section "设置" the kitchen tickets read, each time they need them.
inline const QString kNameWidth58Key = QStringLiteral("58毫米打印机点菜单换行字数");
inline const QString kNameWidth80Key = QStringLiteral("80毫米打印机点菜单换行字数");
inline const QString kMethodWidth58Key = QStringLiteral("58毫米做法换行字数");
inline const QString kMethodWidth80Key = QStringLiteral("80毫米做法换行字数");
inline const QString kQuantityMarginKey = QStringLiteral("点菜单数量与单位的右边距");
inline const QString kPrintSerialKey = QStringLiteral("是否打印划菜流水号");
inline const QString kSerialAsBarCodeKey = QStringLiteral("是否打印划菜条码");

// What a missing, empty, unusable or out-of-range number of those keys stands for; using one is
// written to the daily log.
inline constexpr int kDefaultNameWidth58 = 8;
inline constexpr int kDefaultNameWidth80 = 12;
inline constexpr int kDefaultMethodWidth58 = 8;
inline constexpr int kDefaultMethodWidth80 = 12;
inline constexpr int kDefaultQuantityMargin = 10;

// The quantity as the cooks read it: demany ÷ dehcnum "X" dehcnum when the bill was saved for
// several tables (dehcnum > 1), otherwise demany; amounts written with at most two decimals.
QString KitchenQuantityText(const QVariant &demany, const QVariant &dehcnum);

// Prints the request's tickets on the canvas with the profile of ddprnbr. Answers "OK" or the reason
// it stopped; a ticket begun when it stops is aborted, tickets already ended stay printed.
QString RenderKitchenTicket(const PrintRequest &request, print::TicketCanvas &canvas);

// The renderer the dispatcher calls: opens the profile of ddprnbr and prints on its system printer
// (or its "pdf:" folder, one file per ticket named after the request key).
Renderer MakeKitchenTicketRenderer();

} // namespace lumora::printhub
