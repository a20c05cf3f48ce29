#pragma once
// The upload window of mallupload: the day's sales and cashier files sent to the mall's host.
#include <QWidget>

class QDateEdit;
class QPushButton;

namespace lumora::mallupload {

// The program's window, as main shows it after connecting to the database of config.ini.
QWidget *MakeUploadWindow();

// frmLogin: the business day to send (yesterday at first), 收银数据, 销售数据 and 退出. Each button
// runs its file to the end before the window takes the next press.
class UploadWindow : public QWidget {
    Q_OBJECT
public:
    explicit UploadWindow(QWidget *parent = nullptr);

private:
    void upload(int kind);

    QDateEdit *date_;
    QPushButton *cashier_;
    QPushButton *sales_;
    QPushButton *quit_;
};

} // namespace lumora::mallupload
