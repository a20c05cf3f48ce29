// lumora-templates: writes every registered workbook template of the reports into a folder (the
// build puts them in bin/model, beside the programs). A house may restyle them there; the exports
// follow the styles of the templates' model cells.
#include "report/workbooktemplates.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: lumora-templates FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "lumora-templates: cannot create %s\n", argv[1]);
        return 1;
    }
    int failed = 0;
    for (const auto &d : lumora::report::WorkbookTemplates()) {
        const QString path = QDir(folder).filePath(lumora::report::TemplateFileName(d.baseName));
        const QString status = lumora::report::WriteTemplate(d, path);
        if (status != QStringLiteral("OK")) {
            std::fprintf(stderr, "lumora-templates: %s\n", qPrintable(status));
            ++failed;
        }
    }
    return failed ? 1 : 0;
}
