#pragma once
// The main window of passdesk, the kitchen pass, where dishes are crossed off as they leave the kitchen.
// The frame (the caption with the signed-in user, the painted background) holds the crossing-off
// form, maximised, from the start; the frame itself opens maximised.
#include "session/programframe.h"

namespace lumora::passdesk {

class PassMainWindow : public session::ProgramFrame {
    Q_OBJECT
public:
    explicit PassMainWindow(QWidget *parent = nullptr);
};

} // namespace lumora::passdesk
