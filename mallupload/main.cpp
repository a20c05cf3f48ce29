// mallupload: the daily upload of sales figures to the shopping mall.
#include "mallupload/mainwindow.h"
#include "session/programstart.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    return lumora::session::StartWithoutSignIn(QStringLiteral("mallupload"), [] { return new lumora::mallupload::MainWindow; });
}
