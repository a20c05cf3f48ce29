// The .xlsx pieces the template writer and the filler share (xlsxparts.h): cell references, XML
// texts, a part serialized, and the parts of an archive read and written through libzip.
#include "report/xlsxparts.h"

#include "db/status.h"

#include <QFile>

#include <cstdlib>
#include <cstring>

namespace lumora::report::xlsx {

namespace {

std::string ColumnName(int column) {
    std::string name;
    for (int c = column; c > 0; c = (c - 1) / 26)
        name.insert(name.begin(), static_cast<char>('A' + (c - 1) % 26));
    return name;
}

struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void *data, size_t size) override { out.append(static_cast<const char *>(data), size); }
};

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

// Why the archive could not be written, in words a user reads: a refusal of the file system as its
// errno gives it (db::FileFailureText), libzip's own failures in words of ours with libzip's number in
// front (its English never reaches the user).
QString ZipFailureText(zip_error_t *error) {
    if (zip_error_system_type(error) == ZIP_ET_SYS)
        return db::FileFailureText(zip_error_code_system(error));
    const int code = zip_error_code_zip(error);
    QString words;
    switch (code) {
    case ZIP_ER_MEMORY:
        words = QStringLiteral("内存不足，请关闭一些程序后再试");
        break;
    case ZIP_ER_NOZIP:
    case ZIP_ER_INCONS:
    case ZIP_ER_CRC:
    case ZIP_ER_EOF:
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_MULTIDISK:
        words = QStringLiteral("工作簿文件已损坏或不是 xlsx 文件，请换一个文件再试");
        break;
    case ZIP_ER_NOENT:
        words = QStringLiteral("文件不存在，请通知管理员");
        break;
    default:
        words = QStringLiteral("工作簿文件无法写入，请通知管理员");
        break;
    }
    return db::StatusText(code, words);
}

QString ZipMessage(zip_t *archive) {
    return ZipFailureText(zip_get_error(archive));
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

} // namespace

std::string CellRef(int row, int column) {
    return ColumnName(column) + std::to_string(row);
}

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

std::string Serialized(const pugi::xml_document &doc) {
    StringWriter writer;
    writer.out.reserve(1 << 16);
    doc.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
           "\n" +
           writer.out;
}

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

bool WriteParts(const QString &path, const Parts &parts, const FileParts &files,
                const std::vector<std::string> &deleted, bool create, QString &reason) {
    int error = 0;
    zip_t *archive =
        zip_open(QFile::encodeName(path).constData(), create ? ZIP_CREATE | ZIP_TRUNCATE : 0, &error);
    if (!archive) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, error);
        reason = ZipFailureText(&ze);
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

pugi::xml_node Child(pugi::xml_node parent, const Names &names, const char *local) {
    return parent.child(names(local));
}

QString ClearedWrite(const QString &part, const QString &why) {
    QFile::remove(part);
    return why;
}

} // namespace lumora::report::xlsx
