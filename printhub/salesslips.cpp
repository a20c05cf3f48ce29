#include "printhub/salesslips.h"

#include "db/cashrule.h"
#include "db/connection.h"
#include "db/status.h"
#include "db/texthelpers.h"
#include "print/printerprofile.h"
#include "printhub/rendering.h"

#include <QDateTime>
#include <functional>
#include <optional>
#include <vector>

namespace lumora::printhub {

using print::PaperWidth;
using print::PrinterProfile;
using print::TicketCanvas;
using print::TicketLayout;

namespace {

const QString kCompleted = QStringLiteral("完成");
const QString kLive = QStringLiteral("正常");
const QString kStoredForm = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString kShortForm = QStringLiteral("yyyy-MM-dd HH:mm");
const QString kNarrowClockForm = QStringLiteral("yy-MM-dd HH:mm");

QDateTime ParsePeriod(const QString &text) {
    for (const char *format : {"yyyy-MM-dd HH:mm:ss", "yyyy-M-d H:m:s"}) {
        const QDateTime at = QDateTime::fromString(TrimBlanks(text), QString::fromLatin1(format));
        if (at.isValid())
            return at;
    }
    return {};
}

// "?, ?, ?" for n values; the values are appended to *values.
QString Placeholders(const QStringList &list, QVariantList *values) {
    QStringList marks;
    for (const QString &entry : list) {
        marks << QStringLiteral("?");
        *values << entry;
    }
    return marks.join(QStringLiteral(", "));
}

// "column in (...)" over the entries; a list without entries selects nothing.
QString InList(const QString &column, const QStringList &list, QVariantList *values) {
    if (list.isEmpty())
        return QStringLiteral("1 = 0");
    return column + QStringLiteral(" in (") + Placeholders(list, values) + QStringLiteral(")");
}

// A typed staff or member text: the column contains it as typed; a blank text sets no condition.
void AddContains(const QString &column, const QString &typed, QString *where, QVariantList *values) {
    if (TrimBlanks(typed).isEmpty())
        return;
    *where += QStringLiteral(" and ") + column + QStringLiteral(" like ? escape '!'");
    *values << QLatin1Char('%') + db::LikeLiteral(typed) + QLatin1Char('%');
}

// The tables of the areas in the ticked groups.
QString TablesOfGroups(const QStringList &groups, QVariantList *values) {
    return QStringLiteral("select t.thrfnbr from kovarin_th t where t.thsynbr in (select g.S2synbr from "
                          "kovarin_sfrelation2 g where ") +
           InList(QStringLiteral("g.S2sfnbr"), groups, values) + QStringLiteral(")");
}

// The from and where of the front consumption record's payment rows of a period on the tables.
BoundQuery FrontConsumptionRows(const db::FrontConsumptionFilter &filter, const QStringList &tables,
                                const QString &start, const QString &end) {
    BoundQuery q;
    q.sql = QStringLiteral(" from kovarin_dingdan a join kovarin_sybb s on s.syudnbr = a.udrfnbr where "
                           "a.udflag = ? and s.syflag = ? and a.udjztime >= ? and a.udjztime <= ?");
    q.values << kCompleted << kLive << start << end;
    if (!filter.memberName.isEmpty()) {
        q.sql += QStringLiteral(" and s.syhuiyuanname like ? escape '!'");
        q.values << QLatin1Char('%') + db::LikeLiteral(filter.memberName) + QLatin1Char('%');
    }
    q.sql += QStringLiteral(" and ") + InList(QStringLiteral("a.udtwh"), tables, &q.values);
    q.sql += QStringLiteral(" and ") + InList(QStringLiteral("s.syfkfs"), filter.paymentNames, &q.values);
    return q;
}

template <class T> QString SumText(const std::optional<T> &sum) {
    return sum ? sum->text() : QString();
}
template <class T> void AddTo(std::optional<T> *sum, T value) {
    *sum = sum->value_or(T()) + value;
}

// What both slips share: the request's profile, its layout and paper, the running position, the
// title block and the period.
class Slip {
public:
    Slip(const PrintRequest &request, TicketCanvas &canvas, const QString &renderer)
        : request_(request), canvas_(canvas), renderer_(renderer) {}

protected:
    // Reads the period and opens the profile; "OK" or why the slip cannot print.
    QString Open() {
        start_ = ParsePeriod(request_.start);
        end_ = ParsePeriod(request_.to);
        if (!start_.isValid() || !end_.isValid())
            return kUnreadablePeriod;
        const QString status = print::OpenPrinterProfile(request_.printerKey, &profile_, &layout_);
        if (!db::IsOk(status))
            return status;
        narrow_ = PaperOf(profile_, renderer_) == PaperWidth::Roll58;
        return db::kOk;
    }
    QString StartBound() const { return start_.toString(kStoredForm); }
    QString EndBound() const { return end_.toString(kStoredForm); }

