// kitchendesk: the kitchen's standard serving times and serving-time statistics.
#include "kitchendesk/mainwindow.h"
#include "session/programstart.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    return lumora::session::StartWithSignIn(QStringLiteral("kitchendesk"),
                                            [] { return new lumora::kitchendesk::KitchenMainWindow; });
}
