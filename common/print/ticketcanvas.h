#pragma once
// The ticket canvas every print-service renderer draws on: positions in twips (1/1440 inch) from the
// top left corner of the printable area, a current font, lines of text placed at explicit positions,
// filled bars, and the end of a ticket, which hands everything drawn since the last end to the printer
// as one job. A ticket that fails half way is aborted, so nothing of it ever reaches the paper.
//
// PainterCanvas prints on a CUPS queue through libcups, or writes one PDF file per ticket when the
// printer name is "pdf:FOLDER" (a folder inside the program folder). RecordingCanvas keeps the drawing,
// so tests check what a ticket says and where. A canvas belongs to one thread at a time; canvases on
// different threads print side by side.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <vector>

namespace lumora::print {

// A position or length on a ticket, in twips (1/1440 inch): a place on the paper, never an amount.
using Twips = double;

inline constexpr double kTwipsPerInch = 1440.0;
inline constexpr double kTwipsPerMillimetre = 1440.0 / 25.4;
// The resolution of a receipt printer, and what a canvas assumes when its printer does not tell.
inline constexpr int kReceiptDotsPerInch = 203;
// The profile's margins and line gap are stored in units of 50 twips (about 0.88 mm), as the existing
// profiles were entered; a value must lie between -655 and 655 so that it fits 16 bits in twips.
inline constexpr int kTwipsPerMarginUnit = 50;
inline constexpr int kMarginUnitLimit = 655;

// The rule line: 50 asterisks, printed like any other line.
inline const QString kRuleLine = QString(50, QLatin1Char('*'));

inline const QString kNoProfileMessage = QStringLiteral("没有定义该打印机！");
inline const QString kNoPrinterMessage = QStringLiteral("没有与之对应的实际打印机！");
inline const QString kOk = QStringLiteral("OK");

// Why a "pdf:" printer may not write where its name points: "打印机“pdf:…”的文件夹必须在程序文件夹之内！"
// with the printer's name as given.
QString PdfFolderOutsideMessage(const QString &printerName);

// The printer profile as the renderers use it: texts trimmed, the five layout numbers as whole numbers
// of margin units.
struct PrinterProfile {
    QString prrfnbr;
    QString prname;
    QString prprinter;
    QString prwidth;
    QString przidong;
    QString prqiezhitype;
    QString prfont_title;
    QString prfont_content;
    QString prfontsize_title;
    QString prfontsize_content;
    QString prfonttype_title;
    QString prfonttype_content;
    std::int16_t prtop1 = 0;
    std::int16_t prleft_title1 = 0;
    std::int16_t prleft_title2 = 0;
    std::int16_t prleft_content = 0;
    std::int16_t prhjj = 0;
};

// Reads a stored profile number: blanks trimmed, a fraction rounded to the nearest whole number (a half
// to the even one), within -655..655. Returns "OK" or why the text is no usable number.
QString ParseMarginUnits(const QString &text, std::int16_t *out);
// The same for a value of the driver (a decimal column); NULL is no number.
QString MarginUnitsOfValue(const QVariant &value, std::int16_t *out);

// The layout values of a profile, in twips.
struct TicketLayout {
    double top = 0;
    double titleX = 0;
    double subtitleX = 0;
    double contentX = 0;
    double gap = 0;
};
// Fails (returns the reason, *out untouched) when a number lies outside -655..655.
QString ComputeLayout(const PrinterProfile &profile, TicketLayout *out);

// The paper roll named by `prwidth`, compared as exact text.
enum class PaperWidth { Roll58, Roll80, Other };
PaperWidth PaperWidthOf(const QString &prwidth);
// The roll's width in millimetres; an unknown width prints on the wider roll.
double PaperMillimetres(PaperWidth width);

// Cuts a text into lines of n characters (a Chinese character counts as one): an empty text gives one
// empty line, a text that fills its last line exactly gives no further empty line. An n below 1 gives
// no lines and the reason in *error.
QStringList CutIntoLines(const QString &text, int n, QString *error = nullptr);

struct TicketFont {
    QString family;
    double points = 9;
    bool bold = false;
    bool italic = false;
    bool operator==(const TicketFont &) const = default;
};

// One thing drawn on a ticket, in twips: a text whose top left corner is (x, y), or a filled bar.
struct CanvasItem {
    enum class Kind { Text, Bar };
    Kind kind = Kind::Text;
    double x = 0;
    double y = 0;
    double width = 0; // bars only
    double height = 0;
    QString text;
    TicketFont font;
};

struct TicketDrawing {
    std::vector<CanvasItem> items;
    double paperMillimetres = 80;
    // The bottom edge of the lowest item, in twips.
    double Extent() const;
};

class TicketCanvas {
public:
    explicit TicketCanvas(PaperWidth paper);
    virtual ~TicketCanvas() = default;
    TicketCanvas(const TicketCanvas &) = delete;
    TicketCanvas &operator=(const TicketCanvas &) = delete;

    double X() const { return x_; }
    double Y() const { return y_; }
    void MoveTo(double x, double y) {
        x_ = x;
        y_ = y;
    }

    const TicketFont &Font() const { return font_; }
    void SetFont(const TicketFont &font) { font_ = font; }
    // The height of one line of text in the current font, in twips.
    double LineHeight() const;
    double TextWidth(const QString &text) const;

    // Prints the text at the current position and moves to the start of the next line (x = 0, y below
    // the text).
    void PrintLine(const QString &text);
    // Prints the text at the current position; the position stays.
    void PrintText(const QString &text);
    // Prints the text with its top left corner at (x, y), followed by a line break.
    void PrintLineAt(double x, double y, const QString &text);
    void PrintRule(double x, double y) { PrintLineAt(x, y, kRuleLine); }
    // A filled bar; the position stays.
    void FillBar(double x, double y, double width, double height);
    // The width of one device dot of this printer, in twips.
    virtual double DotTwips() const = 0;

