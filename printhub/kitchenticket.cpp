/*
 * Turns one print request into kitchen tickets on a canvas. RenderKitchenTicket builds a fresh
 * KitchenTicket for each call, and its Run reads the printer profile, the kind's settings, the
 * bill lines, the bill and the title before it first uses the canvas, so a failure in those reads
 * leaves nothing drawn. The cutting mode then picks OneTicket or TicketPerLine, which put Head,
 * LineBlock, Count and Remarks together. These share y_, the height of the current row, so the
 * order they are called in is the layout. Failures travel back as a status text, and anything but
 * OK ends the run.
 */
#include "printhub/kitchenticket.h"

#include "db/connection.h"
#include "db/decimal.h"
#include "db/filehelpers.h"
#include "db/settings.h"
#include "db/status.h"
#include "db/texthelpers.h"
#include "dining/billrecords.h"
#include "print/printerprofile.h"
#include "printhub/rendering.h"

#include <QDateTime>
#include <QVariant>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>

namespace lumora::printhub {

using print::PaperWidth;
using print::PrinterProfile;
using print::TicketCanvas;
using print::TicketLayout;

namespace {

// These texts are matched against stored data: the first against config.ini values, the second
// against the request's kind, the last two against the deqcflag and decdflag columns. Changing a
// character here stops the match without any error.
const QString kYes = QStringLiteral("是");
const QString kReturnKind = QStringLiteral("退菜单");
const QString kHeld = QStringLiteral("等叫");
const QString kSaved = QStringLiteral("已存");

// A note in the daily log about a setting the ticket could not use as it stood.
const QString kRenderer = QStringLiteral("厨房单据");
void LogFallback(const QString &what) {
    LogRendererNote(kRenderer, what);
}

// The whole part (the largest whole number not above it) of a numeric key of "设置"; the default
// when the key cannot be read, is missing, empty or no number, or falls outside [low, high].
int WholeSetting(const QString &key, int fallback, int low, int high) {
    // The number is parsed as a fixed-point quantity and rounded down. Integer division cuts
    // toward zero, so negatives take the second formula: half a unit below zero gives -1, not 0,
    // and then fails a low bound of 0.
    QString text;
    const QString status = db::ReadIni(db::kSectionSettings, key, text);
    std::optional<std::int64_t> whole;
    if (db::IsOk(status)) {
        if (const auto value = db::Quantity::Parse(text.trimmed())) {
            const std::int64_t units = value->units();
            const std::int64_t unit = db::Quantity::kUnit;
            whole = units >= 0 ? units / unit : -((-units + unit - 1) / unit);
        }
    }
    // The range is checked on the 64-bit value, so the cast to int below cannot overflow.
    if (!whole || *whole < low || *whole > high) {
        LogFallback(QStringLiteral("设置“%1”的值“%2”不能使用，按 %3 打印").arg(key, text).arg(fallback));
        return fallback;
    }
    return static_cast<int>(*whole);
}

// Only 是, with its outer blanks removed, switches a setting on. The read's status is dropped, so
// unlike WholeSetting a failed read leaves no note in the log.
bool SettingIsYes(const QString &key) {
    QString text;
    db::ReadIni(db::kSectionSettings, key, text);
    return TrimBlanks(text) == kYes;
}

// One bill line as read. The quantity and the number of tables stay QVariants so that
// KitchenQuantityText can still tell a null from a number.
struct Line {
    QString key;
    QString name;
    QVariant quantity;
    QString unit;
    QString method;
    bool held = false;
    QVariant tables;
    QString orderTaker;
};

struct Bill {
    QString table;
    QString guests;
    QString remarks;
};

// The paper's numbers: where the quantity column ends and how many characters a remarks line holds.
struct Paper {
    // These defaults are those of the wide paper; ChoosePaper sets all three before anything
    // prints. quantityEdge is in twips, the unit of the x positions.
    bool narrow = false;
    double quantityEdge = 4000;
    int remarksWidth = 12;
};

// Serves one request and one Run: lines_ is only ever appended to, so a second Run would print the
// lines twice. It keeps references, so the request and the canvas must outlive it.
class KitchenTicket {
public:
    KitchenTicket(const PrintRequest &request, TicketCanvas &canvas) : request_(request), canvas_(canvas) {}

    // The order of the steps matters: the settings decide how ReadLines sorts, ReadLines fills the
    // keys_ that ReadTitle needs, and the profile supplies the layout, the paper and the cutting
    // mode.
    QString Run() {
        QString status = print::OpenPrinterProfile(request_.printerKey, &profile_, &layout_);
        if (!db::IsOk(status))
            return status;
        if (status = ReadSettings(); !db::IsOk(status))
            return status;
        if (status = ReadLines(); !db::IsOk(status))
            return status;
        if (lines_.empty())
            return kNoLinesToPrint;
        if (status = ReadBill(); !db::IsOk(status))
            return status;
        if (status = ReadTitle(); !db::IsOk(status))
            return status;
        ChoosePaper();
        if (profile_.prqiezhitype == kOneTicketCut)
            return OneTicket();
        if (profile_.prqiezhitype == kPerLineCut)
            return TicketPerLine();
        return print::kOk;
    }

private:
    QString ReadSettings() { return ReadKindSettings(request_.kind, kRenderer, &settings_); }

