#pragma once
// The main window of hostdesk, the reception desk: reservations, incoming calls, queue numbers and ordering
// at the door. For now it is the frame alone: the caption with the signed-in user, the painted background and
// the frame buttons (change of password, sign-out); it has no menus or forms yet.
#include "session/programframe.h"

namespace lumora::hostdesk {

class MainWindow : public session::ProgramFrame {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
};

} // namespace lumora::hostdesk
