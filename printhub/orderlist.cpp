/*
 * Turns one print request into an order list on a canvas. RenderOrderList builds an OrderList for
 * the ticket, and its Run() gathers profile, settings, bill lines and bill head into members
 * before Draw() puts anything on the canvas. Every step answers a status text, and the first one
 * that is not OK ends the run and becomes the answer. While drawing, y_ is the shared cursor that
 * the helpers move down the paper.
 */
#include "printhub/orderlist.h"

#include "db/connection.h"
#include "db/decimal.h"
#include "db/filehelpers.h"
#include "db/status.h"
#include "print/printerprofile.h"
#include "printhub/kitchenticket.h"
#include "printhub/rendering.h"

#include <QVariant>
#include <vector>

namespace lumora::printhub {

using print::PaperWidth;
using print::PrinterProfile;
using print::TicketCanvas;
using print::TicketLayout;

namespace {

const QString kHeld = QStringLiteral("等叫");

// The name and the English name are stored without blanks, so a column of blanks counts as empty
// when Draw() tests it. The quantity stays the raw column value until it is formatted.
struct Line {
    QString name;
    QString english;
    QVariant quantity;
    QString unit;
    QString method;
    bool held = false;
};

struct Bill {
    QString table;
    QString guests;
    QString waiter;
    QString remarks;
};

// Holds the state of a single ticket. Run() is meant to be called once per object, because
// ReadLines() appends to lines_ and a second run would list every line twice.
class OrderList {
public:
    OrderList(const PrintRequest &request, TicketCanvas &canvas)
        : request_(TrimmedRequest(request)), canvas_(canvas) {}

    // The order matters: ReadLines() passes on the category order that ReadSettings() stored, and
    // Draw() needs the widths that ChoosePaper() takes from the opened profile.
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
        // Everything is read before the first line is drawn, so a missing bill prints nothing.
        if (status = ReadBill(); !db::IsOk(status))
            return status;
        ChoosePaper();
        return Draw();
    }

private:
    QString ReadSettings() { return ReadKindSettings(request_.kind, kOrderListKind, &settings_); }

    // The listed lines of the bill.
    QString ReadLines() {
        QString status;
        const auto rows = ReadRequestLines(request_,
                                           QStringLiteral("d.derfnbr, s.spname_cn, s.spname_en, d.demany, "
                                                          "d.dezuofa, d.deunit, d.deqcflag"),
                                           settings_.categoryOrder, &status);
        // A null result means the read failed and status holds the reason; a result without rows
        // is no failure here and is answered by Run().
        if (!rows)
            return status;
        for (int i = 0; i < rows->recordCount(); ++i) {
            rows->moveTo(i);
            Line line;
            line.name = TrimBlanks(rows->text(QStringLiteral("spname_cn")));
            line.english = TrimBlanks(rows->text(QStringLiteral("spname_en")));
            line.quantity = rows->value(QStringLiteral("demany"));
            line.unit = rows->text(QStringLiteral("deunit"));
            line.method = rows->text(QStringLiteral("dezuofa"));
            line.held = TrimBlanks(rows->text(QStringLiteral("deqcflag"))) == kHeld;
            lines_.push_back(line);
        }
        return db::kOk;
    }

    QString ReadBill() {
        QString status;
        const auto rows = db::QueryRows(QStringLiteral("select udthtainum, udnumber, udwaiter, uddesc "
                                                       "from kovarin_dingdan where udrfnbr = ?"),
                                        {request_.billKey}, &status);
        if (!rows)
            return status;
        if (rows->recordCount() == 0)
            return QStringLiteral("没有找到帐单“%1”！").arg(request_.billKey);
        rows->moveFirst();
        bill_.table = TrimBlanks(rows->text(QStringLiteral("udthtainum")));
        bill_.guests = rows->text(QStringLiteral("udnumber"));
        bill_.waiter = TrimBlanks(rows->text(QStringLiteral("udwaiter")));
        bill_.remarks = TrimBlanks(rows->text(QStringLiteral("uddesc")));
        return db::kOk;
    }

    void ChoosePaper() { widths_ = OrderListWidthsOf(PaperOf(profile_, kOrderListKind)); }

