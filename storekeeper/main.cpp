// storekeeper: the food storeroom: stock vouchers, book stock, settlement, suppliers and stock reports.
#include "session/programstart.h"
#include "storekeeper/mainwindow.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    return lumora::session::StartWithSignIn(QStringLiteral("storekeeper"),
                                            [] { return new lumora::storekeeper::MainWindow; });
}
