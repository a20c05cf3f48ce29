// The consumption detail and the four member statements on both engines: what each kind prints on
// each paper and where, payments kept apart however alike, long statements printed whole, archived
// bills and payments read from the history tables, the period read and printed with its century, and
// the requests that print nothing. One request of each renderer is written as a PDF file and read back.
#include "db/decimal.h"
#include "db/status.h"
#include "print/ticketcanvas.h"
#include "printhub/membertickets.h"
#include "printhub/rendering.h"
#include "test_database.h"
#include "ticket_checks.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::printhub;
using lumora::print::CanvasItem;
using lumora::print::PaperWidth;
using lumora::print::RecordingCanvas;
using lumora::print::TicketDrawing;
using lumora::testing::DatabaseTest;

namespace {

const QString kMember = "hg000001";
// Both ends belong to the period: the seed data has a payment exactly on each end that must be
// printed, and one a second after the end that must not.
const QString kPeriod = "24-03-01 5:00:00#24-03-31 04:59:59"; // as the desk writes it, a one-digit hour
const QString kRule = print::kRuleLine;
const QString kPrintTime = "打印时间：";

// The current bill 0001 and the archived bill 0007.
const QString kBill = "202403050001";
const QString kArchivedBill = "202403040007";

// Finds the nth drawn text equal to the given one, counting from 0 in drawing order. The countdown
// stands last in the condition, so it moves only on a match. The pointer leads into the drawing's
// own items and must not outlive it; null means there are fewer matches.
const CanvasItem *FindText(const TicketDrawing &drawing, const QString &text, int nth = 0) {
    for (const CanvasItem &item : drawing.items)
        if (item.kind == CanvasItem::Kind::Text && item.text == text && nth-- == 0)
            return &item;
    return nullptr;
}

// The texts as drawn, the moment of printing shown as its label once it has the form "yy-mm-dd hh:mm".
QStringList Shown(const TicketDrawing &drawing) {
    // The moment of printing differs at each run, so just its form is checked. A text that does
    // not fit the pattern stays as drawn and makes the list comparison fail.
    static const QRegularExpression printTime("^打印时间：\\d\\d-\\d\\d-\\d\\d \\d\\d:\\d\\d$");
    QStringList texts = RecordingCanvas::Texts(drawing);
    for (QString &text : texts)
        if (printTime.match(text).hasMatch())
            text = kPrintTime;
    return texts;
}

// Any width other than "58" gives the 80 mm roll, which matches the expectation for the profile
// with width "76".
PaperWidth PaperOfText(const QString &width) {
    return width == "58" ? PaperWidth::Roll58 : PaperWidth::Roll80;
}

} // namespace

