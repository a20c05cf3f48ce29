// The sales detail by category and the front consumption record on both engines: what each paper
// prints and where, how the carried filter narrows the rows (data kinds, staff, lists, history
// tables), the one amount of a payment on both papers, requests that are refused before anything is
// printed, and one slip written as a PDF file and read back.
#include "db/cashrule.h"
#include "db/reportfilter.h"
#include "db/status.h"
#include "frontcounter/salesdetailstatements.h"
#include "print/ticketcanvas.h"
#include "printhub/dispatcher.h"
#include "printhub/rendering.h"
#include "printhub/salesslips.h"
#include "test_database.h"
#include "ticket_checks.h"

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::printhub;
using lumora::db::FrontConsumptionFilter;
using lumora::db::SalesDataKind;
using lumora::db::SalesDetailFilter;
using lumora::print::CanvasItem;
using lumora::print::PaperWidth;
using lumora::print::RecordingCanvas;
using lumora::print::TicketDrawing;
using lumora::testing::DatabaseTest;

using lumora::testing::FindText;

namespace {

// The rule line is compared as an ordinary text. It closes the heading block and stands before
// every subtotal in the sales detail, but only before the total in the consumption record, so
// expected lists must place it exactly.
const QString kRule = print::kRuleLine;
// Stands in for the print time in expected lists, since the real time changes with each run.
// Texts() swaps it in only behind the clock label, so the label itself is still compared.
const QString kClock = "<clock>";

// A category heading is one text, with the name between a short and a long run of asterisks. Only
// the left run differs between the rolls, 8 here and 12 on the 80 mm paper; the right run is 44 on
// both. The asterisks are part of the text, so a heading with another count fails the comparison.
QString Cat58(const QString &name) {
    return QString(8, '*') + name + QString(44, '*');
}
QString Cat80(const QString &name) {
    return QString(12, '*') + name + QString(44, '*');
}

// The ticket's texts with the print time replaced by kClock once it has been checked to be the time
// of printing (within the last two minutes) in the paper's form.
QStringList Texts(const TicketDrawing &t, const QString &clockLabel, const QString &clockForm) {
    // Works on a copy of the texts, so the drawing keeps its real clock. Label and form must both
    // fit the paper: if no text starts with the label, nothing is replaced and the comparison with
    // kClock fails later.
    QStringList texts = RecordingCanvas::Texts(t);
    for (QString &text : texts)
        if (text.startsWith(clockLabel)) {
            QDateTime printed = QDateTime::fromString(text.mid(clockLabel.size()), clockForm);
            if (clockForm.startsWith("yy-"))
                printed = printed.addYears(100); // a two-digit year reads as 19yy
            // This check is needed beside the age check: secsTo() answers 0 for an invalid
            // date-time, which would pass as an age of zero seconds.
            EXPECT_TRUE(printed.isValid()) << text.toStdString();
            // The short form has no seconds, so a slip printed at 10:00:59 reads as 10:00:00 and
            // is already 59 seconds old. The limit of 120 seconds leaves room for that and for a
            // slow run. A negative age would mean a time in the future.
            const qint64 age = printed.secsTo(QDateTime::currentDateTime());
            EXPECT_TRUE(age >= 0 && age < 120) << text.toStdString();
            text = clockLabel + kClock;
        }
    return texts;
}
const QString kShortClock = "yy-MM-dd HH:mm";
const QString kLongClock = "yyyy-MM-dd HH:mm:ss";

// The texts after the column heads, whose last entry is given.
QStringList BodyAfter(const QStringList &texts, const QString &lastHead) {
    // Takes the first text equal to the given one, so the head must not also stand alone further
    // up the paper. When it is missing, the marker entry makes the comparison fail with a readable
    // message instead of passing for an empty body.
    const qsizetype at = texts.indexOf(lastHead);
    return at < 0 ? QStringList{"<no heads>"} : texts.mid(at + 1);
}

// A text and the position expected for it, in twips from the same origin as the profile's margins:
// a left margin of 5 in profile() becomes an x of 250.
struct Place {
    QString text;
    double x, y;
};
// A missing text ends this helper at once, because ASSERT leaves only the function it stands in;
// the places after it go unchecked while the calling test runs on. The coordinates are compared
// exactly, without tolerance, so a layout change of one twip shows up.
void ExpectPlaces(const TicketDrawing &t, const std::vector<Place> &places) {
    for (const Place &p : places) {
        const CanvasItem *item = FindText(t, p.text);
        ASSERT_NE(item, nullptr) << p.text.toStdString();
        EXPECT_EQ(item->x, p.x) << p.text.toStdString();
        EXPECT_EQ(item->y, p.y) << p.text.toStdString();
    }
}

} // namespace

