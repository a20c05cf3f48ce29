// The workbook layer: templates written from a description, copies filled from them, read back here
// as a spreadsheet program would read them (the zip, the sheet and the style sheet).
#include "report/workbook.h"
#include "report/workbooktemplates.h"

#include "test_database.h"
#include "test_wait.h"
#include "workbook_sheet.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <zip.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <sys/resource.h>

namespace lumora::report {
namespace {

std::string Entry(const QString &path, const std::string &name) {
    return lumora::testing::WorkbookEntry(path, name);
}

void ReplaceEntry(const QString &path, const std::string &name, const std::string &data) {
    lumora::testing::ReplaceWorkbookEntry(path, name, data);
}

struct Cell {
    int style = 0;
    std::string type;  // "", "inlineStr", "s", "n"
    std::string value; // the number of <v>, or the inline text
};

// A filled sheet as a spreadsheet program reads it.
struct Sheet {
    std::map<std::string, Cell> cells;
    std::set<std::string> merges;
    std::map<int, std::string> heights;
    std::set<int> rows;
    pugi::xml_document styles;

    explicit Sheet(const QString &path) {
        const std::string sheet = Entry(path, "xl/worksheets/sheet1.xml");
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_string(sheet.c_str())) << "the sheet is well-formed XML";
        const auto root = doc.document_element();
        for (auto row : root.child("sheetData").children("row")) {
            rows.insert(row.attribute("r").as_int());
            if (row.attribute("ht"))
                heights[row.attribute("r").as_int()] = row.attribute("ht").value();
            for (auto c : row.children("c")) {
                Cell cell{c.attribute("s").as_int(), c.attribute("t").value(), {}};
                cell.value = c.child("v") ? c.child_value("v") : c.child("is").child_value("t");
                cells[c.attribute("r").value()] = cell;
            }
        }
        for (auto m : root.child("mergeCells").children("mergeCell"))
            merges.insert(m.attribute("ref").value());
        EXPECT_TRUE(styles.load_string(Entry(path, "xl/styles.xml").c_str()));
    }

    std::string text(const std::string &ref) const {
        const auto found = cells.find(ref);
        return found == cells.end() ? std::string() : found->second.value;
    }
    int style(const std::string &ref) const {
        const auto found = cells.find(ref);
        return found == cells.end() ? -1 : found->second.style;
    }
    bool isNumber(const std::string &ref) const {
        const auto found = cells.find(ref);
        return found != cells.end() && found->second.type.empty() && !found->second.value.empty();
    }
    // The alignment attribute of a cell's style ("" when the style sets none).
    std::string alignment(const std::string &ref, const char *attribute) const {
        int i = 0;
        for (auto xf : styles.document_element().child("cellXfs").children("xf"))
            if (i++ == style(ref))
                return xf.child("alignment").attribute(attribute).value();
        return "<no style>";
    }
};

QStringList FilesIn(const QString &folder) {
    return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot);
}

class WorkbookTest : public ::testing::Test {
protected:
    testing::TempStation station;

    // Writes the registered template of baseName into the station's model/ and answers its path.
    QString modelOf(const QString &baseName) {
        const WorkbookDescription *d = FindWorkbookTemplate(baseName);
        EXPECT_NE(d, nullptr) << baseName.toStdString();
        QDir().mkpath(station.path("model"));
        const QString path = station.path("model/" + TemplateFileName(baseName));
        EXPECT_EQ(WriteTemplate(*d, path), "OK");
        return path;
    }

    static WorkbookFill ByMethodDetail() {
        WorkbookFill fill;
        fill.templateBaseName = QStringLiteral("收银报表（按付款方式）明细");
        fill.outputPrefix = fill.templateBaseName;
        fill.header = {
            {1, 1, QStringLiteral("金湖酒楼--收银报表（按付款方式）明细")},
            {2, 1, QStringLiteral("开始时间：2026-12-26 05:00:00      截止时间：2026-12-27 04:59:59")},
            {3, 1, QStringLiteral("打印时间：2026-12-26 09:51:07")}};
        fill.tableWidth = 5;
        fill.groupMerge = GroupMerge::AtSubtotalRows;
        fill.rows = {
            {"现金", "张三", "202612260001", "12.50", "2026-12-26 09:00:00"},
            {"现金", QStringLiteral("李\x01四"), "202612260002", "-3.05", "2026-12-26 09:10:00"},
            {"小计：", "", "", "9.45", ""},
            {"银行卡", "王五", "202612260003", "1234567.8", "2026-12-26 09:20:00"},
            {"小计：", "", "", "1234567.8", ""},
            {"合计：", "", "", "1234577.25", ""},
        };
        fill.closingLine = QStringLiteral("折前合计：1  折后合计：1");
        fill.signatureFirstColumn = 4;
        fill.signatureLastColumn = 5;
        fill.signature = SignatureText(QStringLiteral("张三"));
        fill.filterText = QStringLiteral("区域：（全部）；帐单编号：（）");
        return fill;
    }
};

