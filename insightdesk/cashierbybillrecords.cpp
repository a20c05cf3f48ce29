#include "insightdesk/cashierbybillrecords.h"
#include "report/company.h"

#include "db/connection.h"
#include "db/decimal.h"

#include <QHash>

namespace lumora::insightdesk {

namespace {

const QString kSummaryBase = QStringLiteral("收银报表（按帐单）汇总");
const QString kDetailBase = QStringLiteral("收银报表（按帐单）明细");

// The detail's xjye arrives as each row's own cash part; it becomes the bill's balance (its cash
// parts less its change: the rows' own change, or the bill's whole change where a method filter
// hides rows) on the bill's first row and 0 on its other rows.
std::shared_ptr<db::RecordSet> WithBillBalances(std::shared_ptr<db::RecordSet> result) {
    const int bill = result->fieldIndex(QStringLiteral("syudnbr"));
    const int change = result->fieldIndex(QStringLiteral("syzhl"));
    const int balance = result->fieldIndex(QStringLiteral("xjye"));
    const int billChange = result->fieldIndex(QStringLiteral("billchange"));
    const QStringList columns = result->columns();
    QVector<QVariantList> out = result->rows();
    // Taken over rather than copied when nothing else holds the rows.
    result.reset();
    struct Bill {
        int firstRow;
        db::Money balance;
    };
    QVector<Bill> bills;
    QHash<QString, int> billIndex;
    QString lastKey;
    int last = -1;
    const QVariant zero = db::Money().bound();
    for (int r = 0; r < out.size(); ++r) {
        QVariantList &row = out[r];
        const QString key = row.at(bill).toString();
        if (last < 0 || key != lastKey) {
            const auto found = billIndex.constFind(key);
            if (found == billIndex.constEnd()) {
                last = static_cast<int>(bills.size());
                billIndex.insert(key, last);
                bills.append({r, db::Money()});
                if (billChange >= 0)
                    bills[last].balance -= db::Money::FromValueOrZero(row.at(billChange));
            } else {
                last = found.value();
            }
            lastKey = key;
        }
        bills[last].balance += db::Money::FromValueOrZero(row.at(balance));
        if (billChange < 0)
            bills[last].balance -= db::Money::FromValueOrZero(row.at(change));
        row[balance] = zero;
    }
    for (const Bill &b : std::as_const(bills))
        out[b.firstRow][balance] = b.balance.bound();
    return std::make_shared<db::RecordSet>(columns, std::move(out));
}

} // namespace

report::Conditions CashierByBillConditions(const CashierByBillFilter &filter) {
    return CashierConditions(filter, BoxMatch::Part);
}

QString CashierByBillStatement(const CashierByBillFilter &filter, QVariantList *values) {
    const report::Conditions where = CashierByBillConditions(filter);
    const QString from = QStringLiteral(" from ") + PaymentTable(filter.history) + QStringLiteral(" s");
    // Cash net of change: a bill's cash less its change, once per bill; nothing while the method
    // filter keeps cash out; the bill's whole change while the filter hides some of its rows.
    const bool cash = CashInView(filter);
    const bool hidden = MethodChosen(filter);
    QVariantList lead;
    if (filter.detail) {
        QString cashPart = QStringLiteral(", 0 as xjye");
        if (cash) {
            cashPart = QStringLiteral(", case when s.syfkfs = ? then s.syfkjine else 0 end as xjye");
            lead << kCashMethodName;
        }
        if (hidden) {
            cashPart +=
                cash ? QStringLiteral(", ") + BillChangeOfRow(filter) + QStringLiteral(" as billchange")
                     : QStringLiteral(", 0 as billchange");
            if (cash)
                lead << kNormalPayment;
        }
        *values = lead + where.values();
        return QStringLiteral("select s.syrfnbr, s.syudnbr, s.syy, s.syfkfs, s.syys, s.syzhjine, s.syzhl, "
                              "s.syml, s.syfkjine, s.syss, s.sytime") +
               cashPart + from + where.where() + QStringLiteral(" order by s.syrfnbr");
    }
    QString balance = QStringLiteral("0 as xjye");
    if (cash) {
        balance = QStringLiteral("coalesce(sum(case when s.syfkfs = ? then s.syfkjine else 0 end), 0) - ") +
                  (hidden ? BillChangeOfRow(filter) : QStringLiteral("coalesce(sum(s.syzhl), 0)")) +
                  QStringLiteral(" as xjye");
        lead << kCashMethodName;
        if (hidden)
            lead << kNormalPayment;
    }
    *values = lead + where.values();
    return QStringLiteral("select s.syudnbr, sum(s.syys) as syys, sum(s.syzhjine) as syzhjine, "
                          "sum(s.syzhl) as syzhl, sum(s.syml) as syml, sum(s.syfkjine) as syfkjine, "
                          "sum(s.syss) as syss, ") +
           balance + from + where.where() + QStringLiteral(" group by s.syudnbr order by s.syudnbr");
}

report::RunResult RunCashierByBill(const CashierByBillFilter &filter) {
    QVariantList values;
    const QString sql = CashierByBillStatement(filter, &values);
    report::RunResult result = report::QueryResult(sql, values);
    if (result.ok() && filter.detail) {
        // A statement of no rows replaces the connection's shared result set, so that the rows
        // taken here are the only hold on them and are changed in place, not copied.
        db::RunSql(QStringLiteral("select uqrfnbr from kovarin_qyxx where 1 = 0"));
        result.rows = WithBillBalances(std::move(result.rows));
    }
    return result;
}

std::shared_ptr<db::RecordSet> CashierByBillAreas(QString *status) {
    return db::QueryRows(QStringLiteral("select syrfnbr, syname from kovarin_sy"), {}, status);
}

std::shared_ptr<db::RecordSet> CashierByBillMethods(QString *status) {
    return db::QueryRows(QStringLiteral("select ujname from kovarin_jsfs order by ujsx, ujrfnbr"), {},
                         status);
}

QString CashierByBillCompany(QString *name) {
    return report::ReadCompanyName(name);
}

QString CashierByBillAreaText(const report::TickSelection &areas) {
    return areas.all ? QStringLiteral("全部") : areas.names.join(QStringLiteral(","));
}

QString CashierByBillFilterText(const CashierByBillSheet &sheet) {
    return QStringLiteral("区域：（") + sheet.areaText + QStringLiteral("）；帐单编号：（") + sheet.bill +
           QStringLiteral("）；收银员：（") + sheet.cashier + QStringLiteral("）；付款方式：（") +
           sheet.method + QStringLiteral("）；类型：（") + sheet.type + QStringLiteral("）；范围：（") +
           sheet.range + QStringLiteral("）");
}

report::WorkbookFill CashierByBillWorkbook(const CashierByBillSheet &sheet) {
    report::WorkbookFill fill;
    const QString base = sheet.detail ? kDetailBase : kSummaryBase;
    fill.templateBaseName = base;
    fill.outputPrefix = base;
    fill.header = {
        {1, 1, sheet.company + QStringLiteral("--") + base},
        {2, 1,
         QStringLiteral("开始时间：") + sheet.window.startText() + QStringLiteral("      截止时间：") +
             sheet.window.endText()},
        {3, 1, QStringLiteral("打印时间：") + sheet.printed.toString(report::kWindowTimeFormat)},
    };
    fill.firstDataRow = 5;
    fill.tableWidth = sheet.detail ? 11 : 8;
    fill.rows = sheet.rows;
    fill.groupMerge = report::GroupMerge::None;
    fill.signatureFirstColumn = sheet.detail ? 4 : 7;
    fill.signatureLastColumn = fill.tableWidth;
    fill.signature = report::SignatureText(sheet.userName);
    fill.filterBlock = true;
    fill.filterText = CashierByBillFilterText(sheet);
    return fill;
}

} // namespace lumora::insightdesk
