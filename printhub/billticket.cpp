/*
 * Prints a customer's bill in three forms: a pre-bill with an amount worked out here, and a
 * checkout bill and its reprint with the amounts stored at checkout. Run first reads the settings,
 * the bill, its lines and, where needed, payments and promotions into members, and only then
 * draws. Drawing runs from top to bottom along y_, and Totals relies on the sums that Items
 * gathered. With split printing on, Continue may end the ticket between two lines and go on with a
 * new part, so the drawing steps answer false when a part failed and leave the reason in status_.
 */
#include "printhub/billticket.h"

#include "db/cashrule.h"
#include "db/connection.h"
#include "db/decimal.h"
#include "db/filehelpers.h"
#include "db/printqueue.h"
#include "db/settings.h"
#include "db/status.h"
#include "print/printerprofile.h"
#include "printhub/rendering.h"

#include <QRegularExpression>
#include <QVariant>
#include <cmath>
#include <optional>
#include <vector>

namespace lumora::printhub {

using db::Money;
using db::RoundMode;
using print::PaperWidth;
using print::PrinterProfile;
using print::TicketCanvas;
using print::TicketLayout;

namespace {

// The name under which the kind's settings and the paper width are looked up.
const QString kRenderer = QStringLiteral("帐单");
const QString kYes = QStringLiteral("是");
const QString kLive = QStringLiteral("正常");
const QString kAfterDiscount = QStringLiteral("折后");
const QString kRoundHalf = QStringLiteral("四舍五入");
const QString kRoundCut = QStringLiteral("直接抹零");
const QString kGift = QStringLiteral("赠送");
const QString kInvoiced = QStringLiteral("发票已开");
const QString kFill = QStringLiteral("|");

// The pre-bill rounds to the yuan, as checkout does when it loads a bill.
const Money kYuan = Money::Whole(1);

// Where a bill's rows are: the current tables, or the history twins once it was archived.
struct BillTables {
    // Both sets have the same columns, so one statement serves either of them with only the table
    // name put in.
    QString head, lines, links, payments;
};
const BillTables kCurrentTables{QStringLiteral("kovarin_dingdan"), QStringLiteral("kovarin_detail"),
                                QStringLiteral("kovarin_screlation"), QStringLiteral("kovarin_sybb")};
const BillTables kArchivedTables{QStringLiteral("kovarin_dingdan1"), QStringLiteral("kovarin_detail1"),
                                 QStringLiteral("kovarin_screlation1"), QStringLiteral("kovarin_sybb1")};

// A line that was not returned (its return reason empty) and one that is no gift.
const QString kNotReturned = QStringLiteral("(d.deutnbr is null or d.deutnbr = '')");
// This condition and the one before it name the alias d, which the lines table must have in any
// statement that uses them.
const QString kNoGift = QStringLiteral("(d.dezsnbr is null or d.dezsnbr = '')");

// The rounding mode a setting names, as checkout reads its own; none for any other text.
std::optional<RoundMode> RoundingModeOf(const QString &setting) {
    if (setting == kRoundHalf)
        return RoundMode::HalfAwayFromZero;
    if (setting == kRoundCut)
        return RoundMode::CutToUnit;
    return std::nullopt;
}

// The status of the read is not passed on. The callers look for known words, and any other text
// leaves the option in question off.
QString Setting(const QString &key) {
    QString value;
    db::ReadIni(db::kSectionSettings, key, value);
    return value.trimmed();
}

QString AmountText(Money amount) {
    return amount.fixedText(2);
}

struct Head {
    QString table, opened, waiter, guests, settled, cashier, remark;
    // Stands for a bill without a rate of its own: 100 percent, no bill discount.
    db::Rate rate = db::Rate::Whole(100);
    bool invoiced = false;
};

struct Line {
    QString name, english;
    db::Quantity quantity;
    Money price, amount, after;
    bool gift = false;
};

struct Payment {
    QString method;
    Money net; // what the row brought in, its change taken off by the cash rule
};

// hasLines is kept apart from the amount, so that a promotion whose lines add up to zero is still
// printed.
struct Promotion {
    QString name;
    bool hasLines = false;
    Money amount;
};

// The columns and words of one paper width.
struct Paper {
    bool narrow = false;
    print::Twips headRightX = 2000; // 服务员, 收银
    ItemColumns columns;            // the item lines, the bill amount and amount before discount
    int englishWidth = 32;
    int remarkWidth = 20;
    QString rateLabel, afterLabel, roundingLabel, concessionLabel, dueLabel, receivedLabel, paymentSuffix;
};

// The 58 mm roll gets shorter labels, narrower text and no unit price column. The members not set
// for the wide paper keep the defaults of Paper.
Paper PaperFor(PaperWidth width) {
    Paper p;
    p.columns = ItemColumnsFor(width);
    if (width == PaperWidth::Roll58) {
        p.narrow = true;
        p.headRightX = 1300;
        p.englishWidth = 20;
        p.remarkWidth = 14;
        p.rateLabel = QStringLiteral("折扣：");
        p.afterLabel = QStringLiteral("折后：");
        p.roundingLabel = QStringLiteral("抹零：");
        p.concessionLabel = QStringLiteral("优惠：");
        p.dueLabel = QStringLiteral("应收：");
        p.receivedLabel = QStringLiteral("实收：");
        p.paymentSuffix = QStringLiteral("：");
        return p;
    }
    p.rateLabel = QStringLiteral("折扣率：");
    p.afterLabel = QStringLiteral("折后金额：");
    p.roundingLabel = QStringLiteral("抹零金额：");
    p.concessionLabel = QStringLiteral("优惠金额：");
    p.dueLabel = QStringLiteral("应收金额：");
    p.receivedLabel = QStringLiteral("实收金额：");
    p.paymentSuffix = QStringLiteral("金额：");
    return p;
}

// One object serves one ticket: the sums, the position and the status start fresh with it and are
// not set back, so Run is meant to be called once. The canvas is held by reference and must
// outlive the object.
class BillTicket {
public:
    BillTicket(const PrintRequest &request, TicketCanvas &canvas)
        : request_(TrimmedRequest(request)), canvas_(canvas) {}

