// hostdesk: the reception desk: reservations, incoming calls, queue numbers and ordering at the door.
#include "hostdesk/mainwindow.h"
#include "session/programstart.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    return lumora::session::StartWithSignIn(QStringLiteral("hostdesk"),
                                            [] { return new lumora::hostdesk::MainWindow; });
}
