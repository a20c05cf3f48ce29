// The reception desk's reservation and queue-number tickets on both engines: the lines and their
// places on either roll, fields holding the separator, requests missing a field, and one ticket of
// each written as a PDF file and read back.
#include "db/printqueue.h"
#include "db/status.h"
#include "print/ticketcanvas.h"
#include "printhub/receptiontickets.h"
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

namespace {

const QString kRule = print::kRuleLine;

using RenderCall = QString (*)(const PrintRequest &, print::TicketCanvas &);

struct Placed {
    QString text;
    double x, y;
};

// Keeps the text items in drawing order and drops the other kinds, so an index in the result is
// the index of a printed text.
std::vector<Placed> Places(const TicketDrawing &drawing) {
    std::vector<Placed> out;
    for (const CanvasItem &item : drawing.items)
        if (item.kind == CanvasItem::Kind::Text)
            out.push_back({item.text, item.x, item.y});
    return out;
}

} // namespace

// Each test starts with a house name and an 80 mm profile under the key that request() asks for.
// The house name is not held in the fixture object, which is why it has to be cleared again
// afterwards.
class ReceptionTickets : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        SetHouseName("湖畔酒家");
        profile("80");
    }
    // Runs even when SetUp was skipped or failed. The house name would otherwise stay set for
    // whichever test comes next in the same process.
    void TearDown() override {
        SetHouseName("");
        DatabaseTest::TearDown();
    }
    // Replaces the one profile, so a test can call it again with another roll; without the delete
    // the key would be inserted a second time. contentSize is written as given, which lets a test
    // store a size that is no number.
    void profile(const QString &width, const QString &contentSize = "10") {
        exec("delete from kovarin_printer where prrfnbr = 'pr000001'");
        // Top 2 (100 twips), title at 4 (200), subtitle at 2 (100), content at 5 (250), gap 5 (250).
        exec("insert into kovarin_printer (prrfnbr, prname, prprinter, prwidth, przidong, prqiezhitype, "
             "prfont_title, prfont_content, prfontsize_title, prfontsize_content, prfonttype_title, "
             "prfonttype_content, prtop1, prleft_title1, prleft_title2, prleft_content, prhjj) "
             "values ('pr000001', '前台', ?, ?, '是', '整单切纸', '黑体', '宋体', '14', ?, '粗体', '常规', "
             "2, 4, 2, 5, 5)",
             {pdfFolder.printer(), width, contentSize});
    }
    // The key becomes the name of the PDF file. The time ends in a blank and has 59 seconds: it
    // prints as 18:07, cut to the minute rather than rounded up.
    static PrintRequest request(const QString &kind, const QString &content) {
        PrintRequest r;
        r.key = "dd00000007";
        r.kind = kind;
        r.printerKey = " pr000001 "; // every column is read without its blanks
        r.time = "2024-03-05 18:07:59 ";
        r.content = content;
        return r;
    }
    lumora::testing::TicketFolder pdfFolder;
};

