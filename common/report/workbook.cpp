// The .xlsx layer: templates written from a description, copies filled from a template. An .xlsx is
// a zip of XML parts; libzip reads and writes the archive, pugixml the parts. Only the sheet and the
// style sheet of a copy are rewritten (and a calculation chain dropped); every other part of the
// template (a house's fonts, page setup, printer settings, shared strings) is carried over as it is.
#include "report/workbook.h"

#include "db/program.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUrl>

#include <pugixml.hpp>
#include <zip.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>

namespace lumora::report {

namespace {

constexpr const char *kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char *kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char *kPackageRelNs = "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr const char *kStylesRelType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
constexpr const char *kSheetRelType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";

// The rows of a sheet.
constexpr qint64 kSheetRows = 1048576;

// ---- names and texts ----

std::string ColumnName(int column) {
    std::string name;
    for (int c = column; c > 0; c = (c - 1) / 26)
        name.insert(name.begin(), static_cast<char>('A' + (c - 1) % 26));
    return name;
}

std::string CellRef(int row, int column) {
    return ColumnName(column) + std::to_string(row);
}

// "AB12" as row 12, column 28; false for anything else.
bool ParseCellRef(const char *ref, int &row, int &column) {
    column = 0;
    row = 0;
    const char *p = ref;
    for (; *p >= 'A' && *p <= 'Z'; ++p)
        column = column * 26 + (*p - 'A' + 1);
    if (p == ref || column > 16384)
        return false;
    const char *digits = p;
    for (; *p >= '0' && *p <= '9'; ++p)
        if ((row = row * 10 + (*p - '0')) > kSheetRows)
            return false;
    return p != digits && *p == 0 && row > 0;
}

// A text as XML 1.0 may carry it: control characters other than tab and line breaks are dropped.
std::string XmlText(const QString &text) {
    QString clean;
    clean.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0xFFFE || u == 0xFFFF)
            continue;
        clean.append(ch);
    }
    return clean.toStdString();
}

// Appends text to out escaped as the XML writer escapes it: in an attribute value (in double quotes)
// or in character data.
void AppendEscaped(std::string &out, const std::string &text, bool attribute) {
    for (const char ch : text) {
        switch (ch) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += attribute ? ">" : "&gt;";
            break;
        case '"':
            out += attribute ? "&quot;" : "\"";
            break;
        default:
            if (static_cast<unsigned char>(ch) < 0x20 &&
                (attribute || (ch != '\t' && ch != '\n' && ch != '\r'))) {
                out += "&#";
                out += char('0' + ch / 10);
                out += char('0' + ch % 10);
                out += ';';
            } else
                out += ch;
        }
    }
}

// The digits of a plain decimal number as the sheet stores it, or nothing when the text is no such
// number: an optional minus, digits without a leading zero, an optional point with decimals, at most
// 15 digits in all (the precision a spreadsheet keeps).
std::optional<std::string> PlainNumber(const QString &text) {
    const int n = static_cast<int>(text.size());
    int i = 0;
    if (i < n && text[i] == u'-')
        ++i;
    const int intStart = i;
    while (i < n && text[i] >= u'0' && text[i] <= u'9')
        ++i;
    const int intDigits = i - intStart;
    if (intDigits == 0 || (intDigits > 1 && text[intStart] == u'0'))
        return std::nullopt;
    int end = i;
    int fracDigits = 0;
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && text[i] >= u'0' && text[i] <= u'9')
            ++i, ++fracDigits;
        end = fracDigits > 0 ? i : end; // "3." is 3
    }
    if (i != n || intDigits + fracDigits > 15)
        return std::nullopt;
    return text.left(end).toStdString();
}

// ---- XML parts ----

struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void *data, size_t size) override { out.append(static_cast<const char *>(data), size); }
};

std::string Serialized(const pugi::xml_document &doc) {
    StringWriter writer;
    writer.out.reserve(1 << 16);
    doc.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
           "\n" +
           writer.out;
}

// Element names of a part keep the prefix its root uses ("" or "x:"). The names live as long as
// this object, so they can be handed to pugixml's iterators.
class Names {
public:
    explicit Names(const pugi::xml_node &root) {
        const std::string name = root.name();
        const auto colon = name.find(':');
        if (colon != std::string::npos)
            prefix_ = name.substr(0, colon + 1);
    }
    const char *operator()(const char *local) const {
        auto found = names_.find(local);
        if (found == names_.end())
            found = names_.emplace(local, prefix_ + local).first;
        return found->second.c_str();
    }

private:
    std::string prefix_;
    mutable std::map<std::string, std::string> names_;
};

// ---- the archive ----

bool ReadEntry(zip_t *archive, const std::string &name, std::string &out) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(archive, name.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return false;
    zip_file_t *file = zip_fopen(archive, name.c_str(), 0);
    if (!file)
        return false;
    out.resize(st.size);
    const zip_int64_t read = st.size ? zip_fread(file, out.data(), st.size) : 0;
    zip_fclose(file);
    return read == static_cast<zip_int64_t>(st.size);
}

bool PutEntry(zip_t *archive, const std::string &name, const std::string &data) {
    void *copy = std::malloc(data.empty() ? 1 : data.size());
    if (!copy)
        return false;
    std::memcpy(copy, data.data(), data.size());
    zip_source_t *source = zip_source_buffer(archive, copy, data.size(), 1);
    if (!source) {
        std::free(copy);
        return false;
    }
    if (zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(source);
        return false;
    }
    return true;
}

QString ZipMessage(zip_t *archive) {
    return QString::fromUtf8(zip_strerror(archive));
}

// A part read from a file (name, path) when the archive is written.
bool PutFileEntry(zip_t *archive, const std::string &name, const QString &path) {
    zip_source_t *source = zip_source_file(archive, QFile::encodeName(path).constData(), 0, -1);
    if (!source)
        return false;
    if (zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(source);
        return false;
    }
    return true;
}

using Parts = std::vector<std::pair<std::string, std::string>>;
using FileParts = std::vector<std::pair<std::string, QString>>; // part name, the file holding it