TEST_F(WorkbookTest, FillWritesTheGridHeaderMergesAndTheLinesBelowTheTable) {
    const QString model = modelOf(QStringLiteral("收银报表（按付款方式）明细"));
    const QByteArray before = testing::FileBytes(model);
    const Sheet modelSheet(model);

    WorkbookFill fill = ByMethodDetail();
    std::vector<std::pair<int, int>> progress;
    fill.progress = [&](int done, int total) { progress.emplace_back(done, total); };
    const WorkbookOutcome out = FillWorkbook(fill);
    ASSERT_EQ(out.status, "OK");
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), std::make_pair(6, 6));
    EXPECT_TRUE(out.path.startsWith(station.path("temp/收银报表（按付款方式）明细")));
    EXPECT_TRUE(out.path.endsWith(".xlsx"));
    EXPECT_EQ(testing::FileBytes(model), before) << "the template never changes";

    const Sheet s(out.path);
    EXPECT_EQ(s.text("A1"), "金湖酒楼--收银报表（按付款方式）明细");
    EXPECT_EQ(s.style("A1"), modelSheet.style("A1")) << "the header keeps the template's cell styles";
    EXPECT_EQ(s.text("A3"), "打印时间：2026-12-26 09:51:07");
    EXPECT_EQ(s.text("D4"), "收进金额") << "the caption row stays as the template has it";

    // Texts stay texts, amounts are numbers digit for digit, a control character is dropped.
    EXPECT_EQ(s.text("C5"), "202612260001");
    EXPECT_FALSE(s.isNumber("C5"));
    EXPECT_EQ(s.text("B6"), "李四");
    EXPECT_TRUE(s.isNumber("D6"));
    EXPECT_EQ(s.text("D6"), "-3.05");
    EXPECT_EQ(s.text("D10"), "1234577.25");
    EXPECT_EQ(s.text("A10"), "合计：");
    for (const char *col : {"A", "B", "C", "D", "E"})
        for (int r = 5; r <= 10; ++r) {
            const std::string ref = col + std::to_string(r);
            if (ref == "A5")
                continue; // the top of a merge: below
            EXPECT_EQ(s.style(ref), modelSheet.style(std::string(col) + "5"))
                << ref << " takes the model row's style";
        }
    EXPECT_EQ(s.alignment("A5", "vertical"), "top") << "a merged cell's text stands at its top";

    // L = 10: the group of 现金 merged (one row of 银行卡 is no merge), the closing line in A11, the
    // signature merged over D13:E13 and right aligned, the filter block merged over A14:E14.
    EXPECT_EQ(s.text("A5"), "现金");
    EXPECT_EQ(s.text("A6"), "") << "a merged group shows its top text only";
    EXPECT_EQ(s.text("A11"), "折前合计：1  折后合计：1");
    EXPECT_FALSE(s.rows.count(12));
    EXPECT_EQ(s.text("D13"), "制单人：张三");
    EXPECT_EQ(s.alignment("D13", "horizontal"), "right");
    EXPECT_EQ(s.text("A14"), "查询条件：区域：（全部）；帐单编号：（）");
    EXPECT_EQ(s.alignment("A14", "horizontal"), "left");
    EXPECT_EQ(s.alignment("A14", "vertical"), "top");
    EXPECT_EQ(s.alignment("A14", "wrapText"), "1");
    EXPECT_EQ(s.heights.at(14), "100");
    EXPECT_EQ(s.merges, (std::set<std::string>{"A5:A6", "D13:E13", "A14:E14"}));
}

TEST_F(WorkbookTest, TableTextsBecomeNumbersOnlyWhenTheyArePlainDecimals) {
    modelOf(QStringLiteral("收银报表（按付款方式）汇总")); // A text, B amount
    struct Case {
        const char *text;
        bool number;
        const char *stored;
    };
    const Case cases[] = {
        {"12.50", true, "12.50"},
        {"-0.05", true, "-0.05"},
        {"3.", true, "3"},
        {"0", true, "0"},
        {"99999999999.99", true, "99999999999.99"},
        {"007", false, "007"},
        {"1e5", false, "1e5"},
        {"12,345.00", false, "12,345.00"},
        {"1234567890123456", false, "1234567890123456"},
        {" 12", false, " 12"},
        {"合计：", false, "合计："},
        {"", false, ""},
    };
    WorkbookFill fill;
    fill.templateBaseName = QStringLiteral("收银报表（按付款方式）汇总");
    fill.outputPrefix = fill.templateBaseName;
    fill.tableWidth = 2;
    for (const Case &c : cases)
        fill.rows.push_back({"12.50", QString::fromUtf8(c.text)});
    const WorkbookOutcome out = FillWorkbook(fill);
    ASSERT_EQ(out.status, "OK");
    const Sheet s(out.path);
    int r = 5;
    for (const Case &c : cases) {
        const std::string ref = "B" + std::to_string(r++);
        EXPECT_EQ(s.isNumber(ref), c.number) << c.text;
        EXPECT_EQ(s.text(ref), c.stored) << c.text;
    }
    EXPECT_FALSE(s.isNumber("A5")) << "a text-formatted column keeps a number as text";
}

TEST_F(WorkbookTest, RestyledTemplateIsFollowed) {
    const QString model = modelOf(QStringLiteral("收银报表（按付款方式）汇总"));
    // A house restyles the model amount cell B5 (here: to the caption style of the template) and
    // moves the caption row's style of A1; the copy takes whatever the model cells name.
    std::string sheet = Entry(model, "xl/worksheets/sheet1.xml");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(sheet.c_str()));
    const int captionStyle = doc.select_node("//c[@r='A4']").node().attribute("s").as_int();
    doc.select_node("//c[@r='B5']").node().attribute("s").set_value(captionStyle);
    doc.select_node("//c[@r='A5']").node().attribute("s").set_value(0);
    std::ostringstream xml;
    doc.save(xml);
    sheet = xml.str();
    ReplaceEntry(model, "xl/worksheets/sheet1.xml", sheet);

    WorkbookFill fill;
    fill.templateBaseName = QStringLiteral("收银报表（按付款方式）汇总");
    fill.outputPrefix = fill.templateBaseName;
    fill.tableWidth = 2;
    fill.rows = {{"7", "10"}, {"合计：", "10"}};
    const WorkbookOutcome out = FillWorkbook(fill);
    ASSERT_EQ(out.status, "OK");
    const Sheet s(out.path);
    EXPECT_EQ(s.style("B5"), captionStyle);
    EXPECT_EQ(s.style("B6"), captionStyle);
    EXPECT_EQ(s.style("A6"), 0);
    EXPECT_TRUE(s.isNumber("A5")) << "a general column takes numbers as a typed entry would";
}

