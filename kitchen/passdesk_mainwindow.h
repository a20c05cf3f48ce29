#pragma once
// The main window of passdesk, the kitchen pass, where dishes are crossed off as they leave the kitchen.
// For now it is the frame alone: the caption with the signed-in user, the painted background and the
// frame buttons (change of password, sign-out); it has no menus or forms yet.
#include "session/programframe.h"

namespace lumora::passdesk {

class PassMainWindow : public session::ProgramFrame {
    Q_OBJECT
public:
    explicit PassMainWindow(QWidget *parent = nullptr);
};

} // namespace lumora::passdesk
