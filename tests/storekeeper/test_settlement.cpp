// Month-end settlement on a small storeroom history worked out by hand: the computation, the save
// that recomputes, the void, settling again, the query's storeroom scope, the workbooks and the two
// windows.
#include "db/keycodes.h"
#include "db/settings.h"
#include "db/status.h"
#include "platform/messages.h"
#include "report/workbook.h"
#include "report/workbooktemplates.h"
#include "session/session.h"
#include "stock/bookstock.h"
#include "stock/settlementrecords.h"
#include "storekeeper/settlementbook.h"
#include "storekeeper/settlementform.h"
#include "test_database.h"
#include "test_messages.h"
#include "workbook_sheet.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace lumora;
using namespace lumora::storekeeper;
using lumora::testing::DatabaseTest;

namespace {

// The user is linked to S1 and S2 in SetUp but not to S3, so S3 stands for another user's
// storeroom in the refusal cases.
const QString S1 = "fk000001", S2 = "fk000002", S3 = "fk000003";
// A and B share the first category, C and E the second. Listed by category order and then number
// code they come out as A, B, C, E, the order the tests index by.
const QString A = "sp000001", B = "sp000002", C = "sp000003", E = "sp000005";
const QString kUser = "us900001";

// A line's shown values: opening, inbound, outbound, closing (quantity, amount, second unit each)
// and the closing unit price.
std::string Figures(const ShownSettlementLine &s) {
    // Each figure is written with two decimals and joined by blanks, thirteen in all. values runs
    // in threes, so 0 to 2 are the opening, 3 to 5 inbound, 6 to 8 outbound and 9 to 11 the
    // closing.
    QStringList parts;
    for (const db::Money &v : s.values)
        parts << v.fixedText(2);
    parts << s.unitPrice.fixedText(2);
    return parts.join(' ').toStdString();
}

// The map loses the order of the lines, and a second line of the same item would overwrite the
// first. Items() is what checks order and duplicates.
std::map<QString, std::string> FiguresByItem(const QVector<SettlementLine> &lines) {
    std::map<QString, std::string> out;
    for (const SettlementLine &l : lines)
        out[l.item] = Figures(Shown(l));
    return out;
}

QStringList Items(const QVector<SettlementLine> &lines) {
    QStringList out;
    for (const SettlementLine &l : lines)
        out << l.item;
    return out;
}

QDateTime At(const char *text) {
    return QDateTime::fromString(QString::fromLatin1(text), kStockTimeFormat);
}

} // namespace