    // The order of the reads matters. FindBill settles which tables the later reads use, the
    // kind's settings decide the order of the lines and whether promotions are read, and the paper
    // follows from the profile.
    QString Run() {
        checkout_ = request_.kind == kCheckoutBillKind || request_.kind == kReprintBillKind;
        ReadSettings();
        // Everything is read before the first line is drawn, so a bill that cannot be read prints
        // nothing.
        QString status = FindBill();
        if (!db::IsOk(status))
            return status;
        if (checkout_ && !db::IsOk(status = ReadTotals()))
            return status;
        if (status = print::OpenPrinterProfile(request_.printerKey, &profile_, &layout_); !db::IsOk(status))
            return status;
        if (status = ReadKindSettings(request_.kind, kRenderer, &kind_); !db::IsOk(status))
            return status;
        if (status = ReadLines(); !db::IsOk(status))
            return status;
        if (checkout_ && !db::IsOk(status = ReadPayments()))
            return status;
        if (kind_.promotions && !db::IsOk(status = ReadPromotions()))
            return status;
        paper_ = PaperFor(PaperOf(profile_, kRenderer));
        return Draw();
    }

private:
    void ReadSettings() {
        partLength_ = BillPartLength(Setting(kBillPartLengthKey));
        split_ = Setting(kBillSplitKey) == kYes;
        fill_ = Setting(kBillFillKey) == kYes;
        showAfter_ = Setting(kBillAmountKey) == kAfterDiscount;
        rounding_ = Setting(kBillRoundingKey);
    }