// A template as another spreadsheet program saves it: shared strings, a merged title, column styles,
// a formula and a stale merge in the model row, a calculation chain, a page setup after the merges.
TEST_F(WorkbookTest, TemplateSavedByAnotherProgramIsFilledInPlace) {
    const QString model = modelOf(QStringLiteral("收银报表（按付款方式）明细"));
    const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const std::string rels = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    ReplaceEntry(
        model, "xl/worksheets/sheet1.xml",
        R"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns=")" + main + R"(" xmlns:r=")" + rels +
            R"("><sheetPr filterMode="false"/><dimension ref="A1:E5"/><cols>)"
            R"(<col min="1" max="4" width="12" customWidth="true" style="0"/>)"
            R"(<col min="5" max="5" width="20" customWidth="true" style="7"/></cols><sheetData>)"
            R"(<row r="1" customFormat="false" ht="26" customHeight="true"><c r="A1" s="1" t="s"><v>0</v></c></row>)"
            R"(<row r="4"><c r="A4" s="3" t="s"><v>1</v></c></row>)"
            R"(<row r="5" ht="18" customHeight="true"><c r="A5" s="4"/><c r="B5" s="5"/><c r="C5" s="6"/>)"
            R"(<c r="D5" s="7"><f>1+1</f><v>2</v></c></row></sheetData>)"
            R"(<mergeCells count="2"><mergeCell ref="A1:E1"/><mergeCell ref="A5:B5"/></mergeCells>)"
            R"(<pageMargins left="0.7" right="0.7" top="0.7" bottom="0.7" header="0.3" footer="0.3"/>)"
            R"(<pageSetup paperSize="9"/></worksheet>)");
    ReplaceEntry(model, "xl/sharedStrings.xml",
                 R"(<?xml version="1.0" encoding="UTF-8"?><sst xmlns=")" + main +
                     R"(" count="2" uniqueCount="2"><si><t>标题</t></si><si><t>付款方式</t></si></sst>)");
    ReplaceEntry(model, "xl/calcChain.xml",
                 R"(<?xml version="1.0" encoding="UTF-8"?><calcChain xmlns=")" + main +
                     R"("><c r="D5" i="1"/></calcChain>)");
    std::string relsPart = Entry(model, "xl/_rels/workbook.xml.rels");
    relsPart.insert(relsPart.find("</Relationships>"), R"(<Relationship Id="rId3" Type=")" + rels +
                                                           R"(/sharedStrings" Target="sharedStrings.xml"/>)"
                                                           R"(<Relationship Id="rId4" Type=")" +
                                                           rels + R"(/calcChain" Target="calcChain.xml"/>)");
    ReplaceEntry(model, "xl/_rels/workbook.xml.rels", relsPart);
    std::string types = Entry(model, "[Content_Types].xml");
    const std::string ct = "application/vnd.openxmlformats-officedocument.spreadsheetml.";
    types.insert(types.find("</Types>"), R"(<Override PartName="/xl/sharedStrings.xml" ContentType=")" + ct +
                                             R"(sharedStrings+xml"/>)"
                                             R"(<Override PartName="/xl/calcChain.xml" ContentType=")" +
                                             ct + R"(calcChain+xml"/>)");
    ReplaceEntry(model, "[Content_Types].xml", types);

    WorkbookFill fill = ByMethodDetail();
    fill.rows.resize(2);
    fill.groupMerge = GroupMerge::None;
    const WorkbookOutcome out = FillWorkbook(fill);
    ASSERT_EQ(out.status, "OK");
    const Sheet s(out.path);
    EXPECT_EQ(s.cells.at("A4").type, "s") << "cells the fill does not write keep their shared strings";
    EXPECT_EQ(s.text("A2"), "开始时间：2026-12-26 05:00:00      截止时间：2026-12-27 04:59:59");
    EXPECT_EQ(s.style("E5"), 7) << "a model cell missing from the row takes its column's style";
    EXPECT_EQ(s.style("E6"), 7);
    EXPECT_EQ(s.text("D5"), "12.50") << "the model row's formula is gone";
    EXPECT_EQ(s.heights.at(6), "18");
    EXPECT_EQ(s.merges, (std::set<std::string>{"A1:E1", "D9:E9", "A10:E10"}));

    pugi::xml_document sheet;
    ASSERT_TRUE(sheet.load_string(Entry(out.path, "xl/worksheets/sheet1.xml").c_str()));
    std::vector<std::string> order, rowOrder;
    for (auto n : sheet.document_element().children())
        order.push_back(n.name());
    for (auto r : sheet.document_element().child("sheetData").children("row"))
        rowOrder.push_back(r.attribute("r").value());
    EXPECT_EQ(order, (std::vector<std::string>{"sheetPr", "dimension", "cols", "sheetData", "mergeCells",
                                               "pageMargins", "pageSetup"}));
    EXPECT_EQ(rowOrder, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "9", "10"}));
    EXPECT_TRUE(Entry(out.path, "xl/calcChain.xml").empty());
    EXPECT_EQ(Entry(out.path, "[Content_Types].xml").find("calcChain"), std::string::npos);
    EXPECT_EQ(Entry(out.path, "xl/_rels/workbook.xml.rels").find("calcChain"), std::string::npos);
    EXPECT_FALSE(Entry(out.path, "xl/sharedStrings.xml").empty());
}

TEST_F(WorkbookTest, GroupMergesOfColumnA) {
    modelOf(QStringLiteral("收银报表（按付款方式）汇总"));
    struct Case {
        GroupMerge mode;
        QStringList firstColumn;
        std::set<std::string> merges;
    };
    const Case cases[] = {
        {GroupMerge::None, {"a", "a"}, {}},
        {GroupMerge::AtSubtotalRows, {"现金", "现金", "现金", "小计：", "卡", "小计：", "合计："}, {"A5:A7"}},
        {GroupMerge::AtSubtotalRows, {"小计：", "合计："}, {}}, // an empty result: no group of no rows
        // The sheet is written row by row: a group the table's end closes is merged as well.
        {GroupMerge::AtSubtotalRows, {"现金", "小计：", "卡", "卡"}, {"A7:A8"}},
        {GroupMerge::AtTextChanges, {"荤菜", "荤菜", "素菜", "汤", "汤", "汤"}, {"A5:A6", "A8:A10"}},
        {GroupMerge::AtTextChanges, {"荤菜", "素菜"}, {}},
    };
    for (const Case &c : cases) {
        WorkbookFill fill;
        fill.templateBaseName = QStringLiteral("收银报表（按付款方式）汇总");
        fill.outputPrefix = fill.templateBaseName;
        fill.tableWidth = 2;
        fill.groupMerge = c.mode;
        fill.filterBlock = false;
        for (const QString &text : c.firstColumn)
            fill.rows.push_back({text, "1"});
        const WorkbookOutcome out = FillWorkbook(fill);
        ASSERT_EQ(out.status, "OK");
        EXPECT_EQ(Sheet(out.path).merges, c.merges) << c.firstColumn.join(',').toStdString();
    }
}

