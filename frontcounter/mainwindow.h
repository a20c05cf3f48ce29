#pragma once
// The main window of frontcounter, the cash desk: table map, ordering, table operations, checkout and the front-desk reports. Its menus and forms come with their own parts; the frame
// carries the caption, the background and the frame buttons.
#include "session/programframe.h"

namespace lumora::frontcounter {

class MainWindow : public session::ProgramFrame {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
};

} // namespace lumora::frontcounter