    // keys_ holds every key the request names, while lines_ holds only the rows found, so lines_
    // may be shorter. ReadTitle excludes by keys_, and Count prints the size of lines_.
    QString ReadLines() {
        keys_ = RequestLineKeys(request_);
        QString status;
        const auto rows =
            ReadRequestLines(request_,
                             QStringLiteral("d.derfnbr, s.spname_cn, d.demany, d.deunit, d.dezuofa, "
                                            "d.deqcflag, d.dehcnum, d.deczyname"),
                             settings_.categoryOrder, &status);
        if (!rows)
            return status;
        for (int i = 0; i < rows->recordCount(); ++i) {
            rows->moveTo(i);
            Line line;
            line.key = rows->text(QStringLiteral("derfnbr"));
            line.name = TrimBlanks(rows->text(QStringLiteral("spname_cn")));
            line.quantity = rows->value(QStringLiteral("demany"));
            line.unit = rows->text(QStringLiteral("deunit"));
            line.method = rows->text(QStringLiteral("dezuofa"));
            line.held = TrimBlanks(rows->text(QStringLiteral("deqcflag"))) == kHeld;
            line.tables = rows->value(QStringLiteral("dehcnum"));
            line.orderTaker = rows->text(QStringLiteral("deczyname"));
            lines_.push_back(line);
        }
        return db::kOk;
    }

    QString ReadBill() {
        QString status;
        const auto rows = db::QueryRows(
            QStringLiteral("select udthtainum, udnumber, uddesc from kovarin_dingdan where udrfnbr = ?"),
            {request_.billKey}, &status);
        if (!rows)
            return status;
        // The wording has an effect: an answer with 没有找到 takes the request out of the dispatcher's
        // retry loop, whereas a failed query above is tried again.
        if (rows->recordCount() == 0)
            return QStringLiteral("没有找到帐单“%1”！").arg(request_.billKey);
        rows->moveFirst();
        bill_.table = TrimBlanks(rows->text(QStringLiteral("udthtainum")));
        bill_.guests = TrimBlanks(rows->text(QStringLiteral("udnumber")));
        bill_.remarks = TrimBlanks(rows->text(QStringLiteral("uddesc")));
        return db::kOk;
    }

    // An order ticket for a bill that already had lines in the kitchen is an add-on: the bill has a
    // saved line the ticket does not list that an earlier save sent. Every save stamps its new lines
    // with a sending time of its own, later than any before it on the bill (billsave.h), so the
    // ticket's save is the latest sending time among its own lines; the lines another kitchen got
    // from that save, and those a later save sent before this ticket printed, do not count, nor does
    // a line without a sending time (a return's line, whose dish was sent with its own). A ticket
    // whose lines carry no sending time at all counts every other saved line.
    QString ReadTitle() {
        title_ = request_.kind;
        if (request_.kind != kKitchenTicketKind)
            return db::kOk;
        // The list of placeholders cannot be empty here: Run has already stopped when no line was
        // found, and a line is found only through a named key.
        const QString listed = db::Placeholders(keys_.size());
        QVariantList values{request_.billKey};
        for (const QString &key : keys_)
            values << key;
        QString status;
        const auto sent = db::QueryRows(QStringLiteral("select max(dedytime) from kovarin_detail where "
                                                       "deudnbr = ? and derfnbr in (") +
                                            listed + QStringLiteral(")"),
                                        values, &status);
        if (!sent)
            return status;
        // An aggregate without grouping returns exactly one row even when nothing matches, so no
        // row count is checked; max is then null.
        sent->moveFirst();
        // Bound as the driver read it, so the comparison is the column's own on either engine.
        const QVariant sentAt = sent->value(0);
        QString sql = QStringLiteral("select count(*) as n from kovarin_detail where deudnbr = ? and "
                                     "decdflag = ? and derfnbr not in (") +
                      listed + QStringLiteral(")");
        // The values must follow the order of the question marks. For lines A and B the list goes
        // from bill, A, B to bill, 已存, A, B, and the sending time, if there is one, is added last.
        values.insert(1, kSaved);
        if (!sentAt.isNull() && !sentAt.toString().trimmed().isEmpty()) {
            // The comparison is strict so that lines of the same save drop out. With this ticket's
            // lines sent at 12:05, another kitchen's line of 12:05 does not count, but one of
            // 11:40 does and makes the title 加菜单.
            sql += QStringLiteral(" and dedytime < ?");
            values << sentAt;
        }
        const auto rows = db::QueryRows(sql, values, &status);
        if (!rows)
            return status;
        rows->moveFirst();
        if (rows->value(0).toLongLong() > 0)
            title_ = kAddOnTitle;
        return db::kOk;
    }

