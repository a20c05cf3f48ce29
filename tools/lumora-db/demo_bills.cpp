// Days of completed bills as the till writes them: header, lines, promotion links, payments and
// points, spread over the business day (lunch, dinner and a few past midnight).
#include "demo.h"

#include "db/connection.h"
#include "db/decimal.h"
#include "db/status.h"

#include <QDateTime>
#include <QHash>

namespace lumora::setup::demo {

using namespace lumora::db;

namespace {

// A dish that can be ordered. category is the key under which promotionsOfCategory lists its
// promotions, and price is above zero because loadMenu reads no other rows.
struct Item {
    QString key, name, unit, unit2, category;
    Money price;
};

// Key and display text of a table or an employee; the bill rows store both, so they read without a
// join.
struct Named {
    QString key, name;
};

// A member as the master data leaves it: what it may spend and how it earns points.
struct Member {
    // balance may fall as far as minus limit before a debit needs a top-up, and a perPoint of zero
    // means that the member earns no points.
    QString key, name;
    Money balance, limit, perPoint;
};

// Paid from the member's stored value, or charged to the member's account: both debit the member.
const QString kPayByCard = QStringLiteral("会员卡");
const QString kPayByCharge = QStringLiteral("挂帐");

// What the bills are made of, read back from the master data.
struct Menu {
    // After a successful loadMenu, items, tables and staff hold at least one row each. The other
    // lists may be empty, so code that draws from them has to check first.
    QVector<Item> items;
    QVector<Named> tables, staff;
    QVector<Member> members;
    QStringList payments, giftReasons, returnReasons;
    QHash<QString, QStringList> promotionsOfCategory;
};

// Runs the query and hands its rows to the callback one at a time. A query without rows is a
// success, and the callback is then not called at all; a failed query returns its status before a
// row is touched.
QString load(const QString &sql, const std::function<void(const RecordSet &)> &row) {
    const QString status = RunSql(sql);
    if (!IsOk(status))
        return status;
    // Takes the result of the statement just run, so no other statement may come between RunSql
    // and this line.
    const auto rs = GetRecordset();
    for (; !rs->eof(); rs->moveNext())
        row(*rs);
    return kOk;
}

// Fills the menu query by query and stops at the first failure. The lists that bills are drawn
// from are ordered by key, because a draw is a position in the list: with another order, the same
// seed would give other bills.
QString loadMenu(Menu *m) {
    QString status =
        load(QStringLiteral("select sprfnbr, spname_cn, spprice, spunit, spunit2, spusnbr from kovarin_sp "
                            "where spprice > 0 order by sprfnbr"),
             [&](const RecordSet &r) {
                 // An item whose price does not convert to Money is left out rather than sold for
                 // nothing.
                 if (const auto price = Money::FromValue(r.value("spprice")))
                     m->items.append({r.text("sprfnbr"), r.text("spname_cn"), r.text("spunit"),
                                      r.text("spunit2"), r.text("spusnbr"), *price});
             });
    if (IsOk(status))
        status = load(QStringLiteral("select thrfnbr, thtainum from kovarin_th order by thrfnbr"),
                      [&](const RecordSet &r) {
                          m->tables.append({r.text("thrfnbr"), r.text("thtainum")});
                      });
    // The admin login is kept off the bills. The order matters beyond repeatability: bill() takes
    // the first employee as the cashier of all bills.
    if (IsOk(status))
        status =
            load(QStringLiteral(
                     "select usrfnbr, usname from kovarin_user where uslogid <> 'admin' order by usrfnbr"),
                 [&](const RecordSet &r) {
                     m->staff.append({r.text("usrfnbr"), r.text("usname")});
                 });
    if (IsOk(status))
        status = load(QStringLiteral("select hgrfnbr, hgname, hgmany, hggz, hgjfbz from kovarin_hygl "
                                     "order by hgrfnbr"),
                      [&](const RecordSet &r) {
                          m->members.append({r.text("hgrfnbr"), r.text("hgname"),
                                             Money::FromValueOrZero(r.value("hgmany")),
                                             Money::FromValueOrZero(r.value("hggz")),
                                             Money::FromValueOrZero(r.value("hgjfbz"))});
                      });
    if (IsOk(status))
        status = load(QStringLiteral("select ujname from kovarin_jsfs order by ujrfnbr"),
                      [&](const RecordSet &r) { m->payments << r.text("ujname"); });
    if (IsOk(status))
        status = load(QStringLiteral("select zsrfnbr from kovarin_zs order by zsrfnbr"),
                      [&](const RecordSet &r) { m->giftReasons << r.text("zsrfnbr"); });
    if (IsOk(status))
        status = load(QStringLiteral("select utrfnbr from kovarin_tcyy order by utrfnbr"),
                      [&](const RecordSet &r) { m->returnReasons << r.text("utrfnbr"); });
    // A category may have several promotions, so the keys are gathered in a list; a category
    // without one gets no entry.
    if (IsOk(status))
        status = load(QStringLiteral("select ucusnbr, uccxnbr from kovarin_cxspgl"), [&](const RecordSet &r) {
            m->promotionsOfCategory[r.text("ucusnbr")] << r.text("uccxnbr");
        });
    // pick() draws an index from 0 to size - 1, which is no valid range for an empty list. These
    // three lists are drawn from without a check in bill(), so the run ends here if one of them is
    // empty.
    if (IsOk(status) && (m->items.isEmpty() || m->tables.isEmpty() || m->staff.isEmpty()))
        status = StatusText(err::InvalidArgument, QStringLiteral("演示账单需要商品、台位和员工资料"));
    return status;
}

const Money kYuan = Money::Whole(1);
const Money kTopUpStep = Money::Whole(500); // a member's top-up is a multiple of this

// Whole seconds in one fixed format, so that times stored as text also sort in time order.
QString stamp(const QDateTime &t) {
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Makes the bills and keeps what must carry over from one to the next: the key counters, the
// members' running balances and the rows not yet written. One instance therefore serves the whole
// run. The order of calls is day() and then flush() for each business day, and settleMembers()
// once after the last. The menu and the random engine are held by reference and must outlive it.
class Generator {
public:
    Generator(const Menu &menu, std::mt19937 &random, qint64 lastTopUp)
        : m_(menu), r_(random), topUpKey_(lastTopUp) {
        // The running balances start from the stored ones, so debit() can tell when a member runs
        // short without reading the database again.
        for (const Member &member : m_.members)
            balanceOf_[member.key] = member.balance;
    }

    QString day(const QDate &businessDay, int bills);
    // Rows still waiting in a batch are not counted, so the two counts are complete only after
    // flush(), which is when WriteBills reads them.
    qint64 billCount() const { return bills_.written(); }
    qint64 lineCount() const { return lines_.written(); }
    QString flush() {
        // Writes the part batches left in the six tables. It has to run inside the day's
        // transaction, or the day's last rows would be written with the next day or not at all.
        for (BulkInsert *b : {&bills_, &lines_, &links_, &payments_, &points_, &topUps_})
            if (const QString s = b->flush(); !IsOk(s))
                return s;
        return kOk;
    }
    // The members' points and balances follow their bills and top-ups.
    QString settleMembers();

private:
    // Both ends are included, and lo must not be above hi.
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(r_); }
    // True with probability p: the draw lies from 0 up to, but not including, 1. Each call uses up
    // the shared engine, so adding or removing one changes all later data of the same seed.
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(r_) < p; }
    // The list must not be empty; callers check the lists that loadMenu allows to be empty.
    template <typename T> const T &pick(const QVector<T> &v) { return v[uniform(0, int(v.size()) - 1)]; }
    QString pick(const QStringList &v) { return v[uniform(0, int(v.size()) - 1)]; }
    QDateTime openingTime(const QDate &day);
    QString bill(const QDateTime &opened);
    QString debit(const Member &member, const Money &amount, const QDateTime &paid, const Named &cashier);

