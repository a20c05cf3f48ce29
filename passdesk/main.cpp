// passdesk: the kitchen pass, where dishes are crossed off as they leave the kitchen.
#include "passdesk/mainwindow.h"
#include "session/programstart.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    return lumora::session::StartWithSignIn(QStringLiteral("passdesk"),
                                            [] { return new lumora::passdesk::PassMainWindow; });
}
