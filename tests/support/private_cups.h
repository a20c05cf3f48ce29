#pragma once
// What the tests that print through the private CUPS server of scripts/private-cups share: the check
// that the server is there, its administration commands, and a queue of a test's own.
#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace lumora::testing {

// Without the private server these tests cannot run; when it was meant to be there, that is a failure.
#define REQUIRE_PRIVATE_CUPS()                                                                               \
    do {                                                                                                     \
        if (qEnvironmentVariableIsEmpty("LUMORA_TEST_CUPS_PRINTER") ||                                       \
            qEnvironmentVariableIsEmpty("LUMORA_TEST_CUPS_OUTPUT")) {                                        \
            if (qEnvironmentVariable("LUMORA_REQUIRE_CUPS") == QLatin1String("1"))                           \
                FAIL() << "LUMORA_REQUIRE_CUPS=1 but LUMORA_TEST_CUPS_PRINTER/OUTPUT are not set";           \
            GTEST_SKIP() << "NO CUPS SERVER: run under scripts/test or scripts/private-cups to print "       \
                            "through a real queue";                                                          \
        }                                                                                                    \
    } while (0)

// Runs a CUPS administration command on the private server; answers its exit code and puts what it
// said in *said.
inline int RunOnServer(const QString &program, const QStringList &arguments, QString *said = nullptr) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, QStringList{"-h", qEnvironmentVariable("CUPS_SERVER")} + arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    if (said)
        *said = QString::fromUtf8(process.readAll());
    return process.exitCode();
}

// The jobs the server still holds for a queue (pending, held, printing).
inline QString JobsOf(const QString &queue) {
    QString said;
    RunOnServer("lpstat", {"-o", queue}, &said);
    return said.trimmed();
}

// A queue of this test's own, "<shared queue>-<pid>-<n>", printing into the same folder as the shared
// one. It is taken away at the end, taking along whatever state the test left it in.
class OwnQueue {
public:
    explicit OwnQueue(int n)
        : name_(QStringLiteral("%1-%2-%3")
                    .arg(qEnvironmentVariable("LUMORA_TEST_CUPS_PRINTER"))
                    .arg(QCoreApplication::applicationPid())
                    .arg(n)) {
        QStringList arguments = {"-p", name_, "-E", "-v", "lumora-pdf:/", "-o", "printer-is-shared=false"};
        // Through cups-pdf the queue takes the shared one's model, which keeps the texts findable.
        if (qEnvironmentVariable("LUMORA_TEST_CUPS_MODE") == QLatin1String("cups-pdf"))
            arguments << "-P"
                      << "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"
                      << "-o"
                      << "pdftops-renderer-default=pdftocairo";
        added_ = RunOnServer("lpadmin", arguments, &said_) == 0;
    }
    ~OwnQueue() {
        RunOnServer("cupsenable", {name_});
        RunOnServer("cupsaccept", {name_});
        RunOnServer("lpadmin", {"-x", name_});
    }
    OwnQueue(const OwnQueue &) = delete;
    OwnQueue &operator=(const OwnQueue &) = delete;
    const QString &name() const { return name_; }
    bool added() const { return added_; }
    const QString &said() const { return said_; }

private:
    QString name_;
    QString said_;
    bool added_ = false;
};

} // namespace lumora::testing
