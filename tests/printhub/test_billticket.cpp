// The bill tickets on both engines: what the pre-bill, the checkout bill and the reprint print and
// where on 58 and 80 mm paper, the rounding the pre-bill shares with checkout, the payment lines with
// their change, the parts of a split bill, the closing texts, archived and missing bills, and one bill
// written as a PDF file and read back.
#include "db/decimal.h"
#include "db/settings.h"
#include "db/status.h"
#include "dining/checkoutamounts.h"
#include "print/ticketcanvas.h"
#include "printhub/billticket.h"
#include "printhub/rendering.h"
#include "test_database.h"
#include "ticket_checks.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::printhub;
using lumora::print::CanvasItem;
using lumora::print::PaperWidth;
using lumora::print::RecordingCanvas;
using lumora::print::TicketDrawing;
using lumora::testing::DatabaseTest;

using lumora::testing::FindText;

namespace {

// The key ends in the digits the tickets show: 202612310017 prints as "帐单号：0017". The entries of
// the bill get their own keys by adding three digits to it, such as 202612310017001.
const QString kBill = "202612310017";
const QString kRule = print::kRuleLine;

// Joins the texts of the canvas's tickets in print order, so that one check can span the parts of
// a split bill.
QStringList AllTexts(const RecordingCanvas &canvas) {
    QStringList texts;
    for (const TicketDrawing &t : canvas.tickets)
        texts << RecordingCanvas::Texts(t);
    return texts;
}

// Whether the expected texts appear in this order (others may stand between them).
::testing::AssertionResult InOrder(const QStringList &texts, const QStringList &expected) {
    // The search for each text starts one past the last hit, so a text expected twice needs two
    // drawn items: with "120.00", "折前金额：", "120.00" a single 120.00 cannot serve for both. An
    // empty list of expected texts succeeds.
    qsizetype at = 0;
    for (const QString &e : expected) {
        const qsizetype found = texts.indexOf(e, at);
        if (found < 0)
            return ::testing::AssertionFailure() << "missing or out of order: " << e.toStdString()
                                                 << "\nin: " << texts.join(" | ").toStdString();
        at = found + 1;
    }
    return ::testing::AssertionSuccess();
}

} // namespace

