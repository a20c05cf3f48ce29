// A workbook's headings are its grid's: every template of insightdesk whose heading row mirrors the
// grid of the report it prints heads its columns with the grid's captions, in the grid's order (the
// hidden key and sum columns left out), and a grid headed by groups of columns has the same groups
// over the template's columns.
#include "insightdesk/billjournalstatements.h"
#include "insightdesk/billstatisticsstatements.h"
#include "insightdesk/cancelleddishesstatements.h"
#include "insightdesk/cashierbybillstatements.h"
#include "insightdesk/cashierbycashierstatements.h"
#include "insightdesk/cashierbymethodstatements.h"
#include "insightdesk/combineddailystatements.h"
#include "insightdesk/combinedmonthlystatements.h"
#include "insightdesk/discountreportstatements.h"
#include "insightdesk/giftsstatements.h"
#include "insightdesk/memberconsumptionstatements.h"
#include "insightdesk/memberreportsstatements.h"
#include "insightdesk/promotionreportstatements.h"
#include "insightdesk/rankingstatements.h"
#include "insightdesk/returneddishesstatements.h"
#include "insightdesk/roundingreportstatements.h"
#include "insightdesk/salesbycategorystatements.h"
#include "insightdesk/salesbyitemstatements.h"
#include "insightdesk/salesbyplacestatements.h"
#include "insightdesk/salesbytablestatements.h"
#include "insightdesk/staffsalesstatements.h"
#include "report/workbooktemplates.h"

#include <gtest/gtest.h>
#include <vector>

using namespace lumora;
using namespace lumora::insightdesk;