// At text changes, each merged column merges its own runs of equal texts, whatever the columns
// beside it hold; the total row takes part like any other row.
TEST_F(WorkbookTest, TextRunsMergeInEachListedColumnByItself) {
    modelOf(QStringLiteral("收银报表（按付款方式）明细"));
    const std::vector<QStringList> rows = {{"A卡", "金卡", "Amy", "1", ""}, {"A卡", "金卡", "Amy", "2", ""},
                                           {"A卡", "银卡", "Bob", "3", ""}, {"B卡", "银卡", "Bob", "4", ""},
                                           {"B卡", "", "Cat", "5", ""},     {"合计：", "", "", "15", ""}};
    struct Case {
        std::vector<int> columns;
        std::set<std::string> merges;
    };
    const Case cases[] = {
        {{1, 2, 3}, {"A5:A7", "A8:A9", "B5:B6", "B7:B8", "B9:B10", "C5:C6", "C7:C8"}},
        {{1, 3}, {"A5:A7", "A8:A9", "C5:C6", "C7:C8"}},
        {{}, {}},
    };
    for (const Case &c : cases) {
        WorkbookFill fill;
        fill.templateBaseName = QStringLiteral("收银报表（按付款方式）明细");
        fill.outputPrefix = fill.templateBaseName;
        fill.tableWidth = 5;
        fill.groupMerge = GroupMerge::AtTextChanges;
        fill.groupMergeColumns = c.columns;
        fill.filterBlock = false;
        fill.rows = rows;
        const WorkbookOutcome out = FillWorkbook(fill);
        ASSERT_EQ(out.status, "OK");
        const Sheet s(out.path);
        EXPECT_EQ(s.merges, c.merges) << c.columns.size() << " columns";
        if (c.columns.size() == 3) {
            EXPECT_EQ(s.text("B7"), "银卡") << "a run's text at its top";
            EXPECT_EQ(s.text("B8"), "");
            EXPECT_EQ(s.text("C8"), "");
            EXPECT_EQ(s.text("A8"), "B卡");
        }
    }
}

// Group levels merge as the grid does: each level's columns over its group's rows, closed by a
// subtotal row of that level or of one outside it; a merged cell's text stands at the top.
TEST_F(WorkbookTest, GroupLevelMerges) {
    modelOf(QStringLiteral("收银报表（按付款方式）明细"));
    const std::vector<WorkbookGroupLevel> two = {{1, QStringLiteral("小计："), {1}},
                                                 {2, QStringLiteral("小计："), {2}}};
    const std::vector<WorkbookGroupLevel> three = {{1, QStringLiteral("小计："), {1}},
                                                   {2, QStringLiteral("小计："), {2}},
                                                   {3, QStringLiteral("小计："), {3}}};
    struct Case {
        const char *what;
        std::vector<WorkbookGroupLevel> levels;
        std::vector<QStringList> rows;
        std::set<std::string> merges;
    };
    const Case cases[] = {
        {"one level, no columns merged",
         {{1, QStringLiteral("小计："), {}}},
         {{"现金", "a", "", "1", ""}, {"现金", "b", "", "1", ""}, {"小计：", "", "", "2", ""}},
         {}},
        {"two levels",
         two,
         {{"热菜部", "荤菜", "x", "10", ""},
          {"热菜部", "荤菜", "y", "20", ""},
          {"热菜部", "小计：", "", "30", ""},
          {"热菜部", "素菜", "z", "5", ""},
          {"热菜部", "小计：", "", "5", ""},
          {"小计：", "", "", "35", ""},
          {"冷菜部", "凉菜", "w", "3", ""},
          {"冷菜部", "小计：", "", "3", ""},
          {"小计：", "", "", "3", ""},
          {"合计：", "", "", "38", ""}},
         {"A5:A9", "B5:B6", "A11:A12"}},
        {"three levels",
         three,
         {{"热菜部", "荤菜", "x", "10", ""},
          {"热菜部", "荤菜", "小计：", "10", ""},
          {"热菜部", "荤菜", "y", "20", ""},
          {"热菜部", "荤菜", "小计：", "20", ""},
          {"热菜部", "小计：", "", "30", ""},
          {"小计：", "", "", "30", ""},
          {"合计：", "", "", "30", ""}},
         {"A5:A9", "B5:B8"}},
    };
    for (const Case &c : cases) {
        WorkbookFill fill;
        fill.templateBaseName = QStringLiteral("收银报表（按付款方式）明细");
        fill.outputPrefix = fill.templateBaseName;
        fill.tableWidth = 5;
        fill.groupMerge = GroupMerge::AtTextChanges; // the levels merge in its place
        fill.groupLevels = c.levels;
        fill.filterBlock = false;
        fill.rows = c.rows;
        const WorkbookOutcome out = FillWorkbook(fill);
        ASSERT_EQ(out.status, "OK") << c.what;
        const Sheet s(out.path);
        EXPECT_EQ(s.merges, c.merges) << c.what;
        for (const std::string &m : c.merges) {
            const std::string top = m.substr(0, m.find(':'));
            EXPECT_EQ(s.alignment(top, "vertical"), "top") << c.what << " " << m;
            EXPECT_FALSE(s.text(top).empty()) << "the merged cell keeps the top text: " << m;
        }
    }
}

