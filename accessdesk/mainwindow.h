#pragma once
// MDIForm1 of accessdesk, the rights administration: its menus open the editor of organisation
// units, the user window and the editor of user groups as maximised child windows. Which menus it
// offers is settled once, when it opens, by the signed-in user's rights; a menu the user may not use
// is hidden without a word.
#include "session/programframe.h"

namespace lumora::accessdesk {

class MainWindow : public session::ProgramFrame {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
};

} // namespace lumora::accessdesk
