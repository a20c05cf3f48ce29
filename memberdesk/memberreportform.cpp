#include "memberdesk/memberreportform.h"

#include "db/status.h"
#include "memberdesk/memberreportbook.h"
#include "memberdesk/memberreportdesign.h"
#include "session/session.h"

#include <QLabel>

namespace lumora::memberdesk {

namespace {

const QString kName = QStringLiteral("Text1");
const QString kPhone = QStringLiteral("Text2");

// The strip's captions keep the names the desk's other windows know them by.
void NameCaptions(QWidget *form) {
    const std::pair<const char *, const char *> names[] = {
        {"会员名称", "label13"}, {"电话/手机", "Label2"}, {"开始时间", "Label11"}, {"截止时间", "Label3"}};
    for (QLabel *label : form->findChildren<QLabel *>())
        for (const auto &[caption, name] : names)
            if (label->objectName().isEmpty() && label->text() == QString::fromUtf8(caption))
                label->setObjectName(QString::fromLatin1(name));
}

// The grid's caption and width of a report's field; a field not shown is carried hidden (no width).
ShownField ShownFieldOf(members::MemberReport report, const QString &field) {
    for (const ShownField &s : DesignOf(report).shown)
        if (s.field == field)
            return s;
    return {field, QString(), 0};
}

} // namespace

report::GridLayout MemberReportLayout(members::MemberReport report) {
    report::GridLayout layout;
    for (const QString &field : members::MemberReportFields(report)) {
        const ShownField s = ShownFieldOf(report, field);
        layout.columns << report::TextColumn(s.field, s.caption, s.twips);
    }
    layout.totalRow = false;
    return layout;
}

MemberReportForm::MemberReportForm(members::MemberReport report, const QDateTime &clock, QWidget *parent)
    : report::ReportForm(DesignOf(report).form, DesignOf(report).form, parent), report_(report) {
    addTextBox(kName, QStringLiteral("会员名称"));
    addTextBox(kPhone, QStringLiteral("电话/手机"));
    NameCaptions(this);
    report::FormFrame frame;
    frame.gridName = QStringLiteral("DataGrid1");
    // Name, number and period along the top, the buttons under the end of the period, the count
    // between them and the grid.
    frame.arrangement = report::FormArrangement::OneRow;
    setFrame(frame);
    grid()->setFont(QFont(QStringLiteral("宋体")));
    // The captions stand from the opening, whatever its query meets.
    grid()->clear(MemberReportLayout(report));
    QStringList hidden;
    for (const QString &field : members::MemberReportFields(report))
        if (ShownFieldOf(report, field).twips == 0)
            hidden << field;
    setHiddenFields(hidden);

    setQuery([report](const report::ReportFilters &f) {
        members::MemberReportFilter filter;
        filter.name = f.text(kName);
        filter.phone = f.text(kPhone);
        filter.window = f.window;
        return report::ReportQuery{MemberReportLayout(report), [report, filter](const report::RunToken &) {
                                       report::RunResult r;
                                       auto rows = ReadMemberReport(report, filter, &r.status);
                                       if (rows)
                                           r.rows = std::move(rows);
                                       return r;
                                   }};
    });
    // "打印" queries first; the workbook of the result that query read, as the statement answered it,
    // under the window of that query.
    setPrintQueriesFirst(true);
    setWorkbookExport(
        [this](const report::ReportForm &, const report::ReportFilters &f, report::WorkbookFill *fill) {
            MemberReportSheet sheet;
            sheet.report = report_;
            sheet.company = printCompany();
            sheet.userName = session::CurrentUser().name;
            sheet.window = f.window;
            sheet.printed = QDateTime::currentDateTime();
            sheet.rows = std::make_shared<db::RecordSet>(*lastResult().rows);
            *fill = MemberWorkbook(sheet);
            return QString(db::kOk);
        });
    loadWindow(clock);
    setRunOnOpen(true);
}

} // namespace lumora::memberdesk
