#pragma once
// The main window of storekeeper, the food storeroom: stock vouchers, book stock, settlement, suppliers and stock reports. Its menus and forms come with their own parts; the frame
// carries the caption, the background and the frame buttons.
#include "session/programframe.h"

namespace lumora::storekeeper {

class MainWindow : public session::ProgramFrame {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
};

} // namespace lumora::storekeeper