// Seeds one member with bills, payments, redemptions, top-ups and points, and builds the two sorts
// of request. The amounts are chosen so that a row wrongly taken in or left out changes a printed
// total; a new seed row inside the period therefore changes the expected texts of several tests.
class MemberTickets : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        SetHouseName("丽华酒家");
        profile("80");
        exec("delete from kovarin_dfcrelation");
        // "录入顺序" prints the dishes in the order they were entered, and the "是" goes with the
        // English names the expected details show below the Chinese ones.
        exec("insert into kovarin_dfcrelation (dfcrfnbr, dfcdjname, dfcorder, dfclang) "
             "values ('dfc00001', '消费明细', '录入顺序', '是')");
        // The member's figures come out in two forms: 88.5 prints as "88.50" and 500 as "500.00",
        // while the points 1234.4 print as the whole number "1234".
        exec(
            "insert into kovarin_hygl (hgrfnbr, hgname, hgmany, hggz, hgjifen) values (?, '王五', 88.5, 500, "
            "1234.4), ('hg000002', '赵六', 0, 0, 0)",
            {kMember});
        SeedBills();
        SeedPayments();
        SeedMemberRecords();
    }

    void profile(const QString &width) {
        // The table is cleared, so pr000001 is the one profile left and a request for pr000009
        // finds none. Tests call this again to change the paper width.
        exec("delete from kovarin_printer");
        // Top 10 (500 twips), title at 4 (200), subtitle at 2 (100), content at 5 (250), step 4 (200).
        exec(
            "insert into kovarin_printer (prrfnbr, prname, prprinter, prwidth, prfont_title, prfont_content, "
            "prfontsize_title, prfontsize_content, prfonttype_title, prfonttype_content, prtop1, "
            "prleft_title1, prleft_title2, prleft_content, prhjj) "
            "values ('pr000001', '前台', ?, ?, '黑体', '宋体', '14', '9', '粗体', '常规', 10, 4, 2, 5, 4)",
            {pdfFolder.printer(), width});
    }

    // Writes one payment into the current or the history table. The table name is joined into the
    // statement and so must be one of the fixed names used here; the values are bound. A null
    // signature is stored as NULL, which differs from the empty string one of the rows uses.
    void payment(const QString &table, const QString &key, const QString &bill, const QString &member,
                 const QString &time, const QString &method, const QString &amount, const QVariant &signature,
                 const QString &flag = "正常") {
        exec("insert into " + table +
                 " (syrfnbr, syudnbr, syhuiyuanid, sytime, syfkfs, syfkjine, sydesc, syflag) "
                 "values (?, ?, ?, ?, ?, ?, ?, ?)",
             {key, bill, member, time, method, amount, signature, flag});
    }

    // Bill 0001 comes to 80 + 18 = 98.00 before and 72 + 16 = 88.00 after the discount; the gift,
    // the returned line and the line without an item add nothing. The payment rows seeded here
    // name no member, so they show in the consumption detail but not in the member's statements.
    void SeedBills() {
        exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values ('lb000001', '热菜', "
             "'商品类', 2), "
             "('lb000002', '豆制品', '商品类', 1)");
        // The blanks around 宫保鸡丁 must not be printed, the empty English name of 麻婆豆腐 must not
        // leave a line, and the twelve-character name of sp000003 is long enough to be cut on both
        // papers.
        exec("insert into kovarin_sp (sprfnbr, spusnbr, spname_cn, spname_en) values "
             "('sp000001', 'lb000001', ' 宫保鸡丁 ', 'Kung Pao Chicken'), ('sp000002', 'lb000002', "
             "'麻婆豆腐', ''), "
             "('sp000003', 'lb000001', '清蒸石斑鱼配时令蔬菜两份', 'Steamed grouper with vegetables')");
        exec("insert into kovarin_dingdan (udrfnbr, udday, udjztime, udflag) "
             "values (?, '2024-03-05 18:00:00', '2024-03-05 18:30:00', '完成')",
             {kBill});
        // The current and the archived detail table take the same columns, so one column list
        // serves both inserts.
        const QString lines =
            " (derfnbr, deudnbr, despnbr, demany, deprice, dejiajia, dejine, dezhjine, dezsnbr, "
            "deutnbr) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        // An invalid QVariant binds as NULL, which stands here for no markup, not a gift and not
        // returned.
        const QVariant none;
        // 2 × (38 + 2) at 90 %; 18 with no markup, discounted to 16; a gift; a returned line; a line whose
        // item is gone.
        for (const QVariantList &row : {
                 QVariantList{kBill + "001", kBill, "sp000001", "2", "38", "2", "80", "72", none, none},
                 QVariantList{kBill + "002", kBill, "sp000002", "1", "18", none, "18", "16", none, none},
                 QVariantList{kBill + "003", kBill, "sp000001", "1", "38", "0", "38", "38", "zs000001", none},
                 QVariantList{kBill + "004", kBill, "sp000002", "1", "18", "0", "18", "18", none, "ut000001"},
                 QVariantList{kBill + "005", kBill, "sp999999", "1", "9", "0", "9", "9", none, none},
             })
            exec("insert into kovarin_detail" + lines, row);
        // Checkout keeps the bill's figures on its first payment row.
        exec("insert into kovarin_sybb (syrfnbr, syudnbr, syfkfs, syfkjine, syss, syml, syzhl, sytime, "
             "syflag) "
             "values ('20240305000101', ?, '会员卡', 33.3, 88, 0, 12, '2024-03-05 18:30:00', '正常'), "
             "('20240305000102', ?, '现金', 33.3, null, null, null, '2024-03-05 18:30:00', '正常'), "
             "('20240305000103', ?, '现金', 33.4, null, null, null, '2024-03-05 18:30:00', '正常'), "
             "('20240305000104', ?, '现金', 500, 500, 0, 0, '2024-03-05 18:30:00', '作废')",
             {kBill, kBill, kBill, kBill});
        // The archived bill has its rows in kovarin_dingdan1, kovarin_detail1 and kovarin_sybb1
        // and none in the current tables, so it prints only if all three history tables are read.
        exec("insert into kovarin_dingdan1 (udrfnbr, udday, udjztime, udflag) "
             "values (?, '2024-03-04 11:30:00', '2024-03-04 12:00:00', '完成')",
             {kArchivedBill});
        exec("insert into kovarin_detail1" + lines,
             {kArchivedBill + "001", kArchivedBill, "sp000003", "1", "54", "0", "54", "54", none, none});
        exec("insert into kovarin_sybb1 (syrfnbr, syudnbr, syfkfs, syfkjine, syss, syml, syzhl, sytime, "
             "syflag) "
             "values ('20240304000701', ?, '会员卡', 54, 54, 0, 0, '2024-03-04 12:00:00', '正常')",
             {kArchivedBill});
    }

    // The member's payments: two equal cash payments on one bill, one payment found in both the current
    // and the history table, the period's two ends, and rows of another member, of a voided checkout and
    // outside the period.
    void SeedPayments() {
        // The rows that count are 10 + 50 + 120.50 + 30 + 30 + 5 = 245.50, the total expected on
        // the statement. Four rows of 999 must stay out, and any one of them let in would show
        // plainly in the sum.
        const QString now = "kovarin_sybb", old = "kovarin_sybb1";
        payment(now, "20240305000001", "202403050002", kMember, "2024-03-05 18:30:00", "挂帐", "120.5",
                "经理");
        // This row and the next differ in their key alone. Both must be printed, so rows may not
        // be merged by time, method and amount.
        payment(now, "20240305000002", "202403050002", kMember, "2024-03-05 18:30:00", "现金", "30",
                QVariant());
        payment(now, "20240305000003", "202403050002", kMember, "2024-03-05 18:30:00", "现金", "30",
                QVariant());
        // The same key as the first current payment: it counts once although both tables hold it.
        // Counted twice, the total would be 366.00.
        payment(old, "20240305000001", "202403050002", kMember, "2024-03-05 18:30:00", "挂帐", "120.5",
                "经理");
        // An empty signature prints the bare method "会员卡", whereas "经理" above gives "挂帐（经理）".
        payment(old, "20240304000001", "202403040008", kMember, "2024-03-04 12:00:00", "会员卡", "50", "");
        // Exactly at the start of the period, so it is included; the payment of 5 below does the
        // same for the end.
        payment(old, "20240301000001", "202403010002", kMember, "2024-03-01 05:00:00", "现金", "10",
                QVariant());
        payment(now, "20240331000001", "202403300009", kMember, "2024-03-31 04:59:59", "现金", "5",
                QVariant());
        // One second after the end of the period, which is the nearest moment that must be left
        // out.
        payment(now, "20240331000002", "202403310001", kMember, "2024-03-31 05:00:00", "现金", "999",
                QVariant());
        payment(now, "20240229000001", "202402290001", kMember, "2024-02-29 23:00:00", "现金", "999",
                QVariant());
        payment(now, "20240306000001", "202403060009", "hg000002", "2024-03-06 12:00:00", "现金", "999",
                QVariant());
        // In the period and of the right member, but voided: the flag alone keeps it out.
        payment(now, "20240307000001", "202403070009", kMember, "2024-03-07 12:00:00", "现金", "999",
                QVariant(), "作废");
    }

    void SeedMemberRecords() {
        // Three redemptions count: 20 + 100 + 15.5 = 135.50. They are dated by day without a time,
        // and the one of 2024-03-01 counts although the period begins at 05:00 that day. The
        // others are past the end, voided or another member's.
        exec("insert into kovarin_jfdh (jdrfnbr, jdhgnbr, jdjtname, jdmany, jddate, jdflag) values "
             "('jd00000001', ?, '洗车券', 20, '2024-03-01', '正常'), "
             "('jd00000002', ?, '精美餐具一套', 100, '2024-03-10', '正常'), "
             "('jd00000003', ?, '饮料', 15.5, '2024-03-31', '正常'), "
             "('jd00000004', ?, '饮料', 999, '2024-04-01', '正常'), "
             "('jd00000005', ?, '饮料', 999, '2024-03-11', '作废'), "
             "('jd00000006', 'hg000002', '饮料', 999, '2024-03-11', '正常')",
             {kMember, kMember, kMember, kMember, kMember});
        // 100 + 50 + 20 = 170.00 is the expected sum. Two top-ups fall on the same day and both
        // are printed; the day before the period and the voided row stay out.
        exec("insert into kovarin_chuzhi (czrfnbr, czhgnbr, czmany, czdate, czflag) values "
             "('cz00000001', ?, 100, '2024-03-02', '正常'), ('cz00000002', ?, 50, '2024-03-02', '正常'), "
             "('cz00000003', ?, 20, '2024-03-31', '正常'), ('cz00000004', ?, 999, '2024-02-29', '正常'), "
             "('cz00000005', ?, 999, '2024-03-12', '作废')",
             {kMember, kMember, kMember, kMember, kMember});
        // Points carry a time, so the end is exact here: the record at 05:00:00 on 2024-03-31 is
        // one second late and left out. The two equal records of 120 both count and give 240.00.
        exec("insert into kovarin_jifen (jfrfnbr, jfhgnbr, jfmany, jfdate, jfflag) values "
             "('jf00000001', ?, 120, '2024-03-05 18:30:00', '正常'), "
             "('jf00000002', ?, 120, '2024-03-05 18:30:00', '正常'), "
             "('jf00000003', ?, 999, '2024-03-31 05:00:00', '正常'), "
             "('jf00000004', ?, 999, '2024-03-08 12:00:00', '作废')",
             {kMember, kMember, kMember, kMember});
    }

    // A statement request carries the member's key in content and the period in to. The request
    // key also names the PDF file, so it differs from the one detail() uses.
    PrintRequest statement(const QString &kind, const QString &member = kMember,
                           const QString &period = kPeriod) {
        PrintRequest r;
        r.key = "dd00000001";
        r.kind = kind;
        r.printerKey = "pr000001";
        r.content = member;
        r.to = period;
        r.time = "2024-04-01 09:00:00";
        return r;
    }

    // A consumption detail takes its bills from billKey, joined with "#", and names no member; the
    // period is printed in the head. The bills are not chosen by it.
    PrintRequest detail(const QString &bills, const QString &period = kPeriod) {
        PrintRequest r;
        r.key = "dd00000002";
        r.kind = kConsumptionDetailKind;
        r.printerKey = "pr000001";
        r.billKey = bills;
        r.to = period;
        r.time = "2024-04-01 09:00:00";
        return r;
    }

    lumora::testing::TicketFolder pdfFolder;
};

