#pragma once
// The .xlsx layer: templates written from a description, copies filled from a template. An .xlsx is
// a zip of XML parts; libzip reads and writes the archive, pugixml the parts. Only the sheet and the
// style sheet of a copy are rewritten (and a calculation chain dropped); every other part of the
// template (a house's fonts, page setup, printer settings, shared strings) is carried over as it is.
// Here: the pieces of an .xlsx that the template writer (workbooktemplate.cpp) and the filler of a
// copy (templateread.cpp, sheetfill.cpp, workbookfill.cpp) share: the parts' namespaces and
// relationship types, cell references, texts as XML carries them, the element names of a part, and
// the archive read and written through libzip. Only the workbook layer includes it.
#include <QString>

#include <pugixml.hpp>
#include <zip.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lumora::report::xlsx {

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

// The reference of a cell: row 12, column 28 as "AB12".
std::string CellRef(int row, int column);

// "AB12" as row 12, column 28; false for anything else.
bool ParseCellRef(const char *ref, int &row, int &column);

// A text as XML 1.0 may carry it: control characters other than tab and line breaks are dropped.
std::string XmlText(const QString &text);

// Appends text to out escaped as the XML writer escapes it: in an attribute value (in double quotes)
// or in character data.
void AppendEscaped(std::string &out, const std::string &text, bool attribute);

// The digits of a plain decimal number as the sheet stores it, or nothing when the text is no such
// number: an optional minus, digits without a leading zero, an optional point with decimals, at most
// 15 digits in all (the precision a spreadsheet keeps).
std::optional<std::string> PlainNumber(const QString &text);

// ---- XML parts ----

// A part's text: its XML declaration and the document unindented.
std::string Serialized(const pugi::xml_document &doc);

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

// The entry name of the archive into out; false when it is missing or cannot be read.
bool ReadEntry(zip_t *archive, const std::string &name, std::string &out);

using Parts = std::vector<std::pair<std::string, std::string>>;
using FileParts = std::vector<std::pair<std::string, QString>>; // part name, the file holding it

// Writes the given parts (from memory and from files, which must last until this returns) over (or
// beside) those of the archive at path and removes the parts named in deleted; false with the reason.
bool WriteParts(const QString &path, const Parts &parts, const FileParts &files,
                const std::vector<std::string> &deleted, bool create, QString &reason);

// Sets the alignment of a cell style (xf), replacing any it had.
void SetAlignment(pugi::xml_node xf, const char *horizontal, const char *vertical, bool wrap);

// The child of parent with the local name, in the names of the part.
pugi::xml_node Child(pugi::xml_node parent, const Names &names, const char *local);

// Removes the unfinished file part and answers why.
QString ClearedWrite(const QString &part, const QString &why);

} // namespace lumora::report::xlsx