// Writes the given parts (from memory and from files, which must last until this returns) over (or
// beside) those of the archive at path and removes the parts named in deleted; false with the reason.
bool WriteParts(const QString &path, const Parts &parts, const FileParts &files,
                const std::vector<std::string> &deleted, bool create, QString &reason) {
    int error = 0;
    zip_t *archive =
        zip_open(QFile::encodeName(path).constData(), create ? ZIP_CREATE | ZIP_TRUNCATE : 0, &error);
    if (!archive) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, error);
        reason = QString::fromUtf8(zip_error_strerror(&ze));
        zip_error_fini(&ze);
        return false;
    }
    for (const auto &[name, data] : parts) {
        if (!PutEntry(archive, name, data)) {
            reason = ZipMessage(archive);
            zip_discard(archive);
            return false;
        }
    }
    for (const auto &[name, file] : files) {
        if (!PutFileEntry(archive, name, file)) {
            reason = ZipMessage(archive);
            zip_discard(archive);
            return false;
        }
    }
    for (const auto &name : deleted) {
        const zip_int64_t index = zip_name_locate(archive, name.c_str(), 0);
        if (index >= 0 && zip_delete(archive, zip_uint64_t(index)) != 0) {
            reason = ZipMessage(archive);
            zip_discard(archive);
            return false;
        }
    }
    if (zip_close(archive) != 0) {
        reason = ZipMessage(archive);
        zip_discard(archive);
        return false;
    }
    return true;
}

// ---- the template ----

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

void AddFont(pugi::xml_node fonts, const WorkbookFont &font) {
    auto f = fonts.append_child("font");
    if (font.bold)
        f.append_child("b");
    f.append_child("sz").append_attribute("val") = font.points;
    f.append_child("name").append_attribute("val") = font.family.toStdString().c_str();
    f.append_child("charset").append_attribute("val") = 134; // GB2312, so CJK fonts are picked
}

void AddThinBorder(pugi::xml_node borders) {
    auto b = borders.append_child("border");
    for (const char *side : {"left", "right", "top", "bottom"}) {
        auto s = b.append_child(side);
        s.append_attribute("style") = "thin";
        s.append_child("color").append_attribute("auto") = 1;
    }
    b.append_child("diagonal");
}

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

void SetAlignment(pugi::xml_node xf, const char *horizontal, const char *vertical, bool wrap) {
    xf.remove_attribute("applyAlignment");
    xf.append_attribute("applyAlignment") = 1;
    while (auto old = xf.find_child([](pugi::xml_node n) {
        const std::string name = n.name();
        return name == "alignment" || (name.size() > 10 && name.ends_with(":alignment"));
    }))
        xf.remove_child(old);
    // An alignment comes before any protection element of the style.
    const Names names(xf);
    auto a = xf.prepend_child(names("alignment"));
    if (horizontal)
        a.append_attribute("horizontal") = horizontal;
    if (vertical)
        a.append_attribute("vertical") = vertical;
    if (wrap)
        a.append_attribute("wrapText") = 1;
}

std::string StylesPart(const WorkbookDescription &d, std::vector<int> &columnXf) {
    pugi::xml_document doc;
    auto root = doc.append_child("styleSheet");
    root.append_attribute("xmlns") = kMainNs;

    std::vector<int> formatOf;
    std::map<QString, int> custom;
    for (const auto &column : d.columns) {
        int id = BuiltinFormat(column.numberFormat);
        if (id < 0) {
            const auto found = custom.find(column.numberFormat);
            id = found != custom.end()
                     ? found->second
                     : custom.emplace(column.numberFormat, 164 + int(custom.size())).first->second;
        }
        formatOf.push_back(id);
    }
    if (!custom.empty()) {
        auto numFmts = root.append_child("numFmts");
        numFmts.append_attribute("count") = int(custom.size());
        for (const auto &[code, id] : custom) {
            auto f = numFmts.append_child("numFmt");
            f.append_attribute("numFmtId") = id;
            f.append_attribute("formatCode") = code.toStdString().c_str();
        }
    }
    auto fonts = root.append_child("fonts");
    fonts.append_attribute("count") = 3;
    AddFont(fonts, d.bodyFont);
    AddFont(fonts, d.titleFont);
    WorkbookFont captionFont = d.bodyFont;
    captionFont.bold = true;
    AddFont(fonts, captionFont);

    auto fills = root.append_child("fills");
    fills.append_attribute("count") = 2;
    fills.append_child("fill").append_child("patternFill").append_attribute("patternType") = "none";
    fills.append_child("fill").append_child("patternFill").append_attribute("patternType") = "gray125";

    auto borders = root.append_child("borders");
    borders.append_attribute("count") = 2;
    auto none = borders.append_child("border");
    for (const char *side : {"left", "right", "top", "bottom", "diagonal"})
        none.append_child(side);
    AddThinBorder(borders);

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
        columnXf.push_back(4 + int(i));
        SetAlignment(AddXf(xfs, formatOf[i], 0, 1), AlignName(d.columns[i].align), "center", false);
    }
    xfs.prepend_attribute("count") = int(std::distance(xfs.children().begin(), xfs.children().end()));

    auto styles = root.append_child("cellStyles");
    styles.append_attribute("count") = 1;
    auto normal = styles.append_child("cellStyle");
    normal.append_attribute("name") = "Normal";
    normal.append_attribute("xfId") = 0;
    normal.append_attribute("builtinId") = 0;
    return Serialized(doc);
}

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

std::string SheetPart(const WorkbookDescription &d, const std::vector<int> &columnXf) {
    pugi::xml_document doc;
    auto root = doc.append_child("worksheet");
    root.append_attribute("xmlns") = kMainNs;
    root.append_attribute("xmlns:r") = kRelNs;
    const int width = std::max<int>(1, int(d.columns.size()));
    const int dataRow = d.captionRow + 1;
    // Printed, the columns fit the width of the page; the rows run on over as many pages as they need
    // (fitToHeight 0), each page headed by the caption row (the workbook's print titles).
    root.append_child("sheetPr").append_child("pageSetUpPr").append_attribute("fitToPage") = 1;
    root.append_child("dimension").append_attribute("ref") = ("A1:" + CellRef(dataRow, width)).c_str();
    root.append_child("sheetViews").append_child("sheetView").append_attribute("workbookViewId") = 0;
    root.append_child("sheetFormatPr").append_attribute("defaultRowHeight") = "14.25";
    if (!d.columns.empty()) {
        auto cols = root.append_child("cols");
        for (size_t i = 0; i < d.columns.size(); ++i) {
            auto col = cols.append_child("col");
            col.append_attribute("min") = int(i + 1);
            col.append_attribute("max") = int(i + 1);
            col.append_attribute("width") = std::max(1, d.columns[i].width);
            col.append_attribute("customWidth") = 1;
        }
    }
    auto data = root.append_child("sheetData");
    for (int r = 1; r < d.captionRow; ++r) {
        auto row = data.append_child("row");
        row.append_attribute("r") = r;
        if (r == 1) {
            row.append_attribute("ht") = (d.titleFont.points * 8 + 4) / 5;
            row.append_attribute("customHeight") = 1;
        }
        AddTextCell(row, r, 1, r == 1 ? 1 : 2, r == 1 ? d.baseName : QString());
    }
    auto captions = data.append_child("row");
    captions.append_attribute("r") = d.captionRow;
    auto model = data.append_child("row");
    model.append_attribute("r") = dataRow;
    for (size_t i = 0; i < d.columns.size(); ++i) {
        AddTextCell(captions, d.captionRow, int(i + 1), 3, d.columns[i].caption);
        AddTextCell(model, dataRow, int(i + 1), columnXf[i], QString());
    }
    auto margins = root.append_child("pageMargins");
    for (const auto &[name, value] : {std::pair{"left", "0.5"},
                                      {"right", "0.5"},
                                      {"top", "0.75"},
                                      {"bottom", "0.75"},
                                      {"header", "0.3"},
                                      {"footer", "0.3"}})
        margins.append_attribute(name) = value;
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
    titles.append_attribute("localSheetId") = 0;
    titles.text() = XmlText(QStringLiteral("'%1'!$%2:$%2")
                                .arg(QString(d.sheetName).replace(u'\'', QStringLiteral("''")))
                                .arg(d.captionRow))
                        .c_str();
    return Serialized(doc);
}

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