// Two areas in two groups, a table in each; two categories with their departments; bills of the
// period in the current tables and one in the history tables, beside bills that never count.
class SalesSlips : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp() ends only that function. Without this check
        // the inserts below would run against a database that was not made ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        SetHouseName("测试饭店");
        // An area group reaches a bill in steps: group to area through kovarin_sfrelation2, area
        // to table through thsynbr, table to bill through udtwh. With one area and one table in
        // each group, ticking sf02 alone leaves just the bill of table V01.
        exec("insert into kovarin_sy (syrfnbr, syname) values ('sy01', '大厅'), ('sy02', '包间')");
        exec("insert into kovarin_syfz (sfrfnbr, sfname, sforder) values ('sf01', '大厅组', 1), "
             "('sf02', '包间组', 2)");
        exec("insert into kovarin_sfrelation2 (S2rfnbr, S2sfnbr, S2synbr) values ('s201', 'sf01', 'sy01'), "
             "('s202', 'sf02', 'sy02')");
        exec("insert into kovarin_th (thrfnbr, thtainum, thsynbr) values ('th01', 'A01', 'sy01'), "
             "('th02', 'V01', 'sy02')");
        // Both areas are tied to both departments, so this relation by itself removes no row. The
        // department cases depend on the tie between category and department made below.
        exec(
            "insert into kovarin_syfrelation (syfsynbr, syffknbr) values ('sy01', 'fk01'), ('sy01', 'fk02'), "
            "('sy02', 'fk01'), ('sy02', 'fk02')");
        exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values ('lb01', '热菜', '商品类', "
             "1), "
             "('lb02', '凉菜', '商品类', 2)");
        // Each category belongs to one department, so ticking fk02 alone must give the same paper
        // as ticking category lb02 alone.
        exec("insert into kovarin_sfrelation1 (sfusnbr, sffknbr) values ('lb01', 'fk01'), ('lb02', 'fk02')");
        // The eight characters of sp02's name are one more than the sales detail fits on a line,
        // which forces the wrapped row. The number and pinyin codes serve the item searches, and
        // no code or name here contains a percent sign or an underscore, so a search for one of
        // those must find nothing.
        exec("insert into kovarin_sp (sprfnbr, spusnbr, spname_cn, spzjnum, spyxnum) values "
             "('sp01', 'lb01', '宫保鸡丁', '001', 'gbjd'), ('sp02', 'lb01', '一二三四五六七八', '002', "
             "'yesi'), "
             "('sp03', 'lb02', '拍黄瓜', '003', 'phg')");
        // The numbers behind most expected papers. Sold on this bill: sp01 2 for 40, sp02 3 for
        // 10, sp03 1 for 8. The second bill adds sp01 1 for 20, so sp01 comes to 3 for 60 and the
        // whole to 7 for 78. The gift and the cancelled line appear only under their own data
        // kinds or, for the gift, under sales and gifts.
        bill("", "202601050001", "th01", "A01", "完成", "2026-01-05 12:00:00", "王五", "张三", "李四");
        line("", "202601050001", "001", "sp01", "2", "40");
        line("", "202601050001", "002", "sp02", "3", "10");
        line("", "202601050001", "003", "sp03", "1", "8");
        line("", "202601050001", "004", "sp01", "1", "20", "zs01");            // a gift
        line("", "202601050001", "005", "sp03", "1", "8", QVariant(), "ut01"); // cancelled
        // One bill with two valid payments and a voided one of 999. The amount is large so that a
        // voided row slipping into a total is noticed at once. Both valid rows carry change, which
        // the consumption record has to settle between them.
        pay("", "sy001", "202601050001", "欧阳一二三四", "现金", "100", "15", "2026-01-05 12:00:00");
        pay("", "sy002", "202601050001", "欧阳一二三四", "会员卡", "50", "30", "2026-01-05 12:00:00");
        pay("", "sy003", "202601050001", "欧阳一二三四", "现金", "999", "0", "2026-01-05 12:00:00", "作废");
        bill("", "202601050002", "th02", "V01", "完成", "2026-01-05 13:00:00", "王五", "赵六", "李四");
        line("", "202601050002", "001", "sp01", "1", "20");
        // Paid by card only and without a member name. It therefore drops out when just cash is
        // ticked, and in the consumption record its null member must print as an empty text rather
        // than make the row vanish.
        pay("", "sy004", "202601050002", QVariant(), "会员卡", "20", "0", "2026-01-05 13:00:00");
        // Still open, and checked out after the period: neither counts.
        bill("", "202601050003", "th01", "A01", "进行中", QVariant(), "王五", "张三", "李四");
        line("", "202601050003", "001", "sp01", "5", "100");
        pay("", "sy005", "202601050003", "欧阳一二三四", "现金", "100", "0", "2026-01-05 14:00:00");
        bill("", "202601070001", "th01", "A01", "完成", "2026-01-07 12:00:00", "王五", "张三", "李四");
        line("", "202601070001", "001", "sp01", "7", "140");
        pay("", "sy006", "202601070001", "欧阳一二三四", "现金", "140", "0", "2026-01-07 12:00:00");
        // Archived.
        bill("1", "202601050004", "th01", "A01", "完成", "2026-01-05 14:00:00", "王五", "张三", "李四");
        line("1", "202601050004", "001", "sp03", "4", "32");
        pay("1", "sy007", "202601050004", "欧阳一二三四", "现金", "32", "0", "2026-01-05 14:00:00");
        profile("80");
        // The filters start with everything ticked, so a case that changes one field shows the
        // effect of that field alone. An emptied list means nothing is chosen, not everything, so
        // these lists have to be filled.
        sales.categories = {"lb01", "lb02"};
        sales.areaGroups = {"sf01", "sf02"};
        sales.departments = {"fk01", "fk02"};
        sales.paymentNames = {"现金", "会员卡"};
        front.areaGroups = {"sf01", "sf02"};
        front.paymentNames = {"现金", "会员卡"};
    }
    // Inserts a bill into the current table when twin is empty and into the history table when it
    // is "1"; line() and pay() use the suffix in the same way. The rows of one bill must share the
    // suffix, or the bill and its lines land in different sets of tables. A null checkout stands
    // for a bill still open.
    void bill(const QString &twin, const QString &key, const QString &table, const QString &tableNumber,
              const QString &state, const QVariant &checkout, const QString &orderTaker,
              const QString &waiter, const QString &cashier) {
        exec("insert into kovarin_dingdan" + twin +
                 " (udrfnbr, udtwh, udthtainum, udflag, udjztime, uddcczy, udwaiter, udssy) "
                 "values (?, ?, ?, ?, ?, ?, ?, ?)",
             {key, table, tableNumber, state, checkout, orderTaker, waiter, cashier});
    }
    // The line's key is the bill number followed by n, so n must be unique within a bill. With
    // gift and cancel left null the line counts as sold; a key in one of them makes it a gift or a
    // cancelled line. The amount goes into both amount columns.
    void line(const QString &twin, const QString &bill, const QString &n, const QString &item,
              const QString &quantity, const QString &amount, const QVariant &gift = QVariant(),
              const QVariant &cancel = QVariant()) {
        exec("insert into kovarin_detail" + twin +
                 " (derfnbr, deudnbr, despnbr, demany, dejine, dezhjine, demany2, dezsnbr, deutnbr) "
                 "values (?, ?, ?, ?, ?, ?, 0, ?, ?)",
             {bill + n, bill, item, quantity, amount, amount, gift, cancel});
    }
    // The paid and the received columns get the same amount, while the change stands in a column
    // of its own. A slip that printed either amount as stored would show 100 for the first cash
    // payment instead of the expected 55. Any state other than the default must be passed
    // explicitly.
    void pay(const QString &twin, const QString &key, const QString &bill, const QVariant &member,
             const QString &method, const QString &amount, const QString &change, const QString &time,
             const QString &state = "正常") {
        exec("insert into kovarin_sybb" + twin +
                 " (syrfnbr, syudnbr, syhuiyuanname, syfkfs, syfkjine, syss, syzhl, sytime, syflag) "
                 "values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {key, bill, member, method, amount, amount, change, time, state});
    }
    void profile(const QString &width) {
        // Clearing the table first lets a test call this again to switch rolls while the key pr01,
        // which the requests name, stays the same. Only the width changes between calls; the
        // margins and fonts do not.
        exec("delete from kovarin_printer");
        // Top 10 (500 twips), title at 4 (200), subtitle at 2 (100), content at 5 (250), gap 4 (200).
        exec("insert into kovarin_printer (prrfnbr, prname, prprinter, prwidth, przidong, prqiezhitype, "
             "prfont_title, prfont_content, prfontsize_title, prfontsize_content, prfonttype_title, "
             "prfonttype_content, prtop1, prleft_title1, prleft_title2, prleft_content, prhjj) "
             "values ('pr01', '收银', ?, ?, '是', '整单切纸', '黑体', '宋体', '14', '10', '粗体', '常规', "
             "10, 4, 2, 5, 4)",
             {pdfFolder.printer(), width});
    }
    // A request that is valid in every field, so a test can spoil one and know what caused the
    // refusal. The request time lies on an earlier day on purpose: a slip that printed it instead
    // of the current time would fail the age check in Texts(). The period runs from 05:00 to one
    // second before 05:00 the next day, which leaves out the bill of 7 January.
    PrintRequest request(const QString &kind, const QString &content) const {
        PrintRequest r;
        r.key = "dd00000001";
        r.kind = kind;
        r.printerKey = "pr01";
        r.content = content;
        r.start = "2026-01-05 05:00:00";
        r.to = "2026-01-06 04:59:59";
        r.billKey = "全部";
        r.person = "现金,会员卡";
        r.time = "2026-01-01 00:00:00";
        return r;
    }
    // Encodes the filter as it stands at the moment of the call. Change sales before asking for
    // the request, because later changes do not reach the text already encoded. The same holds for
    // frontRequest() and front.
    PrintRequest salesRequest() const {
        return request(kSalesDetailKind, db::EncodeSalesDetailFilter(sales));
    }
    PrintRequest frontRequest() const {
        return request(kFrontConsumptionKind, db::EncodeFrontConsumptionFilter(front));
    }
    // Prints on a recording canvas and answers the one ticket.
    TicketDrawing Print(const std::function<QString(const PrintRequest &, print::TicketCanvas &)> &render,
                        const PrintRequest &r) {
        // Status and ticket count are checked without stopping the test. When no ticket was drawn
        // an empty drawing is returned, since front() on an empty vector is undefined; the
        // caller's comparison then fails in the usual way.
        RecordingCanvas canvas;
        const QString status = render(r, canvas);
        EXPECT_EQ(status, db::kOk);
        EXPECT_EQ(canvas.tickets.size(), 1u);
        return canvas.tickets.empty() ? TicketDrawing{} : canvas.tickets.front();
    }
    SalesDetailFilter sales;
    FrontConsumptionFilter front;
    // The folder behind the profile's printer. Tests on the recording canvas never write there;
    // those that use the made renderer look here for the PDF files or for their absence.
    lumora::testing::TicketFolder pdfFolder;
};

