/*
 * Prints two kinds of member paper: the consumption detail of a list of bills, and the statement
 * of one member's records over a period. Both classes work in the same order: open the printer
 * profile, read the period, choose the columns for the paper, load the rows into plain structs,
 * then draw. A failed read therefore returns its reason before either class has drawn a line.
 * Reasons travel as status strings, and the first one that is not OK ends the run. While drawing,
 * y_ is the shared cursor: At prints at it without moving it, so the order of the steps decides
 * the layout.
 */
#include "printhub/membertickets.h"

#include "db/cashrule.h"
#include "db/connection.h"
#include "db/decimal.h"
#include "db/status.h"
#include "print/printerprofile.h"
#include "printhub/rendering.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <optional>
#include <vector>

namespace lumora::printhub {

using db::Money;
using print::PaperWidth;
using print::PrinterProfile;
using print::TicketCanvas;
using print::TicketLayout;

namespace {

// Bound against the flag columns syflag, jdflag, czflag and jfflag, so a payment or record with
// another flag reaches neither the paper nor its totals.
const QString kLive = QStringLiteral("正常");
const QString kGift = QStringLiteral("赠送");
// What the notes in the daily log are headed by.
const QString kDetailRenderer = QStringLiteral("消费明细");
const QString kStatementRenderer = QStringLiteral("会员单据");

// Statement records of points pass through here too, so they print with two decimals, while the
// accumulated points at the foot are printed with none.
QString MoneyText(Money amount) {
    return amount.fixedText(2);
}

// ---- the period ----

struct Period {
    // Filled only when ReadPeriod succeeds. The queries compare with >= and <=, so a record
    // exactly on either end belongs to the period.
    QDateTime start, end;
};

// The request's period "start#end"; further pieces are not read. Answers "OK" or why it is no period.
QString ReadPeriod(const QString &to, Period *period) {
    // "2024-03-01 00:00:00#2024-03-31 23:59:59#x" gives three pieces, and x is ignored. Without
    // any "#" value(1) yields an empty string instead of failing, and the check below reports the
    // missing end.
    const QStringList pieces = to.split(QLatin1Char('#'));
    const QString start = pieces.value(0).trimmed();
    const QString end = pieces.value(1).trimmed();
    if (pieces.size() < 2 || start.isEmpty() || end.isEmpty())
        return QStringLiteral("时段“%1”缺少开始时间或截止时间，不能打印！").arg(to);
    for (const QString &piece : {start, end})
        if (!PeriodTime(piece).isValid())
            return QStringLiteral("时段中的“%1”不是日期时间，不能打印！").arg(piece);
    // Written after both pieces have passed, so a refused period leaves the caller's struct as it
    // was.
    period->start = PeriodTime(start);
    period->end = PeriodTime(end);
    return db::kOk;
}

// Seconds are dropped on paper but still count in the queries: an end of 23:59:59 prints as 23:59.
QString PeriodText(const QDateTime &at) {
    return at.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// "yy-MM-dd" of a stored date or date-time ("yyyy-mm-dd", "yyyy-mm-dd hh:mm:ss"); as stored otherwise.
QString ShortDay(const QString &stored) {
    // Ten characters cover the date part alone, so "2024-03-05 18:20:00" and "2024-03-05T18:20:00"
    // both become "24-03-05". "2024/03/05" does not parse and is printed unchanged.
    const QDate day = QDate::fromString(stored.trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
    return day.isValid() ? day.toString(QStringLiteral("yy-MM-dd")) : stored;
}

// ---- the consumption detail ----

// Where a bill's rows are: the current tables, or the history twins once it was archived.
struct BillTables {
    // The three names are passed around as one set, so a bill's head, lines and payments come from
    // the same side and are not mixed between current and archived rows.
    QString head, lines, payments;
};
const BillTables kCurrentTables{QStringLiteral("kovarin_dingdan"), QStringLiteral("kovarin_detail"),
                                QStringLiteral("kovarin_sybb")};
const BillTables kArchivedTables{QStringLiteral("kovarin_dingdan1"), QStringLiteral("kovarin_detail1"),
                                 QStringLiteral("kovarin_sybb1")};

// One printed item. price is the unit price with its surcharge added; amount and after are the
// line's money before and after discount, and their sums give the bill's average rate.
struct DetailLine {
    QString name, english;
    Money price;
    db::Quantity quantity;
    Money amount, after;
    bool gift = false;
};

struct DetailPayment {
    QString method;
    Money amount;
};

// One bill as loaded, ready to draw without further queries. opened and settled stay in their
// stored text form until DrawBill shortens them.
struct DetailBill {
    QString key, opened, settled;
    std::vector<DetailLine> lines;
    std::vector<DetailPayment> payments;
    // Each is a sum over the bill's payment rows, added up in ReadPayments; none is read from the
    // bill head.
    Money rounding, received, tendered, change;
};

// The columns and words of one paper width.
struct DetailPaper {
    bool narrow = false;
    ItemColumns columns;
    int nameWidth = 10;
    int englishWidth = 32;
    int rateDecimals = 2;
    QString rateLabel = QStringLiteral("平均折扣率：");
    QString afterLabel = QStringLiteral("折后金额：");
    QString roundingLabel = QStringLiteral("抹零金额：");
    QString receivedLabel = QStringLiteral("实收金额：");
    QString tenderedLabel = QStringLiteral("收进金额：");
    QString changeLabel = QStringLiteral("找零金额：");
    QString paymentSuffix = QStringLiteral("金额：");
};

// The member defaults of DetailPaper serve every width except Roll58, which only takes its columns
// from ItemColumnsFor there. Roll58 has no unit price column, cuts names at 7 instead of 10,
// prints the rate without decimals and uses shorter labels, since two labelled amounts share one
// line.
DetailPaper DetailPaperFor(PaperWidth width) {
    DetailPaper p;
    p.columns = ItemColumnsFor(width);
    if (width != PaperWidth::Roll58)
        return p;
    p.narrow = true;
    p.nameWidth = 7;
    p.englishWidth = 20;
    p.rateDecimals = 0;
    p.rateLabel = QStringLiteral("折扣：");
    p.afterLabel = QStringLiteral("折后：");
    p.roundingLabel = QStringLiteral("抹零：");
    p.receivedLabel = QStringLiteral("实收：");
    p.tenderedLabel = QStringLiteral("收进：");
    p.changeLabel = QStringLiteral("找零：");
    p.paymentSuffix = QStringLiteral("：");
    return p;
}

// Meant for one Run per object, because bills_ and y_ keep what a run leaves in them. The request
// is held as a trimmed copy, but the canvas is a reference and must outlive the object.
class ConsumptionDetail {
public:
    ConsumptionDetail(const PrintRequest &request, TicketCanvas &canvas)
        : request_(TrimmedRequest(request)), canvas_(canvas) {}

    // The order matters: PaperOf needs the opened profile_, and ReadLines needs settings_ to
    // choose its sorting, so both must be filled before the first ReadBill.
    QString Run() {
        QString status = print::OpenPrinterProfile(request_.printerKey, &profile_, &layout_);
        if (!db::IsOk(status))
            return status;
        if (status = ReadPeriod(request_.to, &period_); !db::IsOk(status))
            return status;
        if (status = ReadKindSettings(request_.kind, kDetailRenderer, &settings_); !db::IsOk(status))
            return status;
        paper_ = DetailPaperFor(PaperOf(profile_, kDetailRenderer));
        // Every bill is read before the first line is drawn: one that cannot be read prints nothing.
        for (const QString &key : request_.billKey.split(QLatin1Char('#'))) {
            // A list such as "A#B#" ends in an empty piece, which is skipped. Keys are not
            // compared with each other, so a key named twice is read, printed and totalled twice.
            if (key.isEmpty())
                continue;
            DetailBill bill;
            bill.key = key;
            if (status = ReadBill(&bill); !db::IsOk(status))
                return status;
            bills_.push_back(std::move(bill));
        }
        return Draw();
    }

private:
    // No row is still an OK status with found set to false. That lets ReadBill tell a bill that is
    // absent here from a query that failed.
    QString ReadHead(const BillTables &tables, DetailBill *bill, bool *found) {
        QString status;
        // A placeholder cannot stand for a table name, so the name is joined in from the constants
        // above, while the bill key, which comes from the request, is bound as a value.
        const auto rows = db::QueryRows(QStringLiteral("select udday, udjztime from ") + tables.head +
                                            QStringLiteral(" where udrfnbr = ?"),
                                        {bill->key}, &status);
        if (!rows)
            return status;
        *found = rows->recordCount() > 0;
        if (*found) {
            rows->moveFirst();
            bill->opened = rows->text(QStringLiteral("udday"));
            bill->settled = rows->text(QStringLiteral("udjztime"));
        }
        return db::kOk;
    }

    // Looks in the current tables first and turns to the archive only when that query succeeded
    // without a row. A failed query ends the read, so a database error is not reported as a bill
    // that was not found.
    QString ReadBill(DetailBill *bill) {
        bool found = false;
        const BillTables *tables = &kCurrentTables;
        QString status = ReadHead(*tables, bill, &found);
        if (db::IsOk(status) && !found) {
            tables = &kArchivedTables;
            status = ReadHead(*tables, bill, &found);
        }
        if (!db::IsOk(status))
            return status;
        if (!found)
            return QStringLiteral("没有找到帐单“%1”！").arg(bill->key);
        // tables now points to the set in which the head was found, and the lines and payments
        // must be read from that same set.
        if (status = ReadLines(*tables, bill); !db::IsOk(status))
            return status;
        return ReadPayments(*tables, bill);
    }

    // The lines that were not returned, with their items (a line whose item, or in category order
    // whose item's category, has no row is not listed).
    QString ReadLines(const BillTables &tables, DetailBill *bill) {
        // coalesce treats a null deutnbr like an empty one, so both count as not returned. A plain
        // comparison with '' would drop the null rows, as null equals nothing in SQL.
        QString sql = QStringLiteral("select s.spname_cn, s.spname_en, d.demany, d.deprice, d.dejiajia, "
                                     "d.dejine, d.dezhjine, d.dezsnbr from ") +
                      tables.lines + QStringLiteral(" d join kovarin_sp s on s.sprfnbr = d.despnbr ");
        if (settings_.categoryOrder)
            sql += QStringLiteral("join kovarin_splb c on c.usrfnbr = s.spusnbr ");
        sql += QStringLiteral("where d.deudnbr = ? and coalesce(d.deutnbr, '') = '' order by ");
        // derfnbr also ranks the lines within one category, so items sharing a usorder keep a
        // fixed sequence from one printing to the next.
        sql += settings_.categoryOrder ? QStringLiteral("c.usorder, d.derfnbr") : QStringLiteral("d.derfnbr");
        QString status;
        const auto rows = db::QueryRows(sql, {bill->key}, &status);
        if (!rows)
            return status;
        for (int i = 0; i < rows->recordCount(); ++i) {
            rows->moveTo(i);
            const auto money = [&](const char *column) {
                return Money::FromValueOrZero(rows->value(QString::fromLatin1(column)));
            };
            DetailLine line;
            line.name = TrimBlanks(rows->text(QStringLiteral("spname_cn")));
            line.english = TrimBlanks(rows->text(QStringLiteral("spname_en")));
            // A deprice of 20.00 with a dejiajia of 3.00 prints as a unit price of 23.00. The
            // line's amount is taken as stored and not recalculated from this price and the
            // quantity.
            line.price = money("deprice") + money("dejiajia");
            line.quantity = db::Quantity::FromValueOrZero(rows->value(QStringLiteral("demany")));
            line.amount = money("dejine");
            line.after = money("dezhjine");
            // Only whether dezsnbr is filled counts, not what it holds; a value made of blanks is
            // trimmed away and leaves an ordinary line.
            line.gift = !TrimBlanks(rows->text(QStringLiteral("dezsnbr"))).isEmpty();
            bill->lines.push_back(line);
        }
        return db::kOk;
    }

    // Keeps each payment for its own printed line and adds its four amounts to the bill's sums in
    // the same pass. It adds to what the bill holds, so it must run once per DetailBill.
    QString ReadPayments(const BillTables &tables, DetailBill *bill) {
        QString status;
        const auto rows = db::QueryRows(
            QStringLiteral("select syfkfs, syfkjine, syss, syml, syzhl from ") + tables.payments +
                QStringLiteral(" where syudnbr = ? and syflag = ? order by syrfnbr"),
            {bill->key, kLive}, &status);
        if (!rows)
            return status;
        for (int i = 0; i < rows->recordCount(); ++i) {
            rows->moveTo(i);
            const auto money = [&](const char *column) {
                return Money::FromValueOrZero(rows->value(QString::fromLatin1(column)));
            };
            DetailPayment payment{rows->text(QStringLiteral("syfkfs")), money("syfkjine")};
            // Two rows with a syfkjine of 50 and 100 and a syzhl of 0 and 4 give 150 tendered and
            // 4 change. The payment lines print the amounts as tendered, before change.
            bill->tendered += payment.amount;
            bill->received += money("syss");
            bill->rounding += money("syml");
            bill->change += money("syzhl");
            bill->payments.push_back(payment);
        }
        return db::kOk;
    }

    // ---- drawing ----

    void At(print::Twips x, const QString &text) { canvas_.PrintLineAt(x, y_, text); }
    // Moves down one step and then prints at the content margin. A following At with another x
    // lands on the same line, which is how the columns and the right-hand amounts are placed.
    void Next(const QString &text) {
        y_ += layout_.gap;
        At(layout_.contentX, text);
    }

    // DrawHouseHead receives the cursor by address, so everything below follows from where the
    // head ended. If it fails, the ticket is not ended here and its reason is returned.
    QString Draw() {
        const print::Twips s = layout_.gap;
        const print::Twips c = layout_.contentX;
        y_ = layout_.top;
        if (const QString status = DrawHouseHead(canvas_, profile_, layout_, request_.kind, &y_);
            !db::IsOk(status))
            return status;
        y_ += 1.2 * s;
        At(c, QStringLiteral("开始时间：") + PeriodText(period_.start));
        Next(QStringLiteral("截止时间：") + PeriodText(period_.end));
        // A fixed distance in twips, 600 being 30 points, which does not grow or shrink with the
        // layout's gap as the other steps here do.
        y_ += 600;
        Money total;
        for (const DetailBill &bill : bills_) {
            DrawBill(bill);
            // The grand total adds what was received (syss), not what was tendered, so it matches
            // the sum of the received amounts printed under the bills.
            total += bill.received;
        }
        Next(QStringLiteral("实收金额合计：") + MoneyText(total));
        return canvas_.EndTicket();
    }

    void DrawBill(const DetailBill &bill) {
        const print::Twips s = layout_.gap;
        const print::Twips c = layout_.contentX;
        const DetailPaper &p = paper_;
        y_ += 1.2 * s;
        // Prints six characters from the ninth on: the key "20240305000127" appears as "000127". A
        // key of eight characters or fewer leaves nothing after the label.
        At(c, QStringLiteral("帐单号：") + bill.key.mid(8, 6));
        Next(QStringLiteral("开单时间：") + ShortDateTime(bill.opened));
        Next(QStringLiteral("结帐时间：") + ShortDateTime(bill.settled));
        Next(print::kRuleLine);
        Next(QStringLiteral("品名"));
        if (!p.narrow)
            At(c + p.columns.priceX, QStringLiteral("单价"));
        At(c + p.columns.quantityX, QStringLiteral("数量"));
        At(c + p.columns.lineAmountX, QStringLiteral("金额"));
        // Next adds a step of its own, so the first item stands two steps below the column heads.
        y_ += s;
        Money lineSum, afterSum;
        for (const DetailLine &line : bill.lines) {
            // Each piece moves the cursor, so price, quantity and amount stand beside the last
            // piece of the name: a name cut in three has its figures on the third line.
            for (const QString &piece : print::CutIntoLines(line.name, p.nameWidth))
                Next(piece);
            if (!p.narrow)
                At(c + p.columns.priceX, line.price.text());
            At(c + p.columns.quantityX, line.quantity.text());
            // A gift prints the word in place of its amount and stays out of both sums, so it does
            // not shift the rate. A line of 100.00 reduced to 80.00 beside a gift of 30.00 gives a
            // bill amount of 100.00 and a rate of 80%.
            if (line.gift) {
                At(c + p.columns.lineAmountX, kGift);
            } else {
                At(c + p.columns.lineAmountX, MoneyText(line.amount));
                lineSum += line.amount;
                afterSum += line.after;
            }
            if (settings_.english && !line.english.isEmpty())
                for (const QString &piece : print::CutIntoLines(line.english, p.englishWidth))
                    Next(piece);
        }
        Next(print::kRuleLine);
        Next(QStringLiteral("帐单金额："));
        At(c + p.columns.billAmountX, MoneyText(lineSum));
        // The average discount of the lines; a bill without amounts counts as undiscounted. A percent
        // of an amount, which may pass a discount rate's range (a bill discounted upwards), to the fen.
        const db::Money rate = db::Divide<db::Money>(afterSum * 100, lineSum).value_or(db::Money::Whole(100));
        // With 80.00 before and 72.00 after discount the rate is 72.00 * 100 / 80.00 = 90, printed
        // as "90.00%", or as "90%" on the narrow roll.
        DrawRate(p.rateLabel, rate.fixedText(p.rateDecimals) + QStringLiteral("%"),
                 p.afterLabel + MoneyText(afterSum));
        Next(p.roundingLabel + MoneyText(bill.rounding));
        At(c + p.columns.rightX, p.receivedLabel + MoneyText(bill.received));
        Next(p.tenderedLabel + MoneyText(bill.tendered));
        At(c + p.columns.rightX, p.changeLabel + MoneyText(bill.change));
        for (const DetailPayment &payment : bill.payments)
            Next(payment.method + p.paymentSuffix + MoneyText(payment.amount));
        y_ += 200;
    }

    // The rate's line: its label and value at the content margin, the discounted amount in the right-hand
    // column. A value that would reach that column goes to the next line, at the x it had after its
    // label, and the lines after it follow one step lower.
    void DrawRate(const QString &label, const QString &value, const QString &right) {
        // With rightX 2000 twips past the margin and a label 1100 wide, a value of 700 ends at
        // 1800 and stays on the line. A value of 900 ends at 2000, which already counts as
        // reaching the column, and moves down.
        const print::Twips c = layout_.contentX;
        const print::Twips rightX = c + paper_.columns.rightX;
        const print::Twips valueX = c + canvas_.TextWidth(label);
        y_ += layout_.gap;
        if (valueX + canvas_.TextWidth(value) < rightX) {
            At(c, label + value);
            At(rightX, right);
            return;
        }
        At(c, label);
        At(rightX, right);
        // The cursor stays on the value's line, so the rounding line printed next starts below it
        // and does not overprint it.
        y_ += layout_.gap;
        At(valueX, value);
    }

    const PrintRequest request_;
    TicketCanvas &canvas_;
    PrinterProfile profile_;
    TicketLayout layout_;
    Period period_;
    KindSettings settings_;
    DetailPaper paper_;
    std::vector<DetailBill> bills_;
    print::Twips y_ = 0;
};

// ---- the member statements ----

// How one kind of statement differs from the others.
struct StatementDesign {
    // Must equal the request's kind exactly, as DesignOf compares the texts. It also selects the
    // query in RecordQuery and is handed to DrawHouseHead.
    QString kind;
    bool wrapped = false;   // a middle column cut into pieces (method or redemption type)
    QString middleHeader;   // wrapped kinds only
    QString amountHeader;   // at the third column (wrapped) or the amount column
    QString totalLabel;     // "金额合计：" ...
    bool creditLine = true; // "最大挂帐金额："
    bool topUp = false;     // balance lines one step apart at the content margin
    QString what;           // what a record is, for the reason of a record that cannot be printed
};

// The list is built at the first call and lives until the program ends, so the pointers DesignOf
// hands out stay valid. Entries are filled by position, so a field added to StatementDesign must
// keep its place in each of the four rows.
const std::vector<StatementDesign> &StatementDesigns() {
    static const std::vector<StatementDesign> designs = {
        {kMemberConsumptionKind, true, QStringLiteral("付款方式"), QStringLiteral("金额"),
         QStringLiteral("金额合计："), false, false, QStringLiteral("消费记录")},
        {kPointsRedemptionKind, true, QStringLiteral("兑换类型"), QStringLiteral("兑换积分"),
         QStringLiteral("兑换积分合计："), true, false, QStringLiteral("积分兑换记录")},
        {kTopUpKind, false, QString(), QStringLiteral("金额"), QStringLiteral("金额合计："), true, true,
         QStringLiteral("充值/还款记录")},
        {kPointsRecordKind, false, QString(), QStringLiteral("积分"), QStringLiteral("积分合计："), true,
         false, QStringLiteral("积分记录")},
    };
    return designs;
}

// Returns null for a kind without a design; the caller must check it before building a
// MemberStatement, which takes the design by reference.
const StatementDesign *DesignOf(const QString &kind) {
    for (const StatementDesign &design : StatementDesigns())
        if (design.kind == kind)
            return &design;
    return nullptr;
}

// Fixed positions in twips from the left edge of the printable area, not added to the content margin.
struct StatementPaper {
    print::Twips middleX = 1500;
    print::Twips thirdX = 3000;
    print::Twips amountX = 3000;
    print::Twips balanceX = 3000;
    int wrapWidth = 6;
};

// The values follow the order of the fields: middle, third, amount and balance column, then wrap
// width. Wrapped kinds put their amounts at thirdX, the others at amountX, so on the 58 roll
// amounts start at 1900 or 1700.
StatementPaper StatementPaperFor(PaperWidth width) {
    if (width == PaperWidth::Roll58)
        return {900, 1900, 1700, 1900, 4};
    return {};
}

// Points share the Money type with the two amounts, which is why their decimals are chosen when
// they are printed.
struct Member {
    QString name;
    Money balance, credit, points;
};

// amount holds the stored figure at first; for payments TakeOffChange later replaces it with the
// figure net of change.
struct StatementRecord {
    QString day;    // as stored
    QString middle; // wrapped kinds only
    Money amount;
};

// Keeps references to the request, the design and the canvas, so all three must outlive it.
// RenderMemberStatement builds and runs it in one expression. A second Run on the same object
// would append to records_.
class MemberStatement {
public:
    MemberStatement(const PrintRequest &request, const StatementDesign &design, TicketCanvas &canvas)
        : request_(request), design_(design), canvas_(canvas), memberKey_(TrimBlanks(request.content)) {}

    QString Run() {
        QString status = print::OpenPrinterProfile(request_.printerKey, &profile_, &layout_);
        if (!db::IsOk(status))
            return status;
        if (status = ReadPeriod(request_.to, &period_); !db::IsOk(status))
            return status;
        paper_ = StatementPaperFor(PaperOf(profile_, kStatementRenderer));
        if (status = ReadMember(); !db::IsOk(status))
            return status;
        // Runs after ReadMember, so an unknown member is reported as such instead of coming out as
        // a statement without records.
        if (status = ReadRecords(); !db::IsOk(status))
            return status;
        return Draw();
    }

private:
    QString ReadMember() {
        QString status;
        const auto rows = db::QueryRows(
            QStringLiteral("select hgname, hgmany, hggz, hgjifen from kovarin_hygl where hgrfnbr = ?"),
            {memberKey_}, &status);
        if (!rows)
            return status;
        if (rows->recordCount() == 0)
            return QStringLiteral("没有找到会员“%1”！").arg(memberKey_);
        rows->moveFirst();
        member_.name = rows->text(QStringLiteral("hgname"));
        member_.balance = Money::FromValueOrZero(rows->value(QStringLiteral("hgmany")));
        member_.credit = Money::FromValueOrZero(rows->value(QStringLiteral("hggz")));
        member_.points = Money::FromValueOrZero(rows->value(QStringLiteral("hgjifen")));
        return db::kOk;
    }

    // The statement of the kind's records in the period, both ends included, with its values. The
    // columns are named recday, recwhat (wrapped kinds), sydesc, syzhl and syudnbr (payments, by bill)
    // and recamount.
    void RecordQuery(QString *sql, QVariantList *values) const {
        const QString &kind = design_.kind;
        if (kind == kMemberConsumptionKind) {
            // Each payment once, by its key: two equal payments are two records, and a payment met in
            // both the current and the history table (an archive run that was cut short) is one.
            const QString columns = QStringLiteral("select p.syrfnbr as syrfnbr, p.sytime as recday, "
                                                   "p.syfkfs as recwhat, p.sydesc as sydesc, "
                                                   "p.syfkjine as recamount, p.syzhl as syzhl, "
                                                   "p.syudnbr as syudnbr from ");
            // The sorting at the end of the statement applies to the whole union and must begin
            // with syudnbr: TakeOffChange groups neighbouring rows, and a bill whose rows were
            // scattered would be settled in parts.
            const QString where = QStringLiteral(
                " p where p.syhuiyuanid = ? and p.syflag = ? and p.sytime >= ? and p.sytime <= ?");
            *sql =
                columns + QStringLiteral("kovarin_sybb") + where + QStringLiteral(" union all ") + columns +
                QStringLiteral("kovarin_sybb1") + where +
                QStringLiteral(" and not exists (select 1 from kovarin_sybb c where c.syrfnbr = p.syrfnbr) "
                               "order by syudnbr, recday, syrfnbr");
            // The condition stands in both halves of the union, so its four values are bound
            // twice, eight in all and in the order of the question marks. A placeholder added to
            // the condition needs its value here.
            const QVariantList half{memberKey_, kLive, period_.start, period_.end};
            *values = half + half;
            return;
        }
        // The redemption and top-up days are stored without a time: the period's days count whole.
        const QVariantList days{memberKey_, kLive, period_.start.date(), period_.end.date()};
        // A period from 2024-03-01 18:00 to 2024-03-02 02:00 thus takes in both days entirely for
        // redemptions and top-ups. Points records, in the last branch, are compared with the exact
        // times; that branch also catches any kind without one of its own.
        if (kind == kPointsRedemptionKind) {
            *sql = QStringLiteral(
                "select jddate as recday, jdjtname as recwhat, jdmany as recamount from kovarin_jfdh "
                "where jdhgnbr = ? and jdflag = ? and jddate >= ? and jddate <= ? "
                "order by jddate, jdrfnbr");
            *values = days;
        } else if (kind == kTopUpKind) {
            *sql = QStringLiteral("select czdate as recday, czmany as recamount from kovarin_chuzhi "
                                  "where czhgnbr = ? and czflag = ? and czdate >= ? and czdate <= ? "
                                  "order by czdate, czrfnbr");
            *values = days;
        } else {
            *sql = QStringLiteral("select jfdate as recday, jfmany as recamount from kovarin_jifen "
                                  "where jfhgnbr = ? and jfflag = ? and jfdate >= ? and jfdate <= ? "
                                  "order by jfdate, jfrfnbr");
            *values = {memberKey_, kLive, period_.start, period_.end};
        }
    }

    // Loads the records in query order. One record that cannot be printed refuses the whole
    // statement, so the totals do not silently leave a row out.
    QString ReadRecords() {
        QString sql;
        QVariantList values;
        RecordQuery(&sql, &values);
        QString status;
        const auto rows = db::QueryRows(sql, values, &status);
        if (!rows)
            return status;
        const bool payments = design_.kind == kMemberConsumptionKind;
        records_.reserve(rows->recordCount());
        // paid, bills and records_ run in parallel: for payments each row adds one entry to all
        // three or ends the read. TakeOffChange relies on equal indexes.
        std::vector<db::PaymentRow> paid; // payments: the rows as the cash rule reads them
        QStringList bills;                // payments: each row's bill
        for (int i = 0; i < rows->recordCount(); ++i) {
            rows->moveTo(i);
            StatementRecord record;
            const QVariant day = rows->value(QStringLiteral("recday"));
            // An amount that cannot be read stays empty here and is refused below, rather than
            // printed as zero. A missing change amount further down does count as zero.
            const std::optional<Money> amount = Money::FromValue(rows->value(QStringLiteral("recamount")));
            if (day.isNull() || day.toString().trimmed().isEmpty() || !amount)
                return Unprintable(i, QStringLiteral("日期或金额"));
            record.day = day.toString();
            record.amount = *amount;
            if (design_.wrapped) {
                // A null method or type is refused, while an empty text is accepted.
                const QVariant what = rows->value(QStringLiteral("recwhat"));
                if (what.isNull())
                    return Unprintable(i, design_.middleHeader);
                record.middle = what.toString();
                // A payment by "挂帐" with a sydesc of "A12" becomes "挂帐（A12）". Redemptions have no
                // sydesc column in their query, so it is asked for payments only.
                const QString signature = payments ? rows->text(QStringLiteral("sydesc")) : QString();
                if (!signature.isEmpty())
                    record.middle += QStringLiteral("（") + signature + QStringLiteral("）");
            }
            if (payments) {
                // Takes the method from the row again, because record.middle may already carry the
                // signature and would no longer be the bare method the cash rule is given.
                paid.push_back({rows->text(QStringLiteral("recwhat")), record.amount,
                                Money::FromValueOrZero(rows->value(QStringLiteral("syzhl")))});
                bills << rows->text(QStringLiteral("syudnbr"));
            }
            records_.push_back(record);
        }
        if (payments)
            TakeOffChange(paid, bills);
        return db::kOk;
    }

    // What the member paid is net of the change handed back: each bill's rows (they come together,
    // ordered by bill) go through the cash rule as the bill ticket's payment lines do.
    void TakeOffChange(const std::vector<db::PaymentRow> &paid, const QStringList &bills) {
        // Bills A, A, B form the groups [0, 2) and [2, 3). end starts one past begin, so each
        // round takes at least one row and the loop ends; without payments it does not start.
        for (std::size_t begin = 0; begin < paid.size();) {
            std::size_t end = begin + 1;
            while (end < paid.size() && bills[end] == bills[begin])
                ++end;
            // The result is read by position, so it must hold one amount for each row of the
            // group, in the same order.
            const std::vector<Money> net =
                db::NetOfChange(std::vector<db::PaymentRow>(paid.begin() + begin, paid.begin() + end));
            for (std::size_t i = begin; i < end; ++i)
                records_[i].amount = net[i - begin];
            begin = end;
        }
    }

    // index counts from zero and the text from one, so the first row is reported as record 1. For
    // payments the count follows the sorting by bill, not purely by time.
    QString Unprintable(int index, const QString &missing) const {
        return QStringLiteral("会员“%1”的第 %2 条%3缺少%4，不能打印！")
            .arg(memberKey_)
            .arg(index + 1)
            .arg(design_.what, missing);
    }

    // ---- drawing ----

    void At(print::Twips x, const QString &text) { canvas_.PrintLineAt(x, y_, text); }

    QString Draw() {
        const print::Twips s = layout_.gap;
        const print::Twips c = layout_.contentX;
        y_ = layout_.top;
        if (const QString status = DrawHouseHead(canvas_, profile_, layout_, design_.kind, &y_);
            !db::IsOk(status))
            return status;
        y_ += 1.2 * s;
        At(0, QStringLiteral("开始时间：") + PeriodText(period_.start));
        y_ += s;
        At(0, QStringLiteral("截止时间：") + PeriodText(period_.end));
        y_ += 2 * s;
        At(0, QStringLiteral("会员名称：") + member_.name);
        y_ += 1.2 * s;
        At(c, QStringLiteral("打印时间：") +
                  QDateTime::currentDateTime().toString(QStringLiteral("yy-MM-dd HH:mm")));
        y_ += s;
        canvas_.PrintRule(c, y_);
        y_ += s;
        At(c, QStringLiteral("时间"));
        // The heading, each amount and the total share this x, which keeps them in one column.
        const print::Twips amountX = design_.wrapped ? paper_.thirdX : paper_.amountX;
        if (design_.wrapped)
            At(paper_.middleX, design_.middleHeader);
        At(amountX, design_.amountHeader);

        Money total;
        for (const StatementRecord &record : records_) {
            y_ += s;
            At(c, ShortDay(record.day));
            // Remembers the record's first line, because the pieces of the middle column move the
            // cursor before the amount is printed. With a step of 300 and three pieces the cursor
            // ends 900 lower, yet the amount still stands beside the date; the next record then
            // starts 1200 below this one.
            const print::Twips rowStart = y_;
            if (design_.wrapped) {
                for (const QString &piece : print::CutIntoLines(record.middle, paper_.wrapWidth)) {
                    At(paper_.middleX, piece);
                    y_ += s;
                }
            }
            canvas_.PrintLineAt(amountX, rowStart, MoneyText(record.amount));
            // For payments this adds amounts already net of change, so the total is what the
            // member paid and not what was handed over.
            total += record.amount;
        }

        y_ += s;
        canvas_.PrintRule(c, y_);
        y_ += s;
        At(c, design_.totalLabel);
        At(amountX, MoneyText(total));
        const bool consumption = design_.kind == kMemberConsumptionKind;
        y_ += consumption ? 2 * s : 1.2 * s;
        At(c, QStringLiteral("卡余额："));
        At(paper_.balanceX, MoneyText(member_.balance));
        // The top-up statement keeps its balance lines one step apart at the content margin.
        const print::Twips step = design_.topUp ? s : 1.2 * s;
        const print::Twips labelX = design_.topUp ? c : 0;
        if (design_.creditLine) {
            y_ += step;
            At(labelX, QStringLiteral("最大挂帐金额："));
            At(paper_.balanceX, MoneyText(member_.credit));
        }
        y_ += step;
        At(labelX, QStringLiteral("累计积分："));
        // Printed without decimals, unlike the money above it.
        At(paper_.balanceX, member_.points.fixedText(0));
        return canvas_.EndTicket();
    }

    // Unlike the consumption detail, this class keeps the caller's request itself and not a
    // trimmed copy; only the member key is trimmed, into memberKey_.
    const PrintRequest &request_;
    const StatementDesign &design_;
    TicketCanvas &canvas_;
    const QString memberKey_;
    PrinterProfile profile_;
    TicketLayout layout_;
    Period period_;
    StatementPaper paper_;
    Member member_;
    std::vector<StatementRecord> records_;
    print::Twips y_ = 0;
};

} // namespace

// Reads a date-time with a year of two or four digits and single-digit parts allowed, and returns
// an invalid QDateTime for anything else. "24-3-5 8:05:00" becomes 2024-03-05 08:05:00, while a
// date without a time is refused.
QDateTime PeriodTime(const QString &text) {
    static const QRegularExpression form(QStringLiteral(
        "^([0-9]{2}|[0-9]{4})-([0-9]{1,2})-([0-9]{1,2}) +([0-9]{1,2}):([0-9]{1,2}):([0-9]{1,2})$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return {};
    const auto field = [&](int n) { return match.captured(n).toInt(); };
    // Two digits are always placed in this century: 24 means 2024 and 99 means 2099.
    const int year = match.captured(1).size() == 2 ? 2000 + field(1) : field(1);
    const QDate date(year, field(2), field(3));
    const QTime time(field(4), field(5), field(6));
    // The pattern checks digits, not the calendar: "2024-02-30 10:00:00" matches it and is turned
    // away here, as is an hour of 25.
    if (!date.isValid() || !time.isValid())
        return {};
    // In UTC every clock reading exists once, so an hour that a local zone skips or repeats at a
    // daylight saving change is kept as written.
    return QDateTime(date, time, Qt::UTC);
}

// A new ConsumptionDetail serves each request, so no bills or cursor position carry over from the
// ticket before.
QString RenderConsumptionDetail(const PrintRequest &request, TicketCanvas &canvas) {
    return RenderSafely(request, canvas,
                        [](const PrintRequest &r, TicketCanvas &c) { return ConsumptionDetail(r, c).Run(); });
}

QString RenderMemberStatement(const PrintRequest &request, TicketCanvas &canvas) {
    return RenderSafely(request, canvas, [](const PrintRequest &r, TicketCanvas &c) -> QString {
        // The design is looked up first, so a request of another kind gets its reason before the
        // printer profile is opened or the database is read.
        const StatementDesign *design = DesignOf(r.kind);
        if (!design)
            return QStringLiteral("“%1”不是会员单据的类型！").arg(r.kind);
        return MemberStatement(r, *design, c).Run();
    });
}

Renderer MakeConsumptionDetailRenderer() {
    return MakePainterRenderer(RenderConsumptionDetail);
}

Renderer MakeMemberStatementRenderer() {
    return MakePainterRenderer(RenderMemberStatement);
}

} // namespace lumora::printhub
