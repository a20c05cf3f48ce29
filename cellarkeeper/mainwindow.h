#pragma once
// The main window of cellarkeeper, the beverage storeroom: beverage vouchers, stocktaking and statements. Its menus and forms come with their own parts; the frame
// carries the caption, the background and the frame buttons.
#include "session/programframe.h"

namespace lumora::cellarkeeper {

class MainWindow : public session::ProgramFrame {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
};

} // namespace lumora::cellarkeeper