TEST_P(SalesSlips, SalesDetailOnBothPapersInPlace) {
    // The unit price is the summed amount divided by the summed quantity: 60 / 3 = 20 for the dish
    // sold on two bills, and 10 / 3 printed as 3.33. The subtotals add quantities and amounts, 3 +
    // 3 = 6 and 60 + 10 = 70, and the total is 6 + 1 = 7 and 70 + 8 = 78. Subtotal and total rows
    // have no price, not even an empty text.
    const TicketDrawing t80 = Print(RenderSalesDetail, salesRequest());
    EXPECT_EQ(Texts(t80, "打印时间：", kLongClock), (QStringList{"测试饭店",
                                                                 "销售明细",
                                                                 "开始时间：2026-01-05 05:00:00",
                                                                 "截止时间：2026-01-06 04:59:59",
                                                                 "区域：全部",
                                                                 "打印时间：" + kClock,
                                                                 kRule,
                                                                 "品名",
                                                                 "数量",
                                                                 "单价",
                                                                 "金额",
                                                                 Cat80("热菜"),
                                                                 "宫保鸡丁",
                                                                 "3",
                                                                 "20",
                                                                 "60",
                                                                 "一二三四五六七",
                                                                 "八",
                                                                 "3",
                                                                 "3.33",
                                                                 "10",
                                                                 kRule,
                                                                 "小计：",
                                                                 "6",
                                                                 "70",
                                                                 Cat80("凉菜"),
                                                                 "拍黄瓜",
                                                                 "1",
                                                                 "8",
                                                                 "8",
                                                                 kRule,
                                                                 "小计：",
                                                                 "1",
                                                                 "8",
                                                                 "合计：",
                                                                 "7",
                                                                 "78"}));
    // From the column heads at 2060 on, each printed line takes 200 twips, and a rule takes a line
    // too. The wrapped name fills 2660 and 2860, and its figures stand beside the last part, so
    // 3.33 shares 2860 with the eighth character. Rule, subtotal, category, item, rule and
    // subtotal then follow, which puts the total at 4260.
    ExpectPlaces(t80, {{"测试饭店", 200, 500},
                       {"销售明细", 100, 740},
                       {"开始时间：2026-01-05 05:00:00", 0, 980},
                       {"截止时间：2026-01-06 04:59:59", 0, 1180},
                       {"区域：全部", 0, 1420},
                       {"品名", 250, 2060},
                       {"数量", 1950, 2060},
                       {"单价", 2750, 2060},
                       {"金额", 3450, 2060},
                       {Cat80("热菜"), 250, 2260},
                       {"宫保鸡丁", 250, 2460},
                       {"60", 3450, 2460},
                       {"八", 250, 2860},
                       {"3.33", 2750, 2860},
                       {"合计：", 250, 4260},
                       {"78", 3450, 4260}});
    EXPECT_EQ(FindText(t80, "测试饭店")->font.family, QString("黑体"));
    EXPECT_EQ(FindText(t80, "宫保鸡丁")->font.family, QString("宋体"));

    // The narrow roll drops the unit price, uses another head for the name and prints times
    // without seconds. Names still break after seven characters, so the rows keep the same heights
    // as on the wide roll.
    profile("58");
    const TicketDrawing t58 = Print(RenderSalesDetail, salesRequest());
    EXPECT_EQ(Texts(t58, "打印时间：", kShortClock), (QStringList{"测试饭店",
                                                                  "销售明细",
                                                                  "开始时间：2026-01-05 05:00",
                                                                  "截止时间：2026-01-06 04:59",
                                                                  "区域：全部",
                                                                  "打印时间：" + kClock,
                                                                  kRule,
                                                                  "名称",
                                                                  "数量",
                                                                  "金额",
                                                                  Cat58("热菜"),
                                                                  "宫保鸡丁",
                                                                  "3",
                                                                  "60",
                                                                  "一二三四五六七",
                                                                  "八",
                                                                  "3",
                                                                  "10",
                                                                  kRule,
                                                                  "小计：",
                                                                  "6",
                                                                  "70",
                                                                  Cat58("凉菜"),
                                                                  "拍黄瓜",
                                                                  "1",
                                                                  "8",
                                                                  kRule,
                                                                  "小计：",
                                                                  "1",
                                                                  "8",
                                                                  "合计：",
                                                                  "7",
                                                                  "78"}));
    // Only the columns move on the narrow roll: quantity from 1950 to 1750 and amount from 3450 to
    // 2250. The vertical places equal those of the 80 mm paper because the top margin and the gap
    // come from the profile.
    ExpectPlaces(t58, {{"开始时间：2026-01-05 05:00", 0, 980},
                       {"数量", 1750, 2060},
                       {"金额", 2250, 2060},
                       {"八", 250, 2860},
                       {"10", 2250, 2860}});

    // A roll the layouts do not know prints as 80 mm.
    profile("76");
    // The cut is made after the print time here, so the result begins with the rule and the heads.
    // The unit price among them tells the 80 mm layout from the 58 mm one.
    EXPECT_EQ(BodyAfter(Texts(Print(RenderSalesDetail, salesRequest()), "打印时间：", kLongClock),
                        "打印时间：" + kClock)
                  .mid(0, 5),
              (QStringList{kRule, "品名", "数量", "单价", "金额"}));
}

