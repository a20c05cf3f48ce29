// Supplier payments against vouchers: the unpaid vouchers offered, the save that links only what is
// still there to pay and moves the payable by what it linked, numbers that never come back after an
// archive, the query with its valid-only total, and the void that gives the payable back once, also
// when two stations race.
#include "db/status.h"
#include "local_zone.h"
#include "stock/bookstock.h"
#include "stock/payablereports.h"
#include "stock/payments.h"
#include "stock/voucherqueries.h"
#include "stock/voucherrecords.h"
#include "test_database.h"

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::stock;
using lumora::testing::DatabaseTest;
using lumora::testing::RunStations;

namespace {

// The second supplier exists to be left alone: one voucher of 70 hangs on it, and its payable must
// still read 0 after a payment of the first supplier that ticked that voucher too.
const QString kUser = "us900001", kRoom = "fk000001", kSupplier = "hg000001", kOther = "hg000002";
// Both bounds belong to the window. kIn300 sits on the first second and kInEdge on the last, while
// kInAfter falls one second past the end, so a bound treated as exclusive, or a window a second
// too long, changes the offered list.
const QString kStart = "2024-05-01 00:00:00", kEnd = "2024-05-31 23:59:59";

// The vouchers every test starts from.
const QString kIn300 = "20240501000001", kIn500 = "20240502000002", kRet200 = "20240503000003",
              kInVoid = "20240504000004", kInPaid = "20240505000005", kInOther = "20240506000006",
              kTransferred = "20240507000007", kInNull = "20240508000008", kInEdge = "20240531000009",
              kInAfter = "20240601000010";

} // namespace

// Fixture that gives each test ten vouchers and a payable of 1000 for kSupplier. Expected balances
// count down from there: paying an inbound voucher lowers the payable, settling a return raises
// it. Tests that loop either put these rows back themselves or void what they paid.
class Payments : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // Returning from the base SetUp does not end this one, so a skip or fatal failure there
        // has to be checked here before any statement is sent to the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("insert into kovarin_fkf (fkrfnbr, fkname, fkorder) values (?, '干货库', 1)", {kRoom});
        exec("insert into kovarin_ufrelation (ufusnbr, uffknbr) values (?, ?)", {kUser, kRoom});
        exec("insert into kovarin_ghs (hgrfnbr, hgname, hgyfye) values (?, '甲', 1000), (?, '乙', 0)",
             {kSupplier, kOther});
        voucher(kIn300, kInbound, "2024-05-01 00:00:00", "300");
        voucher(kIn500, kInbound, "2024-05-02 08:00:00", "500");
        voucher(kRet200, kReturn, "2024-05-03 08:00:00", "200");
        voucher(kInVoid, kInbound, "2024-05-04 08:00:00", "40", kSupplier, kVoid);
        voucher(kInPaid, kInbound, "2024-05-05 08:00:00", "50");
        // The link names a payment that has no row in kovarin_yfjl, so that table starts empty.
        // The resets in later tests spare exactly this number, which keeps kInPaid paid
        // throughout.
        exec("update kovarin_ylmaster set ylyfnbr = '20240401001' where ylmarfnbr = ?", {kInPaid});
        voucher(kInOther, kInbound, "2024-05-06 08:00:00", "70", kOther);
        // The transfer carries the supplier's key and a date inside the window, so its type is
        // what has to keep it out of the offer and out of a payment.
        voucher(kTransferred, kTransfer, "2024-05-07 08:00:00", QString(), kSupplier);
        voucher(kInNull, kInbound, "2024-05-08 08:00:00", QString());
        voucher(kInEdge, kInbound, kEnd, "9.99");
        voucher(kInAfter, kInbound, "2024-06-01 00:00:00", "1");
    }

    // Writes the voucher row directly, without the save path. An empty total is stored as NULL,
    // not as zero; any other text must parse as money, because the result is dereferenced
    // unchecked. The payment link is not among the columns written.
    void voucher(const QString &key, const QString &type, const QString &at, const QString &total,
                 const QString &supplier = kSupplier, const QString &state = kValid) {
        exec("insert into kovarin_ylmaster (ylmarfnbr, ylmatype, ylmadate, ylmato, ylmaghs, ylmajsr, "
             "ylmaflag, "
             "yljine) values (?, ?, ?, ?, ?, '库管', ?, ?)",
             {key, type, at, kRoom, supplier, state,
              total.isEmpty() ? QVariant() : db::Money::Parse(total)->bound()});
    }
    // The supplier is fixed to kSupplier, so a foreign voucher can get in only through the ticked
    // list. The date matters beyond being stored: its day forms the first eight digits of the
    // payment's number.
    PaymentDraft draft(const QStringList &vouchers, const QString &at = "2024-06-02 10:30:00") {
        return {kSupplier, "库管", QDateTime::fromString(at, "yyyy-MM-dd HH:mm:ss"), vouchers};
    }
    QString balance(const QString &supplier = kSupplier) {
        return db::Money::FromValueOrZero(
                   scalar("select hgyfye from kovarin_ghs where hgrfnbr = ?", {supplier}))
            .text();
    }
    // Trimmed, so a link of blanks compares equal to "" and a key read back with padding still
    // equals the key that was saved.
    QString linkOf(const QString &voucher) {
        return scalar("select ylyfnbr from kovarin_ylmaster where ylmarfnbr = ?", {voucher}).trimmed();
    }
    QString count(const QString &table) { return scalar("select count(*) from " + table); }
    // Keeps the order of the rows, so comparing the result with a list checks the sorting as well
    // as the content.
    static QStringList keys(const QVector<PaymentVoucher> &rows) {
        QStringList out;
        for (const PaymentVoucher &v : rows)
            out << v.key;
        return out;
    }
};

