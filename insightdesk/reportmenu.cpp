/*
 * Holds the whole report menu as data and looks entries up in it. buildMenus assembles the table
 * once, ReportMenus hands out that single copy, and FindReportItem searches it by control name. An
 * entry pairs the right and its refusal with the factory of the window, so adding a report means
 * adding one entry here and including the header that declares its factory.
 */
#include "insightdesk/reportmenu.h"

#include "insightdesk/baselists.h"
#include "insightdesk/billjournal.h"
#include "insightdesk/billstatistics.h"
#include "insightdesk/cancelleddishes.h"
#include "insightdesk/cashierbybill.h"
#include "insightdesk/cashierbycashier.h"
#include "insightdesk/cashierbymethod.h"
#include "insightdesk/combineddaily.h"
#include "insightdesk/combinedmonthly.h"
#include "insightdesk/combinedone.h"
#include "insightdesk/discountreport.h"
#include "insightdesk/gifts.h"
#include "insightdesk/memberconsumption.h"
#include "insightdesk/memberreports.h"
#include "insightdesk/promotionreport.h"
#include "insightdesk/rankings.h"
#include "insightdesk/returneddishes.h"
#include "insightdesk/roundingreport.h"
#include "insightdesk/salesbycategory.h"
#include "insightdesk/salesbyitem.h"
#include "insightdesk/salesbyplace.h"
#include "insightdesk/salesbytable.h"
#include "insightdesk/staffsales.h"

