// The kitchen tickets on both engines: what each kind, cut mode and paper prints and where, the
// failures that stop a ticket, and one ticket written as a PDF file and read back.
#include "db/printqueue.h"
#include "db/settings.h"
#include "db/status.h"
#include "print/ticketcanvas.h"
#include "printhub/kitchenticket.h"
#include "test_database.h"
#include "ticket_checks.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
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

const QString kBill = "202612310001";
const QString kLine1 = "202612310001001"; // 宫保鸡丁, 6 for 3 tables, held, 少辣
const QString kLine2 = "202612310001002"; // 麻婆豆腐, 2, no method; its category sorts first
const QString kLine3 = "202612310001003"; // saved earlier, not on the tickets unless listed

int Bars(const TicketDrawing &drawing) {
    int n = 0;
    for (const CanvasItem &item : drawing.items)
        n += item.kind == CanvasItem::Kind::Bar ? 1 : 0;
    return n;
}

// The one-character texts within the 20 mm of a bar code whose bars start at barTop, as drawn.
QString BarCodeText(const TicketDrawing &drawing, double barTop) {
    QString out;
    for (const CanvasItem &item : drawing.items)
        if (item.kind == CanvasItem::Kind::Text && item.text.size() == 1 && item.y > barTop &&
            item.y < barTop + 20 * print::kTwipsPerMillimetre)
            out += item.text;
    return out;
}

} // namespace

class KitchenTicket : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("delete from kovarin_dfcrelation");
        for (const char *kind : {"点菜单", "退菜单", "催菜单"})
            exec(
                "insert into kovarin_dfcrelation (dfcrfnbr, dfcdjname, dfcorder, dfclang, dfccount, dfcdesc, "
                "dfcdyd) values (?, ?, ' 类别顺序 ', '否', '是', '是', '是')",
                {QString("dfc-") + kind, kind});
        exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values ('lb000001', '热菜', "
             "'商品类', "
             "2), ('lb000002', '豆制品', '商品类', 1)");
        exec("insert into kovarin_sp (sprfnbr, spusnbr, spname_cn) values ('sp000001', 'lb000001', ' "
             "宫保鸡丁 '), "
             "('sp000002', 'lb000002', '麻婆豆腐')");
        exec("insert into kovarin_dingdan (udrfnbr, udthtainum, udnumber, uddesc) values (?, ' A08 ', 4, "
             "'少放盐多放醋')",
             {kBill});
        line(kLine1, "sp000001", "6", 3, "少辣", "等叫", "未存");
        line(kLine2, "sp000002", "2", 1, "", "", "未存");
        line(kLine3, "sp000001", "1", 1, "", "", "已存");
        profile("pr000001", "80", "整单切纸");
        ini(kNameWidth58Key, "8");
        ini(kNameWidth80Key, "12");
        ini(kMethodWidth58Key, "8");
        ini(kMethodWidth80Key, "12");
        ini(kQuantityMarginKey, "10.7"); // the whole part counts
        ini(kPrintSerialKey, "是");
        ini(kSerialAsBarCodeKey, "否");
    }
    void line(const QString &key, const QString &item, const QString &quantity, int tables,
              const QString &method, const QString &fire, const QString &saved) {
        exec("insert into kovarin_detail (derfnbr, deudnbr, despnbr, demany, deunit, dezuofa, deqcflag, "
             "decdflag, "
             "dehcnum, deczyname) values (?, ?, ?, ?, '份', ?, ?, ?, ?, '张三')",
             {key, kBill, item, quantity, method, fire, saved, tables});
    }
    void profile(const QString &key, const QString &width, const QString &cut,
                 const QString &contentSize = "10") {
        exec("delete from kovarin_printer where prrfnbr = ?", {key});
        // Top 10 (500 twips), title at 4 (200), subtitle at 2 (100), content at 5 (250), gap 4 (200).
        exec("insert into kovarin_printer (prrfnbr, prname, prprinter, prwidth, przidong, prqiezhitype, "
             "prfont_title, prfont_content, prfontsize_title, prfontsize_content, prfonttype_title, "
             "prfonttype_content, prtop1, prleft_title1, prleft_title2, prleft_content, prhjj) "
             "values (?, '厨房', ?, ?, '是', ?, '黑体', '宋体', '14', ?, '粗体', '常规', 10, 4, 2, 5, 4)",
             {key, pdfFolder.printer(), width, cut, contentSize});
    }
    void ini(const QString &key, const QString &value) {
        ASSERT_EQ(db::WriteIni(db::kSectionSettings, key, value), db::kOk);
    }
    PrintRequest request(const QString &kind, const QStringList &keys, const QString &to = "厨房") {
        PrintRequest r;
        r.key = "dd00000001";
        r.kind = kind;
        r.billKey = kBill;
        r.printerKey = "pr000001";
        r.to = to;
        r.time = "2026-12-31 12:34:56";
        r.content = db::LineKeyList(keys);
        return r;
    }
    lumora::testing::TicketFolder pdfFolder;
};

