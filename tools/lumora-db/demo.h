#pragma once
// The demo restaurant: master data a new user can try every desk on, and, on request, days of
// completed bills as the till writes them, for the reports and the benchmarks.
#include "db/timewindow.h"
#include "setup.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <random>

namespace lumora::setup {

// The demo's last day at clock: the business day before the one the clock stands in, so the current
// business day is left open (before 05:00 that is the calendar's day before yesterday).
inline QDate DemoLastDay(const QDateTime &clock) {
    return db::BusinessDate(clock).addDays(-1);
}

struct DemoOptions {
    int days = 0; // days of completed bills before the last day
    QDate lastDay = DemoLastDay(QDateTime::currentDateTime());
    int billsPerDay = 274;    // a busy house: 100,000 bills a year
    unsigned seed = 20260101; // the same options give the same data
    // About this many stock vouchers a day over the days of bills (inbound, transfers, losses,
    // outbound, a few returns and voids). Above 0 the storerooms also get their full catalogue:
    // two more storerooms, about 500 raw materials, more suppliers and the users' storeroom access.
    int stockVouchersPerDay = 0;
    // With stock vouchers: each storeroom settled at the end of every month the days close (off for
    // a run that measures the settlement of a storeroom never settled).
    bool settleMonths = true;
};

// Writes the demo restaurant into a database that lumora-db created (and that holds no demo yet).
QString WriteDemo(const DemoOptions &options, const Progress &progress = {});

// Rows of one table gathered and written many at a time ("insert ... values (...), (...)").
class BulkInsert {
public:
    BulkInsert(QString table, QStringList columns, int rowsPerStatement = 50);
    // Adds a row (one value per column); writes a full batch. Answers the status of that write.
    QString add(const QVariantList &row);
    QString flush();
    qint64 written() const { return written_; }

private:
    QString table_;
    QStringList columns_;
    int rowsPerStatement_;
    QVariantList pending_;
    int pendingRows_ = 0;
    qint64 written_ = 0;
    QString fullStatement_;
};

namespace demo {
// Runs write in a transaction of its own and commits it; answers the first failure (the transaction is
// then rolled back). The demo commits its master data, each day and each closing step so.
QString Committed(const std::function<QString()> &write);
// The master data of the demo house (demo_master.cpp).
QString WriteMasterData(std::mt19937 &random, const Progress &progress);
// Days of completed bills, lines, payments and points (demo_bills.cpp).
QString WriteBills(const DemoOptions &options, std::mt19937 &random, const Progress &progress);
// The storerooms' catalogue, access and days of stock vouchers (demo_stock.cpp); only when the
// options ask for stock vouchers.
QString WriteStock(const DemoOptions &options, std::mt19937 &random, const Progress &progress);
// The bar's storeroom over the same days (demo_bar.cpp): each month's inbound, a return and the month's
// book stocktake, saved as userKey (signed in) and userName.
QString WriteBar(const DemoOptions &options, const QString &userKey, const QString &userName,
                 std::mt19937 &random);
} // namespace demo

} // namespace lumora::setup
