// The master data of the demo house: printers, kitchen departments, pass station, dining areas
// with about forty tables on a layout scheme for the cash desk and one for the handhelds, eight
// menu categories with sixty dishes and two set menus, cooking methods, units, reasons, discount
// levels, staff with units and groups, members with cards, storerooms with raw materials and
// suppliers. Demo staff sign in with the password "1234".
#include "demo.h"

#include "db/connection.h"
#include "db/decimal.h"
#include "db/pinyin.h"
#include "db/secret.h"
#include "db/status.h"

#include <QDate>
#include <QHash>

#include <algorithm>
#include <iterator>

namespace lumora::setup::demo {

using namespace lumora::db;

namespace {

QString key(const char *prefix, int n, int width = 6) {
    return QLatin1String(prefix) + QString::number(n).rightJustified(width, '0');
}

using Minutes = Fixed<2, 5>; // decimal(7,2), as kovarin_sp keeps the serving time

// The figures of the demo house are whole yuan, percents, minutes and quantities.
constexpr Money operator""_yuan(unsigned long long n) {
    return Money::Whole(static_cast<std::int64_t>(n));
}
constexpr Rate operator""_percent(unsigned long long n) {
    return Rate::Whole(static_cast<std::int64_t>(n));
}
constexpr Minutes operator""_min(unsigned long long n) {
    return Minutes::Whole(static_cast<std::int64_t>(n));
}
constexpr Quantity operator""_qty(unsigned long long n) {
    return Quantity::Whole(static_cast<std::int64_t>(n));
}

// Inserts one row; the first failure sticks, so a run of puts is checked once at its end.
class Writer {
public:
    void put(const QString &table, const QStringList &columns, const QVariantList &values) {
        if (!IsOk(status_))
            return;
        status_ = RunSql(
            QStringLiteral("insert into %1 (%2) values (%3)")
                .arg(table, columns.join(','), QStringList(columns.size(), QStringLiteral("?")).join(',')),
            values);
        if (!IsOk(status_))
            status_ += QStringLiteral("（") + table + QStringLiteral("）");
    }
    void run(const QString &sql, const QVariantList &values = {}) {
        if (IsOk(status_))
            status_ = RunSql(sql, values);
    }
    const QString &status() const { return status_; }

private:
    QString status_ = kOk;
};

struct Dish {
    const char *name;
    Money price;
    const char *unit;
    const char *unit2 = nullptr; // the second unit (辅助单位) where it is not the unit itself
    QString secondUnit() const { return QString::fromUtf8(unit2 ? unit2 : unit); }
};

struct Category {
    const char *name;
    int department; // kitchen department: 1 热菜间, 2 凉菜间, 3 面点间, 4 吧台
    Minutes servingMinutes;
    bool discounted; // takes part in bill and line discounts
    QVector<Dish> dishes;
};

const QVector<Category> &menu() {
    static const QVector<Category> categories = {
        {"凉菜",
         2,
         5_min,
         true,
         {{"拍黄瓜", 12_yuan, "份"},
          {"凉拌木耳", 16_yuan, "份"},
          {"夫妻肺片", 32_yuan, "份"},
          {"口水鸡", 38_yuan, "份", "只"},
          {"皮蛋豆腐", 14_yuan, "份"},
          {"酱牛肉", 42_yuan, "份"},
          {"凉拌海带丝", 12_yuan, "份"}}},
        {"热菜",
         1,
         12_min,
         true,
         {{"宫保鸡丁", 38_yuan, "份"},
          {"鱼香肉丝", 32_yuan, "份"},
          {"麻婆豆腐", 22_yuan, "份"},
          {"回锅肉", 36_yuan, "份"},
          {"水煮牛肉", 58_yuan, "份"},
          {"糖醋里脊", 42_yuan, "份"},
          {"红烧肉", 48_yuan, "份"},
          {"干煸四季豆", 26_yuan, "份"},
          {"地三鲜", 24_yuan, "份"},
          {"京酱肉丝", 36_yuan, "份"},
          {"辣子鸡", 52_yuan, "份"},
          {"青椒土豆丝", 16_yuan, "份"}}},
        {"海鲜",
         1,
         18_min,
         true,
         {{"清蒸鲈鱼", 68_yuan, "条", "斤"},
          {"油焖大虾", 88_yuan, "份", "斤"},
          {"蒜蓉扇贝", 48_yuan, "份"},
          {"香辣蟹", 128_yuan, "份", "只"},
          {"酸菜鱼", 78_yuan, "份"},
          {"葱姜炒花蛤", 42_yuan, "份"},
          {"椒盐皮皮虾", 98_yuan, "份", "斤"}}},
        {"汤羹",
         1,
         15_min,
         true,
         {{"西红柿鸡蛋汤", 18_yuan, "例"},
          {"酸辣汤", 22_yuan, "例"},
          {"老鸭汤", 58_yuan, "例", "只"},
          {"冬瓜排骨汤", 38_yuan, "例"},
          {"紫菜蛋花汤", 16_yuan, "例"},
          {"鲫鱼豆腐汤", 42_yuan, "例"}}},
        {"主食",
         3,
         8_min,
         true,
         {{"米饭", 2_yuan, "碗"},
          {"蛋炒饭", 18_yuan, "份"},
          {"扬州炒饭", 22_yuan, "份"},
          {"牛肉面", 28_yuan, "碗"},
          {"炸酱面", 22_yuan, "碗"},
          {"阳春面", 12_yuan, "碗"},
          {"担担面", 18_yuan, "碗"}}},
        {"面点",
         3,
         10_min,
         true,
         {{"小笼包", 22_yuan, "笼"},
          {"韭菜盒子", 12_yuan, "份"},
          {"葱油饼", 10_yuan, "份"},
          {"南瓜饼", 18_yuan, "份"},
          {"锅贴", 20_yuan, "份"},
          {"水饺", 24_yuan, "份"}}},
        {"酒水",
         4,
         1_min,
         false,
         {{"青岛啤酒", 8_yuan, "瓶"},
          {"雪花啤酒", 6_yuan, "瓶"},
          {"燕京啤酒", 7_yuan, "瓶"},
          {"红星二锅头", 15_yuan, "瓶"},
          {"长城干红", 128_yuan, "瓶"},
          {"绍兴黄酒", 38_yuan, "瓶"},
          {"扎啤", 25_yuan, "扎", "杯"}}},
        {"饮料",
         4,
         1_min,
         false,
         {{"可乐", 6_yuan, "听"},
          {"雪碧", 6_yuan, "听"},
          {"王老吉", 7_yuan, "听"},
          {"鲜榨橙汁", 28_yuan, "扎"},
          {"酸梅汤", 18_yuan, "扎"},
          {"矿泉水", 3_yuan, "瓶"},
          {"柠檬茶", 16_yuan, "杯"},
          {"椰汁", 8_yuan, "听"}}},
    };
    return categories;
}

// The menu categories (lb000001 ...) whose stock a storeroom issues for what the front sells: the main
// storeroom's cold dishes and staple foods, the bar's storeroom's drinks.
constexpr int kMainRoomCategories[] = {1, 5};
constexpr int kBarRoomCategories[] = {7, 8};

// The one department a menu category's sales count under (kovarin_sfrelation1). Every area is served
// by every department, so a category counted under two would count twice in the department reports,
// its rows adding up to more than was sold. A category a storeroom issues counts under that
// storeroom, which draws its stock by it (the sales-driven outbound, the bar's book stock); the others
// under their kitchen. The kitchen tickets still go to the kitchens (kovarin_sfrelation).
int countedUnder(int category) {
    if (std::find(std::begin(kMainRoomCategories), std::end(kMainRoomCategories), category) !=
        std::end(kMainRoomCategories))
        return 5;
    if (std::find(std::begin(kBarRoomCategories), std::end(kBarRoomCategories), category) !=
        std::end(kBarRoomCategories))
        return 6;
    return menu()[category - 1].department;
}

// Every printer of the demo writes its tickets as PDF files into tickets/<printer> of the program
// folder, so the demo prints without a printer attached. The hot kitchen cuts after every dish,
// each ticket with its crossing-off bar code.
void printersAndKitchen(Writer &w) {
    const QStringList printers{"热菜打印机", "凉菜打印机", "面点打印机", "吧台打印机", "前台打印机"};
    for (int i = 0; i < printers.size(); ++i)
        w.put("kovarin_printer",
              {"prrfnbr", "prname", "prprinter", "prwidth", "przidong", "prqiezhitype", "prfont_title",
               "prfont_content", "prfontsize_title", "prfontsize_content", "prfonttype_title",
               "prfonttype_content", "prtop1", "prleft_title1", "prleft_title2", "prleft_content", "prhjj"},
              {key("pr", i + 1), printers[i], "pdf:tickets/" + printers[i], i == 4 ? "80" : "58", "否",
               i == 0 ? "单品切纸" : "整单切纸", "黑体", "宋体", "14", "10", "粗体", "常规", 4, 8, 2, 2, 6});
    // Kitchen departments print on their printers; the two storerooms are departments too.
    const QStringList departments{"热菜间", "凉菜间", "面点间", "吧台", "主库房", "酒水库房"};
    for (int i = 0; i < departments.size(); ++i) {
        const bool kitchen = i < 4;
        w.put("kovarin_fkf", {"fkrfnbr", "fkname", "fkorder", "fkprnbr", "fkprname", "fkdesc"},
              {key("fk", i + 1), departments[i], i + 1, kitchen ? key("pr", i + 1) : QString(),
               kitchen ? printers[i] : QStringLiteral("--无打印机--"), ""});
    }
    // One pass station collects the dishes of the three kitchens.
    w.put("kovarin_ccb", {"ccbrfnbr", "ccbname", "ccbprnbr", "ccbprname", "ccbdesc"},
          {key("cb", 1), "一号传菜口", key("pr", 5), printers[4], ""});
    for (int d = 1; d <= 3; ++d)
        w.put("kovarin_ckrelation", {"ckccbnbr", "ckfknbr"}, {key("cb", 1), key("fk", d)});
}

void floorAndTables(Writer &w) {
    struct Area {
        const char *name;
        int first, count;
        const char *seats;
    };
    const QVector<Area> areas{{"大厅", 101, 20, "4"}, {"包间", 201, 8, "10"}, {"二楼", 301, 12, "6"}};
    int table = 0;
    for (int a = 0; a < areas.size(); ++a) {
        const QString area = key("sy", a + 1);
        w.put("kovarin_sy", {"syrfnbr", "syname", "syorder", "syprnbr", "syprname"},
              {area, areas[a].name, a + 1, key("pr", 5), "前台打印机"});
        for (int d = 1; d <= 4; ++d)
            w.put("kovarin_syfrelation", {"syfsynbr", "syffknbr"}, {area, key("fk", d)});
        for (int n = 0; n < areas[a].count; ++n)
            w.put(
                "kovarin_th", {"thrfnbr", "thtainum", "thsynbr", "thzjmnum", "thwaiter", "thtaiweiflag"},
                {key("th", ++table), QString::number(areas[a].first + n), area, areas[a].seats, "", "空台"});
    }
    // The area groups the front-desk and combined reports pick: 一楼 holds 大厅 and 包间, 二楼 its area.
    const QVector<std::pair<const char *, QVector<int>>> groups{{"一楼", {1, 2}}, {"二楼", {3}}};
    int membership = 0;
    for (int g = 0; g < groups.size(); ++g) {
        w.put("kovarin_syfz", {"sfrfnbr", "sfname", "sforder"}, {key("sf", g + 1), groups[g].first, g + 1});
        for (int area : groups[g].second)
            w.put("kovarin_sfrelation2", {"S2rfnbr", "S2sfnbr", "S2synbr"},
                  {key("s2", ++membership), key("sf", g + 1), key("sy", area)});
    }

    // The same tables on the cash desk's map and on the handhelds' map, in twips (1/1440 inch).
    for (const QString &suffix : {QString(), QStringLiteral("PDA")}) {
        const bool handheld = !suffix.isEmpty();
        w.put("kovarin_thposition" + suffix,
              {"tprfnbr", "tpname", "tpbkpicture", "tptitle_color", "tptitle_size", "tptitle_font",
               "tpbdbj_color", "tpbdfont_color", "tpct_color", "tptwzy", "tptwkt"},
              {key("tp", 1), handheld ? "手持机台位图" : "一楼和二楼", "", "&H00000000&",
               handheld ? "9" : "12", "宋体", "&H00FFFFFF&", "&H00000000&", "&H00F0F0F0&", "tables\\busy",
               "tables\\free"});
        const int columns = handheld ? 5 : 10, width = handheld ? 900 : 1400, height = handheld ? 700 : 1200;
        for (int t = 0; t < table; ++t)
            w.put("kovarin_thdetail" + suffix, {"tdrfnbr", "tdtpnbr", "tdthnbr", "tdtop", "tdleft"},
                  {key("td", t + 1), key("tp", 1), key("th", t + 1), 300 + (t / columns) * height,
                   300 + (t % columns) * width});
    }
}

void catalogue(Writer &w) {
    const QStringList units{"份", "例", "碗", "笼", "条", "瓶", "听", "扎", "杯", "斤", "公斤", "袋"};
    for (int i = 0; i < units.size(); ++i)
        w.put("kovarin_unit", {"uurfnbr", "uuname"}, {key("zf", 900 + i + 1), units[i]});
    const QStringList methods{"少辣", "多辣", "免辣", "免葱", "免蒜", "少盐", "少油", "加急", "打包", "多醋"};
    for (int i = 0; i < methods.size(); ++i)
        w.put("kovarin_zf", {"zfrfnbr", "zfname", "zforder"}, {key("zf", i + 1), methods[i], i + 1});
    const QVector<std::pair<const char *, const char *>> returns{{"上菜太慢", "无成本"},
                                                                 {"口味不符", "有成本"},
                                                                 {"点错菜", "无成本"},
                                                                 {"菜品质量问题", "有成本"},
                                                                 {"客人取消", "无成本"}};
    for (int i = 0; i < returns.size(); ++i)
        w.put("kovarin_tcyy", {"utrfnbr", "utname", "utchengben", "utorder"},
              {key("ut", i + 1), returns[i].first, returns[i].second, QString::number(i + 1)});
    const QStringList gifts{"老顾客赠送", "生日赠送", "上菜慢致歉", "经理招待"};
    for (int i = 0; i < gifts.size(); ++i)
        w.put("kovarin_zs", {"zsrfnbr", "zsname"}, {key("zs", i + 1), gifts[i]});
    const QVector<std::pair<const char *, const char *>> discounts{
        {"九五折", "95"}, {"九折", "90"}, {"八八折", "88"}, {"八折", "80"}, {"七折", "70"}};
    for (int i = 0; i < discounts.size(); ++i)
        w.put("kovarin_zkl", {"zkrfnbr", "zkbigname", "zksmallname", "zksx"},
              {key("zk", i + 1), discounts[i].first, discounts[i].second, i + 1});

    w.put("kovarin_splbfz", {"szrfnbr", "szname", "szorder"}, {key("sz", 1), "菜品", 1});
    w.put("kovarin_splbfz", {"szrfnbr", "szname", "szorder"}, {key("sz", 2), "酒水饮料", 2});
    int item = 0, link = 0;
    for (int c = 0; c < menu().size(); ++c) {
        const Category &cat = menu()[c];
        const QString category = key("lb", c + 1);
        w.put("kovarin_splb", {"usrfnbr", "usname", "ustype", "usorder", "usggsl"},
              {category, cat.name, "商品类", c + 1, "否"});
        w.put("kovarin_ssrelation", {"ssrfnbr", "ssusnbr", "sssznbr"},
              {key("ss", c + 1), category, key("sz", cat.discounted ? 1 : 2)});
        w.put("kovarin_sfrelation", {"sfusnbr", "sffknbr"}, {category, key("fk", cat.department)});
        w.put("kovarin_sfrelation1", {"sfusnbr", "sffknbr"}, {category, key("fk", countedUnder(c + 1))});
        if (cat.department <= 2)
            for (int m = 1; m <= 8; ++m)
                w.put("kovarin_pzrelation", {"pzrfnbr", "pzzfnbr", "pzusnbr"},
                      {key("pz", ++link), key("zf", m), category});
        if (cat.discounted)
            w.put("kovarin_cxspgl", {"ucrfnbr", "uccxnbr", "ucusnbr"},
                  {key("uc", c + 1, 8), "cx000003", category});
        for (int d = 0; d < cat.dishes.size(); ++d) {
            const Dish &dish = cat.dishes[d];
            w.put("kovarin_sp",
                  {"sprfnbr", "spusnbr", "spname_cn", "spname_en", "spunit", "spunit2", "spprice", "spyxnum",
                   "spzjnum", "sptype", "spkjflag", "spsctime", "spticheng", "spdazhe"},
                  {key("sp", ++item), category, dish.name, "", dish.unit, dish.secondUnit(),
                   dish.price.bound(), PinyinInitials(dish.name), QString::number((c + 1) * 100 + d + 1),
                   "正式菜", "可见", cat.servingMinutes.bound(), Quantity().bound(), "是"});
        }
    }
    // Two set menus among the staple foods: an item is a set when it has contents. The set line
    // carries the set's price; its contents are set-only items (hidden, priced 0) in the dishes'
    // own categories, so the bill charges the set's price once and the kitchens still get each dish.
    struct SetMenu {
        const char *name;
        Money price;
        QVector<std::pair<int, Quantity>> contents; // dish number, quantity per set
    };
    const QVector<SetMenu> sets{
        {"双人套餐", 98_yuan, {{8, 1_qty}, {10, 1_qty}, {34, 2_qty}, {27, 1_qty}}},
        {"商务套餐", 168_yuan, {{12, 1_qty}, {20, 1_qty}, {11, 1_qty}, {30, 1_qty}, {34, 4_qty}}}};
    const int dishes = item;
    QVector<QString> setKeys;
    for (const SetMenu &set : sets) {
        setKeys << key("sp", ++item);
        w.put("kovarin_sp",
              {"sprfnbr", "spusnbr", "spname_cn", "spname_en", "spunit", "spunit2", "spprice", "spyxnum",
               "spzjnum", "sptype", "spkjflag", "spsctime", "spticheng", "spdazhe"},
              {setKeys.last(), key("lb", 5), set.name, "", "套", "套", set.price.bound(),
               PinyinInitials(set.name), QString::number(590 + item), "正式菜", "可见", (15_min).bound(),
               Quantity().bound(), "是"});
    }
    // The set-only item of each dish in a set, once however many sets hold it.
    QHash<int, QString> setOnly;
    for (const SetMenu &set : sets)
        for (const auto &[dish, quantity] : set.contents) {
            if (setOnly.contains(dish))
                continue;
            int c = 0, d = dish - 1;
            while (d >= menu()[c].dishes.size())
                d -= menu()[c++].dishes.size();
            const Dish &of = menu()[c].dishes[d];
            const QString name = QString::fromUtf8(of.name) + QStringLiteral("（套餐）");
            setOnly.insert(dish, key("sp", ++item));
            w.put("kovarin_sp",
                  {"sprfnbr", "spusnbr", "spname_cn", "spname_en", "spunit", "spunit2", "spprice", "spyxnum",
                   "spzjnum", "sptype", "spkjflag", "spsctime", "spticheng", "spdazhe"},
                  {setOnly.value(dish), key("lb", c + 1), name, "", of.unit, of.secondUnit(), Money().bound(),
                   PinyinInitials(of.name), QString::number(900 + item - dishes), "正式菜", "隐藏",
                   menu()[c].servingMinutes.bound(), Quantity().bound(), "否"});
        }
    int content = 0;
    for (int s = 0; s < sets.size(); ++s)
        for (const auto &[dish, quantity] : sets[s].contents)
            w.put("kovarin_tcmx", {"tcrfnbr", "tcspnbr", "tcmxnbr", "tcmany", "tcmany2"},
                  {key("tc", ++content, 8), setKeys[s], setOnly.value(dish), quantity.bound(),
                   Quantity().bound()});
    for (int recommended : {1, 8, 23, 27})
        w.put("kovarin_dict", {"dttype", "dtnbr"}, {"推荐商品", key("sp", recommended)});
    w.put("kovarin_dict", {"dttype", "dtnbr"}, {"特价商品", key("sp", 13)});
}

// The pass handles what its station collects: the three kitchens and the categories they cook (as
// the pass's settings dialog chooses them, shared by every pass on the database).
void passChoice(Writer &w) {
    const QStringList kitchens{"热菜间", "凉菜间", "面点间"};
    int choice = 0;
    for (int d = 0; d < kitchens.size(); ++d)
        w.put("kovarin_hc", {"hcrfnbr", "hctype", "hcid", "hcname"},
              {key("hc", ++choice), "库房", key("fk", d + 1), kitchens[d]});
    for (int c = 0; c < menu().size(); ++c)
        if (menu()[c].department <= kitchens.size())
            w.put("kovarin_hc", {"hcrfnbr", "hctype", "hcid", "hcname"},
                  {key("hc", ++choice), "商品类", key("lb", c + 1), menu()[c].name});
}

void staff(Writer &w) {
    const QStringList units{"前厅部", "厨房部", "财务部"};
    for (int i = 0; i < units.size(); ++i)
        w.put("kovarin_department", {"dprfnbr", "dppnbr", "dpname", "dpdesc"},
              {key("dp", i + 1), "dp00", units[i], ""});
    // Groups and the programs they may use, granted by each program's top right.
    struct Group {
        const char *name;
        QStringList rights;
    };
    const QVector<Group> groups{{"经理组",
                                 {"rt900001", "rt900002", "rt900003", "rt900004", "rt900005", "rt900006",
                                  "rt900007", "rt900008", "rt900010"}},
                                {"收银组", {"rt900001", "rt900002", "rt900005"}},
                                {"服务员组", {"rt900002"}},
                                {"厨房组", {"rt900003", "rt900004"}},
                                {"库管组", {"rt900006", "rt900007"}}};
    for (int g = 0; g < groups.size(); ++g) {
        w.put("kovarin_role", {"rlrfnbr", "rlpnbr", "rlname", "rldesc"},
              {key("rl", g + 1), "rl00", groups[g].name, ""});
        for (const QString &right : groups[g].rights)
            w.put("kovarin_udrrrelation", {"rlnbr", "rtnbr"}, {key("rl", g + 1), right});
    }
    struct Person {
        const char *login, *name;
        int unit, group;
        Rate lowestDiscount;
    };
    const QVector<Person> people{
        {"sunjl", "孙经理", 1, 1, 70_percent},    {"zhaomin", "赵敏", 3, 2, 88_percent},
        {"zhangwei", "张伟", 1, 3, 100_percent},  {"lina", "李娜", 1, 3, 100_percent},
        {"wangfang", "王芳", 1, 3, 100_percent},  {"liuyang", "刘洋", 1, 3, 100_percent},
        {"zhoushi", "周师傅", 2, 4, 100_percent}, {"wukg", "吴库管", 2, 5, 100_percent}};
    const QString password = HashPassword(QStringLiteral("1234"));
    // The administrator lumora-db made holds us000001.
    for (int p = 0; p < people.size(); ++p) {
        const QString user = key("us", p + 2);
        w.put("kovarin_user",
              {"usrfnbr", "uslogid", "uspwd", "usname", "usflag", "uszkl", "usdesc", "usgonghao", "uspinyin"},
              {user, people[p].login, password, people[p].name, "正常", people[p].lowestDiscount.bound(), "",
               QString::number(1000 + p + 1), PinyinInitials(people[p].name)});
        w.put("kovarin_udrrrelation", {"usnbr", "dpnbr"}, {user, key("dp", people[p].unit)});
        w.put("kovarin_udrrrelation", {"usnbr", "rlnbr"}, {user, key("rl", people[p].group)});
    }
    // The storekeeper keeps both storerooms.
    for (int room : {5, 6})
        w.put("kovarin_ufrelation", {"ufusnbr", "uffknbr"}, {key("us", 9), key("fk", room)});
}

void members(Writer &w, std::mt19937 &random) {
    w.put("kovarin_hytype", {"htrfnbr", "htname", "htdesc"}, {key("ht", 1), "普通会员", ""});
    w.put("kovarin_hytype", {"htrfnbr", "htname", "htdesc"}, {key("ht", 2), "VIP会员", ""});
    struct CardType {
        const char *name;
        Money pointsPer; // yuan spent per point
        Rate discount;
        Money credit; // charge-to-account limit
    };
    const QVector<CardType> cards{{"银卡", 10_yuan, 95_percent, 0_yuan},
                                  {"金卡", 10_yuan, 90_percent, 1000_yuan}};
    for (int c = 0; c < cards.size(); ++c)
        w.put("kovarin_hyktype", {"hkrfnbr", "hkname", "hkjifen", "hkzkl", "hkgz", "hkdesc"},
              {key("hk", c + 1), cards[c].name, cards[c].pointsPer.bound(), cards[c].discount.bound(),
               cards[c].credit.bound(), ""});
    w.put("kovarin_jfdhtype", {"jtrfnbr", "jtname", "jtmany", "jtdesc"},
          {key("jt", 1), "兑换饮料一扎", 200, ""});
    w.put("kovarin_jfdhtype", {"jtrfnbr", "jtname", "jtmany", "jtdesc"},
          {key("jt", 2), "兑换凉菜一份", 300, ""});
    const QStringList surnames{"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周"};
    const QStringList given{"建国", "秀英", "伟", "芳", "敏", "静", "磊", "洋", "丽", "强"};
    const QString cardPassword = HashPassword(QStringLiteral("1234"));
    for (int m = 0; m < 20; ++m) {
        const int type = m % 4 == 0 ? 1 : 0;
        const QString member = key("hg", m + 1);
        // Twenty names of their own: the second ten take the given name after the first ten's.
        const QString name = surnames[m % 10] + given[(m * 3 + 1 + m / 10) % 10];
        const Money balance = 200_yuan + 100_yuan * std::uniform_int_distribution<int>(0, 18)(random);
        const QString joined = QDate::currentDate().addDays(-400 + m * 7).toString(Qt::ISODate);
        w.put("kovarin_hygl",
              {"hgrfnbr", "hgname",    "hghtnbr", "hghknbr", "hghkname", "hghtname", "hgjfbz", "hgzkl",
               "hggz",    "hgmany",    "hgjifen", "hgtel",   "hgmobile", "hgemail",  "hglink", "hgbirthday",
               "hgdate",  "hgaddress", "hgdesc",  "hgjsrid", "hgjsr",    "hgkfp"},
              {member,
               name,
               key("ht", type + 1),
               key("hk", type + 1),
               cards[type].name,
               type ? "VIP会员" : "普通会员",
               cards[type].pointsPer.bound(),
               cards[type].discount.bound(),
               cards[type].credit.bound(),
               balance.bound(),
               0,
               "",
               QStringLiteral("13%1").arg(800000000 + m * 7919),
               "",
               name,
               "",
               joined,
               "",
               "",
               key("us", 3),
               "赵敏",
               "否"});
        w.put(
            "kovarin_hyk", {"hyrfnbr", "hyhgnbr", "hycardno", "hypwd", "hyflag", "hydate", "hydesc"},
            {key("hy", m + 1), member, QString::number(8800000001LL + m), cardPassword, "正常", joined, ""});
        w.put("kovarin_chuzhi", {"czrfnbr", "czhgnbr", "czmany", "czjsr", "czdate", "czflag", "czdesc"},
              {key("cz", m + 1, 8), member, balance.bound(), "赵敏", joined, "正常", ""});
    }
}

void storerooms(Writer &w) {
    struct Material {
        const char *name, *unit;
        Quantity warning; // stock warning level in its unit
    };
    struct Group {
        const char *name;
        QVector<Material> items;
    };
    const QVector<Group> groups{
        {"肉禽类",
         {{"猪肉", "斤", 20_qty}, {"牛肉", "斤", 10_qty}, {"鸡腿肉", "斤", 10_qty}, {"鸭", "只", 5_qty}}},
        {"蔬菜类",
         {{"黄瓜", "斤", 10_qty},
          {"土豆", "斤", 20_qty},
          {"西红柿", "斤", 10_qty},
          {"青椒", "斤", 5_qty},
          {"冬瓜", "斤", 10_qty}}},
        {"水产类",
         {{"鲈鱼", "条", 5_qty}, {"大虾", "斤", 5_qty}, {"扇贝", "斤", 5_qty}, {"花蛤", "斤", 5_qty}}},
        {"干货调料",
         {{"大米", "公斤", 50_qty},
          {"面粉", "公斤", 25_qty},
          {"食用油", "桶", 3_qty},
          {"干辣椒", "斤", 2_qty}}},
    };
    int item = 200;
    for (int g = 0; g < groups.size(); ++g) {
        const QString category = key("lb", 100 + g + 1);
        w.put("kovarin_splb", {"usrfnbr", "usname", "ustype", "usorder", "usggsl"},
              {category, groups[g].name, "原料类", 100 + g + 1, ""});
        w.put("kovarin_dict", {"dttype", "dtnbr"}, {"共用类别", category});
        for (int i = 0; i < groups[g].items.size(); ++i) {
            const Material &m = groups[g].items[i];
            w.put("kovarin_sp",
                  {"sprfnbr", "spusnbr", "spname_cn", "spunit", "spunit2", "spyxnum", "spzjnum", "spticheng"},
                  {key("sp", ++item), category, m.name, m.unit, "箱", PinyinInitials(m.name),
                   QString::number((100 + g + 1) * 100 + i + 1), m.warning.bound()});
        }
    }
    w.put("kovarin_dict", {"dttype", "dtnbr"}, {"共用库房", key("fk", 5)});
    // The main storeroom issues what the front sells of the cold dishes and the staple foods (two
    // shared menu categories) at the tables of every area: its daily sales-driven outbound.
    for (int c : kMainRoomCategories)
        w.put("kovarin_dict", {"dttype", "dtnbr"}, {"共用类别", key("lb", c)});
    for (int a = 1; a <= 3; ++a)
        w.put("kovarin_syfrelation", {"syfsynbr", "syffknbr"}, {key("sy", a), key("fk", 5)});
    // The bar's storeroom keeps the drinks (酒水, 饮料) that the front sells at the tables of every area.
    w.put("kovarin_dict", {"dttype", "dtnbr"}, {"酒水库房", key("fk", 6)});
    for (int c : kBarRoomCategories)
        w.put("kovarin_dict", {"dttype", "dtnbr"}, {"酒水类别", key("lb", c)});
    for (int a = 1; a <= 3; ++a)
        w.put("kovarin_syfrelation", {"syfsynbr", "syffknbr"}, {key("sy", a), key("fk", 6)});
    const QStringList supplierGroups{"肉禽供应商", "蔬菜供应商", "水产供应商", "酒水供应商"};
    for (int g = 0; g < supplierGroups.size(); ++g)
        w.put("kovarin_gyslb", {"ugrfnbr", "ugname"}, {key("ug", g + 1), supplierGroups[g]});
    const QVector<std::pair<const char *, int>> suppliers{
        {"鑫源肉业", 1}, {"绿野蔬菜配送", 2}, {"海之鲜水产", 3}, {"华联酒水批发", 4}, {"城南农贸市场", 2}};
    for (int s = 0; s < suppliers.size(); ++s)
        w.put("kovarin_ghs",
              {"hgrfnbr", "hgname", "hgugnbr", "hgyfye", "hglink", "hgtel", "hgtex", "hgmobile", "hgemail",
               "hgaddress", "hgyb", "hgdate", "hgdesc"},
              {key("hg", s + 1), suppliers[s].first, key("ug", suppliers[s].second), Money().bound(), "", "",
               "", "", "", "", "",
               QDate::currentDate().addDays(-365).toString(Qt::ISODate) + QStringLiteral(" 00:00:00"), ""});
}

} // namespace

QString WriteMasterData(std::mt19937 &random, const Progress &progress) {
    Writer w;
    printersAndKitchen(w);
    floorAndTables(w);
    catalogue(w);
    passChoice(w);
    staff(w);
    members(w, random);
    storerooms(w);
    if (IsOk(w.status()) && progress)
        progress(QStringLiteral("演示资料：3 个区域 40 张台位，8 个类别 60 道菜和 2 个套餐，8 名员工（密码 "
                                "1234），20 名会员"));
    return w.status();
}

} // namespace lumora::setup::demo