// Every test starts from the same vouchers. Changing one in SetUp shifts the worked figures below,
// in the workbook rows as well as in the computation.
class Settlement : public DatabaseTest {
protected:
    // When the base class skips or fails fatally, SetUp returns before any insert. GoogleTest does
    // not leave a derived method by itself when the base's SetUp fails, hence the explicit test.
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        session::SetCurrentUser({kUser, "库管"});
        exec("insert into kovarin_fkf (fkrfnbr, fkname, fkorder) values ('fk000001', '干货库', 1), "
             "('fk000002', '冻品库', 2), ('fk000003', '酒水库', 3)");
        // Only S1 and S2 are linked. S3 exists in the storeroom table, so a refusal for it comes
        // from the missing link and not from an unknown key.
        exec("insert into kovarin_ufrelation (ufusnbr, uffknbr) values (?, ?), (?, ?)",
             {kUser, S1, kUser, S2});
        exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values "
             "('lb000001', '干货', '原料类', 1), ('lb000002', '调料', '原料类', 2)");
        // The number codes 01 and 02 repeat in both categories, so sorting by code alone would mix
        // the categories. Only category order first gives A, B, C, E.
        exec("insert into kovarin_sp (sprfnbr, spusnbr, spname_cn, spzjnum, spunit, spunit2) values "
             "('sp000001', 'lb000001', '大米', '01', '斤', '袋'), ('sp000002', 'lb000001', '面粉', '02', "
             "'斤', '袋'), "
             "('sp000003', 'lb000002', '盐', '01', '包', '箱'), ('sp000005', 'lb000002', '花椒', '02', '两', "
             "'包')");
        // A month ends on the 25th at 23:59:59, inclusive. May therefore runs from 2024-04-26
        // 00:00:00 to 2024-05-25 23:59:59.
        exec("insert into kovarin_dict (dttype, dtnbr) values ('结算日期', '25'), ('结算时间', '23:59:59')");
        exec("insert into kovarin_qyxx (uqrfnbr, uqname_cn) values ('qy01', '丽华酒楼')");

        // One at 4.00, dated before April's month began. It still counts in April's inbound,
        // because S1 has no settlement before it: 1 + 10 = 11, and 4.00 + 25.00 = 29.00.
        voucher("v08", kInbound, "2024-03-01 09:00:00", S1, "", kValid,
                {{A, "1", "4.00"}}); // before April's month
        voucher("v01", kInbound, "2024-04-10 10:00:00", S1, "", kValid,
                {{A, "10", "2.50", "1"}, {B, "4", "3.00"}});
        // Together with v11 this probes rounding at two decimals: 1.005 shows as 1.01, 0.004 as
        // 0.00, and the closing 1.001 as 1.00.
        voucher("v10", kInbound, "2024-04-05 10:00:00", S1, "", kValid, {{E, "1.005", "1.00"}});
        voucher("v11", kOutbound, "2024-04-06 10:00:00", S1, "", kValid, {{E, "0.004", "1.00"}});
        voucher("v02", kLoss, "2024-04-20 10:00:00", S1, "", kValid, {{A, "2", "2.50"}});
        voucher("v03", kInbound, "2024-04-25 23:59:59", S1, "", kValid, {{C, "5", "1.00"}}); // at the instant
        // The transfer names S1 as its source, so May counts it as S1's outbound: 3 × 2.50 = 7.50.
        voucher("v04", kTransfer, "2024-05-02 10:00:00", S2, S1, kValid, {{A, "3", "2.50"}});
        // A stocktake gain shows as negative outbound and not as inbound: -1 and -3.00 for B,
        // which raises the closing quantity from 6 to 7.
        voucher("v05", kStocktake, "2024-05-03 10:00:00", S1, "", kValid, {{B, "1", "3.00"}});
        // Void and large on purpose: 50 more of A in May would be plain to see if the flag were
        // ignored.
        voucher("v07", kInbound, "2024-05-05 10:00:00", S1, "", kVoid, {{A, "50", "1.00"}});
        // One second after May's instant, so it tests the far side of the boundary that v03 tests
        // from within.
        voucher("v06", kInbound, "2024-05-26 00:00:00", S1, "", kValid, {{A, "100", "1.00"}}); // June's
    }
    // The session's user is process-wide from the test's view, so it is cleared here and does not
    // carry over into the next test.
    void TearDown() override {
        session::ClearCurrentUser();
        DatabaseTest::TearDown();
    }

    // Quantities and price are text, so a value such as 1.005 does not pass through a binary
    // double on its way to the insert. The second-unit quantity is "0" unless given.
    struct Line {
        QString item;
        const char *many, *price, *many2 = "0";
    };
    // Writes the header first, then one detail row for each line, keyed by the voucher key and a
    // running number: v01 gives v011 and v012. The storeroom goes in `to` even for outbound and
    // loss vouchers; `from` is filled only for a transfer.
    void voucher(const QString &key, const QString &type, const QString &at, const QString &to,
                 const QString &from, const QString &flag, const QVector<Line> &lines) {
        exec("insert into kovarin_ylmaster (ylmarfnbr, ylmatype, ylmadate, ylmaflag, ylmato, ylmastart) "
             "values (?, ?, ?, ?, ?, ?)",
             {key, type, at, flag, to, from});
        int n = 0;
        for (const Line &l : lines)
            exec("insert into kovarin_yldetail (ylderfnbr, yldemanbr, yldespnbr, yldemany, yldeprice, "
                 "yldemany2) "
                 "values (?, ?, ?, ?, ?, ?)",
                 {key + QString::number(++n), key, l.item, l.many, l.price, l.many2});
    }
    // ASSERT_* needs a function returning void, and on failure it leaves only this method, not the
    // test that called it.
    void writeTemplate() {
        QDir().mkpath(station().path("model"));
        const report::WorkbookDescription *d = report::FindWorkbookTemplate(kSettlementWorkbook);
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(report::WriteTemplate(
                      *d, station().path("model/" + report::TemplateFileName(kSettlementWorkbook))),
                  "OK");
    }
};

