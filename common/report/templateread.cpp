// The template of a copy read whole (templateread.h): the sheet a fill names found among the workbook's,
// the sheet and style parts resolved through its relationships, a calculation chain dropped.
#include "report/templateread.h"

#include "db/status.h"

#include <QFile>
#include <QRegularExpression>

namespace lumora::report::xlsx {

namespace {

std::string ResolveTarget(const std::string &target) {
    if (!target.empty() && target.front() == '/')
        return target.substr(1);
    std::string path = "xl/" + target;
    // "xl/../x" does not occur in the files of spreadsheet programs; a plain join is enough.
    return path;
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

} // namespace

QString ReadTemplate(const QString &path, const QString &fileName, const QString &sheetName,
                     OpenTemplate &t) {
    const QString unreadable = QStringLiteral("报表模板“%1”无法读取！").arg(fileName);
    QFile file(path);
    if (!file.exists())
        return QStringLiteral("找不到报表模板“%1”！").arg(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return unreadable + db::FileFailureText(file);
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

} // namespace lumora::report::xlsx
