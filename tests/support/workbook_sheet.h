#pragma once
// A produced workbook read back in a test: an entry of the .xlsx archive (read or replaced), and the
// first sheet's cells
// (numbers as written, texts inline), the cells written as numbers and the merged ranges.
#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <zip.h>

namespace lumora::testing {

// The bytes of one entry of the archive; empty when the archive or the entry cannot be read.
inline std::string WorkbookEntry(const QString &path, const std::string &name) {
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return {};
    std::string out;
    zip_stat_t st;
    if (zip_stat(archive, name.c_str(), 0, &st) == 0) {
        out.resize(st.size);
        zip_file_t *file = zip_fopen(archive, name.c_str(), 0);
        if (!file || zip_fread(file, out.data(), st.size) != static_cast<zip_int64_t>(st.size))
            out.clear();
        if (file)
            zip_fclose(file);
    }
    zip_discard(archive);
    return out;
}

// Writes data as the entry name of the archive (in place of the entry, or beside the others).
inline void ReplaceWorkbookEntry(const QString &path, const std::string &name, const std::string &data) {
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), 0, &error);
    ASSERT_NE(archive, nullptr);
    zip_source_t *source = zip_source_buffer(archive, data.data(), data.size(), 0);
    ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE), 0);
    ASSERT_EQ(zip_close(archive), 0);
}

struct WorkbookSheet {
    std::map<std::string, std::string> cells;
    std::set<std::string> numbers; // the cells written as numbers
    std::set<std::string> merges;

    explicit WorkbookSheet(const QString &path) {
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_string(WorkbookEntry(path, "xl/worksheets/sheet1.xml").c_str()))
            << path.toStdString();
        const auto root = doc.document_element();
        for (auto row : root.child("sheetData").children("row"))
            for (auto c : row.children("c")) {
                const std::string ref = c.attribute("r").value();
                const std::string type = c.attribute("t").value();
                cells[ref] = c.child("v") ? c.child_value("v") : c.child("is").child_value("t");
                if (c.child("v") && (type.empty() || type == "n"))
                    numbers.insert(ref);
            }
        for (auto m : root.child("mergeCells").children("mergeCell"))
            merges.insert(m.attribute("ref").value());
    }
    std::string text(const std::string &ref) const {
        const auto found = cells.find(ref);
        return found == cells.end() ? std::string() : found->second;
    }
    QString qtext(const std::string &ref) const { return QString::fromStdString(text(ref)); }
    // A row's cells from column A to the last letter, "|" between.
    std::string row(int r, char last) const {
        std::string out;
        for (char c = 'A'; c <= last; ++c)
            out += (c == 'A' ? "" : "|") + text(std::string(1, c) + std::to_string(r));
        return out;
    }
};

} // namespace lumora::testing