TEST_P(ReceptionTickets, LinesInPlaceOnEitherRoll) {
    const QString packedReservation =
        db::PackTicketFields({"A08", "王五", "6", "2024-03-06 19:30:00", "李四"});
    const QString packedQueue = db::PackTicketFields({"12", "4", "3"});
    // Measures count 50 twips each: x is 4 × 50 = 200 for the house name, 2 × 50 = 100 for the
    // kind and 5 × 50 = 250 for the rest. The step down is 300 after each of the first two lines
    // and 250, the line gap, after the others. Between the rule at 950 and the 台位 line at 1450 one
    // line stays free and draws no text.
    const std::vector<Placed> reservation = {{"湖畔酒家", 200, 100},
                                             {"预定单", 100, 400},
                                             {"打印时间：24-03-05 18:07", 250, 700},
                                             {kRule, 250, 950},
                                             {"台位：A08", 250, 1450},
                                             {"会员：王五", 250, 1700},
                                             {"人数：6", 250, 1950},
                                             {"预定时间：24-03-06 19:30", 250, 2200},
                                             {"服务员：李四", 250, 2450}};
    // Here the first field follows the rule directly, at 950 + 250 = 1200, with no free line.
    const std::vector<Placed> queue = {
        {"湖畔酒家", 200, 100},    {"排队序号", 100, 400},  {"打印时间：24-03-05 18:07", 250, 700},
        {kRule, 250, 950},         {"序号：12", 250, 1200}, {"人数：4", 250, 1450},
        {"前面人数：3", 250, 1700}};
    struct Case {
        const char *name;
        RenderCall render;
        QString kind, content;
        std::vector<Placed> lines;
    };
    // The expected places are the same for both rolls. The width goes into the profile and into
    // the canvas, and the two have to agree.
    for (const QString width : {"58", "80"}) {
        profile(width);
        for (const Case &c :
             {Case{"reservation", RenderReservation, kReservationKind, packedReservation, reservation},
              Case{"queue number", RenderQueueNumber, kQueueNumberKind, packedQueue, queue}}) {
            SCOPED_TRACE(std::string(c.name) + " on " + width.toStdString());
            RecordingCanvas canvas(width == "58" ? PaperWidth::Roll58 : PaperWidth::Roll80);
            ASSERT_EQ(c.render(request(c.kind, c.content), canvas), db::kOk);
            ASSERT_EQ(canvas.tickets.size(), 1u);
            const std::vector<Placed> drawn = Places(canvas.tickets[0]);
            // Stops here on a different count, since the loop below indexes both lists with the
            // same i.
            ASSERT_EQ(drawn.size(), c.lines.size());
            for (std::size_t i = 0; i < drawn.size(); ++i) {
                EXPECT_EQ(drawn[i].text, c.lines[i].text) << i;
                EXPECT_EQ(drawn[i].x, c.lines[i].x) << drawn[i].text.toStdString();
                EXPECT_EQ(drawn[i].y, c.lines[i].y) << drawn[i].text.toStdString();
            }
            const TicketDrawing &t = canvas.tickets[0];
            EXPECT_TRUE(t.items[1].font.bold) << "the kind in the title font";
            EXPECT_EQ(t.items[2].font.family, QString("宋体"));
            EXPECT_FALSE(t.items.back().font.bold);
        }
    }
}

