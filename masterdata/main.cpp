// masterdata: the house's master data: menu catalogue, floor, kitchen routing, layouts and archiving.
#include "masterdata/mainwindow.h"
#include "session/programstart.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    return lumora::session::StartWithSignIn(QStringLiteral("masterdata"),
                                            [] { return new lumora::masterdata::MainWindow; });
}
