/*
 * Gives a main window its multiple-document area, its background picture and, on request, a
 * toolbar strip and a status bar with a clock. The constructor puts an event filter on the area's
 * viewport, and a resize seen there draws the picture again at the new size. Child forms go
 * through openChild, which finds an item's earlier window by a property set on the subwindow.
 * ProgramWindow is the simpler kind: one picture at a fixed size, with no child windows.
 */
#include "session/programframe.h"

#include "platform/programpicture.h"
#include "platform/windowroom.h"
#include "session/programstart.h"
#include "session/signin.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace lumora::session {

QString SuiteVersion() {
    return QStringLiteral("1.3.5");
}

ProgramFrame::ProgramFrame(const QString &program, const QString &formName, QWidget *parent)
    : QMainWindow(parent), program_(program), mdi_(new QMdiArea(this)) {
    setObjectName(formName);
    setWindowTitle(ProgramCaption(program, CurrentUser().name));
    mdi_->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(mdi_);
    // Every main window opens maximised, so that a till fills its screen; restored, it takes
    // 1024 × 700.
    resize(1024, 700);
    setWindowState(Qt::WindowMaximized);
    // The viewport is what changes size when a toolbar or status bar takes room, so the filter
    // sits there and not on the frame. mdi_ must exist by now, as eventFilter reads it at each
    // event.
    mdi_->viewport()->installEventFilter(this);
    paintBackground();
}

QPushButton *ProgramFrame::addFrameButton(const QString &objectName, const QString &caption) {
    // The first button makes the strip, so a frame without buttons shows no empty toolbar.
    if (!toolbar_) {
        toolbar_ = addToolBar(QStringLiteral("Toolbar1"));
        toolbar_->setObjectName(QStringLiteral("Toolbar1"));
        toolbar_->setMovable(false);
    }
    auto *button = new QPushButton(caption, toolbar_);
    button->setObjectName(objectName);
    toolbar_->addWidget(button);
    return button;
}

void ProgramFrame::setFrameButtonVisible(QPushButton *button, bool visible) {
    if (!toolbar_)
        return;
    // A button that is not on the strip matches no action, and the call then changes nothing.
    for (QAction *action : toolbar_->actions())
        if (toolbar_->widgetForAction(action) == button)
            action->setVisible(visible);
}

QPushButton *ProgramFrame::addPasswordButton(const QString &objectName, const QString &caption) {
    QPushButton *button = addFrameButton(objectName, caption);
    connect(button, &QPushButton::clicked, this, [this] { ChangePassword(this); });
    return button;
}

QPushButton *ProgramFrame::addSignOutButton(const QString &objectName) {
    QPushButton *button = addFrameButton(objectName, QStringLiteral("退出系统"));
    // With signsInAgain the process goes on and the sign-in dialog comes up; otherwise the same
    // button closes the frame, by way of closeEvent.
    if (ProfileOf(program_).signsInAgain)
        connect(button, &QPushButton::clicked, this, [this] { SignInAgain(this); });
    else
        connect(button, &QPushButton::clicked, this, &QWidget::close);
    return button;
}

QWidget *ProgramFrame::openChild(const QString &item, const std::function<QWidget *()> &make) {
    // subWindowList returns a list of its own, so closing windows while walking it is sound.
    // Deletion on close is deferred to the event loop, so the old form can still exist while
    // make() runs.
    for (QMdiSubWindow *sub : mdi_->subWindowList())
        if (sub->property("menuItem").toString() == item)
            sub->close();
    // make must be callable and return a form: its title is read below without a null check.
    QWidget *form = make();
    QMdiSubWindow *sub = mdi_->addSubWindow(form);
    sub->setProperty("menuItem", item);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(form->windowTitle());
    sub->showMaximized();
    return form;
}

void ProgramFrame::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    // Spontaneous shows come from the window system, as when a minimised window is restored.
    // Neither they nor later shows may move a window the user has since placed.
    if (placed_ || event->spontaneous())
        return;
    placed_ = true;
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        platform::PlaceInRoom(this, nullptr);
}

void ProgramFrame::closeEvent(QCloseEvent *event) {
    mdi_->closeAllSubWindows();
    QMainWindow::closeEvent(event);
}

void ProgramFrame::addStatusPanels(const QString &line) {
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    auto *text = new QLabel(line, bar);
    auto *date = new QLabel(bar);
    auto *time = new QLabel(bar);
    text->setObjectName(QStringLiteral("Panel1"));
    date->setObjectName(QStringLiteral("Panel2"));
    time->setObjectName(QStringLiteral("Panel3"));
    bar->addWidget(text, 1);
    bar->addPermanentWidget(date);
    bar->addPermanentWidget(time);
    auto tick = [date, time] {
        const QDateTime now = QDateTime::currentDateTime();
        date->setText(now.toString(QStringLiteral("yyyy-MM-dd")));
        time->setText(now.toString(QStringLiteral("HH:mm:ss")));
    };
    // Run once by hand, or both panels would stay empty for the first second.
    tick();
    auto *clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, tick);
    clock->start(1000);
}

bool ProgramFrame::eventFilter(QObject *watched, QEvent *event) {
    // The picture fills the client area at every size, rather than being tiled.
    if (watched == mdi_->viewport() && event->type() == QEvent::Resize)
        paintBackground();
    return QMainWindow::eventFilter(watched, event);
}

void ProgramFrame::paintBackground() {
    // The floor keeps the picture from being asked for at a useless size before the first layout:
    // a viewport of 200 × 500 asks for 320 × 500.
    const QSize size = mdi_->viewport()->size().expandedTo(QSize(320, 240));
    mdi_->setBackground(platform::BackgroundPicture(program_, size));
}

ProgramWindow::ProgramWindow(const QString &program, const QString &formName, QWidget *parent)
    : QMainWindow(parent) {
    setObjectName(formName);
    setWindowTitle(ProgramCaption(program));
    auto *picture = new QLabel(this);
    picture->setPixmap(platform::BackgroundPicture(program, QSize(640, 400)));
    setCentralWidget(picture);
    // Same size as the picture above, which therefore needs no redrawing on resize.
    setFixedSize(640, 400);
}

} // namespace lumora::session