    // Any paper other than the 58 mm roll gets the wide numbers.
    void ChoosePaper() {
        const PaperWidth width = PaperOf(profile_, kRenderer);
        paper_.narrow = width == PaperWidth::Roll58;
        paper_.quantityEdge = paper_.narrow ? 2900 : 4000;
        paper_.remarksWidth = paper_.narrow ? 8 : 12;
    }

    // Only OneTicket wraps names at this width; TicketPerLine uses MethodWidth for them. The
    // setting is read again for each line, so an unusable value is logged once per line.
    int NameWidthOneTicket() const {
        return paper_.narrow ? WholeSetting(kNameWidth58Key, kDefaultNameWidth58, 1, 1000)
                             : WholeSetting(kNameWidth80Key, kDefaultNameWidth80, 1, 1000);
    }
    int MethodWidth() const {
        return paper_.narrow ? WholeSetting(kMethodWidth58Key, kDefaultMethodWidth58, 1, 1000)
                             : WholeSetting(kMethodWidth80Key, kDefaultMethodWidth80, 1, 1000);
    }
    // A larger margin setting moves the start of the column to the left. The upper limit keeps the
    // result from going below zero.
    double QuantityX() const {
        // The column may start anywhere between the left edge and its own right edge.
        const int high = static_cast<int>(paper_.quantityEdge) / print::kTwipsPerMarginUnit;
        return paper_.quantityEdge -
               print::kTwipsPerMarginUnit * WholeSetting(kQuantityMarginKey, kDefaultQuantityMargin, 0, high);
    }

    // Prints at y_ without moving it, so callers advance y_ themselves, and two calls in a row
    // share one row, as a name and its quantity do.
    void Print(double x, const QString &text) { canvas_.PrintLineAt(x, y_, text); }

    QString ContentFont() {
        const QString status = print::ApplyContentFont(canvas_, profile_);
        if (db::IsOk(status))
            Italicise();
        return status;
    }
    // Return tickets are set in italics. This changes the font the canvas currently holds, so it
    // has to run after each change to the title or content font.
    void Italicise() {
        if (request_.kind != kReturnKind)
            return;
        print::TicketFont font = canvas_.Font();
        font.italic = true;
        canvas_.SetFont(font);
    }

    // Starts a ticket at the top of the page, which is why y_ is reset here: per-line tickets
    // would otherwise begin where the last one ended. With a gap of g, a destination and no
    // reprint mark, the rows below the top are table 1.2g, destination 2.4g, time 3.4g, guests
    // 4.4g, order taker 5.4g and rule 6.4g. The line passed in supplies only the order taker.
    QString Head(const Line &line) {
        const double g = layout_.gap;
        y_ = layout_.top;
        QString status = print::ApplyTitleFont(canvas_, profile_);
        if (!db::IsOk(status))
            return status;
        Italicise();
        Print(layout_.titleX, title_);
        // A ticket that a service may have printed before it died comes out again marked, so the
        // cook knows it is the same order and not a second one.
        if (request_.reprint) {
            y_ += 1.2 * g;
            Print(layout_.subtitleX, kReprintMark);
        }
        y_ += 1.2 * g;
        Print(layout_.subtitleX, QStringLiteral("（") + bill_.table + QStringLiteral("）"));
        if (status = ContentFont(); !db::IsOk(status))
            return status;
        const QString time = QStringLiteral("时间：") + TimeOfDay(request_.time);
        // Both branches leave y_ on the row of the time; without a destination the time moves up
        // by one gap.
        if (settings_.destination && !request_.to.isEmpty()) {
            y_ += 1.2 * g;
            Print(layout_.contentX, QStringLiteral("打印到：") + request_.to);
            y_ += g;
        } else {
            y_ += 1.2 * g;
        }
        Print(layout_.contentX, time);
        y_ += g;
        Print(layout_.contentX, QStringLiteral("人数：") + bill_.guests);
        y_ += g;
        Print(layout_.contentX, QStringLiteral("点菜员：") + line.orderTaker);
        y_ += g;
        canvas_.PrintRule(layout_.contentX, y_);
        return db::kOk;
    }