    // Moves down first and prints second, so after the call y_ is still the line just printed and
    // more text can be set beside it.
    void Next(double x, const QString &text) {
        y_ += layout_.gap;
        canvas_.PrintLineAt(x, y_, text);
    }
    // Leaves y_ on the last piece, which is where Draw() places the quantity.
    void Cut(double x, const QString &text, int width) {
        for (const QString &piece : print::CutIntoLines(text, width))
            Next(x, piece);
    }

    QString Draw() {
        const double x = layout_.contentX;
        y_ = layout_.top;
        if (const QString status = DrawHouseHead(canvas_, profile_, layout_, request_.kind, &y_);
            !db::IsOk(status))
            return status;
        // DrawHouseHead was handed y_, so this distance counts from where it left the cursor. The
        // first line is printed directly, since Next() would add another whole gap.
        y_ += 1.2 * layout_.gap;
        canvas_.PrintLineAt(x, y_, QStringLiteral("打印时间：") + ShortDateTime(request_.time));
        Next(x, QStringLiteral("台位：") + bill_.table + QStringLiteral("  人数：") + bill_.guests);
        Next(x, QStringLiteral("服务员：") + bill_.waiter);
        Next(x, print::kRuleLine);
        for (const Line &line : lines_) {
            // The held mark is joined on before cutting, so it counts towards the width and wraps
            // with the name.
            Cut(x, line.held ? line.name + kHeldMark : line.name, widths_.name);
            const db::Quantity quantity = db::Quantity::FromValueOrZero(line.quantity);
            // Printed at the current y_, beside the last piece of the name. With a gap of 300 and
            // y_ at 1000, a name of two pieces stands at 1300 and 1600, the quantity at 1600 and
            // the method at 1900.
            canvas_.PrintLineAt(widths_.quantityX, y_,
                                db::FormatAmount(quantity.as<db::Money>()) + line.unit);
            const QString method = QStringLiteral("/") + line.method;
            // The slash is always there, so a size of 1 means the line has no cooking method and
            // nothing is printed for it.
            if (method.size() > 1)
                Cut(x + 150, method, widths_.method);
            if (settings_.english && !line.english.isEmpty())
                Cut(x, line.english, widths_.english);
        }
        Next(x, print::kRuleLine);
        // Counts bill lines, not printed lines: a dish whose name, method and English name take
        // four lines on paper still adds one.
        if (settings_.count)
            Next(x, QStringLiteral("记录总数：%1条").arg(lines_.size()));
        // The three characters of the label are cut together with the remarks, so on a 58 mm roll,
        // at 14 per line, the first line has room for 11 characters of the remarks. Empty remarks
        // still print the label.
        if (settings_.remarks)
            Cut(x, QStringLiteral("备注：") + bill_.remarks, widths_.remarks);
        return canvas_.EndTicket();
    }

    const PrintRequest request_;
    TicketCanvas &canvas_;
    PrinterProfile profile_;
    TicketLayout layout_;
    KindSettings settings_;
    std::vector<Line> lines_;
    Bill bill_;
    OrderListWidths widths_;
    double y_ = 0;
};

} // namespace

// The values follow the field order of OrderListWidths: name, method, English name, remarks, then
// the quantity's position. Reordering the struct would silently exchange the widths.
OrderListWidths OrderListWidthsOf(PaperWidth paper) {
    if (paper == PaperWidth::Roll58)
        return {10, 12, 20, 14, 2000};
    return {16, 18, 32, 20, 3100};
}

// The constructor trims the request itself, so a direct call here gets the same keys as one
// through MakeOrderListRenderer().
QString RenderOrderList(const PrintRequest &request, TicketCanvas &canvas) {
    return RenderSafely(request, canvas,
                        [](const PrintRequest &r, TicketCanvas &c) { return OrderList(r, c).Run(); });
}

Renderer MakeOrderListRenderer() {
    // The profile is opened by its key without blanks, as the list reads every column it uses.
    Renderer print = MakePainterRenderer(RenderOrderList);
    return [print](const PrintRequest &request) { return print(TrimmedRequest(request)); };
}

} // namespace lumora::printhub
