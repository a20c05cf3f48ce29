// printhub: the print service. One copy per computer and database; it starts without a sign-in,
// connects to the database of config.ini, and its window withdraws into the system tray while it
// prints every ticket the stations queue.
#include "printhub/renderers.h"
#include "printhub/rendering.h"
#include "printhub/servicewindow.h"
#include "session/programstart.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    // The window lives on in the tray when hidden; closing it ends the program (see closeEvent).
    QApplication::setQuitOnLastWindowClosed(false);
    // One service per database: two houses on one computer each run their own.
    return lumora::session::StartWithoutSignIn(
        QStringLiteral("printhub"),
        [] {
            auto *window = new lumora::printhub::ServiceWindow(lumora::printhub::ServiceRenderers(),
                                                               lumora::printhub::CheckProfilePrinter);
            QTimer::singleShot(0, window, [window] { window->startUp(); });
            return window;
        },
        lumora::session::OneCopyPerDatabase(
            QStringLiteral("printhub"),
            QStringLiteral("打印服务已经在本机为该数据库运行，不能再启动一个！")));
}
