#pragma once
// The registry of the workbook templates. Each program describes its own templates beside its
// reports, in its description file (<program>/workbooktemplates.cpp), which registers them with one
// TemplateRegistration at namespace scope; the file builds into the object library
// <program>_templates (lumora_workbook_templates in common/report/CMakeLists.txt). Whatever links
// such a library sees its templates here: tools/lumora-templates links them all and writes each
// template into model/ beside the programs, where the exports read them; a test links those of the
// reports it fills.
#include "report/workbook.h"

#include <vector>

namespace lumora::report {

// Adds a program's templates to the registry: describe answers them.
class TemplateRegistration {
public:
    explicit TemplateRegistration(std::vector<WorkbookDescription> (*describe)());
};

// Every registered template, by base name.
const std::vector<WorkbookDescription> &WorkbookTemplates();

// The registered description of a base name, or nullptr.
const WorkbookDescription *FindWorkbookTemplate(const QString &baseName);

// The pieces a description is written with.
namespace templates {

// A text column, left-aligned.
inline WorkbookColumn Text(const QString &caption, int width) {
    return {caption, width, QStringLiteral("@"), CellAlign::Left};
}

// A text column centred, as a block that a group merges stands.
inline WorkbookColumn Centred(const QString &caption, int width) {
    return {caption, width, QStringLiteral("@"), CellAlign::Centre};
}

// An amount, two decimals with thousands separators.
inline WorkbookColumn Amount(const QString &caption) {
    return {caption, 12, QStringLiteral("#,##0.00"), CellAlign::Right};
}

// A number in the general format.
inline WorkbookColumn Number(const QString &caption, int width) {
    return {caption, width, QString(), CellAlign::Right};
}

inline WorkbookDescription Workbook(const QString &baseName, std::vector<WorkbookColumn> columns) {
    WorkbookDescription d;
    d.baseName = baseName;
    d.columns = std::move(columns);
    return d;
}

// A list whose captions stand on the third row.
inline WorkbookDescription List(const QString &baseName, std::vector<WorkbookColumn> columns) {
    WorkbookDescription d = Workbook(baseName, std::move(columns));
    d.captionRow = 3;
    return d;
}

inline std::vector<WorkbookColumn> Joined(std::vector<WorkbookColumn> head,
                                          const std::vector<WorkbookColumn> &tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

} // namespace templates

} // namespace lumora::report
