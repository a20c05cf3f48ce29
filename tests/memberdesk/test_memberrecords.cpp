// A member's record lists and bill details: the rows of the period and no others (day-only rows by
// their day, timed rows by their time, both ends included), no voided row, archived payments and
// bills listed once; the tickets queued as printhub reads them; and the windows driven once.
#include "../frontcounter/modal_player.h"
#include "db/settings.h"
#include "member_floor.h"
#include "memberdesk/memberform.h"
#include "memberdesk/recordforms.h"
#include "members/memberrecords.h"
#include "platform/listgrid.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::memberdesk;
using namespace lumora::members;
using lumora::testing::ModalPlayer;

namespace {

// The four keys rise in the order they are declared, and the expected lists lean on that: payments
// are expected by ascending bill key, bills by descending key. A key changed here can reorder
// those lists.
const QString kOld = "202602280001"; // archived: header and payments in the history tables
const QString kFirst = "202603010001";
const QString kSecond = "202603020001";
const QString kVoided = "202603020002"; // its only payment naming the member was voided

// Seeds one set of rows whose expected place in every list is known by hand, so a row added or
// changed in SetUp shifts the counts and key lists in several tests at once. The tests reach the
// rows only through the record readers, the ticket queue and the windows.
class MemberRecords : public lumora::testing::MemberFloor {
protected:
    void SetUp() override {
        MemberFloor::SetUp();
        // A skip or fatal failure inside the base SetUp returns only from that function, so it has
        // to be asked for here. Without the check the inserts below would still run after a setup
        // that did not complete.
        if (IsSkipped() || HasFatalFailure())
            return;
        member("hg000001", "张三", "10", "100");
        member("hg000002", "李四");
        // Day-only rows around the period 2026-03-01 05:00:00 .. 2026-03-03 04:59:59.
        for (const char *table : {"jfdh", "chuzhi"}) {
            const bool exchanges = QString(table) == "jfdh";
            // Both statements take the same five bound values in the same order (key, member,
            // amount, day, state), which lets one row table fill both database tables. The columns
            // that differ are written as literals.
            const QString insert =
                exchanges
                    ? "insert into kovarin_jfdh (jdrfnbr, jdhgnbr, jdjtnbr, jdjtname, jdmany, jdjsr, jddate, "
                      "jdflag, jddesc) values (?, ?, '', '餐券', ?, '小周', ?, ?, '')"
                    : "insert into kovarin_chuzhi (czrfnbr, czhgnbr, czmany, czjsr, czdate, czflag, czdesc) "
                      "values (?, ?, ?, '小周', ?, ?, '')";
            const QString p = exchanges ? "jd" : "cz";
            // Only 00000002 and 00000004 belong to hg000001's list. 00000001 and 00000005 lie one
            // day outside, 00000003 is voided and 00000006 is the other member's. 00000004 is
            // dated 2026-03-03, the day the period ends at 04:59:59, and counts because a row
            // without a time is compared by its day.
            const struct {
                const char *key, *member, *amount, *day, *state;
            } rows[] = {{"00000001", "hg000001", "5", "2026-02-28", "正常"},
                        {"00000002", "hg000001", "6", "2026-03-01", "正常"},
                        {"00000003", "hg000001", "7", "2026-03-02", "作废"},
                        {"00000004", "hg000001", "8", "2026-03-03", "正常"},
                        {"00000005", "hg000001", "9", "2026-03-04", "正常"},
                        {"00000006", "hg000002", "10", "2026-03-02", "正常"}};
            for (const auto &r : rows)
                exec(insert, {p + r.key, r.member, r.amount, r.day, r.state});
        }
        // The timed rows sit one second to either side of each end: 04:59:59 is out and 05:00:00
        // is in at the start, 04:59:59 is in and 05:00:00 is out at the end.
        const struct {
            const char *key, *member, *at, *state;
        } points[] = {{"jf00000001", "hg000001", "2026-03-01 04:59:59", "正常"},
                      {"jf00000002", "hg000001", "2026-03-01 05:00:00", "正常"},
                      {"jf00000003", "hg000001", "2026-03-02 12:00:00", "作废"},
                      {"jf00000004", "hg000001", "2026-03-03 04:59:59", "正常"},
                      {"jf00000005", "hg000001", "2026-03-03 05:00:00", "正常"},
                      {"jf00000006", "hg000002", "2026-03-02 12:00:00", "正常"}};
        for (const auto &r : points)
            exec("insert into kovarin_jifen (jfrfnbr, jfhgnbr, jfudnbr, jfdate, jfmany, jfflag) values "
                 "(?, ?, '', ?, 3, ?)",
                 {r.key, r.member, r.at, r.state});
        // Payments: current, archived, one met in both tables, voided, too early, another member's.
        const struct {
            // sy01 stands in both tables with the same key and must come out once. sy07 is a
            // second before the period, so it is missing from the March lists but is counted when
            // a list begins in 2006.
            const char *table, *key;
            QString bill;
            const char *member, *method, *amount, *at, *state, *signature;
        } payments[] = {
            {"kovarin_sybb", "sy01", kSecond, "hg000001", "会员卡", "50", "2026-03-02 12:00:00", "正常",
             nullptr},
            {"kovarin_sybb", "sy02", kSecond, "hg000001", "挂帐", "20", "2026-03-02 12:00:00", "正常",
             "王五"},
            {"kovarin_sybb", "sy03", kFirst, "hg000001", "会员卡", "30", "2026-03-01 05:00:00", "正常",
             nullptr},
            {"kovarin_sybb", "sy04", kVoided, "hg000001", "会员卡", "40", "2026-03-02 13:00:00", "作废",
             nullptr},
            {"kovarin_sybb", "sy05", kVoided, "hg000002", "会员卡", "40", "2026-03-02 13:00:00", "正常",
             nullptr},
            {"kovarin_sybb1", "sy06", kOld, "hg000001", "会员卡", "15", "2026-03-01 06:00:00", "正常",
             nullptr},
            {"kovarin_sybb1", "sy01", kSecond, "hg000001", "会员卡", "50", "2026-03-02 12:00:00", "正常",
             nullptr},
            {"kovarin_sybb1", "sy07", kOld, "hg000001", "会员卡", "15", "2026-03-01 04:59:59", "正常",
             nullptr},
        };
        // The table name is joined into the statement because SQL placeholders stand for values
        // only. A row without a signature passes an invalid QVariant instead of an empty text.
        for (const auto &r : payments)
            exec(QString("insert into ") + r.table +
                     " (syrfnbr, syudnbr, syhuiyuanid, syfkfs, syfkjine, sytime, syflag, sydesc) values "
                     "(?, ?, ?, ?, ?, ?, ?, ?)",
                 {r.key, r.bill, r.member, r.method, r.amount, r.at, r.state,
                  r.signature ? QVariant(QString(r.signature)) : QVariant()});
        const QString bill =
            " (udrfnbr, udthtainum, udnumber, udssjine, udjztime, udssy) values (?, ?, ?, ?, ?, '小李')";
        exec("insert into kovarin_dingdan" + bill, {kFirst, "A01", 2, "30", "2026-03-01 05:00:00"});
        exec("insert into kovarin_dingdan" + bill, {kSecond, "A02", 4, "70", "2026-03-02 12:00:00"});
        exec("insert into kovarin_dingdan" + bill, {kVoided, "A03", 1, "40", "2026-03-02 13:00:00"});
        exec("insert into kovarin_dingdan1" + bill, {kOld, "B01", 3, "15", "2026-03-01 06:00:00"});
        // kFirst has its header in both the current and the history table, so a reader that simply
        // joined the two would list the bill twice.
        exec("insert into kovarin_dingdan1" + bill, {kFirst, "A01", 2, "30", "2026-03-01 05:00:00"});
        const QString line = " (derfnbr, deudnbr, despname, deprice, dejiajia, demany, dezhjine, deczyname) "
                             "values (?, ?, ?, ?, 0, ?, ?, '小李')";
        exec("insert into kovarin_detail" + line, {kSecond + "002", kSecond, "鱼香肉丝", "30", "1", "30"});
        exec("insert into kovarin_detail" + line, {kSecond + "001", kSecond, "宫保鸡丁", "20", "2", "40"});
        exec("insert into kovarin_detail" + line, {kFirst + "001", kFirst, "米饭", "3", "10", "30"});
        exec("insert into kovarin_detail1" + line, {kOld + "001", kOld, "啤酒", "5", "3", "15"});
        // The tickets below are expected to carry this printer key, pr000003, which is looked up
        // under the local menu printer.
        ASSERT_TRUE(db::IsOk(db::WriteIni(db::kSectionLocalPrinters, "菜单", "pr000003")));
    }
    static Period march() {
        return {QDateTime(QDate(2026, 3, 1), QTime(5, 0, 0)), QDateTime(QDate(2026, 3, 3), QTime(4, 59, 59))};
    }
    // Takes one field from every row by index, without moving the set's current row. Values are
    // trimmed, so blanks padding a stored key do not make a comparison fail.
    static QStringList column(const db::RecordSet &rows, const QString &name) {
        QStringList values;
        for (int i = 0; i < rows.recordCount(); ++i)
            values << rows.rows()[i].value(rows.fieldIndex(name)).toString().trimmed();
        return values;
    }
    // The queued requests, one text per row with the columns printhub reads.
    QStringList queued() {
        QStringList rows;
        std::shared_ptr<db::RecordSet> found;
        QString status;
        found = db::QueryRows(
            "select ddtype, ddperson, ddzhangdanid, dddesc, ddprintname, ddprnbr, ddxnbr, ddto, "
            "ddstart, ddtime from kovarin_dayinduilie order by ddrfnbr",
            {}, &status);
        EXPECT_TRUE(found) << status.toStdString();
        // A function that returns a value cannot use ASSERT_TRUE, so the failure is recorded by
        // the EXPECT above and this return keeps the null set from being used.
        if (!found)
            return rows;
        for (int i = 0; i < found->recordCount(); ++i) {
            // text() reads the row the set stands on, so the set has to be moved before the fields
            // are taken.
            found->moveTo(i);
            QStringList fields;
            for (const char *c : {"ddtype", "ddperson", "ddzhangdanid", "dddesc", "ddprintname", "ddprnbr",
                                  "ddxnbr", "ddto", "ddstart"})
                fields << found->text(c);
            // The time of queuing is checked for its format alone and left out of the joined text,
            // so the expected tickets do not depend on the clock.
            EXPECT_TRUE(QDateTime::fromString(found->text("ddtime"), "yyyy-MM-dd HH:mm:ss").isValid());
            rows << fields.join('|');
        }
        return rows;
    }
};

TEST_P(MemberRecords, EachListHoldsTheValidRowsOfThePeriod) {
    // march holds the keys expected for hg000001, member2 those for hg000002, both in the order
    // the reader returns them. In the payments, sy06 at 06:00 comes before sy03 at 05:00 on the
    // same day, because the bill key is compared before the time.
    const struct {
        RecordKind kind;
        const char *key;
        QStringList march, member2;
    } cases[] = {
        // Day-only rows count by their day: the start day and the end day both belong.
        {RecordKind::Exchanges, "jdrfnbr", {"jd00000002", "jd00000004"}, {"jd00000006"}},
        {RecordKind::TopUps, "czrfnbr", {"cz00000002", "cz00000004"}, {"cz00000006"}},
        // Timed rows by their time, both ends included.
        {RecordKind::Points, "jfrfnbr", {"jf00000002", "jf00000004"}, {"jf00000006"}},
        // Current and archived payments by bill and time, the one in both tables once.
        {RecordKind::Payments, "syrfnbr", {"sy06", "sy03", "sy01", "sy02"}, {"sy05"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        std::shared_ptr<db::RecordSet> rows;
        // The blanks around the member key are deliberate: the reader must find the same rows as
        // for the bare key.
        ASSERT_EQ(ReadRecords(c.kind, " hg000001 ", march(), &rows), db::kOk);
        EXPECT_EQ(column(*rows, c.key), c.march);
        EXPECT_EQ(rows->fieldCount(), RecordWindowOf(c.kind).columns.size());
        ASSERT_EQ(ReadRecords(c.kind, "hg000002", march(), &rows), db::kOk);
        EXPECT_EQ(column(*rows, c.key), c.member2);
        // An end before the start lists nothing.
        ASSERT_EQ(ReadRecords(c.kind, "hg000001", {march().end, march().start}, &rows), db::kOk);
        EXPECT_EQ(rows->recordCount(), 0);
    }
    // The default period runs from 2006-01-01 05:00:00: a point stamped a second earlier is not listed.
    exec("insert into kovarin_jifen (jfrfnbr, jfhgnbr, jfudnbr, jfdate, jfmany, jfflag) values "
         "('jf00000010', 'hg000001', '', '2006-01-01 04:59:59', 1, '正常'), "
         "('jf00000011', 'hg000001', '', '2006-01-01 05:00:00', 1, '正常')");
    std::shared_ptr<db::RecordSet> rows;
    // This period ends at 2026-03-03 04:59:59, the morning after the given date, so jf00000005 at
    // 05:00:00 stays out. jf00000001, too early for the March period, is now in.
    ASSERT_EQ(ReadRecords(RecordKind::Points, "hg000001", DefaultPeriod(QDate(2026, 3, 2)), &rows), db::kOk);
    EXPECT_EQ(column(*rows, "jfrfnbr"),
              (QStringList{"jf00000011", "jf00000001", "jf00000002", "jf00000004"}));
}

TEST_P(MemberRecords, BillsAreTheMembersPaidBillsWithTheirLinesWhereverTheyStand) {
    std::shared_ptr<db::RecordSet> bills;
    ASSERT_EQ(ReadMemberBills("hg000001", march(), &bills), db::kOk);
    // The newest bill comes first, the reverse of the payments list. kSecond appears once although
    // two valid payments and an archived copy name it, and kVoided is absent because hg000001's
    // payment on it was voided.
    EXPECT_EQ(column(*bills, "udrfnbr"), (QStringList{kSecond, kFirst, kOld}));
    EXPECT_EQ(column(*bills, "udthtainum"), (QStringList{"A02", "A01", "B01"}));
    ASSERT_EQ(ReadMemberBills("hg000002", march(), &bills), db::kOk);
    // The same bill does belong to hg000002, whose own payment on it is valid: the state of the
    // member's payment decides, not the bill header.
    EXPECT_EQ(column(*bills, "udrfnbr"), QStringList{kVoided});
    ASSERT_EQ(ReadMemberBills("hg000001", {march().end, march().start}, &bills), db::kOk);
    EXPECT_EQ(bills->recordCount(), 0);

    const struct {
        QString bill;
        QStringList names;
    } lines[] = {
        {kSecond, {"宫保鸡丁", "鱼香肉丝"}}, {kFirst, {"米饭"}}, {kOld, {"啤酒"}}, {"202601010001", {}}};
    for (const auto &l : lines) {
        SCOPED_TRACE(l.bill.toStdString());
        std::shared_ptr<db::RecordSet> rows;
        // A bill key that no table knows, like the last case, is no error: the read succeeds with
        // an empty set.
        ASSERT_EQ(ReadBillLines(l.bill, &rows), db::kOk);
        EXPECT_EQ(column(*rows, "despname"), l.names);
    }
}

TEST_P(MemberRecords, TicketsCarryWhatPrinthubReads) {
    const Period period = DefaultPeriod(QDate(2026, 12, 31));
    // The end is 04:59:59 on the day after the given date, so 2026-12-31 runs over into the next
    // year. The ticket writes years with two digits and puts # between the two ends.
    EXPECT_EQ(PeriodTicketText(period), "06-01-01 05:00:00#27-01-01 04:59:59");
    const struct {
        RecordKind kind;
        const char *type;
    } kinds[] = {{RecordKind::Exchanges, "积分兑换"},
                 {RecordKind::Payments, "消费记录"},
                 {RecordKind::Points, "积分记录"},
                 {RecordKind::TopUps, "充值/还款"}};
    QStringList expected;
    for (const auto &k : kinds) {
        ASSERT_EQ(QueueRecordTicket(k.kind, " hg000001 ", period, kClerk), db::kOk);
        // The nine fields follow the select in queued(): type, person, no bill, the member key
        // without its blanks, printer name, printer key, an empty ddxnbr, the period in ddto and
        // an empty ddstart.
        expected << QString(k.type) +
                        "|会员员小周||hg000001|本地打印机|pr000003||06-01-01 05:00:00#27-01-01 04:59:59|";
    }
    // Here the bill keys fill ddzhangdanid, joined by # in the order given, while dddesc and the
    // printer name stay empty.
    ASSERT_EQ(QueueBillDetails({kSecond, kFirst, kOld}, march(), kClerk), db::kOk);
    expected << "消费明细|会员员小周|" + kSecond + "#" + kFirst + "#" + kOld +
                    "|||pr000003||26-03-01 05:00:00#26-03-03 04:59:59|";
    EXPECT_EQ(queued(), expected);
    // Without a local menu printer the request names none.
    ASSERT_TRUE(db::IsOk(db::WriteIni(db::kSectionLocalPrinters, "菜单", "")));
    ASSERT_EQ(QueueRecordTicket(RecordKind::Points, "hg000001", march(), kClerk), db::kOk);
    EXPECT_TRUE(queued().last().startsWith("积分记录|会员员小周||hg000001|本地打印机||"));
}

TEST_P(MemberRecords, TheWindowsListPrintAndRememberTheirPeriod) {
    // A period remembered by a member report, say.
    ASSERT_TRUE(db::IsOk(db::WriteIni(db::kSectionSettings, "开始时间", "2026-03-01 05:00:00")));
    ASSERT_TRUE(db::IsOk(db::WriteIni(db::kSectionSettings, "截止时间", "2026-03-03 04:59:59")));
    MemberForm members;
    ASSERT_EQ(members.currentKey(), "hg000001");
    {
        ModalPlayer player;
        player.then("frmxfjl", [&](QDialog *d) {
            // A failed ASSERT in this lambda leaves only the lambda, and the rest of the test goes
            // on.
            auto *form = qobject_cast<RecordForm *>(d);
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(d->windowTitle(), "消费记录");
            EXPECT_EQ(d->findChild<QLineEdit *>("Text1")->text(), "张三");
            EXPECT_EQ(d->findChild<QDateEdit *>("DTPicker1")->date(), QDate(2006, 1, 1));
            EXPECT_EQ(d->findChild<QDateEdit *>("DTPicker3")->date(), QDate::currentDate().addDays(1));
            // Everything of the member since 2006 that is valid: 5 payments, the duplicate once.
            EXPECT_EQ(d->findChild<QLabel *>("Label5")->text(), "共 5 条");
            EXPECT_FALSE(d->findChild<QPushButton *>("Command4")->isVisible());
            // The hidden 明细 opens the member's bills, modal over it, with the remembered period.
            QString billsSeen;
            // The click below does not return while the bill window is open, so a timer running
            // inside its event loop has to read the count and close it. The object name is checked
            // because the record window is itself modal and must not be rejected by mistake.
            QTimer watch;
            watch.setInterval(5);
            QObject::connect(&watch, &QTimer::timeout, [&] {
                auto *shown = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                if (shown && shown->objectName() == "frmmx" && shown->isVisible()) {
                    billsSeen = shown->findChild<QLabel *>("Label1")->text();
                    shown->reject();
                }
            });
            watch.start();
            // click() works on a hidden button as long as it is enabled, which is how the test
            // reaches this path.
            d->findChild<QPushButton *>("Command4")->click();
            watch.stop();
            EXPECT_EQ(billsSeen, "共 3 条");
            ModalPlayer::press(d, "Command3");
            // A period without rows, queried: 打印 then writes nothing and says nothing.
            form->setPeriod({march().end, march().start});
            ModalPlayer::press(d, "Command1");
            EXPECT_EQ(d->findChild<QLabel *>("Label5")->text(), "共 0 条");
            ModalPlayer::press(d, "Command3");
        });
        members.findChild<QPushButton *>("Command14")->click();
    }
    // 打印 was pressed twice, once with five rows and once with none, so one message and one queued
    // ticket show that the empty list produced neither.
    EXPECT_EQ(messages_.shown, QStringList{"消费记录打印成功！"});
    EXPECT_EQ(count("kovarin_dayinduilie"), "1");

    // The bill details open with the period remembered and keep the last one queried.
    BillDetailsForm details;
    // Constructing the form takes over the remembered period but queries nothing: Label1 keeps its
    // plain caption until a member key is set and frmload() runs.
    EXPECT_EQ(details.period().start, march().start);
    EXPECT_EQ(details.period().end, march().end);
    EXPECT_EQ(details.findChild<QLabel *>("Label1")->text(), "帐单");
    details.hgrfnbr = "hg000001";
    details.frmload();
    EXPECT_EQ(details.findChild<QLabel *>("Label1")->text(), "共 3 条");
    EXPECT_EQ(details.findChild<QLabel *>("Label2")->text(), "共 2 条");
    // Rows count from zero, newest bill first, so row 2 is kOld and its line has to come from the
    // history table.
    details.bills()->setCurrentRow(2);
    EXPECT_EQ(details.lines()->text(0, 0), "啤酒");
    // The message list still holds the text from the record window, so it is cleared before the
    // next comparison. The print that follows covers all three listed bills, not just the current
    // row.
    messages_.shown.clear();
    details.findChild<QPushButton *>("Command3")->click();
    EXPECT_EQ(messages_.shown, QStringList{"消费明细打印成功！"});
    EXPECT_TRUE(
        queued().last().startsWith("消费明细|会员员小周|" + kSecond + "#" + kFirst + "#" + kOld + "|"));
    // A query remembers its period, a missing or broken one gives the default period.
    details.setPeriod(
        {QDateTime(QDate(2026, 3, 2), QTime(0, 0)), QDateTime(QDate(2026, 3, 2), QTime(23, 0))});
    details.findChild<QPushButton *>("Command1")->click();
    EXPECT_EQ(RememberedPeriod().start, QDateTime(QDate(2026, 3, 2), QTime(0, 0)));
    // Only the start is made unreadable, and the reader must fall back to the default start
    // instead of returning an invalid time.
    ASSERT_TRUE(db::IsOk(db::WriteIni(db::kSectionSettings, "开始时间", "不是时间")));
    EXPECT_EQ(RememberedPeriod().start, DefaultPeriod().start);
}

// A TEST_P body runs only through an instantiation of its suite; this line supplies it, so each
// test above is run against both database engines.
LUMORA_ON_BOTH_ENGINES(MemberRecords);

} // namespace