// The fixture stores one finished bill with its items, payments, printer profile and settings, and
// each TEST_P starts from it. A test changes rows or settings first and renders afterwards,
// because the renderer is given only a request and a canvas and takes the rest from the stored
// data.
class BillTicket : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // A skip or a fatal failure in the base's SetUp returns from that function only, so it has
        // to be asked for here before any statement is run.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The old name has to be read before the new one is set, since TearDown puts this copy
        // back.
        houseBefore = HouseName();
        SetHouseName("湖畔酒楼");
        // The kinds' settings are replaced as a whole: one row for each of the three titles, with
        // entry order and with the second language, promotions and remark switched off. Tests
        // switch these on through kindSettings.
        exec("delete from kovarin_dfcrelation");
        for (const char *kind : {"预结单", "结帐单", "重印单"})
            exec("insert into kovarin_dfcrelation (dfcrfnbr, dfcdjname, dfcorder, dfclang, dfccx, dfcdesc) "
                 "values (?, ?, '录入顺序', '否', '否', '否')",
                 {QString("dfc-") + kind, kind});
        // The category order runs against the entry order on purpose of the checks: 豆制品 has place
        // 1 and 热菜 place 2, while the first entry is a 热菜 dish. A ticket sorted by category
        // therefore starts with 麻婆豆腐 instead of 宫保鸡丁.
        exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values ('lb000001', '热菜', "
             "'商品类', 2), "
             "('lb000002', '豆制品', '商品类', 1)");
        // The names carry the edge cases. The first has blanks around it that the ticket must not
        // show, the second has no English name, and the third has eight characters, one more than
        // a printed name line takes, so it wraps into "一二三四五六七" and "八".
        exec("insert into kovarin_sp (sprfnbr, spusnbr, spname_cn, spname_en) values "
             "('sp000001', 'lb000001', ' 宫保鸡丁 ', 'Kung Pao Chicken'), "
             "('sp000002', 'lb000002', '麻婆豆腐', ''), "
             "('sp000003', 'lb000001', '一二三四五六七八', 'Twenty one characters')");
        // The table number has blanks around it and prints as "台位：A08". The remark is long enough
        // to wrap on 58 mm paper, and the invoice flag is what the closing "发票已开" of the checkout
        // bill rests on.
        exec("insert into kovarin_dingdan (udrfnbr, udthtainum, udday, udwaiter, udnumber, udjztime, udssy, "
             "udzkl, udfapiao, uddesc, udflag) values (?, ' A08 ', '2026-12-31 11:05:00', '李四', 4, "
             "'2026-12-31 12:30:00', '王五', 90, '是', '少放盐多放醋，不要香菜谢谢', '完成')",
             {kBill});
        // L = 120.00, D = 108.60; a gift and a returned line count in neither.
        line("001", "sp000001", "2", "30", "0", "60", "54", "", "");
        // The unit price of 58 and the markup of 2 give the amount of 60. The 80 mm ticket prints
        // the two together as 60.00 in its price column.
        line("002", "sp000002", "1", "58", "2", "60", "54.6", "", "");
        // A gift is still listed with its quantity, but "赠送" stands in place of its amount, and
        // its 10 is left out of the sums.
        line("003", "sp000003", "1", "10", "0", "10", "10", "zs01", "");
        // A returned entry does not appear on the ticket at all. Were it counted, the bill would
        // come to 150.00 before and 135.60 after the discount.
        line("004", "sp000001", "1", "30", "0", "30", "27", "", "tc01");
        // Checkout: due 120, received 109 after rounding off -0.40; 100 cash with 11 change and 20 by card.
        payment("001", "现金", "100", "120", "109", "-0.40", "11", "正常");
        // The amounts due, received and rounded are zero here because the bill's figures stand
        // once, on the first payment row. The payments agree with them: 100 + 20 - 11 = 109.
        payment("002", "会员卡", "20", "0", "0", "0", "0", "正常");
        // This voided row must stay out of the ticket. It repeats the method 现金 with large
        // figures, so counting it would show in the payment lines as well as in the amount
        // received.
        payment("003", "现金", "500", "500", "500", "0", "0", "作废");
        profile("58");
        // The settings that the tests vary are given a starting value here, so a test needs to
        // write only those it is about.
        ini(kBillSplitKey, "否");
        ini(kBillFillKey, "否");
        ini(kBillPartLengthKey, "");
        ini(kBillAmountKey, "");
        ini(kBillRoundingKey, "四舍五入");
        ini(kBillWelcomeSwitchKey, "否");
        ini(kBillSupportSwitchKey, "否");
    }
    void TearDown() override {
        SetHouseName(houseBefore); // the name is the service's for its whole run
        DatabaseTest::TearDown();
    }
    // Stores one entry of the bill. The last two arguments are the keys that mark a gift and a
    // return, and an empty one is stored as null. The amounts are stored as passed and not worked
    // out, so a caller has to keep quantity, price, markup and amount consistent.
    void line(const QString &n, const QString &item, const QString &quantity, const QString &price,
              const QString &markup, const QString &amount, const QString &after, const QString &gift,
              const QString &returned, const QString &table = "kovarin_detail") {
        exec(
            "insert into " + table +
                " (derfnbr, deudnbr, despnbr, demany, deprice, dejiajia, dejine, dezhjine, dezsnbr, deutnbr) "
                "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {kBill + n, kBill, item, quantity, price, markup, amount, after,
             gift.isEmpty() ? QVariant() : QVariant(gift),
             returned.isEmpty() ? QVariant() : QVariant(returned)});
    }
    // Stores one payment row. The number ends the row's key and so gives the rows their order. An
    // empty change is stored as null, which is how a payment without recorded change is tested.
    void payment(const QString &n, const QString &method, const QString &paid, const QString &due,
                 const QString &received, const QString &rounding, const QString &change,
                 const QString &flag) {
        exec("insert into kovarin_sybb (syrfnbr, syudnbr, syfkfs, syfkjine, syys, syss, syml, syzhl, syflag) "
             "values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {"20261231000" + n, kBill, method, paid, due, received, rounding,
              change.isEmpty() ? QVariant() : QVariant(change), flag});
    }
    // Replaces the printer table by the single profile pr000001 for the given width. Since render
    // calls this again, a change made to the profile beforehand is lost; a test that needs an
    // altered profile has to call RenderBill itself.
    void profile(const QString &width) {
        exec("delete from kovarin_printer");
        // Top 10 (500 twips), title at 4 (200), subtitle at 2 (100), content at 5 (250), gap 4 (200).
        exec(
            "insert into kovarin_printer (prrfnbr, prname, prprinter, prwidth, przidong, prqiezhitype, "
            "prfont_title, prfont_content, prfontsize_title, prfontsize_content, prfonttype_title, "
            "prfonttype_content, prtop1, prleft_title1, prleft_title2, prleft_content, prhjj) "
            "values ('pr000001', '收银', ?, ?, '是', '整单切纸', '黑体', '宋体', '14', '10', '粗体', '常规', "
            "10, 4, 2, 5, 4)",
            {pdfFolder.printer(), width});
    }
    void ini(const QString &key, const QString &value) {
        ASSERT_EQ(db::WriteIni(db::kSectionSettings, key, value), db::kOk);
    }
    // Sets the column for all kinds at once, as the statement has no condition. The column name
    // becomes part of the SQL text, so it must be a literal name from the test.
    void kindSettings(const QString &column, const QString &value) {
        exec("update kovarin_dfcrelation set " + column + " = ?", {value});
    }
    // The blanks around the bill key check that the renderer trims it before looking the bill up.
    // The fixed time makes the line "打印时间：26-12-31 12:34" independent of the clock, and the key
    // names the PDF file when the ticket goes through the PDF printer.
    PrintRequest request(const QString &kind) const {
        PrintRequest r;
        r.key = "dd00000001";
        r.kind = kind;
        r.billKey = " " + kBill + " ";
        r.printerKey = "pr000001";
        r.time = "2026-12-31 12:34:56";
        return r;
    }
    // Renders the kind on paper of the width; the answer must be "OK".
    void render(const QString &kind, const QString &width, RecordingCanvas &canvas) {
        // The profile is written first so that the rendered width is the one asked for. A failed
        // assertion here ends only this helper, and the calling test goes on. The last check makes
        // sure that no ticket is left open on the canvas.
        profile(width);
        ASSERT_EQ(RenderBill(request(kind), canvas), db::kOk);
        ASSERT_FALSE(canvas.TicketStarted());
    }
    // Its printer name goes into the profile and its path is where the PDF test looks for the
    // finished file.
    lumora::testing::TicketFolder pdfFolder;
    QString houseBefore;
};

