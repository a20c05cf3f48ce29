// handheldhub: the hub of the wireless handheld ordering terminals. It starts without a sign-in; its window's controls
// come with their own parts.
#include "session/programframe.h"
#include "session/programstart.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    return lumora::session::StartWithoutSignIn(QStringLiteral("handheldhub"),
                                               [] { return new lumora::session::ProgramWindow(QStringLiteral("handheldhub")); });
}
