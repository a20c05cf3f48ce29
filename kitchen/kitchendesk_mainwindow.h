#pragma once
// The main window of kitchendesk, the kitchen's standard serving times and serving-time statistics. Its menus and forms come with their own parts; the frame
// carries the caption, the background and the frame buttons.
#include "session/programframe.h"

namespace lumora::kitchendesk {

class KitchenMainWindow : public session::ProgramFrame {
    Q_OBJECT
public:
    explicit KitchenMainWindow(QWidget *parent = nullptr);
};

} // namespace lumora::kitchendesk
