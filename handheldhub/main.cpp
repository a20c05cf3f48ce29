// handheldhub: the hub of the wireless handheld ordering terminals. It starts without a sign-in,
// connects to the database of config.ini and for now shows an empty window of the program's name.
#include "session/programframe.h"
#include "session/programstart.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    return lumora::session::StartWithoutSignIn(QStringLiteral("handheldhub"), [] {
        return new lumora::session::ProgramWindow(QStringLiteral("handheldhub"));
    });
}
