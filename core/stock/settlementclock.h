#pragma once
// The day of the month and the time of day at which the house closes its stock months: the rows
// "结算日期" and "结算时间" of kovarin_dict, and the settlement instant of a month made of them.
//
// Settlement instants are compared as "yyyy-MM-dd HH:mm:ss" texts with voucher dates, so the day is
// kept with two digits and the time as "HH:mm:ss"; a save refuses anything else. A day that a month
// lacks (31 in April, 30 in February) settles that month on its last day.
#include <QDateTime>
#include <QString>

namespace lumora::stock {

inline const QString kSettlementDayList = QStringLiteral("结算日期");
inline const QString kSettlementTimeList = QStringLiteral("结算时间");

struct SettlementClock {
    QString day;  // as stored, trimmed; "" when there is no row
    QString time; // as stored, trimmed; "" when there is no row
};

// The first row of each list.
QString ReadSettlementClock(SettlementClock *clock);

// Refusals of a save, in the order they are tested.
inline const QString kNoSettlementDay = QStringLiteral("请输入结算日期！");
inline const QString kNoSettlementTime = QStringLiteral("请输入结算时间！");
inline const QString kBadSettlementDay = QStringLiteral("结算日期必须是1到31之间的整数！");
inline const QString kBadSettlementTime = QStringLiteral("结算时间必须是“时:分:秒”的格式，如23:59:59！");

// The stored forms of typed texts: day "05", time "23:59:00"; "" when the text is not one.
QString NormalisedSettlementDay(const QString &typed);
QString NormalisedSettlementTime(const QString &typed);

// Checks both texts (the refusals above, as the status) and stores them in one transaction: a list
// without a row gets one, a list with rows has every row set. Answers "OK", a refusal or a status.
QString SaveSettlementClock(const QString &day, const QString &time);

// The settlement instant of a month (year, month 1–12) under the clock; an invalid QDateTime when the
// stored texts are no day or no time. A day beyond the month's length is its last day.
QDateTime SettlementInstant(int year, int month, const SettlementClock &clock);

} // namespace lumora::stock