// ---- the copy ----

// The template read whole: its bytes and the two parts a copy rewrites.
struct OpenTemplate {
    QByteArray bytes;
    std::string sheetName;  // "xl/worksheets/sheet1.xml"
    std::string stylesName; // "xl/styles.xml"
    pugi::xml_document sheet;
    pugi::xml_document styles;
    // A calculation chain names the formula cells of the template, which the copy replaces: it is
    // dropped (a spreadsheet program rebuilds it), with its relationship and content type.
    Parts changed;
    std::vector<std::string> deleted;
};

std::string ResolveTarget(const std::string &target) {
    if (!target.empty() && target.front() == '/')
        return target.substr(1);
    std::string path = "xl/" + target;
    // "xl/../x" does not occur in the files of spreadsheet programs; a plain join is enough.
    return path;
}

pugi::xml_node Child(pugi::xml_node parent, const Names &names, const char *local) {
    return parent.child(names(local));
}

// The sheet a fill names, in the <sheets> of a workbook. LibreOffice gives a sheet it imports a name
// of its own when it holds the name for taken (it re-saved our templates' "sheet1" as "sheet1 -1"),
// and a house may rename the sheet of its template: the sheet is the one of that name (without
// regard to case), else the one of that name followed by LibreOffice's " -n", else the workbook's
// only sheet.
pugi::xml_node FindSheet(pugi::xml_node sheets, const Names &names, const QString &sheetName) {
    const QRegularExpression suffixed(QStringLiteral("^%1 -\\d+$").arg(QRegularExpression::escape(sheetName)),
                                      QRegularExpression::CaseInsensitiveOption);
    pugi::xml_node renamed, only;
    int count = 0;
    for (auto s : sheets.children(names("sheet"))) {
        const QString name = QString::fromUtf8(s.attribute("name").value());
        if (name.compare(sheetName, Qt::CaseInsensitive) == 0)
            return s;
        if (!renamed && suffixed.match(name).hasMatch())
            renamed = s;
        only = s;
        ++count;
    }
    return renamed ? renamed : count == 1 ? only : pugi::xml_node();
}

QString ReadTemplate(const QString &path, const QString &fileName, const QString &sheetName,
                     OpenTemplate &t) {
    const QString unreadable = QStringLiteral("报表模板“%1”无法读取！").arg(fileName);
    QFile file(path);
    if (!file.exists())
        return QStringLiteral("找不到报表模板“%1”！").arg(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return unreadable + file.errorString();
    t.bytes = file.readAll();
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_buffer_create(t.bytes.constData(), t.bytes.size(), 0, &error);
    zip_t *archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (!archive) {
        if (source)
            zip_source_free(source);
        zip_error_fini(&error);
        return unreadable;
    }
    zip_error_fini(&error);
    auto fail = [&](const QString &why) {
        zip_discard(archive);
        return why;
    };

    std::string text;
    pugi::xml_document workbook, rels;
    if (!ReadEntry(archive, "xl/workbook.xml", text) || !workbook.load_buffer(text.data(), text.size()))
        return fail(unreadable);
    if (!ReadEntry(archive, "xl/_rels/workbook.xml.rels", text) ||
        !rels.load_buffer(text.data(), text.size()))
        return fail(unreadable);

    const auto wbRoot = workbook.document_element();
    const Names wb(wbRoot);
    std::string relId;
    if (const auto s = FindSheet(Child(wbRoot, wb, "sheets"), wb, sheetName)) {
        for (auto a : s.attributes()) {
            const std::string name = a.name();
            if (name == "r:id" || name.ends_with(":id"))
                relId = a.value();
        }
    }
    if (relId.empty())
        return fail(QStringLiteral("报表模板“%1”中没有工作表“%2”！").arg(fileName, sheetName));
    pugi::xml_node calcChain;
    for (auto r : rels.document_element().children()) {
        const std::string type = r.attribute("Type").value();
        if (r.attribute("Id").value() == relId && type == kSheetRelType)
            t.sheetName = ResolveTarget(r.attribute("Target").value());
        else if (type == kStylesRelType)
            t.stylesName = ResolveTarget(r.attribute("Target").value());
        else if (type.ends_with("/calcChain"))
            calcChain = r;
    }
    if (calcChain) {
        const std::string name = ResolveTarget(calcChain.attribute("Target").value());
        pugi::xml_document types;
        if (!ReadEntry(archive, "[Content_Types].xml", text) || !types.load_buffer(text.data(), text.size()))
            return fail(unreadable);
        const std::string partName = "/" + name;
        for (auto o = types.document_element().first_child(); o;) {
            const auto next = o.next_sibling();
            if (o.attribute("PartName").value() == partName)
                types.document_element().remove_child(o);
            o = next;
        }
        rels.document_element().remove_child(calcChain);
        t.changed = {{"[Content_Types].xml", Serialized(types)},
                     {"xl/_rels/workbook.xml.rels", Serialized(rels)}};
        t.deleted = {name};
    }
    if (t.sheetName.empty() || t.stylesName.empty())
        return fail(unreadable);
    if (!ReadEntry(archive, t.sheetName, text) ||
        !t.sheet.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single))
        return fail(unreadable);
    if (!ReadEntry(archive, t.stylesName, text) || !t.styles.load_buffer(text.data(), text.size()))
        return fail(unreadable);
    zip_discard(archive);
    return QStringLiteral("OK");
}

