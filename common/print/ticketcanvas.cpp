/*
 * Collects a ticket as text and bar items in twips and hands the finished drawing to a printer as
 * a whole. Items wait in drawing_ while callers set fonts, print lines and draw Code 39 codes;
 * EndTicket passes a copy to PrintTicket, AbortTicket drops them. PainterCanvas sends the drawing
 * to a CUPS queue as a PDF painted by Qt, or, for a "pdf:" name, writes a file built by TicketPdf.
 * Measuring and painting share QtFont, so sizes and baselines agree. Printing answers kOk or a
 * message for the user.
 */
#include "print/ticketcanvas.h"

#include "print/cupsqueue.h"
#include "print/pdfticket.h"

#include "db/decimal.h"
#include "db/printfailures.h"
#include "db/program.h"
#include "platform/programpicture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <mutex>

namespace lumora::print {

namespace {

const QString kPdfPrefix = QStringLiteral("pdf:");

// Fonts may be asked for on several threads; call_once makes the others wait until the first has
// finished installing, so no text is measured before that.
void InstallFontsOnce() {
    static std::once_flag once;
    std::call_once(once, [] { platform::InstallChineseFonts(); });
}

// Fonts are sized in twips, so that text drawn under a twip scale comes out at its point size.
QFont QtFont(const TicketFont &font) {
    InstallFontsOnce();
    QFont f(font.family);
    // One pixel stands for one twip: 12 points become 240 pixels, 10.5 points 210. The floor of 1
    // is needed because Qt refuses a pixel size of zero, which anything below 0.025 points would
    // round to.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.points * 20))));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    // Without shaping every glyph keeps its character, so the text can be read back from the page.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

// Code 39 in the usual order of the elements: bar, space, bar, ... bar; "1" is wide.
struct Code39Entry {
    char c;
    const char *elements;
};
// DrawCode39 works out the width of a code from nine elements with exactly three wide ones per
// character, so every entry must keep that count. "*" is the start and stop character.
constexpr Code39Entry kCode39[] = {
    {'0', "000110100"}, {'1', "100100001"}, {'2', "001100001"}, {'3', "101100000"}, {'4', "000110001"},
    {'5', "100110000"}, {'6', "001110000"}, {'7', "000100101"}, {'8', "100100100"}, {'9', "001100100"},
    {'A', "100001001"}, {'B', "001001001"}, {'C', "101001000"}, {'D', "000011001"}, {'E', "100011000"},
    {'F', "001011000"}, {'G', "000001101"}, {'H', "100001100"}, {'I', "001001100"}, {'J', "000011100"},
    {'K', "100000011"}, {'L', "001000011"}, {'M', "101000010"}, {'N', "000010011"}, {'O', "100010010"},
    {'P', "001010010"}, {'Q', "000000111"}, {'R', "100000110"}, {'S', "001000110"}, {'T', "000010110"},
    {'U', "110000001"}, {'V', "011000001"}, {'W', "111000000"}, {'X', "010010001"}, {'Y', "110010000"},
    {'Z', "011010000"}, {'-', "010000101"}, {'%', "000101010"}, {'$', "010101000"}, {'*', "010010100"},
};

} // namespace

namespace {

// Stored numbers are read to six decimals, then rounded to the whole unit, a half to the even one.
constexpr int kMarginScale = 6;
constexpr std::int64_t kMarginOne = 1000000;

// Rounds a number held in millionths. 2.5 arrives as 2500000: whole 2, rest 500000, exactly a
// half, and 2 is even, so it stays 2; 3.5 has an odd whole and becomes 4, and -3.5 becomes -4.
// *out is written only on success.
QString WholeMarginUnits(std::optional<std::int64_t> units, const QString &shown, std::int16_t *out) {
    if (!units)
        return QStringLiteral("打印机设置中的“%1”不是数字！").arg(shown);
    std::int64_t whole = *units / kMarginOne;
    // The remainder carries the sign of the number, so the half is judged on its absolute value
    // and the step below goes away from zero.
    const std::int64_t rest = *units % kMarginOne;
    const std::int64_t twice = 2 * (rest < 0 ? -rest : rest);
    if (twice > kMarginOne || (twice == kMarginOne && whole % 2 != 0))
        whole += rest < 0 ? -1 : 1;
    // Tested after rounding: with a limit of 655, 655.4 passes as 655, while 655.5 becomes 656 and
    // is refused. The cast to 16 bits relies on this test.
    if (whole < -kMarginUnitLimit || whole > kMarginUnitLimit)
        return QStringLiteral("打印机设置中的数值%1超出范围（-%2～%2）！").arg(shown).arg(kMarginUnitLimit);
    *out = static_cast<std::int16_t>(whole);
    return kOk;
}

} // namespace

QString ParseMarginUnits(const QString &text, std::int16_t *out) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("打印机设置中缺少数值！");
    return WholeMarginUnits(db::decimal::ParseUnits(trimmed, kMarginScale, 9), trimmed, out);
}

// Text columns go through ParseMarginUnits and numeric ones are converted directly; both end in
// the same rounding and limit. NULL is reported as a missing number, not read as 0.
QString MarginUnitsOfValue(const QVariant &value, std::int16_t *out) {
    if (value.isNull())
        return QStringLiteral("打印机设置中缺少数值！");
    if (value.typeId() == QMetaType::QString)
        return ParseMarginUnits(value.toString(), out);
    return WholeMarginUnits(db::decimal::UnitsOfValue(value, kMarginScale, 9), value.toString(), out);
}

// Checks all five numbers before writing the first field, so *out is untouched when one is
// refused. The limit is tested again here because a profile can also be filled without
// MarginUnitsOfValue.
QString ComputeLayout(const PrinterProfile &profile, TicketLayout *out) {
    const std::int16_t values[] = {profile.prtop1, profile.prleft_title1, profile.prleft_title2,
                                   profile.prleft_content, profile.prhjj};
    for (std::int16_t v : values) {
        if (v < -kMarginUnitLimit || v > kMarginUnitLimit)
            return QStringLiteral("打印机设置中的数值%1超出范围（-%2～%2）！").arg(v).arg(kMarginUnitLimit);
    }
    out->top = profile.prtop1 * kTwipsPerMarginUnit;
    out->titleX = profile.prleft_title1 * kTwipsPerMarginUnit;
    out->subtitleX = profile.prleft_title2 * kTwipsPerMarginUnit;
    out->contentX = profile.prleft_content * kTwipsPerMarginUnit;
    out->gap = profile.prhjj * kTwipsPerMarginUnit;
    return kOk;
}

// The comparison is exact, so "80mm" or a value with spaces counts as Other, which
// PaperMillimetres treats as 80 mm. OpenPrinterProfile trims the stored text beforehand.
PaperWidth PaperWidthOf(const QString &prwidth) {
    if (prwidth == QLatin1String("58"))
        return PaperWidth::Roll58;
    if (prwidth == QLatin1String("80"))
        return PaperWidth::Roll80;
    return PaperWidth::Other;
}

double PaperMillimetres(PaperWidth width) {
    return width == PaperWidth::Roll58 ? 58 : 80;
}

// Cuts by characters, not by width: "ABCDE" with n = 2 gives "AB", "CD", "E". An empty text still
// gives one empty line, so it keeps its place on the ticket; an empty list means n was below 1.
QStringList CutIntoLines(const QString &text, int n, QString *error) {
    if (n < 1) {
        if (error)
            *error = QStringLiteral("每行字数必须大于零！");
        return {};
    }
    // Counted in whole code points, because cutting the UTF-16 text could split a character stored
    // as a surrogate pair between two lines.
    const QList<uint> chars = text.toUcs4();
    if (chars.isEmpty())
        return {QString()};
    QStringList lines;
    for (qsizetype at = 0; at < chars.size(); at += n) {
        const qsizetype length = std::min<qsizetype>(n, chars.size() - at);
        lines << QString::fromUcs4(reinterpret_cast<const char32_t *>(chars.constData() + at), length);
    }
    return lines;
}

// The lowest edge of any item, whatever the order they were added in; 0 for an empty drawing.
// PrintTicket takes the page length from it.
double TicketDrawing::Extent() const {
    double bottom = 0;
    for (const CanvasItem &item : items)
        bottom = std::max(bottom, item.y + item.height);
    return bottom;
}

TicketCanvas::TicketCanvas(PaperWidth paper) {
    drawing_.paperMillimetres = PaperMillimetres(paper);
    font_.family = QStringLiteral("宋体");
}

double TicketCanvas::LineHeight() const {
    return QFontMetricsF(QtFont(font_)).height();
}

double TicketCanvas::TextWidth(const QString &text) const {
    return QFontMetricsF(QtFont(font_)).horizontalAdvance(text);
}

void TicketCanvas::Add(CanvasItem item) {
    drawing_.items.push_back(std::move(item));
}

// Records the text with its top left corner at the current position, which stays where it is. The
// item keeps its own copy of the font, so a later SetFont does not change text already printed.
void TicketCanvas::PrintText(const QString &text) {
    CanvasItem item;
    item.kind = CanvasItem::Kind::Text;
    item.x = x_;
    item.y = y_;
    item.height = LineHeight();
    item.width = TextWidth(text);
    item.text = text;
    item.font = font_;
    Add(std::move(item));
}

// The step down is the line height of the font in force now, so a font change belongs before the
// line it is meant for. x returns to 0, not to where the line began; an indented next line needs
// its own MoveTo.
void TicketCanvas::PrintLine(const QString &text) {
    PrintText(text);
    x_ = 0;
    y_ += LineHeight();
}

void TicketCanvas::PrintLineAt(double x, double y, const QString &text) {
    MoveTo(x, y);
    PrintLine(text);
}

void TicketCanvas::FillBar(double x, double y, double width, double height) {
    CanvasItem item;
    item.kind = CanvasItem::Kind::Bar;
    item.x = x;
    item.y = y;
    item.width = width;
    item.height = height;
    Add(std::move(item));
}

// The canvas is emptied before printing, so the next ticket starts at the top even when this one
// fails; a failed ticket cannot be sent again from here. The font stays as last set.
QString TicketCanvas::EndTicket() {
    TicketDrawing drawing = drawing_;
    drawing_.items.clear();
    x_ = 0;
    y_ = 0;
    return PrintTicket(drawing);
}

void TicketCanvas::AbortTicket() {
    drawing_.items.clear();
    x_ = 0;
    y_ = 0;
}

// Changes the canvas font only when the size is usable; on an error the previous font stays. A
// style other than the three names compared below prints as regular.
QString ApplyFont(TicketCanvas &canvas, const QString &family, const QString &size, const QString &style) {
    bool ok = false;
    const double points = size.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(points) || points <= 0)
        return QStringLiteral("字体大小“%1”不是有效的数字！").arg(size);
    TicketFont font;
    font.family = family;
    font.points = points;
    font.bold = style == QStringLiteral("粗体") || style == QStringLiteral("粗斜体");
    font.italic = style == QStringLiteral("斜体") || style == QStringLiteral("粗斜体");
    canvas.SetFont(font);
    return kOk;
}

