// cellarkeeper: the beverage storeroom: beverage vouchers, stocktaking and statements.
#include "cellarkeeper/mainwindow.h"
#include "session/programstart.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    return lumora::session::StartWithSignIn(QStringLiteral("cellarkeeper"),
                                            [] { return new lumora::cellarkeeper::MainWindow; });
}
