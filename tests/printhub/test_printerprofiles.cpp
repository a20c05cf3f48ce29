// The printer profile statements: what a save refuses and why, and the list and the save on both
// engines, down to a saved profile opening for the tickets.
#include "db/status.h"
#include "db/texthelpers.h"
#include "print/printerprofile.h"
#include "printhub/printerprofiles.h"
#include "test_database.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::printhub;
using lumora::testing::DatabaseTest;

namespace {

// A profile that passes the check, every box as typed text. Tests change a few fields of a fresh
// copy, so a refusal can only come from what they changed.
PrinterProfileEdit ValidEdit() {
    PrinterProfileEdit e;
    e.prprinter = "EPSON TM-T88";
    e.prwidth = "80";
    e.przidong = "是";
    e.prqiezhitype = "整单切纸";
    e.prfont_title = "黑体";
    e.prfont_content = "宋体";
    e.prfontsize_title = "14";
    e.prfontsize_content = "9";
    e.prfonttype_title = "粗体";
    e.prfonttype_content = "常规";
    e.prtop1 = "10";
    e.prleft_title1 = "4";
    e.prleft_title2 = "2";
    e.prleft_content = "5";
    e.prhjj = "4";
    return e;
}

} // namespace

// Each case applies its change to a fresh valid edit and compares the field and the message of the
// one fault reported. The cases with two faults fix the order: the five measures must be numbers,
// then the top margin may not be below 0 and the line gap must be above 0, then the range is
// checked, and the paper width comes before the printer.
TEST(PrinterProfileCheck, RefusesTheFirstFaultInOrder) {
    struct Case {
        const char *name;
        std::function<void(PrinterProfileEdit &)> change;
        ProfileField field;
        QString message;
    };
    const std::vector<Case> cases = {
        {"valid as it stands", [](PrinterProfileEdit &) {}, ProfileField::None, ""},
        {"blanks, sign, decimals and edges pass",
         [](PrinterProfileEdit &e) {
             // Blanks at either end are ignored, a leading sign is read, and both ends of the
             // range count as inside: 655 passes while 655.01 is refused further down. The font
             // sizes stand on their own limits, 4 and 72, against the refused 3.5 and 73.
             e.prtop1 = " 12.5 ";
             e.prleft_title1 = "-655";
             e.prleft_title2 = "+655";
             e.prleft_content = "0.25";
             e.prfontsize_title = "4";
             e.prfontsize_content = "72";
             e.prwidth = " 58 ";
         },
         ProfileField::None, ""},
        {"font names and styles are free text",
         [](PrinterProfileEdit &e) {
             // None of these four is checked against a list, and przidong may even be empty.
             e.prfont_title = "微软雅黑";
             e.prfonttype_content = "加粗";
             e.prqiezhitype = "随意";
             e.przidong = "";
         },
         ProfileField::None, ""},
        {"empty top margin", [](PrinterProfileEdit &e) { e.prtop1 = ""; }, ProfileField::Top,
         "单据上边距内容不是数字！"},
        {"two points", [](PrinterProfileEdit &e) { e.prleft_title1 = "1.2.3"; }, ProfileField::TitleLeft,
         "大标题左边距内容不是数字！"},
        {"letters", [](PrinterProfileEdit &e) { e.prleft_title2 = "abc"; }, ProfileField::SubtitleLeft,
         "小标题左边距内容不是数字！"},
        {"a sign alone", [](PrinterProfileEdit &e) { e.prleft_content = "-"; }, ProfileField::ContentLeft,
         "内容左边距内容不是数字！"},
        {"letters in the line gap", [](PrinterProfileEdit &e) { e.prhjj = "4mm"; }, ProfileField::LineGap,
         "内容行间距内容不是数字！"},
        {"the first box that fails",
         [](PrinterProfileEdit &e) {
             e.prtop1 = "x";
             e.prhjj = "y";
         },
         ProfileField::Top, "单据上边距内容不是数字！"},
        {"no number before out of range",
         [](PrinterProfileEdit &e) {
             // 700 is a number outside the range and sits in the earlier box, yet the letters in
             // the line gap win: that box is tested for being a number before the top margin is
             // tested for its size.
             e.prtop1 = "700";
             e.prhjj = "y";
         },
         ProfileField::LineGap, "内容行间距内容不是数字！"},
        {"a top margin of 0 and the least line gap pass",
         [](PrinterProfileEdit &e) {
             // The top margin may be 0, the line gap may not. 0.51 passes because it rounds to 1,
             // while 0.5 goes to the even 0 and is refused in a case below, as it would leave no
             // step between lines.
             e.prtop1 = "0";
             e.prhjj = "0.51";
         },
         ProfileField::None, ""},
        {"a top margin above the paper", [](PrinterProfileEdit &e) { e.prtop1 = "-0.01"; }, ProfileField::Top,
         "单据上边距不能小于0！"},
        {"no line gap", [](PrinterProfileEdit &e) { e.prhjj = " 0 "; }, ProfileField::LineGap,
         "内容行间距必须大于0！"},
        {"a line gap upwards", [](PrinterProfileEdit &e) { e.prhjj = "-4"; }, ProfileField::LineGap,
         "内容行间距必须大于0！"},
        {"a file printer outside the program folder", [](PrinterProfileEdit &e) { e.prprinter = "pdf:../x"; },
         ProfileField::Printer, "打印机“pdf:../x”的文件夹必须在程序文件夹之内！"},
        {"a line gap the tickets round to none", [](PrinterProfileEdit &e) { e.prhjj = "0.5"; },
         ProfileField::LineGap, "内容行间距必须大于0！"},
        {"the top before the line gap",
         [](PrinterProfileEdit &e) {
             e.prtop1 = "-1";
             e.prhjj = "0";
         },
         ProfileField::Top, "单据上边距不能小于0！"},
        {"no number before below 0",
         [](PrinterProfileEdit &e) {
             e.prtop1 = "-1";
             e.prleft_content = "x";
         },
         ProfileField::ContentLeft, "内容左边距内容不是数字！"},
        {"below 0 before out of range",
         [](PrinterProfileEdit &e) {
             // -700 is below 0 and also outside the range. The message about 0 wins, both over the
             // top margin's own range fault and over that of the title margin.
             e.prtop1 = "-700";
             e.prleft_title1 = "700";
         },
         ProfileField::Top, "单据上边距不能小于0！"},
        {"just above the range", [](PrinterProfileEdit &e) { e.prtop1 = "655.01"; }, ProfileField::Top,
         "单据上边距超出范围（-655 到 655）！"},
        {"below the range", [](PrinterProfileEdit &e) { e.prleft_content = "-656"; },
         ProfileField::ContentLeft, "内容左边距超出范围（-655 到 655）！"},
        {"far beyond the column", [](PrinterProfileEdit &e) { e.prhjj = "123456789012"; },
         ProfileField::LineGap, "内容行间距超出范围（-655 到 655）！"},
        {"another paper", [](PrinterProfileEdit &e) { e.prwidth = "76"; }, ProfileField::Width,
         "纸宽只能是58或80！"},
        {"no paper", [](PrinterProfileEdit &e) { e.prwidth = ""; }, ProfileField::Width,
         "纸宽只能是58或80！"},
        {"title size of letters", [](PrinterProfileEdit &e) { e.prfontsize_title = "大"; },
         ProfileField::TitleSize, "标题字号不是有效的字号！"},
        {"title size too small", [](PrinterProfileEdit &e) { e.prfontsize_title = "3.5"; },
         ProfileField::TitleSize, "标题字号不是有效的字号！"},
        {"content size too large", [](PrinterProfileEdit &e) { e.prfontsize_content = "73"; },
         ProfileField::ContentSize, "内容字号不是有效的字号！"},
        {"no content size", [](PrinterProfileEdit &e) { e.prfontsize_content = " "; },
         ProfileField::ContentSize, "内容字号不是有效的字号！"},
        {"no printer", [](PrinterProfileEdit &e) { e.prprinter = "  "; }, ProfileField::Printer,
         "请选择实际打印机！"},
        {"margins before the printer",
         [](PrinterProfileEdit &e) {
             e.prprinter = "";
             e.prwidth = "76";
         },
         ProfileField::Width, "纸宽只能是58或80！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PrinterProfileEdit edit = ValidEdit();
        c.change(edit);
        const ProfileCheck check = ValidatePrinterProfile(edit);
        EXPECT_EQ(check.field, c.field);
        EXPECT_EQ(check.message, c.message);
    }
}

// Starts each test with two bare profiles, so that a save has an empty row to fill and a neighbour
// it must not touch.
class PrinterProfileRows : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // Leaving the base SetUp does not end this one, and without a database the insert below
        // must not run.
        if (IsSkipped() || HasFatalFailure())
            return;
        // As masterdata leaves new profiles: key and name only. Inserted out of key order.
        exec("insert into kovarin_printer (prrfnbr, prname) values ('pr000002', '吧台'), ('pr000001', "
             "'厨房')");
    }
    // Joins the text columns of one profile so that a single comparison shows them all. Use it on
    // a filled row: MySQL's concat gives null as soon as one part is null. The five measures are
    // not in it; they are read back through LoadPrinterProfiles instead.
    QString row(const QString &key) {
        return scalar(
            "select concat(prname, '|', prprinter, '|', prwidth, '|', przidong, '|', prqiezhitype, '|', "
            "prfont_title, '|', prfont_content, '|', prfontsize_title, '|', prfontsize_content, '|', "
            "prfonttype_title, '|', prfonttype_content) from kovarin_printer where prrfnbr = ?",
            {key});
    }
};