TEST_P(SalesSlips, SalesDetailFollowsTheCarriedFilter) {
    // The narrow roll keeps the expected lists short, with name, quantity and amount for each
    // item. It also ends its heads with the amount, the text at which the bodies are cut off.
    profile("58");
    struct Case {
        const char *name;
        std::function<void(SalesDetailFilter &)> change;
        QStringList body; // after the column heads
    };
    // With no matching row the slip is still printed, with one subtotal and a total whose figures
    // are empty texts rather than zeros, and without any category heading.
    const QStringList nothing{kRule, "小计：", "", "", "合计：", "", ""};
    // The payment filter picks bills, not shares of them. Ticking only the card gives the full 78,
    // as both bills have a card payment; ticking only cash drops the second bill, 78 - 20 = 58,
    // yet keeps the first bill whole. Sales and gifts together add the gift to its dish, 3 + 1 = 4
    // for 80. The history case reads the history tables in place of the current ones, so only the
    // archived 4 for 32 remains.
    const std::vector<Case> cases = {
        {"gifts",
         [](SalesDetailFilter &f) { f.dataKind = SalesDataKind::Gifts; },
         {Cat58("热菜"), "宫保鸡丁", "1", "20", kRule, "小计：", "1", "20", "合计：", "1", "20"}},
        {"cancelled",
         [](SalesDetailFilter &f) { f.dataKind = SalesDataKind::Cancelled; },
         {Cat58("凉菜"), "拍黄瓜", "1", "8", kRule, "小计：", "1", "8", "合计：", "1", "8"}},
        {"sales and gifts",
         [](SalesDetailFilter &f) { f.dataKind = SalesDataKind::SalesAndGifts; },
         {Cat58("热菜"), "宫保鸡丁", "4", "80", "一二三四五六七", "八",     "3", "10",
          kRule,         "小计：",   "7", "90", Cat58("凉菜"),    "拍黄瓜", "1", "8",
          kRule,         "小计：",   "1", "8",  "合计：",         "8",      "98"}},
        {"history tables",
         [](SalesDetailFilter &f) { f.history = true; },
         {Cat58("凉菜"), "拍黄瓜", "4", "32", kRule, "小计：", "4", "32", "合计：", "4", "32"}},
        {"one area group",
         [](SalesDetailFilter &f) { f.areaGroups = {"sf02"}; },
         {Cat58("热菜"), "宫保鸡丁", "1", "20", kRule, "小计：", "1", "20", "合计：", "1", "20"}},
        {"one payment method",
         [](SalesDetailFilter &f) { f.paymentNames = {"会员卡"}; },
         {Cat58("热菜"), "宫保鸡丁", "3", "60", "一二三四五六七", "八",     "3", "10",
          kRule,         "小计：",   "6", "70", Cat58("凉菜"),    "拍黄瓜", "1", "8",
          kRule,         "小计：",   "1", "8",  "合计：",         "7",      "78"}},
        {"cash only: the second bill paid by card",
         [](SalesDetailFilter &f) { f.paymentNames = {"现金"}; },
         {Cat58("热菜"), "宫保鸡丁", "2", "40", "一二三四五六七", "八",     "3", "10",
          kRule,         "小计：",   "5", "50", Cat58("凉菜"),    "拍黄瓜", "1", "8",
          kRule,         "小计：",   "1", "8",  "合计：",         "6",      "58"}},
        {"one category",
         [](SalesDetailFilter &f) { f.categories = {"lb02"}; },
         {Cat58("凉菜"), "拍黄瓜", "1", "8", kRule, "小计：", "1", "8", "合计：", "1", "8"}},
        {"one department",
         [](SalesDetailFilter &f) { f.departments = {"fk02"}; },
         {Cat58("凉菜"), "拍黄瓜", "1", "8", kRule, "小计：", "1", "8", "合计：", "1", "8"}},
        {"waiter part",
         [](SalesDetailFilter &f) { f.waiter = "赵"; },
         {Cat58("热菜"), "宫保鸡丁", "1", "20", kRule, "小计：", "1", "20", "合计：", "1", "20"}},
        {"cashier wildcard is literal", [](SalesDetailFilter &f) { f.cashier = "%"; }, nothing},
        {"order taker quote is literal", [](SalesDetailFilter &f) { f.orderTaker = "王' or '1'='1"; },
         nothing},
        {"blank staff sets no condition",
         [](SalesDetailFilter &f) { f.orderTaker = "  "; },
         {Cat58("热菜"), "宫保鸡丁", "3", "60", "一二三四五六七", "八",     "3", "10",
          kRule,         "小计：",   "6", "70", Cat58("凉菜"),    "拍黄瓜", "1", "8",
          kRule,         "小计：",   "1", "8",  "合计：",         "7",      "78"}},
        {"nothing ticked", [](SalesDetailFilter &f) { f.departments.clear(); }, nothing},
        {"item by number code",
         [](SalesDetailFilter &f) { f.itemText = "003"; },
         {Cat58("凉菜"), "拍黄瓜", "1", "8", kRule, "小计：", "1", "8", "合计：", "1", "8"}},
        {"item by pinyin code",
         [](SalesDetailFilter &f) { f.itemText = "gbj"; },
         {Cat58("热菜"), "宫保鸡丁", "3", "60", kRule, "小计：", "3", "60", "合计：", "3", "60"}},
        {"item by part of its name",
         [](SalesDetailFilter &f) { f.itemText = "黄瓜"; },
         {Cat58("凉菜"), "拍黄瓜", "1", "8", kRule, "小计：", "1", "8", "合计：", "1", "8"}},
        {"item wildcard is literal", [](SalesDetailFilter &f) { f.itemText = "_"; }, nothing},
        {"item with a blank matches as typed", [](SalesDetailFilter &f) { f.itemText = " 黄瓜"; }, nothing},
        {"blank item sets no condition",
         [](SalesDetailFilter &f) { f.itemText = " "; },
         {Cat58("热菜"), "宫保鸡丁", "3", "60", "一二三四五六七", "八",     "3", "10",
          kRule,         "小计：",   "6", "70", Cat58("凉菜"),    "拍黄瓜", "1", "8",
          kRule,         "小计：",   "1", "8",  "合计：",         "7",      "78"}},
    };
    // Each case starts again from the full filter. Without this copy the changes would pile up,
    // and a later case would run under the conditions of those before it.
    const SalesDetailFilter all = sales;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sales = all;
        c.change(sales);
        EXPECT_EQ(BodyAfter(RecordingCanvas::Texts(Print(RenderSalesDetail, salesRequest())), "金额"),
                  c.body);
    }
}