// The cell styles of the template and the two the copy adds for the lines below the table.
class Styles {
public:
    explicit Styles(pugi::xml_document &doc) : root_(doc.document_element()), names_(root_) {
        xfs_ = Child(root_, names_, "cellXfs");
        for (auto xf : xfs_.children(names_("xf")))
            xf_.push_back(xf);
        for (auto f : Child(root_, names_, "numFmts").children(names_("numFmt")))
            codes_[f.attribute("numFmtId").as_int()] = f.attribute("formatCode").value();
    }
    bool valid() const { return xfs_ && !xf_.empty(); }

    // Whether a cell of this style takes text only ("@").
    bool isText(int style) const {
        if (style < 0 || style >= int(xf_.size()))
            return false;
        const int id = xf_[style].attribute("numFmtId").as_int();
        if (id == 49)
            return true;
        const auto code = codes_.find(id);
        return code != codes_.end() && code->second == "@";
    }

    // A copy of style base with the alignment given; answers its number.
    int derived(int base, const char *horizontal, const char *vertical, bool wrap) {
        const int from = base >= 0 && base < int(xf_.size()) ? base : 0;
        auto xf = xfs_.append_copy(xf_[from]);
        SetAlignment(xf, horizontal, vertical, wrap);
        xf_.push_back(xf);
        xfs_.remove_attribute("count");
        xfs_.prepend_attribute("count") = int(xf_.size());
        return int(xf_.size()) - 1;
    }

    // A copy of style base aligned to the top, its other alignment kept (one copy per base).
    int topAligned(int base) {
        const auto known = topAligned_.find(base);
        if (known != topAligned_.end())
            return known->second;
        const int from = base >= 0 && base < int(xf_.size()) ? base : 0;
        auto xf = xfs_.append_copy(xf_[from]);
        auto alignment = xf.find_child([](pugi::xml_node n) {
            const std::string name = n.name();
            return name == "alignment" || (name.size() > 10 && name.ends_with(":alignment"));
        });
        if (!alignment)
            alignment = xf.prepend_child(Names(xf)("alignment"));
        alignment.remove_attribute("vertical");
        alignment.append_attribute("vertical") = "top";
        xf.remove_attribute("applyAlignment");
        xf.append_attribute("applyAlignment") = 1;
        xf_.push_back(xf);
        xfs_.remove_attribute("count");
        xfs_.prepend_attribute("count") = int(xf_.size());
        return topAligned_[base] = int(xf_.size()) - 1;
    }

private:
    std::map<int, int> topAligned_;
    pugi::xml_node root_;
    Names names_;
    pugi::xml_node xfs_;
    std::vector<pugi::xml_node> xf_;
    std::map<int, std::string> codes_;
};

struct Merge {
    int top, left, bottom, right;
};

// Where the merges go among the sheet's elements: before the first of these that the sheet has.
constexpr const char *kAfterMerges[] = {"phoneticPr",
                                        "conditionalFormatting",
                                        "dataValidations",
                                        "hyperlinks",
                                        "printOptions",
                                        "pageMargins",
                                        "pageSetup",
                                        "headerFooter",
                                        "rowBreaks",
                                        "colBreaks",
                                        "customProperties",
                                        "cellWatches",
                                        "ignoredErrors",
                                        "smartTags",
                                        "drawing",
                                        "legacyDrawing",
                                        "legacyDrawingHF",
                                        "picture",
                                        "oleObjects",
                                        "controls",
                                        "webPublishItems",
                                        "tableParts",
                                        "extLst"};

class SheetFiller {
public:
    SheetFiller(const WorkbookFill &fill, pugi::xml_document &sheet, Styles &styles)
        : fill_(fill), doc_(sheet), root_(sheet.document_element()), n_(root_), styles_(styles) {}

    // Writes the filled sheet to out. What stands above and below the table is the template's own XML
    // (its DOM); the table's rows go to out as text as they are made, never held: one row is kept back,
    // since the next row tells whether a merged span goes on. Answers "OK", kWorkbookCancelled, the
    // reason the template cannot be filled, or nothing when out could not be written.
    QString run(QIODevice &out) {
        data_ = Child(root_, n_, "sheetData");
        if (!data_)
            return incomplete();
        out_ = &out;
        readColumnStyles();
        takeRows();
        for (const auto &h : fill_.header)
            headerCell(h);
        // The table's rows stand in the sheet's XML where this mark stands: after the rows above it,
        // before those below it. Nothing in front of it changes once the rows are written.
        data_.append_child(pugi::node_comment).set_value(kTableMark);
        planEnd();
        setDimension();
        const std::string mark = std::string("<!--") + kTableMark + "-->";
        const std::string above = Serialized(doc_);
        const auto at = above.find(mark);
        if (at == std::string::npos)
            return incomplete();
        buffer_.assign(above, 0, at);
        copyTable();
        if (stopped_)
            return kWorkbookCancelled;
        if (unwritten_)
            return QString();
        below();
        writeMerges();
        const std::string whole = Serialized(doc_);
        if (whole.compare(0, at + mark.size(), above, 0, at + mark.size()) != 0)
            return incomplete(); // the template's sheet holds parts out of their order
        buffer_.append(whole, at + mark.size());
        return flush(0) ? QStringLiteral("OK") : QString();
    }

private:
    static constexpr const char *kTableMark = "the table's rows";
    static constexpr std::size_t kFlushed = 1 << 20; // the bytes of text held before they go to out

    const WorkbookFill &fill_;
    bool stopped_ = false; // the fill was cancelled while the rows were copied
    pugi::xml_document &doc_;
    pugi::xml_node root_;
    Names n_;
    Styles &styles_;
    pugi::xml_node data_;
    std::map<int, int> colStyle_;        // column -> style of its <col>
    std::map<int, pugi::xml_node> kept_; // rows above the table, by number
    std::vector<int> modelStyle_;        // per table column
    std::vector<bool> numeric_;          // per table column: whether a plain number is written as one
    std::vector<std::pair<std::string, std::string>> modelRowAttrs_;
    std::vector<Merge> merges_;
    std::vector<std::string> keptMerges_;
    QIODevice *out_ = nullptr;
    bool unwritten_ = false; // out_ refused the sheet's text
    std::string buffer_;     // the sheet's text not yet written to out_
    int lastRow_ = 1;
    int lastColumn_ = 1;

    void readColumnStyles() {
        for (auto col : Child(root_, n_, "cols").children(n_("col"))) {
            if (!col.attribute("style"))
                continue;
            const int last = std::min(col.attribute("max").as_int(), 16384);
            for (int c = std::max(1, col.attribute("min").as_int()); c <= last && c <= 1024; ++c)
                colStyle_[c] = col.attribute("style").as_int();
        }
    }

