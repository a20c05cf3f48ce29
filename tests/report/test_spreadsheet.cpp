// Exported workbooks opened by a real spreadsheet program, LibreOffice headless: converted to CSV, every
// table cell it reads equals the grid's (merged cells below the top one read empty); a template it
// re-saves still fills; printed (to PDF), a sheet is one page wide and every page is headed by the
// captions. Each test skips, saying so, when LibreOffice (or poppler's tools) is not installed.
#include "report/reportgrid.h"
#include "report/workbook.h"
#include "report/workbooktemplates.h"

#include "grid_rows.h"
#include "libreoffice.h"
#include "test_database.h"
#include "workbook_sheet.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <pugixml.hpp>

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
                      TextColumn("syudnbr", "帐单编号", 2600),
                      MoneyColumn("syfkjine", "收进金额", 1900).nullAs("0"),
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
            const QString expected =
                lumora::testing::MergedRows(grid, r, c) == 0 ? QString() : grid.text(r, c);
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

    // The filled copy printed to PDF: the number of pages and the text of each.
    QStringList printedPages(const QString &path) {
        QString log;
        const QString pdf = testing::ConvertWithLibreOffice(path, "pdf", work.path(), &log);
        EXPECT_FALSE(pdf.isEmpty()) << log.toStdString();
        const QString info = testing::PopplerOutput("pdfinfo", {pdf});
        const auto pages =
            QRegularExpression("^Pages:\\s+(\\d+)$", QRegularExpression::MultilineOption).match(info);
        EXPECT_TRUE(pages.hasMatch()) << info.toStdString();
        QStringList texts;
        for (int p = 1; p <= pages.captured(1).toInt(); ++p)
            texts << testing::PopplerOutput(
                "pdftotext", {"-f", QString::number(p), "-l", QString::number(p), "-layout", pdf, "-"});
        return texts;
    }
};

// A template re-saved by LibreOffice still fills: ours as they are written now, whose sheet
// "Sheet1" it keeps with its print titles, and as they were written before, whose sheet "sheet1" it
// renames "sheet1 -1".
TEST_F(OfficeTest, ATemplateResavedByLibreOfficeStillFills) {
    const QString base = QStringLiteral("收银报表（按付款方式）明细");
    const QString model = station.path("model/" + TemplateFileName(base));
    for (const char *written : {"Sheet1", "sheet1"}) {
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
        if (std::string(written) == "Sheet1") {
            pugi::xml_document names;
            ASSERT_TRUE(names.load_string(testing::WorkbookEntry(model, "xl/workbook.xml").c_str()));
            const auto root = names.document_element();
            EXPECT_EQ(std::string(root.child("sheets").child("sheet").attribute("name").value()), "Sheet1");
            std::string titles = root.child("definedNames").child_value("definedName");
            std::erase(titles, '\'');
            EXPECT_EQ(titles, "Sheet1!$4:$4") << "the print titles stay with the sheet";
        }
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

// The widest registered template prints its one-row fill on one page; a fill of many rows prints on
// several pages, each headed by the caption row.
TEST_F(OfficeTest, PrintedSheetsAreOnePageWideWithTheCaptionsOnEveryPage) {
    if (!testing::HasPoppler())
        GTEST_SKIP() << testing::kNoPoppler;
    const WorkbookDescription *widest = nullptr;
    int widestWidth = 0;
    for (const WorkbookDescription &d : WorkbookTemplates()) {
        int width = 0;
        for (const WorkbookColumn &c : d.columns)
            width += c.width;
        if (width > widestWidth) {
            widest = &d;
            widestWidth = width;
        }
    }
    ASSERT_NE(widest, nullptr);
    modelOf(widest->baseName);
    const WorkbookOutcome one = FillWorkbook(FillOf(*widest, 1));
    ASSERT_EQ(one.status, "OK");
    EXPECT_EQ(printedPages(one.path).size(), 1)
        << widest->baseName.toStdString() << ", " << widestWidth << " characters wide";

    const QString base = QStringLiteral("收银报表（按付款方式）明细");
    const WorkbookDescription &d = modelOf(base);
    const WorkbookOutcome many = FillWorkbook(FillOf(d, 150));
    ASSERT_EQ(many.status, "OK");
    const QStringList pages = printedPages(many.path);
    ASSERT_GE(pages.size(), 2);
    for (int p = 0; p < pages.size(); ++p)
        for (const WorkbookColumn &c : d.columns)
            EXPECT_TRUE(pages[p].contains(c.caption))
                << "page " << p + 1 << " lacks " << c.caption.toStdString() << ":\n"
                << pages[p].left(400).toStdString();
    EXPECT_TRUE(pages.back().contains("行150"));
}

} // namespace
} // namespace lumora::report