namespace {

// A template and the grid it prints.
struct Printed {
    QString templateName;
    report::GridLayout layout;
    // Left out of the braces, this stays empty, so an entry written with two values hides nothing
    // and every column of its grid must stand in the template.
    QStringList hiddenFields{};
};

// The captions of the grid's shown columns and its groups over them (in shown columns, from 1).
struct Heading {
    QStringList captions;
    QStringList groups; // "caption first-last"
    bool operator==(const Heading &) const = default;
};

QString GroupText(const QString &caption, int first, int last) {
    return QStringLiteral("%1 %2-%3").arg(caption).arg(first).arg(last);
}

// Hidden columns drop out of the captions, so a group's bounds, which index all the grid's columns
// from 0, have to be renumbered to the columns that remain before they can be compared with the
// template's.
Heading GridHeading(const Printed &p) {
    Heading h;
    // With columns key, name, amount and key hidden this becomes 0, 1, 2; a group over indexes 1
    // to 2 then reads "caption 1-2".
    QVector<int> shownAt; // per grid column, its shown column from 1 (0: hidden)
    for (const report::ReportColumn &column : p.layout.columns) {
        const bool hidden = p.hiddenFields.contains(column.field);
        // The size is read before the caption is appended, hence the + 1: the first shown column
        // finds an empty list and gets 1.
        shownAt << (hidden ? 0 : static_cast<int>(h.captions.size()) + 1);
        if (!hidden)
            h.captions << column.caption;
    }
    // A group bounded by a hidden column comes out with a 0, and so does an index past the last
    // column, since value() gives a default 0 there instead of failing.
    for (const report::ColumnGroup &g : p.layout.groups)
        h.groups << GroupText(g.caption, shownAt.value(g.first), shownAt.value(g.last));
    return h;
}

// No renumbering here: the template's groups already count its own columns from 1, so their bounds
// are used as they stand.
Heading TemplateHeading(const report::WorkbookDescription &d) {
    Heading h;
    for (const report::WorkbookColumn &column : d.columns)
        h.captions << column.caption;
    for (const report::WorkbookColumnGroup &g : d.groups)
        h.groups << GroupText(g.caption, g.first, g.last);
    return h;
}

std::vector<Printed> EveryMirroredTemplate() {
    std::vector<Printed> all;
    for (const CashierReportKind *kind :
         {&CashierByCashierReport(), &CashierByBillReport(), &CashierByMethodReport()})
        for (const bool detail : {false, true})
            all.push_back({(detail ? kind->detail : kind->summary).templateName, kind->layout(detail)});
    // Gathered as pointers first because the three fixed reports and those chosen by role or place
    // then go through one loop.
    std::vector<const SalesReportKind *> sales = {&SalesByItemReport(), &SalesByTableReport(),
                                                  &SalesByCategoryReport()};
    for (const StaffRole role : {StaffRole::Waiter, StaffRole::Cashier, StaffRole::OrderTaker})
        sales.push_back(&StaffSalesReport(role));
    for (const SalesPlace place : {SalesPlace::Department, SalesPlace::Area})
        sales.push_back(&SalesByPlaceReport(place));
    for (const SalesReportKind *kind : sales) {
        // A report without a type box is entered once, as a summary; one with a box is entered
        // once for each type it offers, so that no type's template is missed.
        const QStringList types =
            kind->shape.typeCombo.isEmpty() ? QStringList{report::kSummary} : kind->shape.typeItems;
        for (const QString &type : types) {
            SalesFilter filter;
            filter.typeText = type;
            // The detail flag is derived from the type text, so the two cannot contradict each
            // other in the filter.
            filter.detail = type == report::kDetail;
            // Template and layout are both asked of the same filter; taking them from different
            // types would compare headings that never belong together.
            all.push_back({SalesPrintOf(*kind, filter).templateName, kind->query(filter).layout});
        }
    }
    for (const UnchargedReportKind *kind : {&ReturnedReport(), &CancelledReport(), &GiftReport()})
        for (const bool detail : {false, true})
            all.push_back({UnchargedPrintOf(*kind, detail).templateName, kind->layout(detail)});
    // These kinds carry their own list of hidden fields, which has to be passed on or the hidden
    // captions would count as missing from the template.
    for (const ReductionReportKind *kind : {&DiscountReport(), &RoundingReport(), &PromotionReport()})
        for (const bool detail : {false, true})
            all.push_back(
                {ReductionPrintOf(*kind, detail).templateName, kind->layout(detail), kind->hiddenFields});
    for (const CombinedReportKind *kind : {&CombinedDailyReport(), &CombinedMonthlyReport()})
        all.push_back({kind->print.templateName, kind->layout(CombinedFilter())});
    for (const bool detail : {false, true})
        all.push_back({BillPrintOf(BillStatisticsReport(), detail).templateName,
                       BillStatisticsReport().layout(detail)});
    // The bill journal's sheet heads the lines of the bill it prints.
    all.push_back({kBillJournalWorkbook, BillLinesLayout(), {BillJournalReport().lines.key}});
    // The hidden fields of a ranking are worked out from its layout, so the same ranking is named
    // in all three places.
    for (const Ranking ranking : {Ranking::Waiter, Ranking::Table, Ranking::Turnover})
        all.push_back({RankingWorkbookName(ranking), RankingLayout(ranking),
                       RankingHiddenFields(RankingLayout(ranking))});
    // The item ranking is the one entered by scope, since both its workbook name and its layout
    // take the scope as well.
    for (const ItemScope scope :
         {ItemScope::Overall, ItemScope::Category, ItemScope::Area, ItemScope::Department}) {
        const report::GridLayout layout = RankingLayout(Ranking::Item, scope);
        all.push_back({RankingWorkbookName(Ranking::Item, scope), layout, RankingHiddenFields(layout)});
    }
    // (充值报表 prints into memberdesk's template of that name, which heads memberdesk's grid.)
    for (const MemberSheet sheet :
         {MemberSheet::Points, MemberSheet::Exchanges, MemberSheet::MemberList, MemberSheet::Ranking})
        all.push_back({MemberSheetOf(sheet).workbook, MemberSheetLayout(sheet)});
    all.push_back({kMemberConsumptionTemplate, MemberConsumptionLayout()});
    return all;
}

TEST(TemplateHeadings, EachMirroredTemplateHeadsItsColumnsWithItsGridsCaptions) {
    for (const Printed &p : EveryMirroredTemplate()) {
        SCOPED_TRACE(p.templateName.toStdString());
        const report::WorkbookDescription *d = report::FindWorkbookTemplate(p.templateName);
        // A template that is not found ends the whole test, as the next lines dereference d;
        // differing captions or groups are only recorded and the loop goes on to the next
        // template.
        ASSERT_NE(d, nullptr);
        const Heading grid = GridHeading(p), sheet = TemplateHeading(*d);
        // Joined into one text, a missing, extra or swapped caption makes the comparison fail, and
        // the failure prints both headings in full.
        EXPECT_EQ(sheet.captions.join('|').toStdString(), grid.captions.join('|').toStdString());
        EXPECT_EQ(sheet.groups.join('|').toStdString(), grid.groups.join('|').toStdString());
    }
}

} // namespace