    // A bill that is not there is no failure: the status is OK and *found is false, which sends
    // FindBill on to the archive.
    QString ReadHead(const BillTables &tables, bool *found) {
        QString status;
        const auto rows =
            db::QueryRows(QStringLiteral("select udthtainum, udday, udwaiter, udnumber, udjztime, "
                                         "udssy, udzkl, udfapiao, uddesc from ") +
                              tables.head + QStringLiteral(" where udrfnbr = ?"),
                          {request_.billKey}, &status);
        if (!rows)
            return status;
        *found = rows->recordCount() > 0;
        if (!*found)
            return db::kOk;
        rows->moveFirst();
        const auto text = [&](const char *column) {
            return TrimBlanks(rows->text(QString::fromLatin1(column)));
        };
        head_.table = text("udthtainum");
        head_.opened = text("udday");
        head_.waiter = text("udwaiter");
        head_.guests = text("udnumber");
        head_.settled = text("udjztime");
        head_.cashier = text("udssy");
        head_.remark = text("uddesc");
        head_.invoiced = text("udfapiao") == kYes;
        // A bill without a rate carries no bill discount.
        if (const auto rate = db::Rate::FromValue(rows->value(QStringLiteral("udzkl"))))
            head_.rate = *rate;
        return db::kOk;
    }

    // The archive is asked only when the current tables were read without failure and do not hold
    // the bill. A failed read is reported as it is and never taken for a missing bill.
    QString FindBill() {
        bool found = false;
        QString status = ReadHead(kCurrentTables, &found);
        if (db::IsOk(status) && found) {
            tables_ = kCurrentTables;
            return status;
        }
        if (db::IsOk(status))
            status = ReadHead(kArchivedTables, &found);
        if (!db::IsOk(status))
            return status;
        if (!found)
            return QStringLiteral("没有找到帐单“%1”！").arg(request_.billKey);
        tables_ = kArchivedTables;
        return status;
    }

    QString ReadTotals() {
        QString status;
        const auto rows =
            db::QueryRows(QStringLiteral("select sum(syys) as ys, sum(syss) as ss, sum(syml) as ml "
                                         "from ") +
                              tables_.payments + QStringLiteral(" where syudnbr = ? and syflag = ?"),
                          {request_.billKey, kLive}, &status);
        if (!rows)
            return status;
        // A sum without group by gives one row even when no payment matches; its nulls then count
        // as zero.
        rows->moveFirst();
        due_ = Money::FromValueOrZero(rows->value(QStringLiteral("ys")));
        received_ = Money::FromValueOrZero(rows->value(QStringLiteral("ss")));
        roundingTotal_ = Money::FromValueOrZero(rows->value(QStringLiteral("ml")));
        return db::kOk;
    }

    // Returned lines are left out by the statement, while gifts come along and are marked. The
    // category table is joined only when its order is wanted, and within a category the line's key
    // decides.
    QString ReadLines() {
        QString sql = QStringLiteral("select s.spname_cn, s.spname_en, d.demany, d.deprice, d.dejiajia, "
                                     "d.dejine, d.dezhjine, d.dezsnbr from ") +
                      tables_.lines + QStringLiteral(" d join kovarin_sp s on s.sprfnbr = d.despnbr ");
        if (kind_.categoryOrder)
            sql += QStringLiteral("join kovarin_splb c on c.usrfnbr = s.spusnbr ");
        sql += QStringLiteral("where d.deudnbr = ? and ") + kNotReturned + QStringLiteral(" order by ");
        sql += kind_.categoryOrder ? QStringLiteral("c.usorder, d.derfnbr") : QStringLiteral("d.derfnbr");
        QString status;
        const auto rows = db::QueryRows(sql, {request_.billKey}, &status);
        if (!rows)
            return status;
        lines_.reserve(rows->recordCount());
        for (int i = 0; i < rows->recordCount(); ++i) {
            rows->moveTo(i);
            const auto money = [&](const char *column) {
                return Money::FromValueOrZero(rows->value(QString::fromLatin1(column)));
            };
            Line line;
            line.name = TrimBlanks(rows->text(QStringLiteral("spname_cn")));
            line.english = TrimBlanks(rows->text(QStringLiteral("spname_en")));
            line.quantity = db::Quantity::FromValueOrZero(rows->value(QStringLiteral("demany")));
            // The unit price shown is deprice and dejiajia together.
            line.price = money("deprice") + money("dejiajia");
            line.amount = money("dejine");
            line.after = money("dezhjine");
            line.gift = !TrimBlanks(rows->text(QStringLiteral("dezsnbr"))).isEmpty();
            lines_.push_back(line);
        }
        return db::kOk;
    }

