/*
 * Draws the start-up picture and brings the three ways of closing, a click, a typed key and the
 * timer, together in finish(), which emits closed() for whoever goes on from there.
 */
#include "session/splashwindow.h"

#include "platform/programpicture.h"
#include "session/signin.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

namespace lumora::session {

SplashWindow::SplashWindow(const QString &program, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      picture_(platform::StartupPicture(program)), timer_(new QTimer(this)) {
    setObjectName(QStringLiteral("frmstartup"));
    setFixedSize(picture_.size());
    setFocusPolicy(Qt::StrongFocus);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(3000);
    timer_->setSingleShot(true);
    // The timer runs in either case; where the profile says otherwise its timeout is left
    // unconnected, and only a click or a typing key leads to finish().
    if (ProfileOf(program).splashClosesByItself)
        connect(timer_, &QTimer::timeout, this, &SplashWindow::finish);
    timer_->start();
}

void SplashWindow::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.drawPixmap(0, 0, picture_);
}

void SplashWindow::mousePressEvent(QMouseEvent *) {
    finish();
}

void SplashWindow::keyPressEvent(QKeyEvent *event) {
    // A key that types no character (an arrow, Shift) leaves the window open.
    if (event->text().isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    finish();
}

void SplashWindow::finish() {
    if (done_)
        return;
    // Set before close() and the signal, so that a second click or a late timeout finds it true
    // and closed() is not emitted twice.
    done_ = true;
    timer_->stop();
    close();
    emit closed();
}

} // namespace lumora::session
