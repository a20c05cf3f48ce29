// accessdesk: users, organisation units, groups and rights.
#include "accessdesk/mainwindow.h"
#include "session/programstart.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    return lumora::session::StartWithSignIn(QStringLiteral("accessdesk"),
                                            [] { return new lumora::accessdesk::MainWindow; });
}