// The steps build on one another: each save and void changes what the next computation opens from,
// so they cannot be reordered or split without new setup.
TEST_P(Settlement, RoundOfComputeSaveVoidAndSettleAgain) {
    const SettlementMonth april{S1, 2024, 4}, may{S1, 2024, 5};
    SettlementResult result;
    ASSERT_TRUE(ComputeSettlement(april, &result).ok());
    EXPECT_FALSE(result.previous.found);
    EXPECT_EQ(result.end.toString(kStockTimeFormat), "2024-04-25 23:59:59");
    // By category order and number code; every voucher of a storeroom never settled counts, the one
    // at the instant too. E: 1.005 in, 0.004 out, each value rounded on its own (1.01 − 0.00 ≠ 1.00).
    EXPECT_EQ(Items(result.lines), QStringList({A, B, C, E}));
    // A: 1 × 4.00 + 10 × 2.50 = 29.00 in, 2 × 2.50 = 5.00 out, leaving 24.00 for 9. The unit price
    // is closing amount by closing quantity: 24.00 / 9 = 2.67. B, C and E had no outbound that
    // shows at two decimals.
    const std::map<QString, std::string> firstApril{
        {A, "0.00 0.00 0.00 11.00 29.00 1.00 2.00 5.00 0.00 9.00 24.00 1.00 2.67"},
        {B, "0.00 0.00 0.00 4.00 12.00 0.00 0.00 0.00 0.00 4.00 12.00 0.00 3.00"},
        {C, "0.00 0.00 0.00 5.00 5.00 0.00 0.00 0.00 0.00 5.00 5.00 0.00 1.00"},
        {E, "0.00 0.00 0.00 1.01 1.01 0.00 0.00 0.00 0.00 1.00 1.00 0.00 1.00"}};
    EXPECT_EQ(FiguresByItem(result.lines), firstApril);

    // A voucher saved after the computation is in the saved figures; C was removed from the list.
    voucher("v09", kInbound, "2024-04-15 10:00:00", S1, "", kValid, {{B, "2", "3.00"}});
    QString key;
    QVector<SettlementLine> saved;
    // The save takes only item keys, not figures, and works the figures out again. B therefore
    // comes back as 4 + 2 = 6 and 12.00 + 6.00 = 18.00, although the result computed earlier says
    // 4 and 12.00.
    ASSERT_TRUE(SaveSettlement(april, {A, B, E}, kUser, "库管", &key, &saved).ok());
    // The key is year, month and a three-digit running number.
    EXPECT_EQ(key, "202404001");
    EXPECT_EQ(FiguresByItem(saved)[B], "0.00 0.00 0.00 6.00 18.00 0.00 0.00 0.00 0.00 6.00 18.00 0.00 3.00");
    // The header carries the month's instant, not the moment of saving. The lock and the next
    // month's opening both depend on that date.
    EXPECT_EQ(scalar("select ylmadate from kovarin_kfpdmaster where ylmarfnbr = ?", {key}),
              "2024-04-25 23:59:59");
    EXPECT_EQ(scalar("select ylmajsr from kovarin_kfpdmaster where ylmarfnbr = ?", {key}), "库管");
    EXPECT_EQ(scalar("select count(*) from kovarin_kfpddetail where yldemanbr = ?", {key}), "3");
    // A detail key is the settlement key with a four-digit line number. E is the third line and
    // not the fourth, because C was left out.
    EXPECT_EQ(scalar("select yldespnbr from kovarin_kfpddetail where ylderfnbr = '2024040010003'"), E);
    // The closing quantity is stored rounded, 1.00 and not 1.001. It is compared as a number, so
    // the count of trailing zeros an engine returns does not matter.
    EXPECT_EQ(scalar("select ylqmmany from kovarin_kfpddetail where ylderfnbr = '2024040010003'").toDouble(),
              1.0);
    // From now on the lock keeps April's vouchers out.
    EXPECT_TRUE(SettlementLock(S1, At("2024-04-20 00:00:00"), kLockInbound).refused);

    // The same month again, or an earlier one, is refused; and so is a storeroom the user lacks.
    EXPECT_EQ(ComputeSettlement(april, &result).status, kSettlementMonthTooEarly);
    EXPECT_EQ(ComputeSettlement({S1, 2024, 3}, &result).status, kSettlementMonthTooEarly);
    EXPECT_EQ(SaveSettlement(april, {A}, kUser, "库管", &key).status, kSettlementMonthTooEarly);
    // April is still unsettled for S3, so this refusal can only come from the user's storerooms,
    // not from the month.
    EXPECT_EQ(SaveSettlement({S3, 2024, 4}, {A}, kUser, "库管", &key).status, kStoreroomNotYours);
    // May itself can be settled here. What is refused is the empty item list.
    EXPECT_EQ(SaveSettlement(may, {}, kUser, "库管", &key).status, kNothingToSave);

    // May opens where April closed; C, left out of April, opens from the vouchers book stock counts.
    ASSERT_TRUE(ComputeSettlement(may, &result).ok());
    EXPECT_EQ(result.previous.key, "202404001");
    // A: 9 - 3 = 6 and 24.00 - 7.50 = 16.50, so 2.75 each. B: 6 - (-1) = 7 and 18.00 + 3.00 =
    // 21.00. C's opening 5.00 is v03, which no saved settlement holds. The void v07 and the later
    // v06 appear nowhere.
    const std::map<QString, std::string> mayFigures{
        {A, "9.00 24.00 1.00 0.00 0.00 0.00 3.00 7.50 0.00 6.00 16.50 1.00 2.75"},
        {B, "6.00 18.00 0.00 0.00 0.00 0.00 -1.00 -3.00 0.00 7.00 21.00 0.00 3.00"},
        {C, "5.00 5.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 5.00 5.00 0.00 1.00"},
        {E, "1.00 1.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 1.00 1.00 0.00 1.00"}};
    EXPECT_EQ(FiguresByItem(result.lines), mayFigures);
    // Book stock at the same instant must agree with the closing quantity, values[9], item by
    // item. That ties the settlement to the stock figure the rest of the program uses, C included.
    for (const SettlementLine &line : result.lines) {
        StockFigure stock;
        ASSERT_EQ(StockQuantity(line.item, S1, &stock, result.end), db::kOk);
        EXPECT_EQ(stock.quantity.as<db::Money>(), Shown(line).values[9]) << line.item.toStdString();
    }
    ASSERT_TRUE(SaveSettlement(may, Items(result.lines), kUser, "库管", &key).ok());
    EXPECT_EQ(key, "202405001");

    // Only the newest can be voided, and only once; and not while a voucher it covers, dated after
    // the settlement before it, stands in the history tables (book stock would lose it). One moved
    // from before April's instant does not stand in the way.
    EXPECT_EQ(VoidSettlement("202404001", kUser).status, kLockSettlementVoid);
    // Dated before April's instant, so it belongs to April and must not block voiding May. It
    // stays in the table through the successful void below.
    exec("insert into kovarin_ylmaster1 (ylmarfnbr, ylmatype, ylmadate, ylmaflag, ylmato) values "
         "('20240410000901', ?, '2024-04-10 10:00:00', ?, ?)",
         {kInbound, kValid, S1});
    // The transfer leaves S1 for another storeroom, so S1 stands only in ylmastart. The check has
    // to look at the source as well as the target to find it.
    exec("insert into kovarin_ylmaster1 (ylmarfnbr, ylmatype, ylmadate, ylmaflag, ylmastart, ylmato) values "
         "('20240510000901', ?, '2024-05-10 10:00:00', ?, ?, 'fk000009')",
         {kTransfer, kValid, S1});
    EXPECT_EQ(VoidSettlement("202405001", kUser).status, kSettledVouchersArchived);
    // The refused void has left the header valid.
    EXPECT_EQ(scalar("select ylmaflag from kovarin_kfpdmaster where ylmarfnbr = '202405001'"), kValid);
    // Only May's archived voucher goes. With it gone the same call succeeds.
    exec("delete from kovarin_ylmaster1 where ylmarfnbr = '20240510000901'");
    EXPECT_TRUE(VoidSettlement("202405001", kUser).ok());
    EXPECT_EQ(VoidSettlement("202405001", kUser).status, kAlreadyVoid);
    EXPECT_EQ(scalar("select ylmaflag from kovarin_kfpdmaster where ylmarfnbr = '202405001'"), kVoid);
    // A void changes the header's flag and keeps the four detail rows.
    EXPECT_EQ(scalar("select count(*) from kovarin_kfpddetail where yldemanbr = '202405001'"), "4");

    // Settled again, May comes out the same, under the next key of the month.
    ASSERT_TRUE(ComputeSettlement(may, &result).ok());
    // The voided May no longer counts as the previous settlement, so the opening figures come from
    // April again and match the first run.
    EXPECT_EQ(FiguresByItem(result.lines), mayFigures);
    ASSERT_TRUE(SaveSettlement(may, Items(result.lines), kUser, "库管", &key).ok());
    // The voided settlement still holds number 001, so the running number goes on to 002.
    EXPECT_EQ(key, "202405002");
}

