#pragma once
// The statements the cash desk's reports share, without widgets: the area groups of the tick list,
// the area condition on a bill's table, the figure rows a summary shows (computed in memory, so a
// run on one station never sees another's) and the report ticket left in the print queue.
#include "db/decimal.h"
#include "db/recordset.h"
#include "report/businessday.h"
#include "report/reportrun.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

namespace lumora::frontcounter {

inline const QString kEveryone = QStringLiteral("全部");
inline const QString kPaidBill = QStringLiteral("完成");
inline const QString kNoRecordToPrint = QStringLiteral("请选择要打印的记录！");
inline const QString kBeforeDiscount = QStringLiteral("折前");

// The filters of a front-desk report as its run took them.
struct FrontDeskFilter {
    report::TimeWindow window;
    QStringList groups;          // keys of the ticked area groups, in list order
    QStringList groupNames;      // their entries' texts, in the same order
    QString cashier;             // trimmed; empty: every cashier
    bool beforeDiscount = false; // the report's amount setting reads "折前": lines count dejine
};

// The area groups of the tick list: sfrfnbr, sfname in ascending sforder.
std::shared_ptr<db::RecordSet> ReadAreaGroups(QString *status);

// column (a bill's table key) is a table of an area linked to one of the groups; an area in two
// groups counts once. No group: nothing qualifies.
void AddAreaCondition(report::Conditions &where, const QString &column, const QStringList &groups);

// Whether config.ini [设置] key reads "折前" (a missing key: after discount).
bool ReadsBeforeDiscount(const QString &key);

// One row of a summary: its label and its value in plain decimal text.
struct FigureRow {
    QString name;
    QString value;
};
QString FigureText(db::Money amount);
QString FigureText(qint64 count);
// A quotient at six decimals (trailing zeros dropped); "0" when the divisor is not above 0.
QString QuotientText(db::Money dividend, qint64 divisor);
QString QuotientText(qint64 dividend, qint64 divisor);
// The banner of a section: eight asterisks, the title and twenty-nine asterisks.
QString SectionBanner(const QString &title);

// The rows as a result set of two columns named nameField and valueField.
std::shared_ptr<db::RecordSet> FigureSet(const QString &nameField, const QString &valueField,
                                         const QVector<FigureRow> &rows);

// A report ticket ("收银报表", "销售报表", "时实观测") as printhub's report slip reads it.
struct ReportTicket {
    QString kind;
    QString person; // ddperson
    QString areas;  // ddzhangdanid: the ticked groups' texts joined by ",", "全部" for every one
    report::TimeWindow window;
    QStringList names, values;
};
// The area text of a selection.
QString AreaText(const report::TickSelection &selection);
// The rows of a shown result: its first column's texts as names, its second's as values.
void TicketRows(const db::RecordSet &rows, QStringList *names, QStringList *values);
// Writes the ticket's print-queue row under a key from the key drawer, for the printer of
// config.ini [本地打印机] 菜单. Answers "OK" or the status of the draw or the insert.
QString QueueReportTicket(const ReportTicket &ticket);

} // namespace lumora::frontcounter
