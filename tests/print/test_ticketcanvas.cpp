// The ticket canvas: layout numbers, line cutting, fonts, Code 39 on whole printer dots, and tickets
// written as PDF files into the program folder, read back with pdftotext and decoded with zbarimg.
#include "print/ticketcanvas.h"
#include "test_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace lumora::print;
using lumora::testing::TempStation;

namespace {

// Checks how tickets are laid out and drawn, first as recorded items and then as PDF files. The
// font and Code 39 tests draw on a RecordingCanvas, which keeps the texts and bars of each ended
// ticket with their positions, so they can be measured without a printer. The PDF tests make a
// TempStation before the canvas, because the folder after "pdf:" is taken relative to the program
// folder it provides; they end the ticket and then look for its file there. RunTool runs the
// programs that read those files back, and a missing program fails the test and gives empty text.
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

// Sorted by name, so that a test can compare the whole list with a fixed one.
QStringList Files(const QDir &dir) {
    return dir.entryList(QDir::Files, QDir::Name);
}

} // namespace

// A cut falls after every n characters and the rest forms the last line: "abcd" by 3 gives "abc"
// and "d". A text that fills its lines exactly gets no empty line after them, while an empty text
// still gives one empty line.
TEST(TicketText, CutsIntoLinesOfNCharacters) {
    struct Case {
        QString text;
        int n;
        QStringList lines;
    };
    // U+20000 takes two QChars but counts as one character. Cut by 1, it has to stay whole, since
    // half of a surrogate pair is no character.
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
    // A line length below 1 could never use up the text, so it gives no lines and an error
    // message, unlike an empty text, which gives one line and no error.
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
    // The positions come back exactly as given, the half in 940.5 too; a rule is not moved to
    // whole twips.
    for (const Case c : {Case{0, 0}, Case{250, 740}, Case{32750, 940.5}}) {
        RecordingCanvas canvas;
        canvas.PrintRule(c.x, c.y);
        // The items can be looked at once EndTicket has moved the drawing into the list of
        // tickets.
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
        // Starts at 7, which no case yields, so that a refused text can be seen to leave the
        // caller's number alone.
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
    // The layout checks the bound itself, so numbers put straight into a profile, without
    // ParseMarginUnits, are refused as well.
    profile.prleft_content = 656;
    EXPECT_NE(ComputeLayout(profile, &layout), kOk);

    EXPECT_EQ(PaperWidthOf("58"), PaperWidth::Roll58);
    EXPECT_EQ(PaperWidthOf("80"), PaperWidth::Roll80);
    // The width must match exactly: a trailing blank already makes it another paper.
    EXPECT_EQ(PaperWidthOf("58 "), PaperWidth::Other);
    EXPECT_EQ(PaperWidthOf(""), PaperWidth::Other);
}

// A style word counts when it matches exactly. An empty or unknown word, such as the one with a
// trailing blank, is no error and gives the regular style, whereas a size that is not a number
// above zero is refused.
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
    // The title font goes in first, so the refused content fonts below have a font to leave in
    // place.
    ASSERT_EQ(ApplyTitleFont(canvas, profile), kOk);
    const TicketFont title = canvas.Font();
    EXPECT_EQ(title.family, QString("楷体"));
    for (const QString size : {"abc", "", "0", "-3"}) {
        profile.prfontsize_content = size;
        EXPECT_NE(ApplyContentFont(canvas, profile), kOk) << size.toStdString();
        EXPECT_EQ(canvas.Font(), title) << "a failed font keeps the one before";
    }
}

