// Exported workbooks opened by a real spreadsheet program, LibreOffice headless: converted to CSV, every
// table cell it reads equals the grid's (merged cells below the top one read empty); a template it
// re-saves still fills. Each test skips, saying so, when LibreOffice is not installed.
#include "report/reportgrid.h"
#include "report/workbook.h"
#include "report/workbooktemplates.h"

#include "libreoffice.h"
#include "test_database.h"
#include "workbook_sheet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lumora::report {
namespace {

// The rows of a CSV file (fields quoted with '"' where they need it).
std::vector<QStringList> ReadCsv(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (quoted) {
            if (ch == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (ch == '"') {
                quoted = false;
            } else {
                field += ch;
            }
        } else if (ch == '"') {
            quoted = true;
        } else if (ch == ',') {
            row << field;
            field.clear();
        } else if (ch == '\n') {
            row << field;
            field.clear();
            rows.push_back(row);
            row.clear();
        } else if (ch != '\r') {
            field += ch;
        }
    }
    if (!field.isEmpty() || !row.isEmpty()) {
        row << field;
        rows.push_back(row);
    }
    return rows;
}

// Cells as stored (not as shown), UTF-8, comma separated, text quoted.
const QString kCsv = QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false");

TEST(Spreadsheet, ExportedWorkbookReadsAsTheGrid) {
    if (testing::LibreOfficeProgram().isEmpty())
        GTEST_SKIP() << testing::kNoLibreOffice;

    testing::TempStation station;
    const QString base = QStringLiteral("收银报表（按付款方式）明细");
    QDir().mkpath(station.path("model"));
    const WorkbookDescription *description = FindWorkbookTemplate(base);
    ASSERT_NE(description, nullptr);
    ASSERT_EQ(WriteTemplate(*description, station.path("model/" + TemplateFileName(base))), "OK");

    // Two levels (method, cashier), merged per level, a subtotal per level and the total.
    GridLayout layout;
    layout.columns = {TextColumn("syfkfs", "付款方式", 3000), TextColumn("syy", "收银员", 1600),
                      TextColumn("syudnbr", "帐单编号", 2600), MoneyColumn("syfkjine", "收进金额", 1900, "0"),
                      TextColumn("sytime", "收款时间", 2400)};
    layout.levels = {GroupLevel{"syfkfs", "小计：", 0, {0}}, GroupLevel{"syy", "小计：", 1, {1}}};
    const db::RecordSet rows(
        {"syfkfs", "syy", "syudnbr", "syfkjine", "sytime"},
        {{"现金", "张三", "202612260001", QString("12.50"), "2026-12-26 09:00:00"},
         {"现金", "张三", "202612260002", QString("-3.05"), "2026-12-26 09:10:00"},
         {"现金", "李四", "0012", QVariant(), "2026-12-26 09:20:00"},
         {"银行卡", "王五", "202612260004", QString("1234567.8"), "2026-12-26 09:30:00"}});
    ReportGrid grid;
    grid.fill(layout, rows);

    WorkbookFill fill;
    fill.templateBaseName = base;
    fill.outputPrefix = base;
    fill.header = {{1, 1, QStringLiteral("金湖酒楼--收银报表（按付款方式）明细")}};
    fill.tableWidth = grid.columns();
    for (int r = 1; r < grid.rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.columns(); ++c)
            cells << grid.text(r, c);
        fill.rows.push_back(cells);
    }
    fill.groupLevels = WorkbookGroupLevels(layout);
    fill.filterBlock = false;
    const WorkbookOutcome out = FillWorkbook(fill);
    ASSERT_EQ(out.status, "OK");

    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    QString log;
    const QString csv = testing::ConvertWithLibreOffice(out.path, kCsv, work.path(), &log);
    ASSERT_FALSE(csv.isEmpty()) << log.toStdString();
    const std::vector<QStringList> sheet = ReadCsv(csv);
    ASSERT_GE(int(sheet.size()), 4 + grid.rows() - 1) << log.toStdString();

