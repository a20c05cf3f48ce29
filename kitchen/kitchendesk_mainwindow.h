#pragma once
// The main window of kitchendesk, the kitchen's standard serving times and serving-time statistics.
// For now it is the frame alone: the caption with the signed-in user, the painted background and the
// frame buttons (change of password, sign-out); it has no menus or forms yet.
#include "session/programframe.h"

namespace lumora::kitchendesk {

class KitchenMainWindow : public session::ProgramFrame {
    Q_OBJECT
public:
    explicit KitchenMainWindow(QWidget *parent = nullptr);
};

} // namespace lumora::kitchendesk