QString ApplyTitleFont(TicketCanvas &canvas, const PrinterProfile &profile) {
    return ApplyFont(canvas, profile.prfont_title, profile.prfontsize_title, profile.prfonttype_title);
}

QString ApplyContentFont(TicketCanvas &canvas, const PrinterProfile &profile) {
    return ApplyFont(canvas, profile.prfont_content, profile.prfontsize_content, profile.prfonttype_content);
}

// Reorders an entry into its five bars followed by its four spaces, the order DrawCode39 reads.
// "*" is "010010100" in the table: bars 00110, spaces 1000, so the answer is "001101000". A
// character without an entry gives an empty text.
QString Code39Pattern(QChar c) {
    for (const Code39Entry &entry : kCode39) {
        if (QLatin1Char(entry.c) == c) {
            const QString e = QString::fromLatin1(entry.elements);
            return QString() + e[0] + e[2] + e[4] + e[6] + e[8] + e[1] + e[3] + e[5] + e[7];
        }
    }
    return {};
}

namespace {

// Whole dots of the printer: 2 and 5 at 203 dpi, the narrow element kept near a quarter millimetre on a
// finer printer and the wide one at least two and a half narrow ones.
struct Code39Elements {
    int narrow = 2;
    int wide = 5;
};
// At 300 dpi, 2 × 300 / 203 is 2.96, so narrow is 3 dots and wide (15 + 1) / 2 = 8; at 600 dpi
// they are 6 and 15. Adding 1 before halving rounds two and a half narrow elements up, and the
// floor of 1 keeps narrow bars from vanishing on a coarse printer.
Code39Elements Code39ElementsFor(double dotTwips) {
    const double receiptDot = kTwipsPerInch / kReceiptDotsPerInch;
    Code39Elements e;
    e.narrow = std::max(1, static_cast<int>(std::lround(2 * receiptDot / dotTwips)));
    e.wide = (5 * e.narrow + 1) / 2;
    return e;
}

constexpr int kCode39QuietZone = 10; // narrow elements on either side

} // namespace

