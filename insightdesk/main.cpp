// insightdesk: the manager's reports.
#include "insightdesk/mainwindow.h"
#include "session/programstart.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    return lumora::session::StartWithSignIn(QStringLiteral("insightdesk"),
                                            [] { return new lumora::insightdesk::MainWindow; });
}