// The older group merges put a merged cell's text at the top as well, its column's other alignment
// kept; a cell that is not merged keeps its model cell's style.
TEST_F(WorkbookTest, MergedTextStandsAtTheTop) {
    modelOf(QStringLiteral("收银报表（按付款方式）明细"));
    WorkbookFill fill;
    fill.templateBaseName = QStringLiteral("收银报表（按付款方式）明细");
    fill.outputPrefix = fill.templateBaseName;
    fill.tableWidth = 5;
    fill.groupMerge = GroupMerge::AtSubtotalRows;
    fill.groupMergeColumns = {1, 2};
    fill.filterBlock = false;
    fill.rows = {{"现金", "张三", "b1", "1", ""},
                 {"现金", "张三", "b2", "2", ""},
                 {"小计：", "", "", "3", ""},
                 {"卡", "李四", "b3", "4", ""},
                 {"小计：", "", "", "4", ""}};
    const WorkbookOutcome out = FillWorkbook(fill);
    ASSERT_EQ(out.status, "OK");
    const Sheet s(out.path);
    EXPECT_EQ(s.merges, (std::set<std::string>{"A5:A6", "B5:B6"}));
    EXPECT_EQ(s.alignment("A5", "vertical"), "top");
    EXPECT_EQ(s.alignment("B5", "vertical"), "top");
    EXPECT_EQ(s.text("A5"), "现金");
    EXPECT_EQ(s.text("A6"), "");
    EXPECT_EQ(s.style("A8"), s.style("A7")) << "unmerged cells keep the model style";
    EXPECT_NE(s.style("A5"), s.style("A8"));
    const std::string horizontal = s.alignment("A8", "horizontal");
    EXPECT_EQ(s.alignment("A5", "horizontal"), horizontal == "<no style>" ? "" : horizontal);
}

// The sheet "sheet1" as a template may come back: renamed "sheet1 -1" by LibreOffice, which re-saves
// it so, renamed by a house, beside other sheets. Each case's template holds the sheets named, each a
// part of its own; the fill writes its row into the one it finds, or refuses and leaves no file.
TEST_F(WorkbookTest, TheSheetIsFoundAsASpreadsheetProgramLeavesIt) {
    const QString base = QStringLiteral("收银报表（按付款方式）汇总");
    struct Case {
        QStringList sheets;
        int filled; // 1-based position of the sheet filled; 0: refused
    };
    const Case cases[] = {
        {{"sheet1"}, 1},
        {{"Sheet1"}, 1},
        {{"sheet1 -1"}, 1},
        {{"报表"}, 1}, // the only sheet, whatever its name
        {{"说明", "sheet1 -1"}, 2},
        {{"sheet1 -2", "SHEET1"}, 2}, // the name itself before a suffixed one
        {{"说明", "报表"}, 0},
        {{"sheet10", "sheet1-1"}, 0}, // neither is LibreOffice's " -n"
    };
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    for (const Case &c : cases) {
        const QString model = modelOf(base);
        const std::string sheet = Entry(model, "xl/worksheets/sheet1.xml");
        std::string sheets, rels = Entry(model, "xl/_rels/workbook.xml.rels");
        for (int i = 1; i <= c.sheets.size(); ++i) {
            const std::string n = std::to_string(i);
            sheets += "<sheet name=\"" + c.sheets[i - 1].toStdString() + "\" sheetId=\"" + n +
                      "\" r:id=\"rIdSheet" + n + "\"/>";
            rels.insert(rels.find("</Relationships>"), "<Relationship Id=\"rIdSheet" + n + "\" Type=\"" +
                                                           rel + "/worksheet\" Target=\"worksheets/sheet" +
                                                           n + ".xml\"/>");
            ReplaceEntry(model, "xl/worksheets/sheet" + n + ".xml", sheet);
        }
        std::string workbook = Entry(model, "xl/workbook.xml");
        const auto from = workbook.find("<sheets>") + 8;
        workbook.replace(from, workbook.find("</sheets>") - from, sheets);
        ReplaceEntry(model, "xl/workbook.xml", workbook);
        ReplaceEntry(model, "xl/_rels/workbook.xml.rels", rels);

        WorkbookFill fill;
        fill.templateBaseName = base;
        fill.outputPrefix = base;
        fill.tableWidth = 2;
        fill.rows = {{QStringLiteral("填入的行"), "1"}};
        const WorkbookOutcome out = FillWorkbook(fill);
        const std::string what = c.sheets.join(',').toStdString();
        if (c.filled == 0) {
            EXPECT_EQ(out.status, QStringLiteral("报表模板“%1.xlsx”中没有工作表“sheet1”！").arg(base))
                << what;
            EXPECT_TRUE(FilesIn(station.path("temp")).isEmpty()) << what;
            continue;
        }
        ASSERT_EQ(out.status, "OK") << what;
        for (int i = 1; i <= c.sheets.size(); ++i)
            EXPECT_EQ(Entry(out.path, "xl/worksheets/sheet" + std::to_string(i) + ".xml").find("填入的行") !=
                          std::string::npos,
                      i == c.filled)
                << what << ": sheet " << i;
        ASSERT_TRUE(QFile::remove(out.path));
    }
}

TEST_F(WorkbookTest, EmptyGridPutsTheLinesUnderTheCaptionRow) {
    modelOf(QStringLiteral("收银报表（按收银员）汇总"));
    WorkbookFill fill;
    fill.templateBaseName = QStringLiteral("收银报表（按收银员）汇总");
    fill.outputPrefix = fill.templateBaseName;
    fill.tableWidth = 8;
    fill.signatureFirstColumn = 7;
    fill.signatureLastColumn = 8;
    fill.signature = SignatureText(QString());
    const WorkbookOutcome out = FillWorkbook(fill);
    ASSERT_EQ(out.status, "OK");
    const Sheet s(out.path);
    EXPECT_FALSE(s.rows.count(5)) << "the model data row is not left in the copy";
    EXPECT_EQ(s.text("G7"), "制单人：");
    EXPECT_EQ(s.text("A8"), "查询条件：");
    EXPECT_EQ(s.merges, (std::set<std::string>{"G7:H7", "A8:H8"}));
}

