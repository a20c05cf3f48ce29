#pragma once
// The two daily files that the mall receives: the day's sales per dish (sold, given away, returned)
// and the day's takings per sales group and payment method with the till's summary amounts. Both
// cover one business day, 05:00:00 of the chosen date to 04:59:59 of the next, and are written as
// lines of comma-separated fields without quoting, in GB2312, each line ended by CR LF.
//
// The mall's importer splits the lines at every comma and reads them in GB2312, so a name that
// holds a comma or a character GB2312 lacks would corrupt the file: such a name refuses the whole
// file, naming the dish (or category, group, payment method), so that the house can rename it.
#include "db/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace lumora::mallupload {

// The business day of date: "yyyy-mm-dd 05:00:00" to the next day's "yyyy-mm-dd 04:59:59".
struct BusinessDay {
    QString start;
    QString end;
};
BusinessDay BusinessDayOf(const QDate &date);

// "xiaoshou_" + store code + "_" + yyyymmdd + ".txt" and "shouyin_" + ... + ".txt".
QString SalesFileName(const QString &storeCode, const QDate &date);
QString CashierFileName(const QString &storeCode, const QDate &date);

// Which bill-line amount the cashier file sums per group: [设置] 收银报表显示金额 "折前" takes the
// amount before discount (dejine), anything else the amount after discount (dezhjine).
enum class AmountBasis { BeforeDiscount, AfterDiscount };
AmountBasis AmountBasisOf(const QString &setting);

inline const QString kSoldSection = QStringLiteral("销售数据");
inline const QString kGivenSection = QStringLiteral("赠送数据");
inline const QString kReturnedSection = QStringLiteral("退菜数据");
inline const QString kTakingsSection = QStringLiteral("收银数据");
inline const QString kSummarySection = QStringLiteral("汇总项目");
inline const QString kNoRecords = QStringLiteral("没有记录！");

// The lines of a daily file, or why there are none.
struct DailyLines {
    QString status = QStringLiteral("OK"); // a failed statement's status text, or a refused name
    bool refused = false;                  // a name that cannot stand in the file (status says which)
    QStringList lines;                     // without line ends
    bool ok() const { return status == QLatin1String("OK"); }
};

// Why text cannot stand in a field of the files: "" when it can, else a short reason
// ("含有逗号", "含有GB2312以外的字符"). Line breaks count as unfit too.
QString UnfitFieldReason(const QString &text);

// The sales file's lines for the business day of date: every "销售数据" line, then "赠送数据",
// then "退菜数据"; each the section word and ten fields (category, category order, dish, dish code,
// unit, second unit, quantity, second quantity, amount, amount after discount), summed per dish
// over the checked-out bills of the day. No line at all leaves lines empty with status "OK".
DailyLines SalesLines(const QDate &date);

// The cashier file's lines: sales and gifts per sales group with their totals, the takings per
// payment method (cash net of the day's change) with their total, and the four summary amounts.
// An empty day still gives the seven total and summary lines, each with 0.
DailyLines CashierLines(const QDate &date, AmountBasis basis);

// Writes lines to path in GB2312 with CR LF, replacing a file of that name; the file is written
// whole or not at all (a failed write leaves no half file). Answers "OK" or the status text.
QString WriteDailyFile(const QString &path, const QStringList &lines);

// How a summed number stands in the files: the shortest decimal text, "12.5", "3", "-0.05".
QString NumberText(db::Money amount);
QString NumberText(db::Quantity quantity);

} // namespace lumora::mallupload