    // Opens the profile and prints the title, then reads the tables the slip counts and its rows of
    // the period on them (rows given the tables and the period's bounds); null, *status saying why,
    // where a step fails.
    using RowsQuery =
        std::function<BoundQuery(const QStringList &tables, const QString &start, const QString &end)>;
    std::shared_ptr<db::RecordSet> OpenAndRead(const BoundQuery &tablesQuery, const RowsQuery &rows,
                                               QString *status) {
        *status = Open();
        if (!db::IsOk(*status))
            return nullptr;
        if (*status = Title(); !db::IsOk(*status))
            return nullptr;
        const QStringList tables = ReadKeys(tablesQuery, status);
        if (!db::IsOk(*status))
            return nullptr;
        const BoundQuery query = rows(tables, StartBound(), EndBound());
        return db::QueryRows(query.sql, query.values, status);
    }

    // The house name and the kind, then the content font.
    QString Title() {
        y_ = layout_.top;
        return DrawHouseHead(canvas_, profile_, layout_, request_.kind, &y_);
    }

    // A period bound as the paper shows it: to the minute on 58 mm, whole on 80 mm.
    QString PeriodText(const QDateTime &at) const { return at.toString(narrow_ ? kShortForm : kStoredForm); }
    QString Clock() const {
        return QDateTime::currentDateTime().toString(narrow_ ? kNarrowClockForm : kStoredForm);
    }

    void At(double x, const QString &text) { canvas_.PrintLineAt(x, y_, text); }
    void Next(const QString &text) {
        y_ += layout_.gap;
        At(layout_.contentX, text);
    }
    void NextRule() {
        y_ += layout_.gap;
        canvas_.PrintRule(layout_.contentX, y_);
    }
    double Column(double offset) const { return layout_.contentX + offset; }

    const PrintRequest &request_;
    TicketCanvas &canvas_;
    QString renderer_;
    PrinterProfile profile_;
    TicketLayout layout_;
    QDateTime start_, end_;
    bool narrow_ = false;
    double y_ = 0;
};

class SalesDetailSlip : public Slip {
public:
    SalesDetailSlip(const PrintRequest &request, TicketCanvas &canvas)
        : Slip(request, canvas, kSalesDetailKind) {}

    QString Run() {
        db::SalesDetailFilter filter;
        if (!db::DecodeSalesDetailFilter(request_.content, &filter))
            return db::kUnreadableReportFilter;
        QString status;
        const auto rows = OpenAndRead(
            SalesDetailTablesQuery(filter),
            [&filter](const QStringList &tables, const QString &start, const QString &end) {
                return SalesDetailQuery(filter, tables, start, end);
            },
            &status);
        if (!rows)
            return status;
        Head();
        Body(*rows);
        return canvas_.EndTicket();
    }

private:
    double QuantityX() const { return Column(narrow_ ? 1500 : 1700); }
    double PriceX() const { return Column(2500); }
    double AmountX() const { return Column(narrow_ ? 2000 : 3200); }