    // The payment rows in the order checkout wrote them, each shown net of change by the cash rule, so
    // that the lines add up to what was received.
    QString ReadPayments() {
        QString status;
        const auto rows =
            db::QueryRows(QStringLiteral("select syfkfs, syfkjine, syzhl from ") + tables_.payments +
                              QStringLiteral(" where syudnbr = ? and syflag = ? order by syrfnbr"),
                          {request_.billKey, kLive}, &status);
        if (!rows)
            return status;
        std::vector<db::PaymentRow> paid;
        paid.reserve(rows->recordCount());
        for (int i = 0; i < rows->recordCount(); ++i) {
            rows->moveTo(i);
            paid.push_back({rows->text(QStringLiteral("syfkfs")),
                            Money::FromValueOrZero(rows->value(QStringLiteral("syfkjine"))),
                            Money::FromValueOrZero(rows->value(QStringLiteral("syzhl")))});
        }
        // The cash rule gets all the rows at once, so they are collected first. Its results are
        // matched to the payments by index.
        const std::vector<Money> net = db::NetOfChange(paid);
        for (std::size_t i = 0; i < paid.size(); ++i)
            payments_.push_back({paid[i].method, net[i]});
        return db::kOk;
    }

    QString ReadPromotions() {
        QString status;
        const auto types = db::QueryRows(
            QStringLiteral("select cxrfnbr, cxname from kovarin_cxlb order by cxrfnbr"), {}, &status);
        if (!types)
            return status;
        // The statement is built once and run for each promotion type with only the last key
        // changed. With exists, a line linked to the same promotion twice is still counted once.
        const QString sql = QStringLiteral("select count(*) as n, sum(d.dezhjine) as amount from ") +
                            tables_.lines + QStringLiteral(" d where d.deudnbr = ? and ") + kNotReturned +
                            QStringLiteral(" and ") + kNoGift +
                            QStringLiteral(" and exists (select 1 from ") + tables_.links +
                            QStringLiteral(" l where l.scdenbr = d.derfnbr and l.sccxnbr = ?)");
        for (int i = 0; i < types->recordCount(); ++i) {
            types->moveTo(i);
            const auto sums =
                db::QueryRows(sql, {request_.billKey, types->value(QStringLiteral("cxrfnbr"))}, &status);
            if (!sums)
                return status;
            sums->moveFirst();
            Promotion p;
            p.name = types->text(QStringLiteral("cxname"));
            // Types without lines are kept as well; Closing passes over them.
            p.hasLines = sums->value(QStringLiteral("n")).toLongLong() > 0;
            p.amount = Money::FromValueOrZero(sums->value(QStringLiteral("amount")));
            promotions_.push_back(p);
        }
        return db::kOk;
    }

    // ---- drawing ----

    void At(print::Twips x, const QString &text) { canvas_.PrintLineAt(x, y_, text); }
    // Steps down first and then draws, so y_ is always the height of the line just drawn. An At
    // that follows adds to that same line.
    void Next(const QString &text) {
        y_ += layout_.gap;
        At(layout_.contentX, text);
    }
    // Afterwards y_ is at the last piece, so whatever At adds next stands beside the end of the
    // text and not its beginning.
    void NextPieces(const QString &text, int width) {
        for (const QString &piece : print::CutIntoLines(text, width))
            Next(piece);
    }
    void Rule() { Next(print::kRuleLine); }
    // A line in 16 points bold; the font is as before afterwards, and one blank step follows.
    void Large(const QString &text) {
        const print::TicketFont before = canvas_.Font();
        print::TicketFont large = before;
        large.points = 16;
        large.bold = true;
        canvas_.SetFont(large);
        Next(text);
        canvas_.SetFont(before);
        y_ += layout_.gap;
    }