    static int CellColumn(pugi::xml_node cell, int fallback) {
        int r = 0, c = 0;
        return ParseCellRef(cell.attribute("r").value(), r, c) ? c : fallback;
    }

    int rowStyle(pugi::xml_node row, int column) const {
        if (row && row.attribute("customFormat").as_bool())
            return row.attribute("s").as_int();
        const auto found = colStyle_.find(column);
        return found == colStyle_.end() ? 0 : found->second;
    }

    // Keeps the rows above the model data row, reads the model row and drops it and all below.
    void takeRows() {
        int number = 0;
        std::vector<pugi::xml_node> drop;
        for (auto row : data_.children(n_("row"))) {
            number = row.attribute("r") ? row.attribute("r").as_int() : number + 1;
            if (!row.attribute("r"))
                row.append_attribute("r") = number;
            if (number < fill_.firstDataRow) {
                kept_[number] = row;
                int c = 0;
                for (auto cell : row.children(n_("c"))) {
                    c = CellColumn(cell, c + 1);
                    if (!cell.attribute("r"))
                        cell.append_attribute("r") = CellRef(number, c).c_str();
                    lastColumn_ = std::max(lastColumn_, c);
                }
                lastRow_ = std::max(lastRow_, number);
                continue;
            }
            if (number == fill_.firstDataRow)
                readModelRow(row);
            drop.push_back(row);
        }
        if (modelStyle_.empty())
            readModelRow(pugi::xml_node());
        for (auto row : drop)
            data_.remove_child(row);
        for (auto m : Child(root_, n_, "mergeCells").children(n_("mergeCell"))) {
            const std::string ref = m.attribute("ref").value();
            const auto colon = ref.find(':');
            int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
            if (colon != std::string::npos && ParseCellRef(ref.substr(0, colon).c_str(), r1, c1) &&
                ParseCellRef(ref.substr(colon + 1).c_str(), r2, c2) && std::max(r1, r2) < fill_.firstDataRow)
                keptMerges_.push_back(ref);
        }
    }

    void readModelRow(pugi::xml_node row) {
        modelStyle_.assign(fill_.tableWidth, -1);
        if (row) {
            for (const char *a : {"ht", "customHeight", "s", "customFormat"})
                if (row.attribute(a))
                    modelRowAttrs_.emplace_back(a, row.attribute(a).value());
            int c = 0;
            for (auto cell : row.children(n_("c"))) {
                c = CellColumn(cell, c + 1);
                if (c >= 1 && c <= fill_.tableWidth && cell.attribute("s"))
                    modelStyle_[c - 1] = cell.attribute("s").as_int();
            }
        }
        for (int c = 1; c <= fill_.tableWidth; ++c)
            if (modelStyle_[c - 1] < 0)
                modelStyle_[c - 1] = rowStyle(row, c);
    }

    pugi::xml_node keptRow(int number) {
        auto found = kept_.find(number);
        if (found != kept_.end())
            return found->second;
        auto next = kept_.upper_bound(number);
        auto row = next == kept_.end() ? data_.append_child(n_("row"))
                                       : data_.insert_child_before(n_("row"), next->second);
        row.append_attribute("r") = number;
        kept_[number] = row;
        return row;
    }

    static void SetText(pugi::xml_node cell, const Names &n, const QString &text) {
        while (auto child = cell.first_child())
            cell.remove_child(child);
        cell.remove_attribute("t");
        if (text.isEmpty())
            return;
        cell.append_attribute("t") = "inlineStr";
        auto t = cell.append_child(n("is")).append_child(n("t"));
        if (text.front().isSpace() || text.back().isSpace())
            t.append_attribute("xml:space") = "preserve";
        t.text() = XmlText(text).c_str();
    }

    void headerCell(const WorkbookText &h) {
        auto row = keptRow(h.row);
        pugi::xml_node cell, before;
        int c = 0;
        for (auto candidate : row.children(n_("c"))) {
            c = CellColumn(candidate, c + 1);
            if (c == h.column)
                cell = candidate;
            if (c > h.column) {
                before = candidate;
                break;
            }
        }
        if (!cell) {
            cell = before ? row.insert_child_before(n_("c"), before) : row.append_child(n_("c"));
            cell.append_attribute("r") = CellRef(h.row, h.column).c_str();
            if (const int s = rowStyle(row, h.column))
                cell.append_attribute("s") = s;
        }
        cell.remove_child(n_("f"));
        SetText(cell, n_, h.text);
        lastColumn_ = std::max(lastColumn_, h.column);
    }

    pugi::xml_node newRow(int number) {
        auto row = data_.append_child(n_("row"));
        row.append_attribute("r") = number;
        return row;
    }

    void cell(pugi::xml_node row, int r, int c, int style, const QString &text, bool asNumber) {
        auto node = row.append_child(n_("c"));
        node.append_attribute("r") = CellRef(r, c).c_str();
        if (style)
            node.append_attribute("s") = style;
        if (text.isEmpty())
            return;
        if (asNumber) {
            if (const auto number = PlainNumber(text)) {
                node.append_child(n_("v")).text() = number->c_str();
                return;
            }
        }
        SetText(node, n_, text);
    }

    QString incomplete() const {
        return QStringLiteral("报表模板“%1”的工作表不完整！").arg(TemplateFileName(fill_.templateBaseName));
    }

    // Writes the text held to out_ once it is at least atLeast bytes; false when out_ refused it.
    bool flush(std::size_t atLeast) {
        if (buffer_.size() < atLeast)
            return true;
        if (out_->write(buffer_.data(), qint64(buffer_.size())) != qint64(buffer_.size()))
            unwritten_ = true;
        buffer_.clear();
        return !unwritten_;
    }

    // The sheet's last row and column once the table and the lines below it are in: what its
    // dimension says, set before the rows are written.
    void planEnd() {
        const int last = fill_.firstDataRow - 1 + int(fill_.rows.size());
        if (!fill_.rows.empty())
            lastRow_ = std::max(lastRow_, last);
        if (!fill_.closingLine.isEmpty())
            lastRow_ = std::max(lastRow_, last + 1);
        if (fill_.signatureFirstColumn > 0) {
            lastRow_ = std::max(lastRow_, last + fill_.signatureRowsBelow);
            lastColumn_ = std::max(lastColumn_, fill_.signatureLastColumn);
        }
        if (fill_.filterBlock)
            lastRow_ = std::max(lastRow_, last + fill_.filterRowsBelow);
        lastColumn_ = std::max(lastColumn_, fill_.tableWidth);
    }