    EXPECT_EQ(sheet[0].value(0), "金湖酒楼--收银报表（按付款方式）明细");
    for (int c = 0; c < grid.columns(); ++c)
        EXPECT_EQ(sheet[3].value(c), grid.text(0, c)) << "caption " << c;
    for (int r = 1; r < grid.rows(); ++r) {
        for (int c = 0; c < grid.columns(); ++c) {
            // A merged cell's text is in its top cell only.
            const QString expected = grid.mergedRows(r, c) == 0 ? QString() : grid.text(r, c);
            EXPECT_EQ(sheet[3 + r].value(c), expected) << "grid row " << r << ", column " << c;
        }
    }
    EXPECT_EQ(grid.text(grid.rows() - 1, 0), "合计：");
}

// A station whose model/ holds registered templates, and a work folder for LibreOffice's files.
class OfficeTest : public ::testing::Test {
protected:
    testing::TempStation station;
    QTemporaryDir work;

    void SetUp() override {
        if (testing::LibreOfficeProgram().isEmpty())
            GTEST_SKIP() << testing::kNoLibreOffice;
        ASSERT_TRUE(work.isValid());
        QDir().mkpath(station.path("model"));
    }

    const WorkbookDescription &modelOf(const QString &baseName) {
        const WorkbookDescription *d = FindWorkbookTemplate(baseName);
        EXPECT_NE(d, nullptr) << baseName.toStdString();
        EXPECT_EQ(WriteTemplate(*d, station.path("model/" + TemplateFileName(baseName))), "OK");
        return *d;
    }

    // A fill of the description's table with n rows of its captions' texts numbered.
    static WorkbookFill FillOf(const WorkbookDescription &d, int n) {
        WorkbookFill fill;
        fill.templateBaseName = d.baseName;
        fill.outputPrefix = d.baseName;
        fill.tableWidth = int(d.columns.size());
        fill.firstDataRow = d.captionRow + 1;
        fill.header = {{1, 1, QStringLiteral("金湖酒楼--") + d.baseName}};
        for (int r = 1; r <= n; ++r) {
            QStringList cells;
            for (const WorkbookColumn &c : d.columns)
                cells << (c.numberFormat == "@" ? QStringLiteral("行%1").arg(r) : QString::number(r));
            fill.rows.push_back(cells);
        }
        return fill;
    }
};

// A template re-saved by LibreOffice still fills, though it renames its sheet "sheet1" "sheet1 -1".
TEST_F(OfficeTest, ATemplateResavedByLibreOfficeStillFills) {
    const QString base = QStringLiteral("收银报表（按付款方式）明细");
    const QString model = station.path("model/" + TemplateFileName(base));
    for (const char *written : {"sheet1"}) {
        const WorkbookDescription &d = modelOf(base);
        std::string workbook = testing::WorkbookEntry(model, "xl/workbook.xml");
        for (const std::string from : {"\"Sheet1\"", "'Sheet1'"})
            if (const auto at = workbook.find(from); at != std::string::npos)
                workbook.replace(at, from.size(), from.front() + std::string(written) + from.back());
        testing::ReplaceWorkbookEntry(model, "xl/workbook.xml", workbook);
        QString log;
        const QString resaved = testing::ConvertWithLibreOffice(model, "xlsx", work.path(), &log);
        ASSERT_FALSE(resaved.isEmpty()) << log.toStdString();
        ASSERT_TRUE(QFile::remove(model));
        ASSERT_TRUE(QFile::rename(resaved, model));
        const WorkbookOutcome out = FillWorkbook(FillOf(d, 2));
        ASSERT_EQ(out.status, "OK") << written;
        const QString csv = testing::ConvertWithLibreOffice(out.path, kCsv, work.path(), &log);
        ASSERT_FALSE(csv.isEmpty()) << log.toStdString();
        const std::vector<QStringList> sheet = ReadCsv(csv);
        ASSERT_GE(sheet.size(), 6u) << written;
        EXPECT_EQ(sheet[0].value(0), "金湖酒楼--" + base) << written;
        EXPECT_EQ(sheet[3].value(0), "付款方式") << "the captions stay: " << written;
        EXPECT_EQ(sheet[4].value(0), "行1") << written;
        EXPECT_EQ(sheet[5].value(3), "2") << written;
    }
}

} // namespace
} // namespace lumora::report
