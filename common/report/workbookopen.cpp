// A workbook opened with the desktop's spreadsheet program or LibreOffice (OpenWorkbook), or a test's
// opener in their place; WorkbookExport (workbookexport.h) fills one off the interface thread, then opens it.
#include "report/workbook.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace lumora::report {

namespace {

WorkbookOpener &Opener() {
    static WorkbookOpener opener;
    return opener;
}

} // namespace

WorkbookOpener SetWorkbookOpener(WorkbookOpener opener) {
    WorkbookOpener previous = std::move(Opener());
    Opener() = std::move(opener);
    return previous;
}

bool OpenWithDesktop(const QString &path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool OpenWithLibreOffice(const QString &path) {
    for (const QString &name : {QStringLiteral("soffice"), QStringLiteral("libreoffice")}) {
        const QString program = QStandardPaths::findExecutable(name);
        if (program.isEmpty())
            continue;
        // Started on its own, the file its one argument (no shell reads the name); what it prints
        // goes nowhere, and it outlives the station that started it.
        QProcess office;
        office.setProgram(program);
        office.setArguments({QFileInfo(path).absoluteFilePath()});
        office.setStandardInputFile(QProcess::nullDevice());
        office.setStandardOutputFile(QProcess::nullDevice());
        office.setStandardErrorFile(QProcess::nullDevice());
        if (office.startDetached())
            return true;
    }
    return false;
}

QString OpenWorkbook(const QString &path) {
    if (!QFileInfo::exists(path))
        return QStringLiteral("找不到工作簿“%1”！").arg(path);
    const auto &opener = Opener();
    const bool opened = opener ? opener(path) : OpenWithDesktop(path) || OpenWithLibreOffice(path);
    if (!opened)
        return QStringLiteral("不能打开工作簿“%1”，请用电子表格程序打开它。").arg(path);
    return QStringLiteral("OK");
}

} // namespace lumora::report
