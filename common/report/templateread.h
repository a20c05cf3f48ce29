#pragma once
// A template read for a copy: the archive's bytes, its sheet and style sheet as documents (ReadTemplate),
// and the cell styles of the template with those the copy adds (Styles). Only the workbook layer
// includes it.
#include "report/xlsxparts.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <string>
#include <vector>

namespace lumora::report::xlsx {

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

// Reads the template at path (fileName as messages name it) whole, the sheet of sheetName into t.sheet;
// "OK" or the message to show.
QString ReadTemplate(const QString &path, const QString &fileName, const QString &sheetName, OpenTemplate &t);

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

} // namespace lumora::report::xlsx