TEST_F(WorkbookTest, FailuresLeaveNoFile) {
    modelOf(QStringLiteral("收银报表（按付款方式）明细"));
    int made = 0; // rows made on demand: a refused fill makes none
    const auto countingMaker = [](int &count) {
        return [&count](int) {
            ++count;
            return QStringList(5, QStringLiteral("1"));
        };
    };
    struct Case {
        const char *what;
        std::function<void(WorkbookFill &)> change;
        QString status;
    };
    const Case cases[] = {
        {"template missing from model/",
         [](WorkbookFill &f) { f.templateBaseName = QStringLiteral("收银报表（按收银员）汇总"); },
         QStringLiteral("找不到报表模板“收银报表（按收银员）汇总.xlsx”！")},
        {"grid lacking a column",
         [](WorkbookFill &f) {
             f.rows.push_back({"现金", "x"});
         },
         QStringLiteral("表格只有2列，不能按5列导出！")},
        {"rows made on demand, lacking a column",
         [](WorkbookFill &f) {
             f.rows = TableRows(3, 4, [](int) { return QStringList(4, QStringLiteral("1")); });
         },
         QStringLiteral("表格只有4列，不能按5列导出！")},
        // A sheet holds 1,048,576 rows: the header rows and the captions (4), the table and the lines
        // below it (the filter block 4 rows under the table's last) must fit.
        {"a table longer than a sheet",
         [&made, countingMaker](WorkbookFill &f) { f.rows = TableRows(1048577, 5, countingMaker(made)); },
         QStringLiteral("共1048585行，超过工作表的最大行数，请缩小查询范围后再打印！")},
        {"a table that fits, its filter block not",
         [&made, countingMaker](WorkbookFill &f) { f.rows = TableRows(1048570, 5, countingMaker(made)); },
         QStringLiteral("共1048578行，超过工作表的最大行数，请缩小查询范围后再打印！")},
    };
    for (const Case &c : cases) {
        WorkbookFill fill = ByMethodDetail();
        c.change(fill);
        const WorkbookOutcome out = FillWorkbook(fill);
        EXPECT_EQ(out.status, c.status) << c.what;
        EXPECT_TRUE(out.path.isEmpty()) << c.what;
        EXPECT_TRUE(FilesIn(station.path("temp")).isEmpty()) << c.what;
        EXPECT_EQ(made, 0) << c.what;
    }

    // A template that is no zip at all.
    QFile broken(station.path("model/收银报表（按帐单）汇总.xlsx"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a workbook");
    broken.close();
    WorkbookFill fill = ByMethodDetail();
    fill.templateBaseName = QStringLiteral("收银报表（按帐单）汇总");
    EXPECT_EQ(FillWorkbook(fill).status, QStringLiteral("报表模板“收银报表（按帐单）汇总.xlsx”无法读取！"));
    EXPECT_TRUE(FilesIn(station.path("temp")).isEmpty());
}

// A fill asked to stop stops at whichever point it stands: while copying the rows, before the copy is
// begun on disk or once it is written but not yet renamed. Nothing is left in temp/ in each case.
TEST_F(WorkbookTest, ACancelledFillLeavesNoFile) {
    modelOf(QStringLiteral("收银报表（按付款方式）明细"));
    WorkbookFill counting = ByMethodDetail();
    int asks = 0;
    counting.cancelled = [&asks] {
        ++asks;
        return false;
    };
    const WorkbookOutcome whole = FillWorkbook(counting);
    ASSERT_EQ(whole.status, "OK");
    const int rows = int(counting.rows.size());
    ASSERT_EQ(asks, rows + 2) << "once per row, before the copy and before its rename";
    ASSERT_TRUE(QFile::remove(whole.path));

    struct Case {
        const char *what;
        int stopAt; // the ask that answers true
        int progressed;
    };
    const Case cases[] = {
        {"before the first row", 1, 0},
        {"half-way through the rows", 4, 3},
        {"before the copy is begun", rows + 1, rows},
        {"written, before the rename", rows + 2, rows},
    };
    for (const Case &c : cases) {
        WorkbookFill fill = ByMethodDetail();
        int asked = 0, progressed = 0;
        fill.cancelled = [&asked, &c] { return ++asked == c.stopAt; };
        fill.progress = [&progressed](int done, int) { progressed = done; };
        const WorkbookOutcome out = FillWorkbook(fill);
        EXPECT_EQ(out.status, kWorkbookCancelled) << c.what;
        EXPECT_TRUE(out.path.isEmpty()) << c.what;
        EXPECT_EQ(asked, c.stopAt) << c.what << ": it stops at once";
        EXPECT_EQ(progressed, c.progressed) << c.what;
        EXPECT_TRUE(FilesIn(station.path("temp")).isEmpty()) << c.what;
    }
}

TEST_F(WorkbookTest, TempThatCannotBeWrittenIsRefused) {
    modelOf(QStringLiteral("收银报表（按付款方式）明细"));
    QFile blocker(station.path("temp")); // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QStringList before = FilesIn(station.folder());
    const WorkbookOutcome out = FillWorkbook(ByMethodDetail());
    EXPECT_EQ(out.status, QStringLiteral("不能创建文件夹“%1”！").arg(station.path("temp")));
    EXPECT_EQ(FilesIn(station.folder()), before);
    EXPECT_EQ(FilesIn(station.path("model")).size(), 1);
}

// While it lives, the files of this process grow to limit bytes and no further: a write across it
// writes what fits and then fails, as a write on a disk that fills does (EFBIG for ENOSPC), and the
// signal that comes with it is ignored.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 limit) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &signal_);
        getrlimit(RLIMIT_FSIZE, &before_);
        rlimit lowered = before_;
        lowered.rlim_cur = rlim_t(limit);
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &lowered), 0);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &before_);
        sigaction(SIGXFSZ, &signal_, nullptr);
    }

private:
    rlimit before_{};
    struct sigaction signal_ {};
};