// Offered: this supplier's valid, unsettled inbound and return vouchers inside the window, bounds
// included, inbound first.
TEST_P(Payments, OffersOnlyTheSuppliersUnpaidVouchersOfTheWindow) {
    QVector<PaymentVoucher> rows;
    ASSERT_EQ(ReadUnpaidVouchers(kSupplier, kStart, kEnd, &rows), db::kOk);
    // Type sorts before date: the return of 3 May comes last, after the inbound voucher of 31 May.
    EXPECT_EQ(keys(rows), (QStringList{kIn300, kIn500, kInNull, kInEdge, kRet200}));
    EXPECT_FALSE(rows[2].amount.has_value()) << "a NULL total stays NULL";
    EXPECT_EQ(rows[0].at, "2024-05-01 00:00:00");
    // 300 + 500 + 9.99 - 200 = 609.99: the return is subtracted and the NULL total adds nothing.
    EXPECT_EQ(NetOf(rows).text(), "609.99");
}

// NULL, '' and blanks in a voucher's payment link alike mean unpaid: the voucher is offered, reported
// unpaid, paid and let through to its void; a payment's number there means paid to every reader.
TEST_P(Payments, AnEmptyLinkIsUnpaidToEveryReader) {
    // The link is held as a QVariant so that NULL and the empty string reach the database as two
    // different values.
    struct Case {
        const char *trace;
        QVariant link;
        bool paid;
    };
    const Case cases[] = {{"NULL", QVariant(), false},
                          {"empty", QString(""), false},
                          {"blanks", QString("   "), false},
                          {"a payment's number", QString("20240401001"), true}};
    PayableReportFilter report;
    report.start = kStart;
    report.end = kEnd;
    report.suppliers = {kSupplier};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.trace);
        // Sets the link by hand, so each case tests one stored form and not whatever the payment
        // code itself would write when it releases a voucher.
        exec("update kovarin_ylmaster set ylyfnbr = ? where ylmarfnbr = ?", {c.link, kIn300});
        QVector<PaymentVoucher> offered;
        ASSERT_EQ(ReadUnpaidVouchers(kSupplier, kStart, kEnd, &offered), db::kOk);
        EXPECT_EQ(keys(offered).contains(kIn300), !c.paid);
        QString status;
        const auto rs = QueryUnpaidVouchers(report, &status);
        ASSERT_EQ(status, db::kOk);
        QStringList reported;
        for (; !rs->eof(); rs->moveNext())
            reported << rs->text("ylmarfnbr").trimmed();
        EXPECT_EQ(reported.contains(kIn300), !c.paid);
        // This only asks whether a void would be refused. The voucher stays valid, which the save
        // right below depends on, since a void voucher cannot be paid.
        EXPECT_EQ(VoidPaymentRefusal(kIn300, kUser).status, c.paid ? kVoucherPaid : db::kOk);
        SavedPayment saved;
        const db::Outcome out = SavePayment(draft({kIn300}), &saved);
        EXPECT_EQ(out.ok(), !c.paid) << out.status.toStdString();
        if (out.ok()) {
            EXPECT_EQ(linkOf(kIn300), saved.key);
            // Voiding the payment makes the voucher valid and unpaid again for the next case, and
            // puts the payable back.
            ASSERT_TRUE(VoidPayment(saved.key).ok());
        }
    }
}