    const Menu &m_;
    // The caller's engine and not a copy, so what is drawn after the bills goes on from where they
    // stopped.
    std::mt19937 &r_;
    // Counted by calendar date (yyyyMMdd), not by business day, and never reset, since two
    // business days can share a date.
    QHash<QString, int> billsOfDate_, paymentsOfDate_;
    // Points earned per member over the whole run; settleMembers() adds them to the member rows.
    QHash<QString, qint64> pointsOf_;
    QHash<QString, Money> balanceOf_, movedOf_; // running balance; top-ups less debits
    qint64 pointsKey_ = 0;
    qint64 topUpKey_;
    // The values given to add() must stand in the order of these columns. BulkInsert checks only
    // how many there are, so two swapped values would land in the wrong columns without an error.
    // The same holds for the lists below.
    BulkInsert bills_{QStringLiteral("kovarin_dingdan"),
                      {"udrfnbr",  "udtwh",    "udthtainum", "udwaiter", "udusnbr", "uddcczy",
                       "udssy",    "udnumber", "udday",      "uddesc",   "udflag",  "udysjine",
                       "udzhjine", "udssjine", "uddazhe",    "udml",     "udzkl",   "udxkflag",
                       "udhgnbr",  "udjztime", "udczflag",   "udname"}};
    BulkInsert lines_{QStringLiteral("kovarin_detail"),
                      {"derfnbr",  "deudnbr",  "despnbr",   "despname", "dekouwei", "dezuofa",   "dejiajia",
                       "demany",   "deprice",  "dejine",    "deunit",   "dechuda",  "deutnbr",   "dezsnbr",
                       "dezhjine", "deqcflag", "dezkl",     "decdflag", "deczyid",  "deczyname", "dedytime",
                       "dewctime", "dehcrid",  "dehcrname", "dehcnum",  "demany2",  "deunit2"}};
    // One row per line and promotion; a line whose category has no promotion gets none.
    BulkInsert links_{QStringLiteral("kovarin_screlation"), {"scdenbr", "sccxnbr"}};
    BulkInsert payments_{QStringLiteral("kovarin_sybb"),
                         {"syrfnbr", "syudnbr", "syhuiyuanid", "syhuiyuanname", "syid", "syy", "syfkfs",
                          "syfkjine", "syys", "syzhjine", "syss", "syml", "syzhl", "sytime", "syflag",
                          "sydesc"}};
    BulkInsert points_{
        QStringLiteral("kovarin_jifen"),
        {"jfrfnbr", "jfhycardno", "jfhgnbr", "jfmany", "jfjsr", "jfdate", "jfudnbr", "jfdesc", "jfflag"}};
    BulkInsert topUps_{QStringLiteral("kovarin_chuzhi"),
                       {"czrfnbr", "czhgnbr", "czmany", "czjsr", "czdate", "czflag", "czdesc"}};
};

// The till refuses a debit below the member's credit limit, so a member who is short tops up at the
// member desk first, that day, in whole steps.
QString Generator::debit(const Member &member, const Money &amount, const QDateTime &paid,
                         const Named &cashier) {
    // A reference into the hash, so the changes below stay for the member's next bill.
    Money &balance = balanceOf_[member.key];
    // What the amount takes beyond balance and credit together. With balance 100, limit 200 and
    // amount 950 the member is short by 650; at exactly 0 the debit still fits and brings the
    // balance to minus limit.
    const Money shortBy = amount - balance - member.limit;
    if (shortBy > Money()) {
        // Whole steps in the shortfall plus one, so the top-up is always more than the shortfall:
        // 650 gives (1 + 1) * 500 = 1000, and exactly 500 also gives 1000.
        const Money topUp = Money::FromUnits((shortBy.units() / kTopUpStep.units() + 1) * kTopUpStep.units());
        if (const QString status = topUps_.add(
                {QStringLiteral("cz") + QString::number(++topUpKey_).rightJustified(8, '0'), member.key,
                 topUp.bound(), cashier.name, paid.date().toString(Qt::ISODate), "正常", ""});
            !IsOk(status))
            return status;
        // Only after the top-up row was accepted. In the example the balance goes from 100 to 1100
        // and, after the debit, to 150, while movedOf_ gains 1000 - 950 = 50.
        balance += topUp;
        movedOf_[member.key] += topUp;
    }
    balance -= amount;
    movedOf_[member.key] -= amount;
    return kOk;
}

// Of the 100 slots 40 fall to lunch (10:30 to 14:00), 55 to dinner (17:00 to 21:30) and 5 to the
// late hours (21:30 to 01:30).
QDateTime Generator::openingTime(const QDate &day) {
    // Lunch, dinner, and a few guests after midnight, who still belong to this business day.
    const int slot = uniform(0, 99);
    int minute;
    if (slot < 40)
        minute = uniform(10 * 60 + 30, 14 * 60);
    else if (slot < 95)
        minute = uniform(17 * 60, 21 * 60 + 30);
    else
        minute = uniform(21 * 60 + 30, 25 * 60 + 30);
    // Minutes past 24 * 60 run over into the next calendar date: minute 1500 is 01:00 of the day
    // after.
    return QDateTime(day, QTime(0, 0)).addSecs(minute * 60 + uniform(0, 59));
}

// Adds one whole bill to the batches. The lines come first because the header and the payments
// need their totals; the debit and the points follow from the payment.
QString Generator::bill(const QDateTime &opened) {
    // The date of opening and not the business day: a bill opened at 00:40 carries the next date
    // and takes that date's first numbers, and the next business day counts on from there, so no
    // number comes twice.
    const QString date = opened.date().toString(QStringLiteral("yyyyMMdd"));
    const QString billKey = date + QString::number(++billsOfDate_[date]).rightJustified(4, '0');
    const Named &table = pick(m_.tables);
    const Named &waiter = pick(m_.staff);
    const Named &cashier = m_.staff.first();
    const bool member = !m_.members.isEmpty() && chance(0.15);
    // For a guest this stays a default Member, whose perPoint of zero also keeps points away.
    const Member memberRow = member ? pick(m_.members) : Member{};
    // About 4 bills in 100 get 90 percent, another 4 get 88 percent, and the rest pay in full.
    const Rate discount = Rate::Whole(chance(0.08) ? (chance(0.5) ? 90 : 88) : 100);
    const QDateTime saved = opened.addSecs(uniform(60, 300));
    // At least 35 minutes after opening. A dish is crossed off at most 5 + 30 minutes after
    // opening, so no bill is paid before its dishes are out; keep this when changing one of the
    // ranges.
    const QDateTime paid = opened.addSecs(uniform(35 * 60, 100 * 60));

    // Totals at menu price and after discount, over the lines the guest pays for.
    Money before, after;
    const int lineCount = uniform(6, 14);
    for (int n = 1; n <= lineCount; ++n) {
        const Item &item = pick(m_.items);
        const QString lineKey = billKey + QString::number(n).rightJustified(3, '0');
        const Quantity quantity = Quantity::Whole(chance(0.2) ? 2 : 1);
        const Money amount = Multiply<Money>(item.price, quantity);
        // The discount is taken line by line and the bill adds up the results, so its total agrees
        // with its lines to the last unit.
        const Money discounted = Discounted(amount, discount);
        const bool gift = !m_.giftReasons.isEmpty() && chance(0.015);
        // Drawn only for a line that is no gift, so a line never carries both reasons.
        const bool returned = !gift && !m_.returnReasons.isEmpty() && chance(0.01);
        const QDateTime crossed = saved.addSecs(uniform(8 * 60, 30 * 60));
        // A return reason marks a returned line, a gift reason a gift; a returned dish is never crossed off.
        const QVariant returnReason = returned ? QVariant(pick(m_.returnReasons)) : QVariant();
        const QVariant giftReason = gift ? QVariant(pick(m_.giftReasons)) : QVariant();
        const QVariant crossedOff = returned ? QVariant() : QVariant(stamp(crossed));
        // Gifts and returned lines keep their full amounts here; their reason columns tell them
        // apart, and the totals below leave them out.
        QString status = lines_.add({lineKey,
                                     billKey,
                                     item.key,
                                     item.name,
                                     "",
                                     "",
                                     Money().bound(),
                                     quantity.bound(),
                                     item.price.bound(),
                                     amount.bound(),
                                     item.unit,
                                     "已打印",
                                     returnReason,
                                     giftReason,
                                     discounted.bound(),
                                     "叫起",
                                     discount.bound(),
                                     "已存",
                                     waiter.key,
                                     waiter.name,
                                     stamp(saved),
                                     crossedOff,
                                     waiter.key,
                                     waiter.name,
                                     1, // dehcnum: the table-count factor, 1 as every line writer writes it
                                     Quantity::Whole(1).bound(), // demany2: 1, as the till orders a line
                                     item.unit2});
        if (!IsOk(status))
            return status;
        for (const QString &promotion : m_.promotionsOfCategory.value(item.category))
            if (status = links_.add({lineKey, promotion}); !IsOk(status))
                return status;
        // Gifts and returned lines are not charged. If a bill had no other lines, both totals
        // would stay zero, and the code below copes with that.
        if (!gift && !returned) {
            before += amount;
            after += discounted;
        }
    }
    // A total of 187.44 is received as 187, and the 0.44 goes into rounding, so received plus
    // rounding always gives the discounted total.
    const Money received = after.rounded(kYuan, RoundMode::CutToUnit); // the jiao and fen are let off
    const Money rounding = after - received;
    const QVariant memberKey = member ? QVariant(memberRow.key) : QVariant();
    const QVariant memberName = member ? QVariant(memberRow.name) : QVariant();
    const int guests = uniform(1, 10);
    const QString discountFlag = discount < Rate::Whole(100) ? QStringLiteral("是") : QStringLiteral("否");
    QString status = bills_.add({billKey,
                                 table.key,
                                 table.name,
                                 waiter.name,
                                 waiter.key,
                                 waiter.name,
                                 cashier.name,
                                 guests,
                                 stamp(opened),
                                 "",
                                 "完成",
                                 before.bound(),
                                 after.bound(),
                                 received.bound(),
                                 discountFlag,
                                 rounding.bound(),
                                 discount.bound(),
                                 "未消库",
                                 memberKey,
                                 stamp(paid),
                                 "否",
                                 memberRow.name});
    if (!IsOk(status))
        return status;

    // One payment, or cash and a second method; the bill's figures stand on the first row and are 0 on
    // the second, as checkout writes them. The card and the charge are a member's alone.
    const QString payDate = paid.date().toString(QStringLiteral("yyyyMMdd"));
    QString method = m_.payments.value(0, QStringLiteral("现金"));
    // A chance is drawn only when the branches before it failed. With both methods on offer, a
    // member pays by card in 70 of 100 cases, by charge in 30 percent of the rest, and otherwise
    // like a guest.
    if (member && m_.payments.contains(kPayByCard) && chance(0.7))
        method = kPayByCard;
    else if (member && m_.payments.contains(kPayByCharge) && chance(0.3))
        method = kPayByCharge;
    else if (m_.payments.size() > 1 && chance(0.25))
        method = pick(m_.payments);
    // The free draw above can hand a guest one of the two member methods; there is no account to
    // debit, so the bill goes back to the first method.
    if (!member && (method == kPayByCard || method == kPayByCharge))
        method = m_.payments.value(0, QStringLiteral("现金"));
    const bool storedValue = method == kPayByCard || method == kPayByCharge;
    // A tenth of the bills from 100 yuan up. For 187 the half is 93.5, cut to 93 for the first
    // row, which leaves 94 in cash.
    const bool split = received >= Money::Whole(100) && chance(0.1);
    // Half in whole yuan by the second method, the rest in cash.
    const Money first =
        split ? Money::FromUnits(received.units() / 2).rounded(kYuan, RoundMode::CutToUnit) : received;
    // Payments are numbered by the date of paying, which may be the day after the bill's own date.
    // Both rows of a split bill draw from this counter.
    status =
        payments_.add({payDate + QString::number(++paymentsOfDate_[payDate]).rightJustified(6, '0'), billKey,
                       memberKey, memberName, cashier.key, cashier.name, method, first.bound(),
                       before.bound(), after.bound(), received.bound(), rounding.bound(), Money().bound(),
                       stamp(paid), "正常", method == kPayByCharge ? QVariant(memberRow.name) : QVariant()});
    // The two amounts add up to what was received. Thanks to the zeros, sums of the bill figures
    // over the payment rows count a split bill once.
    if (IsOk(status) && split)
        status =
            payments_.add({payDate + QString::number(++paymentsOfDate_[payDate]).rightJustified(6, '0'),
                           billKey, memberKey, memberName, cashier.key, cashier.name, QStringLiteral("现金"),
                           (received - first).bound(), Money().bound(), Money().bound(), Money().bound(),
                           Money().bound(), Money().bound(), stamp(paid), "正常", QVariant()});
    if (!IsOk(status))
        return status;
    // Only the first part is debited, since the rest of a split bill was paid in cash.
    if (storedValue)
        if (status = debit(memberRow, first, paid, cashier); !IsOk(status))
            return status;
    // Points as the till awards them: whole points of the member's standard in what was received.
    const qint64 points =
        member && memberRow.perPoint > Money() ? received.units() / memberRow.perPoint.units() : 0;
    // With 187 received and a standard of 10 a member gets 18 points; the remainder is dropped and
    // not carried to the next bill. The zero check above also guards the division.
    if (points > 0) {
        pointsOf_[memberRow.key] += points;
        status = points_.add({QStringLiteral("jf") + QString::number(++pointsKey_).rightJustified(8, '0'), "",
                              memberRow.key, points, cashier.name, stamp(paid), billKey, "", "正常"});
    }
    return status;
}

QString Generator::day(const QDate &businessDay, int bills) {
    QVector<QDateTime> times;
    for (int i = 0; i < bills; ++i)
        times << openingTime(businessDay);
    // Bills are numbered as they are made, so sorting first lets the numbers of a date rise with
    // the opening times.
    std::sort(times.begin(), times.end());
    for (const QDateTime &t : times)
        if (const QString status = bill(t); !IsOk(status))
            return status;
    return kOk;
}

// Adds the run's points and net movements to the stored values, with null counting as zero. It
// must run only once: the sums are not cleared, so a second call would add them again.
QString Generator::settleMembers() {
    for (auto it = pointsOf_.cbegin(); it != pointsOf_.cend(); ++it)
        if (const QString s = RunSql(
                QStringLiteral(
                    "update kovarin_hygl set hgjifen = round(coalesce(hgjifen, 0) + ?, 2) where hgrfnbr = ?"),
                {it.value(), it.key()});
            !IsOk(s))
            return s;
    // The movement is written, not the running balance, as the update adds to the stored amount:
    // 100 stored and 50 moved give the 150 that debit() arrived at.
    for (auto it = movedOf_.cbegin(); it != movedOf_.cend(); ++it)
        if (const QString s = RunSql(
                QStringLiteral(
                    "update kovarin_hygl set hgmany = round(coalesce(hgmany, 0) + ?, 2) where hgrfnbr = ?"),
                {it.value().bound(), it.key()});
            !IsOk(s))
            return s;
    return kOk;
}

} // namespace