TEST_P(PrinterProfileRows, ListsByKeyAndSavesWhatWasTyped) {
    QString status;
    auto rows = LoadPrinterProfiles(&status);
    ASSERT_TRUE(rows) << status.toStdString();
    ASSERT_EQ(rows->recordCount(), 2);
    EXPECT_EQ(rows->rows()[0].size(), kProfileColumnCount);
    // pr000002 was inserted first, so finding pr000001 at index 0 shows that the order comes from
    // the key.
    EXPECT_EQ(rows->rows()[0].value(kColKey).toString(), "pr000001");
    EXPECT_EQ(rows->rows()[1].value(kColName).toString(), "吧台");
    // Columns never filled arrive as null, not as an empty text or 0, so a bare profile can be
    // told from one whose top margin is 0.
    EXPECT_TRUE(rows->rows()[1].value(kColPrinter).isNull());
    EXPECT_TRUE(rows->rows()[1].value(kColTop).isNull());

    PrinterProfileEdit edit = ValidEdit();
    edit.prprinter = "pdf:吧台 ";
    edit.prfont_title = "微软雅黑";
    edit.prfontsize_content = "10.5";
    edit.prtop1 = " 10.5 ";
    edit.prleft_title1 = "-4.25";
    edit.prleft_content = "655";
    ASSERT_EQ(SavePrinterProfile("pr000002", edit), db::kOk);

    // The name 吧台 is still there although the edit did not set one. The printer keeps its closing
    // blank, unlike the top margin, whose blanks are gone once it is stored as a number.
    EXPECT_EQ(row("pr000002"), "吧台|pdf:吧台 |80|是|整单切纸|微软雅黑|宋体|14|10.5|粗体|常规");
    EXPECT_EQ(scalar("select count(*) from kovarin_printer where prrfnbr = 'pr000001' and prprinter is null "
                     "and prtop1 is null"),
              "1");
    rows = LoadPrinterProfiles(&status);
    ASSERT_TRUE(rows);
    const QVariantList &saved = rows->rows()[1];
    const QStringList numbers = {
        db::ShownText(saved.value(kColTop)), db::ShownText(saved.value(kColTitleLeft)),
        db::ShownText(saved.value(kColSubtitleLeft)), db::ShownText(saved.value(kColContentLeft)),
        db::ShownText(saved.value(kColLineGap))};
    EXPECT_EQ(numbers, (QStringList{"10.5", "-4.25", "2", "655", "4"}));
}