// The figures follow from the stored entries: 120.00 before the discount, 108.60 after it, rounded
// to 109.00. The rounding is 108.60 - 109.00 = -0.40 and the concession 120.00 - 109.00 = 11.00.
// The complete list of texts is compared, so an added, missing or moved item fails the test.
TEST_P(BillTicket, PreBillOn58PutsEveryLineInItsColumn) {
    RecordingCanvas canvas(PaperWidth::Roll58);
    render("预结单", "58", canvas);
    ASSERT_EQ(canvas.tickets.size(), 1u);
    const TicketDrawing &t = canvas.tickets[0];
    EXPECT_EQ(RecordingCanvas::Texts(t), (QStringList{"湖畔酒楼",
                                                      "预结单",
                                                      "打印时间：26-12-31 12:34",
                                                      "开单时间：26-12-31 11:05",
                                                      "帐单号：0017",
                                                      "台位：A08",
                                                      "服务员：李四",
                                                      "人数：4",
                                                      "收银：王五",
                                                      kRule,
                                                      "品名",
                                                      "数量",
                                                      "金额",
                                                      "宫保鸡丁",
                                                      "2",
                                                      "60.00",
                                                      "麻婆豆腐",
                                                      "1",
                                                      "60.00",
                                                      "一二三四五六七",
                                                      "八",
                                                      "1",
                                                      "赠送",
                                                      kRule,
                                                      "帐单金额：",
                                                      "120.00",
                                                      "折前金额：",
                                                      "120.00",
                                                      "折扣：90%",
                                                      "折后：108.60",
                                                      "抹零：-0.40",
                                                      "优惠：11.00",
                                                      "应收：109.00",
                                                      kRule}));
    struct Place {
        QString text;
        double x, y;
    };
    // Positions are in twips. The left edges come from the profile, 50 twips to the unit: 4 gives
    // 200 for the house name, 2 gives 100 for the title and 5 gives 250 for the content. Content
    // lines are 200 apart, so the name that wraps puts its second piece at 2980, and the quantity
    // and "赠送" go with it.
    for (const Place &p :
         {Place{"湖畔酒楼", 200, 500}, Place{"预结单", 100, 740}, Place{"打印时间：26-12-31 12:34", 250, 980},
          Place{"帐单号：0017", 250, 1380}, Place{"服务员：李四", 1550, 1580},
          Place{"收银：王五", 1550, 1780}, Place{"数量", 1750, 2180}, Place{"金额", 2250, 2180},
          Place{"宫保鸡丁", 250, 2380}, Place{"八", 250, 2980}, Place{"赠送", 2250, 2980},
          Place{"帐单金额：", 250, 3380}, Place{"折扣：90%", 250, 3780}, Place{"折后：108.60", 1700, 3780},
          Place{"抹零：-0.40", 250, 3980}, Place{"优惠：11.00", 1700, 3980},
          Place{"应收：109.00", 250, 4180}}) {
        const CanvasItem *item = FindText(t, p.text);
        ASSERT_NE(item, nullptr) << p.text.toStdString();
        EXPECT_EQ(item->x, p.x) << p.text.toStdString();
        EXPECT_EQ(item->y, p.y) << p.text.toStdString();
    }
    // The amounts of the lines stand on the last piece of their names.
    EXPECT_EQ(t.items.back().y, 4580) << "the closing rule one blank step below the amount due";
    // The amount due is the one line in large bold type. The closing rule drawn after it is
    // checked as well, because a style that was not put back would show there first.
    const CanvasItem *due = FindText(t, "应收：109.00");
    EXPECT_EQ(due->font.points, 16);
    EXPECT_TRUE(due->font.bold);
    EXPECT_EQ(t.items.back().font.points, 10) << "the large style is undone after its line";
    EXPECT_FALSE(t.items.back().font.bold);
    EXPECT_EQ(FindText(t, "湖畔酒楼")->font.family, QString("黑体"));
}

