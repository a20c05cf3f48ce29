// The ticket canvas: layout numbers, line cutting, fonts, Code 39, and tickets written as PDF files
// that are read back with pdftotext and decoded with zbarimg.
#include "print/ticketcanvas.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lumora::print;

namespace {

QString RunTool(const QString &program, const QStringList &arguments) {
    if (QStandardPaths::findExecutable(program).isEmpty()) {
        ADD_FAILURE() << program.toStdString() << " is missing (scripts/install-deps installs it)";
        return {};
    }
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Some CJK glyphs read back as their look-alike radicals (子 as ⼦); compatibility folding undoes that.
QString PdfText(const QString &file) {
    return RunTool("pdftotext", {"-layout", file, "-"}).normalized(QString::NormalizationForm_KC);
}

QStringList Files(const QTemporaryDir &dir) {
    return QDir(dir.path()).entryList(QDir::Files, QDir::Name);
}

} // namespace

TEST(TicketText, CutsIntoLinesOfNCharacters) {
    struct Case {
        QString text;
        int n;
        QStringList lines;
    };
    const Case cases[] = {
        {"", 3, {""}},
        {"abc", 3, {"abc"}},
        {"abcd", 3, {"abc", "d"}},
        {"abcdef", 3, {"abc", "def"}},
        {"红烧狮子头", 2, {"红烧", "狮子", "头"}},
        {"请少放辣椒谢谢", 8, {"请少放辣椒谢谢"}},
        {QString::fromUcs4(U"\U00020000a", 2), 1, {QString::fromUcs4(U"\U00020000", 1), "a"}},
    };
    for (const Case &c : cases) {
        QString error;
        EXPECT_EQ(CutIntoLines(c.text, c.n, &error), c.lines) << c.text.toStdString() << " / " << c.n;
        EXPECT_TRUE(error.isEmpty());
    }
    for (int n : {0, -1}) {
        QString error;
        EXPECT_TRUE(CutIntoLines("abc", n, &error).isEmpty());
        EXPECT_FALSE(error.isEmpty()) << "n = " << n;
    }
}

TEST(TicketText, RuleIsFiftyAsterisksPlacedWhereAsked) {
    EXPECT_EQ(kRuleLine, QString("**************************************************"));
    struct Case {
        double x, y;
    };
    for (const Case c : {Case{0, 0}, Case{250, 740}, Case{32750, 940.5}}) {
        RecordingCanvas canvas;
        canvas.PrintRule(c.x, c.y);
        ASSERT_EQ(canvas.EndTicket(), kOk);
        ASSERT_EQ(canvas.tickets.size(), 1u);
        const CanvasItem &item = canvas.tickets[0].items.at(0);
        EXPECT_EQ(item.text, kRuleLine);
        EXPECT_DOUBLE_EQ(item.x, c.x);
        EXPECT_DOUBLE_EQ(item.y, c.y);
    }
}

TEST(TicketLayoutNumbers, ParsedRoundedAndBounded) {
    struct Case {
        QString text;
        bool ok;
        int value;
    };
    const Case cases[] = {{"10", true, 10},    {" 3.5 ", true, 4},   {"2.5", true, 2},  {"-2.5", true, -2},
                          {"655", true, 655},  {"-655", true, -655}, {"656", false, 0}, {"-656", false, 0},
                          {"99999", false, 0}, {"abc", false, 0},    {"", false, 0},    {"  ", false, 0}};
    for (const Case &c : cases) {
        std::int16_t value = 7;
        const QString status = ParseMarginUnits(c.text, &value);
        EXPECT_EQ(status == kOk, c.ok) << c.text.toStdString() << ": " << status.toStdString();
        EXPECT_EQ(value, c.ok ? c.value : 7) << c.text.toStdString();
    }

    PrinterProfile profile;
    profile.prtop1 = 10;
    profile.prhjj = 4;
    profile.prleft_content = 655;
    TicketLayout layout;
    ASSERT_EQ(ComputeLayout(profile, &layout), kOk);
    EXPECT_EQ(layout.top, 500);
    EXPECT_EQ(layout.gap, 200);
    EXPECT_EQ(layout.contentX, 32750);
    profile.prleft_content = 656;
    EXPECT_NE(ComputeLayout(profile, &layout), kOk);

    EXPECT_EQ(PaperWidthOf("58"), PaperWidth::Roll58);
    EXPECT_EQ(PaperWidthOf("80"), PaperWidth::Roll80);
    EXPECT_EQ(PaperWidthOf("58 "), PaperWidth::Other);
    EXPECT_EQ(PaperWidthOf(""), PaperWidth::Other);
}

TEST(TicketFonts, StyleWordsAndBadSizes) {
    struct Case {
        QString style;
        bool bold, italic;
    };
    for (const Case &c : {Case{"粗体", true, false}, Case{"斜体", false, true}, Case{"粗斜体", true, true},
                          Case{"常规", false, false}, Case{"", false, false}, Case{"粗体 ", false, false}}) {
        RecordingCanvas canvas;
        ASSERT_EQ(ApplyFont(canvas, "黑体", "12", c.style), kOk);
        EXPECT_EQ(canvas.Font().bold, c.bold) << c.style.toStdString();
        EXPECT_EQ(canvas.Font().italic, c.italic) << c.style.toStdString();
        EXPECT_EQ(canvas.Font().family, QString("黑体"));
        EXPECT_DOUBLE_EQ(canvas.Font().points, 12);
    }
    PrinterProfile profile;
    profile.prfont_title = "楷体";
    profile.prfontsize_title = "16";
    profile.prfonttype_title = "粗体";
    profile.prfont_content = "宋体";
    RecordingCanvas canvas;
    ASSERT_EQ(ApplyTitleFont(canvas, profile), kOk);
    const TicketFont title = canvas.Font();
    EXPECT_EQ(title.family, QString("楷体"));
    for (const QString size : {"abc", "", "0", "-3"}) {
        profile.prfontsize_content = size;
        EXPECT_NE(ApplyContentFont(canvas, profile), kOk) << size.toStdString();
        EXPECT_EQ(canvas.Font(), title) << "a failed font keeps the one before";
    }
}

TEST(TicketCode39, GeometryOfElevenDigits) {
    RecordingCanvas canvas;
    ASSERT_EQ(ApplyFont(canvas, "宋体", "9", "常规"), kOk);
    const TicketFont font = canvas.Font();
    canvas.MoveTo(123, 456);
    ASSERT_TRUE(DrawCode39(canvas, "12345678901", 5, 40, 20, true));
    EXPECT_EQ(canvas.Font(), font);
    EXPECT_EQ(canvas.X(), 123);
    EXPECT_EQ(canvas.Y(), 456);
    ASSERT_EQ(canvas.EndTicket(), kOk);
    const TicketDrawing &drawing = canvas.tickets.at(0);

    EXPECT_EQ(RecordingCanvas::Texts(drawing), QString("*12345678901*").split("", Qt::SkipEmptyParts));
    double left = 1e9, right = 0;
    int bars = 0;
    for (const CanvasItem &item : drawing.items) {
        if (item.kind != CanvasItem::Kind::Bar) {
            EXPECT_DOUBLE_EQ(item.y, 2268 + 1134 - canvas.LineHeight()) << "text under the bars";
            continue;
        }
        ++bars;
        left = std::min(left, item.x);
        right = std::max(right, item.x + item.width);
        EXPECT_EQ(item.y, 2268);
        EXPECT_DOUBLE_EQ(item.height, 1134 - canvas.LineHeight());
    }
    EXPECT_EQ(bars, 13 * 5);
    EXPECT_EQ(left, 283);
    // The last bar of "*" is narrow: 8 lines, and the 24-unit gap closes the 2704 units.
    EXPECT_DOUBLE_EQ(right, 283 + 2704 - 24 - 8 + 7 + canvas.DotTwips());
}

TEST(TicketCode39, FramingCaseAndRefusals) {
    auto draw = [](const QString &text) {
        RecordingCanvas canvas;
        const bool drawn = DrawCode39(canvas, text, 0, 0, 10, false);
        canvas.EndTicket();
        return std::make_pair(drawn, canvas.tickets.at(0).items.size());
    };
    const auto plain = draw("AB-1");
    EXPECT_TRUE(plain.first);
    EXPECT_EQ(plain.second, 6u * 5);
    EXPECT_EQ(draw("ab-1"), plain);
    EXPECT_EQ(draw("*AB-1*"), plain);
    for (const QString text : {"", "A.B", "A B", "中"})
        EXPECT_EQ(draw(text), std::make_pair(false, size_t{0})) << text.toStdString();
    EXPECT_EQ(Code39Pattern('*'), QString("00110"
                                          "1000"));
    EXPECT_EQ(Code39Pattern('0'), QString("00110"
                                          "0100"));
    EXPECT_TRUE(Code39Pattern('.').isEmpty());
}

TEST(TicketPdf, TicketWrittenAndReadBack) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PainterCanvas canvas("pdf:" + dir.path(), PaperWidth::Roll80);
    ASSERT_EQ(PainterCanvas::CheckPrinter("pdf:" + dir.path()), kOk);
    canvas.SetDocumentName("dd000042");
    ASSERT_EQ(ApplyFont(canvas, "黑体", "14", "粗体"), kOk);
    canvas.PrintLineAt(250, 500, "点菜单");
    ASSERT_EQ(ApplyFont(canvas, "宋体", "10", "常规"), kOk);
    canvas.PrintLineAt(250, 740, "台位：A08");
    canvas.PrintLineAt(250, 940, "$红烧狮子头 2X1");
    ASSERT_EQ(ApplyFont(canvas, "宋体", "8", "常规"), kOk);
    canvas.PrintRule(0, 1140);
    ASSERT_EQ(canvas.EndTicket(), kOk);
    canvas.PrintLineAt(250, 500, "第二张");
    ASSERT_EQ(canvas.EndTicket(), kOk);

