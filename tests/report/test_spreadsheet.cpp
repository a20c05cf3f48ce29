// An exported workbook opened by a real spreadsheet program: LibreOffice converts it to CSV, headless,
// and every table cell it reads equals the grid's (merged cells below the top one read empty). Skips
// when LibreOffice is not installed.
#include "report/reportgrid.h"
#include "report/workbook.h"
#include "report/workbooktemplates.h"

#include "test_database.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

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

TEST(Spreadsheet, ExportedWorkbookReadsAsTheGrid) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";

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

    // A private profile, so that no user's LibreOffice settings (or a running instance) take part.
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    QProcess convert;
    convert.setProcessChannelMode(QProcess::MergedChannels);
    // Cells as stored (not as shown), UTF-8, comma separated, text quoted.
    convert.start(soffice,
                  {"-env:UserInstallation=" + QUrl::fromLocalFile(work.filePath("profile")).toString(),
                   "--headless", "--convert-to",
                   "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false", "--outdir",
                   work.filePath("out"), out.path});
    ASSERT_TRUE(convert.waitForFinished(180000)) << "LibreOffice did not finish";
    ASSERT_EQ(convert.exitCode(), 0) << convert.readAll().toStdString();
    const QString csv = work.filePath("out/" + QFileInfo(out.path).completeBaseName() + ".csv");
    const std::vector<QStringList> sheet = ReadCsv(csv);
    ASSERT_GE(int(sheet.size()), 4 + grid.rows() - 1) << convert.readAll().toStdString();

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

} // namespace
} // namespace lumora::report