// SavePrinterProfile refuses a faulty edit itself, with the same message as
// ValidatePrinterProfile, so a caller that skipped the check still cannot store it. A return of
// db::kOk says that nothing failed, not that a row was written.
TEST_P(PrinterProfileRows, ARefusedSaveWritesNothingAndAVanishedProfileIsNoFailure) {
    PrinterProfileEdit edit = ValidEdit();
    edit.prhjj = "四";
    EXPECT_EQ(SavePrinterProfile("pr000001", edit), "内容行间距内容不是数字！");
    EXPECT_EQ(scalar("select count(*) from kovarin_printer where prprinter is null"), "2");

    // Deleted by masterdata while the window showed it: nothing is written, nothing reported.
    exec("delete from kovarin_printer where prrfnbr = 'pr000001'");
    EXPECT_EQ(SavePrinterProfile("pr000001", ValidEdit()), db::kOk);
    EXPECT_EQ(scalar("select count(*) from kovarin_printer"), "1");
    EXPECT_EQ(scalar("select count(*) from kovarin_printer where prprinter is null"), "1");
}

// Carries a saved edit through to the layout the tickets are drawn from. The top margin is rounded
// to a whole number first and then multiplied by 50, which is why it ends at 500 and not at 525.
// The left margin of -655 becomes -32750 in the same way.
TEST_P(PrinterProfileRows, ASavedProfileOpensForTheTickets) {
    PrinterProfileEdit edit = ValidEdit();
    edit.prprinter = "pdf:tickets";
    edit.prtop1 = "10.5"; // a half goes to the even whole number
    edit.prleft_content = "-655";
    ASSERT_EQ(SavePrinterProfile("pr000001", edit), db::kOk);
    print::PrinterProfile profile;
    print::TicketLayout layout;
    ASSERT_EQ(print::OpenPrinterProfile("pr000001", &profile, &layout), db::kOk);
    EXPECT_EQ(profile.prtop1, 10);
    EXPECT_EQ(layout.top, 500);
    EXPECT_EQ(layout.contentX, -32750);
    EXPECT_EQ(profile.prwidth, "80");
    EXPECT_EQ(profile.prfontsize_title, "14");
}

// A TEST_P suite runs only once it is instantiated; this line gives it both engines.
LUMORA_ON_BOTH_ENGINES(PrinterProfileRows);