// A voucher save holds the storeroom's settlement lock name and carries the lock in its own insert,
// as the voucher editors do; against a settlement saved at the same moment the voucher is either in
// the settled figures or refused, never left outside them.
TEST_P(Settlement, VoucherSavedWhileTheMonthIsSavedIsSettledOrRefused) {
    // Which station gets the lock first is left to chance. Either result is accepted in each
    // round; several rounds give both orders an opportunity to occur.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Each round needs April unsettled and v20 absent, otherwise the settlement would be
        // refused as too early and the voucher's key would already be taken.
        exec("delete from kovarin_kfpddetail");
        exec("delete from kovarin_kfpdmaster");
        exec("delete from kovarin_yldetail where yldemanbr = 'v20'");
        exec("delete from kovarin_ylmaster where ylmarfnbr = 'v20'");
        db::Outcome settled, entered;
        // Station 0 saves the settlement, station 1 the voucher. Each writes to its own outcome,
        // which is read only after RunStations returns.
        lumora::testing::RunStations(2, [&](int station) {
            if (station == 0) {
                QString key;
                settled = SaveSettlement({S1, 2024, 4}, {A, B, C, E}, kUser, "库管", &key);
                return;
            }
            const QString status = db::RunTransaction([&] {
                // The lock name is taken before the guarded insert. Otherwise a settlement could
                // read its vouchers before this one is committed and then be saved without it.
                QString st = db::LockForWrite(SettlementWriteLock(S1));
                if (!db::IsOk(st))
                    return st;
                // Selecting from the one matching storeroom row yields one row to insert, or none
                // if S1 has a valid settlement dated at or after the voucher. The check and the
                // insert are thus a single statement.
                entered = db::GuardedWrite(
                    "insert into kovarin_ylmaster (ylmarfnbr, ylmatype, ylmadate, ylmaflag, ylmato, "
                    "ylmastart) "
                    "select 'v20', ?, '2024-04-15 10:00:00', ?, ?, '' from kovarin_fkf where fkrfnbr = ? and "
                    "not "
                    "exists (select ylmarfnbr from kovarin_kfpdmaster where ylmaflag = ? and ylmato = ? and "
                    "ylmadate >= '2024-04-15 10:00:00')",
                    {kInbound, kValid, S1, S1, kValid, S1}, kLockInbound);
                if (!entered.ok())
                    return entered.status;
                return db::Write("insert into kovarin_yldetail (ylderfnbr, yldemanbr, yldespnbr, yldemany, "
                                 "yldeprice, yldemany2) values ('v201', 'v20', ?, 2, 3.00, 0)",
                                 {B})
                    .status;
            });
            // Unless the guard refused, the transaction's own status replaces the header insert's,
            // so a failed lock, detail row or commit shows up in the assertion below.
            if (!entered.refused)
                entered.status = status;
        });
        ASSERT_TRUE(settled.ok()) << settled.status.toStdString();
        // B's settled inbound tells which came first: 4 from v01 alone, or 4 + 2 = 6 with v20.
        const QString inbound =
            scalar("select d.ylrkmany from kovarin_kfpddetail d join kovarin_kfpdmaster m on "
                   "m.ylmarfnbr = d.yldemanbr where d.yldespnbr = ?",
                   {B});
        if (entered.refused) {
            EXPECT_EQ(entered.status, kLockInbound);
            // A refused voucher leaves no header behind, so nothing dated inside the settled month
            // is missing from its figures.
            EXPECT_EQ(scalar("select count(*) from kovarin_ylmaster where ylmarfnbr = 'v20'"), "0");
            EXPECT_EQ(inbound.toDouble(), 4.0);
        } else {
            ASSERT_TRUE(entered.ok()) << entered.status.toStdString();
            EXPECT_EQ(inbound.toDouble(), 6.0) << "the voucher saved first is in the figures";
        }
    }
}