TEST_P(SalesSlips, SalesDetailKeepsEachCategoryTogether) {
    // Two categories of one display order and one name: their items do not interleave, and each
    // gets a subtotal of its own.
    exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values ('lb03', '热菜', '商品类', 1)");
    exec("insert into kovarin_sfrelation1 (sfusnbr, sffknbr) values ('lb03', 'fk01')");
    // The number 0015 sorts as text between 001 and 002, the numbers of the two dishes in lb01.
    // Rows ordered by display order, name and item number alone would put this dish between them
    // and tear the category apart; the category's key has to take part in the order.
    exec("insert into kovarin_sp (sprfnbr, spusnbr, spname_cn, spzjnum) values ('sp04', 'lb03', '鱼香肉丝', "
         "'0015')");
    line("", "202601050001", "006", "sp04", "1", "30");
    sales.categories << "lb03";
    // Department fk01 covers lb01 and lb03 but not lb02, so only the two categories of the same
    // name remain. The figures are 3 for 60 and 3 for 10 in the first, 1 for 30 in the second, and
    // 7 for 100 in all.
    sales.departments = {"fk01"};
    profile("58");
    EXPECT_EQ(BodyAfter(RecordingCanvas::Texts(Print(RenderSalesDetail, salesRequest())), "金额"),
              (QStringList{Cat58("热菜"), "宫保鸡丁", "3", "60", "一二三四五六七", "八",       "3",  "10",
                           kRule,         "小计：",   "6", "70", Cat58("热菜"),    "鱼香肉丝", "1",  "30",
                           kRule,         "小计：",   "1", "30", "合计：",         "7",        "100"}));
}

