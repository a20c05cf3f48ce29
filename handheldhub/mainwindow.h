#pragma once
// The window of handheldhub, the hub of the wireless handheld ordering terminals. It starts without a sign-in; its controls come with their own
// parts, the window carries the caption and the program's picture.
#include <QMainWindow>

namespace lumora::handheldhub {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
};

} // namespace lumora::handheldhub