    // Ends the part when split printing is on and the line just drawn lies below the part length;
    // the next part goes on one line step from its top, without title or head. False when the part
    // did not print; its reason is in status_.
    bool Continue() {
        // With a part length of 3000 a line at 3000 still belongs to the part, while one at 3200
        // ends it.
        if (!split_ || y_ <= partLength_)
            return true;
        // The mark that the bill goes on is drawn below the part length, so a part is longer than
        // the setting by at least this step.
        Next(kBillContinues);
        status_ = canvas_.EndTicket();
        y_ = 0;
        return db::IsOk(status_);
    }

    QString Draw() {
        if (QString status = Title(); !db::IsOk(status))
            return status;
        HeadLines();
        // The order is fixed, as Totals needs the sums from Items. The first step that answers
        // false stops the drawing, and status_ then holds its reason.
        if (!Items() || !Totals() || !Closing())
            return status_;
        // A part that ended on the ticket's very last line leaves nothing for a last, blank one.
        return canvas_.TicketStarted() ? canvas_.EndTicket() : QString(db::kOk);
    }

    QString Title() {
        y_ = layout_.top;
        if (const QString status = DrawHouseHead(canvas_, profile_, layout_, request_.kind, &y_);
            !db::IsOk(status))
            return status;
        // The step is made here because HeadLines draws its first line with At, which does not
        // move down by itself.
        y_ += 1.2 * layout_.gap;
        return db::kOk;
    }

    void HeadLines() {
        const print::Twips c = layout_.contentX;
        At(c, QStringLiteral("打印时间：") + ShortDateTime(request_.time));
        Next(QStringLiteral("开单时间：") + ShortDateTime(head_.opened));
        if (checkout_)
            Next(QStringLiteral("结帐时间：") + ShortDateTime(head_.settled));
        // Skips the first eight characters of the key and shows the next six: "20240501000123"
        // gives "000123". A key of eight characters or fewer leaves the label alone.
        Next(QStringLiteral("帐单号：") + request_.billKey.mid(8, 6));
        Next(QStringLiteral("台位：") + head_.table);
        // Drawn with At, so it shares the line with the table; the cashier shares the line with
        // the guests in the same way.
        At(c + paper_.headRightX, QStringLiteral("服务员：") + head_.waiter);
        Next(QStringLiteral("人数：") + head_.guests);
        At(c + paper_.headRightX, QStringLiteral("收银：") + head_.cashier);
        Rule();
        Next(QStringLiteral("品名"));
        if (!paper_.narrow)
            At(c + paper_.columns.priceX, QStringLiteral("单价"));
        At(c + paper_.columns.quantityX, QStringLiteral("数量"));
        At(c + paper_.columns.lineAmountX, QStringLiteral("金额"));
    }

    bool Items() {
        const print::Twips c = layout_.contentX;
        for (const Line &line : lines_) {
            // The name is cut into pieces of width 7 to stay clear of the number columns, which
            // are filled in beside its last piece.
            NextPieces(line.name, 7);
            if (!paper_.narrow)
                At(c + paper_.columns.priceX, AmountText(line.price));
            At(c + paper_.columns.quantityX, db::FormatAmount(line.quantity.as<Money>()));
            // A gift shows the word in place of an amount and goes into neither sum, so it changes
            // neither the bill amount nor the discount.
            if (line.gift) {
                At(c + paper_.columns.lineAmountX, kGift);
            } else {
                At(c + paper_.columns.lineAmountX, AmountText(showAfter_ ? line.after : line.amount));
                // Both sums are kept whichever amount is shown, because Totals compares them.
                lineSum_ += line.amount;
                afterSum_ += line.after;
            }
            if (kind_.english && !line.english.isEmpty())
                NextPieces(line.english, paper_.englishWidth);
            // Checked once per item, after its last line, so a name, its numbers and its English
            // text stay on one part.
            if (!Continue())
                return false;
        }
        Rule();
        return Continue();
    }