// x, y and height are in millimetres. Answers false without drawing anything when the text is
// empty, has a character outside the table or does not fit the coordinate range, since all of that
// is tested before the first bar is added. Lower case is printed as upper case, and the enclosing
// "*" are added where missing.
bool DrawCode39(TicketCanvas &canvas, const QString &text, int x, int y, int height, bool withText) {
    if (text.isEmpty())
        return false;
    QString t = text.toUpper();
    if (!t.startsWith(QLatin1Char('*')))
        t.prepend(QLatin1Char('*'));
    if (!t.endsWith(QLatin1Char('*')))
        t.append(QLatin1Char('*'));
    QStringList patterns;
    for (QChar c : t) {
        const QString pattern = Code39Pattern(c);
        if (pattern.isEmpty())
            return false;
        patterns << pattern;
    }
    const double dot = canvas.DotTwips();
    const Code39Elements e = Code39ElementsFor(dot);
    // Every character has three wide elements of nine; a narrow gap between characters.
    const auto characters = static_cast<std::int64_t>(t.size());
    // "A1" becomes "*A1*": at 203 dpi each character takes 6 × 2 + 3 × 5 = 27 dots and the three
    // gaps 2 each, 114 dots in all, with 20 quiet dots on either side.
    const std::int64_t codeDots = characters * (6 * e.narrow + 3 * e.wide) + (characters - 1) * e.narrow;
    // The start is rounded to a whole dot and everything after it is counted in dots, so equal
    // elements come out equally wide instead of varying with the rounding of each edge.
    const std::int64_t startDot =
        std::llround(x * kTwipsPerMillimetre / dot) + static_cast<std::int64_t>(kCode39QuietZone) * e.narrow;
    const double Y = std::nearbyint(y * kTwipsPerMillimetre);
    double H = std::nearbyint(height * kTwipsPerMillimetre);
    const double right = (startDot + codeDots + kCode39QuietZone * e.narrow) * dot;
    // The edges, quiet zone included, must fit 16-bit twips, about 578 mm. H still holds the full
    // height here, the line of text included.
    if (right > INT16_MAX || Y + H > INT16_MAX || x * kTwipsPerMillimetre < INT16_MIN || Y < INT16_MIN)
        return false;

    const TicketFont font = canvas.Font();
    const double keepX = canvas.X();
    const double keepY = canvas.Y();
    // The caption lies inside the requested height: the bars are shortened by one line and the
    // text goes below them.
    if (withText)
        H -= canvas.LineHeight();
    std::int64_t at = startDot; // in dots
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QString &pattern = patterns[i];
        if (withText) {
            // Each character is its own text item, placed at the first bar of its pattern so that
            // it stands under its own bars.
            canvas.MoveTo(at * dot, Y + H);
            canvas.PrintText(QString(t[i]));
        }
        for (int j = 0; j < 5; ++j) {
            const int bar = pattern[j] == QLatin1Char('0') ? e.narrow : e.wide;
            canvas.FillBar(at * dot, Y, bar * dot, H);
            at += bar;
            if (j < 4)
                at += pattern[5 + j] == QLatin1Char('0') ? e.narrow : e.wide;
        }
        // The narrow gap that separates this character from the next.
        at += e.narrow;
    }
    canvas.SetFont(font);
    // The captions moved the position; the caller gets back the one it had, so a code does not
    // advance the ticket and the space for it must be left by the caller.
    canvas.MoveTo(keepX, keepY);
    return true;
}

