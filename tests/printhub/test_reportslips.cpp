// The report slips on both engines: what each kind prints on either roll, the received row's type,
// names and values that hold the separators, rows that cannot be read, an unknown roll, and one slip
// written as a PDF file and read back; the packed lists and the slip's value and period forms alone.
#include "db/gbk.h"
#include "db/packedlist.h"
#include "db/status.h"
#include "print/ticketcanvas.h"
#include "printhub/reportslips.h"
#include "test_database.h"
#include "ticket_checks.h"

#include <QDate>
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

const QString kRule = print::kRuleLine;
// A heading row: it prints alone, without a colon or the value given for it.
const QString kBanner = "********现金类********";

} // namespace

class ReportSlips : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        profile("80");
    }
    void profile(const QString &width, const QString &contentSize = "10") {
        exec("delete from kovarin_printer where prrfnbr = 'pr000002'");
        // Top 2 (100 twips), title at 4 (200), content at 5 (250), gap 5 (250).
        exec("insert into kovarin_printer (prrfnbr, prname, prprinter, prwidth, przidong, prqiezhitype, "
             "prfont_title, prfont_content, prfontsize_title, prfontsize_content, prfonttype_title, "
             "prfonttype_content, prtop1, prleft_title1, prleft_title2, prleft_content, prhjj) "
             "values ('pr000002', '收银', ?, ?, '是', '整单切纸', '黑体', '宋体', '14', ?, '粗体', '常规', "
             "2, 4, 2, 5, 5)",
             {pdfFolder.printer(), width, contentSize});
    }
    // For these slips billKey carries the areas and person the cashier. The start hour is written
    // as a single digit, which the slip pads to 00:00.
    static PrintRequest request(const QString &kind, const QString &content, const QString &areas = "全部") {
        PrintRequest r;
        r.key = "dd00000021";
        r.kind = kind;
        r.printerKey = "pr000002";
        r.content = content;
        r.time = "2008-03-05 18:30:00";
        r.start = "2008-03-05 0:00:00";
        r.to = "2008-03-05 23:59:59";
        r.person = "张三";
        r.billKey = areas;
        return r;
    }
    lumora::testing::TicketFolder pdfFolder;
};