namespace {

// A recording of a printer of another resolution.
class DotsCanvas : public RecordingCanvas {
public:
    // A dot is an inch of 1440 twips divided by the resolution, so 4.8 twips at 300 dpi. Drawing
    // code that asks DotTwips for its unit then works as it would on that printer, while the items
    // are still recorded.
    DotsCanvas(int dotsPerInch, PaperWidth paper)
        : RecordingCanvas(paper), dot_(kTwipsPerInch / dotsPerInch) {}
    double DotTwips() const override { return dot_; }

private:
    double dot_;
};

// A length in twips as whole dots; -1 when it is no whole number of dots.
long WholeDots(double twips, double dot) {
    const double dots = twips / dot;
    // Positions are sums of fractions such as 1440 / 203, so a tiny rounding error is let through.
    // Anything further from a whole dot gives -1, which matches no expected width.
    return std::abs(dots - std::round(dots)) < 1e-6 ? std::lround(dots) : -1;
}

// The bars of a drawing left to right, read back as the widths of bars and spaces, in dots.
std::vector<long> ElementsOf(const TicketDrawing &drawing, double dot) {
    // The pointers lead into drawing.items, so the drawing must stay unchanged while they are in
    // use.
    std::vector<const CanvasItem *> bars;
    for (const CanvasItem &item : drawing.items)
        if (item.kind == CanvasItem::Kind::Bar)
            bars.push_back(&item);
    // The spaces are worked out between neighbours, so the order has to be that of the paper,
    // whatever the order of drawing was.
    std::sort(bars.begin(), bars.end(), [](const CanvasItem *a, const CanvasItem *b) { return a->x < b->x; });
    std::vector<long> elements;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        // A space runs from the right edge of the bar before to the left edge of this one. The
        // first bar has none before it, so n bars give 2n - 1 elements, starting and ending with a
        // bar.
        if (i > 0)
            elements.push_back(WholeDots(bars[i]->x - (bars[i - 1]->x + bars[i - 1]->width), dot));
        elements.push_back(WholeDots(bars[i]->width, dot));
    }
    return elements;
}

} // namespace

TEST(TicketCode39, ElevenDigitsOnWholeDotsOfTheReceiptPrinter) {
    RecordingCanvas canvas(PaperWidth::Roll58);
    ASSERT_EQ(ApplyFont(canvas, "宋体", "9", "常规"), kOk);
    const TicketFont font = canvas.Font();
    // An odd position, well away from the code, shows below that drawing puts the position back,
    // as it does the font. A caller can therefore place a code in the middle of a ticket and go on
    // printing where it was.
    canvas.MoveTo(123, 456);
    ASSERT_TRUE(DrawCode39(canvas, "12345678901", 5, 40, 20, true));
    EXPECT_EQ(canvas.Font(), font);
    EXPECT_EQ(canvas.X(), 123);
    EXPECT_EQ(canvas.Y(), 456);
    ASSERT_EQ(canvas.EndTicket(), kOk);
    const TicketDrawing &drawing = canvas.tickets.at(0);
    const double dot = canvas.DotTwips();
    EXPECT_DOUBLE_EQ(dot, 1440.0 / 203);

    const QString code = "*12345678901*";
    // The text under the bars is one item for each character, the framing asterisks included.
    EXPECT_EQ(RecordingCanvas::Texts(drawing), code.split("", Qt::SkipEmptyParts));
    double left = 1e9;
    int bars = 0;
    for (const CanvasItem &item : drawing.items) {
        if (item.kind != CanvasItem::Kind::Bar) {
            // 40 mm from the top is 2268 twips and 20 mm of height is 1134. The text takes the
            // last line of that height and the bars end where it begins, so the code with its text
            // stays within the height asked for.
            EXPECT_DOUBLE_EQ(item.y, 2268 + 1134 - canvas.LineHeight()) << "text under the bars";
            EXPECT_GE(WholeDots(item.x, dot), 0) << "each character starts at its first bar";
            continue;
        }
        ++bars;
        left = std::min(left, item.x);
        EXPECT_GE(WholeDots(item.x, dot), 0) << item.x;
        EXPECT_EQ(item.y, 2268);
        EXPECT_DOUBLE_EQ(item.height, 1134 - canvas.LineHeight());
    }
    // Eleven digits and two framing asterisks make 13 characters of five bars each.
    EXPECT_EQ(bars, 13 * 5);
    // 5 mm is 39.96 dots, taken as 40; the quiet zone of 10 narrow elements (20 dots) before the bars.
    EXPECT_EQ(WholeDots(left, dot), 60);

    // Narrow 2 dots, wide 5, one narrow gap between characters: the pattern of every character.
    const std::vector<long> elements = ElementsOf(drawing, dot);
    // Each character has five bars and four spaces, and a gap follows each one but the last: 13 *
    // 10 - 1 = 129 elements. So element k of character c stands at 10 * c + k, and the gap after
    // it at 10 * c + 9.
    ASSERT_EQ(elements.size(), 13u * 10 - 1);
    for (qsizetype c = 0; c < code.size(); ++c) {
        const QString pattern = Code39Pattern(code[c]);
        for (int k = 0; k < 9; ++k) {
            // Bars are the pattern's first five digits, the spaces between them its last four.
            const QChar digit = k % 2 == 0 ? pattern[k / 2] : pattern[5 + k / 2];
            EXPECT_EQ(elements[10 * c + k], digit == QLatin1Char('1') ? 5 : 2)
                << code[c].toLatin1() << " element " << k;
        }
        if (c + 1 < code.size()) {
            EXPECT_EQ(elements[10 * c + 9], 2) << "the gap after " << code[c].toLatin1();
        }
    }
}