PainterCanvas::PainterCanvas(const QString &printerName, PaperWidth paper)
    : TicketCanvas(paper), printerName_(printerName) {}

// The name becomes both the job title and a file name in WritePdf, so only ASCII letters, digits,
// "-" and "_" survive: "A 5/2" turns into "A_5_2", and an empty name into "ticket". The count
// restarts, so the first ticket under the new name has no number.
void PainterCanvas::SetDocumentName(const QString &name) {
    QString safe;
    for (QChar c : name.trimmed())
        safe += (c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('-') || c == QLatin1Char('_')
                    ? c
                    : QLatin1Char('_');
    documentName_ = safe.isEmpty() ? QStringLiteral("ticket") : safe;
    ticketsOfDocument_ = 0;
}

// The first call may ask the CUPS server twice, for the queue and for its resolution; the answer
// stays in dotTwips_ and later codes use it. A "pdf:" folder, or a queue that tells no resolution,
// counts as a receipt printer. At 300 dpi a dot is 1440 / 300 = 4.8 twips.
double PainterCanvas::DotTwips() const {
    if (dotTwips_ <= 0) {
        int dpi = IsPdfFolder(printerName_) ? 0 : CupsQueueDotsPerInch(LookUpCupsQueue(printerName_));
        // A resolution no ticket printer has is a queue that tells nothing useful.
        if (dpi < 100 || dpi > 4800)
            dpi = kReceiptDotsPerInch;
        dotTwips_ = kTwipsPerInch / dpi;
    }
    return dotTwips_;
}

// The case counts: "PDF:x" is looked up as a queue name.
bool PainterCanvas::IsPdfFolder(const QString &printerName) {
    return printerName.startsWith(kPdfPrefix);
}

QString PdfFolderOutsideMessage(const QString &printerName) {
    return QStringLiteral("打印机“") + printerName + QStringLiteral("”的文件夹必须在程序文件夹之内！");
}

namespace {

// The folder of a "pdf:" name inside the program folder, in *folder; answers "OK" or why it has none.
// Nothing is made here.
QString ResolvePdfFolder(const QString &printerName, QString *folder) {
    QString relative = printerName.mid(kPdfPrefix.size()).trimmed();
    relative.replace(QLatin1Char('\\'), QLatin1Char('/')); // as db::ProgramPath reads it
    if (relative.startsWith(QLatin1Char('/')))
        return PdfFolderOutsideMessage(printerName);
    QStringList parts;
    for (const QString &part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // Refused wherever it stands, even where the path would come back inside, as in "a/../b".
        // Empty parts and "." are merely dropped.
        if (part == QLatin1String(".."))
            return PdfFolderOutsideMessage(printerName);
        if (part != QLatin1String("."))
            parts << part;
    }
    // A bare "pdf:" or "pdf:." names no folder; the program folder itself is not a printer.
    if (parts.isEmpty())
        return kNoPrinterMessage;
    const QString root = QDir::cleanPath(db::ProgramFolder());
    const QString path = QDir(root).filePath(parts.join(QLatin1Char('/')));
    // A link on the way may lead elsewhere: what exists of the path must lie in the program folder.
    QString existing = path;
    // Climbs to the nearest folder that exists, because canonicalFilePath answers an empty text
    // for a missing path. The comparison with up stops the loop where a path has no parent left.
    while (existing != root && !QFileInfo::exists(existing)) {
        const QString up = QFileInfo(existing).path();
        if (up == existing)
            break;
        existing = up;
    }
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    if (!canonicalRoot.isEmpty() && !canonical.isEmpty() && canonical != canonicalRoot &&
        !canonical.startsWith(canonicalRoot + QLatin1Char('/')))
        return PdfFolderOutsideMessage(printerName);
    *folder = path;
    return kOk;
}

// The ticket as Qt's PDF engine paints it, its fonts embedded; empty when it cannot be painted.
QByteArray PaintedPdf(const TicketDrawing &drawing, double lengthMm, const QString &title) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer and painter live in a block of their own, so both are finished with the
        // buffer before its bytes are read.
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Lumora"));
        // ExactMatch keeps Qt from replacing the ticket's size with a standard paper size that is
        // nearly the same.
        if (!writer.setPageLayout(
                QPageLayout(QPageSize(QSizeF(drawing.paperMillimetres, lengthMm), QPageSize::Millimeter,
                                      QString(), QPageSize::ExactMatch),
                            QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter)))
            return {};
        QPainter painter;
        if (!painter.begin(&writer))
            return {};
        // Maps twips to the writer's dots, 1200 / 1440 at 1200 dpi. The pixel sizes of QtFont are
        // scaled with the rest and come out at their point size.
        const double scale = writer.resolution() / kTwipsPerInch;
        painter.scale(scale, scale);
        painter.setPen(Qt::black);
        for (const CanvasItem &item : drawing.items) {
            if (item.kind == CanvasItem::Kind::Bar) {
                painter.fillRect(QRectF(item.x, item.y, item.width, item.height), Qt::black);
            } else {
                const QFont font = QtFont(item.font);
                painter.setFont(font);
                // drawText expects the baseline, while item.y is the top of the line, hence the
                // ascent.
                painter.drawText(QPointF(item.x, item.y + QFontMetricsF(font).ascent()), item.text);
            }
        }
        if (!painter.end())
            return {};
    }
    return buffer.data();
}

