// printhub: the print service: it polls the print queue and prints every ticket. It starts without a sign-in,
// connects to the database of config.ini and for now shows an empty window of the program's name.
#include "session/programframe.h"
#include "session/programstart.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    return lumora::session::StartWithoutSignIn(QStringLiteral("printhub"), [] {
        return new lumora::session::ProgramWindow(QStringLiteral("printhub"));
    });
}