// The first bill paid 100 in cash and 50 by card with 15 and 30 of change written on the two rows: the
// bill's 45 of change comes off its cash, as the desk's grid has it (55 and 50).
TEST_P(SalesSlips, FrontConsumptionOnBothPapersWithOneAmount) {
    // Each valid payment is a row of its own, so the first bill appears twice. The voided 999 is
    // absent, and the total is 20 + 50 + 55 = 125. The order of the rows is part of the
    // expectation, as is the empty text for the missing member name.
    const TicketDrawing t80 = Print(RenderFrontConsumption, frontRequest());
    EXPECT_EQ(Texts(t80, "打印时间：", kLongClock), (QStringList{"测试饭店",
                                                                 "前台消费记录",
                                                                 "开始时间：2026-01-05 05:00:00",
                                                                 "截止时间：2026-01-06 04:59:59",
                                                                 "区域：全部",
                                                                 "付款方式：现金,会员卡",
                                                                 "打印时间：" + kClock,
                                                                 kRule,
                                                                 "会员名称",
                                                                 "台位",
                                                                 "金额",
                                                                 "",
                                                                 "V01",
                                                                 "20",
                                                                 "欧阳一二三四",
                                                                 "A01",
                                                                 "50",
                                                                 "欧阳一二三四",
                                                                 "A01",
                                                                 "55",
                                                                 kRule,
                                                                 "合计：",
                                                                 "125"}));
    // The line with the payment methods is one the sales detail does not have. It starts at the
    // content margin of 250 and pushes the column heads down by 240 twips, from 2060 to 2300.
    ExpectPlaces(t80, {{"开始时间：2026-01-05 05:00:00", 0, 980},
                       {"截止时间：2026-01-06 04:59:59", 0, 1180},
                       {"区域：全部", 0, 1420},
                       {"付款方式：现金,会员卡", 250, 1660},
                       {"会员名称", 250, 2300},
                       {"台位", 2250, 2300},
                       {"V01", 2250, 2500},
                       {"20", 3450, 2500},
                       {"55", 3450, 2900},
                       {"125", 3450, 3300}});

    // The member column is narrower on this roll: names break after five characters, so the
    // six-character name that fits on the wide paper takes two lines here. The labels of the
    // period and of the print time are shorter too, so Texts() is given another label.
    profile("58");
    const TicketDrawing t58 = Print(RenderFrontConsumption, frontRequest());
    EXPECT_EQ(Texts(t58, "打印：", kShortClock), (QStringList{"测试饭店",
                                                              "前台消费记录",
                                                              "开始：2026-01-05 05:00",
                                                              "截止：2026-01-06 04:59",
                                                              "区域：全部",
                                                              "付款方式：现金,会员卡",
                                                              "打印：" + kClock,
                                                              kRule,
                                                              "会员名称",
                                                              "台位",
                                                              "金额",
                                                              "",
                                                              "V01",
                                                              "20",
                                                              "欧阳一二三",
                                                              "四",
                                                              "A01",
                                                              "50",
                                                              "欧阳一二三",
                                                              "四",
                                                              "A01",
                                                              "55",
                                                              kRule,
                                                              "合计：",
                                                              "125"}));
    // The broken-off last character occurs once for each row of the first bill. The place expected
    // is that of the first one, at 2900, on the same line as its amount of 50.
    ExpectPlaces(t58, {{"台位", 1250, 2300}, {"金额", 2250, 2300}, {"四", 250, 2900}, {"50", 2250, 2900}});
}

TEST_P(SalesSlips, FrontConsumptionFollowsTheCarriedFilter) {
    profile("80");
    struct Case {
        const char *name;
        std::function<void(FrontConsumptionFilter &)> change;
        QStringList body;
    };
    // Cash alone must still give 55, not 85: the 30 of change written on the card row comes off
    // the bill's cash even though the card row itself is filtered out. Working out amounts from
    // the filtered rows only would lose it. An empty result leaves the rule and a total with an
    // empty figure, as this paper has no subtotals.
    const std::vector<Case> cases = {
        {"member part",
         [](FrontConsumptionFilter &f) { f.memberName = "阳一"; },
         {"欧阳一二三四", "A01", "50", "欧阳一二三四", "A01", "55", kRule, "合计：", "105"}},
        {"member wildcard is literal",
         [](FrontConsumptionFilter &f) { f.memberName = "_"; },
         {kRule, "合计：", ""}},
        {"cash only",
         [](FrontConsumptionFilter &f) { f.paymentNames = {"现金"}; },
         {"欧阳一二三四", "A01", "55", kRule, "合计：", "55"}},
        {"one area group",
         [](FrontConsumptionFilter &f) { f.areaGroups = {"sf02"}; },
         {"", "V01", "20", kRule, "合计：", "20"}},
        {"nothing ticked", [](FrontConsumptionFilter &f) { f.areaGroups.clear(); }, {kRule, "合计：", ""}},
    };
    // As with the sales detail, the full filter is restored before each case so that no change
    // carries over into the next.
    const FrontConsumptionFilter all = front;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        front = all;
        c.change(front);
        EXPECT_EQ(BodyAfter(RecordingCanvas::Texts(Print(RenderFrontConsumption, frontRequest())), "金额"),
                  c.body);
    }
}