TEST_P(Settlement, PeriodsFollowTheClockAndRefuseWhatCannotBeSettled) {
    SettlementResult result;
    EXPECT_EQ(ComputeSettlement({QString(), 2024, 4}, &result).status, kNoStoreroomChosen);
    exec("update kovarin_dict set dtnbr = '31' where dttype = '结算日期'");
    ASSERT_TRUE(ComputeSettlement({S1, 2024, 4}, &result).ok());
    EXPECT_EQ(result.end.toString(kStockTimeFormat), "2024-04-30 23:59:59")
        << "a day April lacks is its last";
    // The day must be a plain number; "25号" is refused rather than read as 25.
    exec("update kovarin_dict set dtnbr = '25号' where dttype = '结算日期'");
    EXPECT_EQ(ComputeSettlement({S1, 2024, 4}, &result).status, kNoSettlementClockSet);
    exec("delete from kovarin_dict where dttype = '结算时间'");
    // The day is put right again, so that the missing time alone accounts for the refusal that
    // follows.
    exec("update kovarin_dict set dtnbr = '25' where dttype = '结算日期'");
    EXPECT_EQ(ComputeSettlement({S1, 2024, 4}, &result).status, kNoSettlementClockSet);
}

TEST_P(Settlement, AMonthIsSettledOnlyOnceItsInstantHasPassed) {
    // Settled on the month's last day at its last second, the current month is always still running.
    exec("update kovarin_dict set dtnbr = '31' where dttype = '结算日期'");
    // The month comes from the database server's clock, not from the machine running the test,
    // since the two could differ around midnight.
    const QDate today = QDateTime::fromString(db::ServerNow(), kStockTimeFormat).date();
    ASSERT_TRUE(today.isValid());
    // Qt shortens the day where the earlier month lacks it, as from 31 March to the end of
    // February. Only year and month are used, so that does no harm.
    const QDate last = today.addMonths(-1);
    const SettlementMonth current{S1, today.year(), today.month()}, previous{S1, last.year(), last.month()};

    SettlementResult result;
    EXPECT_EQ(ComputeSettlement(current, &result).status, kSettlementMonthNotOver);
    QString key;
    const db::Outcome refused = SaveSettlement(current, {A, B, C, E}, kUser, "库管", &key);
    EXPECT_TRUE(refused.refused);
    EXPECT_EQ(refused.status, kSettlementMonthNotOver);
    // A refusal hands back no key and writes neither header nor detail rows.
    EXPECT_TRUE(key.isEmpty());
    EXPECT_EQ(scalar("select count(*) from kovarin_kfpdmaster"), "0");
    EXPECT_EQ(scalar("select count(*) from kovarin_kfpddetail"), "0");

    // The window computing today's month says why it lists nothing.
    lumora::testing::MessageRecorder messages;
    std::unique_ptr<QWidget> form(MakeSettlementForm());
    form->findChild<QDateEdit *>("DTPicker5")->setDate(today);
    form->findChild<QPushButton *>("Command1")->click();
    // value() yields an empty string when no message was shown, so the check fails plainly instead
    // of reading out of range.
    EXPECT_EQ(messages.shown.value(messages.shown.size() - 1), kSettlementMonthNotOver);
    EXPECT_EQ(form->findChild<QTreeWidget *>("ListView2")->topLevelItemCount(), 0);

    // S1 has no settlement yet, so the 2024 vouchers all fall into this one whatever the present
    // year is, and the four items are there to save.
    ASSERT_TRUE(SaveSettlement(previous, {A, B, C, E}, kUser, "库管", &key).ok());
    EXPECT_EQ(key, last.toString("yyyyMM") + "001");
    // No key is needed in the query: the refused save left no header, so this is the only one.
    EXPECT_EQ(scalar("select ylmadate from kovarin_kfpdmaster"),
              QDateTime(QDate(last.year(), last.month(), last.daysInMonth()), QTime(23, 59, 59))
                  .toString(kStockTimeFormat));
}

