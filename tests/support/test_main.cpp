// The main of every test program: a Qt application (offscreen unless told otherwise), so that the
// SQL drivers load and widgets can be driven without a display.
//
// In the programs that drive widgets, a modal window (a message box no answerer took, a dialog the
// test forgot to answer) that stays open longer than LUMORA_TEST_MODAL_SECONDS (60 unless told
// otherwise: a test answers its windows long before that, however loaded the machine) fails the test at hand
// with its name and what the window says, and is closed, so that the run goes on instead of waiting for a
// click that never comes.
#ifdef LUMORA_TEST_WIDGETS
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#endif
#ifdef LUMORA_TEST_SCREENS
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>
#endif
#include "test_wait.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <string>

int &lumora::testing::ModalGuardLimitMs() {
    static int limitMs = 60000;
    return limitMs;
}

#ifdef LUMORA_TEST_WIDGETS
namespace {

std::string currentTestName() {
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info ? std::string(info->test_suite_name()) + '.' + info->name() : std::string("(no test)");
}

// What a modal window shows: its class, its title and, for a message box, its text.
std::string describe(QWidget *w) {
    QString text = QString::fromLatin1(w->metaObject()->className());
    if (!w->windowTitle().isEmpty())
        text += QStringLiteral(" \"") + w->windowTitle() + '"';
    if (const auto *box = qobject_cast<QMessageBox *>(w))
        text += QStringLiteral(": ") + box->text();
    else if (const auto *label = w->findChild<QLabel *>(); label && !label->text().isEmpty())
        text += QStringLiteral(": ") + label->text();
    return text.toStdString();
}

// Watches the active modal window; one open too long fails the test that opened it.
class ModalGuard : public QObject {
public:
    explicit ModalGuard(int seconds) {
        lumora::testing::ModalGuardLimitMs() = seconds * 1000;
        connect(&timer_, &QTimer::timeout, this, [this] { check(); });
        timer_.start(100);
    }

private:
    void check() {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            seen_ = nullptr;
            return;
        }
        if (modal != seen_ || testOfSeen_ != currentTestName()) {
            seen_ = modal;
            testOfSeen_ = currentTestName();
            since_.start();
            return;
        }
        const int limitMs = lumora::testing::ModalGuardLimitMs();
        if (since_.elapsed() < limitMs)
            return;
        ADD_FAILURE() << currentTestName() << " left a modal window open without an answer for "
                      << limitMs / 1000.0 << " s: " << describe(modal);
        seen_ = nullptr;
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->done(QDialog::Rejected);
        else
            modal->close();
    }

    QTimer timer_;
    QPointer<QWidget> seen_;
    std::string testOfSeen_;
    QElapsedTimer since_;
};

} // namespace
#endif

#ifdef LUMORA_TEST_SCREENS
namespace {

// The offscreen platform's screens for a test program that opens windows on the screens of a house:
// its own screen first (800 by 800 at the origin), which every other test takes, then a screen of each
// size of LUMORA_TEST_SCREENS ("1024x768,1366x768"), named by it, one beside the other to the right.
// The platform reads them from a file named in QT_QPA_PLATFORM, written here for the run.
void AddTestScreens(QTemporaryFile &file) {
    QJsonArray screens{QJsonObject{{"name", ""}, {"x", 0}, {"y", 0}, {"width", 800}, {"height", 800}}};
    int x = 800;
    for (const QString &size : QStringLiteral(LUMORA_TEST_SCREENS).split(',')) {
        const int width = size.section('x', 0, 0).toInt(), height = size.section('x', 1, 1).toInt();
        screens.append(QJsonObject{{"name", size}, {"x", x}, {"y", 0}, {"width", width}, {"height", height}});
        x += width;
    }
    if (!file.open() || file.write(QJsonDocument(QJsonObject{{"screens", screens}}).toJson()) < 0)
        return;
    file.flush();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(file.fileName()));
}

} // namespace
#endif

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef LUMORA_TEST_SCREENS
    QTemporaryFile screens;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        AddTestScreens(screens);
#endif
#ifdef LUMORA_TEST_WIDGETS
    QApplication app(argc, argv);
    bool given = false;
    const int seconds = qEnvironmentVariableIntValue("LUMORA_TEST_MODAL_SECONDS", &given);
    ModalGuard guard(given && seconds > 0 ? seconds : 60);
#else
    QCoreApplication app(argc, argv);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