// Each save starts from the fixture: what it links, what it stores and how the payable moves.
TEST_P(Payments, SaveLinksWhatIsStillUnpaidAndMovesThePayableByIt) {
    // The linked list is in the order the save reports, by type and then date, not in the order
    // ticked: kInNull before kIn300 comes back as kIn300, kInNull. The balance is the payable
    // after the save, starting from 1000.
    struct Case {
        const char *trace;
        QStringList ticked;
        QString refusal; // empty: saved
        QStringList linked;
        QString amount, balance;
    };
    // For the mixed case 300 + 500 - 200 = 600 is paid and 1000 - 600 = 400 remains. A return
    // alone gives a payment of -200, and subtracting that raises the payable to 1200.
    const Case cases[] = {
        {"inbound and return mixed", {kIn300, kIn500, kRet200}, {}, {kIn300, kIn500, kRet200}, "600", "400"},
        {"returns only raise the payable", {kRet200}, {}, {kRet200}, "-200", "1200"},
        {"a NULL total counts nothing", {kInNull, kIn300}, {}, {kIn300, kInNull}, "300", "700"},
        {"void, paid, foreign and transfer vouchers are left out",
         {kInVoid, kIn300, kInPaid, kInOther, kTransferred},
         {},
         {kIn300},
         "300",
         "700"},
        {"a voucher ticked twice counts once", {kIn500, kIn500}, {}, {kIn500}, "500", "500"},
        {"every ticked voucher taken meanwhile", {kInVoid, kInPaid}, kVouchersTakenMeanwhile, {}, "", "1000"},
        {"nothing ticked", {}, kChooseVouchersToPay, {}, "", "1000"},
        {"blanks are no voucher", {" "}, kChooseVouchersToPay, {}, "", "1000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.trace);
        // In SQL a NULL link is not "<>" to anything, so this touches just the rows that hold some
        // other link and leaves kInPaid with its payment.
        exec("update kovarin_ylmaster set ylyfnbr = null where ylyfnbr <> '20240401001'");
        exec("delete from kovarin_yfjl");
        exec("update kovarin_ghs set hgyfye = 1000 where hgrfnbr = ?", {kSupplier});
        SavedPayment saved;
        const db::Outcome out = SavePayment(draft(c.ticked), &saved);
        EXPECT_EQ(balance(), c.balance);
        EXPECT_EQ(balance(kOther), "0");
        if (!c.refusal.isEmpty()) {
            EXPECT_TRUE(out.refused);
            EXPECT_EQ(out.status, c.refusal);
            EXPECT_EQ(count("kovarin_yfjl"), "0");
            // The one link left is that of kInPaid; a refused save must not have marked any ticked
            // voucher.
            EXPECT_EQ(scalar("select count(*) from kovarin_ylmaster where ylyfnbr is not null"), "1");
            continue;
        }
        ASSERT_TRUE(out.ok()) << out.status.toStdString();
        EXPECT_EQ(saved.linked, c.linked);
        EXPECT_EQ(saved.amount.text(), c.amount);
        EXPECT_EQ(scalar("select yfhgnbr from kovarin_yfjl where yfrfnbr = ?", {saved.key}), kSupplier);
        EXPECT_EQ(scalar("select yfflag from kovarin_yfjl where yfrfnbr = ?", {saved.key}), kValid);
        // Goes through Money on the way to text, so trailing zeros in the way a database writes
        // the amount do not matter.
        EXPECT_EQ(db::Money::FromValueOrZero(
                      scalar("select yfjine from kovarin_yfjl where yfrfnbr = ?", {saved.key}))
                      .text(),
                  c.amount);
        // Reads the vouchers back by the payment's number, so the stored links have to agree with
        // the list the save returned.
        QVector<PaymentVoucher> settled;
        ASSERT_EQ(ReadPaymentVouchers(saved.key, &settled), db::kOk);
        EXPECT_EQ(keys(settled), c.linked) << "by type, then date";
        for (const QString &v : c.linked)
            EXPECT_EQ(linkOf(v), saved.key) << v.toStdString();
        EXPECT_EQ(linkOf(kInPaid), "20240401001") << "the other payment keeps its voucher";
    }
}

// The payment date numbers the payment; the drawer never hands out a number the archive moved to the
// history twin, and refuses the thousandth of a day rather than widen it.
TEST_P(Payments, NumbersFollowThePaymentDateAndNeverComeBack) {
    // The vouchers are from 2024 and the payments are dated 2008, so a number beginning 20080315
    // can come only from the payment date.
    SavedPayment first, second, third;
    ASSERT_TRUE(SavePayment(draft({kIn300}, "2008-03-15 09:00:00"), &first).ok());
    ASSERT_TRUE(SavePayment(draft({kIn500}, "2008-03-15 18:00:00"), &second).ok());
    EXPECT_EQ(first.key, "20080315001");
    EXPECT_EQ(second.key, "20080315002");
    // Cuts the text to whole seconds and turns an ISO "T" into a blank, so the comparison does not
    // depend on how the time is rendered.
    EXPECT_EQ(
        scalar("select yfdate from kovarin_yfjl where yfrfnbr = ?", {first.key}).left(19).replace('T', ' '),
        "2008-03-15 09:00:00");

    // The archive moves both to the twin; the counter forgets (an older program's database).
    exec("insert into kovarin_yfjl1 select * from kovarin_yfjl");
    exec("delete from kovarin_yfjl");
    // With the live rows and the counter both gone, the history twin is the only place that still
    // knows 001 and 002. A drawer that did not look there would hand out 20080315001 again.
    exec("delete from kovarin_keycounter");
    ASSERT_TRUE(SavePayment(draft({kRet200}, "2008-03-15 20:00:00"), &third).ok());
    EXPECT_EQ(third.key, "20080315003");

    exec("insert into kovarin_yfjl1 (yfrfnbr, yfhgnbr, yfflag) values ('20080316999', ?, ?)",
         {kSupplier, kValid});
    exec("delete from kovarin_keycounter");
    // Taken after the three payments of 15 March, when the payable stands at 1000 - 300 - 500 +
    // 200 = 400; the failed save has to leave it there.
    const QString before = balance();
    const db::Outcome full = SavePayment(draft({kInNull, kInEdge}, "2008-03-16 08:00:00"));
    EXPECT_FALSE(full.ok());
    // The one row is the third payment, since the first two now live in the twin. The count, the
    // link and the balance together show that the failed save left nothing behind.
    EXPECT_EQ(count("kovarin_yfjl"), "1");
    EXPECT_EQ(linkOf(kInEdge), "");
    EXPECT_EQ(balance(), before);
}

// Two stations paying overlapping vouchers at once: each voucher is settled once, and the payable
// moves by exactly what the stored payments hold.
TEST_P(Payments, TwoStationsPayingTheSameVoucherSettleItOnce) {
    // Repeated because a single run may let one station finish before the other starts, and then
    // nothing overlaps.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        exec("update kovarin_ylmaster set ylyfnbr = null where ylyfnbr <> '20240401001'");
        // Earlier payments are marked void, not deleted. Their numbers stay taken, and the sum
        // over valid payments further down counts this round alone.
        exec("update kovarin_yfjl set yfflag = ?", {kVoid});
        exec("update kovarin_ghs set hgyfye = 1000 where hgrfnbr = ?", {kSupplier});
        db::Outcome out[2];
        SavedPayment saved[2];
        const QStringList ticked[2] = {{kIn300, kIn500}, {kIn500, kRet200}};
        // Each station writes only its own slot of out and saved, so the two threads share nothing
        // but the database.
        RunStations(2, [&](int s) { out[s] = SavePayment(draft(ticked[s]), &saved[s]); });
        ASSERT_TRUE(out[0].ok()) << out[0].status.toStdString();
        ASSERT_TRUE(out[1].ok()) << out[1].status.toStdString();
        EXPECT_NE(saved[0].key, saved[1].key);
        const int winner = saved[0].linked.contains(kIn500) ? 0 : 1;
        EXPECT_FALSE(saved[1 - winner].linked.contains(kIn500)) << "one payment settles it";
        EXPECT_EQ(linkOf(kIn500), saved[winner].key);
        // The sum is the same whoever wins kIn500: 800 and -200 if station 0 takes it, 300 and 300
        // if station 1 does.
        EXPECT_EQ(saved[0].amount + saved[1].amount, db::Money::Whole(600));
        EXPECT_EQ(balance(), "400");
        const db::Money stored = db::Money::FromValueOrZero(
            scalar("select sum(yfjine) from kovarin_yfjl where yfflag = ?", {kValid}));
        EXPECT_EQ(stored, db::Money::Whole(600));
    }
    // The same single voucher from both: one is paid, the other refused with nothing written.
    exec("update kovarin_yfjl set yfflag = ?", {kVoid});
    exec("update kovarin_ghs set hgyfye = 1000 where hgrfnbr = ?", {kSupplier});
    db::Outcome out[2];
    RunStations(2, [&](int s) { out[s] = SavePayment(draft({kInEdge})); });
    // Exactly one of the two may succeed; both succeeding or both failing makes the values equal
    // and fails the check.
    EXPECT_NE(out[0].ok(), out[1].ok());
    EXPECT_EQ((out[0].ok() ? out[1] : out[0]).status, kVouchersTakenMeanwhile);
    EXPECT_EQ(balance(), "990.01");
    EXPECT_EQ(scalar("select count(*) from kovarin_yfjl where yfflag = ?", {kValid}), "1");
}

