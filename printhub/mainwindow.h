#pragma once
// The window of printhub, the print service: it polls the print queue and prints every ticket. It starts without a sign-in; its controls come with their own
// parts, the window carries the caption and the program's picture.
#include <QMainWindow>

namespace lumora::printhub {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
};

} // namespace lumora::printhub
