#pragma once
// frmsetup1: the address of the database server, key "IP" of section "数据库".
#include <QDialog>

class QLineEdit;

namespace lumora::session {

class ServerAddressDialog : public QDialog {
    Q_OBJECT
public:
    explicit ServerAddressDialog(QWidget *parent = nullptr);

private:
    void save();
    QLineEdit *address_;
};

} // namespace lumora::session
