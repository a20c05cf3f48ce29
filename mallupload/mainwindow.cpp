#include "mallupload/mainwindow.h"

#include "platform/programpicture.h"
#include "session/signin.h"

#include <QLabel>

namespace lumora::mallupload {

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(session::ProgramCaption(QStringLiteral("mallupload")));
    auto *picture = new QLabel(this);
    picture->setPixmap(platform::BackgroundPicture(QStringLiteral("mallupload"), QSize(640, 400)));
    setCentralWidget(picture);
    setFixedSize(640, 400);
}

} // namespace lumora::mallupload
