// memberdesk: membership cards, top-ups, point exchanges and the member records.
#include "memberdesk/mainwindow.h"
#include "session/programstart.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    return lumora::session::StartWithSignIn(QStringLiteral("memberdesk"),
                                            [] { return new lumora::memberdesk::MainWindow; });
}