    bool Totals() {
        const print::Twips c = layout_.contentX;
        // The bill amount uses the same choice of column as the item lines, so the lines above add
        // up to it.
        const Money shown = showAfter_ ? afterSum_ : lineSum_;
        Next(QStringLiteral("帐单金额："));
        At(c + paper_.columns.billAmountX, AmountText(shown));
        if (!Continue())
            return false;
        // The lines about the discount appear only when it changed the sum.
        if (afterSum_ != lineSum_) {
            Next(QStringLiteral("折前金额："));
            At(c + paper_.columns.billAmountX, AmountText(lineSum_));
            Next(paper_.rateLabel + head_.rate.fixedText(0) + QStringLiteral("%"));
            At(c + paper_.columns.rightX, paper_.afterLabel + AmountText(afterSum_));
        }
        if (!Continue())
            return false;
        // The pre-bill rounds the discounted sum to the yuan by checkout's rule, so it shows what
        // checkout will charge; the checkout bill and the reprint show what checkout stored.
        QString roundingText;
        Money concession, due = afterSum_;
        if (!checkout_) {
            if (const auto mode = RoundingModeOf(rounding_)) {
                // For 100.00 before and 88.60 after discount, rounding half gives 89.00 due, -0.40
                // of rounding and 11.00 of concession. Cutting gives 88.00, 0.60 and 12.00. The
                // concession thus holds both the discount and the rounding.
                due = afterSum_.rounded(kYuan, *mode);
                roundingText = paper_.roundingLabel + AmountText(afterSum_ - due);
            } else {
                // Without a known rounding mode, due keeps the discounted sum to the cent.
                roundingText = paper_.roundingLabel + QStringLiteral("0.00");
            }
            concession = lineSum_ - due;
        } else {
            roundingText = paper_.roundingLabel + AmountText(roundingTotal_);
            // Here both amounts come from the payment rows, not from the sums of the lines.
            concession = due_ - received_;
        }
        y_ += layout_.gap;
        At(c, roundingText);
        At(c + paper_.columns.rightX, paper_.concessionLabel + AmountText(concession));
        if (!Continue())
            return false;
        // No check of the part length follows the large line here; the first one comes in Closing.
        if (checkout_)
            Large(paper_.receivedLabel + AmountText(received_));
        else
            Large(paper_.dueLabel + AmountText(due));
        return true;
    }

    bool Closing() {
        if (checkout_) {
            for (const Payment &p : payments_) {
                Next(p.method + paper_.paymentSuffix + AmountText(p.net));
                if (!Continue())
                    return false;
            }
            // When the bill has no payment rows, this is the check that follows the large amount.
            if (!Continue())
                return false;
            if (head_.invoiced)
                Next(kInvoiced);
        }
        // The narrow paper may end its part before this rule; on the wide one the rule is drawn
        // first.
        if (paper_.narrow && !Continue())
            return false;
        Rule();
        if (kind_.promotions) {
            for (const Promotion &p : promotions_) {
                if (p.hasLines)
                    Next(QStringLiteral("参与") + p.name + QStringLiteral("金额：") + AmountText(p.amount));
                if (!Continue())
                    return false;
            }
            // This second rule is drawn even when no promotion had lines.
            Rule();
        }
        if (!Continue())
            return false;
        if (kind_.remarks) {
            // The label is cut together with the remark and takes up part of the first piece. An
            // empty remark still prints its label.
            NextPieces(QStringLiteral("备注：") + head_.remark, paper_.remarkWidth);
            Rule();
        }
        // The welcome text comes before the support text, and a failure in the first keeps the
        // second from being drawn.
        if (!ClosingText(kBillWelcomeSwitchKey, kBillWelcomeTextKey) ||
            !ClosingText(kBillSupportSwitchKey, kBillSupportTextKey))
            return false;
        if (split_ && fill_) {
            // Pads the last part towards the length of the others; on the narrow paper the filling
            // stops 900 twips earlier. Each turn draws one line, so the last may lie up to a step
            // past the limit.
            const print::Twips limit = partLength_ - (paper_.narrow ? 900 : 0);
            // A line step of zero or less would never reach the limit.
            while (layout_.gap > 0 && y_ < limit)
                Next(kFill);
        }
        return true;
    }