    // One merged column of the table under one rule: a group level (its caption closes the span; the
    // caption of a level around it or the end of the table ends it as well) or, under AtTextChanges, a
    // run of equal texts. Its open span begins at row start; it is merged when it ends two rows long
    // or more: its top cell then shows the text at the top and the cells below the top are emptied.
    struct Track {
        int column;
        int level; // -1 for a text run
        int start;
        QString text; // the run's text
    };

    // A table row on its way out: its texts and, per table column, the style of the top of a merged
    // span when the cell is one (known once the next row is read, -1 when not) and whether the cell
    // lies below one's top.
    struct TableRow {
        int number = 0;
        QStringList cells;
        std::vector<int> top;
        std::vector<char> below;
    };

    std::vector<Track> tracks(const std::vector<WorkbookGroupLevel> &levels) const {
        const int total = int(fill_.rows.size());
        const QStringList front = total && levels.empty() && fill_.groupMerge == GroupMerge::AtTextChanges
                                      ? fill_.rows.front()
                                      : QStringList();
        const int first = fill_.firstDataRow;
        const auto inTable = [this](int c) { return c >= 1 && c <= fill_.tableWidth; };
        // The innermost level first: its spans end first, and the top style of each column is made in
        // the order the spans end when they begin on the same row.
        std::vector<Track> made;
        for (size_t k = levels.size(); k-- > 0;)
            for (int c : levels[k].mergeColumns)
                if (inTable(c))
                    made.push_back({c, int(k), first, {}});
        if (levels.empty() && fill_.groupMerge == GroupMerge::AtTextChanges)
            for (int c : fill_.groupMergeColumns)
                if (inTable(c))
                    made.push_back({c, -1, first, front.value(c - 1)});
        return made;
    }

    void endSpan(const Track &t, int bottom) {
        if (bottom > t.start)
            merges_.push_back({t.start, t.column, bottom, t.column});
    }

    void copyTable() {
        const int total = int(fill_.rows.size());
        numeric_.assign(fill_.tableWidth, false);
        for (int c = 0; c < fill_.tableWidth; ++c)
            numeric_[c] = !styles_.isText(modelStyle_[c]);
        // AtSubtotalRows is one level: a "小计：" row in column A closes the group above it.
        std::vector<WorkbookGroupLevel> levels = fill_.groupLevels;
        if (levels.empty() && fill_.groupMerge == GroupMerge::AtSubtotalRows)
            levels.push_back({1, QStringLiteral("小计："), fill_.groupMergeColumns});
        std::vector<Track> spans = tracks(levels);
        TableRow held, read;
        int shown = -1;
        for (int i = 0; i < total; ++i) {
            if (fill_.cancelled && fill_.cancelled()) {
                stopped_ = true;
                return;
            }
            read.number = fill_.firstDataRow + i;
            read.cells = fill_.rows[std::size_t(i)]; // a grid's row is made here
            read.top.assign(fill_.tableWidth, -1);
            read.below.assign(fill_.tableWidth, 0);
            const int r = read.number;
            int caption = -1; // the outermost level whose caption the row holds
            for (size_t k = 0; k < levels.size() && caption < 0; ++k)
                if (read.cells.value(levels[k].captionColumn - 1) == levels[k].caption)
                    caption = int(k);
            for (Track &t : spans) {
                const QString text = t.level < 0 ? read.cells.value(t.column - 1) : QString();
                const bool goesOn = t.level < 0 ? text == t.text : caption < 0 || caption > t.level;
                if (!goesOn) {
                    endSpan(t, r - 1);
                    // A caption row belongs to no group of its level or those inside it.
                    t.start = t.level < 0 ? r : r + 1;
                    t.text = text;
                    continue;
                }
                if (r > t.start)
                    read.below[t.column - 1] = 1;
                if (r - 1 == t.start)
                    held.top[t.column - 1] = styles_.topAligned(modelStyle_[t.column - 1]);
            }
            if (i > 0 && !putRow(held))
                return;
            std::swap(held, read);
            if (fill_.progress) {
                const int percent = int((i + 1) * 100LL / total);
                if (percent != shown) {
                    shown = percent;
                    fill_.progress(i + 1, total);
                }
            }
        }
        if (total > 0) {
            for (const Track &t : spans)
                endSpan(t, fill_.firstDataRow + total - 1);
            putRow(held);
        }
    }

    bool putRow(const TableRow &row) {
        std::string &b = buffer_;
        b += '<';
        b += n_("row");
        b += " r=\"";
        b += std::to_string(row.number);
        b += '"';
        for (const auto &[name, value] : modelRowAttrs_) {
            b += ' ';
            b += name;
            b += "=\"";
            AppendEscaped(b, value, true);
            b += '"';
        }
        b += '>';
        for (int c = 0; c < fill_.tableWidth; ++c)
            putCell(row.number, c + 1, row.cells[c], row.top[c], row.below[c]);
        b += "</";
        b += n_("row");
        b += '>';
        return flush(kFlushed);
    }

    // A table cell as the sheet's XML writes it (the cell of a merged span's top keeps its text and
    // takes the style aligned to the top; one below the top is emptied).
    void putCell(int r, int c, const QString &text, int topStyle, bool emptied) {
        std::string &b = buffer_;
        const int style = modelStyle_[c - 1];
        b += '<';
        b += n_("c");
        b += " r=\"";
        b += CellRef(r, c);
        b += '"';
        const bool top = topStyle >= 0;
        if (style && !top) {
            b += " s=\"";
            b += std::to_string(style);
            b += '"';
        }
        const bool shown = !emptied && !text.isEmpty();
        const std::optional<std::string> number = shown && numeric_[c - 1] ? PlainNumber(text) : std::nullopt;
        if (shown && !number)
            b += " t=\"inlineStr\"";
        if (top) {
            b += " s=\"";
            b += std::to_string(topStyle);
            b += '"';
        }
        if (!shown) {
            b += "/>";
            return;
        }
        b += '>';
        if (number) {
            b += '<';
            b += n_("v");
            b += '>';
            b += *number;
            b += "</";
            b += n_("v");
            b += '>';
        } else {
            b += '<';
            b += n_("is");
            b += "><";
            b += n_("t");
            if (text.front().isSpace() || text.back().isSpace())
                b += " xml:space=\"preserve\"";
            b += '>';
            AppendEscaped(b, XmlText(text), false);
            b += "</";
            b += n_("t");
            b += "></";
            b += n_("is");
            b += '>';
        }
        b += "</";
        b += n_("c");
        b += '>';
    }

