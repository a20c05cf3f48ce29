// mallupload: the daily upload of sales figures to the shopping mall. It starts without a sign-in; its window's controls
// come with their own parts.
#include "session/programframe.h"
#include "session/programstart.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    return lumora::session::StartWithoutSignIn(QStringLiteral("mallupload"),
                                               [] { return new lumora::session::ProgramWindow(QStringLiteral("mallupload")); });
}
