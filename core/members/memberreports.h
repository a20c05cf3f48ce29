#pragma once
// The four member reports over all members: the payments booked to members (会员消费记录), the
// top-ups and repayments (充值报表), the points earned at checkout (积分报表) and the point exchanges
// (积分兑换报表). Each lists the valid rows of its table within a period, narrowed by part of the
// member's name and part of a phone or mobile number. No widgets: the report form calls these.
#include "db/decimal.h"
#include "db/recordset.h"
#include "db/timewindow.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

namespace lumora::members {

enum class MemberReport { Consumption, TopUps, Points, Exchanges };

// The fields of a report's rows, in order (how a window shows them is the window's).
const QStringList &MemberReportFields(MemberReport report);

// The filters as the boxes hold them, untrimmed: an empty box sets no condition, a box of blanks
// looks for the empty text (any value that is not NULL).
struct MemberReportFilter {
    QString name;
    QString phone;
    db::TimeWindow window;
    // How insightdesk's member reports read the same rows: the boxes' texts as typed (not trimmed),
    // and the top-ups ordered by category, member name, card type and amount, then newest first.
    bool asReports = false;
};

// The report's rows in its fields (MemberReportFields), in their order, amounts and points as their decimal
// text (db::Money), the rest as stored; the payments' amounts (会员消费记录) as they brought the bill
// in, net of change by the cash rule (db/cashrule.h). Rows that carry only their day are compared by day: a
// row dated on the first or the last day of the window is listed whatever the window's times of day. Answers
// the rows, or nullptr and the status of the failed read in *status.
std::shared_ptr<db::RecordSet> ReadMemberReport(MemberReport report, const MemberReportFilter &filter,
                                                QString *status);

// The member list of insightdesk (会员报表): every member with a category whose day on file lies in
// the window (a day counts as its 00:00:00), ordered by category name, then newest day first, so that
// each category stands together: htname, hgname, hghkname, hgmany, hgjifen, hgzkl, hgjfbz, hggz,
// hgtel, hgmobile, hglink, hgaddress, hgbirthday, hgemail, hgdate, hgdesc, hgrfnbr. Numbers as decimals
// (db::Money) at their shortest scale, each reading as its text ("12.5"), NULL as NULL. Answers the rows,
// or nullptr and the status in *status.
std::shared_ptr<db::RecordSet> ReadMemberList(const MemberReportFilter &filter, QString *status);

// The member ranking (会员排行报表). A member of the ranking is the members of equal name, phone,
// mobile, contact and address taken together; its visits are the distinct bills of its live payment
// rows in the window, its amount the sum of their syss. One grouped statement.
struct MemberRankingFilter {
    MemberReportFilter members; // name and phone as typed, the window
    bool history = false;       // kovarin_sybb1 in place of kovarin_sybb
    QString category;           // a category key; empty: every category
    db::Money minVisits;        // the leading number of its box, 0 for none
    db::Money minAmount;
    bool byAmount = false; // "消费金额": by amount, else by visits; highest first
};
// htname, hgname, hglink, hgtel, hgmobile, visits, hghkname, amount, hgrfnbr; ties by name, then key.
std::shared_ptr<db::RecordSet> ReadMemberRanking(const MemberRankingFilter &filter, QString *status);

// The member consumption record of insightdesk (会员消费记录): each live payment row booked to a
// member with a category, in the window, joined with its bill; a bill paid in two rows of the member
// is listed twice. Ordered by category name, card type, member key and payment time.
struct MemberConsumptionFilter {
    MemberReportFilter members; // name and phone as typed, the window
    bool history = false;       // kovarin_sybb1 and kovarin_dingdan1 in place of the current tables
    bool allMethods = true;     // every payment method ticked: no condition on the method
    QStringList methods;        // otherwise the method names ticked (none: no row)
};
// htname, hghkname, hgname, syudnbr, udthtainum, sytime, syfkjine (decimal text: what the row brought
// in, net of change by the cash rule of db/cashrule.h over its bill's live rows, so that a bill paid
// by card and cash adds up to what it received), syfkfs, sydesc, hgrfnbr.
std::shared_ptr<db::RecordSet> ReadMemberConsumption(const MemberConsumptionFilter &filter, QString *status);

} // namespace lumora::members