TEST_P(KitchenTicket, OneTicketCutPrintsHeadLinesCountAndRemarksInPlace) {
    RecordingCanvas canvas(PaperWidth::Roll80);
    ASSERT_EQ(RenderKitchenTicket(request("点菜单", {kLine1, kLine2}), canvas), db::kOk);
    ASSERT_EQ(canvas.tickets.size(), 1u);
    const TicketDrawing &t = canvas.tickets[0];
    // The bill has another saved line: an add-on ticket. Lines in category order; the serial keys do
    // nothing on a ticket of all lines.
    EXPECT_EQ(RecordingCanvas::Texts(t),
              (QStringList{"加菜单", "（A08）", "打印到：厨房", "时间：12:34:56", "人数：4", "点菜员：张三",
                           print::kRuleLine, "$麻婆豆腐", "2份", "$宫保鸡丁（等叫）", "2X3份", "/少辣",
                           print::kRuleLine, "记录总数：2条", "备注：少放盐多放醋"}));
    struct Place {
        QString text;
        double x, y;
    };
    for (const Place &p :
         {Place{"加菜单", 200, 500}, Place{"（A08）", 100, 740}, Place{"打印到：厨房", 250, 980},
          Place{"时间：12:34:56", 250, 1180}, Place{"点菜员：张三", 250, 1580}, Place{"$麻婆豆腐", 250, 1980},
          Place{"2份", 3500, 1980}, Place{"2X3份", 3500, 2180}, Place{"/少辣", 400, 2380},
          Place{"记录总数：2条", 250, 2820}, Place{"备注：少放盐多放醋", 250, 3020}}) {
        const CanvasItem *item = FindText(t, p.text);
        ASSERT_NE(item, nullptr) << p.text.toStdString();
        EXPECT_EQ(item->x, p.x) << p.text.toStdString();
        EXPECT_EQ(item->y, p.y) << p.text.toStdString();
        EXPECT_FALSE(item->font.italic) << p.text.toStdString();
    }
    EXPECT_EQ(FindText(t, "加菜单")->font.family, QString("黑体"));
    EXPECT_EQ(FindText(t, "人数：4")->font.family, QString("宋体"));
}

// A request taken over from a service that died may have printed already: its ticket says so under
// the title, and everything below moves down by the mark's line.
TEST_P(KitchenTicket, ATakenOverRequestIsMarkedAsAReprintUnderItsTitle) {
    for (const bool reprint : {false, true}) {
        PrintRequest r = request("催菜单", {kLine1});
        r.reprint = reprint;
        RecordingCanvas canvas(PaperWidth::Roll80);
        ASSERT_EQ(RenderKitchenTicket(r, canvas), db::kOk);
        ASSERT_EQ(canvas.tickets.size(), 1u);
        const QStringList texts = RecordingCanvas::Texts(canvas.tickets[0]);
        ASSERT_GE(texts.size(), 3);
        EXPECT_EQ(texts[0], "催菜单");
        EXPECT_EQ(texts.contains(kReprintMark), reprint);
        if (reprint) {
            EXPECT_EQ(texts[1], kReprintMark);
            EXPECT_EQ(FindText(canvas.tickets[0], kReprintMark)->y, 740);
            EXPECT_EQ(FindText(canvas.tickets[0], "（A08）")->y, 980);
        }
    }
}