    void Head() {
        const double g = layout_.gap;
        y_ += 1.2 * g;
        At(0, QStringLiteral("开始时间：") + PeriodText(start_));
        y_ += g;
        At(0, QStringLiteral("截止时间：") + PeriodText(end_));
        y_ += 1.2 * g;
        At(0, QStringLiteral("区域：") + request_.billKey);
        y_ += 1.2 * g;
        At(layout_.contentX, QStringLiteral("打印时间：") + Clock());
        NextRule();
        if (narrow_) {
            Next(QStringLiteral("名称"));
            At(QuantityX(), QStringLiteral("数量"));
            At(AmountX(), QStringLiteral("金额"));
        } else {
            Next(QStringLiteral("品名"));
            At(QuantityX(), QStringLiteral("数量"));
            At(PriceX(), QStringLiteral("单价"));
            At(AmountX(), QStringLiteral("金额"));
        }
    }

    QString CategoryLine(const QString &name) const {
        return QString(narrow_ ? 8 : 12, QLatin1Char('*')) + name + QString(44, QLatin1Char('*'));
    }

    void Sums(const QString &label, const std::optional<db::Quantity> &quantity,
              const std::optional<db::Money> &amount) {
        Next(label);
        At(QuantityX(), SumText(quantity));
        At(AmountX(), SumText(amount));
    }

    void Body(db::RecordSet &rows) {
        std::optional<db::Quantity> categoryQuantity, totalQuantity;
        std::optional<db::Money> categoryAmount, totalAmount;
        QString category;
        for (int i = 0; i < rows.recordCount(); ++i) {
            rows.moveTo(i);
            const QString key = rows.text(QStringLiteral("usrfnbr"));
            if (i == 0) {
                category = key;
                Next(CategoryLine(rows.text(QStringLiteral("usname"))));
            } else if (key != category) {
                category = key;
                NextRule();
                Sums(QStringLiteral("小计："), categoryQuantity, categoryAmount);
                categoryQuantity = db::Quantity();
                categoryAmount = db::Money();
                Next(CategoryLine(rows.text(QStringLiteral("usname"))));
            }
            for (const QString &piece : print::CutIntoLines(rows.text(QStringLiteral("spname_cn")), 7))
                Next(piece);
            const db::Quantity quantity = db::Quantity::FromValueOrZero(rows.value(QStringLiteral("demany")));
            const db::Money amount = db::Money::FromValueOrZero(rows.value(QStringLiteral("dejine")));
            At(QuantityX(), quantity.text());
            if (!narrow_) {
                const auto price = db::Divide<db::Money>(amount, quantity);
                At(PriceX(), price ? price->text() : db::Money().text());
            }
            At(AmountX(), amount.text());
            AddTo(&categoryQuantity, quantity);
            AddTo(&totalQuantity, quantity);
            AddTo(&categoryAmount, amount);
            AddTo(&totalAmount, amount);
        }
        NextRule();
        Sums(QStringLiteral("小计："), categoryQuantity, categoryAmount);
        Sums(QStringLiteral("合计："), totalQuantity, totalAmount);
    }
};

class FrontConsumptionSlip : public Slip {
public:
    FrontConsumptionSlip(const PrintRequest &request, TicketCanvas &canvas)
        : Slip(request, canvas, kFrontConsumptionKind) {}

    QString Run() {
        db::FrontConsumptionFilter filter;
        if (!db::DecodeFrontConsumptionFilter(request_.content, &filter))
            return db::kUnreadableReportFilter;
        QString status;
        BoundQuery bills; // the rows' bills, over whose every live row their amounts are reckoned
        const auto rows = OpenAndRead(
            FrontConsumptionTablesQuery(filter),
            [&filter, &bills](const QStringList &tables, const QString &start, const QString &end) {
                bills = FrontConsumptionBills(filter, tables, start, end);
                return FrontConsumptionQuery(filter, tables, start, end);
            },
            &status);
        if (!rows)
            return status;
        status =
            db::PaymentRowAmounts(*rows, QStringLiteral("kovarin_sybb"), bills.sql, bills.values, &amounts_);
        if (!db::IsOk(status))
            return status;
        Head();
        Body(*rows);
        return canvas_.EndTicket();
    }

private:
    double TableX() const { return Column(narrow_ ? 1000 : 2000); }
    double AmountX() const { return Column(narrow_ ? 2000 : 3200); }

