// storekeeper: the food storeroom: stock vouchers, book stock, settlement, suppliers and stock reports.
#include "report/reportrun.h"
#include "session/programstart.h"
#include "storekeeper/mainwindow.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    const int code = lumora::session::StartWithSignIn(QStringLiteral("storekeeper"),
                                                      [] { return new lumora::storekeeper::MainWindow; });
    // A report's query still running on its worker thread ends before the program does.
    lumora::report::WaitForReportWorkers();
    return code;
}
