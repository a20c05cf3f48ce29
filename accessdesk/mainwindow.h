#pragma once
// The main window of accessdesk, users, organisation units, groups and rights. Its menus and forms come with their own parts; the frame
// carries the caption, the background and the frame buttons.
#include "session/programframe.h"

namespace lumora::accessdesk {

class MainWindow : public session::ProgramFrame {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
};

} // namespace lumora::accessdesk