    // A text of config.ini printed when its switch is "是": one line per piece of its "###"-joined
    // value, closed by the rule.
    bool ClosingText(const QString &switchKey, const QString &textKey) {
        QString value;
        // A switch that cannot be read counts as off and the bill goes on without the text. Once
        // the switch is on, a text that cannot be read stops the ticket instead.
        if (!db::IsOk(db::ReadIni(db::kSectionSettings, switchKey, value)) || value.trimmed() != kYes)
            return true;
        value.clear();
        if (status_ = db::ReadIni(db::kSectionSettings, textKey, value); !db::IsOk(status_))
            return false;
        // An empty text prints nothing but the closing rule.
        if (!value.isEmpty()) {
            for (const QString &piece : db::UnpackTicketFields(value)) {
                Next(piece);
                if (!Continue())
                    return false;
            }
        }
        Rule();
        return true;
    }

    const PrintRequest request_;
    TicketCanvas &canvas_;
    bool checkout_ = false;
    // settings of config.ini
    print::Twips partLength_ = 0;
    bool split_ = false, fill_ = false, showAfter_ = false;
    QString rounding_;
    // what was read
    BillTables tables_ = kCurrentTables;
    Head head_;
    // Filled by ReadTotals only; they stay zero for a pre-bill, which does not use them.
    Money due_, received_, roundingTotal_;
    PrinterProfile profile_;
    TicketLayout layout_;
    KindSettings kind_;
    std::vector<Line> lines_;
    std::vector<Payment> payments_;
    std::vector<Promotion> promotions_;
    Paper paper_;
    // while drawing
    Money lineSum_, afterSum_;
    // The height of the line last drawn, counted from the top of the current part; Continue sets
    // it back to 0 for the next one.
    print::Twips y_ = 0;
    // Carries the reason whenever a drawing step answers false, since those steps return only a
    // bool.
    QString status_ = db::kOk;
};

} // namespace

// Takes the number at the start of the setting and ignores what follows, so "12.5cm" gives 12500
// thousandths and 625 twips, while "12.25" gives 612.5 and is rounded to 612. A text that does not
// start with a number gives 0.
print::Twips BillPartLength(const QString &setting) {
    // Static, so the pattern is compiled only on the first call.
    static const QRegularExpression leading(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch match = leading.match(setting.trimmed());
    if (!match.hasMatch())
        return 0;
    // At most eleven whole digits are read; a longer number stands for no part length.
    const auto number = db::Quantity::Parse(match.captured(0));
    if (!number)
        return 0;
    // Thousandths times 50, to whole twips; nearbyint takes a half to the even neighbour.
    return std::nearbyint(static_cast<double>(number->units()) * print::kTwipsPerMarginUnit /
                          static_cast<double>(db::Quantity::kUnit));
}

// A new BillTicket is made for each request, so no sum or position is carried from one bill to the
// next.
QString RenderBill(const PrintRequest &request, TicketCanvas &canvas) {
    return RenderSafely(request, canvas,
                        [](const PrintRequest &r, TicketCanvas &c) { return BillTicket(r, c).Run(); });
}

Renderer MakeBillRenderer() {
    // The profile is opened by its key without blanks, as the bill reads every column it uses.
    Renderer print = MakePainterRenderer(RenderBill);
    // The inner renderer is captured by value, because the returned function goes on living after
    // this one has ended.
    return [print](const PrintRequest &request) { return print(TrimmedRequest(request)); };
}

} // namespace lumora::printhub
