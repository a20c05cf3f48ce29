#pragma once
// frmpwd: the signed-in user changes his or her own password.
#include <QDialog>

class QLineEdit;

namespace lumora::session {

class PasswordDialog : public QDialog {
    Q_OBJECT
public:
    explicit PasswordDialog(const QString &program, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void change();
    QLineEdit *old_, *new_, *confirm_;
    bool escCancels_;
};

} // namespace lumora::session