// The folder of a "pdf:" name, made where it is missing.
QString MadePdfFolder(const QString &printerName, QString *folder) {
    const QString status = ResolvePdfFolder(printerName, folder);
    if (status != kOk)
        return status;
    return QDir().mkpath(*folder) ? kOk : kNoPrinterMessage;
}

} // namespace

// Only resolves the name and makes nothing. Empty for a queue and for a folder that is refused.
QString PainterCanvas::PdfFolder(const QString &printerName) {
    QString folder;
    return IsPdfFolder(printerName) && ResolvePdfFolder(printerName, &folder) == kOk ? folder : QString();
}

// Asks only whether the printer exists: a stopped queue passes here and is refused by
// PrinterReady.
QString PainterCanvas::CheckPrinter(const QString &printerName) {
    if (IsPdfFolder(printerName)) {
        QString folder;
        return MadePdfFolder(printerName, &folder);
    }
    const CupsQueue queue = LookUpCupsQueue(printerName);
    // Tested before found, because a look-up without an answer does not show that the queue is
    // missing.
    if (!queue.answered)
        return db::kPrinterNotAnswering;
    return queue.found ? kOk : kNoPrinterMessage;
}

QString PainterCanvas::PrinterReady(const QString &printerName) {
    if (!IsPdfFolder(printerName))
        return CupsQueueStatus(LookUpCupsQueue(printerName));
    QString folder;
    const QString status = MadePdfFolder(printerName, &folder);
    if (status != kOk)
        return status;
    return QFileInfo(folder).isWritable() ? kOk : kNoPrinterMessage;
}

