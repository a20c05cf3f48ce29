#include "report/workbooktemplates.h"

#include <algorithm>

namespace lumora::report {

namespace {

using Describe = std::vector<WorkbookDescription> (*)();

// The registrations run before main, each adding its program's describe here.
std::vector<Describe> &Registered() {
    static std::vector<Describe> describes;
    return describes;
}

} // namespace

TemplateRegistration::TemplateRegistration(Describe describe) {
    Registered().push_back(describe);
}

const std::vector<WorkbookDescription> &WorkbookTemplates() {
    // Sorted by base name, so the order does not depend on the order in which the linker placed the
    // registrations.
    static const std::vector<WorkbookDescription> templates = [] {
        std::vector<WorkbookDescription> all;
        for (const Describe describe : Registered())
            for (WorkbookDescription &d : describe())
                all.push_back(std::move(d));
        std::stable_sort(all.begin(), all.end(),
                         [](const WorkbookDescription &a, const WorkbookDescription &b) {
                             return a.baseName < b.baseName;
                         });
        return all;
    }();
    return templates;
}

const WorkbookDescription *FindWorkbookTemplate(const QString &baseName) {
    for (const auto &d : WorkbookTemplates())
        if (d.baseName == baseName)
            return &d;
    return nullptr;
}

} // namespace lumora::report
