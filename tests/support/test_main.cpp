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

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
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