TEST_P(BillTicket, CheckoutBillOn80ShowsPricesPaymentsAndInvoice) {
    RecordingCanvas canvas;
    render("结帐单", "80", canvas);
    ASSERT_EQ(canvas.tickets.size(), 1u);
    const TicketDrawing &t = canvas.tickets[0];
    EXPECT_EQ(RecordingCanvas::Texts(t), (QStringList{"湖畔酒楼",
                                                      "结帐单",
                                                      "打印时间：26-12-31 12:34",
                                                      "开单时间：26-12-31 11:05",
                                                      "结帐时间：26-12-31 12:30",
                                                      "帐单号：0017",
                                                      "台位：A08",
                                                      "服务员：李四",
                                                      "人数：4",
                                                      "收银：王五",
                                                      kRule,
                                                      "品名",
                                                      "单价",
                                                      "数量",
                                                      "金额",
                                                      "宫保鸡丁",
                                                      "30.00",
                                                      "2",
                                                      "60.00",
                                                      "麻婆豆腐",
                                                      "60.00",
                                                      "1",
                                                      "60.00",
                                                      "一二三四五六七",
                                                      "八",
                                                      "10.00",
                                                      "1",
                                                      "赠送",
                                                      kRule,
                                                      "帐单金额：",
                                                      "120.00",
                                                      "折前金额：",
                                                      "120.00",
                                                      "折扣率：90%",
                                                      "折后金额：108.60",
                                                      "抹零金额：-0.40",
                                                      "优惠金额：11.00",
                                                      "实收金额：109.00",
                                                      "现金金额：89.00",
                                                      "会员卡金额：20.00",
                                                      "发票已开",
                                                      kRule}));
    struct Place {
        QString text;
        double x, y;
    };
    // The checkout time takes one more header line than the pre-bill has, so everything below it
    // stands 200 twips lower: the column heads are at 2380 instead of 2180. The text 120.00 is
    // drawn twice, and the position checked is that of its first place, beside "帐单金额：".
    for (const Place &p :
         {Place{"服务员：李四", 2250, 1780}, Place{"单价", 1950, 2380}, Place{"数量", 2750, 2380},
          Place{"金额", 3450, 2380}, Place{"30.00", 1950, 2580}, Place{"120.00", 3450, 3580},
          Place{"折后金额：108.60", 2250, 3980}, Place{"优惠金额：11.00", 2250, 4180},
          Place{"实收金额：109.00", 250, 4380}, Place{"现金金额：89.00", 250, 4780}}) {
        const CanvasItem *item = FindText(t, p.text);
        ASSERT_NE(item, nullptr) << p.text.toStdString();
        EXPECT_EQ(item->x, p.x) << p.text.toStdString();
        EXPECT_EQ(item->y, p.y) << p.text.toStdString();
    }
    // The reprint is the same ticket under its own title.
    RecordingCanvas again;
    render("重印单", "80", again);
    ASSERT_EQ(again.tickets.size(), 1u);
    // Only the title may differ. It is checked, then replaced by the checkout title, so that the
    // remaining texts can be compared as one list.
    QStringList reprint = RecordingCanvas::Texts(again.tickets[0]);
    ASSERT_EQ(reprint.value(1), QString("重印单"));
    reprint[1] = "结帐单";
    EXPECT_EQ(reprint, RecordingCanvas::Texts(t));
}

