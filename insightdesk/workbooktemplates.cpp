// insightdesk's workbook templates: the cashier reports, the base-data lists, the member list, ranking
// and consumption record, the sales reports, the rankings, the returned, cancelled and gift lines, the
// discount, rounding and promotion reports, the combined reports and the bill journal and statistics.
// (The member record reports print into memberdesk's templates.)
#include "report/workbooktemplates.h"

namespace lumora::insightdesk {

namespace {

using namespace report::templates;
using report::WorkbookColumn;
using report::WorkbookDescription;

// The seven amounts the cashier reports show, in their order.
std::vector<WorkbookColumn> CashierAmounts() {
    // This order is the column order of the four workbooks by cashier and by bill, so moving an
    // entry shifts the figures in all four. The two workbooks by payment method do not use the
    // list; they name 收进金额 themselves.
    return {Amount(QStringLiteral("折前金额")), Amount(QStringLiteral("折后金额")),
            Amount(QStringLiteral("找零金额")), Amount(QStringLiteral("抹零金额")),
            Amount(QStringLiteral("收进金额")), Amount(QStringLiteral("实收金额")),
            Amount(QStringLiteral("现金余额"))};
}

// Builds all the descriptions in one vector: the initializer gives the cashier, base-data and
// member workbooks, and each later block or loop appends its own group. Joined puts its second
// column list after its first, so nested calls read from the inside outwards. The result depends
// on nothing but the literals here, so each call gives the same list.
std::vector<WorkbookDescription> Describe() {
    // The first four columns are shared by the cashier workbooks, while quantity serves the staff
    // workbooks further down. A changed caption or number here reaches every workbook that uses
    // the column.
    const auto cashier = Text(QStringLiteral("收银员"), 12);
    const auto bill = Text(QStringLiteral("帐单编号"), 18);
    const auto method = Text(QStringLiteral("付款方式"), 12);
    const auto paidAt = Text(QStringLiteral("收款时间"), 20);
    const auto quantity = Number(QStringLiteral("数量"), 10);
    // The details lead with the field the report is by: cashier, bill, method in one and bill,
    // cashier, method in the other. Each then has the seven amounts and the payment time, 3 + 7 +
    // 1 = 11 columns, against 1 + 7 = 8 in their summaries.
    std::vector<WorkbookDescription> all = {
        Workbook(QStringLiteral("收银报表（按收银员）汇总"), Joined({cashier}, CashierAmounts())),
        Workbook(QStringLiteral("收银报表（按收银员）明细"),
                 Joined(Joined({cashier, bill, method}, CashierAmounts()), {paidAt})),
        Workbook(QStringLiteral("收银报表（按帐单）汇总"), Joined({bill}, CashierAmounts())),
        Workbook(QStringLiteral("收银报表（按帐单）明细"),
                 Joined(Joined({bill, cashier, method}, CashierAmounts()), {paidAt})),
        Workbook(QStringLiteral("收银报表（按付款方式）汇总"), {method, Amount(QStringLiteral("收进金额"))}),
        Workbook(QStringLiteral("收银报表（按付款方式）明细"),
                 {method, cashier, bill, Amount(QStringLiteral("收进金额")), paidAt}),
        List(QStringLiteral("商品列表"),
             {Text(QStringLiteral("商品类"), 14), Text(QStringLiteral("商品名称（中文）"), 18),
              Text(QStringLiteral("商品名称（英文）"), 24), Text(QStringLiteral("单位"), 6),
              Text(QStringLiteral("辅助单位"), 8), Number(QStringLiteral("单价"), 10),
              Text(QStringLiteral("拼音码"), 10), Text(QStringLiteral("编码"), 10),
              Text(QStringLiteral("商品类型"), 10), Text(QStringLiteral("状态"), 8)}),
        List(QStringLiteral("商品类列表"),
             {Text(QStringLiteral("商品类名称"), 30), Number(QStringLiteral("显示顺序"), 16),
              Text(QStringLiteral("更改数量"), 16)}),
        List(QStringLiteral("制作方法"),
             {Number(QStringLiteral("编码"), 30), Text(QStringLiteral("名称"), 36)}),
        // The member list and member ranking.
        Workbook(QStringLiteral("会员报表"),
                 {Centred(QStringLiteral("会员类型名称"), 14), Text(QStringLiteral("会员名称"), 16),
                  Text(QStringLiteral("会员卡类型名称"), 14), Amount(QStringLiteral("卡余额")),
                  Number(QStringLiteral("卡积分"), 10), Number(QStringLiteral("卡折扣率"), 10),
                  Number(QStringLiteral("卡积分标准"), 10), Amount(QStringLiteral("挂帐最大额度")),
                  Text(QStringLiteral("电话"), 12), Text(QStringLiteral("手机"), 14),
                  Text(QStringLiteral("联系人"), 8), Text(QStringLiteral("地址"), 20),
                  Text(QStringLiteral("生日"), 12), Text(QStringLiteral("EMAIL"), 16),
                  Text(QStringLiteral("建立日期"), 12), Text(QStringLiteral("备注"), 16)}),
        Workbook(QStringLiteral("会员排行报表"),
                 {Text(QStringLiteral("会员类型名称"), 14), Text(QStringLiteral("会员名称"), 16),
                  Text(QStringLiteral("联系人"), 10), Text(QStringLiteral("电话"), 12),
                  Text(QStringLiteral("手机"), 14), Number(QStringLiteral("消费次数"), 10),
                  Text(QStringLiteral("会员卡类型名称"), 14), Amount(QStringLiteral("累计消费金额"))}),
        // The member consumption record: category, card type and member name centred in their merged
        // runs.
        Workbook(QStringLiteral("会员消费记录"),
                 {Centred(QStringLiteral("会员类型"), 12), Centred(QStringLiteral("卡类型"), 12),
                  Centred(QStringLiteral("会员名称"), 16), Text(QStringLiteral("帐单号"), 18),
                  Text(QStringLiteral("台位号"), 10), Text(QStringLiteral("结帐时间"), 20),
                  Amount(QStringLiteral("消费金额")), Text(QStringLiteral("付款方式"), 12),
                  Text(QStringLiteral("签单人"), 12)}),
    };
    // Sales by item, by table and by item category: the category or the table merged over its lines
    // in column A of the details. (The cash desk's sales detail prints into the item category's.)
    {
        // The centred 商品类 column goes to the two workbooks where an item name follows it.
        // 销售报表-按商品类别 has no item column and builds a plain Text column with the same caption
        // instead.
        const WorkbookColumn category = Centred(QStringLiteral("商品类"), 14);
        const WorkbookColumn table = Centred(QStringLiteral("台位"), 10);
        const auto name = Text(QStringLiteral("商品名称"), 20);
        const auto unit = Text(QStringLiteral("单位"), 6);
        const auto unit2 = Text(QStringLiteral("辅助单位"), 8);
        const auto count = Number(QStringLiteral("数量"), 10);
        const auto count2 = Number(QStringLiteral("辅助数量"), 10);
        // The details use this list and the summaries use averaged. Both hold five columns and
        // start with the quantity, but they part at the second: 单价 here, 折前金额 there. Swapping one
        // for the other would keep the column count and still put figures under the wrong
        // captions.
        const std::vector<WorkbookColumn> priced = {
            count, Amount(QStringLiteral("单价")), Amount(QStringLiteral("加价")),
            Amount(QStringLiteral("折前金额")), Amount(QStringLiteral("折后金额"))};
        const std::vector<WorkbookColumn> times = {Text(QStringLiteral("开单时间"), 20),
                                                   Text(QStringLiteral("结帐时间"), 20)};
        const std::vector<WorkbookColumn> averaged = {
            count, Amount(QStringLiteral("折前金额")), Amount(QStringLiteral("平均折前单价")),
            Amount(QStringLiteral("折后金额")), Amount(QStringLiteral("平均折后单价"))};
        // From the inside: four leading columns, the five of priced, the second unit with its
        // quantity, then the two times, 4 + 5 + 2 + 2 = 13. The table is plain text here because
        // column A groups by category.
        all.push_back(
            Workbook(QStringLiteral("商品类别明细"),
                     Joined(Joined(Joined({category, name, Text(QStringLiteral("台位"), 8), unit}, priced),
                                   {unit2, count2}),
                            times)));
        // The second quantity stands last and without its unit, as in the table summary below: 2 +
        // 5 + 1 = 8 columns here, 1 + 5 + 1 = 7 there.
        all.push_back(
            Workbook(QStringLiteral("商品类别汇总"), Joined(Joined({category, name}, averaged), {count2})));
        // The same tail as the category detail behind three leading columns instead of four, so
        // every column from 单位 on sits one place further left: 3 + 5 + 2 + 2 = 12.
        all.push_back(Workbook(QStringLiteral("台位（明细）"),
                               Joined(Joined(Joined({table, name, unit}, priced), {unit2, count2}), times)));
        all.push_back(Workbook(QStringLiteral("台位（汇总）"), Joined(Joined({table}, averaged), {count2})));
        // Unlike the other two summaries of this block, this one shows both units, so 辅助单位 comes
        // back in front of 辅助数量: 2 + 5 + 2 = 9 columns.
        all.push_back(
            Workbook(QStringLiteral("销售报表-按商品类别"),
                     Joined(Joined({Text(QStringLiteral("商品类"), 14), unit}, averaged), {unit2, count2})));
    }
    // Sales by staff: the staff member merged over its lines in column A; the waiter's detail shows the
    // two times before the second unit, the cashier's and the order taker's after it.
    for (const char *who : {"服务员", "收银员", "开单人"}) {
        // name starts both workbook names and, except for 开单人, is also the caption of column A.
        // The loop's texts are narrow literals with Chinese characters, so they need fromUtf8;
        // fromLatin1 would make one wrong character of each byte.
        const QString name = QString::fromUtf8(who);
        // Only the caption is exchanged: the workbooks are still called 开单人（明细） and 开单人（汇总）, while
        // their column A reads 点菜人.
        const WorkbookColumn staff =
            Centred(name == QStringLiteral("开单人") ? QStringLiteral("点菜人") : name, 12);
        const std::vector<WorkbookColumn> times = {Text(QStringLiteral("开单时间"), 20),
                                                   Text(QStringLiteral("结帐时间"), 20)};
        const std::vector<WorkbookColumn> second = {Text(QStringLiteral("辅助单位"), 8),
                                                    Number(QStringLiteral("辅助数量"), 10)};
        // The flag drives both conditionals below in opposite directions, so each pair of columns
        // appears exactly once. After the eight leading columns, 服务员 has the times in 9 and 10 and
        // the second unit in 11 and 12; the other two have them the other way round. Changing one
        // conditional alone would repeat one pair and lose the other.
        const bool timesFirst = name == QStringLiteral("服务员");
        all.push_back(Workbook(
            name + QStringLiteral("（明细）"),
            Joined(Joined({staff, Text(QStringLiteral("商品名称"), 20), Text(QStringLiteral("单位"), 6),
                           quantity, Amount(QStringLiteral("单价")), Amount(QStringLiteral("加价")),
                           Amount(QStringLiteral("折前金额")), Amount(QStringLiteral("折后金额"))},
                          timesFirst ? times : second),
                   timesFirst ? second : times)));
        // The summary is the same for all three names, seven columns with each average right after
        // its amount; timesFirst plays no part in it.
        all.push_back(
            Workbook(name + QStringLiteral("（汇总）"),
                     {staff, quantity, Amount(QStringLiteral("折前金额")),
                      Amount(QStringLiteral("平均折前单价")), Amount(QStringLiteral("折后金额")),
                      Amount(QStringLiteral("平均折后单价")), Number(QStringLiteral("辅助数量"), 10)}));
    }
    // Sales by department (库房) and by area (收银点): the group merged in column A, the category in
    // column B of the detail and the third level.
    for (const char *place : {"库房", "收银点"}) {
        const QString base = QString::fromUtf8(place);
        // The caption differs from the workbook name's prefix: 库房 is shown as 部门 and 收银点 as 区域.
        // The choice tests for 库房 alone, so a further entry in the loop would also get 区域 unless
        // it is given a case here.
        const WorkbookColumn group =
            Centred(base == QStringLiteral("库房") ? QStringLiteral("部门") : QStringLiteral("区域"), 12);
        const WorkbookColumn kind = Centred(QStringLiteral("商品类别"), 14);
        // This list has six columns, 辅助数量 included. The list of the same name in the sales block
        // above has five and leaves 辅助数量 to each workbook, so the two are not interchangeable.
        const std::vector<WorkbookColumn> averaged = {
            Number(QStringLiteral("数量"), 10),     Amount(QStringLiteral("折前金额")),
            Amount(QStringLiteral("平均折前单价")), Amount(QStringLiteral("折后金额")),
            Amount(QStringLiteral("平均折后单价")), Number(QStringLiteral("辅助数量"), 10)};
        // The detail is written out in full because it shows a line's own 单价 and 加价 where averaged
        // has average prices. It comes to 13 columns.
        all.push_back(Workbook(base + QStringLiteral("（明细）"),
                               {group, kind, Text(QStringLiteral("商品名称"), 20),
                                Text(QStringLiteral("单位"), 6), Number(QStringLiteral("数量"), 10),
                                Amount(QStringLiteral("单价")), Amount(QStringLiteral("加价")),
                                Amount(QStringLiteral("折前金额")), Amount(QStringLiteral("折后金额")),
                                Text(QStringLiteral("辅助单位"), 8), Number(QStringLiteral("辅助数量"), 10),
                                Text(QStringLiteral("开单时间"), 20), Text(QStringLiteral("结帐时间"), 20)}));
        // The three summaries differ only in what stands before the same six figures: the group,
        // then the category, then item and unit as well. That gives 1 + 6 = 7, 2 + 6 = 8 and 4 + 6
        // = 10 columns.
        all.push_back(Workbook(base + QStringLiteral("（汇总）"), Joined({group}, averaged)));
        all.push_back(Workbook(base + QStringLiteral("（二级汇总）"), Joined({group, kind}, averaged)));
        all.push_back(Workbook(
            base + QStringLiteral("（三级汇总）"),
            Joined({group, kind, Text(QStringLiteral("商品名称"), 20), Text(QStringLiteral("单位"), 6)},
                   averaged)));
    }
    // The sales rankings: the name, its rank, then its figures; the item ranking's classes put the
    // section's label first, merged over the section's rows.
    {
        // rank opens byBill but is second in items, because byBill gets its name column joined in
        // front while items already carries one. Either way the rank lands right after the name.
        const auto rank = Text(QStringLiteral("名次"), 12);
        const auto byBill = std::vector<WorkbookColumn>{rank, Amount(QStringLiteral("折前金额")),
                                                        Amount(QStringLiteral("折后金额")),
                                                        Amount(QStringLiteral("实收金额"))};
        all.push_back(Workbook(QStringLiteral("服务员销售排行榜"),
                               Joined({Text(QStringLiteral("服务员姓名"), 16)}, byBill)));
        all.push_back(Workbook(QStringLiteral("台位销售排行榜"),
                               Joined({Text(QStringLiteral("台位名称"), 16)}, byBill)));
        // This ranking has a count instead of amounts, so byBill does not fit, and it builds its
        // own 名次 column with 20 where the shared one has 12.
        all.push_back(Workbook(QStringLiteral("翻台率排行榜"),
                               {Text(QStringLiteral("台位名称"), 20), Text(QStringLiteral("名次"), 20),
                                Number(QStringLiteral("翻台次数"), 20)}));
        // Used as it stands for the plain item ranking and behind a section column for the three
        // scoped ones, so a change here reaches four workbooks.
        const auto items = std::vector<WorkbookColumn>{
            Text(QStringLiteral("商品名称"), 20), rank, Number(QStringLiteral("销售数量"), 12),
            Amount(QStringLiteral("折前金额")), Amount(QStringLiteral("折后金额"))};
        all.push_back(Workbook(QStringLiteral("商品销售排行榜"), items));
        // The first text ends the workbook's name, the second is the caption of column A: "quyu"
        // gives 商品销售排行榜quyu with 区域 in front of the five item columns, six in all. The suffixes
        // are plain ASCII, so fromLatin1 is enough for them, while the captions need fromUtf8.
        const std::pair<const char *, const char *> scopes[] = {
            {"splb", "类别名称"}, {"quyu", "区域"}, {"bumen", "部门"}};
        for (const auto &[suffix, caption] : scopes)
            all.push_back(Workbook(QStringLiteral("商品销售排行榜") + QString::fromLatin1(suffix),
                                   Joined({Centred(QString::fromUtf8(caption), 14)}, items)));
    }
    // The returned, cancelled and gift lines: the bill or the reason merged over its lines in column A
    // of the details.
    {
        // Within this block the name hides the outer bill of the cashier workbooks. That one is
        // plain text captioned 帐单编号; this one is centred and captioned 帐单号.
        const WorkbookColumn bill = Centred(QStringLiteral("帐单号"), 18);
        const WorkbookColumn reason = Centred(QStringLiteral("取消原因"), 16);
        const auto category = Text(QStringLiteral("商品类"), 12);
        const auto name = Text(QStringLiteral("商品名称"), 20);
        const auto unit = Text(QStringLiteral("单位"), 6);
        const auto count = Number(QStringLiteral("数量"), 10);
        const auto price = Amount(QStringLiteral("单价"));
        const auto markup = Amount(QStringLiteral("加价"));
        const auto before = Amount(QStringLiteral("折前金额"));
        const auto after = Amount(QStringLiteral("折后金额"));
        const auto opener = Text(QStringLiteral("开单人"), 10);
        const auto waiter = Text(QStringLiteral("服务员"), 10);
        const auto cashier = Text(QStringLiteral("收银员"), 10);
        const auto opened = Text(QStringLiteral("开单时间"), 20);
        const auto settled = Text(QStringLiteral("结帐时间"), 20);
        // 数量 follows 单价 and 加价 here, while the sales details above put it before them, so their
        // priced list cannot be reused. The workbook has 14 columns.
        all.push_back(
            Workbook(QStringLiteral("退菜报表"), {bill, category, name, unit, price, markup, count, before,
                                                  after, opener, waiter, cashier, opened, settled}));
        // Columns 2 to 12, from 商品类 to 收银员, are those of 退菜报表 in the same order. Column 1 is the
        // reason instead of the bill, and three columns about ordering and cancelling stand in
        // place of 开单时间, which makes 16.
        all.push_back(
            Workbook(QStringLiteral("取消菜报表"),
                     {reason, category, name, unit, price, markup, count, before, after, opener, waiter,
                      cashier, Text(QStringLiteral("点菜员"), 10), Text(QStringLiteral("取消菜员"), 10),
                      Text(QStringLiteral("取消菜时间"), 20), settled}));
        // The reason is a plain Text column of its own here, as the merging in column A belongs to
        // the details.
        all.push_back(Workbook(QStringLiteral("取消菜报表（汇总）"),
                               {Text(QStringLiteral("取消原因"), 30), markup, count, before, after}));
        // The lines are merged by bill, so the reason is an ordinary column after the amount.
        // There is no 加价 and no 折后金额, which leaves 13 columns, and a column's place in 退菜报表 does
        // not carry over past 单价.
        all.push_back(
            Workbook(QStringLiteral("赠送报表"),
                     {bill, category, name, unit, price, count, before, Text(QStringLiteral("赠送原因"), 16),
                      Text(QStringLiteral("点菜员"), 10), waiter, cashier, opened, settled}));
        all.push_back(Workbook(QStringLiteral("赠送报表（汇总）"),
                               {Text(QStringLiteral("赠送原因"), 36), count, before}));
    }
    // The discount, rounding and promotion reports; the promotion detail merges each type's
    // lines in column A.
    {
        // name serves the two discount workbooks; the promotion detail builds its own 商品名称 with
        // another number. opened is shared by the discount detail and 抹零统计.
        const auto name = Text(QStringLiteral("商品名称"), 24);
        const auto opened = Text(QStringLiteral("开单时间"), 20);
        all.push_back(
            Workbook(QStringLiteral("折扣报表（明细）"),
                     {name, Amount(QStringLiteral("折前金额")), Amount(QStringLiteral("折后金额")),
                      Number(QStringLiteral("折扣率"), 10), opened, Text(QStringLiteral("结帐时间"), 20)}));
        all.push_back(
            Workbook(QStringLiteral("折扣报表（汇总）"),
                     {name, Amount(QStringLiteral("平均折前金额")), Amount(QStringLiteral("平均折后金额")),
                      Number(QStringLiteral("平均折扣率"), 12)}));
        all.push_back(
            Workbook(QStringLiteral("抹零统计"),
                     {Text(QStringLiteral("帐单编号"), 18), Text(QStringLiteral("台位名称"), 10),
                      Text(QStringLiteral("收银员"), 10), Amount(QStringLiteral("折前金额")),
                      Amount(QStringLiteral("折后金额")), Amount(QStringLiteral("实收金额")),
                      Amount(QStringLiteral("抹零金额")), opened, Text(QStringLiteral("结账时间"), 20)}));
        // The same centred column opens both promotion workbooks, so a change made for the
        // detail's merged runs also shows in the summary.
        const WorkbookColumn type = Centred(QStringLiteral("促销类型"), 14);
        all.push_back(
            Workbook(QStringLiteral("促销报表（明细）"),
                     {type, Text(QStringLiteral("帐单编号"), 16), Text(QStringLiteral("商品名称"), 20),
                      Text(QStringLiteral("单位"), 6), Number(QStringLiteral("数量"), 10),
                      Amount(QStringLiteral("单价")), Amount(QStringLiteral("加价")),
                      Amount(QStringLiteral("折前金额")), Amount(QStringLiteral("折后金额")),
                      Text(QStringLiteral("促消时间"), 20), Text(QStringLiteral("辅助单位"), 8),
                      Number(QStringLiteral("辅助数量"), 10)}));
        all.push_back(Workbook(QStringLiteral("促销报表（汇总）"), {type, Amount(QStringLiteral("折前金额")),
                                                                    Amount(QStringLiteral("折后金额"))}));
    }
    // The combined daily and monthly reports: the figures as the grid shows them, in the general
    // format, under the grid's two heading rows (rows 4 and 5): the sales figures and the payments each
    // under its group's caption, the leading columns' captions down both rows.
    {
        // These captions are built with Number here, where the other reports use Amount for the
        // same amounts; switching to Amount would depart from the general format these workbooks
        // keep.
        const std::vector<WorkbookColumn> sales = {
            Number(QStringLiteral("折前金额"), 10), Number(QStringLiteral("折后金额"), 10),
            Number(QStringLiteral("优惠金额"), 10), Number(QStringLiteral("实收金额"), 10)};
        // The nine payment columns keep the order of this list. 实收 is the last of them and so
        // falls under the payments' group caption, not the sales one.
        std::vector<WorkbookColumn> payments;
        for (const char *heading :
             {"现金", "支票", "信用卡", "餐券", "会员卡", "挂账", "自用", "免单", "实收"})
            payments.push_back(Number(QString::fromUtf8(heading), 9));
        // Builds one combined workbook: its leading columns, the four sales figures, then the nine
        // payments. The lambda holds sales and payments by reference, which works because it is
        // called only inside this block, while both are alive.
        const auto combined = [&](const QString &name, const std::vector<WorkbookColumn> &leading) {
            WorkbookDescription d = Workbook(name, Joined(Joined(leading, sales), payments));
            // The column captions take the lower of the two heading rows, which keeps row 4 for
            // the group captions.
            d.captionRow = 5;
            // Columns count from 1, so the sales group starts right after the leading ones. With
            // two leading columns first is 3, sales span 3 to 6 and payments 7 to 15; with four,
            // first is 5 and the spans are 5 to 8 and 9 to 17. The ends come from the list sizes,
            // so an added payment widens its group without a change here.
            const int first = int(leading.size()) + 1;
            d.groups = {{QStringLiteral("销售数据-金额合计"), first, first + int(sales.size()) - 1},
                        {QStringLiteral("收银数据-付款方式"), first + int(sales.size()),
                         first + int(sales.size() + payments.size()) - 1}};
            return d;
        };
        // The last leading column in both workbooks, so it stands directly before the sales group.
        const auto guests = Number(QStringLiteral("消费人数"), 8);
        all.push_back(combined(QStringLiteral("综合报表-综合日报（按单号）"),
                               {Text(QStringLiteral("帐单号"), 16), guests}));
        all.push_back(combined(QStringLiteral("综合报表-综合月报"),
                               {Text(QStringLiteral("日期"), 12), Text(QStringLiteral("星期"), 5),
                                Number(QStringLiteral("结单数"), 8), guests}));
        // Report one: the area groups' columns follow as the run ticked them, their names written
        // over the caption row.
        all.push_back(Workbook(QStringLiteral("综合报表-综合报表一"),
                               {Text(QStringLiteral("项目"), 16), Number(QStringLiteral("总金额"), 12)}));
    }
    // The bill journal (one bill: its fields in rows 4 to 7, its lines under the captions of
    // row 8) and bill statistics; the figures as the grid shows them, in the general format.
    {
        // Held in a variable because the caption row is set after Workbook has made the
        // description. It is moved into the list afterwards, so any further setting has to come
        // before that push_back.
        WorkbookDescription journal =
            Workbook(QStringLiteral("帐单流水"),
                     {Text(QStringLiteral("商品名称"), 20), Text(QStringLiteral("单位"), 8),
                      Number(QStringLiteral("单价"), 12), Number(QStringLiteral("加价"), 10),
                      Number(QStringLiteral("数量"), 10), Number(QStringLiteral("金额"), 12),
                      Text(QStringLiteral("口味"), 14), Text(QStringLiteral("做法"), 16),
                      Text(QStringLiteral("取消原因"), 14), Text(QStringLiteral("赠送原因"), 14)});
        // Rows 4 to 7 hold the bill's own fields, so the captions must not move up; a bill field
        // that needs another row would push this number down with it.
        journal.captionRow = 8;
        all.push_back(std::move(journal));
        // Shared by the two statistics workbooks at different places: columns 3 to 5 in the
        // summary, after state and count, and 4 to 6 in the detail, after state, bill and table.
        const std::vector<WorkbookColumn> sums = {Number(QStringLiteral("折前金额"), 10),
                                                  Number(QStringLiteral("折后金额"), 10),
                                                  Number(QStringLiteral("实收金额"), 10)};
        // One row of figures for a state: 2 + 3 + 1 = 6 columns, with the rounding amount last.
        all.push_back(Workbook(
            QStringLiteral("帐单统计（汇总）"),
            Joined(Joined({Text(QStringLiteral("状态"), 16), Number(QStringLiteral("数量"), 10)}, sums),
                   {Number(QStringLiteral("抹零金额"), 10)})));
        // The rounding column follows the sums as in the summary, but with the shorter caption 抹零,
        // so the two are built separately. The whole row has 3 + 3 + 13 = 19 columns, the widest
        // workbook in this list.
        all.push_back(
            Workbook(QStringLiteral("帐单统计（明细）"),
                     Joined(Joined({Text(QStringLiteral("状态"), 10), Text(QStringLiteral("帐单号"), 16),
                                    Text(QStringLiteral("台位号"), 8)},
                                   sums),
                            {Number(QStringLiteral("抹零"), 8), Number(QStringLiteral("折扣"), 8),
                             Text(QStringLiteral("会员名称"), 10), Number(QStringLiteral("就餐人数"), 8),
                             Text(QStringLiteral("服务员"), 8), Text(QStringLiteral("开单人"), 8),
                             Text(QStringLiteral("收银员"), 8), Text(QStringLiteral("开单时间"), 20),
                             Text(QStringLiteral("结帐时间"), 20), Number(QStringLiteral("时间（分钟）"), 10),
                             Text(QStringLiteral("是否消库"), 8), Text(QStringLiteral("是否开发票"), 10),
                             Text(QStringLiteral("备注"), 20)})));
    }
    return all;
}

// Describe is not called by name anywhere here; it is handed over when this namespace-scope object
// is constructed during static initialization. Everything around it is in the unnamed namespace,
// so no other source can refer to it. If this code is put in a static library, the linker may
// leave the whole object out for that reason, and then the registration does not happen.
const report::TemplateRegistration registration(Describe);

} // namespace

} // namespace lumora::insightdesk
