// mallupload: the daily upload of sales figures to the shopping mall. It starts without a sign-in,
// connects to the database of config.ini and shows the upload window.
#include "mallupload/uploadwindow.h"
#include "session/programstart.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    return lumora::session::StartWithoutSignIn(QStringLiteral("mallupload"),
                                               [] { return lumora::mallupload::MakeUploadWindow(); });
}
