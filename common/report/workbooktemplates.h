#pragma once
// Every workbook template the project makes: tools/lumora-templates writes each of them into model/
// beside the programs. A report adds its entries to the registry in workbooktemplates.cpp.
#include "report/workbook.h"

#include <vector>

namespace lumora::report {

const std::vector<WorkbookDescription> &WorkbookTemplates();

// The registered description of a base name, or nullptr.
const WorkbookDescription *FindWorkbookTemplate(const QString &baseName);

} // namespace lumora::report