    void Head() {
        const double g = layout_.gap;
        y_ += 1.2 * g;
        At(0, (narrow_ ? QStringLiteral("开始：") : QStringLiteral("开始时间：")) + PeriodText(start_));
        y_ += g;
        At(0, (narrow_ ? QStringLiteral("截止：") : QStringLiteral("截止时间：")) + PeriodText(end_));
        y_ += 1.2 * g;
        At(0, QStringLiteral("区域：") + request_.billKey);
        y_ += 1.2 * g;
        At(layout_.contentX, QStringLiteral("付款方式：") + request_.person);
        y_ += 1.2 * g;
        At(layout_.contentX, (narrow_ ? QStringLiteral("打印：") : QStringLiteral("打印时间：")) + Clock());
        NextRule();
        Next(QStringLiteral("会员名称"));
        At(TableX(), QStringLiteral("台位"));
        At(AmountX(), QStringLiteral("金额"));
    }

    void Body(db::RecordSet &rows) {
        std::optional<db::Money> total;
        const int nameWidth = narrow_ ? 5 : 7;
        for (int i = 0; i < rows.recordCount(); ++i) {
            rows.moveTo(i);
            for (const QString &piece :
                 print::CutIntoLines(rows.text(QStringLiteral("syhuiyuanname")), nameWidth))
                Next(piece);
            // What the row brought in, the bill's change taken off its cash wherever checkout wrote it,
            // as the desk's grid shows it.
            const db::Money amount = amounts_[std::size_t(i)];
            At(TableX(), rows.text(QStringLiteral("udthtainum")));
            At(AmountX(), amount.text());
            AddTo(&total, amount);
        }
        NextRule();
        Next(QStringLiteral("合计："));
        At(AmountX(), SumText(total));
    }

