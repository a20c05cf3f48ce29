// The order list on both engines: what it prints and where, the settings that choose the lines and
// the extras, the widths of each paper, the failures that print nothing, and one list written as a
// PDF file and read back.
#include "db/printqueue.h"
#include "db/status.h"
#include "print/ticketcanvas.h"
#include "printhub/kitchenticket.h"
#include "printhub/orderlist.h"
#include "printhub/rendering.h"
#include "test_database.h"
#include "ticket_checks.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

using namespace lumora;
using namespace lumora::printhub;
using lumora::print::CanvasItem;
using lumora::print::PaperWidth;
using lumora::print::RecordingCanvas;
using lumora::print::TicketDrawing;
using lumora::testing::DatabaseTest;

using lumora::testing::FindText;

namespace {

// A line key here is its bill's key plus three digits: bill 202612310001 and 001 give
// 202612310001001. The second bill exists so that a request can name a line that belongs
// elsewhere.
const QString kBill = "202612310001";
const QString kOtherBill = "202612310002";
const QString kLine1 = "202612310001001"; // 宫保鸡丁 1.5 份, held, 少辣, English name; category sorts second
const QString kLine2 = "202612310001002"; // 麻婆豆腐 2 份, blank English name; category sorts first
const QString kLine3 = "202612310001003"; // 米饭 1 碗, its category row is missing
const QString kOtherLine = "202612310002001";
const QString kRule = print::kRuleLine;

// The texts below the head (house name, kind, time, table, waiter, rule).
QStringList Body(const TicketDrawing &drawing) {
    // Depends on the head being exactly six texts. A text added to or dropped from the head shifts
    // what each body comparison sees.
    return RecordingCanvas::Texts(drawing).mid(6);
}

} // namespace

// Fixture that seeds two bills, their lines, the items, the categories, the settings row and one
// printer profile. A test changes what it needs through settings(), line() or profile(), builds a
// request() and renders it, mostly into a RecordingCanvas whose texts and positions it compares.
// The helpers write to the database straight away, so they have to run before the render they are
// meant to influence.
class OrderListTicket : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // A skip or fatal failure in the base set-up only returns from that function, so it has to
        // be tested here. Otherwise the inserts below would run without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The blanks around the name are deliberate: the head is expected to show it trimmed. The
        // table, the waiter and the order setting below are padded for the same reason.
        SetHouseName(" 湖畔餐厅 ");
        // Empties the whole table, whereas settings() removes only the row for 菜单.
        exec("delete from kovarin_dfcrelation");
        settings(QStringList{" 类别顺序 ", "是", "是", "是"});
        // The sort numbers run against the line keys: 豆制品 has 1 but holds the item of the second
        // line, 热菜 has 2 and holds that of the first. Category order and key order therefore give
        // different lists.
        exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values "
             "('lb000001', '热菜', '商品类', 2), ('lb000002', '豆制品', '商品类', 1)");
        // Item sp000003 points at category lb000099, which has no row. That is what makes 米饭
        // vanish in category order and stay in key order.
        exec("insert into kovarin_sp (sprfnbr, spusnbr, spname_cn, spname_en) values "
             "('sp000001', 'lb000001', '宫保鸡丁', 'Kung Pao Chicken'), "
             "('sp000002', 'lb000002', '麻婆豆腐', '  '), ('sp000003', 'lb000099', '米饭', 'Rice')");
        exec("insert into kovarin_dingdan (udrfnbr, udthtainum, udnumber, udwaiter, uddesc) values "
             "(?, ' A08 ', 4, ' 李四 ', '少放盐多放醋'), (?, 'B01', 2, '王五', '')",
             {kBill, kOtherBill});
        line(kLine1, kBill, "sp000001", "1.5", "份", "少辣", "等叫");
        line(kLine2, kBill, "sp000002", "2", "份", "", "");
        line(kLine3, kBill, "sp000003", "1", "碗", "", "");
        line(kOtherLine, kOtherBill, "sp000002", "3", "份", "", "");
        profile("80");
    }
    void TearDown() override {
        // The house name is set apart from the database rows, so it is cleared here to keep it
        // from reaching later tests.
        SetHouseName(QString());
        DatabaseTest::TearDown();
    }
    // The settings row of "菜单": order, English, count, remarks; none at all for nullopt.
    void settings(const std::optional<QStringList> &values) {
        // Deleting first lets a test call this again for each case without leaving two rows for
        // 菜单. When values are given there must be four, since at() reads indexes 0 to 3.
        exec("delete from kovarin_dfcrelation where dfcdjname = '菜单'");
        if (values)
            exec(
                "insert into kovarin_dfcrelation (dfcrfnbr, dfcdjname, dfcorder, dfclang, dfccount, dfcdesc) "
                "values ('dfc00001', '菜单', ?, ?, ?, ?)",
                {values->at(0), values->at(1), values->at(2), values->at(3)});
    }
    // The bill is passed separately from the key and need not exist, which allows a line whose
    // bill has no row.
    void line(const QString &key, const QString &bill, const QString &item, const QString &quantity,
              const QString &unit, const QString &method, const QString &fire) {
        exec("insert into kovarin_detail (derfnbr, deudnbr, despnbr, demany, deunit, dezuofa, deqcflag) "
             "values (?, ?, ?, ?, ?, ?, ?)",
             {key, bill, item, quantity, unit, method, fire});
    }
    // Replaces the single profile pr000001. The content size is text so that a value that is no
    // number can be stored as well.
    void profile(const QString &width, const QString &printer = QString(),
                 const QString &contentSize = "10") {
        exec("delete from kovarin_printer where prrfnbr = 'pr000001'");
        // Top 10 (500 twips), title at 4 (200), subtitle at 2 (100), content at 5 (250), gap 4 (200).
        exec("insert into kovarin_printer (prrfnbr, prname, prprinter, prwidth, przidong, prqiezhitype, "
             "prfont_title, prfont_content, prfontsize_title, prfontsize_content, prfonttype_title, "
             "prfonttype_content, prtop1, prleft_title1, prleft_title2, prleft_content, prhjj) "
             "values ('pr000001', '前台', ?, ?, '是', '单品切纸', '黑体', '宋体', '14', ?, '粗体', '常规', "
             "10, 4, 2, 5, 4)",
             {printer.isEmpty() ? pdfFolder.printer() : printer, width, contentSize});
    }
    // Builds a request that prints as it stands; tests for other bills or profiles overwrite
    // billKey or printerKey afterwards. The printed time drops the century and the seconds:
    // 2026-12-31 12:34:56 becomes 26-12-31 12:34.
    PrintRequest request(const QStringList &keys) {
        PrintRequest r;
        r.key = "dd00000001";
        r.kind = "菜单";
        r.billKey = kBill;
        r.printerKey = "pr000001";
        r.time = "2026-12-31 12:34:56";
        r.content = db::LineKeyList(keys);
        return r;
    }
    // Has to exist before SetUp, because profile() asks it for a printer name there. As a fixture
    // member it is new for each test.
    lumora::testing::TicketFolder pdfFolder;
};