// Runs as a plain test because reading a period time needs no database.
TEST(MemberTicketPeriod, ReadsTheDesksFormsWithTheirCentury) {
    struct Case {
        QString text;
        QString read; // "yyyy-MM-dd HH:mm:ss", empty: no period time
    };
    // A two-digit year is read in the 2000s and one-digit months, days and hours are accepted,
    // with blanks around them. Missing seconds, a day the month does not have and hour 24 are
    // refused, not moved to a nearby time.
    for (const Case &c : {
             Case{"24-03-01 5:00:00", "2024-03-01 05:00:00"},
             Case{" 08-03-31 04:59:59 ", "2008-03-31 04:59:59"},
             Case{"2024-3-1 23:59:59", "2024-03-01 23:59:59"},
             Case{"24-03-01 05:00", ""},
             Case{"24-03-01", ""},
             Case{"24-02-30 05:00:00", ""},
             Case{"24-03-01 24:00:00", ""},
             Case{"", ""},
             Case{"abc", ""},
         }) {
        const QDateTime at = PeriodTime(c.text);
        // An invalid time becomes a null string, which Qt compares equal to the empty string
        // written in the table.
        EXPECT_EQ(at.isValid() ? at.toString("yyyy-MM-dd HH:mm:ss") : QString(), c.read)
            << c.text.toStdString();
    }
}