    std::vector<db::Money> amounts_; // what each row brought in, in the rows' order
};

} // namespace

BoundQuery SalesDetailTablesQuery(const db::SalesDetailFilter &filter) {
    BoundQuery q;
    // One statement per value-taking part: the placeholders' values are appended in text order.
    q.sql = TablesOfGroups(filter.areaGroups, &q.values);
    q.sql += QStringLiteral(" and t.thsynbr in (select f.syfsynbr from kovarin_syfrelation f where ");
    q.sql += InList(QStringLiteral("f.syffknbr"), filter.departments, &q.values);
    q.sql += QStringLiteral(") order by t.thrfnbr");
    return q;
}

BoundQuery FrontConsumptionTablesQuery(const db::FrontConsumptionFilter &filter) {
    BoundQuery q;
    q.sql = TablesOfGroups(filter.areaGroups, &q.values) + QStringLiteral(" order by t.thrfnbr");
    return q;
}

QStringList ReadKeys(const BoundQuery &query, QString *status) {
    QStringList keys;
    const auto rows = db::QueryRows(query.sql, query.values, status);
    if (!rows)
        return keys;
    for (int i = 0; i < rows->recordCount(); ++i) {
        rows->moveTo(i);
        keys << rows->value(0).toString();
    }
    return keys;
}

BoundQuery SalesDetailQuery(const db::SalesDetailFilter &filter, const QStringList &tables,
                            const QString &start, const QString &end) {
    const QString bills =
        filter.history ? QStringLiteral("kovarin_dingdan1") : QStringLiteral("kovarin_dingdan");
    const QString lines =
        filter.history ? QStringLiteral("kovarin_detail1") : QStringLiteral("kovarin_detail");
    const QString payments =
        filter.history ? QStringLiteral("kovarin_sybb1") : QStringLiteral("kovarin_sybb");
    BoundQuery q;
    QString where = QStringLiteral(" where a.udflag = ? and a.udjztime >= ? and a.udjztime <= ? and ") +
                    db::SalesLineCondition(filter.dataKind);
    q.values << kCompleted << start << end;
    AddContains(QStringLiteral("a.uddcczy"), filter.orderTaker, &where, &q.values);
    AddContains(QStringLiteral("a.udwaiter"), filter.waiter, &where, &q.values);
    AddContains(QStringLiteral("a.udssy"), filter.cashier, &where, &q.values);
    if (!TrimBlanks(filter.itemText).isEmpty()) {
        // The item's number code, pinyin code or name contains the text, as in the report's grid.
        const QString pattern = QLatin1Char('%') + db::LikeLiteral(filter.itemText) + QLatin1Char('%');
        where += QStringLiteral(" and (c.spzjnum like ? escape '!' or c.spyxnum like ? escape '!' or "
                                "c.spname_cn like ? escape '!')");
        q.values << pattern << pattern << pattern;
    }
    where += QStringLiteral(" and ") + InList(QStringLiteral("d.usrfnbr"), filter.categories, &q.values);
    where += QStringLiteral(" and ") + InList(QStringLiteral("a.udtwh"), tables, &q.values);
    where += QStringLiteral(" and d.usrfnbr in (select r.sfusnbr from kovarin_sfrelation1 r where ") +
             InList(QStringLiteral("r.sffknbr"), filter.departments, &q.values) + QStringLiteral(")");
    where += QStringLiteral(" and a.udrfnbr in (select p.syudnbr from ") + payments +
             QStringLiteral(" p where p.syflag = ? and p.sytime >= ? and p.sytime <= ? and ");
    q.values << kLive << start << end;
    where += InList(QStringLiteral("p.syfkfs"), filter.paymentNames, &q.values) + QStringLiteral(")");
    // Grouped by category key as well, so that two categories of one name stay apart; ordered by
    // the key after the category order, so that each category's items come together.
    q.sql = QStringLiteral("select d.usrfnbr, d.usorder, d.usname, c.spname_cn, min(c.spzjnum) as spzjnum, "
                           "sum(b.demany) as demany, sum(b.dejine) as dejine, sum(b.dezhjine) as dezhjine, "
                           "sum(b.demany2) as demany2 from ") +
            bills + QStringLiteral(" a join ") + lines +
            QStringLiteral(" b on b.deudnbr = a.udrfnbr join kovarin_sp c on c.sprfnbr = b.despnbr "
                           "join kovarin_splb d on d.usrfnbr = c.spusnbr") +
            where +
            QStringLiteral(" group by d.usrfnbr, d.usorder, d.usname, c.spname_cn "
                           "order by d.usorder, d.usrfnbr, min(c.spzjnum), c.spname_cn");
    return q;
}

BoundQuery FrontConsumptionQuery(const db::FrontConsumptionFilter &filter, const QStringList &tables,
                                 const QString &start, const QString &end) {
    BoundQuery q = FrontConsumptionRows(filter, tables, start, end);
    q.sql = QStringLiteral("select s.syhuiyuanname, a.udthtainum, s.syss, s.syfkjine, s.syzhl, s.syudnbr, "
                           "s.syfkfs, s.sydesc, s.sytime, s.syrfnbr") +
            q.sql + QStringLiteral(" order by s.syhuiyuanname, a.udthtainum, s.syfkfs, s.sytime, s.syrfnbr");
    return q;
}

BoundQuery FrontConsumptionBills(const db::FrontConsumptionFilter &filter, const QStringList &tables,
                                 const QString &start, const QString &end) {
    BoundQuery q = FrontConsumptionRows(filter, tables, start, end);
    q.sql = QStringLiteral("select s.syudnbr") + q.sql;
    return q;
}

QString RenderSalesDetail(const PrintRequest &request, TicketCanvas &canvas) {
    return RenderSafely(request, canvas,
                        [](const PrintRequest &r, TicketCanvas &c) { return SalesDetailSlip(r, c).Run(); });
}

QString RenderFrontConsumption(const PrintRequest &request, TicketCanvas &canvas) {
    return RenderSafely(request, canvas, [](const PrintRequest &r, TicketCanvas &c) {
        return FrontConsumptionSlip(r, c).Run();
    });
}

Renderer MakeSalesDetailRenderer() {
    return MakePainterRenderer(RenderSalesDetail);
}

Renderer MakeFrontConsumptionRenderer() {
    return MakePainterRenderer(RenderFrontConsumption);
}

} // namespace lumora::printhub
