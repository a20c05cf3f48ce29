// printhub: the print service. One copy per computer; it starts without a sign-in, connects to the
// database of config.ini, and its window withdraws into the system tray while it prints every ticket
// the stations queue.
#include "platform/singleinstance.h"
#include "printhub/renderers.h"
#include "printhub/servicewindow.h"
#include "session/programstart.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    const lumora::platform::SingleInstance instance(QStringLiteral("printhub"));
    if (!instance.first())
        return 0;
    // The window lives on in the tray when hidden; closing it ends the program (see closeEvent).
    QApplication::setQuitOnLastWindowClosed(false);
    return lumora::session::StartWithoutSignIn(QStringLiteral("printhub"), [] {
        auto *window = new lumora::printhub::ServiceWindow(lumora::printhub::ServiceRenderers());
        QTimer::singleShot(0, window, [window] { window->startUp(); });
        return window;
    });
}