TEST_P(Settlement, QueryAndVoidReachOnlyTheUsersStorerooms) {
    // Writes headers without detail rows, which is enough for the list and for the refused void.
    auto header = [&](const char *key, const QString &room, const char *at, const QString &flag) {
        exec("insert into kovarin_kfpdmaster (ylmarfnbr, ylmatype, ylmadate, ylmajsr, ylmaflag, ylmato) "
             "values (?, '结算单', ?, '库管', ?, ?)",
             {key, at, flag, room});
    };
    header("202404001", S1, "2024-04-25 23:59:59", kValid);
    header("202404002", S3, "2024-04-25 23:59:59", kValid);
    header("202404003", S2, "2024-04-25 23:59:59", kVoid);
    header("202405001", S1, "2024-05-25 23:59:59", kValid);
    header("202405002", S3, "2024-05-25 23:59:59", kValid);

    // `what` labels the case in failure output; `keys` is the exact result in its order.
    struct Case {
        const char *what;
        QString room, number, state;
        const char *start, *end;
        QStringList keys;
    };
    // The number is matched as a part after trimming: " 05 " finds 202405001, while 202405002 also
    // contains 05 but belongs to S3. Blanks alone trim to nothing and match as an empty filter
    // does. "%" has to be escaped, or it would match every key.
    const Case cases[] = {
        {"every storeroom means the user's",
         "",
         "",
         kAllChoice,
         "2024-01-01 00:00:00",
         "2024-12-31 23:59:59",
         {"202404001", "202404003", "202405001"}},
        {"another user's storeroom named",
         S3,
         "",
         kAllChoice,
         "2024-01-01 00:00:00",
         "2024-12-31 23:59:59",
         {}},
        {"valid ones only",
         "",
         "",
         kValid,
         "2024-01-01 00:00:00",
         "2024-12-31 23:59:59",
         {"202404001", "202405001"}},
        {"part of the number; blanks match all",
         "",
         " 05 ",
         kAllChoice,
         "2024-01-01 00:00:00",
         "2024-12-31 23:59:59",
         {"202405001"}},
        {"blanks alone",
         "",
         "   ",
         kAllChoice,
         "2024-01-01 00:00:00",
         "2024-12-31 23:59:59",
         {"202404001", "202404003", "202405001"}},
        {"both ends inclusive",
         S1,
         "",
         kAllChoice,
         "2024-04-25 23:59:59",
         "2024-05-25 23:59:59",
         {"202404001", "202405001"}},
        {"a wildcard is a plain character",
         "",
         "%",
         kAllChoice,
         "2024-01-01 00:00:00",
         "2024-12-31 23:59:59",
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SettlementFilter f{c.start, c.end, c.room, c.number, c.state};
        QString status;
        const auto rs = QuerySettlements(f, kUser, &status);
        ASSERT_EQ(status, db::kOk);
        QStringList keys;
        // The keys are gathered in the order of the rows, so the comparison covers the sorting
        // too.
        for (; !rs->eof(); rs->moveNext())
            keys << rs->text("ylmarfnbr");
        EXPECT_EQ(keys, c.keys);
    }
    // Another user's settlement is answered as if it did not exist, unlike the save, which says
    // the storeroom is not the user's.
    EXPECT_EQ(VoidSettlement("202405002", kUser).status, kSettlementGone);
    EXPECT_EQ(scalar("select ylmaflag from kovarin_kfpdmaster where ylmarfnbr = '202405002'"), kValid);
}

TEST_P(Settlement, WorkbooksOfTheListAndOfASavedSettlement) {
    writeTemplate();
    SettlementResult result;
    ASSERT_TRUE(ComputeSettlement({S1, 2024, 4}, &result).ok());
    SettlementListPrint print;
    print.companyName = "丽华酒楼";
    print.storeroomName = "干货库";
    print.operatorName = "库管";
    print.userName = "库管";
    // Two names of two categories count as all of them, which the condition line below shows as
    // 全部.
    print.categories = TickedCategoriesText({"干货", "调料"}, 2);
    print.printedAt = At("2024-04-26 08:00:00");
    for (const SettlementLine &l : result.lines)
        print.lines.append(Shown(l));
    // The same data and the same print time twice: the file names must differ by something else.
    const report::WorkbookOutcome first = report::FillWorkbook(SettlementListWorkbook(print));
    const report::WorkbookOutcome second = report::FillWorkbook(SettlementListWorkbook(print));
    ASSERT_EQ(first.status, "OK");
    ASSERT_EQ(second.status, "OK");
    EXPECT_NE(first.path, second.path) << "two prints in one moment";
    EXPECT_TRUE(QFileInfo(first.path).fileName().startsWith(kSettlementWorkbook));

    const lumora::testing::WorkbookSheet s(first.path);
    EXPECT_EQ(s.qtext("A1"), "丽华酒楼--结算单");
    EXPECT_EQ(s.qtext("A3"), "库房： 干货库");
    EXPECT_EQ(s.qtext("J3"), "打印日期：2024-04-26 08:00:00");
    EXPECT_EQ(s.qtext("E4"), "期初数量") << "the template's captions";
    // The row is columns A to R joined by bars: four texts, twelve figures in E to P, the unit
    // price in Q and an empty R.
    EXPECT_EQ(s.row(5, 'R'),
              "干货|大米|斤|袋|0.00|0.00|0.00|11.00|29.00|1.00|2.00|5.00|0.00|9.00|24.00|1.00|2.67|");
    EXPECT_EQ(s.row(7, 'R'), "小计：||||0.00|0.00|0.00|15.00|41.00|1.00|2.00|5.00|0.00|13.00|36.00|1.00||");
    EXPECT_EQ(s.qtext("A8"), "调料");
    // The totals add the two-decimal figures as shown: 5.00 + 1.01 = 6.01 in, 5.00 + 1.00 = 6.00
    // at closing. The grand total follows: 15.00 + 6.01 = 21.01.
    EXPECT_EQ(s.row(10, 'R'), "小计：||||0.00|0.00|0.00|6.01|6.01|0.00|0.00|0.00|0.00|6.00|6.00|0.00||");
    EXPECT_EQ(s.row(11, 'R'), "合计：||||0.00|0.00|0.00|21.01|47.01|1.00|2.00|5.00|0.00|19.00|42.00|1.00||");
    EXPECT_TRUE(s.merges.count("A5:A6"));
    // I5 is 大米's inbound amount, and it must be a numeric cell, not text that looks like a number.
    EXPECT_TRUE(s.numbers.count("I5"));
    bool conditionFound = false;
    for (const auto &[ref, text] : s.cells)
        conditionFound |=
            QString::fromStdString(text) == "查询条件：商品类别：全部；经手人：库管；库房：干货库";
    EXPECT_TRUE(conditionFound);

    // A saved settlement: the number line, amounts summed, quantities not.
    QString key;
    ASSERT_TRUE(SaveSettlement({S1, 2024, 4}, Items(result.lines), kUser, "库管", &key).ok());
    SavedSettlementPrint saved;
    saved.companyName = "丽华酒楼";
    saved.key = key;
    saved.storeroomName = "干货库";
    saved.at = "2024-04-25 23:59:59";
    saved.userName = "库管";
    saved.printedAt = At("2024-04-26 09:00:00");
    // The lines are read back from the database, so this workbook rests on what was stored and not
    // on the computed result.
    ASSERT_EQ(ReadSettlementLines(key, &saved.lines), db::kOk);
    const report::WorkbookOutcome query = report::FillWorkbook(SavedSettlementWorkbook(saved));
    ASSERT_EQ(query.status, "OK");
    const lumora::testing::WorkbookSheet q(query.path);
    EXPECT_EQ(q.qtext("A2"), "单号：202404001    库房：干货库    结算时间：2024-04-25 23:59:59");
    EXPECT_EQ(q.qtext("M2"), "打印时间：2024-04-26 09:00:00");
    // A6 lies under the merged category cell A5:A6.
    EXPECT_EQ(q.row(6, 'R'),
              "|面粉|斤|袋|0.00|0.00|0.00|4.00|12.00|0.00|0.00|0.00|0.00|4.00|12.00|0.00|3.00|");
    // Only the amount columns F, I, L and O carry sums; quantities of unlike units stay blank.
    EXPECT_EQ(q.row(7, 'R'), "小计：|||||0.00|||41.00|||5.00|||36.00|||");
    EXPECT_EQ(q.row(11, 'R'), "合计：|||||0.00|||47.01|||5.00|||42.00|||");
}

TEST_P(Settlement, WindowsComputeSaveListAndVoidOffscreen) {
    lumora::testing::MessageRecorder messages;
    db::WriteIni("设置", "开始时间", "2024-01-01 00:00:00");
    db::WriteIni("设置", "截止时间", "2024-12-31 23:59:59");

    std::unique_ptr<QWidget> form(MakeSettlementForm());
    auto *rooms = form->findChild<QComboBox *>("Combo1");
    ASSERT_NE(rooms, nullptr);
    EXPECT_EQ(rooms->count(), 2);
    // Any day of April will do: the window settles the month of the date, as a first of the month
    // shows here.
    form->findChild<QDateEdit *>("DTPicker5")->setDate(QDate(2024, 4, 1));
    form->findChild<QPushButton *>("Command1")->click();
    auto *list = form->findChild<QTreeWidget *>("ListView2");
    ASSERT_EQ(list->topLevelItemCount(), 4) << messages.shown.join("/").toStdString();
    // Column 16 is the unit price, after four text columns and twelve figures.
    EXPECT_EQ(list->topLevelItem(0)->text(16), "2.67");
    list->topLevelItem(2)->setSelected(true); // 盐
    form->findChild<QPushButton *>("Command5")->click();
    EXPECT_EQ(list->topLevelItemCount(), 3);
    // A successful save empties the list, which is why the second click further down has nothing
    // to save.
    form->findChild<QPushButton *>("Command2")->click();
    EXPECT_EQ(messages.shown.value(messages.shown.size() - 1), kSettlementSaved);
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_EQ(scalar("select count(*) from kovarin_kfpddetail where yldemanbr = '202404001'"), "3");
    form->findChild<QPushButton *>("Command2")->click();
    EXPECT_EQ(messages.shown.value(messages.shown.size() - 1), kNothingToSave);

    std::unique_ptr<QWidget> query(MakeSettlementQueryForm());
    auto *grid = query->findChild<QTableView *>("DataGrid1");
    ASSERT_NE(grid, nullptr);
    // The query window has already loaded its list and the first settlement's lines when it is
    // made; nothing is clicked before these checks.
    EXPECT_EQ(grid->model()->rowCount(), 1);
    auto *lines = query->findChild<QTableWidget *>("MSFlexGrid1");
    EXPECT_EQ(lines->rowCount(), 6); // 大米, 面粉, 小计, 花椒, 小计, 合计
    EXPECT_EQ(lines->item(5, 0)->text(), "合计：");
    // Command2 voids in this window, while in the settlement window the same name saves.
    query->findChild<QPushButton *>("Command2")->click();
    EXPECT_EQ(messages.shown.value(messages.shown.size() - 1), kVoidDone);
    EXPECT_EQ(scalar("select ylmaflag from kovarin_kfpdmaster where ylmarfnbr = '202404001'"), kVoid);
    EXPECT_EQ(grid->model()->rowCount(), 0) << "the list shows valid ones";
}

// GoogleTest runs a TEST_P only through an instantiation, so the tests above depend on this line.
LUMORA_ON_BOTH_ENGINES(Settlement);