TEST_P(OrderListTicket, PrintsHeadLinesCountAndRemarksInPlace) {
    RecordingCanvas canvas;
    ASSERT_EQ(RenderOrderList(request({kLine1, kLine2, kLine3}), canvas), db::kOk);
    ASSERT_EQ(canvas.tickets.size(), 1u) << "one document whatever the profile's cutting mode";
    const TicketDrawing &t = canvas.tickets[0];
    // Category order: 麻婆豆腐's category first, 米饭 without a category row left out.
    EXPECT_EQ(RecordingCanvas::Texts(t),
              (QStringList{"湖畔餐厅", "菜单", "打印时间：26-12-31 12:34", "台位：A08  人数：4",
                           "服务员：李四", kRule, "麻婆豆腐", "2份", "宫保鸡丁（等叫）", "1.5份", "/少辣",
                           "Kung Pao Chicken", kRule, "记录总数：2条", "备注：少放盐多放醋"}));
    struct Place {
        QString text;
        double x, y;
    };
    // Lengths of the profile count 50 twips a unit. The house name and the kind each advance 240,
    // and from the time on each text advances the line gap of 200: 980, 1180, 1380, then the rule
    // at 1580 and the first dish at 1780. Quantities share the y of their dish at x 3100, and the
    // method is indented by 150 from the content margin, 250 to 400. The rule is printed twice;
    // the place given is that of the upper one.
    for (const Place &p :
         {Place{"湖畔餐厅", 200, 500}, Place{"菜单", 100, 740}, Place{"打印时间：26-12-31 12:34", 250, 980},
          Place{"台位：A08  人数：4", 250, 1180}, Place{"服务员：李四", 250, 1380}, Place{kRule, 250, 1580},
          Place{"麻婆豆腐", 250, 1780}, Place{"2份", 3100, 1780}, Place{"宫保鸡丁（等叫）", 250, 1980},
          Place{"1.5份", 3100, 1980}, Place{"/少辣", 400, 2180}, Place{"Kung Pao Chicken", 250, 2380},
          Place{"记录总数：2条", 250, 2780}, Place{"备注：少放盐多放醋", 250, 2980}}) {
        const CanvasItem *item = FindText(t, p.text);
        ASSERT_NE(item, nullptr) << p.text.toStdString();
        EXPECT_EQ(item->x, p.x) << p.text.toStdString();
        EXPECT_EQ(item->y, p.y) << p.text.toStdString();
    }
    // The two families differ in the profile, so this shows that the head's first text takes the
    // title font and the waiter line the content font.
    EXPECT_EQ(FindText(t, "湖畔餐厅")->font.family, QString("黑体"));
    EXPECT_EQ(FindText(t, "服务员：李四")->font.family, QString("宋体"));
}

