#pragma once
// The main window of masterdata, the house's master data: menu catalogue, floor, kitchen routing, layouts and archiving. Its menus and forms come with their own parts; the frame
// carries the caption, the background and the frame buttons.
#include "session/programframe.h"

namespace lumora::masterdata {

class MainWindow : public session::ProgramFrame {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
};

} // namespace lumora::masterdata
