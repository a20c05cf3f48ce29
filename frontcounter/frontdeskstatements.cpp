/*
 * Gathers what the desk reports share on their way from filter to ticket. ReadAreaGroups supplies
 * the tick list and AddAreaCondition turns the ticked keys into a bound SQL condition. The text
 * helpers and FigureSet shape computed figures into a two-column result, and TicketRows takes such
 * a result apart again for QueueReportTicket.
 */
#include "frontcounter/frontdeskstatements.h"

#include "db/connection.h"
#include "db/keycodes.h"
#include "db/packedlist.h"
#include "db/printqueue.h"
#include "db/settings.h"
#include "db/status.h"

#include <QDateTime>

namespace lumora::frontcounter {

std::shared_ptr<db::RecordSet> ReadAreaGroups(QString *status) {
    return db::QueryRows(QStringLiteral("select sfrfnbr, sfname from kovarin_syfz order by sforder, sfrfnbr"),
                         {}, status);
}

void AddAreaCondition(report::Conditions &where, const QString &column, const QStringList &groups) {
    // An empty "in ()" is not valid standard SQL, and leaving the condition out would select every
    // table, so a condition that is always false stands in.
    if (groups.isEmpty()) {
        where.add(QStringLiteral("1 = 0"));
        return;
    }
    QStringList marks;
    QVariantList keys;
    // One mark goes with one key in the same order: groups "3" and "7" give "in (?, ?)" with those
    // two values bound.
    for (const QString &group : groups) {
        marks << QStringLiteral("?");
        keys << group;
    }
    where.add(column +
                  QStringLiteral(" in (select t.thrfnbr from kovarin_th t where t.thsynbr in "
                                 "(select g.S2synbr from kovarin_sfrelation2 g where g.S2sfnbr in (") +
                  marks.join(QStringLiteral(", ")) + QStringLiteral(")))"),
              keys);
}

bool ReadsBeforeDiscount(const QString &key) {
    QString value;
    db::ReadIni(db::kSectionSettings, key, value);
    return value.trimmed() == kBeforeDiscount;
}

QString FigureText(db::Money amount) {
    return amount.text();
}

QString FigureText(qint64 count) {
    return QString::number(count);
}

QString QuotientText(db::Money dividend, qint64 divisor) {
    if (divisor <= 0)
        return QStringLiteral("0");
    // 100 divided by 3 gives "33.333333". A division that yields no result, such as one out of
    // range, shows "0" like a divisor of 0.
    const auto q = db::Divide<db::UnitCost>(dividend, db::Money::Whole(divisor));
    return q ? q->text() : QStringLiteral("0");
}

QString QuotientText(qint64 dividend, qint64 divisor) {
    return QuotientText(db::Money::Whole(dividend), divisor);
}

QString SectionBanner(const QString &title) {
    return QString(8, QLatin1Char('*')) + title + QString(29, QLatin1Char('*'));
}

std::shared_ptr<db::RecordSet> FigureSet(const QString &nameField, const QString &valueField,
                                         const QVector<FigureRow> &rows) {
    QVector<QVariantList> values;
    values.reserve(rows.size());
    for (const FigureRow &row : rows)
        values.append({row.name, row.value});
    return std::make_shared<db::RecordSet>(QStringList{nameField, valueField}, values);
}

QString AreaText(const report::TickSelection &selection) {
    return selection.all ? kEveryone : selection.names.join(QLatin1Char(','));
}

// Rows with fewer than two columns give empty texts, so names and values keep the same length and
// stay paired by position.
void TicketRows(const db::RecordSet &rows, QStringList *names, QStringList *values) {
    names->clear();
    values->clear();
    for (const QVariantList &row : rows.rows()) {
        *names << row.value(0).toString();
        *values << row.value(1).toString();
    }
}

QString QueueReportTicket(const ReportTicket &ticket) {
    QString printer;
    db::ReadIni(db::kSectionLocalPrinters, QStringLiteral("菜单"), printer);
    // The window's end is passed before its start; swapping the two would still compile, as both
    // are texts.
    return db::QueuePrintJob(ticket.kind, ticket.person, ticket.areas,
                             db::PackReportRows(ticket.names, ticket.values), QStringLiteral("本地打印机"),
                             printer.trimmed(), QString(), ticket.window.endText(),
                             ticket.window.startText());
}

} // namespace lumora::frontcounter