    // y_ advances before each piece, so after the loop it rests on the name's last piece and the
    // quantity lands beside that one. The leading $ and the held mark are added before cutting and
    // so take part in the wrapping.
    void LineBlock(const Line &line, int nameWidth) {
        const double g = layout_.gap;
        QString name = QStringLiteral("$") + line.name;
        if (line.held)
            name += kHeldMark;
        for (const QString &piece : print::CutIntoLines(name, nameWidth)) {
            y_ += g;
            Print(layout_.contentX, piece);
        }
        Print(QuantityX(), KitchenQuantityText(line.quantity, line.tables) + line.unit);
        const QString method = QStringLiteral("/") + line.method;
        // A length of one means only the slash is there: the line has no cooking method and takes
        // no extra row.
        if (method.size() > 1) {
            for (const QString &piece : print::CutIntoLines(method, MethodWidth())) {
                y_ += g;
                Print(layout_.contentX + 150, piece);
            }
        }
    }

    void Count() { Print(layout_.contentX, QStringLiteral("记录总数：%1条").arg(lines_.size())); }

    // The label is cut together with the remarks and uses up part of the first row's width. A bill
    // without remarks still prints the label.
    void Remarks() {
        for (const QString &piece :
             print::CutIntoLines(QStringLiteral("备注：") + bill_.remarks, paper_.remarksWidth)) {
            y_ += layout_.gap;
            Print(layout_.contentX, piece);
        }
    }

    QString OneTicket() {
        // One head serves all lines, so the order taker shown is that of the first line, even if
        // others took later ones.
        QString status = Head(lines_.front());
        if (!db::IsOk(status))
            return status;
        for (const Line &line : lines_)
            LineBlock(line, NameWidthOneTicket());
        y_ += layout_.gap;
        canvas_.PrintRule(layout_.contentX, y_);
        if (settings_.count) {
            y_ += 1.2 * layout_.gap;
            Count();
        }
        if (settings_.remarks)
            Remarks();
        return canvas_.EndTicket();
    }

    QString TicketPerLine() {
        for (const Line &line : lines_) {
            QString status = Head(line);
            if (!db::IsOk(status))
                return status;
            LineBlock(line, MethodWidth());
            if (SettingIsYes(kPrintSerialKey)) {
                const QString serial = dining::CrossingOffSerial(line.key);
                y_ += layout_.gap;
                // DrawCode39 takes its position in margin units, so y_ is converted from twips and
                // rounded to the nearest whole unit.
                const int top = static_cast<int>(std::nearbyint(y_ / print::kTwipsPerMarginUnit));
                // The bar code is tried only when its setting is on. If it cannot be drawn, the
                // serial is printed as text on the same row, so the ticket still carries it.
                if (SettingIsYes(kSerialAsBarCodeKey) &&
                    print::DrawCode39(canvas_, serial, profile_.prleft_content, top, 20, true)) {
                    y_ += 1500;
                } else {
                    Print(layout_.contentX, QStringLiteral("划菜流水号：") + serial);
                }
            }
            // The count is that of the whole request, not of this ticket: three lines give three
            // tickets that each say 3.
            if (settings_.count) {
                y_ += layout_.gap;
                Count();
            }
            if (settings_.remarks)
                Remarks();
            // Each ticket is ended before the next Head starts. A failure stops the loop, so the
            // remaining lines are not printed in this run.
            if (status = canvas_.EndTicket(); !db::IsOk(status))
                return status;
        }
        return db::kOk;
    }

    const PrintRequest &request_;
    TicketCanvas &canvas_;
    PrinterProfile profile_;
    TicketLayout layout_;
    KindSettings settings_;
    QStringList keys_;
    std::vector<Line> lines_;
    Bill bill_;
    QString title_;
    Paper paper_;
    double y_ = 0;
};

} // namespace

// A quantity of 6 for 3 tables gives a share of 2 followed by X3. A null, unreadable or single
// table count prints the plain quantity, and since only counts above 1 reach the division, the
// divisor is never zero.
QString KitchenQuantityText(const QVariant &demany, const QVariant &dehcnum) {
    const db::Quantity quantity = db::Quantity::FromValueOrZero(demany);
    bool ok = false;
    const qlonglong tables = dehcnum.isNull() ? 1 : dehcnum.toLongLong(&ok);
    if (ok && tables > 1) {
        const auto share = db::Divide<db::Money>(quantity, db::Quantity::Whole(tables));
        return db::FormatAmount(*share) + QStringLiteral("X") + QString::number(tables);
    }
    return db::FormatAmount(quantity.as<db::Money>());
}

// The KitchenTicket lives only inside this call, so renders running at once on several printer
// threads share none of its fields.
QString RenderKitchenTicket(const PrintRequest &request, TicketCanvas &canvas) {
    return RenderSafely(request, canvas,
                        [](const PrintRequest &r, TicketCanvas &c) { return KitchenTicket(r, c).Run(); });
}

Renderer MakeKitchenTicketRenderer() {
    return MakePainterRenderer(RenderKitchenTicket);
}

} // namespace lumora::printhub