    // Hands everything drawn since the last end to the printer as one job. Returns "OK" or the reason
    // the job did not print. The next drawing starts a new ticket either way.
    QString EndTicket();
    // Drops what was drawn since the last end; none of it is printed.
    void AbortTicket();
    bool TicketStarted() const { return !drawing_.items.empty(); }

protected:
    virtual QString PrintTicket(const TicketDrawing &drawing) = 0;

private:
    void Add(CanvasItem item);
    TicketDrawing drawing_;
    double x_ = 0;
    double y_ = 0;
    TicketFont font_;
};

// Sets the canvas font from a profile's name, size and style words ("粗体", "斜体", "粗斜体"; any other
// word is the regular style). Returns "OK", or the reason when the size is no number; the font then
// stays as it was.
QString ApplyFont(TicketCanvas &canvas, const QString &family, const QString &size, const QString &style);
QString ApplyTitleFont(TicketCanvas &canvas, const PrinterProfile &profile);
QString ApplyContentFont(TicketCanvas &canvas, const PrinterProfile &profile);

// Draws the Code 39 bar code of the text framed by "*" start and stop characters, its bars `height`
// millimetres high from y millimetres down, each character printed under its bars when `withText` is
// set. The bars lie on whole dots of the canvas's printer (DotTwips): a narrow element of 2 dots and a
// wide one of 5 at 203 dpi (as many more as a finer printer needs for the same size), one narrow
// element between the characters, and a quiet zone of 10 narrow elements on either side, so the first
// bar starts 10 narrow elements right of x millimetres (taken to the nearest dot). Lower-case letters
// are drawn as capitals. Draws nothing and returns false when the text is empty or holds a character
// Code 39 cannot show (the renderer may print the text instead). The canvas's font and position are as
// before afterwards.
bool DrawCode39(TicketCanvas &canvas, const QString &text, int x, int y, int height, bool withText);
// The nine-element pattern of a Code 39 character (five bar digits, four space digits, "1" wide), or an
// empty text for a character outside the table.
QString Code39Pattern(QChar c);

// Prints on a CUPS queue by its exact name ("QUEUE" or "QUEUE/INSTANCE"), or, for the name "pdf:FOLDER",
// writes each ticket as a PDF file into FOLDER, a folder inside the program folder, named after the
// document name: "<name>.pdf", then "<name>-2.pdf" and so on for the further tickets of the same document
// name. A ticket is painted only at its end, on a page as long as its drawing (never shorter than wide),
// so an aborted ticket leaves no trace on the printer or in the folder.
//
// A queue's ticket goes to the server as a PDF with its fonts embedded, so the printer's filters need no
// Chinese fonts of their own. It counts as printed only when the server took the job (a job number and
// a successful status); a queue that is missing, stopped or refusing jobs answers why, and nothing is
// sent.
class PainterCanvas : public TicketCanvas {
public:
    PainterCanvas(const QString &printerName, PaperWidth paper);
    // Names the next tickets' files and jobs (a request key); characters unfit for a file name become "_".
    void SetDocumentName(const QString &name);
    // A dot of the queue's resolution as its server tells it (asked once, when a bar code first needs
    // it), or of a 203 dpi receipt printer for a "pdf:" folder and a queue that does not tell.
    double DotTwips() const override;
    // "OK" when the printer name is a queue of the CUPS server (exact, case counted; a stopped or
    // refusing queue is still there, its tickets answer why they do not print) or a "pdf:" folder inside
    // the program folder that exists or can be made. Otherwise "打印机没有响应！" when the CUPS server
    // did not answer in its time, "没有与之对应的实际打印机！", or, for a
    // folder given as an absolute path, through "..", or through a link that leads out of the program
    // folder, PdfFolderOutsideMessage(printerName); such a folder is never made.
    static QString CheckPrinter(const QString &printerName);
    // "OK" when the printer can take a ticket now, without printing one: a CUPS queue that is there,
    // running and taking jobs (CupsQueueStatus's answers otherwise), or a "pdf:" folder as
    // CheckPrinter takes it that can be written ("没有与之对应的实际打印机！" otherwise).
    static QString PrinterReady(const QString &printerName);
    static bool IsPdfFolder(const QString &printerName);
    // The folder of a "pdf:" name in the program folder ("pdf:tickets/热菜"); empty when the name gives no
    // folder or one outside the program folder.
    static QString PdfFolder(const QString &printerName);

protected:
    QString PrintTicket(const TicketDrawing &drawing) override;

private:
    QString WritePdf(const QString &folder, const TicketDrawing &drawing, double lengthMm);
    QString PrintOnQueue(const TicketDrawing &drawing, double lengthMm);
    QString printerName_;
    QString documentName_ = QStringLiteral("ticket");
    int ticketsOfDocument_ = 0;
    mutable double dotTwips_ = 0; // asked once
};

// Keeps the tickets drawn; for tests.
class RecordingCanvas : public TicketCanvas {
public:
    explicit RecordingCanvas(PaperWidth paper = PaperWidth::Roll80) : TicketCanvas(paper) {}
    double DotTwips() const override { return kTwipsPerInch / kReceiptDotsPerInch; }
    std::vector<TicketDrawing> tickets;
    // The texts of one ticket, top to bottom as drawn.
    static QStringList Texts(const TicketDrawing &drawing);

protected:
    QString PrintTicket(const TicketDrawing &drawing) override {
        tickets.push_back(drawing);
        return kOk;
    }
};

} // namespace lumora::print
