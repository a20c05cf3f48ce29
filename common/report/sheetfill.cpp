// The filler of a copy's sheet (sheetfill.h): what stands above and below the table kept as the
// template's XML, the table's rows written as text as they are made, numbers as numbers, the merged
// groups and the lines below the table.
#include "report/sheetfill.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <string>

namespace lumora::report::xlsx {

namespace {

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

    // errno as the write out refused left it; 0 when it wrote less than it was given without a word.
    int writeError() const { return writeError_; }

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
    int writeError_ = 0;     // errno as the refused write left it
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
        errno = 0;
        if (out_->write(buffer_.data(), qint64(buffer_.size())) != qint64(buffer_.size())) {
            unwritten_ = true;
            writeError_ = errno;
        }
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

} // namespace

QString FillSheet(const WorkbookFill &fill, pugi::xml_document &sheet, Styles &styles, QIODevice &out,
                  int *writeError) {
    SheetFiller filler(fill, sheet, styles);
    const QString filled = filler.run(out);
    *writeError = filler.writeError();
    return filled;
}

} // namespace lumora::report::xlsx
