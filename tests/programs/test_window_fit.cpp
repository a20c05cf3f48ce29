// Every window of every program, opened as its menu opens it on a screen of 1024 by 768 and on one of
// 1366 by 768, on a day of the demo house: the main window, then each item of its menus, each button
// of its toolbar and each entry of its other menus in turn, every window that opens (a child window
// of the frame, a dialog, a window of its own) and the child window's "退出". Each window stands
// with its frame inside the screen's available area, its buttons and boxes whole in sight, no button
// narrower than its caption and no box narrower than its text (window_fit.h); "退出" of a form in
// the frame closes its child window.
#include "accessdesk/mainwindow.h"
#include "cellarkeeper/mainwindow.h"
#include "demo_test.h"
#include "frontcounter/mainwindow.h"
#include "frontcounter/tablemapview.h"
#include "hostdesk/mainwindow.h"
#include "insightdesk/mainwindow.h"
#include "kitchendesk/mainwindow.h"
#include "mallupload/uploadwindow.h"
#include "masterdata/mainwindow.h"
#include "memberdesk/mainwindow.h"
#include "passdesk/mainwindow.h"
#include "printhub/renderers.h"
#include "printhub/servicewindow.h"
#include "report/reportrun.h"
#include "session/programframe.h"
#include "session/session.h"
#include "storekeeper/mainwindow.h"
#include "test_messages.h"
#include "window_fit.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace lumora;

namespace {

// What a house's desktop takes of a screen's height from a maximised window: its title bar and the
// task bar (the offscreen platform's frame is 2 pixels all round).
constexpr int kTitleAndTaskBar = 64;

struct Program {
    const char *name;
    std::function<QWidget *()> make;
    // What the program opens besides its menus and toolbar (a double click on the map).
    std::function<void(QWidget *)> more = {};
};

QVector<Program> Programs() {
    const auto table = [](QWidget *window) {
        if (auto *map = window->findChild<frontcounter::TableMapView *>(); map && !map->icons().isEmpty())
            emit map->iconActivated(0);
    };
    return {
        {"masterdata", [] { return new masterdata::MainWindow; }},
        {"frontcounter", [] { return new frontcounter::MainWindow; }, table},
        {"hostdesk", [] { return new hostdesk::MainWindow; }, table},
        {"passdesk", [] { return new passdesk::PassMainWindow; }},
        {"kitchendesk", [] { return new kitchendesk::KitchenMainWindow; }},
        {"memberdesk", [] { return new memberdesk::MainWindow; }},
        {"accessdesk", [] { return new accessdesk::MainWindow; }},
        {"storekeeper", [] { return new storekeeper::MainWindow; }},
        {"insightdesk", [] { return new insightdesk::MainWindow; }},
        {"cellarkeeper", [] { return new cellarkeeper::MainWindow; }},
        {"printhub", [] { return new printhub::ServiceWindow(printhub::ServiceRenderers()); },
         [](QWidget *window) { static_cast<printhub::ServiceWindow *>(window)->openProfiles(); }},
        {"handheldhub", [] { return new session::ProgramWindow(QStringLiteral("handheldhub")); }},
        {"mallupload", [] { return mallupload::MakeUploadWindow(); }},
    };
}

// What a user chooses to open a window: the items of every menu of the window (its menu bar's and
// its popup menus') and the buttons of its toolbar, as shown; not the ways out of the program.
QVector<QObject *> Entries(QWidget *window) {
    QVector<QObject *> entries;
    QSet<QAction *> seen;
    for (QMenu *menu : window->findChildren<QMenu *>())
        for (QAction *action : menu->actions())
            if (!action->isSeparator() && !action->menu() && action->isVisible() &&
                !action->text().startsWith(QStringLiteral("退出")) && !seen.contains(action)) {
                seen.insert(action);
                entries << action;
            }
    if (auto *bar = window->findChild<QToolBar *>(QStringLiteral("Toolbar1")))
        for (QPushButton *button : bar->findChildren<QPushButton *>())
            if (button->isVisibleTo(window) && !button->text().startsWith(QStringLiteral("退出")))
                entries << button;
    return entries;
}

QString EntryName(QObject *entry) {
    if (auto *action = qobject_cast<QAction *>(entry))
        return action->objectName() + ' ' + action->text();
    return entry->objectName() + ' ' + static_cast<QPushButton *>(entry)->text();
}

class WindowsOnTheDemo : public lumora::testing::DemoTest {
protected:
    WindowsOnTheDemo() : DemoTest(1, 6, QDate(2026, 12, 1), 2) {}
    void SetUp() override {
        DemoTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        session::SetCurrentUser({"us000001", "系统管理员"});
        messages.answer = QMessageBox::No;
    }
    void TearDown() override {
        session::ClearCurrentUser();
        DemoTest::TearDown();
    }

