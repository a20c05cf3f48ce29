#include "insightdesk/cashierbycashierrecords.h"
#include "report/company.h"

#include "db/connection.h"
#include "db/decimal.h"

#include <QHash>
#include <QSet>

namespace lumora::insightdesk {

namespace {

const QString kSummaryBase = QStringLiteral("收银报表（按收银员）汇总");
const QString kDetailBase = QStringLiteral("收银报表（按收银员）明细");
const QString kDateOnly = QStringLiteral("yyyy-MM-dd");

// Whether the filter hides rows that may carry a bill's change while cash stays in view: then each
// bill's whole change is read beside its rows.
bool ChangeHidden(const CashierByCashierFilter &filter) {
    return MethodChosen(filter) && CashInView(filter);
}

// A sum of values that stays NULL while every part is NULL, as a grouped statement gives it.
struct NullableSum {
    db::Money sum;
    bool any = false;
    void add(const QVariant &v) {
        if (const auto m = db::Money::FromValue(v)) {
            sum += *m;
            any = true;
        }
    }
    QVariant value() const { return any ? sum.bound() : QVariant(); }
};

// The summary from rows grouped by cashier and bill, each with its bill's whole change: one line per
// cashier, its balance its bills' cash less their change.
std::shared_ptr<db::RecordSet> CashierLines(const db::RecordSet &byBill) {
    const QStringList sums = {QStringLiteral("syys"), QStringLiteral("syzhjine"), QStringLiteral("syzhl"),
                              QStringLiteral("syml"), QStringLiteral("syfkjine"), QStringLiteral("syss")};
    QStringList columns = {QStringLiteral("syid"), QStringLiteral("syy")};
    columns += sums;
    columns << QStringLiteral("xjye");
    struct Line {
        QVariant id, name;
        NullableSum sums[6];
        db::Money balance;
    };
    QVector<Line> lines;
    QHash<QString, int> lineOf;
    const int id = byBill.fieldIndex(QStringLiteral("syid"));
    const int name = byBill.fieldIndex(QStringLiteral("syy"));
    const int cash = byBill.fieldIndex(QStringLiteral("xjye"));
    const int change = byBill.fieldIndex(QStringLiteral("billchange"));
    for (const QVariantList &row : byBill.rows()) {
        const QString key = row.at(id).toString() + QChar(0x1f) + row.at(name).toString();
        auto found = lineOf.constFind(key);
        if (found == lineOf.constEnd()) {
            found = lineOf.insert(key, static_cast<int>(lines.size()));
            lines.append({row.at(id), row.at(name), {}, db::Money()});
        }
        Line &line = lines[found.value()];
        for (int i = 0; i < sums.size(); ++i)
            line.sums[i].add(row.at(byBill.fieldIndex(sums[i])));
        line.balance += db::Money::FromValueOrZero(row.at(cash)) - db::Money::FromValueOrZero(row.at(change));
    }
    QVector<QVariantList> out;
    out.reserve(lines.size());
    for (const Line &line : std::as_const(lines)) {
        QVariantList row{line.id, line.name};
        for (const NullableSum &sum : line.sums)
            row << sum.value();
        row << line.balance.bound();
        out << row;
    }
    return std::make_shared<db::RecordSet>(columns, std::move(out));
}

// In a detail whose filter hides change-carrying rows, each bill's whole change comes off its first
// row's cash, so that the bill's rows sum to its balance.
void TakeBillChanges(std::shared_ptr<db::RecordSet> &read) {
    const int bill = read->fieldIndex(QStringLiteral("syudnbr"));
    const int net = read->fieldIndex(QStringLiteral("xjye"));
    const int change = read->fieldIndex(QStringLiteral("billchange"));
    QVector<QVariantList> rows = read->rows();
    QSet<QString> seen;
    for (QVariantList &row : rows) {
        const QString key = row.at(bill).toString();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        row[net] =
            (db::Money::FromValueOrZero(row.at(net)) - db::Money::FromValueOrZero(row.at(change))).bound();
    }
    read = std::make_shared<db::RecordSet>(read->columns(), std::move(rows));
}

// The detail arrives with each row's own net (its cash part less its own change) in xjye. A bill's
// balance is the sum of its rows' nets; it stays on the bill's first row as shown and its other rows
// show 0. A bill of one row keeps its net as it is, so only bills of several rows are summed. A
// bill's rows follow each other (one checkout, one cashier, one time) but need not: a bill met again
// further down joins its first run. The payment times become texts as the statements compare them
// (MariaDB hands over date-times). The rows are taken over from the set read (its only owner) and
// changed in place.
std::shared_ptr<db::RecordSet> WithBillBalances(std::shared_ptr<db::RecordSet> read) {
    const int bill = read->fieldIndex(QStringLiteral("syudnbr"));
    const int net = read->fieldIndex(QStringLiteral("xjye"));
    const int time = read->fieldIndex(QStringLiteral("sytime"));
    const QStringList columns = read->columns();
    QVector<QVariantList> out = read->rows();
    read.reset();
    struct Bill {
        int firstRow = 0;
        int rows = 0;
    };
    QHash<QString, Bill> bills;
    QVector<int> firstOf(out.size()); // each row's bill, by the bill's first row
    for (int r = 0; r < out.size();) {
        const QString key = out[r].at(bill).toString();
        int end = r + 1;
        while (end < out.size() && out[end].at(bill).toString() == key)
            ++end;
        Bill &b = bills[key];
        if (b.rows == 0)
            b.firstRow = r;
        b.rows += end - r;
        for (int i = r; i < end; ++i)
            firstOf[i] = b.firstRow;
        r = end;
    }
    QVector<int> billRows(out.size()); // by the bill's first row
    for (const Bill &b : std::as_const(bills))
        billRows[b.firstRow] = b.rows;
    QHash<int, db::Money> sums; // by first row, for bills of several rows
    const QVariant zero = db::Money().bound();
    for (int r = 0; r < out.size(); ++r) {
        QVariantList &row = out[r];
        if (billRows[firstOf[r]] > 1) {
            sums[firstOf[r]] += db::Money::FromValueOrZero(row.at(net));
            row[net] = zero;
        }
        const QVariant &paidAt = row.at(time);
        if (paidAt.typeId() == QMetaType::QDateTime)
            row[time] = paidAt.toDateTime().toString(report::kWindowTimeFormat);
    }
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
        out[it.key()][net] = it.value().bound();
    return std::make_shared<db::RecordSet>(columns, std::move(out));
}

} // namespace

report::Conditions CashierByCashierConditions(const CashierByCashierFilter &filter) {
    return CashierConditions(filter, BoxMatch::Whole);
}

QString CashierByCashierStatement(const CashierByCashierFilter &filter, QVariantList *values) {
    const report::Conditions where = CashierByCashierConditions(filter);
    const QString from = QStringLiteral(" from ") + PaymentTable(filter.history) + QStringLiteral(" s");
    // Cash net of change: nothing while the method filter keeps cash out; each bill's whole change
    // while the filter hides some of its rows; otherwise the rows' own change.
    const bool cash = CashInView(filter);
    const bool hidden = ChangeHidden(filter);
    QVariantList lead;
    if (filter.detail) {
        QString net = QStringLiteral("0 as xjye");
        if (cash) {
            net = hidden
                      ? QStringLiteral("coalesce(case when s.syfkfs = ? then s.syfkjine end, 0) as xjye, ") +
                            BillChangeOfRow(filter) + QStringLiteral(" as billchange")
                      : QStringLiteral("coalesce(case when s.syfkfs = ? then s.syfkjine end, 0) - "
                                       "coalesce(s.syzhl, 0) as xjye");
            lead << kCashMethodName;
            if (hidden)
                lead << kNormalPayment;
        }
        *values = lead + where.values();
        return QStringLiteral("select s.syrfnbr, s.syy, s.syudnbr, s.syfkfs, s.syys, s.syzhjine, s.syzhl, "
                              "s.syml, s.syfkjine, s.syss, s.sytime, s.syid, ") +
               net + from + where.where() + QStringLiteral(" order by s.syid, s.sytime, s.syfkfs, s.syrfnbr");
    }
    const QString amounts = QStringLiteral("sum(s.syys) as syys, sum(s.syzhjine) as syzhjine, "
                                           "sum(s.syzhl) as syzhl, sum(s.syml) as syml, "
                                           "sum(s.syfkjine) as syfkjine, sum(s.syss) as syss, ");
    if (hidden) {
        // By cashier and bill, each bill with its whole change; CashierLines folds them per cashier.
        *values = QVariantList{kCashMethodName, kNormalPayment} + where.values();
        return QStringLiteral("select s.syid, s.syy, s.syudnbr, ") + amounts +
               QStringLiteral(
                   "coalesce(sum(case when s.syfkfs = ? then s.syfkjine else 0 end), 0) as xjye, ") +
               BillChangeOfRow(filter) + QStringLiteral(" as billchange") + from + where.where() +
               QStringLiteral(" group by s.syid, s.syy, s.syudnbr order by s.syid, s.syy, s.syudnbr");
    }
    QString balance = QStringLiteral("0 as xjye");
    if (cash) {
        balance = QStringLiteral("coalesce(sum(case when s.syfkfs = ? then s.syfkjine else 0 end), 0) "
                                 "- coalesce(sum(s.syzhl), 0) as xjye");
        lead << kCashMethodName;
    }
    *values = lead + where.values();
    return QStringLiteral("select s.syid, s.syy, ") + amounts + balance + from + where.where() +
           QStringLiteral(" group by s.syid, s.syy order by s.syid, s.syy");
}

report::RunResult RunCashierByCashier(const CashierByCashierFilter &filter) {
    QVariantList values;
    const QString sql = CashierByCashierStatement(filter, &values);
    report::RunResult result = report::QueryResult(sql, values);
    if (!result.ok())
        return result;
    if (!filter.detail) {
        if (ChangeHidden(filter))
            result.rows = CashierLines(*result.rows);
        return result;
    }
    if (ChangeHidden(filter))
        TakeBillChanges(result.rows);
    result.rows = WithBillBalances(std::move(result.rows));
    return result;
}

std::shared_ptr<db::RecordSet> CashierByCashierMethods(QString *status) {
    return db::QueryRows(QStringLiteral("select ujname from kovarin_jsfs order by ujsx, ujrfnbr"), {},
                         status);
}

std::shared_ptr<db::RecordSet> CashierByCashierAreas(QString *status) {
    return db::QueryRows(QStringLiteral("select syrfnbr, syname from kovarin_sy order by syorder, syrfnbr"),
                         {}, status);
}

QString CashierByCashierCompany(QString *name) {
    return report::ReadCompanyName(name);
}

QString CashierByCashierAreaText(const report::TickSelection &areas) {
    return areas.all ? QStringLiteral("全部") : areas.names.join(QStringLiteral(","));
}

QString CashierByCashierFilterText(const CashierByCashierSheet &sheet) {
    return QStringLiteral("区域：（") + sheet.areaText + QStringLiteral("）；帐单编号：（") + sheet.bill +
           QStringLiteral("）；收银员：（") + sheet.cashier + QStringLiteral("）；付款方式：（") +
           sheet.method + QStringLiteral("）；类型：（") + sheet.type + QStringLiteral("）；范围：（") +
           sheet.range + QStringLiteral("）");
}

report::WorkbookFill CashierByCashierWorkbook(const CashierByCashierSheet &sheet) {
    report::WorkbookFill fill;
    const QString base = sheet.detail ? kDetailBase : kSummaryBase;
    fill.templateBaseName = base;
    fill.outputPrefix = base;
    // The summary's heads carry the times; the detail's the dates alone.
    const QString window = sheet.detail
                               ? QStringLiteral("开始时间：") + sheet.window.start.toString(kDateOnly) +
                                     QStringLiteral("    截止时间：") + sheet.window.end.toString(kDateOnly)
                               : QStringLiteral("开始时间：") + sheet.window.startText() +
                                     QStringLiteral("      截止时间：") + sheet.window.endText();
    const QString printed = sheet.printed.toString(sheet.detail ? kDateOnly : report::kWindowTimeFormat);
    fill.header = {
        {1, 1, sheet.company + QStringLiteral("--") + base},
        {2, 1, window},
        {3, 1, QStringLiteral("打印时间：") + printed},
    };
    fill.firstDataRow = 5;
    fill.tableWidth = sheet.detail ? 11 : 8;
    fill.rows = sheet.rows;
    fill.groupMerge = report::GroupMerge::None;
    fill.signatureFirstColumn = sheet.detail ? 4 : 7;
    fill.signatureLastColumn = fill.tableWidth;
    fill.signature = report::SignatureText(sheet.userName);
    fill.filterBlock = true;
    fill.filterText = CashierByCashierFilterText(sheet);
    return fill;
}

} // namespace lumora::insightdesk