TEST_P(KitchenTicket, KindsCutsAndPapersTable) {
    struct Case {
        const char *name;
        QString kind;
        QStringList keys;
        QString width, cut, to;
        bool barCode;
        std::size_t tickets;
        QStringList firstTexts; // the first ticket's texts, from the top
    };
    const QString rule = print::kRuleLine;
    const QString serial2 = kLine2.right(11);
    const std::vector<Case> cases = {
        // Every listed line: nothing else saved, so a plain order ticket, and no destination line.
        {"plain order",
         "点菜单",
         {kLine1, kLine2, kLine3},
         "80",
         "整单切纸",
         "",
         false,
         1,
         {"点菜单", "（A08）", "时间：12:34:56", "人数：4", "点菜员：张三", rule, "$麻婆豆腐", "2份",
          "$宫保鸡丁（等叫）", "2X3份", "/少辣", "$宫保鸡丁", "1份", rule, "记录总数：3条",
          "备注：少放盐多放醋"}},
        // Per line on 58 mm: names cut by the method width, the serial as text, the whole count.
        {"per line serial",
         "点菜单",
         {kLine1, kLine2},
         "58",
         "单品切纸",
         "厨房",
         false,
         2,
         {"加菜单", "（A08）", "打印到：厨房", "时间：12:34:56", "人数：4", "点菜员：张三", rule, "$麻婆豆腐",
          "2份", "划菜流水号：" + serial2, "记录总数：2条", "备注：少放盐多放", "醋"}},
        {"hurry",
         "催菜单",
         {kLine1},
         "80",
         "整单切纸",
         "厨房",
         false,
         1,
         {"催菜单", "（A08）", "打印到：厨房", "时间：12:34:56", "人数：4", "点菜员：张三", rule,
          "$宫保鸡丁（等叫）", "2X3份", "/少辣", rule, "记录总数：1条", "备注：少放盐多放醋"}},
        // A kind without settings is titled as its kind, in key order, with nothing optional.
        {"unknown kind",
         "加急单",
         {kLine2, kLine1},
         "80",
         "整单切纸",
         "厨房",
         false,
         1,
         {"加急单", "（A08）", "时间：12:34:56", "人数：4", "点菜员：张三", rule, "$宫保鸡丁（等叫）",
          "2X3份", "/少辣", "$麻婆豆腐", "2份", rule}},
        {"no cut mode", "点菜单", {kLine1}, "80", "", "厨房", false, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        profile("pr000001", c.width, c.cut);
        RecordingCanvas canvas(c.width == "58" ? PaperWidth::Roll58 : PaperWidth::Roll80);
        PrintRequest r = request(c.kind, c.keys, c.to);
        ASSERT_EQ(RenderKitchenTicket(r, canvas), db::kOk);
        ASSERT_EQ(canvas.tickets.size(), c.tickets);
        if (c.tickets > 0) {
            EXPECT_EQ(RecordingCanvas::Texts(canvas.tickets[0]), c.firstTexts);
        }
    }
}

// An order ticket is an add-on when an earlier save sent another line of the bill: a saved line it
// does not list, sent before the latest of its own lines.
TEST_P(KitchenTicket, AnOrderIsAnAddOnOnlyForALineAnEarlierSaveSent) {
    struct Case {
        const char *name;
        QVariant sent1, sent2, sent3; // the sending times of the two listed lines and of the third
        QString saved3;
        QString title;
    };
    const QVariant none;
    const QString early = "2026-12-31 12:00:00", save = "2026-12-31 12:30:00", late = "2026-12-31 12:30:01";
    for (const Case &c : {
             Case{"sent by an earlier save", save, save, early, "已存", "加菜单"},
             Case{"sent by the same save to another kitchen", save, save, save, "已存", "点菜单"},
             Case{"sent by a later save before this ticket printed", save, save, late, "已存", "点菜单"},
             Case{"before the latest of the ticket's own lines", early, late, save, "已存", "加菜单"},
             Case{"no sending time (a return's line)", save, save, none, "已存", "点菜单"},
             Case{"not saved", save, save, none, "未存", "点菜单"},
             Case{"the ticket's lines without a sending time", none, none, none, "已存", "加菜单"},
         }) {
        SCOPED_TRACE(c.name);
        exec("update kovarin_detail set dedytime = ? where derfnbr = ?", {c.sent1, kLine1});
        exec("update kovarin_detail set dedytime = ? where derfnbr = ?", {c.sent2, kLine2});
        exec("update kovarin_detail set dedytime = ?, decdflag = ? where derfnbr = ?",
             {c.sent3, c.saved3, kLine3});
        RecordingCanvas canvas;
        ASSERT_EQ(RenderKitchenTicket(request("点菜单", {kLine1, kLine2}), canvas), db::kOk);
        ASSERT_EQ(canvas.tickets.size(), 1u);
        EXPECT_EQ(RecordingCanvas::Texts(canvas.tickets[0]).value(0), c.title);
    }
}

TEST_P(KitchenTicket, ReturnTicketPerLineIsItalicWithTheSerialAsBarCode) {
    profile("pr000001", "58", "单品切纸");
    ini(kSerialAsBarCodeKey, "是");
    RecordingCanvas canvas(PaperWidth::Roll58);
    ASSERT_EQ(RenderKitchenTicket(request("退菜单", {kLine1, kLine2}), canvas), db::kOk);
    ASSERT_EQ(canvas.tickets.size(), 2u);
    const TicketDrawing &t = canvas.tickets[0]; // 麻婆豆腐's category sorts first
    for (const CanvasItem &item : t.items)
        if (item.kind == CanvasItem::Kind::Text) {
            EXPECT_TRUE(item.font.italic) << item.text.toStdString();
        }
    EXPECT_EQ(FindText(t, "2份")->x, 2400);
    // The code's top is the position after one gap, in whole millimetres; the next line 1500 below.
    const double barTop = std::nearbyint(std::nearbyint(2180 / 50.0) * 1440 / 25.4);
    EXPECT_GT(Bars(t), 0);
    // The bars start at the code's top, a quiet zone of 10 narrow bars (20 dots at 203 dpi) right of
    // the content margin of 5 mm, on a whole dot.
    const double dot = 1440.0 / 203;
    double firstBar = 1e9;
    for (const CanvasItem &i : t.items)
        if (i.kind == CanvasItem::Kind::Bar) {
            EXPECT_EQ(i.y, barTop);
            firstBar = std::min(firstBar, i.x);
        }
    EXPECT_NEAR(firstBar, 283 + 20 * dot, dot) << "bars start after the quiet zone right of 5 mm";
    EXPECT_EQ(BarCodeText(t, barTop), "*" + kLine2.right(11) + "*");
    const CanvasItem *count = FindText(t, "记录总数：2条");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->y, 2180 + 1500 + 200);
    EXPECT_EQ(FindText(t, "划菜流水号：" + kLine2.right(11)), nullptr);
    // The name and its hold mark cut at the 58 mm method width.
    EXPECT_NE(FindText(canvas.tickets[1], "$宫保鸡丁（等叫"), nullptr);
    EXPECT_NE(FindText(canvas.tickets[1], "）"), nullptr);
}