TEST(TicketCode39, ScaledToThePrinterAndFittingTheNarrowRoll) {
    struct Case {
        int dpi;
        long narrow, wide;
    };
    // Each character takes three wide elements, six narrow ones and a narrow gap. At 300 dpi that
    // is 3 * 8 + 7 * 3 = 45 dots, so 13 characters less the last gap take 582. With 30 dots of
    // quiet zone on either side it comes to 642 dots, about 54.4 mm, the widest of these cases and
    // still within the 58 mm roll.
    for (const Case c :
         {Case{203, 2, 5}, Case{200, 2, 5}, Case{300, 3, 8}, Case{600, 6, 15}, Case{1200, 12, 30}}) {
        SCOPED_TRACE(c.dpi);
        DotsCanvas canvas(c.dpi, PaperWidth::Roll58);
        ASSERT_TRUE(DrawCode39(canvas, "12310001001", 0, 0, 20, true));
        ASSERT_EQ(canvas.EndTicket(), kOk);
        const TicketDrawing &drawing = canvas.tickets.at(0);
        const double dot = canvas.DotTwips();
        double left = 1e9, right = 0;
        for (const CanvasItem &item : drawing.items)
            if (item.kind == CanvasItem::Kind::Bar) {
                left = std::min(left, item.x);
                right = std::max(right, item.x + item.width);
            }
        EXPECT_EQ(WholeDots(left, dot), 10 * c.narrow) << "the quiet zone from x = 0";
        const std::vector<long> elements = ElementsOf(drawing, dot);
        const auto [thinnest, widest] = std::minmax_element(elements.begin(), elements.end());
        EXPECT_EQ(*thinnest, c.narrow);
        EXPECT_EQ(*widest, c.wide);
        // Rounding to dots must not bring wide and narrow too close for a scanner: at 300 dpi a
        // wide element is 8 dots, as 7 would be only 2.33 times the narrow 3.
        EXPECT_GE(double(c.wide) / double(c.narrow), 2.5);
        // The code and its quiet zone after it on 58 mm paper.
        EXPECT_LE(right + 10 * c.narrow * dot, 58 * kTwipsPerMillimetre);
    }
    // The left edge is taken to a dot first: 3 mm at 203 dpi is 23.98 dots, so the bars start at 24 + 20.
    DotsCanvas canvas(203, PaperWidth::Roll80);
    ASSERT_TRUE(DrawCode39(canvas, "7", 3, 0, 10, false));
    ASSERT_EQ(canvas.EndTicket(), kOk);
    // Without text under the bars the items are bars alone, so the first one is the left bar of
    // the opening asterisk.
    EXPECT_EQ(WholeDots(canvas.tickets.at(0).items.at(0).x, canvas.DotTwips()), 44);
}

TEST(TicketCode39, FramingCaseAndRefusals) {
    auto draw = [](const QString &text) {
        RecordingCanvas canvas;
        const bool drawn = DrawCode39(canvas, text, 0, 0, 10, false);
        // The ticket is ended even when the code was refused, since tickets.at(0) needs a ticket,
        // if one without items.
        canvas.EndTicket();
        return std::make_pair(drawn, canvas.tickets.at(0).items.size());
    };
    const auto plain = draw("AB-1");
    EXPECT_TRUE(plain.first);
    // Four characters and the two asterisks added around them, five bars each.
    EXPECT_EQ(plain.second, 6u * 5);
    // Small letters are drawn as capitals, and a text that already has its asterisks does not get
    // a second pair.
    EXPECT_EQ(draw("ab-1"), plain);
    EXPECT_EQ(draw("*AB-1*"), plain);
    // An empty text, or one with a character outside those the code can draw, is refused before
    // the first bar, so no half code is left on the ticket. The blank is refused too.
    for (const QString text : {"", "A.B", "A B", "中"})
        EXPECT_EQ(draw(text), std::make_pair(false, size_t{0})) << text.toStdString();
    // A pattern is nine digits, 1 for a wide element: five for the bars and then four for the
    // spaces, split here at that point. A character without a pattern gives an empty text.
    EXPECT_EQ(Code39Pattern('*'), QString("00110"
                                          "1000"));
    EXPECT_EQ(Code39Pattern('0'), QString("00110"
                                          "0100"));
    EXPECT_TRUE(Code39Pattern('.').isEmpty());
}