// Compares the complete list of texts in drawing order, so a missing, extra or misplaced text
// fails, and then checks the columns through the x of chosen texts.
TEST_P(MemberTickets, EachKindOnEachPaper) {
    struct Place {
        QString text;
        double x;
    };
    struct Case {
        const char *name;
        QString kind, width;
        QStringList body;          // the texts after the print time
        std::vector<Place> places; // x of some texts (the first with that text)
    };
    // The second entry is a gap for the title of the kind, which the loop fills in for each case.
    const QStringList head = {
        "丽华酒家",       "",        "开始时间：2024-03-01 05:00", "截止时间：2024-03-31 04:59",
        "会员名称：王五", kPrintTime};
    // These six texts end the redemption, top-up and points statements. The consumption statement
    // leaves out the credit limit and so spells out its own ending.
    const QStringList balance = {"卡余额：", "88.50", "最大挂帐金额：", "500.00", "累计积分：", "1234"};
    // On 58 mm the method column takes four characters, so "挂帐（经理）" becomes "挂帐（经" and "理）". The
    // amount stands between the pieces because it is drawn along with the first one.
    const QStringList consumption58 = {
        kRule,        "时间",     "付款方式", "金额",     "24-03-01",   "现金",   "10.00",    "24-03-04",
        "会员卡",     "50.00",    "24-03-05", "挂帐（经", "理）",       "120.50", "24-03-05", "现金",
        "30.00",      "24-03-05", "现金",     "30.00",    "24-03-31",   "现金",   "5.00",     kRule,
        "金额合计：", "245.50",   "卡余额：", "88.50",    "累计积分：", "1234"};
    // The wide paper differs by the method fitting on one line: the first piece is replaced by the
    // whole text and the second one removed.
    QStringList consumption80 = consumption58;
    consumption80.replace(consumption80.indexOf("挂帐（经"), "挂帐（经理）");
    consumption80.removeOne("理）");
    // Positions are in twips. The three-column kinds stand at 250, 900 and 1900 on 58 mm and at
    // 250, 1500 and 3000 on 80 mm; the two-column kinds put the amount at 1700 or 3000. The x of
    // the balance labels is 0 or 250 depending on kind and paper, so one kind's value cannot be
    // assumed for another.
    const std::vector<Case> cases = {
        {"payments 58",
         kMemberConsumptionKind,
         "58",
         consumption58,
         {{"开始时间：2024-03-01 05:00", 0},
          {"会员名称：王五", 0},
          {kRule, 250},
          {"付款方式", 900},
          {"挂帐（经", 900},
          {"理）", 900},
          {"120.50", 1900},
          {"245.50", 1900},
          {"88.50", 1900},
          {"累计积分：", 0}}},
        {"payments 80",
         kMemberConsumptionKind,
         "80",
         consumption80,
         {{"付款方式", 1500}, {"挂帐（经理）", 1500}, {"120.50", 3000}, {"卡余额：", 250}, {"1234", 3000}}},
        // A roll of no known width prints as the 80 mm one.
        {"payments unknown width",
         kMemberConsumptionKind,
         "76",
         consumption80,
         {{"挂帐（经理）", 1500}, {"120.50", 3000}}},
        {"redemptions 58",
         kPointsRedemptionKind,
         "58",
         QStringList{kRule, "时间", "兑换类型", "兑换积分", "24-03-01", "洗车券", "20.00", "24-03-10",
                     "精美餐具", "一套", "100.00", "24-03-31", "饮料", "15.50", kRule, "兑换积分合计：",
                     "135.50"} +
             balance,
         {{"兑换类型", 900},
          {"一套", 900},
          {"100.00", 1900},
          {"最大挂帐金额：", 0},
          {"500.00", 1900},
          {"累计积分：", 0}}},
        {"redemptions 80",
         kPointsRedemptionKind,
         "80",
         QStringList{kRule, "时间", "兑换类型", "兑换积分", "24-03-01", "洗车券", "20.00", "24-03-10",
                     "精美餐具一套", "100.00", "24-03-31", "饮料", "15.50", kRule, "兑换积分合计：",
                     "135.50"} +
             balance,
         {{"精美餐具一套", 1500}, {"135.50", 3000}}},
        {"top-ups 58",
         kTopUpKind,
         "58",
         QStringList{kRule, "时间", "金额", "24-03-02", "100.00", "24-03-02", "50.00", "24-03-31", "20.00",
                     kRule, "金额合计：", "170.00"} +
             balance,
         {{"金额", 1700},
          {"100.00", 1700},
          {"170.00", 1700},
          {"最大挂帐金额：", 250},
          {"累计积分：", 250},
          {"1234", 1900}}},
        {"top-ups 80",
         kTopUpKind,
         "80",
         QStringList{kRule, "时间", "金额", "24-03-02", "100.00", "24-03-02", "50.00", "24-03-31", "20.00",
                     kRule, "金额合计：", "170.00"} +
             balance,
         {{"100.00", 3000}, {"累计积分：", 250}}},
        {"points 58",
         kPointsRecordKind,
         "58",
         QStringList{kRule, "时间", "积分", "24-03-05", "120.00", "24-03-05", "120.00", kRule, "积分合计：",
                     "240.00"} +
             balance,
         {{"积分", 1700}, {"240.00", 1700}, {"最大挂帐金额：", 0}, {"累计积分：", 0}}},
        {"points 80",
         kPointsRecordKind,
         "80",
         QStringList{kRule, "时间", "积分", "24-03-05", "120.00", "24-03-05", "120.00", kRule, "积分合计：",
                     "240.00"} +
             balance,
         {{"积分", 3000}, {"500.00", 3000}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        profile(c.width);
        RecordingCanvas canvas(PaperOfText(c.width));
        ASSERT_EQ(RenderMemberStatement(statement(c.kind), canvas), db::kOk);
        // A statement is one ticket however many records it has; the assertion also guards the
        // access to the first ticket below.
        ASSERT_EQ(canvas.tickets.size(), 1u);
        const TicketDrawing &t = canvas.tickets[0];
        QStringList expected = head;
        expected[1] = c.kind;
        EXPECT_EQ(Shown(t), expected + c.body);
        for (const Place &p : c.places) {
            const CanvasItem *item = FindText(t, p.text);
            ASSERT_NE(item, nullptr) << p.text.toStdString();
            // The positions are whole twips, so they are compared exactly, without a tolerance.
            EXPECT_EQ(item->x, p.x) << p.text.toStdString();
        }
    }
}

// With a step of 200 twips, 1.2 steps are 240. The expected heights are written as sums of such
// moves, so a changed gap shows up at the first text below it.
TEST_P(MemberTickets, StatementLinesStandWhereTheirStepsPutThem) {
    profile("58");
    RecordingCanvas canvas(PaperWidth::Roll58);
    ASSERT_EQ(RenderMemberStatement(statement(kMemberConsumptionKind), canvas), db::kOk);
    const TicketDrawing &t = canvas.tickets.at(0);
    const auto y = [&](const QString &text, int nth = 0) {
        const CanvasItem *item = FindText(t, text, nth);
        // A text that was not drawn gives -1, which no expected height equals, so the check fails
        // instead of reading through a null pointer.
        return item ? item->y : -1.0;
    };
    // Title, kind 1.2 steps below, the period 1.2 steps and one step on, the name two steps on.
    EXPECT_EQ(y("丽华酒家"), 500);
    EXPECT_EQ(y(kMemberConsumptionKind), 740);
    EXPECT_EQ(y("开始时间：2024-03-01 05:00"), 980);
    EXPECT_EQ(y("截止时间：2024-03-31 04:59"), 1180);
    EXPECT_EQ(y("会员名称：王五"), 1580);
    // The print time and the rule lie between the name and the column heads; the three moves add
    // up to 640 and put the heads at 2220.
    EXPECT_EQ(y("时间"), 1580 + 240 + 200 + 200);
    // The wrapped record: its amount on its first line, one empty line after its last piece.
    const double first = y("挂帐（经");
    EXPECT_EQ(y("理）"), first + 200);
    EXPECT_EQ(y("120.50"), first);
    // The second "24-03-05" is the record after the wrapped one. The last piece is at +200, the
    // empty line at +400 and the next record at +600; without the wrap it would be at +400.
    EXPECT_EQ(y("24-03-05", 1), first + 600);
    // Total, then the balance two steps below and the points 1.2 steps below that.
    const double total = y("金额合计：");
    EXPECT_EQ(y("245.50"), total);
    EXPECT_EQ(y("卡余额："), total + 400);
    EXPECT_EQ(y("累计积分："), total + 640);
}

// What the member paid is net of the change handed back, by the bill ticket's cash rule: checkout keeps
// the bill's change on its first row, whatever its method, and the change comes off the bill's cash.
TEST_P(MemberTickets, PaymentsAreNetOfTheChange) {
    // A member of its own keeps the seeded payments of hg000001 out of these totals.
    exec("insert into kovarin_hygl (hgrfnbr, hgname, hgmany, hggz, hgjifen) "
         "values ('hg000003', '钱七', 0, 0, 0)");
    struct Pay {
        QString bill, method, paid, change;
    };
    struct Case {
        const char *name;
        std::vector<Pay> rows; // in key order; the first of a bill carries its figures
        QStringList shown;     // method and amount of each record, then the total
    };
    const QString a = "202403080001", b = "202403080002";
    // In the first case the change of 4 is stored on the card row but comes off the cash: 10 - 4 =
    // 6.00, and 50 + 6 = 56.00. In the last case bill a has no cash, so its change lowers neither
    // its card payment nor bill b's cash, and the total stays 70.00.
    const std::vector<Case> cases = {
        {"a 56.00 bill paid 50 by card and 10 in cash, 4 back",
         {{a, "会员卡", "50", "4"}, {a, "现金", "10", "0"}},
         {"会员卡", "50.00", "现金", "6.00", "56.00"}},
        {"the change on the cash row itself",
         {{a, "现金", "10", "4"}, {a, "会员卡", "50", "0"}},
         {"现金", "6.00", "会员卡", "50.00", "56.00"}},
        {"no change",
         {{a, "会员卡", "50", "0"}, {a, "现金", "6", ""}},
         {"会员卡", "50.00", "现金", "6.00", "56.00"}},
        {"change of a bill without cash stays off another bill's cash",
         {{a, "会员卡", "50", "4"}, {b, "现金", "20", "0"}},
         {"会员卡", "50.00", "现金", "20.00", "70.00"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the rows of the previous case, which would otherwise share keys with the new ones
        // and add to the total.
        exec("delete from kovarin_sybb where syhuiyuanid = 'hg000003'");
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            const Pay &p = c.rows[i];
            // The row number padded to five digits makes keys that sort in the order of the table,
            // so the first row listed for a bill is also its first by key. An empty change is
            // stored as NULL.
            exec("insert into kovarin_sybb (syrfnbr, syudnbr, syhuiyuanid, sytime, syfkfs, syfkjine, syzhl, "
                 "syflag) values (?, ?, 'hg000003', '2024-03-08 12:00:00', ?, ?, ?, '正常')",
                 {QString("202403080%1").arg(i + 1, 5, 10, QChar('0')), p.bill, p.method, p.paid,
                  p.change.isEmpty() ? QVariant() : QVariant(p.change)});
        }
        RecordingCanvas canvas;
        ASSERT_EQ(RenderMemberStatement(statement(kMemberConsumptionKind, "hg000003"), canvas), db::kOk);
        const QStringList texts = RecordingCanvas::Texts(canvas.tickets.at(0));
        QStringList shown;
        // Starts two texts after "付款方式" to pass over the "金额" heading and stops at the rule above
        // the total. Dropping the date leaves method and amount in turn.
        for (qsizetype i = texts.indexOf("付款方式") + 2; i < texts.size() && texts[i] != kRule; ++i)
            if (texts[i] != "24-03-08")
                shown << texts[i];
        shown << texts.value(texts.indexOf("金额合计：") + 1);
        EXPECT_EQ(shown, c.shown);
    }
}

// Checks that no record is lost on a statement far longer than a 16-bit coordinate could reach,
// with the payments spread over the current and the history table.
TEST_P(MemberTickets, LongStatementsPrintEveryRecord) {
    exec("delete from kovarin_sybb");
    exec("delete from kovarin_sybb1");
    const int n = 400; // far more than 32767 twips of lines
    db::Money expected;
    // Each insert carries 100 rows with five bound values apiece, so four statements write the 400
    // payments.
    for (int batch = 0; batch < n; batch += 100) {
        QStringList marks;
        QVariantList values;
        for (int i = batch; i < batch + 100; ++i) {
            marks << "(?, ?, ?, ?, '现金', ?, '正常')";
            // The amount grows by 0.07 a row, so no two are equal and the last one, 1000 + 399 × 7
            // = 3793 units or 37.93, can be found by its text. The sum of all is 9586.00.
            const db::Money amount = db::Money::FromUnits(1000 + i * 7); // 10.00, 10.07, ...
            expected += amount;
            // The payment key has the counter in six digits and the bill key in five, so each
            // payment belongs to a bill of its own and the keys rise with i.
            values << QString("2024031%1").arg(i, 6, 10, QChar('0'))
                   << QString("2024031%1").arg(i, 5, 10, QChar('0')) << kMember << "2024-03-10 12:00:00"
                   << amount.fixedText(2);
        }
        // Half the months' payments were archived.
        exec(QString("insert into ") + (batch % 200 == 0 ? "kovarin_sybb" : "kovarin_sybb1") +
                 " (syrfnbr, syudnbr, syhuiyuanid, sytime, syfkfs, syfkjine, syflag) values " +
                 marks.join(','),
             values);
    }
    for (const QString width : {"58", "80"}) {
        SCOPED_TRACE(width.toStdString());
        profile(width);
        RecordingCanvas canvas(PaperOfText(width));
        ASSERT_EQ(RenderMemberStatement(statement(kMemberConsumptionKind), canvas), db::kOk);
        ASSERT_EQ(canvas.tickets.size(), 1u);
        const TicketDrawing &t = canvas.tickets[0];
        const QStringList texts = RecordingCanvas::Texts(t);
        EXPECT_EQ(texts.count("现金"), n);
        EXPECT_EQ(texts.count("24-03-10"), n);
        const CanvasItem *last = FindText(t, db::Money::FromUnits(1000 + (n - 1) * 7).fixedText(2));
        ASSERT_NE(last, nullptr);
        // A record takes two steps, its line and an empty one, so 400 records need about 2 × 400 ×
        // 200 = 160000 twips. The last payment must lie beyond that, which shows that the heights
        // were not cut off or started again.
        EXPECT_GT(last->y, 2 * n * 200);
        const int total = texts.indexOf("金额合计：");
        // indexOf gives -1 when the label is missing, and the next check would then look at the
        // first text instead of the total.
        ASSERT_GE(total, 0);
        EXPECT_EQ(texts.value(total + 1), expected.fixedText(2));
    }
}

// A request that cannot be met in full must answer with a reason before drawing begins, so that no
// half ticket comes out.
TEST_P(MemberTickets, RequestsThatCannotPrintWholePrintNothing) {
    struct Case {
        const char *name;
        QString kind, member, period;
        QString expected; // a fragment of the reason
    };
    // A valid record in the period without its points. Printing the rest would give a total that
    // is too low, so the whole statement has to be refused. It belongs to hg000002 and leaves the
    // other cases alone.
    exec("insert into kovarin_jifen (jfrfnbr, jfhgnbr, jfmany, jfdate, jfflag) values "
         "('jf00000009', 'hg000002', null, '2024-03-09 12:00:00', '正常')");
    // A period needs both ends: no "#", an empty text and an empty start give the same reason,
    // while an end that is present but unreadable is reported as not being a time.
    for (const Case &c : {
             Case{"no such member", kMemberConsumptionKind, "hg000009", kPeriod, "没有找到会员“hg000009”！"},
             Case{"no end", kTopUpKind, kMember, "24-03-01 05:00:00", "缺少开始时间或截止时间"},
             Case{"empty period", kPointsRecordKind, kMember, "", "缺少开始时间或截止时间"},
             Case{"empty start", kPointsRedemptionKind, kMember, "#24-03-31 04:59:59",
                  "缺少开始时间或截止时间"},
             Case{"no seconds", kMemberConsumptionKind, kMember, "24-03-01 05:00#24-03-31 04:59:59",
                  "“24-03-01 05:00”不是日期时间"},
             Case{"no such day", kTopUpKind, kMember, "24-02-30 05:00:00#24-03-31 04:59:59", "不是日期时间"},
             Case{"a record without points", kPointsRecordKind, "hg000002", kPeriod, "缺少日期或金额"},
             Case{"no such kind", "会员卡", kMember, kPeriod, "不是会员单据"},
         }) {
        SCOPED_TRACE(c.name);
        RecordingCanvas canvas;
        const QString status = RenderMemberStatement(statement(c.kind, c.member, c.period), canvas);
        EXPECT_TRUE(status.contains(c.expected)) << status.toStdString();
        EXPECT_TRUE(canvas.tickets.empty());
        // An empty ticket list alone would not show a ticket that was begun and then dropped, so
        // the canvas is asked for that too.
        EXPECT_FALSE(canvas.TicketStarted());
    }
    PrintRequest noProfile = statement(kMemberConsumptionKind);
    noProfile.printerKey = "pr000009";
    RecordingCanvas canvas;
    EXPECT_EQ(RenderMemberStatement(noProfile, canvas), print::kNoProfileMessage);
    EXPECT_TRUE(canvas.tickets.empty());
}

TEST_P(MemberTickets, EmptyPeriodPrintsHeadTotalAndBalance) {
    const QString quiet = "23-01-01 05:00:00#23-01-31 04:59:59";
    struct Case {
        QString kind, total;
    };
    for (const Case &c :
         {Case{kMemberConsumptionKind, "金额合计："}, Case{kPointsRedemptionKind, "兑换积分合计："},
          Case{kTopUpKind, "金额合计："}, Case{kPointsRecordKind, "积分合计："}}) {
        SCOPED_TRACE(c.kind.toStdString());
        RecordingCanvas canvas;
        // The member key and the period as stored, blanks and all.
        ASSERT_EQ(RenderMemberStatement(statement(c.kind, " " + kMember + " ", quiet + " "), canvas),
                  db::kOk);
        const QStringList texts = Shown(canvas.tickets.at(0));
        EXPECT_EQ(texts.mid(2, 4), (QStringList{"开始时间：2023-01-01 05:00", "截止时间：2023-01-31 04:59",
                                                "会员名称：王五", kPrintTime}));
        const int rule = texts.lastIndexOf(kRule);
        // The total is written as "0.00" and the balance follows it directly, in all four kinds.
        EXPECT_EQ(texts.mid(rule, 4), (QStringList{kRule, c.total, "0.00", "卡余额："}));
        // Between the two rules stand the column heads alone: two for top-ups and points, which
        // puts the second rule 3 places on, and three for the other kinds, which makes it 4. A
        // stray record would widen the gap.
        EXPECT_EQ(texts.indexOf(kRule) + (c.kind == kTopUpKind || c.kind == kPointsRecordKind ? 3 : 4), rule);
    }
}

// Two bills on one ticket, one current and one archived, in the order of the request. Covers both
// layouts, a roll of unknown width and both dish orders.
TEST_P(MemberTickets, ConsumptionDetailOnEachPaper) {
    struct Case {
        const char *name;
        QString width, order;
        QStringList texts;
    };
    const QStringList head = {"丽华酒家", "消费明细", "开始时间：2024-03-01 05:00",
                              "截止时间：2024-03-31 04:59"};
    // The narrow paper has no unit price column, so its dish lines also carry one text fewer.
    const QStringList heads80 = {kRule, "品名", "单价", "数量", "金额"};
    const QStringList heads58 = {kRule, "品名", "数量", "金额"};
    // The unit price includes the markup, 38 + 2 = 40. The gift prints "赠送" in place of its
    // amount, and the returned line and the line whose item is gone do not appear. The rate is 88
    // / 98 = 89.80 %. The three valid payments stay separate although two are equal, and the
    // voided 500 is left out.
    const QStringList bill80 =
        QStringList{"帐单号：0001", "开单时间：24-03-05 18:00", "结帐时间：24-03-05 18:30"} + heads80 +
        QStringList{"宫保鸡丁",
                    "40",
                    "2",
                    "80.00",
                    "Kung Pao Chicken",
                    "麻婆豆腐",
                    "18",
                    "1",
                    "18.00",
                    "宫保鸡丁",
                    "38",
                    "1",
                    "赠送",
                    "Kung Pao Chicken",
                    kRule,
                    "帐单金额：",
                    "98.00",
                    "平均折扣率：89.80%",
                    "折后金额：88.00",
                    "抹零金额：0.00",
                    "实收金额：88.00",
                    "收进金额：100.00",
                    "找零金额：12.00",
                    "会员卡金额：33.30",
                    "现金金额：33.30",
                    "现金金额：33.40"};
    // The name is cut after ten characters on this paper. The price, quantity and amount come
    // after the second piece, because they are drawn on its line.
    const QStringList archived80 =
        QStringList{"帐单号：0007", "开单时间：24-03-04 11:30", "结帐时间：24-03-04 12:00"} + heads80 +
        QStringList{"清蒸石斑鱼配时令蔬菜",
                    "两份",
                    "54",
                    "1",
                    "54.00",
                    "Steamed grouper with vegetables",
                    kRule,
                    "帐单金额：",
                    "54.00",
                    "平均折扣率：100.00%",
                    "折后金额：54.00",
                    "抹零金额：0.00",
                    "实收金额：54.00",
                    "收进金额：54.00",
                    "找零金额：0.00",
                    "会员卡金额：54.00"};
    // The labels are shorter here and the rate is a whole per cent: 89.80 becomes "90%".
    const QStringList bill58 =
        QStringList{"帐单号：0001", "开单时间：24-03-05 18:00", "结帐时间：24-03-05 18:30"} + heads58 +
        QStringList{"宫保鸡丁",
                    "2",
                    "80.00",
                    "Kung Pao Chicken",
                    "麻婆豆腐",
                    "1",
                    "18.00",
                    "宫保鸡丁",
                    "1",
                    "赠送",
                    "Kung Pao Chicken",
                    kRule,
                    "帐单金额：",
                    "98.00",
                    "折扣：90%",
                    "折后：88.00",
                    "抹零：0.00",
                    "实收：88.00",
                    "收进：100.00",
                    "找零：12.00",
                    "会员卡：33.30",
                    "现金：33.30",
                    "现金：33.40"};
    // The name is cut after seven characters. The English name is cut as well, and its second
    // piece keeps the blank it begins with.
    const QStringList archived58 =
        QStringList{"帐单号：0007", "开单时间：24-03-04 11:30", "结帐时间：24-03-04 12:00"} + heads58 +
        QStringList{"清蒸石斑鱼配时", "令蔬菜两份", "1",           "54.00",       "Steamed grouper with",
                    " vegetables",    kRule,        "帐单金额：",  "54.00",       "折扣：100%",
                    "折后：54.00",    "抹零：0.00", "实收：54.00", "收进：54.00", "找零：0.00",
                    "会员卡：54.00"};
    // The first eight texts are the bill's three head lines and five column texts. The nine after
    // them, the first 宫保鸡丁 with its English name and 麻婆豆腐, are taken out here and put back in the
    // other order; the gift stays behind them.
    QStringList byCategory = bill80;
    // 麻婆豆腐's category comes first.
    byCategory.erase(byCategory.begin() + 8, byCategory.begin() + 17);
    byCategory = byCategory.mid(0, 8) + QStringList{"麻婆豆腐", "18", "1",     "18.00",           "宫保鸡丁",
                                                    "40",       "2",  "80.00", "Kung Pao Chicken"} +
                 byCategory.mid(8);
    // The sum of the two bills' received amounts, 88 + 54.
    const QStringList total = {"实收金额合计：142.00"};
    for (const Case &c : {
             Case{"80", "80", "录入顺序", head + bill80 + archived80 + total},
             Case{"58", "58", "录入顺序", head + bill58 + archived58 + total},
             Case{"unknown width", "76", "录入顺序", head + bill80 + archived80 + total},
             Case{"category order", "80", "类别顺序", head + byCategory + archived80 + total},
         }) {
        SCOPED_TRACE(c.name);
        profile(c.width);
        // Updates without a condition, which is enough because set-up leaves a single row in this
        // table.
        exec("update kovarin_dfcrelation set dfcorder = ?", {c.order});
        RecordingCanvas canvas(PaperOfText(c.width));
        // Two "#" in a row: the empty key between them is passed over.
        ASSERT_EQ(RenderConsumptionDetail(detail(kBill + "##" + kArchivedBill), canvas), db::kOk);
        ASSERT_EQ(canvas.tickets.size(), 1u);
        // One text a line, so that a difference shows whole.
        EXPECT_EQ(RecordingCanvas::Texts(canvas.tickets[0]).join('\n'), c.texts.join('\n'));
    }
}

// Checks the positions on the narrow paper, where a cut dish name moves everything below it down.
TEST_P(MemberTickets, ConsumptionDetailLinesStandInTheirColumns) {
    profile("58");
    RecordingCanvas canvas(PaperWidth::Roll58);
    ASSERT_EQ(RenderConsumptionDetail(detail(kBill + "##" + kArchivedBill), canvas), db::kOk);
    const TicketDrawing &t = canvas.tickets.at(0);
    // Gives x and y together, or -1 for both when the text was not drawn, which matches no
    // expected place.
    const auto at = [&](const QString &text, int nth = 0) {
        const CanvasItem *item = FindText(t, text, nth);
        return item ? std::pair<double, double>{item->x, item->y} : std::pair<double, double>{-1, -1};
    };
    using P = std::pair<double, double>;
    EXPECT_EQ(at("开始时间：2024-03-01 05:00"), P(250, 980));
    EXPECT_EQ(at("截止时间：2024-03-31 04:59"), P(250, 1180));
    // The first bill 600 + 1.2 steps below the period; one empty line under the column heads.
    EXPECT_EQ(at("帐单号：0001"), P(250, 1180 + 600 + 240));
    // The heads are 800 below the bill number: two time lines, the rule and the heads themselves
    // make four steps of 200. The first dish follows at 1200, after the empty line.
    EXPECT_EQ(at("数量"), P(1750, 1180 + 600 + 240 + 800));
    EXPECT_EQ(at("宫保鸡丁"), P(250, 1180 + 600 + 240 + 1200));
    EXPECT_EQ(at("80.00"), P(2250, 1180 + 600 + 240 + 1200));
    // The columns stand on the last piece of a cut name.
    const P lastPiece = at("令蔬菜两份");
    EXPECT_EQ(at("清蒸石斑鱼配时").second, lastPiece.second - 200);
    // The third "1" on the ticket is the quantity of the archived dish; the two before it belong
    // to 麻婆豆腐 and the gift on the first bill.
    EXPECT_EQ(at("1", 2), P(1750, lastPiece.second));
    EXPECT_EQ(at("54.00"), P(2250, lastPiece.second));
    // The rate and the discounted amount share a line, the second at x 1700.
    EXPECT_EQ(at("折后：88.00"), P(1700, at("折扣：90%").second));
    // Each bill ends 200 below its last payment and the next begins 1.2 steps on.
    EXPECT_EQ(at("帐单号：0007").second, at("现金：33.40").second + 200 + 240);
    EXPECT_EQ(at("实收金额合计：142.00").second, at("会员卡：54.00").second + 200 + 200);
}

// The average rate's value goes to the next line, at its own x, where it would reach "折后金额："; the
// lines after it move down one step.
TEST_P(MemberTickets, ARateThatWouldReachTheRightColumnMovesToTheNextLine) {
    // A bill discounted "upwards" ten million times: its rate is a long text.
    const QString wide = "202403090001";
    exec("insert into kovarin_dingdan (udrfnbr, udday, udjztime, udflag) "
         "values (?, '2024-03-09 12:00:00', '2024-03-09 12:30:00', '完成')",
         {wide});
    // An amount of 0.01 discounted to 99999.99 gives a rate of 999999900.00 %. The bill has no
    // payment rows, which is why its tendered amount and the ticket's total read 0.00 below.
    exec("insert into kovarin_detail (derfnbr, deudnbr, despnbr, demany, deprice, dejiajia, dejine, "
         "dezhjine) values (?, ?, 'sp000002', 1, 0.01, 0, 0.01, 99999.99)",
         {wide + "001", wide});
    struct Case {
        const char *name;
        QString bill, rate, after;
        bool moves;
    };
    for (const Case &c : {Case{"a short rate", kBill, "89.80%", "折后金额：88.00", false},
                          Case{"a long rate", wide, "999999900.00%", "折后金额：99999.99", true}}) {
        SCOPED_TRACE(c.name);
        RecordingCanvas canvas(PaperWidth::Roll80);
        ASSERT_EQ(RenderConsumptionDetail(detail(c.bill), canvas), db::kOk);
        const TicketDrawing &t = canvas.tickets.at(0);
        // A rate that fits is drawn as one text with its label. One that moves is drawn apart, so
        // the label has to be looked up alone.
        const CanvasItem *label = FindText(t, c.moves ? QString("平均折扣率：") : "平均折扣率：" + c.rate);
        const CanvasItem *after = FindText(t, c.after);
        const CanvasItem *rounding = FindText(t, "抹零金额：0.00");
        ASSERT_TRUE(label && after && rounding) << RecordingCanvas::Texts(t).join(' ').toStdString();
        EXPECT_EQ(label->x, 250);
        EXPECT_EQ(after->x, 250 + 2000);
        EXPECT_EQ(after->y, label->y);
        if (!c.moves) {
            // The label with its rate ends before the right column begins at 2250, so the next
            // line follows at the usual one step.
            EXPECT_LT(label->x + label->width, after->x) << "the rate stays on its line where it fits";
            EXPECT_EQ(rounding->y, label->y + 200);
            continue;
        }
        const CanvasItem *value = FindText(t, c.rate);
        const CanvasItem *tendered = FindText(t, "收进金额：0.00");
        const CanvasItem *total = FindText(t, "实收金额合计：0.00");
        ASSERT_TRUE(value && tendered && total);
        // The value keeps the x it would have had behind its label and changes its height alone.
        EXPECT_EQ(value->x, label->x + label->width);
        // Confirms that the test data really needs the move: at this x the value would run into
        // the right column.
        EXPECT_GE(value->x + value->width, after->x) << "on the label's line it would reach 折后金额";
        EXPECT_EQ(value->y, label->y + 200);
        // The lines below are one step lower than with a short rate: the rounding at +400 instead
        // of +200, the tendered amount at +600. The total stands two steps further on, at +1000.
        EXPECT_EQ(rounding->y, label->y + 400);
        EXPECT_EQ(tendered->y, label->y + 600);
        EXPECT_EQ(total->y, label->y + 600 + 200 + 200);
    }
}

TEST_P(MemberTickets, ConsumptionDetailEdgesAndFailures) {
    // A bill of gifts only, without payment rows.
    exec("insert into kovarin_dingdan (udrfnbr, udday, udjztime) values ('202403060001', '2024-03-06 "
         "12:00:00', "
         "'2024-03-06 12:30:00')");
    // The line's one dish is a gift, so the bill amounts to 0.00 and its rate has nothing to
    // divide by.
    exec(
        "insert into kovarin_detail (derfnbr, deudnbr, despnbr, demany, deprice, dejiajia, dejine, dezhjine, "
        "dezsnbr) values ('202403060001001', '202403060001', 'sp000002', 1, 18, 0, 18, 18, 'zs000001')");
    {
        RecordingCanvas canvas;
        // No bill at all is accepted and prints the head with a total of 0.00.
        ASSERT_EQ(RenderConsumptionDetail(detail(""), canvas), db::kOk);
        EXPECT_EQ(RecordingCanvas::Texts(canvas.tickets.at(0)),
                  (QStringList{"丽华酒家", "消费明细", "开始时间：2024-03-01 05:00",
                               "截止时间：2024-03-31 04:59", "实收金额合计：0.00"}));
    }
    {
        RecordingCanvas canvas;
        ASSERT_EQ(RenderConsumptionDetail(detail("202403060001"), canvas), db::kOk);
        const QStringList texts = RecordingCanvas::Texts(canvas.tickets.at(0));
        const int amount = texts.indexOf("帐单金额：");
        ASSERT_GE(amount, 0);
        // The rate of a bill amounting to zero prints as 100.00 %. Nine texts are compared so that
        // the last must be the ticket's total, which shows that no payment line stands after the
        // change.
        EXPECT_EQ(
            texts.mid(amount, 9),
            (QStringList{"帐单金额：", "0.00", "平均折扣率：100.00%", "折后金额：0.00", "抹零金额：0.00",
                         "实收金额：0.00", "收进金额：0.00", "找零金额：0.00", "实收金额合计：0.00"}));
    }
    struct Case {
        const char *name;
        QString bills, period, printer, expected;
    };
    // In the first case the first bill exists and the second does not: the known bill is not
    // printed on its own. The period is checked for this kind too, although the bills are named in
    // the request.
    for (const Case &c : {
             Case{"a bill found nowhere", kBill + "#202403059999", kPeriod, "pr000001",
                  "没有找到帐单“202403059999”！"},
             Case{"no end", kBill, "24-03-01 05:00:00#", "pr000001", "缺少开始时间或截止时间"},
             Case{"end not a time", kBill, "24-03-01 05:00:00#月底", "pr000001", "“月底”不是日期时间"},
             Case{"no profile", kBill, kPeriod, "pr000009", print::kNoProfileMessage},
         }) {
        SCOPED_TRACE(c.name);
        PrintRequest r = detail(c.bills, c.period);
        r.printerKey = c.printer;
        RecordingCanvas canvas;
        const QString status = RenderConsumptionDetail(r, canvas);
        EXPECT_TRUE(status.contains(c.expected)) << status.toStdString();
        EXPECT_TRUE(canvas.tickets.empty());
        EXPECT_FALSE(canvas.TicketStarted());
    }
}

TEST_P(MemberTickets, PrintsThroughThePdfPrinter) {
    // The test fails without pdftotext instead of being skipped, since the files could not be read
    // back.
    ASSERT_TRUE(lumora::testing::ToolInstalled("pdftotext"));
    // Calls the renderers as made by their factories, which write to the profile's printer,
    // instead of drawing on a recording canvas. The two requests have different keys, so their
    // files lie side by side in the folder.
    ASSERT_EQ(MakeMemberStatementRenderer()(statement(kMemberConsumptionKind)).text, db::kOk);
    ASSERT_EQ(MakeConsumptionDetailRenderer()(detail(kBill + "#" + kArchivedBill)).text, db::kOk);
    struct Case {
        QString file;
        QStringList expected;
    };
    for (const Case &c : {Case{"dd00000001.pdf",
                               {"丽华酒家", "消费记录", "2024-03-01 05:00", "王五", "挂帐（经理）", "120.50",
                                "245.50", "1234"}},
                          Case{"dd00000002.pdf",
                               {"消费明细", "2024-03-31 04:59", "帐单号：0001", "宫保鸡丁", "赠送", "89.80%",
                                "清蒸石斑鱼配时令蔬菜", "实收金额合计：142.00"}}}) {
        SCOPED_TRACE(c.file.toStdString());
        const QString file = QDir(pdfFolder.path()).filePath(c.file);
        ASSERT_TRUE(QFile::exists(file));
        const QString text = lumora::testing::PdfText(file);
        // The expected text is brought into compatibility form, which turns full-width signs such
        // as "（" and "：" into their plain forms, so that it can be found in the text read back.
        // New expected texts with such signs depend on this.
        for (const QString &expected : c.expected)
            EXPECT_TRUE(text.contains(expected.normalized(QString::NormalizationForm_KC)))
                << expected.toStdString() << "\n"
                << text.toStdString();
    }
}

// Runs the parameterised tests of this suite on both engines; the period test above is a plain one
// and is not affected.
LUMORA_ON_BOTH_ENGINES(MemberTickets);
