#pragma once
// The window of mallupload, the daily upload of sales figures to the shopping mall. It starts without a sign-in; its controls come with their own
// parts, the window carries the caption and the program's picture.
#include <QMainWindow>

namespace lumora::mallupload {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
};

} // namespace lumora::mallupload