// Each case leaves the bill with a single entry, so its two amounts are the bill's sums before and
// after the discount, and the ticket's figures can be worked out by hand.
TEST_P(BillTicket, AmountsAndRoundingTable) {
    struct Case {
        const char *name;
        QString kind, width, amountSetting, roundingSetting;
        QString before, after; // the one line's dejine and dezhjine
        QStringList shown;     // in this order
        QStringList absent;
    };
    // The amount due is the discounted sum after rounding, the rounding is the discounted sum less
    // the amount due, and the concession is the undiscounted sum less the amount due. For 12 and
    // 10.50 rounded at the half that is 11.00, 10.50 - 11.00 = -0.50 and 12.00 - 11.00 = 1.00; for
    // 120 and 108.60 cut to the yuan it is 108.00, 0.60 and 12.00.
    const std::vector<Case> cases = {
        {"half rounds away from zero",
         "预结单",
         "58",
         "",
         "四舍五入",
         "12",
         "10.50",
         {"帐单金额：", "12.00", "折后：10.50", "抹零：-0.50", "优惠：1.00", "应收：11.00"},
         {}},
        {"below the half rounds down",
         "预结单",
         "58",
         "",
         "四舍五入",
         "12",
         "11.49",
         {"抹零：0.49", "优惠：1.00", "应收：11.00"},
         {}},
        {"just below the half",
         "预结单",
         "80",
         "",
         "四舍五入",
         "12",
         "10.49",
         {"抹零金额：0.49", "优惠金额：2.00", "应收金额：10.00"},
         {}},
        {"cut to the yuan",
         "预结单",
         "58",
         "",
         "直接抹零",
         "120",
         "108.60",
         {"抹零：0.60", "优惠：12.00", "应收：108.00"},
         {}},
        {"no rounding",
         "预结单",
         "80",
         "",
         "不处理",
         "120",
         "108.60",
         {"抹零金额：0.00", "优惠金额：11.40", "应收金额：108.60"},
         {}},
        {"discounted amounts shown",
         "预结单",
         "58",
         "折后",
         "四舍五入",
         "120",
         "108.60",
         {"108.60", "帐单金额：", "108.60", "折前金额：", "120.00"},
         {}},
        {"no discount",
         "预结单",
         "58",
         "折后",
         "四舍五入",
         "50",
         "50",
         {"帐单金额：", "50.00", "抹零：0.00", "优惠：0.00", "应收：50.00"},
         {"折前金额："}},
        {"negative rounding keeps its sign on 58",
         "预结单",
         "58",
         "",
         "四舍五入",
         "9.60",
         "9.60",
         {"抹零：-0.40", "优惠：-0.40", "应收：10.00"},
         {"抹零：0.00"}},
        // The checkout bill prints what checkout stored, whatever the pre-bill's setting.
        {"checkout bill from its payment rows",
         "结帐单",
         "58",
         "",
         "直接抹零",
         "120",
         "108.60",
         {"抹零：-0.40", "优惠：11.00", "实收：109.00", "现金：89.00", "会员卡：20.00", "发票已开"},
         {"应收：108.00"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The entries from SetUp must go, or their amounts would be added to the case's own. The
        // payment rows stay, and the checkout case reads its figures from them.
        exec("delete from kovarin_detail");
        line("001", "sp000002", "1", c.before, "0", c.before, c.after, "", "");
        ini(kBillAmountKey, c.amountSetting);
        ini(kBillRoundingKey, c.roundingSetting);
        RecordingCanvas canvas;
        render(c.kind, c.width, canvas);
        const QStringList texts = AllTexts(canvas);
        EXPECT_TRUE(InOrder(texts, c.shown));
        // The comparison is with whole texts, so the absent "抹零：0.00" is not confused with the
        // expected "抹零：-0.40".
        for (const QString &a : c.absent)
            EXPECT_FALSE(texts.contains(a)) << a.toStdString();
    }
}

// The expected figures are worked out by the checkout's own rounding functions and not written
// down, so the guest sees the same amount on the pre-bill that checkout will ask for. The sums
// include one under a yuan, one below zero and one that needs no rounding.
TEST_P(BillTicket, PreBillRoundsAsCheckoutDoes) {
    for (const char *setting : {"四舍五入", "直接抹零"}) {
        for (const char *after : {"10.50", "11.49", "0.50", "-3.50", "108.60", "7"}) {
            SCOPED_TRACE(std::string(setting) + " " + after);
            exec("delete from kovarin_detail");
            line("001", "sp000002", "1", after, "0", after, after, "", "");
            ini(kBillRoundingKey, setting);
            const db::Money d = *db::Money::Parse(after);
            const db::Money off = dining::RoundingOff(d, dining::UnitAmount(dining::RoundingUnit::Yuan),
                                                      dining::RoundingModeOf(setting));
            RecordingCanvas canvas;
            render("预结单", "80", canvas);
            EXPECT_TRUE(InOrder(AllTexts(canvas), {"抹零金额：" + dining::AmountText(off),
                                                   "应收金额：" + dining::AmountText(d - off)}));
        }
    }
}

// The change is taken off the cash, whichever row it is stored on. With 20 by card holding the
// change of 11 and then 100 in cash, the card line stays at 20.00 and the cash line becomes 89.00.
// With 100 and 15 in cash and a change of 6 only the first is reduced, to 94.00.
TEST_P(BillTicket, PaymentLinesTakeOffTheChangeOnce) {
    struct Pay {
        QString method, paid, change;
    };
    struct Case {
        const char *name;
        std::vector<Pay> rows; // the first carries the bill's figures
        QString received;
        QStringList shown;
    };
    const std::vector<Case> cases = {
        {"cash and card",
         {{"现金", "100", "11"}, {"会员卡", "20", "0"}},
         "109",
         {"现金：89.00", "会员卡：20.00"}},
        {"card only", {{"会员卡", "109", "0"}}, "109", {"会员卡：109.00"}},
        {"two cash rows, each its own change",
         {{"现金", "100", "6"}, {"现金", "15", "0"}},
         "109",
         {"现金：94.00", "现金：15.00"}},
        {"change kept on the card row comes off the cash",
         {{"会员卡", "20", "11"}, {"现金", "100", "0"}},
         "109",
         {"会员卡：20.00", "现金：89.00"}},
        {"no change recorded", {{"现金", "109", ""}}, "109", {"现金：109.00"}},
        {"member charge", {{"挂帐", "109", "0"}}, "109", {"挂帐：109.00"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec("delete from kovarin_sybb");
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            const bool first = i == 0;
            // The running number is padded to three digits, which keeps the keys in the order of
            // the case's rows. The expected text adds ".00" to the amount received, so a case has
            // to give it in whole yuan.
            payment(QString::number(i + 1).rightJustified(3, '0'), c.rows[i].method, c.rows[i].paid,
                    first ? "120" : "0", first ? c.received : "0", first ? "-0.40" : "0", c.rows[i].change,
                    "正常");
        }
        RecordingCanvas canvas(PaperWidth::Roll58);
        render("结帐单", "58", canvas);
        const QStringList texts = AllTexts(canvas);
        EXPECT_TRUE(
            InOrder(texts, QStringList{"实收：" + c.received + ".00"} + c.shown + QStringList{"发票已开"}));
        // The payment lines add up to what was received.
        QStringList methods;
        for (const Pay &p : c.rows)
            if (!methods.contains(p.method))
                methods << p.method;
        db::Money sum;
        // A payment line is known by its method followed by the full-width colon, and the amount
        // starts one character after the method: "现金：89.00" gives 89.00.
        for (const QString &text : texts)
            for (const QString &method : methods)
                if (text.startsWith(method + "："))
                    sum += *db::Money::Parse(text.mid(method.size() + 1));
        EXPECT_EQ(sum, *db::Money::Parse(c.received));
    }
    // Without payment rows the amounts print as zero although the entries still come to 120.00, so
    // the concession is not worked out from the entries here. The invoice text remains, since it
    // belongs to the order.
    exec("delete from kovarin_sybb");
    RecordingCanvas none;
    render("结帐单", "80", none);
    EXPECT_TRUE(InOrder(AllTexts(none), {"抹零金额：0.00", "优惠金额：0.00", "实收金额：0.00", "发票已开"}));
}

// A part is ended at the first test beyond the set length, and the next part goes on from its top.
// With the length 60, or 3000 twips, the cut falls on the rule at 3180, so the closing rule that
// stands at 4580 on the unsplit ticket comes to 4580 - 3180 = 1400 in the second part.
TEST_P(BillTicket, SplitBillsEndEachPartAndFillTheLast) {
    struct Case {
        const char *name;
        QString width, length, split, fill;
        std::size_t parts;
        QStringList secondPart; // from its top
        int fills;
        double lastY; // of the last part's last item
    };
    const QString cont = kBillContinues;
    // Filling adds lines of 200 twips after the last item. On 58 mm paper the aim is 3000 - 900 =
    // 2100, so four lines lead from 1400 to 2200; on 80 mm paper eight lead to 3000. The first
    // case has filling on but splitting off, and no fill line may appear.
    const std::vector<Case> cases = {
        {"off", "58", "60", "否", "是", 1, {}, 0, 4580},
        // 3000 twips: the rule under the lines (3180) is the first beyond it.
        {"after the lines", "58", "60", "是", "否", 2, {"帐单金额：", "120.00", "折前金额："}, 0, 1400},
        // The last part is filled up to 900 twips short of the length on 58 mm.
        {"filled on 58", "58", "60", "是", "是", 2, {"帐单金额：", "120.00"}, 4, 2200},
        {"filled on 80", "80", "60", "是", "是", 2, {"帐单金额：", "120.00"}, 8, 3000},
        // A length of 0: every entry and every test ends a part, the next begins one line step from the
        // top; the part ended on the last rule leaves no blank ticket behind.
        {"every entry", "58", "", "是", "否", 9, {"麻婆豆腐", "1", "60.00", cont}, 0, 400},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ini(kBillPartLengthKey, c.length);
        ini(kBillSplitKey, c.split);
        ini(kBillFillKey, c.fill);
        RecordingCanvas canvas(c.width == "58" ? PaperWidth::Roll58 : PaperWidth::Roll80);
        render("预结单", c.width, canvas);
        ASSERT_EQ(canvas.tickets.size(), c.parts);
        // Every part except the last has to end with the continuation text. The last is left out
        // of this check.
        for (std::size_t i = 0; i + 1 < canvas.tickets.size(); ++i)
            EXPECT_EQ(RecordingCanvas::Texts(canvas.tickets[i]).back(), cont) << i;
        if (c.parts > 1) {
            const QStringList second = RecordingCanvas::Texts(canvas.tickets[1]);
            EXPECT_EQ(second.mid(0, c.secondPart.size()), c.secondPart);
            EXPECT_EQ(canvas.tickets[1].items.front().y, 200) << "one line step from the top";
        }
        const QStringList last = RecordingCanvas::Texts(canvas.tickets.back());
        // A fill line is recorded as the text "|", so counting that text gives the number of lines
        // added.
        EXPECT_EQ(last.count("|"), c.fills);
        EXPECT_EQ(canvas.tickets.back().items.back().y, c.lastY);
        EXPECT_FALSE(AllTexts(canvas).contains(cont) && c.split != "是");
    }
}

TEST(BillPartLength, LeadingNumberTimesFifty) {
    struct Case {
        QString text;
        double twips;
    };
    for (const Case &c : {Case{"60", 3000}, Case{"", 0}, Case{"abc", 0}, Case{" 12.5cm", 625},
                          Case{"0.01", 0}, Case{"0.03", 2}, Case{"1000", 50000}, Case{"-2", -100}})
        EXPECT_EQ(BillPartLength(c.text), c.twips) << c.text.toStdString();
}

TEST_P(BillTicket, LanguagePromotionsRemarkAndClosingTexts) {
    kindSettings("dfclang", "是");
    kindSettings("dfccx", "是");
    kindSettings("dfcdesc", "是");
    kindSettings("dfcorder", "类别顺序");
    exec("delete from kovarin_cxlb");
    exec("insert into kovarin_cxlb (cxrfnbr, cxname) values ('cx000001', '满减'), ('cx000002', '特价'), "
         "('cx000003', '零元')");
    // 满减: lines 001 and 002 (001 linked twice) and the gift, which does not count; 特价: no line;
    // 零元: a line worth 0 still prints.
    exec("insert into kovarin_screlation (scdenbr, sccxnbr) values (?, 'cx000001'), (?, 'cx000001'), "
         "(?, 'cx000001'), (?, 'cx000001'), (?, 'cx000003')",
         {kBill + "001", kBill + "001", kBill + "002", kBill + "003", kBill + "005"});
    // This entry has neither quantity nor amount, so the bill's sums stay as they were, while the
    // promotion linked to it now has an entry and prints as 0.00.
    line("005", "sp000002", "0", "58", "0", "0", "0", "", "");
    ini(kBillWelcomeSwitchKey, "是");
    ini(kBillWelcomeTextKey, "欢迎光临###请慢用###");
    ini(kBillSupportSwitchKey, "是");
    ini(kBillSupportTextKey, "技术支持：0571-1234");
    RecordingCanvas canvas(PaperWidth::Roll58);
    render("预结单", "58", canvas);
    const QStringList texts = AllTexts(canvas);
    // Category order: 豆制品 first.
    EXPECT_TRUE(InOrder(texts, {"麻婆豆腐", "宫保鸡丁", "Kung Pao Chicken", "一二三四五六七", "八", "赠送",
                                "Twenty one character", "s"}));
    // The promotion sum uses the discounted amounts and counts an entry once: 54.00 + 54.60 =
    // 108.60, where the doubled link would have made 162.60. The remark wraps after 14 characters,
    // its label included. In the welcome text "###" ends a line, so the one at the end leaves an
    // empty line before the rule.
    EXPECT_TRUE(InOrder(texts, {"应收：109.00", kRule, "参与满减金额：108.60", "参与零元金额：0.00", kRule,
                                "备注：少放盐多放醋，不要香菜", "谢谢", kRule, "欢迎光临", "请慢用", "",
                                kRule, "技术支持：0571-1234", kRule}));
    EXPECT_FALSE(texts.contains("参与特价金额：0.00"));
    EXPECT_EQ(texts.back(), kRule);

    // An empty welcome text prints its rule alone; a failed switch leaves the text out.
    ini(kBillWelcomeTextKey, "");
    ini(kBillSupportSwitchKey, "否");
    kindSettings("dfccx", "否");
    kindSettings("dfcdesc", "否");
    RecordingCanvas plain(PaperWidth::Roll58);
    render("预结单", "58", plain);
    // Only the last three texts are looked at. The first rule closes the amounts, and the second
    // belongs to the welcome text, whose switch is still on.
    const QStringList end = RecordingCanvas::Texts(plain.tickets.back());
    EXPECT_EQ(end.mid(end.size() - 3), (QStringList{"应收：109.00", kRule, kRule}));
}

// The bill is rendered before its rows are moved, which gives the texts that the archived bill
// must repeat in full.
TEST_P(BillTicket, ArchivedMissingAndUnsetBills) {
    RecordingCanvas current;
    render("结帐单", "80", current);
    // Archived: every row moved to the history twins.
    for (const char *table : {"kovarin_dingdan", "kovarin_detail", "kovarin_sybb"}) {
        // The copy has to come before the delete, which empties the source. It names no columns,
        // so each history table must have the same columns in the same order as its current one.
        exec(QString("insert into ") + table + "1 select * from " + table);
        exec(QString("delete from ") + table);
    }
    RecordingCanvas archived;
    render("结帐单", "80", archived);
    EXPECT_EQ(AllTexts(archived), AllTexts(current));

    // In neither: the reason, and nothing drawn.
    exec("delete from kovarin_dingdan1");
    RecordingCanvas missing;
    profile("80");
    // Only the order row has been removed, and the archived entries and payments are still there,
    // so the order row alone decides whether a bill exists. RenderBill is called directly because
    // render insists on success. The message shows the bill key without the request's blanks.
    EXPECT_EQ(RenderBill(request("结帐单"), missing), QString("没有找到帐单“%1”！").arg(kBill));
    EXPECT_TRUE(missing.tickets.empty());
    EXPECT_FALSE(missing.TicketStarted());
}

TEST_P(BillTicket, UnknownWidthAndMissingKindSettingsPrintWithDefaults) {
    // The remark is switched on for all kinds before the row of this kind is deleted. Its absence
    // from the ticket then shows that the settings of another kind are not used in place of the
    // missing ones.
    kindSettings("dfcdesc", "是");
    exec("delete from kovarin_dfcrelation where dfcdjname = '结帐单'");
    RecordingCanvas canvas;
    render("结帐单", "76", canvas); // no such roll: printed as on 80 mm
    const QStringList texts = AllTexts(canvas);
    EXPECT_TRUE(InOrder(texts, {"帐单号：0017", "台位：A08", "单价", "宫保鸡丁", "实收金额：109.00",
                                "现金金额：89.00", "发票已开", kRule}));
    EXPECT_FALSE(texts.contains("备注：少放盐多放醋，不要香菜谢谢")) << "the kind has no settings: no remark";
    ASSERT_NE(FindText(canvas.tickets[0], "单价"), nullptr);
    // 1950 is where the price column stands on 80 mm paper.
    EXPECT_EQ(FindText(canvas.tickets[0], "单价")->x, 1950);
}

TEST_P(BillTicket, StopsWithItsReasonAndLeavesNoHalfTicket) {
    struct Case {
        const char *name;
        QString printerKey, contentSize;
        QString expected; // empty: any reason but "OK"
    };
    for (const Case &c : {Case{"no profile", "pr000009", "10", print::kNoProfileMessage},
                          Case{"content font unusable", "pr000001", "大", ""}}) {
        SCOPED_TRACE(c.name);
        // The profile is written anew for each case, and the size is changed after that. The
        // title's size stays at 14, so in the second case the content font is the only one that
        // cannot be made.
        profile("58");
        exec("update kovarin_printer set prfontsize_content = ?", {c.contentSize});
        RecordingCanvas canvas;
        PrintRequest r = request("预结单");
        r.printerKey = c.printerKey;
        const QString status = RenderBill(r, canvas);
        EXPECT_TRUE(lumora::testing::RefusedAndDrewNothing(status, c.expected, canvas));
    }
}

// Runs the complete way from the request to a file, using the renderer that the dispatcher
// registers instead of a recording canvas.
TEST_P(BillTicket, PrintsThroughThePdfPrinter) {
    ASSERT_TRUE(lumora::testing::ToolInstalled("pdftotext"));
    profile("80");
    ASSERT_EQ(MakeBillRenderer()(request("结帐单")).text, db::kOk);
    // The file is named after the request's key and lies in the folder that belongs to the
    // profile's printer.
    const QString file = QDir(pdfFolder.path()).filePath("dd00000001.pdf");
    ASSERT_TRUE(QFile::exists(file));
    // The labels are searched with an ASCII colon, while the recorded tickets have the full-width
    // one.
    const QString text = lumora::testing::PdfText(file);
    for (const char *expected :
         {"结帐单", "A08", "宫保鸡丁", "120.00", "实收金额:109.00", "现金金额:89.00", "发票已开"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

// The TEST_P cases run only through this instantiation, once for each engine. The plain
// BillPartLength test does not depend on it.
LUMORA_ON_BOTH_ENGINES(BillTicket);
