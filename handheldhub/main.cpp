// handheldhub: the hub of the wireless handheld ordering terminals.
#include "handheldhub/mainwindow.h"
#include "session/programstart.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    return lumora::session::StartWithoutSignIn(QStringLiteral("handheldhub"), [] { return new lumora::handheldhub::MainWindow; });
}
