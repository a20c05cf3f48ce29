/*
 * Shows members' checkout payments in a report form. The constructor builds the filter controls,
 * hands the base form one callback for the query and one for the workbook, and then loads the
 * payment methods. ConsumptionFilterOf turns the form's filter values into the filter the members
 * core takes, and the query callback passes that to RunMemberConsumption. The export callback
 * starts from the filled grid instead and adds a remark naming the filters.
 */
#include "insightdesk/memberconsumption.h"

#include "db/connection.h"
#include "db/masterlists.h"
#include "insightdesk/memberreports.h"
#include "insightdesk/salesfilter.h"
#include "platform/messages.h"

namespace lumora::insightdesk {

namespace {

const QString kMethods = QStringLiteral("ListView5");

} // namespace

members::MemberConsumptionFilter ConsumptionFilterOf(const report::ReportFilters &f) {
    members::MemberConsumptionFilter filter;
    filter.members = MemberFilterOf(f);
    filter.history = f.history;
    // Methods travel by name, not by key; allMethods goes along so that a full selection can be
    // told from a mere list of names.
    const report::TickSelection ticked = f.tick(kMethods);
    filter.allMethods = ticked.all;
    filter.methods = ticked.names;
    return filter;
}

MemberConsumptionForm::MemberConsumptionForm(QWidget *parent)
    : report::ReportForm(kMemberConsumptionForm, kMemberConsumptionForm, parent) {
    addRangeCombo(QStringLiteral("Combo1"));
    methods_ = addTickList(QStringLiteral("付款方式"), kMethods, QStringLiteral("Check4"),
                           QStringLiteral("付款方式"), 2000);
    addTextBox(QStringLiteral("Text1"), QStringLiteral("会员名称"));
    addTextBox(QStringLiteral("Text2"), QStringLiteral("电话/手机"));

    setQuery([this](const report::ReportFilters &f) {
        // A list left empty (its methods unreadable) refuses every query as a list with none ticked.
        if (methods_->count() == 0) {
            platform::ShowMessage(methods_->refusal(), QStringLiteral("信息"), this);
            return report::ReportQuery{};
        }
        const members::MemberConsumptionFilter filter = ConsumptionFilterOf(f);
        // The lambda keeps its own copy of the filter and touches no widget, because the query
        // runs on a worker thread.
        return report::ReportQuery{MemberConsumptionLayout(), [filter](const report::RunToken &) {
                                       return RunMemberConsumption(filter);
                                   }};
    });
    // "打印" wants rows before it looks at the methods ticked at the click.
    setPrintChecks({});
    setWorkbookExport(
        [this](const report::ReportForm &form, const report::ReportFilters &f, report::WorkbookFill *fill) {
            if (!form.filled())
                return kNoRecordToPrint;
            // With rows in the grid but no method ticked, the export stops with the list's own
            // refusal text before any row is taken.
            if (f.tick(kMethods).none())
                return methods_->refusal();
            report::ExportHeads heads;
            heads.report = kMemberConsumptionCopy;
            report::ExportTake take = report::TakeExport(form, f, heads);
            if (!take.ok())
                return take.status;
            const QString remark =
                MemberConsumptionRemark(MemberFilterOf(f), ConsumptionMethodText(f.tick(kMethods)));
            return MemberConsumptionWorkbook(std::move(take), remark, fill);
        });
    loadWindow(QDateTime::currentDateTime());
    grid()->clear(MemberConsumptionLayout());

    QString status;
    const auto methods = db::ReadPaymentMethodList(&status);
    // After a failure the list stays empty, which the query callback tests for; methods is
    // dereferenced only past this check.
    if (platform::ShownFailure(status, this))
        return;
    methods_->setRows(*methods, QStringLiteral("ujname"), QStringLiteral("ujrfnbr"));
    methods_->tickAll(true);
}

QWidget *MakeMemberConsumptionForm() {
    return new MemberConsumptionForm;
}

} // namespace lumora::insightdesk