    EXPECT_EQ(Files(dir), QStringList({"dd000042-2.pdf", "dd000042.pdf"}));
    const QString text = PdfText(dir.filePath("dd000042.pdf"));
    for (const QString line :
         {"点菜单", "台位：A08", "**************************************************", "$红烧狮子头 2X1"})
        EXPECT_TRUE(text.contains(line.normalized(QString::NormalizationForm_KC)))
            << line.toStdString() << " in:\n"
            << text.toStdString();
    EXPECT_FALSE(text.contains("第二张"));
    EXPECT_TRUE(PdfText(dir.filePath("dd000042-2.pdf")).contains("第二张"));
}

TEST(TicketPdf, Code39DecodesFromTheRenderedPage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList codes = {"12345678901", "ABCDEFGHIJ", "KLMNOPQRST", "UVWXYZ-$%"};
    for (bool withText : {false, true}) {
        PainterCanvas canvas("pdf:" + dir.path(), PaperWidth::Roll80);
        canvas.SetDocumentName(withText ? "withtext" : "bars");
        ASSERT_EQ(ApplyFont(canvas, "宋体", "9", "常规"), kOk);
        for (int i = 0; i < codes.size(); ++i)
            ASSERT_TRUE(DrawCode39(canvas, codes[i], 5, 10 + 30 * i, 20, withText));
        ASSERT_EQ(canvas.EndTicket(), kOk);
        const QString pdf = dir.filePath(withText ? "withtext.pdf" : "bars.pdf");
        const QString png = dir.filePath("page");
        RunTool("pdftoppm", {"-r", "600", "-gray", "-png", "-singlefile", pdf, png});
        QStringList decoded =
            RunTool("zbarimg", {"--raw", "-q", "-Sdisable", "-Scode39.enable", png + ".png"})
                .split('\n', Qt::SkipEmptyParts);
        decoded.sort();
        QStringList expected = codes;
        expected.sort();
        EXPECT_EQ(decoded, expected) << "with text: " << withText;
    }
}