// Compares the whole list of texts, so a line too many or out of order fails as well. The area
// line, label included, is cut after 20 characters on 80 mm and after 14 on 58 mm, each comma
// counting as one. The cashier and sales reports have a cashier line; the floor observation has
// none and draws the rule after the areas.
TEST_P(ReportSlips, KindsAndRollsTable) {
    const QString head1 = "打印：08-03-05 18:30", head2 = "开始：2008-03-05 00:00",
                  head3 = "截止：2008-03-05 23:59";
    const QString areas30 =
        "大厅,二楼包间,三楼包间,露台,外卖,吧台,花园一区,花园二区"; // its first 25 after "区域：全部": 30
    const QString areas21 = "大厅,二楼包间,三楼包间,露台,外";      // after "区域：" and before "一": 21
    const QString areas28 =
        "大厅,二楼包间,三楼包间,露台,外卖,吧台,花园一"; // after "区域：": exactly 28, two lines
    struct Case {
        const char *name;
        QString kind, width, content, areas;
        QStringList texts;
    };
    // Names and values pair by position. In the observation case 0.005 prints as 0.01, 未结 is no
    // number and stays, the empty value leaves its label alone, and the sixth value, 99, has no
    // name and is dropped. Content of a single # is complete but has no rows. In the last case one
    // value is enough for two names, because the heading at the end needs none.
    const Case cases[] = {
        {"cashier report",
         kCashierReportKind,
         "80",
         kBanner + ",现金,合计#0,150,150",
         "全部",
         {kCashierReportKind, head1, head2, head3, "收银：张三", "区域：全部", kBanner, "现金：150.00",
          "合计：150.00"}},
        {"sales report, area of 20 and 1 on 80 mm",
         kSalesReportKind,
         "80",
         "菜品,酒水#1200.5,-3.456",
         areas21 + "一",
         {kSalesReportKind, head1, head2, head3, "收银：张三", ("区域：" + areas21 + "一").left(20), "一",
          "菜品：1200.50", "酒水：-3.46"}},
        {"observation on 58 mm: area of 14, 14 and 2, the rule, counts",
         kFloorObservationKind,
         "58",
         "开台数,人数,均值,备注,空值#12,.5,0.005,未结,,99",
         "全部" + areas30.left(25),
         {kFloorObservationKind, head1, head2, head3, ("区域：全部" + areas30.left(25)).left(14),
          ("区域：全部" + areas30.left(25)).mid(14, 14), ("区域：全部" + areas30.left(25)).mid(28), kRule,
          "开台数：12.00", "人数：0.50", "均值：0.01", "备注：未结", "空值："}},
        {"no rows, no areas",
         kFloorObservationKind,
         "80",
         "#",
         "",
         {kFloorObservationKind, head1, head2, head3, "区域：", kRule}},
        {"a trailing heading needs no value",
         kCashierReportKind,
         "58",
         "现金," + kBanner + "#150",
         areas28,
         {kCashierReportKind, head1, head2, head3, "收银：张三", ("区域：" + areas28).left(14),
          ("区域：" + areas28).mid(14), "现金：150.00", kBanner}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        profile(c.width);
        RecordingCanvas canvas(c.width == "58" ? PaperWidth::Roll58 : PaperWidth::Roll80);
        ASSERT_EQ(RenderReportSlip(request(c.kind, c.content, c.areas), canvas), db::kOk);
        ASSERT_EQ(canvas.tickets.size(), 1u);
        EXPECT_EQ(RecordingCanvas::Texts(canvas.tickets[0]), c.texts);
    }
}

// The kind line is followed by a step of 300, the others by 250. The 实收 row is drawn in bold at 16
// points and still takes the usual step, 1900 to 2150. It stays in the content font, so only size
// and weight set it apart.
TEST_P(ReportSlips, PlacesAndTheReceivedRowAloneInLargeBold) {
    RecordingCanvas canvas;
    PrintRequest r = request(kCashierReportKind, "现金,实收,找零#150,150,0");
    // An empty start leaves the label alone on its line, and the lines below keep their places.
    r.start = "";
    ASSERT_EQ(RenderReportSlip(r, canvas), db::kOk);
    ASSERT_EQ(canvas.tickets.size(), 1u);
    const TicketDrawing &t = canvas.tickets[0];
    struct Place {
        QString text;
        double x, y;
        double points;
        bool bold;
    };
    for (const Place &p :
         {Place{kCashierReportKind, 200, 100, 14, true}, Place{"打印：08-03-05 18:30", 250, 400, 10, false},
          Place{"开始：", 250, 650, 10, false}, Place{"截止：2008-03-05 23:59", 250, 900, 10, false},
          Place{"收银：张三", 250, 1150, 10, false}, Place{"区域：全部", 250, 1400, 10, false},
          Place{"现金：150.00", 250, 1650, 10, false}, Place{"实收：150.00", 250, 1900, 16, true},
          Place{"找零：0.00", 250, 2150, 10, false}}) {
        const CanvasItem *item = FindText(t, p.text);
        ASSERT_NE(item, nullptr) << p.text.toStdString();
        EXPECT_EQ(item->x, p.x) << p.text.toStdString();
        EXPECT_EQ(item->y, p.y) << p.text.toStdString();
        EXPECT_EQ(item->font.points, p.points) << p.text.toStdString();
        EXPECT_EQ(item->font.bold, p.bold) << p.text.toStdString();
        EXPECT_EQ(item->font.family, QString(p.text == kCashierReportKind ? "黑体" : "宋体"))
            << p.text.toStdString();
    }
}

// PackReportRows escapes separators within a name, so each name keeps its own value. A split at
// the comma inside 现金,人民币 would shift the values after it by one row.
TEST_P(ReportSlips, NamesAndValuesHoldingSeparatorsStayTogether) {
    const QStringList names = {kBanner, "现金,人民币", "会员#卡", "挂帐\\签单", "合计"};
    const QStringList values = {"0", "100", "20.5", "3", "123.5"};
    RecordingCanvas canvas;
    ASSERT_EQ(RenderReportSlip(request(kSalesReportKind, db::PackReportRows(names, values)), canvas),
              db::kOk);
    ASSERT_EQ(canvas.tickets.size(), 1u);
    // The first six texts are the head: kind, three times, cashier and a single area line.
    EXPECT_EQ(
        RecordingCanvas::Texts(canvas.tickets[0]).mid(6),
        (QStringList{kBanner, "现金,人民币：100.00", "会员#卡：20.50", "挂帐\\签单：3.00", "合计：123.50"}));
}

// The rows are read before the printer profile, so content without # is reported as incomplete
// even when the profile is missing too. A heading inside the list still takes up a position: with
// a, heading, b and one value, the value goes to a and b is left without. An escaped # divides
// nothing, so that content has no values part.
TEST_P(ReportSlips, RowsThatCannotBeReadPrintNothing) {
    struct Case {
        const char *name;
        QString content, printerKey, contentSize, expected; // expected empty: any reason but "OK"
    };
    const Case cases[] = {
        {"no values part", "现金,合计", "pr000002", "10", kReportIncomplete},
        {"empty", "", "pr000002", "10", kReportIncomplete},
        {"no values part comes before the printer", "现金", "pr000009", "10", kReportIncomplete},
        {"a row without its value", "a,b#1", "pr000002", "10", kReportIncomplete},
        {"a heading in the middle needs none, the row after it does", "a," + kBanner + ",b#1", "pr000002",
         "10", kReportIncomplete},
        {"escaped separator holds no values", db::PackList({"现金#150"}, '#'), "pr000002", "10",
         kReportIncomplete},
        {"no profile", "a#1", "pr000009", "10", print::kNoProfileMessage},
        {"content font unusable", "a#1", "pr000002", "大", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        profile("80", c.contentSize);
        RecordingCanvas canvas;
        PrintRequest r = request(kCashierReportKind, c.content);
        r.printerKey = c.printerKey;
        const QString status = RenderReportSlip(r, canvas);
        EXPECT_TRUE(lumora::testing::RefusedAndDrewNothing(status, c.expected, canvas));
    }
}

// A width that is neither 58 nor 80 is printed with lines of 20 characters, as on 80 mm, and
// leaves a note in the day's log.
TEST_P(ReportSlips, AnUnknownRollWrapsAsEightyAndIsNoted) {
    ASSERT_TRUE(QDir(station().folder()).mkpath("log"));
    const QString width = onMysql() ? "76" : "75"; // a note is written once a run
    profile(width);
    RecordingCanvas canvas;
    const QString areas = "大厅,二楼包间,三楼包间,露台,外一"; // 21 with its label
    ASSERT_EQ(RenderReportSlip(request(kFloorObservationKind, "#", areas), canvas), db::kOk);
    ASSERT_EQ(canvas.tickets.size(), 1u);
    const QStringList texts = RecordingCanvas::Texts(canvas.tickets[0]);
    EXPECT_EQ(texts.mid(4), (QStringList{("区域：" + areas).left(20), "一", kRule}));
    // The log is stored as GBK, so its bytes are decoded before the width is searched for in its
    // Chinese quotes.
    const QString log = db::DecodeGbk(lumora::testing::FileBytes(
        station().path("log/log" + QDate::currentDate().toString("yyyyMMdd") + ".txt")));
    EXPECT_TRUE(log.contains("“" + width + "”")) << log.toStdString();
}

TEST_P(ReportSlips, PrintsThroughThePdfPrinter) {
    ASSERT_TRUE(lumora::testing::ToolInstalled("pdftotext"));
    const QString content = db::PackReportRows({kBanner, "现金", "实收"}, {"0", "150", "150"});
    ASSERT_EQ(MakeReportSlipRenderer()(request(kCashierReportKind, content)).text, db::kOk);
    const QString file = QDir(pdfFolder.path()).filePath("dd00000021.pdf");
    ASSERT_TRUE(QFile::exists(file));
    const QString text = lumora::testing::PdfText(file);
    for (const char *expected : {"收银报表", "2008-03-05 00:00", "张三", "区域", "现金", "150.00", "实收"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected).normalized(QString::NormalizationForm_KC)))
            << expected << "\n"
            << text.toStdString();
}

// Runs the suite on both engines; the tests below need no database and stand outside it.
LUMORA_ON_BOTH_ENGINES(ReportSlips);

// Unpacking must undo packing with either separator. The lists hold both separators, a lone
// backslash, items that end in one, and empty items: two empty items must come back as two, and an
// empty list as none.
TEST(PackedList, ItemsRoundTripWhateverTheyHold) {
    const std::vector<QStringList> lists = {
        {}, {"a", "b"}, {"", ""}, {"a,b", "c#d", "e\\f", "\\", ",", "#"}, {"末尾\\", "\\,", "中文，全角"},
    };
    for (const QChar separator : {QChar(','), QChar('#')})
        for (const QStringList &items : lists)
            EXPECT_EQ(db::UnpackList(db::PackList(items, separator), separator), items)
                << items.join('|').toStdString();
    for (const QStringList &items : lists) {
        QStringList names, values;
        // Names and values are two packed lists with a # between them, so an empty list of names
        // still leaves a readable text, and the # in 2#3 has to stay within its value.
        ASSERT_TRUE(db::UnpackReportRows(db::PackReportRows(items, {"1", "2#3"}), &names, &values));
        EXPECT_EQ(names, items);
        EXPECT_EQ(values, (QStringList{"1", "2#3"}));
    }
}

// Texts without escapes keep their meaning. Parts after a second # are ignored, and either side
// may be empty, but the # itself must be there. A refused text empties both lists, unlike the
// report filter decoders, which leave their target as it was.
TEST(PackedList, TextsOfOlderWritersReadAsBefore) {
    struct Case {
        QString text;
        bool ok;
        QStringList names, values;
    };
    for (const Case &c : {Case{"a,b#1,2", true, {"a", "b"}, {"1", "2"}}, Case{"#", true, {}, {}},
                          Case{"a,b#1#9", true, {"a", "b"}, {"1"}}, Case{"a#", true, {"a"}, {}},
                          Case{"a,b", false, {}, {}}, Case{"", false, {}, {}}}) {
        QStringList names = {"stale"}, values = {"stale"};
        EXPECT_EQ(db::UnpackReportRows(c.text, &names, &values), c.ok) << c.text.toStdString();
        EXPECT_EQ(names, c.names) << c.text.toStdString();
        EXPECT_EQ(values, c.values) << c.text.toStdString();
    }
    EXPECT_EQ(db::PackList({"a", "b"}, ','), QString("a,b"));
    // A backslash with nothing after it is kept as a character, not refused.
    EXPECT_EQ(db::UnpackList("a,b\\", ','), (QStringList{"a", "b\\"}));
}

TEST(ReportSlipText, ValuesAndPeriods) {
    struct Case {
        QString in, out;
    };
    // Two decimals, with a half rounded away from zero: 0.005 gives 0.01 and -0.005 gives -0.01.
    // Twelve digits before the point stay exact. Text that is not a plain decimal, 1e3 included,
    // is returned unchanged, and an empty value does not become 0.00.
    for (const Case &c :
         {Case{"12", "12.00"}, Case{".5", "0.50"}, Case{"-3.456", "-3.46"}, Case{"0.005", "0.01"},
          Case{"-0.005", "-0.01"}, Case{"123456789012.345", "123456789012.35"}, Case{"1e3", "1e3"},
          Case{"abc", "abc"}, Case{"", ""}})
        EXPECT_EQ(ReportValueText(c.in), c.out) << c.in.toStdString();
    // A readable time is padded and cut to the minute. Text that is no time, or a day that does
    // not exist such as 30 February, comes back untouched, seconds included.
    for (const Case &c :
         {Case{"2008-03-05 18:30:00", "2008-03-05 18:30"}, Case{"2008-3-5 0:00:00", "2008-03-05 00:00"},
          Case{"2008-03-05 18:30", "2008-03-05 18:30"}, Case{"", ""}, Case{"昨天", "昨天"},
          Case{"2008-02-30 10:00:00", "2008-02-30 10:00:00"}})
        EXPECT_EQ(ReportPeriodTime(c.in), c.out) << c.in.toStdString();
}