// A copy the disk does not take is told in the system's words wherever its writes stop: in the sheet's
// work file (written in one piece, of which the disk takes a part and says nothing), in the copy of the
// template or in the archive written over it. Nothing is left in temp/.
TEST_F(WorkbookTest, ACopyTheDiskRefusesIsToldInTheSystemsWordsAndLeavesNoFile) {
    const QString model = modelOf(QStringLiteral("收银报表（按付款方式）明细"));
    const QString temp = station.path("temp");
    struct Sizes {
        qint64 sheet, copy;
    };
    // The sheet's work file is the copy's sheet as it stands in the archive.
    const auto sizesOf = [](const WorkbookFill &fill) {
        const WorkbookOutcome out = FillWorkbook(fill);
        EXPECT_EQ(out.status, "OK");
        zip_t *archive = zip_open(QFile::encodeName(out.path).constData(), ZIP_RDONLY, nullptr);
        zip_stat_t sheet;
        zip_stat_init(&sheet);
        EXPECT_TRUE(archive && zip_stat(archive, "xl/worksheets/sheet1.xml", 0, &sheet) == 0);
        if (archive)
            zip_discard(archive);
        const Sizes sizes{qint64(sheet.size), QFileInfo(out.path).size()};
        QFile::remove(out.path);
        return sizes;
    };
    const qint64 templateBytes = QFileInfo(model).size();
    const QString inFolder = QStringLiteral("不能在文件夹“%1”中写入文件：").arg(temp);
    const QString inFile = QStringLiteral("不能写入文件“%1/").arg(temp);
    struct Case {
        const char *what;
        int rows;
        std::function<qint64(const Sizes &)> limit;
        QString says; // what the status starts with
    };
    const Case cases[] = {
        {"the sheet's work file", 400, [](const Sizes &s) { return s.sheet / 2; }, inFolder},
        {"the copy of the template", 0, [&](const Sizes &s) { return (s.sheet + templateBytes) / 2; },
         inFile},
        {"the archive", 0, [&](const Sizes &s) { return (templateBytes + s.copy) / 2; }, inFile},
    };
    for (const Case &c : cases) {
        WorkbookFill fill = ByMethodDetail();
        fill.rows = TableRows(c.rows, 5, [](int r) {
            return QStringList{"现金", "张三", QString::number(202612260000LL + r), "12.50",
                               "2026-12-26 09:00:00"};
        });
        const Sizes sizes = sizesOf(fill);
        ASSERT_TRUE(c.rows > 0 || (sizes.sheet < templateBytes && templateBytes < sizes.copy))
            << c.what << ": the writes of an empty table grow in this order";
        WorkbookOutcome out;
        {
            const FileSizeLimit full(c.limit(sizes));
            out = FillWorkbook(fill);
        }
        EXPECT_TRUE(out.status.startsWith(c.says)) << c.what << ": " << out.status.toStdString();
        EXPECT_TRUE(out.status.endsWith(QStringLiteral("：文件超过了磁盘允许的大小，请通知管理员")))
            << c.what << ": " << out.status.toStdString();
        EXPECT_TRUE(out.path.isEmpty()) << c.what;
        EXPECT_TRUE(FilesIn(temp).isEmpty()) << c.what << ": " << FilesIn(temp).join(' ').toStdString();
    }
}

TEST_F(WorkbookTest, TwoFillsInOneSecondGiveTwoFiles) {
    modelOf(QStringLiteral("收银报表（按付款方式）明细"));
    const WorkbookOutcome first = FillWorkbook(ByMethodDetail());
    const WorkbookOutcome second = FillWorkbook(ByMethodDetail());
    ASSERT_EQ(first.status, "OK");
    ASSERT_EQ(second.status, "OK");
    EXPECT_NE(first.path, second.path);
    const QStringList files = FilesIn(station.path("temp"));
    EXPECT_EQ(files.size(), 2) << files.join(' ').toStdString();
    for (const QString &f : files)
        EXPECT_TRUE(f.endsWith(".xlsx")) << "no .part is left: " << f.toStdString();
    EXPECT_EQ(Sheet(second.path).text("A14"), "查询条件：区域：（全部）；帐单编号：（）");
}

TEST(WorkbookStamp, DayNumberAndEightDecimalsOfTheDay) {
    const std::pair<QDateTime, QString> cases[] = {
        {QDateTime(QDate(2026, 12, 26), QTime(9, 51, 7)), "4638241049769"},
        {QDateTime(QDate(2026, 12, 26), QTime(0, 0, 0)), "4638200000000"},
        {QDateTime(QDate(2026, 12, 26), QTime(23, 59, 59)), "4638299998843"},
        {QDateTime(QDate(2026, 12, 26), QTime(12, 0, 0, 999)), "4638250000000"}, // to the second
    };
    for (const auto &[when, stamp] : cases)
        EXPECT_EQ(WorkbookStamp(when), stamp) << when.toString(Qt::ISODate).toStdString();
}

TEST_F(WorkbookTest, OpenWorkbookGoesThroughTheOpener) {
    const QString model = modelOf(QStringLiteral("收银报表（按付款方式）明细"));
    QStringList opened;
    bool answer = true;
    const WorkbookOpener previous = SetWorkbookOpener([&](const QString &path) {
        opened << path;
        return answer;
    });
    EXPECT_EQ(OpenWorkbook(model), "OK");
    answer = false;
    EXPECT_EQ(OpenWorkbook(model), QStringLiteral("不能打开工作簿“%1”，请用电子表格程序打开它。").arg(model));
    EXPECT_EQ(OpenWorkbook(station.path("temp/gone.xlsx")),
              QStringLiteral("找不到工作簿“%1”！").arg(station.path("temp/gone.xlsx")));
    EXPECT_EQ(opened, (QStringList{model, model}));
    SetWorkbookOpener(previous);
}