QString PainterCanvas::PrintTicket(const TicketDrawing &drawing) {
    // A page never shorter than it is wide: a printer's filters would turn a wide page sideways.
    const double lengthMm =
        std::max(drawing.paperMillimetres + 1, drawing.Extent() / kTwipsPerMillimetre + 5);
    if (!IsPdfFolder(printerName_))
        return PrintOnQueue(drawing, lengthMm);
    QString folder;
    const QString status = MadePdfFolder(printerName_, &folder);
    if (status != kOk)
        return status;
    return WritePdf(folder, drawing, lengthMm);
}

// The queue is looked up anew for each ticket, as it may have stopped since the last one, and
// before painting, so its own message is returned and no PDF is painted in vain.
QString PainterCanvas::PrintOnQueue(const TicketDrawing &drawing, double lengthMm) {
    const CupsQueue queue = LookUpCupsQueue(printerName_);
    const QString status = CupsQueueStatus(queue);
    if (status != kOk)
        return status;
    const QByteArray pdf = PaintedPdf(drawing, lengthMm, documentName_);
    if (pdf.isEmpty())
        return QStringLiteral("打印机“%1”无法开始打印！").arg(printerName_);
    return SubmitCupsPdf(queue, documentName_, pdf, drawing.paperMillimetres, lengthMm);
}