TEST_P(OrderListTicket, SettingsChooseTheLinesTheirOrderAndTheExtras) {
    struct Case {
        const char *name;
        std::optional<QStringList> settings; // order, English, count, remarks
        QStringList keys;
        QStringList body;
    };
    // The request order 3, 1, 2 matches neither key order (1, 2, 3) nor category order (2, 1), so
    // a list printed simply as requested would fail.
    const QStringList all{kLine3, kLine1, kLine2};
    // The count is of the lines printed, not of the keys requested: two keys, one of them from
    // another bill, give 1条. The rule below the lines stays even when neither count nor remarks
    // follow it.
    const std::vector<Case> cases = {
        {"key order, nothing optional",
         QStringList{"录入顺序", "否", "否", "否"},
         all,
         {"宫保鸡丁（等叫）", "1.5份", "/少辣", "麻婆豆腐", "2份", "米饭", "1碗", kRule}},
        // Blank English names print nothing; the switches compare without blanks.
        {"English and count",
         QStringList{"", " 是 ", "是", "否"},
         all,
         {"宫保鸡丁（等叫）", "1.5份", "/少辣", "Kung Pao Chicken", "麻婆豆腐", "2份", "米饭", "1碗", "Rice",
          kRule, "记录总数：3条"}},
        {"no settings row: key order, nothing optional",
         std::nullopt,
         all,
         {"宫保鸡丁（等叫）", "1.5份", "/少辣", "麻婆豆腐", "2份", "米饭", "1碗", kRule}},
        {"another bill's key and a line not listed",
         QStringList{"", "否", "是", "否"},
         {kOtherLine, kLine2},
         {"麻婆豆腐", "2份", kRule, "记录总数：1条"}},
        {"only an item without category in category order",
         QStringList{"类别顺序", "否", "否", "否"},
         {kLine3, kLine2},
         {"麻婆豆腐", "2份", kRule}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        settings(c.settings);
        // A new canvas for each case keeps the check for one ticket about this case alone.
        RecordingCanvas canvas;
        ASSERT_EQ(RenderOrderList(request(c.keys), canvas), db::kOk);
        ASSERT_EQ(canvas.tickets.size(), 1u);
        EXPECT_EQ(Body(canvas.tickets[0]), c.body);
    }
}

TEST_P(OrderListTicket, WidthsOfEachPaper) {
    enum class Field { Name, Method, English, Remarks };
    struct Case {
        const char *name;
        QString width;
        Field field;
        // For a name, a trailing * is a marker of this table: it is cut off before storing and
        // makes the line a held one.
        QString text;
        QStringList pieces;
    };
    // Ten and sixteen characters are the full widths of a name on 58 mm and 80 mm paper, so one
    // more character forces a second piece.
    const QString ten = "一二三四五六七八九十";
    const QString sixteen = ten + "一二三四五六";
    // Cases come in pairs around a limit, the last text that fits and the first that wraps. The
    // limits on 58 and 80 mm are 10 and 16 for names, 12 and 18 for methods with their slash, 20
    // and 32 for English names, 14 and 20 for remarks with their heading. On 58 mm a method of 11
    // and its slash fill the 12 places, so the twelfth character wraps.
    const std::vector<Case> cases = {
        {"58 name of 10", "58", Field::Name, ten, {ten}},
        {"58 name of 11", "58", Field::Name, ten + "甲", {ten, "甲"}},
        {"58 name of 20", "58", Field::Name, ten + ten, {ten, ten}},
        // The held mark counts toward the width: 7 characters and the mark make 10 and 1.
        {"58 held name of 7", "58", Field::Name, "一二三四五六七*", {"一二三四五六七（等叫", "）"}},
        {"58 empty name", "58", Field::Name, "", {""}},
        {"80 name of 16", "80", Field::Name, sixteen, {sixteen}},
        {"80 name of 17", "80", Field::Name, sixteen + "甲", {sixteen, "甲"}},
        {"76 prints as 80", "76", Field::Name, sixteen + "甲", {sixteen, "甲"}},
        {"58 method of 11", "58", Field::Method, "一二三四五六七八九十一", {"/一二三四五六七八九十一"}},
        {"58 method of 12",
         "58",
         Field::Method,
         "一二三四五六七八九十一二",
         {"/一二三四五六七八九十一", "二"}},
        {"80 method of 18", "80", Field::Method, sixteen + "七八", {"/" + sixteen + "七", "八"}},
        {"58 English of 20", "58", Field::English, "Spicy tofu with pork", {"Spicy tofu with pork"}},
        {"58 English of 21", "58", Field::English, "Spicy tofu with porks", {"Spicy tofu with pork", "s"}},
        {"80 English of 33", "80", Field::English, QString(33, 'a'), {QString(32, 'a'), "a"}},
        // The heading counts toward the width: 14 characters on 58 mm, 20 on 80 mm.
        {"58 remarks of 11", "58", Field::Remarks, ten + "甲", {"备注：" + ten + "甲"}},
        {"58 remarks of 12", "58", Field::Remarks, ten + "甲乙", {"备注：" + ten + "甲", "乙"}},
        {"80 remarks of 18", "80", Field::Remarks, sixteen + "七八", {"备注：" + sixteen + "七", "八"}},
        {"no remarks", "58", Field::Remarks, "", {"备注："}},
    };
    // English and remarks are on so that their cases have something to print; the count is off.
    // With remarks on, an empty remark still prints its heading, as the last case expects.
    settings(QStringList{"", "是", "否", "是"});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the same rows, so all the varied columns are reset first. Without this a
        // long method or a held flag from one case would still be printed in the next.
        exec("update kovarin_sp set spname_cn = '麻婆豆腐', spname_en = '' where sprfnbr = 'sp000002'");
        exec("update kovarin_detail set dezuofa = '', deqcflag = '' where derfnbr = ?", {kLine2});
        exec("update kovarin_dingdan set uddesc = null where udrfnbr = ?", {kBill});
        QString text = c.text;
        switch (c.field) {
        case Field::Name:
            if (text.endsWith('*')) {
                text.chop(1);
                // Stored with blanks around it, yet the mark is still expected in the printed
                // name.
                exec("update kovarin_detail set deqcflag = ' 等叫 ' where derfnbr = ?", {kLine2});
            }
            exec("update kovarin_sp set spname_cn = ? where sprfnbr = 'sp000002'", {text});
            break;
        case Field::Method:
            exec("update kovarin_detail set dezuofa = ? where derfnbr = ?", {text, kLine2});
            break;
        case Field::English:
            exec("update kovarin_sp set spname_en = ? where sprfnbr = 'sp000002'", {text});
            break;
        case Field::Remarks:
            // An empty text is bound as null, so the case without remarks covers a null column
            // rather than an empty string.
            exec("update kovarin_dingdan set uddesc = ? where udrfnbr = ?",
                 {text.isEmpty() ? QVariant() : QVariant(text), kBill});
            break;
        }
        profile(c.width);
        RecordingCanvas canvas;
        ASSERT_EQ(RenderOrderList(request({kLine2}), canvas), db::kOk);
        ASSERT_EQ(canvas.tickets.size(), 1u);
        const TicketDrawing &t = canvas.tickets[0];
        const QStringList texts = RecordingCanvas::Texts(t);
        // Looks for the first piece as a whole text, not as a part of one. The index is then used
        // on t.items too, which relies on Texts() giving one entry per item in the same order.
        const qsizetype at = texts.indexOf(c.pieces.front());
        ASSERT_GE(at, 0) << texts.join('|').toStdString();
        EXPECT_EQ(texts.mid(at, c.pieces.size()), c.pieces);
        const double x = c.field == Field::Method ? 400 : 250;
        for (qsizetype i = 0; i < c.pieces.size(); ++i) {
            const CanvasItem &item = t.items[at + i];
            EXPECT_EQ(item.x, x) << i;
            // Wrapped pieces follow each other at the profile's line gap, 4 × 50 = 200 twips, and
            // keep the x of the first piece.
            EXPECT_EQ(item.y, t.items[at].y + 200 * i) << i;
        }
        if (c.field == Field::Name) {
            // The quantity column moves with the paper, x 2000 on 58 mm and 3100 otherwise, 76
            // included. For a name of 11 on 58 mm the quantity stands beside 甲, the second piece,
            // not beside the first ten characters.
            const CanvasItem *quantity = FindText(t, "2份");
            ASSERT_NE(quantity, nullptr);
            EXPECT_EQ(quantity->x, c.width == "58" ? 2000 : 3100);
            EXPECT_EQ(quantity->y, t.items[at + c.pieces.size() - 1].y) << "on the name's last line";
        }
    }
}

