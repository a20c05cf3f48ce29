#pragma once
// LibreOffice run headless by a test, as a user's spreadsheet program meets our workbooks: it converts
// a file (to "xlsx", "pdf", "csv:..."), each time with a private profile, so that no user's settings
// and no running instance take part. A test that needs it skips, saying so, when it is not installed
// (scripts/install-deps installs libreoffice-calc and poppler-utils).
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

namespace lumora::testing {

inline const char *const kNoLibreOffice =
    "SKIPPED: LibreOffice (soffice) is not installed, so no spreadsheet program opened the workbook; "
    "scripts/install-deps installs libreoffice-calc";
inline const char *const kNoPoppler = "SKIPPED: pdfinfo or pdftotext is not installed (poppler-utils)";

inline QString LibreOfficeProgram() {
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

// Converts file into folder; answers the converted file's path, or empty with LibreOffice's output
// in *log.
inline QString ConvertWithLibreOffice(const QString &file, const QString &format, const QString &folder,
                                      QString *log) {
    QTemporaryDir profile;
    if (!profile.isValid())
        return {};
    QProcess convert;
    convert.setProcessChannelMode(QProcess::MergedChannels);
    convert.start(LibreOfficeProgram(),
                  {"-env:UserInstallation=" + QUrl::fromLocalFile(profile.filePath("profile")).toString(),
                   "--headless", "--convert-to", format, "--outdir", folder, file});
    const bool finished = convert.waitForFinished(180000);
    *log = QString::fromLocal8Bit(convert.readAll());
    if (!finished || convert.exitCode() != 0)
        return {};
    const QString extension = format.section(u':', 0, 0);
    const QString converted = folder + u'/' + QFileInfo(file).completeBaseName() + u'.' + extension;
    return QFileInfo::exists(converted) ? converted : QString();
}

// What a poppler tool prints for the arguments; empty when it cannot run.
inline QString PopplerOutput(const QString &tool, const QStringList &arguments) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return {};
    QProcess run;
    run.start(program, arguments);
    if (!run.waitForFinished(60000) || run.exitCode() != 0)
        return {};
    return QString::fromUtf8(run.readAllStandardOutput());
}

inline bool HasPoppler() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

} // namespace lumora::testing