QString PainterCanvas::WritePdf(const QString &folder, const TicketDrawing &drawing, double lengthMm) {
    // Tickets under one name become "A.pdf", "A-2.pdf", "A-3.pdf". The count goes up before
    // writing, so a failed ticket uses up its number.
    ++ticketsOfDocument_;
    const QString base = ticketsOfDocument_ == 1
                             ? documentName_
                             : QStringLiteral("%1-%2").arg(documentName_).arg(ticketsOfDocument_);
    const QString finalPath = QDir(folder).filePath(base + QStringLiteral(".pdf"));
    // Written whole under a name of its own first, so a reader of the folder never meets half a ticket.
    const QString partPath = finalPath + QStringLiteral(".part");
    const QByteArray bytes = TicketPdf(
        drawing, lengthMm, [](const TicketFont &font) { return QFontMetricsF(QtFont(font)).ascent(); });
    QFile part(partPath);
    // flush belongs to the test because write may only fill the buffer; a full disk can show up
    // only then.
    if (!part.open(QIODevice::WriteOnly | QIODevice::Truncate) || part.write(bytes) != bytes.size() ||
        !part.flush()) {
        part.close();
        QFile::remove(partPath);
        return QStringLiteral("无法写入文件“%1”！").arg(partPath);
    }
    part.close();
    // QFile::rename does not replace an existing file, so an older ticket of this name has to go
    // first. The result of remove is not needed: the file is often absent, and one that could not
    // be removed makes the rename fail.
    QFile::remove(finalPath);
    if (!QFile::rename(partPath, finalPath)) {
        QFile::remove(partPath);
        return QStringLiteral("无法写入文件“%1”！").arg(finalPath);
    }
    return kOk;
}

// The texts come in the order they were drawn, not by position on the page. The caption of a Code
// 39 code appears as one entry per character.
QStringList RecordingCanvas::Texts(const TicketDrawing &drawing) {
    QStringList texts;
    for (const CanvasItem &item : drawing.items) {
        if (item.kind == CanvasItem::Kind::Text)
            texts << item.text;
    }
    return texts;
}

} // namespace lumora::print
