// The crossing-off bar code of a per-line kitchen ticket as the pass scans it: the ticket written by the
// print service's renderer into its "pdf:" folder, rendered at a thermal printer's resolution (203 dpi,
// and 200) and decoded with zbarimg, reads as the line's serial, also for a key read back padded.
#include "db/printqueue.h"
#include "db/settings.h"
#include "db/status.h"
#include "print/ticketcanvas.h"
#include "printhub/kitchenticket.h"
#include "test_database.h"
#include "ticket_checks.h"

#include <QDir>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::printhub;
using lumora::testing::DatabaseTest;

namespace {

const QString kBill = "202612310001";
const QString kLine1 = "202612310001001"; // 宫保鸡丁
const QString kLine2 = "202612310001002"; // 麻婆豆腐, its category first
// 宫保鸡丁 again, its key stored padded as a fixed-width column gives it back.
const QString kPaddedLine3 = "202612310001003   ";

} // namespace

// Builds one bill with three lines for the test: two of 宫保鸡丁 and one of 麻婆豆腐. The category order,
// the per-line cut and the padded third key together fix which file holds which line, so a change
// to the seed data shifts the expected table in the test.
class KitchenTicketScan : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // Returning here keeps the inserts from running when the base set-up has failed or skipped
        // the test.
        if (HasFailure() || IsSkipped())
            return;
        exec("delete from kovarin_dfcrelation");
        exec("insert into kovarin_dfcrelation (dfcrfnbr, dfcdjname, dfcorder, dfclang, dfccount, dfcdesc, "
             "dfcdyd) "
             "values ('dfc-点菜单', '点菜单', '类别顺序', '否', '是', '是', '是')");
        // 豆制品 has order 1 and 热菜 order 2, so under "类别顺序" the second line of the bill prints first
        // and lands in the file without a number suffix.
        exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values ('lb000001', '热菜', "
             "'商品类', 2), "
             "('lb000002', '豆制品', '商品类', 1)");
        exec("insert into kovarin_sp (sprfnbr, spusnbr, spname_cn) values ('sp000001', 'lb000001', "
             "'宫保鸡丁'), "
             "('sp000002', 'lb000002', '麻婆豆腐')");
        exec("insert into kovarin_dingdan (udrfnbr, udthtainum, udnumber, uddesc) values (?, 'A08', 4, "
             "'少放盐')",
             {kBill});
        // The third key goes into the table with its trailing blanks, and request() sends it
        // padded as well, so the blanks have to be dropped before the serial is cut from the key.
        for (const auto &[key, item] : {std::pair{kLine1, "sp000001"}, std::pair{kLine2, "sp000002"},
                                        std::pair{kPaddedLine3, "sp000001"}})
            exec("insert into kovarin_detail (derfnbr, deudnbr, despnbr, demany, deunit, dezuofa, deqcflag, "
                 "decdflag, dehcnum, deczyname) values (?, ?, ?, 2, '份', '', '', '未存', 1, '张三')",
                 {key, kBill, QString::fromLatin1(item)});
        for (const auto &[key, value] : {std::pair{kPrintSerialKey, QStringLiteral("是")},
                                         std::pair{kSerialAsBarCodeKey, QStringLiteral("是")}})
            ASSERT_EQ(db::WriteIni(db::kSectionSettings, key, value), db::kOk);
    }
    // The kitchen's profile, one ticket a line, writing into tickets/厨房 of the program folder.
    void profile(const QString &width) {
        // Removing the old row first lets the test call this once for each paper width without a
        // second pr000001.
        exec("delete from kovarin_printer where prrfnbr = 'pr000001'");
        exec(
            "insert into kovarin_printer (prrfnbr, prname, prprinter, prwidth, przidong, prqiezhitype, "
            "prfont_title, prfont_content, prfontsize_title, prfontsize_content, prfonttype_title, "
            "prfonttype_content, prtop1, prleft_title1, prleft_title2, prleft_content, prhjj) "
            "values ('pr000001', '厨房', 'pdf:tickets/厨房', ?, '是', ?, '黑体', '宋体', '14', '10', '粗体', "
            "'常规', 10, 4, 2, 5, 4)",
            {width, kPerLineCut});
    }
    PrintRequest request() const {
        PrintRequest r;
        r.key = "dd00000001";
        r.kind = "点菜单";
        r.billKey = kBill;
        r.printerKey = "pr000001";
        r.to = "厨房";
        r.time = "2026-12-31 12:34:56";
        r.content = db::LineKeyList({kLine1, kLine2, kPaddedLine3});
        return r;
    }
};

TEST_P(KitchenTicketScan, BarCodeOfEachLineScansAsItsSerial) {
    // A missing tool skips the test on an ordinary machine but fails it where LUMORA_REQUIRE_CUPS
    // is "1", so a machine set up for these checks cannot pass without scanning.
    for (const char *tool : {"pdftoppm", "zbarimg", "pdftotext"})
        if (QStandardPaths::findExecutable(tool).isEmpty()) {
            if (qEnvironmentVariable("LUMORA_REQUIRE_CUPS") == QLatin1String("1"))
                FAIL() << tool << " is missing (scripts/install-deps installs it)";
            GTEST_SKIP() << tool << " is missing: the bar code is not scanned";
        }
    QDir folder(station().path("tickets/厨房"));
    struct Ticket {
        QString file, dish, serial;
    };
    // The last 11 characters of each line's key, without its blanks.
    const Ticket tickets[] = {{"dd00000001.pdf", "麻婆豆腐", "12310001002"},
                              {"dd00000001-2.pdf", "宫保鸡丁", "12310001001"},
                              {"dd00000001-3.pdf", "宫保鸡丁", "12310001003"}};
    for (const QString width : {"58", "80"}) {
        SCOPED_TRACE(width.toStdString() + " mm");
        // Emptying the folder makes the count of three, and the files read below, belong to this
        // width and not to the previous one.
        folder.removeRecursively();
        profile(width);
        ASSERT_EQ(MakeKitchenTicketRenderer()(request()).text, db::kOk);
        ASSERT_EQ(folder.entryList({"*.pdf"}, QDir::Files).size(), 3);
        for (const Ticket &t : tickets) {
            SCOPED_TRACE(t.file.toStdString());
            const QString pdf = folder.filePath(t.file);
            ASSERT_TRUE(lumora::testing::PdfText(pdf).contains(t.dish));
            for (const char *dpi : {"203", "200"}) {
                // The name has no extension because pdftoppm with -singlefile appends ".png"
                // itself; zbarimg is then given that full name.
                const QString page = folder.filePath(QStringLiteral("page-%1").arg(dpi));
                lumora::testing::RunTool("pdftoppm", {"-r", dpi, "-png", "-singlefile", pdf, page});
                // With --raw zbarimg prints the bare data without the code type in front, and
                // trimmed() takes off the line end, so the comparison is with the serial alone.
                EXPECT_EQ(lumora::testing::RunTool("zbarimg", {"--raw", "-q", page + ".png"}).trimmed(),
                          t.serial)
                    << dpi << " dpi";
            }
        }
    }
}

// Parameterised tests need an instantiation to run, and this line supplies the engines for the
// suite.
LUMORA_ON_BOTH_ENGINES(KitchenTicketScan);
