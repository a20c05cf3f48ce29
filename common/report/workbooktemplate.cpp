// The template writer: a report's .xlsx template made from its description (WriteTemplate), its style
// sheet, sheet, workbook, relationships and content types written as new parts of a new archive.
#include "report/workbook.h"
#include "report/xlsxparts.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <string>

namespace lumora::report {

using namespace xlsx;

namespace {

// ---- the template ----

// The first row of the heading: the groups' row above the caption row where the description has groups.
int FirstHeadingRow(const WorkbookDescription &d) {
    // With captions in row 4 this gives 3 when there are groups and 4 when there are none.
    // SheetPart compares the result with captionRow to tell whether a groups' row exists.
    return d.groups.empty() ? d.captionRow : d.captionRow - 1;
}

// Looks the code up among the number formats whose ids the file format itself fixes, so they need
// no numFmt entry. Any other code gives -1, which tells StylesPart to allot an id of its own; an
// empty code counts as General.
int BuiltinFormat(const QString &code) {
    static const std::map<QString, int> builtin = {{QString(), 0},
                                                   {QStringLiteral("General"), 0},
                                                   {QStringLiteral("0"), 1},
                                                   {QStringLiteral("0.00"), 2},
                                                   {QStringLiteral("#,##0"), 3},
                                                   {QStringLiteral("#,##0.00"), 4},
                                                   {QStringLiteral("@"), 49}};
    const auto found = builtin.find(code);
    return found == builtin.end() ? -1 : found->second;
}

// General gives null, not a name: StylesPart passes it on as the horizontal alignment, just as it
// passes null for the title.
const char *AlignName(CellAlign align) {
    switch (align) {
    case CellAlign::Left:
        return "left";
    case CellAlign::Centre:
        return "center";
    case CellAlign::Right:
        return "right";
    case CellAlign::General:
        break;
    }
    return nullptr;
}

// Fonts are referred to by position, so the order of the calls decides each fontId. The b element
// is added only for a bold font because its mere presence turns bold on.
void AddFont(pugi::xml_node fonts, const WorkbookFont &font) {
    auto f = fonts.append_child("font");
    if (font.bold)
        f.append_child("b");
    f.append_child("sz").append_attribute("val") = font.points;
    f.append_child("name").append_attribute("val") = font.family.toStdString().c_str();
    f.append_child("charset").append_attribute("val") = 134; // GB2312, so CJK fonts are picked
}

// The sides are appended in the order the schema demands, with the empty diagonal last.
void AddThinBorder(pugi::xml_node borders) {
    auto b = borders.append_child("border");
    for (const char *side : {"left", "right", "top", "bottom"}) {
        auto s = b.append_child(side);
        s.append_attribute("style") = "thin";
        s.append_child("color").append_attribute("auto") = 1;
    }
    b.append_child("diagonal");
}

// Appends one cell format. A cell's s attribute is the position of its format in cellXfs, so
// inserting a call between existing ones shifts the styles of the cells that SheetPart writes. The
// apply flags are written only for ids other than 0, and the node is returned so that the caller
// can add an alignment.
pugi::xml_node AddXf(pugi::xml_node xfs, int numFmt, int font, int border) {
    auto xf = xfs.append_child("xf");
    xf.append_attribute("numFmtId") = numFmt;
    xf.append_attribute("fontId") = font;
    xf.append_attribute("fillId") = 0;
    xf.append_attribute("borderId") = border;
    xf.append_attribute("xfId") = 0;
    if (numFmt)
        xf.append_attribute("applyNumberFormat") = 1;
    if (font)
        xf.append_attribute("applyFont") = 1;
    if (border)
        xf.append_attribute("applyBorder") = 1;
    return xf;
}

// Builds the style sheet and, on the way, fills columnXf with the style index of each column, in
// column order. SheetPart needs those indexes, so this has to run first. The schema fixes the
// order of the root's children: numFmts, fonts, fills, borders, cellStyleXfs, cellXfs, cellStyles.
std::string StylesPart(const WorkbookDescription &d, std::vector<int> &columnXf) {
    pugi::xml_document doc;
    auto root = doc.append_child("styleSheet");
    root.append_attribute("xmlns") = kMainNs;

    // Runs parallel to d.columns; the cellXfs loop further down reads it by the same index.
    std::vector<int> formatOf;
    std::map<QString, int> custom;
    for (const auto &column : d.columns) {
        int id = BuiltinFormat(column.numberFormat);
        if (id < 0) {
            const auto found = custom.find(column.numberFormat);
            // Custom ids start at 164, the first one not reserved for built-in formats, and
            // columns with the same code share one. Codes "0.00", "0.000", "0.0%", "0.000" give 2,
            // 164, 165, 164: the map's size is taken before the new entry goes in.
            id = found != custom.end()
                     ? found->second
                     : custom.emplace(column.numberFormat, 164 + int(custom.size())).first->second;
        }
        formatOf.push_back(id);
    }
    // The element is left out when every column uses a built-in format. The map yields its entries
    // by code and not by id, which does no harm as each entry carries its own id.
    if (!custom.empty()) {
        auto numFmts = root.append_child("numFmts");
        numFmts.append_attribute("count") = int(custom.size());
        for (const auto &[code, id] : custom) {
            auto f = numFmts.append_child("numFmt");
            f.append_attribute("numFmtId") = id;
            f.append_attribute("formatCode") = code.toStdString().c_str();
        }
    }
    // Font 0 is the body, 1 the title, 2 the captions; the AddXf calls below name them by these
    // numbers. The count is written by hand and has to follow any font added.
    auto fonts = root.append_child("fonts");
    fonts.append_attribute("count") = 3;
    AddFont(fonts, d.bodyFont);
    AddFont(fonts, d.titleFont);
    WorkbookFont captionFont = d.bodyFont;
    captionFont.bold = true;
    AddFont(fonts, captionFont);

    // Spreadsheet programs reserve the first two fills for none and gray125, so both are written
    // although the formats here use fill 0 only.
    auto fills = root.append_child("fills");
    fills.append_attribute("count") = 2;
    fills.append_child("fill").append_child("patternFill").append_attribute("patternType") = "none";
    fills.append_child("fill").append_child("patternFill").append_attribute("patternType") = "gray125";

    // Border 0 has no lines and border 1 is thin on all four sides; captions and table columns use
    // the latter.
    auto borders = root.append_child("borders");
    borders.append_attribute("count") = 2;
    auto none = borders.append_child("border");
    for (const char *side : {"left", "right", "top", "bottom", "diagonal"})
        none.append_child(side);
    AddThinBorder(borders);

    // The single base format that the xfId 0 of every AddXf entry and of the Normal style below
    // points to.
    auto styleXfs = root.append_child("cellStyleXfs");
    styleXfs.append_attribute("count") = 1;
    auto base = styleXfs.append_child("xf");
    for (const char *a : {"numFmtId", "fontId", "fillId", "borderId"})
        base.append_attribute(a) = 0;

    auto xfs = root.append_child("cellXfs");
    AddXf(xfs, 0, 0, 0);                                         // 0: the sheet's default
    SetAlignment(AddXf(xfs, 0, 1, 0), nullptr, "center", false); // 1: the title
    SetAlignment(AddXf(xfs, 0, 0, 0), "left", "center", false);  // 2: the header lines
    SetAlignment(AddXf(xfs, 0, 2, 1), "center", "center", true); // 3: the captions
    columnXf.clear();
    for (size_t i = 0; i < d.columns.size(); ++i) {
        // The four fixed formats above take 0 to 3, so three columns get 4, 5 and 6. A further
        // fixed format would have to move this 4 as well. Columns that look alike still get a
        // format each.
        columnXf.push_back(4 + int(i));
        SetAlignment(AddXf(xfs, formatOf[i], 0, 1), AlignName(d.columns[i].align), "center", false);
    }
    // Counted from the finished children, so this count follows the number of columns by itself.
    xfs.prepend_attribute("count") = int(std::distance(xfs.children().begin(), xfs.children().end()));

    auto styles = root.append_child("cellStyles");
    styles.append_attribute("count") = 1;
    auto normal = styles.append_child("cellStyle");
    normal.append_attribute("name") = "Normal";
    normal.append_attribute("xfId") = 0;
    normal.append_attribute("builtinId") = 0;
    return Serialized(doc);
}

// Writes the cell even when the text is empty, because the cell still carries its style, such as
// the border of a blank caption. Text is stored inline, which is why the archive needs no shared
// strings part.
pugi::xml_node AddTextCell(pugi::xml_node row, int r, int c, int style, const QString &text) {
    auto cell = row.append_child("c");
    cell.append_attribute("r") = CellRef(r, c).c_str();
    cell.append_attribute("s") = style;
    if (!text.isEmpty()) {
        cell.append_attribute("t") = "inlineStr";
        cell.append_child("is").append_child("t").text() = XmlText(text).c_str();
    }
    return cell;
}

// Lays the sheet out from the top in ascending rows, as the format requires. With groups and
// captionRow 4: title in row 1, a header line in row 2, groups in row 3, captions in row 4, the
// model row in row 5. The children of the root also have a fixed order, with mergeCells after
// sheetData and the page settings last.
std::string SheetPart(const WorkbookDescription &d, const std::vector<int> &columnXf) {
    pugi::xml_document doc;
    auto root = doc.append_child("worksheet");
    root.append_attribute("xmlns") = kMainNs;
    root.append_attribute("xmlns:r") = kRelNs;
    const int width = std::max<int>(1, int(d.columns.size()));
    // The model row lies directly below the captions; its empty cells carry the columns' number
    // formats, alignments and borders.
    const int dataRow = d.captionRow + 1;
    // Printed, the columns fit the width of the page; the rows run on over as many pages as they need
    // (fitToHeight 0), each page headed by the caption row (the workbook's print titles).
    root.append_child("sheetPr").append_child("pageSetUpPr").append_attribute("fitToPage") = 1;
    root.append_child("dimension").append_attribute("ref") = ("A1:" + CellRef(dataRow, width)).c_str();
    root.append_child("sheetViews").append_child("sheetView").append_attribute("workbookViewId") = 0;
    root.append_child("sheetFormatPr").append_attribute("defaultRowHeight") = "14.25";
    // An empty cols element would break the schema, which wants at least one col in it.
    if (!d.columns.empty()) {
        auto cols = root.append_child("cols");
        for (size_t i = 0; i < d.columns.size(); ++i) {
            auto col = cols.append_child("col");
            col.append_attribute("min") = int(i + 1);
            col.append_attribute("max") = int(i + 1);
            // A width of 0 would hide the column, so 1 is the least.
            col.append_attribute("width") = std::max(1, d.columns[i].width);
            col.append_attribute("customWidth") = 1;
        }
    }
    auto data = root.append_child("sheetData");
    const int headingRow = FirstHeadingRow(d);
    for (int r = 1; r < headingRow; ++r) {
        auto row = data.append_child("row");
        row.append_attribute("r") = r;
        if (r == 1) {
            // The height grows with the title's font, to about 1.6 times its size: 20 points come
            // to about 32.
            row.append_attribute("ht") = (d.titleFont.points * 8 + 4) / 5;
            row.append_attribute("customHeight") = 1;
        }
        // Only row 1 gets text, the report's base name in the title style. The rows after it get
        // an empty first cell in the header-line style.
        AddTextCell(row, r, 1, r == 1 ? 1 : 2, r == 1 ? d.baseName : QString());
    }
    // The groups' row: each group's caption at its first column, a column in no group with its own.
    std::vector<std::string> merges;
    if (headingRow < d.captionRow) {
        auto groups = data.append_child("row");
        groups.append_attribute("r") = headingRow;
        for (int c = 1; c <= int(d.columns.size()); ++c) {
            // Group bounds are column numbers counted from 1, both ends included. The first group
            // in the list that holds the column is taken.
            const auto group =
                std::find_if(d.groups.begin(), d.groups.end(),
                             [c](const WorkbookColumnGroup &g) { return c >= g.first && c <= g.last; });
            // Take five columns, a group over 2 to 4 and headings in rows 3 and 4. Columns 1 and 5
            // show their own captions in row 3, column 2 shows the group's, and 3 and 4 stay
            // blank. The merges are then A3:A4, B3:D3 and E3:E4.
            const bool first = group != d.groups.end() && group->first == c;
            AddTextCell(groups, headingRow, c, 3,
                        group == d.groups.end() ? d.columns[size_t(c - 1)].caption
                        : first                 ? group->caption
                                                : QString());
            // A column in no group is merged down over both heading rows, a group across its
            // columns. A group of a single column gets no merge, since its range would be one
            // cell.
            if (group == d.groups.end())
                merges.push_back(CellRef(headingRow, c) + ":" + CellRef(d.captionRow, c));
            else if (first && group->last > group->first)
                merges.push_back(CellRef(headingRow, c) + ":" + CellRef(headingRow, group->last));
        }
    }
    auto captions = data.append_child("row");
    captions.append_attribute("r") = d.captionRow;
    // Both rows are appended before either has cells, which keeps them in order while the one loop
    // below fills them side by side.
    auto model = data.append_child("row");
    model.append_attribute("r") = dataRow;
    for (size_t i = 0; i < d.columns.size(); ++i) {
        // A merged range shows the text of its top left cell. A column in no group already has its
        // caption in the groups' row, so its lower cell is left blank and keeps only the style.
        const bool mergedDown =
            headingRow < d.captionRow &&
            std::none_of(d.groups.begin(), d.groups.end(), [i](const WorkbookColumnGroup &g) {
                return int(i + 1) >= g.first && int(i + 1) <= g.last;
            });
        AddTextCell(captions, d.captionRow, int(i + 1), 3, mergedDown ? QString() : d.columns[i].caption);
        AddTextCell(model, dataRow, int(i + 1), columnXf[i], QString());
    }
    // The ranges were collected while the rows were written because this element has to come after
    // sheetData; with no merges it is left out.
    if (!merges.empty()) {
        auto cells = root.append_child("mergeCells");
        cells.append_attribute("count") = int(merges.size());
        for (const std::string &ref : merges)
            cells.append_child("mergeCell").append_attribute("ref") = ref.c_str();
    }
    // Page margins are in inches.
    auto margins = root.append_child("pageMargins");
    for (const auto &[name, value] : {std::pair{"left", "0.5"},
                                      {"right", "0.5"},
                                      {"top", "0.75"},
                                      {"bottom", "0.75"},
                                      {"header", "0.3"},
                                      {"footer", "0.3"}})
        margins.append_attribute(name) = value;
    // Adds up the widths with the same minimum of 1 as the cols above, so the orientation is
    // chosen from the widths really written. A total equal to kPortraitColumnsWidth still prints
    // upright; only a larger one turns the page.
    int tableWidth = 0;
    for (const WorkbookColumn &c : d.columns)
        tableWidth += std::max(1, c.width);
    // Every template prints on A4 (paper size 9), the house's paper; without it a spreadsheet program
    // takes its own default, US Letter on many.
    auto page = root.append_child("pageSetup");
    page.append_attribute("paperSize") = kA4PaperSize;
    page.append_attribute("orientation") = tableWidth > kPortraitColumnsWidth ? "landscape" : "portrait";
    page.append_attribute("fitToWidth") = 1;
    page.append_attribute("fitToHeight") = 0;
    return Serialized(doc);
}

// Declares the one sheet and its print titles. The sheet's r:id has to match the id that
// WriteTemplate gives the worksheet in xl/_rels/workbook.xml.rels.
std::string WorkbookPart(const WorkbookDescription &d) {
    pugi::xml_document doc;
    auto root = doc.append_child("workbook");
    root.append_attribute("xmlns") = kMainNs;
    root.append_attribute("xmlns:r") = kRelNs;
    root.append_child("bookViews").append_child("workbookView");
    auto sheet = root.append_child("sheets").append_child("sheet");
    sheet.append_attribute("name") = XmlText(d.sheetName).c_str();
    sheet.append_attribute("sheetId") = 1;
    sheet.append_attribute("r:id") = "rId1";
    // The caption row is repeated at the top of every printed page.
    auto titles = root.append_child("definedNames").append_child("definedName");
    titles.append_attribute("name") = "_xlnm.Print_Titles";
    // This is the sheet's position counted from 0, unlike its sheetId, which is 1.
    titles.append_attribute("localSheetId") = 0;
    // The sheet name stands in single quotes, so a quote within it is doubled. For a sheet named
    // A'B with groups and captionRow 4 the text is 'A''B'!$3:$4, which repeats both heading rows.
    titles.text() = XmlText(QStringLiteral("'%1'!$%2:$%3")
                                .arg(QString(d.sheetName).replace(u'\'', QStringLiteral("''")))
                                .arg(FirstHeadingRow(d))
                                .arg(d.captionRow))
                        .c_str();
    return Serialized(doc);
}

// Each entry holds id, type and target. Targets are relative to the folder of the part they belong
// to: the package's own list says xl/workbook.xml, the workbook's says worksheets/sheet1.xml.
std::string RelationshipsPart(const std::vector<std::array<const char *, 3>> &rels) {
    pugi::xml_document doc;
    auto root = doc.append_child("Relationships");
    root.append_attribute("xmlns") = kPackageRelNs;
    for (const auto &[id, type, target] : rels) {
        auto rel = root.append_child("Relationship");
        rel.append_attribute("Id") = id;
        rel.append_attribute("Type") = type;
        rel.append_attribute("Target") = target;
    }
    return Serialized(doc);
}

// The relationship parts get their type by extension, the three parts under xl/ by name. A part
// added in WriteTemplate that needs a type other than plain XML needs an Override here too. Part
// names start with a slash here, unlike the names in the archive.
std::string ContentTypesPart() {
    pugi::xml_document doc;
    auto root = doc.append_child("Types");
    root.append_attribute("xmlns") = "http://schemas.openxmlformats.org/package/2006/content-types";
    auto add = [&](const char *kind, const char *keyName, const char *key, const char *type) {
        auto n = root.append_child(kind);
        n.append_attribute(keyName) = key;
        n.append_attribute("ContentType") = type;
    };
    add("Default", "Extension", "rels", "application/vnd.openxmlformats-package.relationships+xml");
    add("Default", "Extension", "xml", "application/xml");
    add("Override", "PartName", "/xl/workbook.xml",
        "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml");
    add("Override", "PartName", "/xl/worksheets/sheet1.xml",
        "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
    add("Override", "PartName", "/xl/styles.xml",
        "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml");
    return Serialized(doc);
}

} // namespace

// FillWorkbook looks for this name in the model folder, so a template has to be saved under it to
// be found.
QString TemplateFileName(const QString &baseName) {
    return baseName + QStringLiteral(".xlsx");
}

// Writes the archive beside path as a ".part" and renames it at the end, so an older template
// stays in place until the new one is whole. Answers "OK" or the text to show.
QString WriteTemplate(const WorkbookDescription &description, const QString &path) {
    // Row 1 belongs to the title, so the heading can start in row 2 at the earliest: captionRow
    // must be at least 2, or 3 when there are groups.
    if (description.baseName.isEmpty() || description.columns.empty() || FirstHeadingRow(description) < 2)
        return QStringLiteral("报表模板的说明不完整！");
    std::vector<int> columnXf;
    // Made ahead of the list of parts because it fills columnXf, which SheetPart indexes once for
    // each column.
    const std::string styles = StylesPart(description, columnXf);
    const Parts parts = {
        {"[Content_Types].xml", ContentTypesPart()},
        {"_rels/.rels", RelationshipsPart({{"rId1",
                                            "http://schemas.openxmlformats.org/officeDocument/2006/"
                                            "relationships/officeDocument",
                                            "xl/workbook.xml"}})},
        {"xl/workbook.xml", WorkbookPart(description)},
        {"xl/_rels/workbook.xml.rels", RelationshipsPart({{"rId1", kSheetRelType, "worksheets/sheet1.xml"},
                                                          {"rId2", kStylesRelType, "styles.xml"}})},
        {"xl/styles.xml", styles},
        {"xl/worksheets/sheet1.xml", SheetPart(description, columnXf)},
    };
    const QString part = path + QStringLiteral(".part");
    // Clears away a ".part" left by an earlier run before the new archive is written under that
    // name.
    QFile::remove(part);
    QString reason;
    if (!WriteParts(part, parts, {}, {}, true, reason))
        return ClearedWrite(part, QStringLiteral("不能写入报表模板“%1”：%2").arg(path, reason));
    // rename(2) replaces an older template in one step.
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(path).constData()) != 0)
        return ClearedWrite(part, QStringLiteral("不能写入报表模板“%1”！").arg(path));
    return QStringLiteral("OK");
}

} // namespace lumora::report
