/*
 * Drives five member reports through one form class whose MemberSheet value selects titles,
 * controls, query and workbook. The constructor adds the controls, registers the query and export
 * callbacks, and loads the time window; the ranking sheet then fills its category list, while the
 * other sheets are set to run on opening. MemberFilterOf supplies the name, phone and window
 * shared by the queries and remarks. Control names are constants because the same name creates a
 * box and later reads its text.
 */
#include "insightdesk/memberreports.h"

#include "db/connection.h"
#include "platform/messages.h"

#include <QComboBox>
#include <QLineEdit>

namespace lumora::insightdesk {

namespace {

const QString kName = QStringLiteral("Text1");
const QString kPhone = QStringLiteral("Text2");
const QString kRange = QStringLiteral("Combo1");
const QString kCategory = QStringLiteral("Combo2");
const QString kKind = QStringLiteral("Combo4");
const QString kVisits = QStringLiteral("Text3");
const QString kAmount = QStringLiteral("Text4");
const QString kByAmount = QStringLiteral("消费金额");

} // namespace

// Also used by the member payment report, so a change here reaches that query and its remark as
// well. It depends on the form having boxes under the names Text1 and Text2.
members::MemberReportFilter MemberFilterOf(const report::ReportFilters &f) {
    members::MemberReportFilter filter;
    filter.name = f.text(kName);
    filter.phone = f.text(kPhone);
    filter.window = f.window;
    filter.asReports = true;
    return filter;
}

// The base class is built before sheet_ is set, so the titles come from the parameter. The
// callbacks capture that value too, which leaves them independent of the member.
MemberSheetForm::MemberSheetForm(MemberSheet sheet, QWidget *parent)
    : report::ReportForm(MemberSheetOf(sheet).form, MemberSheetOf(sheet).form, parent), sheet_(sheet) {
    const bool ranking = sheet == MemberSheet::Ranking;
    if (ranking) {
        addRangeCombo(kRange);
        // category_ is set for the ranking sheet alone and stays null for the others; the query
        // callback returns for those sheets before it reads the combo.
        category_ = addFilterCombo(kCategory, QStringLiteral("会员类型"));
        category_->clear();
        QComboBox *kind = addFilterCombo(kKind, QStringLiteral("排行类型"));
        kind->clear();
        kind->addItems({QStringLiteral("消费次数"), kByAmount});
        addTextBox(kVisits, QStringLiteral("消费次数>="));
        addTextBox(kAmount, QStringLiteral("消费金额>="));
    }
    addTextBox(kName, QStringLiteral("会员名称"));
    addTextBox(kPhone, QStringLiteral("电话/手机"));

    setQuery([this, sheet](const report::ReportFilters &f) {
        const members::MemberReportFilter members = MemberFilterOf(f);
        if (sheet != MemberSheet::Ranking)
            return report::ReportQuery{MemberSheetLayout(sheet), [sheet, members](const report::RunToken &) {
                                           return RunMemberSheet(sheet, members);
                                       }};
        members::MemberRankingFilter ranking;
        ranking.members = members;
        // The ranking filter is filled completely on this side, because the worker lambda below
        // gets a copy and must not read the combo or the boxes.
        ranking.history = f.history;
        // The category by the key beside the name shown, so that two categories of one name differ.
        ranking.category = category_->currentData().toString();
        // A minimum no amount holds is refused before anything runs.
        const std::optional<db::Money> visits = RankingMinimum(f.text(kVisits));
        const std::optional<db::Money> amount = RankingMinimum(f.text(kAmount));
        if (!visits || !amount) {
            // If both minimums are out of range, the message names the visits; the amount is
            // reported only once the visits are accepted.
            platform::ShowMessage(visits ? kAmountOutOfRange : kVisitsOutOfRange, QStringLiteral("信息"),
                                  this);
            return report::ReportQuery{};
        }
        ranking.minVisits = *visits;
        ranking.minAmount = *amount;
        // The ranking type is recognised by its displayed text. The combo item and this comparison
        // share kByAmount, so rewording the constant keeps them in step; any other text ranks by
        // visits.
        ranking.byAmount = f.text(kKind) == kByAmount;
        return report::ReportQuery{MemberSheetLayout(sheet),
                                   [ranking](const report::RunToken &) { return RunMemberRanking(ranking); }};
    });
    setWorkbookExport(
        [sheet](const report::ReportForm &form, const report::ReportFilters &f, report::WorkbookFill *fill) {
            report::ExportHeads heads;
            heads.report = MemberSheetOf(sheet).workbook;
            report::ExportTake take = report::TakeExport(form, f, heads);
            if (!take.ok())
                return take.status;
            // MemberRemark takes addresses, so both texts need to be named locals that live
            // through the call. The other sheets pass none, which drops the two minimums from
            // their remark.
            const QString visits = f.text(kVisits), amount = f.text(kAmount);
            const QString remark = sheet == MemberSheet::Ranking
                                       ? MemberRemark(MemberFilterOf(f), &visits, &amount)
                                       : MemberRemark(MemberFilterOf(f));
            *fill = MemberSheetWorkbook(sheet, std::move(take), remark);
            return QString(db::kOk);
        });
    loadWindow(QDateTime::currentDateTime());
    // The four plain sheets are complete here and run at once. The ranking sheet goes on to load
    // categories and waits for the user's query.
    if (!ranking) {
        setRunOnOpen(true);
        return;
    }
    QString status;
    const auto categories = ReadMemberCategories(&status);
    // If the categories cannot be read, the form still opens with an empty combo, whose current
    // key then reads as an empty string.
    if (platform::ShownFailure(status, this))
        return;
    // Field 0 of the row is the key and field 1 the name; the name is shown and the key is stored
    // as the item's data, which the query callback reads back.
    for (const QVariantList &row : categories->rows())
        category_->addItem(row.value(1).toString(), row.value(0).toString());
}

QWidget *MakePointsReportForm() {
    return new MemberSheetForm(MemberSheet::Points);
}
QWidget *MakeTopUpReportForm() {
    return new MemberSheetForm(MemberSheet::TopUps);
}
QWidget *MakeExchangeReportForm() {
    return new MemberSheetForm(MemberSheet::Exchanges);
}
QWidget *MakeMemberListForm() {
    return new MemberSheetForm(MemberSheet::MemberList);
}
QWidget *MakeMemberRankingForm() {
    return new MemberSheetForm(MemberSheet::Ranking);
}

} // namespace lumora::insightdesk