TEST_P(KitchenTicket, NameCutOnNarrowPaperKeepsTheQuantityOnItsLastPiece) {
    exec("update kovarin_sp set spname_cn = '一二三四五六七八' where sprfnbr = 'sp000002'");
    profile("pr000001", "58", "整单切纸");
    RecordingCanvas canvas(PaperWidth::Roll58);
    ASSERT_EQ(RenderKitchenTicket(request("点菜单", {kLine2}), canvas), db::kOk);
    ASSERT_EQ(canvas.tickets.size(), 1u);
    const TicketDrawing &t = canvas.tickets[0];
    ASSERT_NE(FindText(t, "$一二三四五六七"), nullptr);
    const CanvasItem *last = FindText(t, "八");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(FindText(t, "2份")->y, last->y);
    EXPECT_EQ(FindText(t, "2份")->x, 2400);
}

TEST_P(KitchenTicket, StopsWithItsReasonAndLeavesNoHalfTicket) {
    struct Case {
        const char *name;
        QStringList keys;
        QString billKey;
        QString printerKey;
        QString contentSize;
        QString expected; // empty: any reason but "OK"
    };
    exec("insert into kovarin_dingdan (udrfnbr, udthtainum, udnumber) values ('202612310002', 'B01', 2)");
    for (const Case &c :
         {Case{"nothing listed", {}, kBill, "pr000001", "10", kNoLinesToPrint},
          Case{"keys of another bill", {kLine1}, "202612310002", "pr000001", "10", kNoLinesToPrint},
          Case{"a key pasted as statement", {"x') or ('1'='1"}, kBill, "pr000001", "10", kNoLinesToPrint},
          Case{"no profile", {kLine1}, kBill, "pr000009", "10", print::kNoProfileMessage},
          Case{"content font unusable", {kLine1}, kBill, "pr000001", "大", ""}}) {
        SCOPED_TRACE(c.name);
        profile("pr000001", "80", "整单切纸", c.contentSize);
        RecordingCanvas canvas;
        PrintRequest r = request("点菜单", c.keys);
        r.billKey = c.billKey;
        r.printerKey = c.printerKey;
        const QString status = RenderKitchenTicket(r, canvas);
        EXPECT_TRUE(lumora::testing::RefusedAndDrewNothing(status, c.expected, canvas));
    }
}