    // Checks window against the screen and adds what does not fit, under what. With
    // LUMORA_FIT_PICTURES set (scripts/screenshots), the window's picture goes to screenshots/fit/.
    void check(QWidget *window, const QString &what) {
        ++checked;
        QApplication::processEvents();
        for (const QString &failure : lumora::testing::WindowFitFailures(window, available))
            failures << what + ": " + failure;
#ifdef LUMORA_SCREENSHOT_DIR
        if (qEnvironmentVariableIsSet("LUMORA_FIT_PICTURES") &&
            GetParam() == lumora::testing::Engine::Sqlite) {
            const QString folder = QStringLiteral(LUMORA_SCREENSHOT_DIR "/fit");
            QDir().mkpath(folder);
            QString name = what;
            name.replace(QRegularExpression(QStringLiteral("[/\\s:（）&]+")), QStringLiteral("_"));
            EXPECT_TRUE(window->grab().save(folder + '/' + name + ".png")) << name.toStdString();
        }
#endif
    }

    // Runs open (an entry's click) with every dialog it opens checked and closed as it comes, then
    // checks every window it left open and closes it: a child window of frame by its "退出".
    void openAndCheck(QWidget *main, const std::function<void()> &open, const QString &what) {
        const QWidgetList before = QApplication::topLevelWidgets();
        auto *mdi = main->findChild<QMdiArea *>();
        const QList<QMdiSubWindow *> childrenBefore = mdi ? mdi->subWindowList() : QList<QMdiSubWindow *>();
        QSet<QWidget *> modals;
        QTimer catcher;
        QObject::connect(&catcher, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || modals.contains(modal))
                return;
            modals.insert(modal);
            check(modal, what + " / " + modal->objectName() + " " + modal->windowTitle());
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        });
        catcher.start(0);
        open();
        QApplication::processEvents();
        catcher.stop();
        if (mdi) {
            for (QMdiSubWindow *sub : mdi->subWindowList()) {
                if (childrenBefore.contains(sub) || !sub->widget())
                    continue;
                QWidget *form = sub->widget();
                const QString named = what + " / " + form->objectName();
                check(main, named);
                QPointer<QMdiSubWindow> child = sub;
                QPushButton *exit = nullptr;
                for (QPushButton *button : form->findChildren<QPushButton *>())
                    if (button->text() == QStringLiteral("退出") && button->isVisibleTo(form))
                        exit = button;
                if (exit) {
                    exit->click();
                    QApplication::processEvents();
                    QApplication::processEvents();
                    if (child && mdi->subWindowList().contains(child.data()))
                        failures << named + ": 退出 leaves its child window";
                }
                if (child)
                    child->close();
            }
        }
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (before.contains(w) || !w->isVisible() || qobject_cast<QMenu *>(w) || w == main)
                continue;
            check(w, what + " / " + w->objectName() + " " + w->windowTitle());
            w->close();
        }
        QApplication::processEvents();
        report::WaitForReportWorkers();
        QApplication::processEvents();
    }

    lumora::testing::MessageRecorder messages;
    QRect available;
    QStringList failures;
    int checked = 0; // windows checked
};

TEST_P(WindowsOnTheDemo, EveryWindowOfEveryProgramFitsTheScreenItOpensOn) {
    for (const char *size : {"1024x768", "1366x768"}) {
        QScreen *screen = nullptr;
        for (QScreen *s : QGuiApplication::screens())
            if (s->name() == QLatin1String(size))
                screen = s;
        ASSERT_NE(screen, nullptr) << "no screen " << size << " (program_tests makes them offscreen)";
        available = screen->availableGeometry();
        for (const Program &program : Programs()) {
            const QString where = QString::fromLatin1(size) + ' ' + program.name;
            std::unique_ptr<QWidget> window(program.make());
            // On the screen at hand: a frame opens maximised there, once it stands on it.
            const Qt::WindowStates state = window->windowState();
            window->setWindowState(Qt::WindowNoState);
            window->setScreen(screen);
            window->move(available.topLeft());
            window->setWindowState(state);
            window->show();
            QApplication::processEvents();
            if (state & Qt::WindowMaximized) {
                // As a house's desktop maximises it: its title bar and the task bar take 68 of the
                // screen's 768 pixels (the frame's client area 700 high).
                window->setWindowState(Qt::WindowNoState);
                window->setGeometry(available.adjusted(2, 2, -2, -2 - kTitleAndTaskBar));
                QApplication::processEvents();
            }
            check(window.get(), where);
            int opened = 0;
            for (QObject *entry : Entries(window.get())) {
                QPointer<QObject> alive = entry;
                openAndCheck(
                    window.get(),
                    [alive] {
                        if (auto *action = qobject_cast<QAction *>(alive.data()))
                            action->trigger();
                        else if (auto *button = qobject_cast<QPushButton *>(alive.data()))
                            button->click();
                    },
                    where + " / " + EntryName(entry));
                ++opened;
            }
            if (program.more)
                openAndCheck(
                    window.get(), [&] { program.more(window.get()); }, where + " / more");
            window->close();
            QApplication::processEvents();
        }
    }
    EXPECT_EQ(failures.join("\n"), "");
    EXPECT_GT(checked, 2 * 140) << "the walk reached the windows of every menu";
}

LUMORA_ON_BOTH_ENGINES(WindowsOnTheDemo);

} // namespace