    void below() {
        const int last = fill_.firstDataRow - 1 + int(fill_.rows.size());
        if (!fill_.closingLine.isEmpty()) {
            auto row = newRow(last + 1);
            cell(row, last + 1, 1, 0, fill_.closingLine, false);
        }
        if (fill_.signatureFirstColumn > 0) {
            const int r = last + fill_.signatureRowsBelow;
            const int style = styles_.derived(0, "right", "center", false);
            auto row = newRow(r);
            for (int c = fill_.signatureFirstColumn; c <= fill_.signatureLastColumn; ++c)
                cell(row, r, c, style, c == fill_.signatureFirstColumn ? fill_.signature : QString(), false);
            if (fill_.signatureLastColumn > fill_.signatureFirstColumn)
                merges_.push_back({r, fill_.signatureFirstColumn, r, fill_.signatureLastColumn});
            lastColumn_ = std::max(lastColumn_, fill_.signatureLastColumn);
        }
        if (fill_.filterBlock) {
            const int r = last + fill_.filterRowsBelow;
            const int style = styles_.derived(0, "left", "top", true);
            auto row = newRow(r);
            row.append_attribute("ht") = fill_.filterRowHeight;
            row.append_attribute("customHeight") = 1;
            for (int c = 1; c <= fill_.tableWidth; ++c)
                cell(row, r, c, style, c == 1 ? fill_.filterCaption + fill_.filterText : QString(), false);
            if (fill_.tableWidth > 1)
                merges_.push_back({r, 1, r, fill_.tableWidth});
        }
    }

    void writeMerges() {
        root_.remove_child(n_("mergeCells"));
        if (merges_.empty() && keptMerges_.empty())
            return;
        pugi::xml_node before;
        for (const char *name : kAfterMerges)
            if ((before = Child(root_, n_, name)))
                break;
        auto node = before ? root_.insert_child_before(n_("mergeCells"), before)
                           : root_.append_child(n_("mergeCells"));
        node.append_attribute("count") = int(merges_.size() + keptMerges_.size());
        for (const auto &ref : keptMerges_)
            node.append_child(n_("mergeCell")).append_attribute("ref") = ref.c_str();
        for (const auto &m : merges_)
            node.append_child(n_("mergeCell")).append_attribute("ref") =
                (CellRef(m.top, m.left) + ":" + CellRef(m.bottom, m.right)).c_str();
    }

    void setDimension() {
        if (auto dim = Child(root_, n_, "dimension"))
            dim.attribute("ref").set_value(("A1:" + CellRef(lastRow_, lastColumn_)).c_str());
    }
};

// What a killed export leaves in temp/: its ".part" copy (prefix, stamp, "-n", ".xlsx.part") and the
// archive writer's work file beside it (".part" and six letters). Only files of those names whose
// last change is older than kStalePartAge go: a living export writes its ".part" within one call of
// seconds, so no running export of any process still owns one that old.
constexpr qint64 kStalePartAge = 10 * 60; // seconds

void RemoveStaleParts(const QString &folder) {
    static const QRegularExpression ours(
        QStringLiteral("^.+\\d{13,}(-\\d+)?\\.xlsx\\.part(\\.[A-Za-z0-9]{6})?$"));
    const QDateTime before = QDateTime::currentDateTime().addSecs(-kStalePartAge);
    const QFileInfoList found = QDir(folder).entryInfoList({QStringLiteral("*.xlsx.part*")},
                                                           QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo &f : found)
        if (ours.match(f.fileName()).hasMatch() && f.lastModified() < before)
            QFile::remove(f.filePath());
}

QString ClearedWrite(const QString &part, const QString &why) {
    QFile::remove(part);
    return why;
}

WorkbookOpener &Opener() {
    static WorkbookOpener opener;
    return opener;
}

} // namespace

TableRows::TableRows(int count, int width, Maker maker)
    : count_(std::max(0, count)), width_(width), maker_(std::move(maker)) {}

int TableRows::narrowerThan(int width) const {
    if (maker_)
        return count_ > 0 && width_ < width ? width_ : -1;
    for (const QStringList &row : lists_)
        if (row.size() < width)
            return int(row.size());
    return -1;
}

std::vector<QStringList> &TableRows::lists() {
    if (maker_) {
        std::vector<QStringList> made;
        made.reserve(std::size_t(count_));
        for (int r = 0; r < count_; ++r)
            made.push_back(maker_(r));
        lists_ = std::move(made);
        maker_ = nullptr;
        count_ = width_ = 0;
    }
    return lists_;
}

QString TemplateFileName(const QString &baseName) {
    return baseName + QStringLiteral(".xlsx");
}

QString SignatureText(const QString &userName) {
    return QStringLiteral("制单人：") + userName;
}

QString WorkbookStamp(const QDateTime &when) {
    const qint64 days = QDate(1899, 12, 30).daysTo(when.date());
    const qint64 seconds = when.time().msecsSinceStartOfDay() / 1000;
    // The time of day as a fraction of a day, to eight decimals, rounded half up.
    const qint64 fraction = (seconds * 100000000LL + 43200) / 86400;
    return QString::number(days * 100000000LL + fraction);
}

QString WriteTemplate(const WorkbookDescription &description, const QString &path) {
    if (description.baseName.isEmpty() || description.columns.empty() || description.captionRow < 2)
        return QStringLiteral("报表模板的说明不完整！");
    std::vector<int> columnXf;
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
    QFile::remove(part);
    QString reason;
    if (!WriteParts(part, parts, {}, {}, true, reason))
        return ClearedWrite(part, QStringLiteral("不能写入报表模板“%1”：%2").arg(path, reason));
    // rename(2) replaces an older template in one step.
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(path).constData()) != 0)
        return ClearedWrite(part, QStringLiteral("不能写入报表模板“%1”！").arg(path));
    return QStringLiteral("OK");
}