TEST_P(KitchenTicket, UnusableWidthsMarginAndPaperFallBackToDefaults) {
    profile("pr000001", "76", "整单切纸"); // no such roll: printed as on 80 mm paper
    ini(kNameWidth80Key, "0");
    ini(kMethodWidth80Key, "abc");
    ini(kQuantityMarginKey, "");
    exec("update kovarin_sp set spname_cn = '一二三四五六七八九十一二' where sprfnbr = 'sp000002'");
    RecordingCanvas canvas;
    ASSERT_EQ(RenderKitchenTicket(request("点菜单", {kLine2}), canvas), db::kOk);
    ASSERT_EQ(canvas.tickets.size(), 1u);
    const TicketDrawing &t = canvas.tickets[0];
    EXPECT_NE(FindText(t, "$一二三四五六七八九十一"), nullptr);
    EXPECT_EQ(FindText(t, "2份")->x, 4000 - 50 * kDefaultQuantityMargin);
}

TEST(KitchenTicketText, Quantity) {
    struct Case {
        QVariant quantity, tables;
        QString text;
    };
    for (const Case &c : {Case{"6", 3, "2X3"}, Case{"2", 1, "2"}, Case{"1", 3, "0.33X3"},
                          Case{"2.5", QVariant(), "2.5"}, Case{"-1", 1, "-1"}, Case{"4", 0, "4"}})
        EXPECT_EQ(KitchenQuantityText(c.quantity, c.tables), c.text) << c.text.toStdString();
}

TEST_P(KitchenTicket, PrintsThroughThePdfPrinter) {
    ASSERT_TRUE(lumora::testing::ToolInstalled("pdftotext"));
    const RenderAnswer answer = MakeKitchenTicketRenderer()(request("点菜单", {kLine1, kLine2}));
    ASSERT_EQ(answer.text, db::kOk);
    EXPECT_TRUE(answer.sent);
    const QString file = QDir(pdfFolder.path()).filePath("dd00000001.pdf");
    ASSERT_TRUE(QFile::exists(file));
    const QString text = lumora::testing::PdfText(file);
    for (const char *expected : {"加菜单", "A08", "宫保鸡丁", "2X3份", "少辣", "记录总数"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();

    // A profile that cannot be opened is the answer, and nothing of the ticket went to a printer.
    PrintRequest unknown = request("点菜单", {kLine1});
    unknown.printerKey = "pr999999";
    const RenderAnswer refused = MakeKitchenTicketRenderer()(unknown);
    EXPECT_NE(refused.text, db::kOk);
    EXPECT_FALSE(refused.sent);
}

LUMORA_ON_BOTH_ENGINES(KitchenTicket);