TEST(TicketPdf, AbortedTicketLeavesNoFileAndNoLines) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PainterCanvas canvas("pdf:" + dir.path(), PaperWidth::Roll58);
    canvas.SetDocumentName("dd000007");
    canvas.PrintLineAt(0, 500, "半张退菜单");
    EXPECT_TRUE(canvas.TicketStarted());
    canvas.AbortTicket();
    EXPECT_FALSE(canvas.TicketStarted());
    EXPECT_TRUE(Files(dir).isEmpty());

    canvas.PrintLineAt(0, 500, "整张催菜单");
    ASSERT_EQ(canvas.EndTicket(), kOk);
    ASSERT_EQ(Files(dir), QStringList({"dd000007.pdf"}));
    const QString text = PdfText(dir.filePath("dd000007.pdf"));
    EXPECT_TRUE(text.contains("整张催菜单"));
    EXPECT_FALSE(text.contains("半张退菜单"));
}

TEST(TicketPdf, PrinterNamesAndFileNames) {
    EXPECT_EQ(PainterCanvas::CheckPrinter("no such printer here"), kNoPrinterMessage);
    EXPECT_EQ(PainterCanvas::CheckPrinter(""), kNoPrinterMessage);
    EXPECT_EQ(PainterCanvas::CheckPrinter("pdf:"), kNoPrinterMessage);
    PainterCanvas missing("no such printer here", PaperWidth::Roll80);
    missing.PrintLineAt(0, 0, "x");
    EXPECT_EQ(missing.EndTicket(), kNoPrinterMessage);

    // A key never reaches outside the folder.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath("tickets");
    PainterCanvas canvas("pdf:" + folder, PaperWidth::Roll80);
    canvas.SetDocumentName("../dd 01");
    canvas.PrintLineAt(0, 0, "x");
    ASSERT_EQ(canvas.EndTicket(), kOk);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({"___dd_01.pdf"}));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
}
