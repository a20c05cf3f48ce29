#pragma once
// The main window of passdesk, the kitchen pass, where dishes are crossed off as they leave the kitchen. Its menus and forms come with their own parts; the frame
// carries the caption, the background and the frame buttons.
#include "session/programframe.h"

namespace lumora::passdesk {

class PassMainWindow : public session::ProgramFrame {
    Q_OBJECT
public:
    explicit PassMainWindow(QWidget *parent = nullptr);
};

} // namespace lumora::passdesk
