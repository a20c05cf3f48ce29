// handheldhub: the hub of the wireless handheld ordering terminals. It starts without a sign-in and
// connects to the database of config.ini; the terminals' service itself is not there yet, and the
// window says so rather than leave whoever opens it guessing.
#include "session/programframe.h"
#include "session/programstart.h"

#include <QApplication>
#include <QLabel>
#include <QStatusBar>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    return lumora::session::StartWithoutSignIn(QStringLiteral("handheldhub"), [] {
        auto *window = new lumora::session::ProgramWindow(QStringLiteral("handheldhub"));
        auto *notice = new QLabel(QStringLiteral("已连接数据库。本版本还没有手持点菜终端的服务，"
                                                 "请在前台收银和总台点菜。"),
                                  window);
        notice->setObjectName(QStringLiteral("lblNotice"));
        window->statusBar()->addWidget(notice, 1);
        return window;
    });
}
