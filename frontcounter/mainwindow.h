#pragma once
// The main window of frontcounter, the cash desk: table map, ordering, table operations, checkout and the
// front-desk reports. For now it is the frame alone: the caption with the signed-in user, the painted
// background and the frame buttons (change of password, sign-out); it has no menus or forms yet.
#include "session/programframe.h"

namespace lumora::frontcounter {

class MainWindow : public session::ProgramFrame {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
};

} // namespace lumora::frontcounter