// Reads the menu, writes the days one transaction at a time and settles the members at the end.
// The first failure ends the run and leaves the days before it committed.
QString WriteBills(const DemoOptions &options, std::mt19937 &random, const Progress &progress) {
    Menu menu;
    QString status = loadMenu(&menu);
    if (!IsOk(status))
        return status;
    // The top-ups' keys go on from the master data's.
    qint64 lastTopUp = 0;
    status = load(QStringLiteral("select czrfnbr from kovarin_chuzhi"), [&](const RecordSet &r) {
        // Drops the two-letter prefix, so cz00000012 counts as 12. Text that is no number converts
        // to 0 and cannot raise the maximum.
        lastTopUp = std::max(lastTopUp, r.text("czrfnbr").mid(2).toLongLong());
    });
    if (!IsOk(status))
        return status;
    Generator generator(menu, random, lastTopUp);
    // Counts the last day in: 31 days ending on January 31 start on January 1.
    const QDate first = options.lastDay.addDays(1 - options.days);
    for (int i = 0; i < options.days; ++i) {
        const QDate day = first.addDays(i);
        // Fridays and Saturdays are busier, Mondays quieter.
        const double load = day.dayOfWeek() >= 5 && day.dayOfWeek() <= 6 ? 1.3
                            : day.dayOfWeek() == 1                       ? 0.8
                                                                         : 0.95;
        // The fraction is cut off. With 274 bills a day, a Friday has 302 to 409 and a Monday 186
        // to 252.
        const int bills =
            int(options.billsPerDay * load * std::uniform_real_distribution<double>(0.85, 1.15)(random));
        // Bills and flush share one transaction, so a day is stored whole or not at all. A
        // rollback does not reset the generator's counters, which is why the run stops on a
        // failure instead of trying the day again.
        status = Committed([&] {
            const QString written = generator.day(day, bills);
            return IsOk(written) ? generator.flush() : written;
        });
        if (!IsOk(status))
            return status;
        // Reports after every tenth day and after the last: a run of 25 days reports at 10, 20 and
        // 25.
        if (progress && ((i + 1) % 10 == 0 || i + 1 == options.days))
            progress(QStringLiteral("演示账单：%1/%2 天，%3 张账单，%4 行")
                         .arg(i + 1)
                         .arg(options.days)
                         .arg(generator.billCount())
                         .arg(generator.lineCount()));
    }
    return Committed([&] { return generator.settleMembers(); });
}

} // namespace lumora::setup::demo
