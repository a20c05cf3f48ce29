// The two daily files on both engines, over a day whose sums are known (mall_day.h): sales, gifts
// and returns per dish, the sales groups, the payment methods with cash net of the change, the
// summary amounts, the 05:00 boundary, and names that cannot stand in a file.
#include "db/gbk.h"
#include "db/status.h"
#include "mall_day.h"
#include "mallupload/dailyfiles.h"

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::mallupload;
using lumora::testing::kMallDay;

namespace {

class DailyFiles : public lumora::testing::MallDayTest {};

// The last two columns are the amount before and after discount: 宫保鸡丁 has 86 and 83, 清蒸鲈鱼 120 and
// 108. The cashier file's 菜品 line adds up one of the two columns, to 206 or 191. A dish both sold
// and returned, such as 宫保鸡丁, gets one line for each kind.
TEST_P(DailyFiles, SalesLinesSumEachDishPerKindOverTheBusinessDay) {
    const QList<std::pair<QDate, QStringList>> cases = {
        {kMallDay,
         {"销售数据,热菜,1,宫保鸡丁,A01,份,,3,,86,83", "销售数据,热菜,1,清蒸鲈鱼,A02,条,斤,1,1.5,120,108",
          "赠送数据,酒水,2,啤酒,B01,瓶,,2,,20,18", "退菜数据,热菜,1,宫保鸡丁,A01,份,,1,,28,28",
          "退菜数据,酒水,2,啤酒,B01,瓶,,1,,10,10"}},
        // b3, checked out at 05:00:00 on the 11th, opens the next day.
        {kMallDay.addDays(1), {"销售数据,热菜,1,宫保鸡丁,A01,份,,5,,150,150"}},
        // b5, at 04:59:59 on the 10th, still belongs to the 9th.
        {kMallDay.addDays(-1), {"销售数据,酒水,2,啤酒,B01,瓶,,9,,90,90"}},
        {QDate(2026, 3, 20), {}},
    };
    for (const auto &[date, expected] : cases) {
        SCOPED_TRACE(date.toString(Qt::ISODate).toStdString());
        const DailyLines lines = SalesLines(date);
        ASSERT_EQ(lines.status, db::kOk);
        // Comparing whole lists fixes the order too: sales, then gifts, then returns. A day
        // without bills gives an empty list with an OK status; it is not an error.
        EXPECT_EQ(lines.lines, expected);
    }
}

TEST_P(DailyFiles, CashierLinesGiveGroupsMethodsAndSummary) {
    struct Case {
        QDate date;
        AmountBasis basis;
        QStringList expected;
    };
    // These lines do not depend on the amount basis, so both cases of the known day share them.
    // The 合计 line adds up the methods, 480 + 100 = 580, and carries 0 as its number.
    const QStringList methodsAndSummary = {"收银数据,现金,1,480",    "收银数据,银行卡,2,100",
                                           "收银数据,合计,0,580",    "汇总项目,应收金额,1,450",
                                           "汇总项目,抹零金额,2,10", "汇总项目,优惠金额,3,20",
                                           "汇总项目,实收金额,4,430"};
    // The basis picks which dish amount is summed: after discount 83 + 108 = 191 with gifts of 18,
    // before discount 86 + 120 = 206 with gifts of 20. A day without bills still gives its totals
    // and summary as zeros, unlike the sales file, which then has no lines.
    const QList<Case> cases = {
        {kMallDay, AmountBasis::AfterDiscount,
         QStringList{"销售数据,菜品,1,191", "销售数据,合计,0,191", "赠送数据,酒水,2,18",
                     "赠送数据,合计,0,18"} +
             methodsAndSummary},
        {kMallDay, AmountBasis::BeforeDiscount,
         QStringList{"销售数据,菜品,1,206", "销售数据,合计,0,206", "赠送数据,酒水,2,20",
                     "赠送数据,合计,0,20"} +
             methodsAndSummary},
        // Change on a bill without a cash row is set against no cash (the cashier reports' rule): no
        // cash line at all.
        {QDate(2026, 3, 15),
         AmountBasis::AfterDiscount,
         {"销售数据,合计,0,0", "赠送数据,合计,0,0", "收银数据,银行卡,2,100", "收银数据,合计,0,100",
          "汇总项目,应收金额,1,0", "汇总项目,抹零金额,2,0", "汇总项目,优惠金额,3,0",
          "汇总项目,实收金额,4,0"}},
        {QDate(2026, 3, 20),
         AmountBasis::AfterDiscount,
         {"销售数据,合计,0,0", "赠送数据,合计,0,0", "收银数据,合计,0,0", "汇总项目,应收金额,1,0",
          "汇总项目,抹零金额,2,0", "汇总项目,优惠金额,3,0", "汇总项目,实收金额,4,0"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        const DailyLines lines = CashierLines(c.date, c.basis);
        ASSERT_EQ(lines.status, db::kOk);
        EXPECT_EQ(lines.lines, c.expected);
    }
}

// Payments find their method by name, so a second row with the same name could match each payment
// twice and turn 480 into 960. The added 银行卡 row carries 5 in ujsx, yet the line keeps its 2.
TEST_P(DailyFiles, AMethodListedTwiceIsCountedOnce) {
    exec(
        "insert into kovarin_jsfs (ujrfnbr, ujname, ujsx) values ('js11', '现金', 1), ('js12', '银行卡', 5)");
    const DailyLines lines = CashierLines(kMallDay, AmountBasis::AfterDiscount);
    ASSERT_EQ(lines.status, db::kOk);
    EXPECT_EQ(lines.lines.mid(4, 3),
              (QStringList{"收银数据,现金,1,480", "收银数据,银行卡,2,100", "收银数据,合计,0,580"}));
}

// Each case spoils one name, reads one file and puts the name back, so the next case starts from
// the known day.
TEST_P(DailyFiles, ANameThatWouldCorruptTheFileRefusesItNamingTheDish) {
    struct Case {
        const char *update;
        const char *value;
        const char *original;
        const char *named;
        bool sales; // refused in the sales file (else in the cashier file)
    };
    const QList<Case> cases = {
        {"update kovarin_sp set spname_cn = ? where sprfnbr = 'sp01'", "宫保,鸡丁", "宫保鸡丁",
         "菜品“宫保,鸡丁”的名称含有逗号", true},
        {"update kovarin_sp set spname_cn = ? where sprfnbr = 'sp02'", "龍蝦", "清蒸鲈鱼",
         "菜品“龍蝦”的名称含有GB2312以外的字符", true},
        {"update kovarin_sp set spunit2 = ? where sprfnbr = 'sp02'", "斤,两", "斤",
         "菜品“清蒸鲈鱼”的第二单位含有逗号", true},
        {"update kovarin_splb set usname = ? where usrfnbr = 'lb02'", "酒水🍺", "酒水",
         "菜品类别“酒水🍺”的名称含有GB2312以外的字符", true},
        {"update kovarin_splbfz set szname = ? where szrfnbr = 'fz02'", "酒,水", "酒水",
         "菜品分组“酒,水”的名称含有逗号", false},
        {"update kovarin_jsfs set ujname = ? where ujrfnbr = 'js02'", "銀行卡", "银行卡",
         "结算方式“銀行卡”的名称含有GB2312以外的字符", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        exec(c.update, {QString::fromUtf8(c.value)});
        // Payment rows hold the name of the method and not its key, so they must be renamed along
        // with the method to still belong to it.
        if (QString::fromUtf8(c.update).contains("kovarin_jsfs"))
            exec("update kovarin_sybb set syfkfs = ? where syfkfs = ?",
                 {QString::fromUtf8(c.value), "银行卡"});
        const DailyLines lines =
            c.sales ? SalesLines(kMallDay) : CashierLines(kMallDay, AmountBasis::AfterDiscount);
        // A refusal sets the flag, gives its reason in the status and hands out no lines, not even
        // the good ones.
        EXPECT_TRUE(lines.refused);
        EXPECT_TRUE(lines.status.startsWith(QString::fromUtf8(c.named))) << lines.status.toStdString();
        EXPECT_TRUE(lines.lines.isEmpty());
        exec(c.update, {QString::fromUtf8(c.original)});
        if (QString::fromUtf8(c.update).contains("kovarin_jsfs"))
            exec("update kovarin_sybb set syfkfs = ? where syfkfs = ?",
                 {"银行卡", QString::fromUtf8(c.value)});
        ASSERT_EQ(SalesLines(kMallDay).status, db::kOk);
        ASSERT_EQ(CashierLines(kMallDay, AmountBasis::AfterDiscount).status, db::kOk);
    }
}

// An empty reason means the text fits. 龍 can be encoded in GBK but is not in GB2312, so a
// successful GBK encoding is not enough to accept a name; full-width letters and punctuation are
// in GB2312 and pass.
TEST(DailyFileText, FieldsMustBeGb2312WithoutCommaOrLineBreak) {
    const QList<std::pair<QString, QString>> cases = {
        {"宫保鸡丁", ""},
        {"A01 份", ""},
        {"（大）、。，；", ""},
        {"ａｂ１", ""},
        {"鸡,丁", "含有逗号"},
        {"龍", "含有GB2312以外的字符"},
        {"€", "含有GB2312以外的字符"},
        {"🍺", "含有GB2312以外的字符"},
        {"한", "含有GB2312以外的字符"},
        {"甲\r\n乙", "含有换行"},
    };
    for (const auto &[text, reason] : cases)
        EXPECT_EQ(UnfitFieldReason(text), reason) << text.toStdString();
}

TEST(DailyFileText, TheFileIsGb2312WithCrLfAndReplacesAnOldOne) {
    QTemporaryDir dir;
    const QString path = dir.filePath("xiaoshou_0001_20260310.txt");
    // The older file has more lines than the new one, so anything left behind by an overwrite
    // without truncation would show in the bytes.
    ASSERT_EQ(WriteDailyFile(path, {"old", "lines", "more"}), db::kOk);
    ASSERT_EQ(WriteDailyFile(path, {"销售数据,热菜,1", "汇总项目,合计,0,0"}), db::kOk);
    // 销 CFFA 售 CADB 数 CAFD 据 BEDD 热 C8C8 菜 B2CB
    EXPECT_EQ(lumora::testing::FileBytes(path),
              QByteArray("\xCF\xFA\xCA\xDB\xCA\xFD\xBE\xDD,\xC8\xC8\xB2\xCB,1\r\n") +
                  db::EncodeGbk("汇总项目,合计,0,0") + "\r\n");
    EXPECT_EQ(SalesFileName("0001", kMallDay), "xiaoshou_0001_20260310.txt");
    // An empty store code keeps its place in the name, which leaves two underscores in a row.
    EXPECT_EQ(CashierFileName("", kMallDay), "shouyin__20260310.txt");
    // The end is the last second that still belongs to the day, and here it falls in the next
    // month.
    EXPECT_EQ(BusinessDayOf(QDate(2026, 2, 28)).end, "2026-03-01 04:59:59");
}

LUMORA_ON_BOTH_ENGINES(DailyFiles);

} // namespace