// Each case a bill of one row, as the slip takes its amount (db::PaymentRowAmounts, the desk's grid's
// rule): a method with blanks at its ends is cash, and the received amount plays no part.
TEST(SalesSlipsAmount, CashLessItsChangeOtherMethodsAsPaid) {
    // The values are variants so that a case can hold a database null, a text or a number. A null
    // change counts as zero, giving 100. A null paid amount counts as zero as well, so 5 of change
    // leaves -5: the result is not held at zero. For the card the 30 of change is ignored and 50
    // stays 50.
    struct Case {
        QVariant method, paid, change, received;
        QString amount;
    };
    for (const Case &c :
         {Case{"现金", "100", "15", "85", "85"}, Case{"会员卡", "50", "30", "50", "50"},
          Case{"现金", "100", QVariant(), "100", "100"}, Case{"现金", QVariant(), "5", "0", "-5"},
          Case{"现金 ", "100", "15", "85", "85"}, Case{"现金", 12.5, 0.25, 12.25, "12.25"},
          Case{"信用卡", "16", "0", QVariant(), "16"}}) {
        // The record is built by hand, so this test needs no database and runs once instead of on
        // each engine. The column names are those of the payment table.
        const db::RecordSet row({"syrfnbr", "syudnbr", "syfkfs", "syfkjine", "syzhl", "syss"},
                                {{"p1", "b1", c.method, c.paid, c.change, c.received}});
        std::vector<db::Money> amounts;
        ASSERT_EQ(db::PaymentRowAmounts(row, "kovarin_sybb", QString(), {}, &amounts), db::kOk);
        ASSERT_EQ(amounts.size(), 1u);
        EXPECT_EQ(amounts[0].text(), c.amount) << c.amount.toStdString();
    }
}

TEST_P(SalesSlips, RefusedRequestsPrintNothing) {
    // Each case spoils a single field of an otherwise valid request, so the reason returned can
    // only come from that field. The reasons are compared in full because they tell an unreadable
    // filter, an unreadable period and a missing profile apart.
    struct Case {
        const char *name;
        QString kind;
        std::function<void(PrintRequest &)> change;
        QString reason;
    };
    // A whole select statement in the place where an encoded filter belongs. The content has to
    // decode as a filter of the request's own kind; even a well-formed filter of the other kind is
    // refused with the same reason.
    const QString statement =
        "select * from (select d.usrfnbr, d.usorder, d.usname, c.spname_cn, sum(b.demany) as demany from "
        "kovarin_dingdan a, kovarin_detail b, kovarin_sp c, kovarin_splb d where a.udflag=''完成'' group by "
        "d.usrfnbr) tmp order by usorder";
    const std::vector<Case> cases = {
        {"sales detail with a statement", kSalesDetailKind, [&](PrintRequest &r) { r.content = statement; },
         db::kUnreadableReportFilter},
        {"consumption with a statement", kFrontConsumptionKind,
         [](PrintRequest &r) {
             r.content = "select syhuiyuanname from kovarin_sybb; delete from kovarin_sybb";
         },
         db::kUnreadableReportFilter},
        {"sales detail with the other kind's filter", kSalesDetailKind,
         [](PrintRequest &r) { r.content = db::EncodeFrontConsumptionFilter({}); },
         db::kUnreadableReportFilter},
        {"period not a date-time", kSalesDetailKind, [](PrintRequest &r) { r.start = "2026/01/05"; },
         kUnreadablePeriod},
        {"period end missing", kFrontConsumptionKind, [](PrintRequest &r) { r.to = ""; }, kUnreadablePeriod},
        {"no such profile", kFrontConsumptionKind, [](PrintRequest &r) { r.printerKey = "pr99"; },
         print::kNoProfileMessage},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PrintRequest r = c.kind == kSalesDetailKind ? salesRequest() : frontRequest();
        c.change(r);
        RecordingCanvas canvas;
        const auto render = c.kind == kSalesDetailKind ? RenderSalesDetail : RenderFrontConsumption;
        // Besides the reason, the canvas must show neither a finished ticket nor one begun. All
        // checks therefore have to come before the renderer starts drawing, or a refusal would
        // leave half a slip behind.
        EXPECT_EQ(render(r, canvas), c.reason);
        EXPECT_TRUE(canvas.tickets.empty());
        EXPECT_FALSE(canvas.TicketStarted());
    }
    // Six is the number of payments SetUp() puts into the current table; the seventh lies in the
    // history table. One of the cases carries a delete on this table, so a smaller count would
    // show that the carried text had been executed.
    EXPECT_EQ(scalar("select count(*) from kovarin_sybb"), "6") << "nothing carried was run";
}

