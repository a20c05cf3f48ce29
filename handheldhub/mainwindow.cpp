/*
 * Shows one background picture in a window of fixed size; the picture is requested at the same 640
 * by 400, so both sizes have to change together.
 */
#include "handheldhub/mainwindow.h"

#include "platform/programpicture.h"
#include "session/signin.h"

#include <QLabel>

namespace lumora::handheldhub {

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(session::ProgramCaption(QStringLiteral("handheldhub")));
    auto *picture = new QLabel(this);
    picture->setPixmap(platform::BackgroundPicture(QStringLiteral("handheldhub"), QSize(640, 400)));
    setCentralWidget(picture);
    setFixedSize(640, 400);
}

} // namespace lumora::handheldhub