WorkbookOutcome FillWorkbook(const WorkbookFill &fill) {
    WorkbookOutcome outcome;
    auto refused = [&](const QString &why) {
        outcome.status = why;
        outcome.path.clear();
        return outcome;
    };
    if (fill.tableWidth < 1 || fill.firstDataRow < 2 || fill.outputPrefix.isEmpty() ||
        fill.outputPrefix.contains(u'/') || fill.outputPrefix.contains(u'\\'))
        return refused(QStringLiteral("报表的导出设置不完整！"));
    if (fill.signatureFirstColumn > 0 && fill.signatureLastColumn < fill.signatureFirstColumn)
        return refused(QStringLiteral("报表的导出设置不完整！"));
    if (fill.signatureRowsBelow < 2 || fill.filterRowsBelow < 2 ||
        (fill.signatureFirstColumn > 0 && fill.filterBlock &&
         fill.signatureRowsBelow == fill.filterRowsBelow))
        return refused(QStringLiteral("报表的导出设置不完整！"));
    for (const auto &h : fill.header)
        if (h.row < 1 || h.row >= fill.firstDataRow || h.column < 1)
            return refused(QStringLiteral("报表的导出设置不完整！"));
    if (const int narrower = fill.rows.narrowerThan(fill.tableWidth); narrower >= 0)
        return refused(QStringLiteral("表格只有%1列，不能按%2列导出！").arg(narrower).arg(fill.tableWidth));
    // The sheet's last row: the table's or, below it, that of the closing line, the signature or the
    // filter block. A sheet holds kSheetRows rows; a longer table is refused before its rows are made.
    const qint64 tableEnd = fill.firstDataRow - 1 + qint64(fill.rows.size());
    const qint64 sheetEnd =
        std::max({tableEnd, tableEnd + (fill.closingLine.isEmpty() ? 0 : 1),
                  tableEnd + (fill.signatureFirstColumn > 0 ? fill.signatureRowsBelow : 0),
                  tableEnd + (fill.filterBlock ? fill.filterRowsBelow : 0)});
    if (sheetEnd > kSheetRows)
        return refused(
            QStringLiteral("共%1行，超过工作表的最大行数，请缩小查询范围后再打印！").arg(sheetEnd));

    // The template is read whole first: one that cannot be read leaves nothing in temp/.
    const QString fileName = TemplateFileName(fill.templateBaseName);
    OpenTemplate t;
    const QString read =
        ReadTemplate(db::ProgramPath(QStringLiteral("model/") + fileName), fileName, fill.sheetName, t);
    if (read != QStringLiteral("OK"))
        return refused(read);
    Styles styles(t.styles);
    if (!styles.valid())
        return refused(QStringLiteral("报表模板“%1”的样式不完整！").arg(fileName));

    const QString folder = db::ProgramPath(QStringLiteral("temp"));
    if (!QDir().mkpath(folder))
        return refused(QStringLiteral("不能创建文件夹“%1”！").arg(folder));
    RemoveStaleParts(folder);
    // The filled sheet is written to a work file of its own in temp/ (removed with this object; one a
    // killed export leaves is named as its stale ".part" files are), and zipped from there.
    QTemporaryFile sheet(folder + u'/' + fill.outputPrefix + WorkbookStamp(QDateTime::currentDateTime()) +
                         QStringLiteral(".xlsx.part.XXXXXX"));
    if (!sheet.open())
        return refused(QStringLiteral("不能在文件夹“%1”中写入文件：%2").arg(folder, sheet.errorString()));
    const QString filled = SheetFiller(fill, t.sheet, styles).run(sheet);
    if (filled.isEmpty() || !sheet.flush())
        return refused(QStringLiteral("不能在文件夹“%1”中写入文件：%2").arg(folder, sheet.errorString()));
    if (filled != QStringLiteral("OK"))
        return refused(filled);
    Parts parts = {{t.stylesName, Serialized(t.styles)}};
    parts.insert(parts.end(), t.changed.begin(), t.changed.end());
    const FileParts fileParts = {{t.sheetName, sheet.fileName()}};
    const auto cancelled = [&fill] { return fill.cancelled && fill.cancelled(); };
    if (cancelled())
        return refused(kWorkbookCancelled);

    // A name of its own: the ".part" is created exclusively, so two exports never share one.
    const QString stem = folder + u'/' + fill.outputPrefix + WorkbookStamp(QDateTime::currentDateTime());
    QString target, part;
    QFile file;
    for (int n = 1; n <= 1000 && target.isEmpty(); ++n) {
        const QString candidate =
            stem + (n == 1 ? QString() : QStringLiteral("-%1").arg(n)) + QStringLiteral(".xlsx");
        if (QFileInfo::exists(candidate))
            continue;
        file.setFileName(candidate + QStringLiteral(".part"));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            target = candidate;
            part = file.fileName();
        } else if (!file.exists()) {
            return refused(QStringLiteral("不能在文件夹“%1”中写入文件：%2").arg(folder, file.errorString()));
        }
    }
    if (target.isEmpty())
        return refused(QStringLiteral("不能在文件夹“%1”中写入文件！").arg(folder));
    const bool copied = file.write(t.bytes) == t.bytes.size() && file.flush();
    const QString copyError = file.errorString();
    file.close();
    if (!copied)
        return refused(ClearedWrite(part, QStringLiteral("不能写入文件“%1”：%2").arg(target, copyError)));
    QString reason;
    if (!WriteParts(part, parts, fileParts, t.deleted, false, reason))
        return refused(ClearedWrite(part, QStringLiteral("不能写入文件“%1”：%2").arg(target, reason)));
    if (cancelled())
        return refused(ClearedWrite(part, kWorkbookCancelled));
    if (!QFile::rename(part, target))
        return refused(ClearedWrite(part, QStringLiteral("不能写入文件“%1”！").arg(target)));
    outcome.path = target;
    return outcome;
}

WorkbookOpener SetWorkbookOpener(WorkbookOpener opener) {
    WorkbookOpener previous = std::move(Opener());
    Opener() = std::move(opener);
    return previous;
}

bool OpenWithDesktop(const QString &path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool OpenWithLibreOffice(const QString &path) {
    for (const QString &name : {QStringLiteral("soffice"), QStringLiteral("libreoffice")}) {
        const QString program = QStandardPaths::findExecutable(name);
        if (program.isEmpty())
            continue;
        // Started on its own, the file its one argument (no shell reads the name); what it prints
        // goes nowhere, and it outlives the station that started it.
        QProcess office;
        office.setProgram(program);
        office.setArguments({QFileInfo(path).absoluteFilePath()});
        office.setStandardInputFile(QProcess::nullDevice());
        office.setStandardOutputFile(QProcess::nullDevice());
        office.setStandardErrorFile(QProcess::nullDevice());
        if (office.startDetached())
            return true;
    }
    return false;
}

QString OpenWorkbook(const QString &path) {
    if (!QFileInfo::exists(path))
        return QStringLiteral("找不到工作簿“%1”！").arg(path);
    const auto &opener = Opener();
    const bool opened = opener ? opener(path) : OpenWithDesktop(path) || OpenWithLibreOffice(path);
    if (!opened)
        return QStringLiteral("不能打开工作簿“%1”，请用电子表格程序打开它。").arg(path);
    return QStringLiteral("OK");
}

QString ExportWorkbook(const WorkbookFill &fill, QString *path) {
    const WorkbookOutcome outcome = FillWorkbook(fill);
    if (path)
        *path = outcome.path;
    if (outcome.status != QLatin1String("OK"))
        return outcome.status;
    return OpenWorkbook(outcome.path);
}

} // namespace lumora::report