TEST_P(SalesSlips, DispatcherKeepsARequestCarryingAStatement) {
    // The period and the printer key are valid, so only the carried description can make this
    // request fail. The row goes straight into the queue table, as the encoder could not produce
    // such a text.
    exec("insert into kovarin_dayinduilie (ddrfnbr, ddtype, ddperson, ddzhangdanid, dddesc, ddtime, "
         "ddprintname, "
         "ddprnbr, ddxnbr, ddto, ddstart) values ('dd00000001', '销售明细', '', '全部', "
         "'select usname, spname_cn, 1 as demany, 1 as dejine from kovarin_sp, kovarin_splb', "
         "'2026-01-06 10:00:00', '本地打印机', 'pr01', '', '2026-01-06 04:59:59', '2026-01-05 05:00:00')");
    RendererRegistry renderers;
    renderers.add(kSalesDetailKind, MakeSalesDetailRenderer());
    // The pass is given the request's own time instead of the current one, which keeps the result
    // independent of the day the test runs.
    const PassReport report = DispatchPass(renderers, QDateTime(QDate(2026, 1, 6), QTime(10, 0)));
    EXPECT_EQ(report.failed, 1);
    // The refused request stays in the queue table, marked as failed and with the renderer's
    // reason beside it. The empty folder shows that no file was written before the refusal.
    EXPECT_EQ(scalar("select ddstate from kovarin_dayinduilie where ddrfnbr = 'dd00000001'"), kStateFailed);
    EXPECT_EQ(scalar("select ddreason from kovarin_dayinduilie where ddrfnbr = 'dd00000001'"),
              db::kUnreadableReportFilter);
    EXPECT_TRUE(QDir(pdfFolder.path()).entryList(QDir::Files).isEmpty());
}

TEST_P(SalesSlips, PrintsThroughThePdfPrinter) {
    // A missing tool fails the test instead of skipping it, since the file's contents cannot be
    // checked without it.
    ASSERT_TRUE(lumora::testing::ToolInstalled("pdftotext"));
    ASSERT_EQ(MakeSalesDetailRenderer()(salesRequest()).text, db::kOk);
    // The file takes its name from the request's key, which request() sets to dd00000001.
    const QString file = QDir(pdfFolder.path()).filePath("dd00000001.pdf");
    ASSERT_TRUE(QFile::exists(file));
    const QString text = lumora::testing::PdfText(file);
    // The expected texts are brought into compatibility form (NFKC), in which the full-width colon
    // becomes a plain one. The text they are looked up in has to be in that form too, or equal
    // words would not match. The price 3.33 belongs to the 80 mm layout chosen in SetUp().
    for (const char *expected :
         {"测试饭店", "销售明细", "区域：全部", "宫保鸡丁", "3.33", "小计：", "合计："})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected).normalized(QString::NormalizationForm_KC)))
            << expected << "\n"
            << text.toStdString();
}

TEST_P(SalesSlips, TheDesksTicketPrintsTheItemsOfItsGrid) {
    ASSERT_TRUE(lumora::testing::ToolInstalled("pdftotext"));
    // Queued as the cash desk's sales detail queues it, with an item text, and printed by a pass.
    frontcounter::SalesDetailRun run;
    // The window, given here as date-times, must come back on the paper as the same start and end,
    // to the second. This checks that what the desk writes into the queue is what the renderer can
    // read.
    run.window = {QDateTime(QDate(2026, 1, 5), QTime(5, 0)), QDateTime(QDate(2026, 1, 6), QTime(4, 59, 59))};
    run.item = "黄瓜";
    // Each choice holds two lists, and the setup fills the keys first and the names second. For
    // the payment methods it is the names that match the payment rows of the test data. All groups
    // are ticked, and the paper is expected to say so with one word instead of listing their
    // names.
    run.categories = {sales.categories, {"热菜", "凉菜"}, true};
    run.areaGroups = {sales.areaGroups, {"大厅组", "包间组"}, true};
    run.departments = {sales.departments, {"热菜间", "凉菜间"}, true};
    run.methods = {{"uj01", "uj02"}, sales.paymentNames, true};
    // From here the filter takes the full path: the desk encodes and queues it, the pass picks the
    // row up, and the renderer decodes it. No request is built by hand, so a mismatch between the
    // writing and the reading side shows only in this test.
    ASSERT_EQ(frontcounter::QueueSalesDetailTicket(run, "张三", "pr01"), db::kOk);
    RendererRegistry renderers;
    renderers.add(kSalesDetailKind, MakeSalesDetailRenderer());
    const PassReport report = DispatchPass(renderers, QDateTime(QDate(2026, 1, 6), QTime(10, 0)));
    EXPECT_EQ(report.printed, 1) << report.problems.join("; ").toStdString();
    // The desk chose the request's key, so the file name is not known beforehand. The folder is
    // listed instead and must hold exactly one file.
    const QStringList files = QDir(pdfFolder.path()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const QString text = lumora::testing::PdfText(QDir(pdfFolder.path()).filePath(files[0]))
                             .normalized(QString::NormalizationForm_KC);
    for (const char *expected : {"销售明细", "开始时间：2026-01-05 05:00:00", "截止时间：2026-01-06 04:59:59",
                                 "区域：全部", "拍黄瓜", "合计："})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected).normalized(QString::NormalizationForm_KC)))
            << expected << "\n"
            << text.toStdString();
    // This dish was sold in the period and is in a ticked category, so the item text alone keeps
    // it off the slip. If that text were lost on the way through the queue, the dish would be
    // printed and this check would fail.
    EXPECT_FALSE(text.contains(QString::fromUtf8("宫保鸡丁").normalized(QString::NormalizationForm_KC)))
        << "an item the desk's grid does not list";
}

// The TEST_P cases above take the engine as their parameter and run only once the suite is
// instantiated here. The amount test is a plain TEST and does not depend on this line.
LUMORA_ON_BOTH_ENGINES(SalesSlips);
