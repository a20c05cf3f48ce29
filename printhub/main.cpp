// printhub: the print service: it polls the print queue and prints every ticket.
#include "printhub/mainwindow.h"
#include "session/programstart.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    return lumora::session::StartWithoutSignIn(QStringLiteral("printhub"), [] { return new lumora::printhub::MainWindow; });
}
