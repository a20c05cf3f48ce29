/*
 * Builds the fixed 640 by 400 window with the printhub caption; its picture is requested at the
 * same size, so it fills the central widget exactly.
 */
#include "printhub/mainwindow.h"

#include "platform/programpicture.h"
#include "session/signin.h"

#include <QLabel>

namespace lumora::printhub {

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(session::ProgramCaption(QStringLiteral("printhub")));
    auto *picture = new QLabel(this);
    picture->setPixmap(platform::BackgroundPicture(QStringLiteral("printhub"), QSize(640, 400)));
    setCentralWidget(picture);
    setFixedSize(640, 400);
}

} // namespace lumora::printhub
