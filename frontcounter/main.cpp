// frontcounter: the cash desk: table map, ordering, table operations, checkout and the front-desk reports.
#include "frontcounter/mainwindow.h"
#include "session/programstart.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    return lumora::session::StartWithSignIn(QStringLiteral("frontcounter"),
                                            [] { return new lumora::frontcounter::MainWindow; });
}