TEST(TicketPdf, TicketWrittenAndReadBack) {
    TempStation station;
    PainterCanvas canvas("pdf:tickets", PaperWidth::Roll80);
    ASSERT_EQ(PainterCanvas::CheckPrinter("pdf:tickets"), kOk);
    canvas.SetDocumentName("dd000042");
    ASSERT_EQ(ApplyFont(canvas, "黑体", "14", "粗体"), kOk);
    canvas.PrintLineAt(250, 500, "点菜单");
    ASSERT_EQ(ApplyFont(canvas, "宋体", "10", "常规"), kOk);
    canvas.PrintLineAt(250, 740, "台位：A08");
    canvas.PrintLineAt(250, 940, "$红烧狮子头 2X1");
    ASSERT_EQ(ApplyFont(canvas, "宋体", "8", "常规"), kOk);
    canvas.PrintRule(0, 1140);
    ASSERT_EQ(canvas.EndTicket(), kOk);
    // The canvas goes on after EndTicket with an empty ticket and the same document name. The
    // second file therefore gets "-2" instead of replacing the first.
    canvas.PrintLineAt(250, 500, "第二张");
    ASSERT_EQ(canvas.EndTicket(), kOk);

    const QDir dir(station.path("tickets"));
    // The "-2" file comes first because '-' sorts before '.'.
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

// At a receipt printer's 203 dpi (and at 200, a dot a little wider than drawn) as well as finely.
TEST(TicketPdf, Code39DecodesFromTheRenderedPage) {
    TempStation station;
    const QDir dir(station.path("codes"));
    // Together the four codes hold the ten digits, the 26 letters and the signs '-', '$' and '%',
    // so a wrong pattern for one of these shows up as a code that does not decode.
    const QStringList codes = {"12345678901", "ABCDEFGHIJ", "KLMNOPQRST", "UVWXYZ-$%"};
    for (bool withText : {false, true}) {
        PainterCanvas canvas("pdf:codes", PaperWidth::Roll80);
        canvas.SetDocumentName(withText ? "withtext" : "bars");
        ASSERT_EQ(ApplyFont(canvas, "宋体", "9", "常规"), kOk);
        // A code is 20 mm high and starts 30 mm below the one before, which leaves 10 mm clear
        // between them.
        for (int i = 0; i < codes.size(); ++i)
            ASSERT_TRUE(DrawCode39(canvas, codes[i], 5, 10 + 30 * i, 20, withText));
        ASSERT_EQ(canvas.EndTicket(), kOk);
        const QString pdf = dir.filePath(withText ? "withtext.pdf" : "bars.pdf");
        for (const char *dpi : {"203", "200", "600"}) {
            // The name has no ending, because pdftoppm adds ".png" itself; zbarimg below is given
            // the full name.
            const QString png = dir.filePath(QStringLiteral("page-%1").arg(dpi));
            RunTool("pdftoppm", {"-r", dpi, "-gray", "-png", "-singlefile", pdf, png});
            // The other kinds of code are switched off, so a line of the output can come from Code
            // 39 alone.
            QStringList decoded =
                RunTool("zbarimg", {"--raw", "-q", "-Sdisable", "-Scode39.enable", png + ".png"})
                    .split('\n', Qt::SkipEmptyParts);
            // Both lists are sorted, so the order in which the scanner finds the codes on the page
            // does not matter.
            decoded.sort();
            QStringList expected = codes;
            expected.sort();
            EXPECT_EQ(decoded, expected) << "with text: " << withText << ", " << dpi << " dpi";
        }
    }
}

TEST(TicketPdf, AbortedTicketLeavesNoFileAndNoLines) {
    TempStation station;
    PainterCanvas canvas("pdf:tickets", PaperWidth::Roll58);
    canvas.SetDocumentName("dd000007");
    canvas.PrintLineAt(0, 500, "半张退菜单");
    EXPECT_TRUE(canvas.TicketStarted());
    canvas.AbortTicket();
    EXPECT_FALSE(canvas.TicketStarted());
    const QDir dir(station.path("tickets"));
    EXPECT_TRUE(Files(dir).isEmpty());

    canvas.PrintLineAt(0, 500, "整张催菜单");
    ASSERT_EQ(canvas.EndTicket(), kOk);
    // The aborted ticket did not use up the document name: the next one gets the plain name,
    // without "-2".
    ASSERT_EQ(Files(dir), QStringList({"dd000007.pdf"}));
    const QString text = PdfText(dir.filePath("dd000007.pdf"));
    EXPECT_TRUE(text.contains("整张催菜单"));
    EXPECT_FALSE(text.contains("半张退菜单"));
}

// The service's check of a "pdf:" printer: ready while its folder can be written, not while a file
// stands where the folder should be (a printer taken away), ready again once it is gone.
TEST(TicketPdf, APdfFolderIsReadyWhileItCanBeWritten) {
    TempStation station;
    EXPECT_EQ(PainterCanvas::PrinterReady("pdf:tickets/热菜"), kOk);
    const QString folder = station.path("tickets/热菜");
    // The folder has to go before a plain file can take its name.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(PainterCanvas::PrinterReady("pdf:tickets/热菜"), kNoPrinterMessage);
    ASSERT_TRUE(QFile::remove(folder));
    // The folder is still missing here, since just the file was removed, so a printer is ready
    // without its folder standing there beforehand.
    EXPECT_EQ(PainterCanvas::PrinterReady("pdf:tickets/热菜"), kOk);
    EXPECT_EQ(PainterCanvas::PrinterReady("pdf:../elsewhere"), PdfFolderOutsideMessage("pdf:../elsewhere"));
}

TEST(TicketPdf, PrinterNamesAndFileNames) {
    TempStation station;
    EXPECT_EQ(PainterCanvas::CheckPrinter("no such printer here"), kNoPrinterMessage);
    EXPECT_EQ(PainterCanvas::CheckPrinter(""), kNoPrinterMessage);
    // A canvas for an unknown printer takes lines without complaint; the reason comes from
    // EndTicket, so callers must look at its answer.
    PainterCanvas missing("no such printer here", PaperWidth::Roll80);
    missing.PrintLineAt(0, 0, "x");
    EXPECT_EQ(missing.EndTicket(), kNoPrinterMessage);

    // A key never reaches outside the folder.
    PainterCanvas canvas("pdf:tickets", PaperWidth::Roll80);
    canvas.SetDocumentName("../dd 01");
    canvas.PrintLineAt(0, 0, "x");
    ASSERT_EQ(canvas.EndTicket(), kOk);
    // The two dots, the slash and the blank each become an underscore, so the name stays a single
    // file name inside the folder.
    EXPECT_EQ(QDir(station.path("tickets")).entryList(QDir::Files), QStringList({"___dd_01.pdf"}));
    EXPECT_EQ(QDir(station.folder()).entryList({"*.pdf"}, QDir::Files), QStringList());
}

// A "pdf:" printer writes inside the program folder only: whatever the name says, no folder is made and
// no ticket written anywhere else, and the check and the ticket answer the same reason.
TEST(TicketPdf, FolderLiesInsideTheProgramFolder) {
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    TempStation station;
    // A link in the program folder to a folder outside it, and one to a folder inside.
    ASSERT_TRUE(QDir().mkpath(station.path("kept")));
    ASSERT_TRUE(QFile::link(outside.path(), station.path("away")));
    ASSERT_TRUE(QFile::link(station.path("kept"), station.path("near")));
    // A name of this run beside the program folder, where a way out would lead.
    const QString beside = QStringLiteral("lumora-outside-%1").arg(QCoreApplication::applicationPid());
    struct Case {
        QString folder; // after "pdf:"
        QString made;   // where the tickets go, relative to the program folder; empty: refused
        bool outside;   // refused as outside, else as no printer
    };
    // A backslash separates folders as a slash does, and blanks around the name are dropped. Any
    // ".." is refused, even in "a/../b", which would end up inside. Links are judged by where they
    // lead: "near" stays inside and is taken, "away" is refused. An empty name or "." names no
    // folder below the program folder and answers as no printer.
    const Case cases[] = {
        {"tickets", "tickets", false},
        {" tickets/热菜/一号 ", "tickets/热菜/一号", false},
        {"tickets\\凉菜", "tickets/凉菜", false},
        {"./tickets/./点心", "tickets/点心", false},
        {"near/tickets", "kept/tickets", false},
        {"..", "", true},
        {"../" + beside, "", true},
        {"a/../../" + beside, "", true},
        {"a/../b", "", true},
        {"a\\..\\..\\b", "", true},
        {outside.filePath("abs"), "", true},
        {"\\" + outside.filePath("abs").mid(1), "", true},
        {"away/tickets", "", true},
        {"away", "", true},
        {"", "", false},
        {"  ", "", false},
        {".", "", false},
    };
    for (const Case &c : cases) {
        const QString name = "pdf:" + c.folder;
        SCOPED_TRACE(name.toStdString());
        const QString expected =
            c.made.isEmpty() ? (c.outside ? PdfFolderOutsideMessage(name) : kNoPrinterMessage) : kOk;
        EXPECT_EQ(PainterCanvas::CheckPrinter(name), expected);
        PainterCanvas canvas(name, PaperWidth::Roll80);
        canvas.SetDocumentName("dd000001");
        canvas.PrintLineAt(0, 0, "x");
        EXPECT_EQ(canvas.EndTicket(), expected);
        if (c.made.isEmpty()) {
            EXPECT_EQ(PainterCanvas::PdfFolder(name), QString());
        } else {
            // Canonical paths are compared because a ticket for "near/tickets" is reached through
            // a link, while the expected folder "kept/tickets" is named directly.
            EXPECT_EQ(QFileInfo(PainterCanvas::PdfFolder(name)).canonicalFilePath(),
                      QFileInfo(station.path(c.made)).canonicalFilePath());
            EXPECT_TRUE(QFile::exists(station.path(c.made + "/dd000001.pdf")));
        }
    }
    EXPECT_EQ(PdfFolderOutsideMessage("pdf:../x"), QString("打印机“pdf:../x”的文件夹必须在程序文件夹之内！"));
    // Nothing was made beside the program folder or in the folder a link leads to.
    EXPECT_TRUE(QDir(outside.path()).isEmpty());
    // The folder beside the program folder carries this process's number, so one left by another
    // run is not mistaken for it.
    EXPECT_FALSE(QFileInfo(station.folder()).dir().exists(beside));
}

// The print service prints each printer's tickets on a thread of its own: canvases on several threads
// at once write whole, right tickets.
TEST(TicketPdf, CanvasesOnSeveralThreadsAtOnce) {
    TempStation station;
    constexpr int kThreads = 6, kTickets = 20;
    std::vector<std::thread> threads;
    // Sized before the threads start, so the list does not move while they run. Each thread writes
    // to its own element, and the texts are read after the joins, so no lock is needed.
    std::vector<QString> failures(kThreads);
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &failures] {
            // Each thread has its own canvas and its own folder, so what is shared between them is
            // the drawing and PDF code beneath.
            PainterCanvas canvas(QStringLiteral("pdf:tickets/%1").arg(t), PaperWidth::Roll58);
            for (int n = 0; n < kTickets && failures[t].isEmpty(); ++n) {
                canvas.SetDocumentName(QStringLiteral("dd%1").arg(n));
                ApplyFont(canvas, "宋体", "10", "常规");
                canvas.PrintLineAt(0, 0, QStringLiteral("第%1台第%2张：宫保鸡丁").arg(t).arg(n));
                // The number is filled up to nine digits after the thread's own: thread 3 draws
                // "3000000007" on its ticket 7.
                DrawCode39(canvas, QStringLiteral("%1%2").arg(t).arg(n, 9, 10, QLatin1Char('0')), 5, 5, 15,
                           true);
                if (const QString status = canvas.EndTicket(); status != kOk)
                    failures[t] = status;
            }
        });
    for (std::thread &thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(failures[t], QString()) << t;
        const QDir dir(station.path(QStringLiteral("tickets/%1").arg(t)));
        // A full count shows that no ticket was lost or took another's name; the text of ticket 7
        // then shows that each folder holds its own thread's lines.
        EXPECT_EQ(dir.entryList({"*.pdf"}, QDir::Files).size(), kTickets) << t;
        EXPECT_TRUE(
            PdfText(dir.filePath("dd7.pdf"))
                .contains(
                    QStringLiteral("第%1台第7张：宫保鸡丁").arg(t).normalized(QString::NormalizationForm_KC)))
            << t;
    }
}