TEST_P(OrderListTicket, StopsWithItsReasonAndPrintsNothing) {
    struct Case {
        const char *name;
        QStringList keys;
        QString billKey;
        QString printerKey;
        QString printer;
        QString contentSize;
        QString expected; // empty: any reason but "OK"
    };
    // A line whose bill has no row in kovarin_dingdan: the line is found, so the refusal has to
    // come from the missing bill and name its key.
    line("202612310009001", "202612310009", "sp000002", "1", "份", "", "");
    // Each case spoils one thing and leaves the rest printable, so the reason returned can be tied
    // to it. The key with quotes in it has to end like an unknown key, with no lines found.
    for (const Case &c : {
             Case{"nothing listed", {}, kBill, "pr000001", "", "10", kNoLinesToPrint},
             Case{"keys of another bill", {kOtherLine}, kBill, "pr000001", "", "10", kNoLinesToPrint},
             Case{"a key pasted as statement",
                  {"x') or ('1'='1"},
                  kBill,
                  "pr000001",
                  "",
                  "10",
                  kNoLinesToPrint},
             Case{"no profile", {kLine1}, kBill, "pr000009", "", "10", print::kNoProfileMessage},
             Case{"no printer", {kLine1}, kBill, "pr000001", "无此打印机", "10", print::kNoPrinterMessage},
             Case{"lines without their bill",
                  {"202612310009001"},
                  "202612310009",
                  "pr000001",
                  "",
                  "10",
                  "没有找到帐单“202612310009”！"},
             Case{"content font unusable", {kLine1}, kBill, "pr000001", "", "大", ""},
         }) {
        SCOPED_TRACE(c.name);
        // Written anew each time, so that the unknown printer or the bad font size of one case
        // does not carry over to the next. The case without a profile asks for pr000009, which
        // this never creates.
        profile("80", c.printer, c.contentSize);
        RecordingCanvas canvas;
        PrintRequest r = request(c.keys);
        r.billKey = c.billKey;
        r.printerKey = c.printerKey;
        const QString status = RenderOrderList(r, canvas);
        // Checks the status and the canvas together: a correct reason does not pass if something
        // was drawn before the refusal.
        EXPECT_TRUE(lumora::testing::RefusedAndDrewNothing(status, c.expected, canvas));
    }
}