// Without an opener of a test's own, a workbook goes to the desktop's opener and, when none answers
// (none does off screen), to LibreOffice: soffice, else libreoffice, as PATH finds them, with the
// file as its one argument (no shell reads the name), started on its own. The programs here are
// stand-ins that write down what they were given, only once the test lets them go on after
// OpenWorkbook answered: an opener that waited for its program would find "kept waiting" written.
TEST_F(WorkbookTest, WithoutADesktopOpenerTheWorkbookOpensInLibreOfficeFromThePath) {
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        GTEST_SKIP() << "only off screen is there surely no desktop opener";
    const QString workbook = station.path(QStringLiteral("temp/报表 a'b\"$HOME;c.xlsx"));
    QDir().mkpath(station.path("temp"));
    ASSERT_TRUE(QFile::copy(modelOf(QStringLiteral("收银报表（按付款方式）明细")), workbook));
    const WorkbookOpener previous = SetWorkbookOpener(nullptr);
    const QByteArray path = qgetenv("PATH");

    const struct {
        QStringList programs; // on PATH
        const char *started;  // nullptr: none
    } cases[] = {{{"soffice", "libreoffice"}, "soffice"}, {{"libreoffice"}, "libreoffice"}, {{}, nullptr}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.programs.join(' ').toStdString());
        QTemporaryDir bin;
        ASSERT_TRUE(bin.isValid());
        const QString go = bin.filePath("go");
        for (const QString &name : c.programs) {
            QFile script(bin.filePath(name));
            ASSERT_TRUE(script.open(QIODevice::WriteOnly));
            script.write(
                QStringLiteral(
                    "#!/bin/sh\n"
                    "n=0\n"
                    "while [ ! -e '%1' ] && [ $n -lt 600 ]; do /bin/sleep 0.1; n=$((n+1)); done\n"
                    "[ -e '%1' ] || { echo 'kept waiting' > \"$0.args\"; exit 1; }\n"
                    "printf '%s\\n' \"$#\" \"$1\" > \"$0.part\" && /bin/mv \"$0.part\" \"$0.args\"\n")
                    .arg(go)
                    .toUtf8());
            script.close();
            ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        qputenv("PATH", QFile::encodeName(bin.path()));
        const QString answer = OpenWorkbook(workbook);
        qputenv("PATH", path);
        QFile(go).open(QIODevice::WriteOnly);
        if (!c.started) {
            EXPECT_EQ(answer, QStringLiteral("不能打开工作簿“%1”，请用电子表格程序打开它。").arg(workbook));
            continue;
        }
        EXPECT_EQ(answer, "OK");
        const QString args = bin.filePath(QString::fromLatin1(c.started) + ".args");
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo::exists(args) && waited.elapsed() < testing::kEventWaitMs)
            QThread::msleep(20);
        EXPECT_EQ(QString::fromUtf8(testing::FileBytes(args)), "1\n" + workbook + "\n");
        for (const QString &name : c.programs) {
            if (name != QLatin1String(c.started)) {
                EXPECT_FALSE(QFileInfo::exists(bin.filePath(name + ".args"))) << name.toStdString();
            }
        }
    }
    SetWorkbookOpener(previous);
}

// Every registered template fills under its captions, and its copy prints as the template says: on
// A4, the columns fitted to the page's width, the rows on as many pages as they take, the caption row
// (under the groups' row, where the template groups columns) repeated at the top of each page.
TEST_F(WorkbookTest, EveryRegisteredTemplateFillsUnderItsCaptionsAndPrintsToThePageWidth) {
    for (const WorkbookDescription &d : WorkbookTemplates()) {
        modelOf(d.baseName);
        WorkbookFill fill;
        fill.templateBaseName = d.baseName;
        fill.outputPrefix = d.baseName;
        fill.tableWidth = int(d.columns.size());
        fill.firstDataRow = d.captionRow + 1;
        fill.rows = {QStringList(fill.tableWidth, QStringLiteral("1.5"))};
        const WorkbookOutcome out = FillWorkbook(fill);
        ASSERT_EQ(out.status, "OK") << d.baseName.toStdString();
        const Sheet s(out.path);
        const int headingRow = d.groups.empty() ? d.captionRow : d.captionRow - 1;
        const std::string captions = std::to_string(d.captionRow), data = std::to_string(d.captionRow + 1),
                          heading = std::to_string(headingRow);
        for (int c = 0; c < fill.tableWidth; ++c) {
            const std::string col(1, char('A' + c));
            const auto group =
                std::find_if(d.groups.begin(), d.groups.end(), [c](const WorkbookColumnGroup &g) {
                    return c + 1 >= g.first && c + 1 <= g.last;
                });
            // A column in a group is captioned under the group's caption; another one down both rows.
            EXPECT_EQ(QString::fromStdString(s.text(col + (group == d.groups.end() ? heading : captions))),
                      d.columns[c].caption)
                << d.baseName.toStdString();
            if (group != d.groups.end() && group->first == c + 1) {
                EXPECT_EQ(QString::fromStdString(s.text(col + heading)), group->caption);
            }
            EXPECT_EQ(s.isNumber(col + data), d.columns[c].numberFormat != "@") << d.baseName.toStdString();
        }
        pugi::xml_document sheet, workbook;
        ASSERT_TRUE(sheet.load_string(Entry(out.path, "xl/worksheets/sheet1.xml").c_str()));
        ASSERT_TRUE(workbook.load_string(Entry(out.path, "xl/workbook.xml").c_str()));
        const auto root = sheet.document_element();
        EXPECT_STREQ(root.first_child().name(), "sheetPr") << d.baseName.toStdString();
        EXPECT_EQ(root.child("sheetPr").child("pageSetUpPr").attribute("fitToPage").value(), std::string("1"))
            << d.baseName.toStdString();
        const auto page = root.child("pageSetup");
        EXPECT_EQ(page.attribute("fitToWidth").value(), std::string("1")) << d.baseName.toStdString();
        EXPECT_EQ(page.attribute("fitToHeight").value(), std::string("0")) << d.baseName.toStdString();
        // On A4 paper; a table wider than a portrait page prints across a landscape one rather than
        // shrunk.
        EXPECT_STREQ(page.attribute("paperSize").value(), "9") << d.baseName.toStdString(); // A4
        int width = 0;
        for (const WorkbookColumn &c : d.columns)
            width += c.width;
        EXPECT_EQ(page.attribute("orientation").value(),
                  std::string(width > kPortraitColumnsWidth ? "landscape" : "portrait"))
            << d.baseName.toStdString() << ", " << width << " characters wide";
        EXPECT_STREQ(page.previous_sibling().name(), "pageMargins") << d.baseName.toStdString();
        const auto titles = workbook.document_element()
                                .child("definedNames")
                                .find_child_by_attribute("name", "_xlnm.Print_Titles");
        EXPECT_EQ(titles.attribute("localSheetId").value(), std::string("0")) << d.baseName.toStdString();
        EXPECT_EQ(titles.text().as_string(), "'Sheet1'!$" + heading + ":$" + captions)
            << d.baseName.toStdString();
    }
}

} // namespace
} // namespace lumora::report
