#pragma once
// The statements of kitchendesk: the standard serving time of each menu item (kovarin_sp.spsctime,
// in minutes) and the serving-time statistics, how long the kitchen took from the saving of a bill
// line (dedytime) to its crossing off at the pass (dewctime). No widgets: the forms beside this
// module show what it answers.
//
// The elapsed time of a line is counted in whole seconds by the database itself, from the calendar
// day number and the time of day of both stamps, so that both engines give the same figure and no
// time zone or clock change enters it.
#include "db/connection.h"
#include "db/decimal.h"
#include "db/recordset.h"
#include "report/businessday.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace lumora::kitchendesk {

// A standard serving time in minutes, as kovarin_sp keeps it (decimal(7,2)).
using StandardMinutes = db::Fixed<2, 5>;

inline const QString kMenuCategoryType = QStringLiteral("商品类");
inline const QString kSavedLine = QStringLiteral("已存");

// --- the standard serving times ---

struct CategoryEntry {
    QString key;  // usrfnbr, trimmed
    QString name; // usname, trimmed; "无" when empty
};

// The menu categories (ustype "商品类") in their display order.
QString ReadMenuCategories(std::vector<CategoryEntry> *categories);

// The items of a category as the standard-times grid shows them: spname_cn, spunit, spprice,
// spyxnum, spzjnum, sprfnbr, spname_en, sptype, spkjflag, spsctime; ordered by sptype descending,
// then spkjflag descending (then the key, so that the order is the same on both engines).
std::shared_ptr<db::RecordSet> ReadCategoryItems(const QString &categoryKey, QString *status);

// What the minutes box holds: a whole number of minutes from 0 up. Empty or no number gives
// kMinutesNotANumber; a negative or fractional number gives kMinutesNotWhole.
struct MinutesCheck {
    std::optional<StandardMinutes> minutes;
    QString message; // empty when minutes is set
};
inline const QString kMinutesNotANumber = QStringLiteral("时间不可为空或内容不是数字！");
inline const QString kMinutesNotWhole = QStringLiteral("标准上菜时间须为不小于0的整数（分钟）！");
MinutesCheck CheckStandardMinutes(const QString &typed);

// Sets spsctime of the item; an item that is no longer there is refused with kItemGone.
inline const QString kItemGone = QStringLiteral("此商品已不存在，请重新选择！");
db::Outcome SaveStandardMinutes(const QString &itemKey, StandardMinutes minutes);

// --- the serving-time statistics ---

struct DepartmentEntry {
    QString key;  // fkrfnbr
    QString name; // fkname
};

// Every kitchen department of kovarin_fkf, by key.
QString ReadKitchenDepartments(std::vector<DepartmentEntry> *departments);

enum class StandardFilter {
    All,    // "--全部--"
    Within, // "之前": at most the standard time
    Beyond, // "之后": more than the standard time
};

struct ServingQuery {
    report::TimeWindow window; // applies to the bill's opening time udday, both ends included
    bool history = false;      // kovarin_dingdan1 / kovarin_detail1 in place of the current tables
    QString departmentKey;     // empty: every department
    QStringList categoryKeys;  // the chosen categories; none counts nothing
    StandardFilter standard = StandardFilter::All;
};

// One counted line.
struct ServingLine {
    QString category; // usname, trimmed
    QString item;     // spname_cn
    db::Quantity quantity;
    db::Money beforeDiscount;
    db::Money afterDiscount;
    QString savedAt;   // dedytime, "yyyy-mm-dd hh:mm:ss"
    QString crossedAt; // dewctime
    std::optional<StandardMinutes> standard;
    qint64 seconds = 0; // crossedAt - savedAt

    QString standardText() const { return standard ? standard->text() : QString(); }
    // The elapsed minutes with one decimal ("10.5", "4.0").
    QString minutesText() const;
};

// One item of a category with the sums of its counted lines.
struct ServingGroup {
    QString category; // usname, trimmed
    QString item;
    QString categoryKey;
    db::Quantity quantity;
    db::Money beforeDiscount;
    db::Money afterDiscount;
    qint64 seconds = 0; // the lines' elapsed seconds, summed

    // The minutes per portion with two decimals: total minutes over total quantity; empty when
    // the quantity is 0.
    QString averageText() const;
};

// The minutes per portion of seconds over a quantity ("#0.00"); empty for a quantity of 0.
QString AverageMinutesText(qint64 seconds, db::Quantity quantity);
// Elapsed seconds as minutes in tenths (the units of "#0.0"), rounded half away from zero.
std::int64_t MinuteTenths(qint64 seconds);

// The counted lines ordered by category order, category name, saved time (and line key).
QString ReadServingLines(const ServingQuery &query, std::vector<ServingLine> *lines);
// The counted lines summed per category and item, ordered by category name, then item name.
QString ReadServingGroups(const ServingQuery &query, std::vector<ServingGroup> *groups);

// The totals line under the list: "数量合计：" + quantity + "  折前金额合计：" + ... .
struct ServingTotals {
    db::Quantity quantity;
    db::Money beforeDiscount;
    db::Money afterDiscount;
    QString text() const;
};
ServingTotals TotalsOf(const std::vector<ServingLine> &lines);
ServingTotals TotalsOf(const std::vector<ServingGroup> &groups);

} // namespace lumora::kitchendesk
