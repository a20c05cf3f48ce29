#pragma once
// The main window of memberdesk, membership cards, top-ups, point exchanges and the member records. Its menus and forms come with their own parts; the frame
// carries the caption, the background and the frame buttons.
#include "session/programframe.h"

namespace lumora::memberdesk {

class MainWindow : public session::ProgramFrame {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
};

} // namespace lumora::memberdesk
