#pragma once
// The main window of hostdesk, the reception desk: reservations, incoming calls, queue numbers and ordering at the door. Its menus and forms come with their own parts; the frame
// carries the caption, the background and the frame buttons.
#include "session/programframe.h"

namespace lumora::hostdesk {

class MainWindow : public session::ProgramFrame {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
};

} // namespace lumora::hostdesk
