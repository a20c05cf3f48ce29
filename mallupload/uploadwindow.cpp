#include "mallupload/uploadwindow.h"

#include "session/programframe.h"

namespace lumora::mallupload {

QWidget *MakeUploadWindow() {
    return new session::ProgramWindow(QStringLiteral("mallupload"));
}

} // namespace lumora::mallupload