// The void releases exactly the payment's vouchers and gives the stored amount back once; a voucher
// stays unvoidable while a payment covers it.
TEST_P(Payments, VoidGivesBackOnceAndReleasesTheVouchers) {
    SavedPayment paid, kept;
    ASSERT_TRUE(SavePayment(draft({kIn300, kIn500, kRet200}), &paid).ok());
    ASSERT_TRUE(SavePayment(draft({kInEdge}), &kept).ok());
    // 1000 - 600 for the mixed payment - 9.99 for the other = 390.01. The second payment is there
    // to show that voiding the first leaves its link and amount alone.
    EXPECT_EQ(balance(), "390.01");
    const db::Outcome paidVoid = VoidVoucher(kIn300, kUser);
    EXPECT_EQ(paidVoid.status, kVoucherPaid);

    qint64 released = 0;
    ASSERT_TRUE(VoidPayment(paid.key, &released).ok());
    EXPECT_EQ(released, 3);
    EXPECT_EQ(balance(), "990.01");
    EXPECT_EQ(scalar("select yfflag from kovarin_yfjl where yfrfnbr = ?", {paid.key}), kVoid);
    for (const QString &v : {kIn300, kIn500, kRet200})
        EXPECT_EQ(linkOf(v), "") << v.toStdString();
    EXPECT_EQ(linkOf(kInEdge), kept.key);
    EXPECT_EQ(linkOf(kInPaid), "20240401001");

    // A second void must change nothing. Giving the 600 back again would lift the payable from
    // 990.01 to 1590.01.
    const db::Outcome again = VoidPayment(paid.key);
    EXPECT_TRUE(again.refused);
    EXPECT_EQ(again.status, kPaymentAlreadyVoid);
    EXPECT_EQ(VoidPayment("20990101001").status, kPaymentGone);
    EXPECT_EQ(balance(), "990.01");
    EXPECT_TRUE(VoidVoucher(kIn300, kUser).ok()) << "unpaid again, so it may be voided";

    // A payment whose supplier row is gone is not voided half-way.
    exec("delete from kovarin_ghs where hgrfnbr = ?", {kSupplier});
    EXPECT_EQ(VoidPayment(kept.key).status, kVoidSupplierGone);
    EXPECT_EQ(linkOf(kInEdge), kept.key);
    EXPECT_EQ(scalar("select yfflag from kovarin_yfjl where yfrfnbr = ?", {kept.key}), kValid);
}