// PackTicketFields escapes separators within a field, so ### in a table name comes back as text.
// Content written by hand is read by the same rules: six # in a row hold an empty field, a
// reservation time that cannot be read prints as it stands, and fields beyond those the ticket
// needs are ignored.
TEST_P(ReceptionTickets, FieldsPrintAsPackedWhateverTheyHold) {
    struct Case {
        const char *name;
        RenderCall render;
        QString kind, content;
        QStringList fieldLines; // the lines after the rule
    };
    // In the case with blanks the content loses only its outer ones: the first field prints as 12
    // with its closing blank, the second as 4 with a blank on either side, and the 9 is left over.
    const Case cases[] = {
        {"separators inside fields",
         RenderReservation,
         kReservationKind,
         db::PackTicketFields({"A#08###", "王\\五", "6", "", "李#四"}),
         {"台位：A#08###", "会员：王\\五", "人数：6", "预定时间：", "服务员：李#四"}},
        {"no member, a time in a form of its own, a sixth field",
         RenderReservation,
         kReservationKind,
         "A08######6###明晚七点###李四###多余",
         {"台位：A08", "会员：", "人数：6", "预定时间：明晚七点", "服务员：李四"}},
        {"blanks beside the separators stay",
         RenderQueueNumber,
         kQueueNumberKind,
         "  12 ### 4 ###3###9  ",
         {"序号：12 ", "人数： 4 ", "前面人数：3"}},
        {"separators inside queue fields",
         RenderQueueNumber,
         kQueueNumberKind,
         db::PackTicketFields({"A###1", "", "#"}),
         {"序号：A###1", "人数：", "前面人数：#"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingCanvas canvas;
        ASSERT_EQ(c.render(request(c.kind, c.content), canvas), db::kOk);
        ASSERT_EQ(canvas.tickets.size(), 1u);
        const QStringList texts = RecordingCanvas::Texts(canvas.tickets[0]);
        // Should the rule be missing, indexOf gives -1 and mid(0) compares the whole ticket, which
        // cannot match.
        EXPECT_EQ(texts.mid(texts.indexOf(kRule) + 1), c.fieldLines);
    }
}

// A refusal must leave the canvas untouched, or part of a ticket could still be printed. A
// reservation needs five fields and a queue number three. An escaped ### does not count as a
// separator, so five values packed as one field are one field.
TEST_P(ReceptionTickets, IncompleteOrUnprintableRequestsPrintNothing) {
    struct Case {
        const char *name;
        RenderCall render;
        QString kind, content, printerKey, contentSize, expected; // expected empty: any reason but "OK"
    };
    const Case cases[] = {
        {"reservation of four fields", RenderReservation, kReservationKind,
         "A08###王五###6###2024-03-06 19:30:00", "pr000001", "10", kReservationIncomplete},
        {"empty reservation", RenderReservation, kReservationKind, "  ", "pr000001", "10",
         kReservationIncomplete},
        {"escaped separator is no field", RenderReservation, kReservationKind,
         db::PackTicketFields({"A08###王五###6###2024-03-06 19:30:00###李四"}), "pr000001", "10",
         kReservationIncomplete},
        {"queue number of two fields", RenderQueueNumber, kQueueNumberKind, "12###4", "pr000001", "10",
         kQueueNumberIncomplete},
        {"empty queue number", RenderQueueNumber, kQueueNumberKind, "", "pr000001", "10",
         kQueueNumberIncomplete},
        {"no profile", RenderQueueNumber, kQueueNumberKind, "12###4###3", "pr000009", "10",
         print::kNoProfileMessage},
        {"content font unusable", RenderReservation, kReservationKind,
         "A08###王五###6###2024-03-06 19:30:00###李四", "pr000001", "大", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        profile("80", c.contentSize);
        RecordingCanvas canvas;
        PrintRequest r = request(c.kind, c.content);
        r.printerKey = c.printerKey;
        const QString status = c.render(r, canvas);
        EXPECT_TRUE(lumora::testing::RefusedAndDrewNothing(status, c.expected, canvas));
    }
}

// A width of 76 is printed rather than refused, and an empty house name still takes its line: the
// empty text is drawn at 100 and the kind stays at 400, so nothing below moves up.
TEST_P(ReceptionTickets, AnUnknownRollAndAnEmptyHouseNameKeepEveryPlace) {
    profile("76");
    SetHouseName("");
    RecordingCanvas canvas;
    ASSERT_EQ(RenderQueueNumber(request(kQueueNumberKind, "12###4###3"), canvas), db::kOk);
    ASSERT_EQ(canvas.tickets.size(), 1u);
    const std::vector<Placed> drawn = Places(canvas.tickets[0]);
    ASSERT_EQ(drawn.size(), 7u);
    EXPECT_EQ(drawn[0].text, QString());
    EXPECT_EQ(drawn[0].y, 100);
    EXPECT_EQ(drawn[1].y, 400);
    EXPECT_EQ(drawn[6].text, QString("前面人数：3"));
    EXPECT_EQ(drawn[6].y, 1700);
}

TEST_P(ReceptionTickets, PrintThroughThePdfPrinter) {
    // Fails rather than skips without the tool, so the run cannot pass with the PDF files unread.
    ASSERT_TRUE(lumora::testing::ToolInstalled("pdftotext"));
    struct Case {
        Renderer renderer;
        QString kind, content, key;
        std::vector<const char *> expected;
    };
    const Case cases[] = {
        {MakeReservationRenderer(),
         kReservationKind,
         db::PackTicketFields({"A08", "王五", "6", "2024-03-06 19:30:00", "李#四"}),
         "dd00000007",
         {"湖畔酒家", "预定单", "台位：A08", "会员：王五", "预定时间：24-03-06 19:30", "服务员：李#四"}},
        {MakeQueueNumberRenderer(),
         kQueueNumberKind,
         "12###4###3",
         "dd00000008",
         {"湖畔酒家", "排队序号", "序号：12", "前面人数：3"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind.toStdString());
        PrintRequest r = request(c.kind, c.content);
        r.key = c.key;
        ASSERT_EQ(c.renderer(r).text, db::kOk);
        const QString file = QDir(pdfFolder.path()).filePath(c.key + ".pdf");
        ASSERT_TRUE(QFile::exists(file));
        const QString text = lumora::testing::PdfText(file);
        // NFKC turns the full-width colon into a plain one, and contains() finds a line only when
        // the text read back is in the same form.
        for (const char *expected : c.expected)
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected).normalized(QString::NormalizationForm_KC)))
                << expected << "\n"
                << text.toStdString();
    }
}

// Needed for the TEST_P cases above to run at all, once on each engine.
LUMORA_ON_BOTH_ENGINES(ReceptionTickets);