TEST_P(OrderListTicket, PrintsThroughThePdfPrinter) {
    // Without pdftotext the test fails instead of being skipped, since the file's text could not
    // be read back.
    ASSERT_TRUE(lumora::testing::ToolInstalled("pdftotext"));
    // The columns come as queued, blanks and all.
    PrintRequest r = request({kLine1, kLine2});
    r.billKey = " " + kBill + " ";
    r.printerKey = " pr000001 ";
    r.content = " " + r.content + " ";
    // Goes through the renderer object rather than RenderOrderList with a recording canvas, so the
    // printer named by the profile is really used.
    ASSERT_EQ(MakeOrderListRenderer()(r).text, db::kOk);
    // The file is named after the request's key, dd00000001.
    const QString file = QDir(pdfFolder.path()).filePath("dd00000001.pdf");
    ASSERT_TRUE(QFile::exists(file));
    const QString text = lumora::testing::PdfText(file);
    // Looks for short fragments only, so the check does not depend on how the extracted text is
    // spaced or ordered.
    for (const char *expected :
         {"湖畔餐厅", "A08", "李四", "麻婆豆腐", "1.5份", "少辣", "Kung Pao Chicken", "记录总数"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

// TEST_P bodies run only once instantiated; this line does that for both engines.
LUMORA_ON_BOTH_ENGINES(OrderListTicket);