// Two stations void the same payment at once: one succeeds, the other is told it is already void.
// The payment of 300 - 200 = 100 takes the payable to 900 and one void returns it to 1000, where
// two would show 1100. The winning void also frees the vouchers, so the next round needs no reset.
TEST_P(Payments, TwoStationsVoidingOnePaymentGiveBackOnce) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        SavedPayment paid;
        ASSERT_TRUE(SavePayment(draft({kIn300, kRet200}), &paid).ok());
        EXPECT_EQ(balance(), "900");
        db::Outcome out[2];
        RunStations(2, [&](int s) { out[s] = VoidPayment(paid.key); });
        EXPECT_NE(out[0].ok(), out[1].ok())
            << out[0].status.toStdString() << " / " << out[1].status.toStdString();
        EXPECT_EQ((out[0].ok() ? out[1] : out[0]).status, kPaymentAlreadyVoid);
        EXPECT_EQ(balance(), "1000");
    }
}

// The query: the window, the handler's part and the state narrow it; the total counts valid
// payments only, while void ones show with their state.
TEST_P(Payments, QueryNarrowsAndTotalsValidPaymentsOnly) {
    // Rows are written directly to fix their keys, handlers and states. 20240503001 is dated 31
    // May, so the window has to go by the stored date and not by the key. The last row lies inside
    // the window but belongs to the other supplier.
    exec("insert into kovarin_yfjl (yfrfnbr, yfhgnbr, yfjsr, yfdate, yfjine, yfflag) values "
         "('20240501001', ?, '张三', '2024-05-01 00:00:00', 100, ?), "
         "('20240502001', ?, '李四', '2024-05-02 08:00:00', 200, ?), "
         "('20240503001', ?, '张三丰', '2024-05-31 23:59:59', 50, ?), "
         "('20240601001', ?, '张三', '2024-06-01 00:00:00', 7, ?), "
         "('20240503002', ?, '张三', '2024-05-03 00:00:00', 9, ?)",
         {kSupplier, kValid, kSupplier, kVoid, kSupplier, kValid, kSupplier, kValid, kOther, kValid});
    struct Case {
        const char *trace;
        QString handler, state;
        QStringList keys;
        QString total;
    };
    // The totals are 100 + 50 = 150; the void 200 is listed but adds nothing. Handler and state
    // are given with blanks around them in two cases and must still match. Used as a raw LIKE
    // pattern, "三_" would match 张三丰, so an empty result proves the escaping.
    const Case cases[] = {
        {"everything in the window", "", "", {"20240501001", "20240502001", "20240503001"}, "150"},
        {"valid", "", " 正常 ", {"20240501001", "20240503001"}, "150"},
        {"void", "", "作废", {"20240502001"}, "0"},
        {"handler contains", " 张三 ", "", {"20240501001", "20240503001"}, "150"},
        {"\"_\" is a character, not a pattern", "三_", "", {}, "0"},
        {"an unknown state", "", "挂起", {}, "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.trace);
        QVector<Payment> rows;
        ASSERT_EQ(QueryPayments({kSupplier, kStart, kEnd, c.handler, c.state}, &rows), db::kOk);
        QStringList found;
        for (const Payment &p : rows)
            found << p.key;
        EXPECT_EQ(found, c.keys);
        EXPECT_EQ(ValidTotal(rows).text(), c.total);
    }
    QVector<Payment> valid;
    ASSERT_EQ(ReadValidPayments(kSupplier, &valid), db::kOk);
    // This read takes no window, so the payment of 1 June is included; the void one is not. It
    // runs newest first, the opposite of the query above.
    ASSERT_EQ(valid.size(), 3);
    EXPECT_EQ(valid[0].key, "20240601001") << "newest first";
    EXPECT_EQ(valid[2].at, "2024-05-01 00:00:00");
}

// A payment's and a voucher's time come back as stored, also where the local clock skips an hour or
// runs one twice.
TEST_P(Payments, TimesComeBackAsStoredAcrossTheClockChanges) {
    const fixture::LocalZone zone(fixture::kZoneWithClockChanges);
    // On 31 March 02:00 and 02:30 do not exist on the local clock, and on 27 October 02:30 occurs
    // twice. A time converted through local time on its way in or out could come back an hour off.
    const QStringList times{"2024-03-31 01:59:59", "2024-03-31 02:00:00", "2024-03-31 02:30:00",
                            "2024-03-31 03:00:00", "2024-10-27 02:30:00", "2024-10-27 03:00:00"};
    QStringList keys;
    for (int i = 0; i < times.size(); ++i) {
        // Pads the counter to three digits, giving 20240331001 to 20240331006, so the keys rise in
        // the same order as the times and both reads can be compared with the list as it stands.
        keys << QString("20240331%1").arg(i + 1, 3, 10, QChar('0'));
        exec("insert into kovarin_yfjl (yfrfnbr, yfhgnbr, yfjsr, yfdate, yfjine, yfflag) values "
             "(?, ?, '张三', ?, 1, ?)",
             {keys.last(), kSupplier, times[i], kValid});
        voucher(QString("2024033100000%1").arg(i + 1), kInbound, times[i], "1");
    }
    QVector<Payment> payments;
    ASSERT_EQ(QueryPayments({kSupplier, "2024-01-01 00:00:00", "2024-12-31 23:59:59", "", ""}, &payments),
              db::kOk);
    QStringList paid;
    for (const Payment &p : payments)
        paid << p.at;
    EXPECT_EQ(paid, times);
    QVector<PaymentVoucher> offered;
    ASSERT_EQ(ReadUnpaidVouchers(kSupplier, "2024-03-01 00:00:00", "2024-10-31 23:59:59", &offered), db::kOk);
    QStringList dated;
    // The window also covers the fixture's vouchers of May and June, so only keys beginning with
    // 20240331, the ones added here, are compared.
    for (const PaymentVoucher &v : offered)
        if (v.key.startsWith("20240331"))
            dated << v.at;
    EXPECT_EQ(dated, times);
}

// Instantiates the TEST_P tests above for the database engines; GoogleTest runs a parameterised
// test only through such an instantiation.
LUMORA_ON_BOTH_ENGINES(Payments);