namespace lumora::insightdesk {

namespace {

// Refusals shared by several items of a menu; an item with its own wording passes its own text
// instead. buildMenus reads these constants, so ReportMenus must not be called while other files'
// globals are still being initialised, when they may not be constructed yet.
const QString kSales = QStringLiteral("您没有查看销售报表的权限！");
const QString kRanking = QStringLiteral("您没有查看排行报表的权限！");
const QString kCashier = QStringLiteral("您没有查看收银报表的权限！");
const QString kMember = QStringLiteral("您没有查看会员报表的权限！");
const QString kManagement = QStringLiteral("您没有查看管理报表的权限！");
const QString kBaseData = QStringLiteral("您没有查看基础数据的权限！");

// Captions, form names and control names are read as UTF-8 because the literals hold Chinese text,
// while rights are plain ASCII, for which Latin-1 is enough. Leaving out make gives an empty
// function, which callers must test before calling, since calling an empty std::function throws.
ReportItem item(const char *control, const char *caption, const char *right, const QString &refusal,
                const char *form, std::function<QWidget *()> make = {}) {
    return {QString::fromUtf8(control), QString::fromUtf8(caption),
            QString::fromLatin1(right), refusal,
            QString::fromUtf8(form),    std::move(make)};
}

// The order of the braces is the order on screen. Within a menu the items ask for the same right,
// while refusals may differ, as in the first menu. The form name is separate from the caption and
// can differ from it: xsbb is captioned 帐单查询 but opens 帐单流水. Item control names must be unique
// across all menus, because lookup ignores which menu an item is in; hence syy under sales and
// syy1 under the cashier reports.
QVector<ReportMenu> buildMenus() {
    return {
        {QStringLiteral("zhbb"),
         QStringLiteral("综合报表"),
         {
             item("zhrb", "综合日报", "rt000118", QStringLiteral("您没有查看综合日报报表的权限！"),
                  "综合日报", MakeCombinedDailyForm),
             item("zhyb", "综合月报", "rt000118", QStringLiteral("您没有查看综合月报报表的权限！"),
                  "综合月报", MakeCombinedMonthlyForm),
             // Shows the same day's figures as its siblings, so it is guarded by the same right.
             item("zhbby", "综合报表一", "rt000118", QStringLiteral("您没有查看综合报表一的权限！"),
                  "综合报表一", MakeCombinedOneForm),
         }},
        {QStringLiteral("jc"),
         QStringLiteral("销售报表"),
         {
             item("splb", "按商品类别", "rt000031", QStringLiteral("您没有查看销售按商品类汇总报表权限！"),
                  "销售报表按商品类别", MakeSalesByCategoryForm),
             item("splbmx", "按商品", "rt000031", kSales, "销售报表按商品", MakeSalesByItemForm),
             item("syd", "按区域", "rt000031", kSales, "销售报表按区域", MakeSalesByAreaForm),
             item("fkf", "按部门", "rt000031", kSales, "销售报表按部门", MakeSalesByDepartmentForm),
             item("tw", "按台位", "rt000031", kSales, "销售报表按台位", MakeSalesByTableForm),
             item("fwy", "按服务员", "rt000031", kSales, "销售报表按服务员", MakeWaiterSalesForm),
             item("syy", "按收银员", "rt000031", kSales, "销售报表按收银员", MakeCashierSalesForm),
             item("sybbdcr", "按开单人", "rt000031", kSales, "销售报表按开单人", MakeOrderTakerSalesForm),
         }},
        {QStringLiteral("phbb"),
         QStringLiteral("排行报表"),
         {
             item("cpxsphb", "商品销售排行", "rt000048", kRanking, "商品销售排行", MakeItemRankingForm),
             item("fwyxsphb", "服务员销售排行", "rt000048", kRanking, "服务员销售排行榜",
                  MakeWaiterRankingForm),
             item("twxsphb", "台位销售排行", "rt000048", kRanking, "台位销售排行榜", MakeTableRankingForm),
             item("ftlbb", "翻台率排行", "rt000048", kRanking, "翻台率排行榜", MakeTurnoverRankingForm),
         }},
        {QStringLiteral("sy"),
         QStringLiteral("收银报表"),
         {
             item("syy1", "收银报表—按收银员", "rt000049", kCashier, "收银报表收银员",
                  MakeCashierByCashierForm),
             item("sybbzd", "收银报表—按帐单", "rt000049", kCashier, "收银报表帐单", MakeCashierByBillForm),
             item("sybbfkfs", "收银报表—按付款方式", "rt000049", kCashier, "收银报表付款方式",
                  MakeCashierByMethodForm),
             item("mltj", "抹零统计", "rt000049", kCashier, "抹零统计", MakeRoundingReportForm),
             item("zkbb", "折扣报表", "rt000049", kCashier, "折扣报表", MakeDiscountReportForm),
         }},
        {QStringLiteral("hy"),
         QStringLiteral("会员报表"),
         {
             item("jfbb", "积分报表", "rt000051", kMember, "积分报表", MakePointsReportForm),
             item("czbb", "充值报表", "rt000051", kMember, "充值报表", MakeTopUpReportForm),
             item("jfdhbb", "积分兑换报表", "rt000051", kMember, "积分兑换报表", MakeExchangeReportForm),
             item("hybb", "会员报表", "rt000051", kMember, "会员报表", MakeMemberListForm),
             item("hyphbb", "会员排行报表", "rt000051", kMember, "会员排行报表", MakeMemberRankingForm),
             item("hyxfjl", "会员消费记录", "rt000051", kMember, "会员消费记录", MakeMemberConsumptionForm),
         }},
        {QStringLiteral("glbb"),
         QStringLiteral("管理报表"),
         {
             item("tcbb", "退菜报表", "rt000052", kManagement, "退菜报表", MakeReturnedDishesForm),
             item("qxc", "取消菜报表", "rt000052", kManagement, "取消菜报表", MakeCancelledDishesForm),
             item("zsbb", "赠送报表", "rt000052", kManagement, "赠送报表", MakeGiftsForm),
             item("xsbb", "帐单查询", "rt000052", kManagement, "帐单流水", MakeBillJournalForm),
             item("zdtj", "帐单统计", "rt000052", kManagement, "帐单统计", MakeBillStatisticsForm),
         }},
        {QStringLiteral("jcsj"),
         QStringLiteral("基础数据"),
         {
             item("spllb", "商品类列表", "rt000054", kBaseData, "商品类列表", MakeCategoryListForm),
             item("cplb", "商品列表", "rt000054", kBaseData, "商品列表", MakeItemListForm),
             item("zzff", "做法列表", "rt000054", kBaseData, "制作方法", MakeMethodListForm),
         }},
        {QStringLiteral("cxbb"),
         QStringLiteral("促销报表"),
         {
             item("cxbb1", "促销报表", "rt000091", QStringLiteral("您没有查看促销报表的权限！"), "促销报表",
                  MakePromotionReportForm),
         }},
    };
}

} // namespace

// The table is built at the first call and not changed afterwards, so references and pointers into
// it stay valid until the program's static objects are destroyed.
const QVector<ReportMenu> &ReportMenus() {
    static const QVector<ReportMenu> menus = buildMenus();
    return menus;
}

// Compares item names exactly, case included, and returns the first match. For tcbb it passes the
// 26 items of the first five menus and stops at the first item of the sixth. Top-level names are
// not searched, so sy gives nullptr although a menu has that name. Both loops bind by reference,
// which matters because the address of the entry is returned: a copy would be gone by then.
const ReportItem *FindReportItem(const QString &control) {
    for (const ReportMenu &menu : ReportMenus())
        for (const ReportItem &entry : menu.items)
            if (entry.control == control)
                return &entry;
    return nullptr;
}

QString ReportNotBuiltYet() {
    return QStringLiteral("该报表尚未完成！");
}

} // namespace lumora::insightdesk
