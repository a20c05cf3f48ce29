// insightdesk: the manager's reports.
#include "insightdesk/mainwindow.h"
#include "report/reportrun.h"
#include "session/programstart.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    const int code = lumora::session::StartWithSignIn(QStringLiteral("insightdesk"),
                                                      [] { return new lumora::insightdesk::MainWindow; });
    // A report's query still running on its worker thread ends before the program does.
    lumora::report::WaitForReportWorkers();
    return code;
}
