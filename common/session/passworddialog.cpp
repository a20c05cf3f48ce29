/*
 * Builds a fixed-size form of three masked boxes and hands their texts, with the key of the
 * signed-in user, to ChangeOwnPassword, which does the checking. The dialog closes as accepted
 * once that call answers OK. Any other answer is shown as it came and the boxes keep what was
 * typed, so the user can correct it and try again.
 */
#include "session/passworddialog.h"

#include "db/status.h"
#include "platform/messages.h"
#include "session/signin.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumora::session {

namespace {
QLineEdit *passwordBox(const char *name, QWidget *parent) {
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setEchoMode(QLineEdit::Password);
    return box;
}
} // namespace

PasswordDialog::PasswordDialog(const QString &program, QWidget *parent)
    : QDialog(parent), old_(passwordBox("Text1", this)), new_(passwordBox("Text2", this)),
      confirm_(passwordBox("Text3", this)), escCancels_(program == QLatin1String("frontcounter")) {
    setObjectName(QStringLiteral("frmpwd"));
    setWindowTitle(QStringLiteral("修改密码"));
    auto *form = new QFormLayout;
    const char *labels[] = {"原密码", "新密码", "确认密码"};
    QLineEdit *boxes[] = {old_, new_, confirm_};
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(QString::fromUtf8(labels[i]), this);
        // i counts from 0 but the control names from 1: 原密码 gets Label1, beside Text1.
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        form->addRow(label, boxes[i]);
    }
    auto *ok = new QPushButton(QStringLiteral("确认"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // Taken after both layouts are filled, since the hint comes from them. The larger of each
    // dimension wins: a hint of 240 × 170 gives 260 × 170.
    setFixedSize(sizeHint().expandedTo(QSize(260, 150)));
    old_->setFocus();
    connect(ok, &QPushButton::clicked, this, &PasswordDialog::change);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void PasswordDialog::keyPressEvent(QKeyEvent *event) {
    // Returning before the base class swallows Esc, which QDialog would turn into a reject. Other
    // keys still reach it, among them Enter for the default button.
    if (event->key() == Qt::Key_Escape && !escCancels_)
        return;
    QDialog::keyPressEvent(event);
}

void PasswordDialog::change() {
    const QString answer = ChangeOwnPassword(CurrentUser().key, old_->text(), new_->text(), confirm_->text());
    if (!db::IsOk(answer)) {
        platform::ShowMessage(answer, QStringLiteral("信息"), this);
        return;
    }
    platform::ShowMessage(QStringLiteral("新密码已经修改成功！"), QStringLiteral("信息"), this);
    accept();
}

} // namespace lumora::session
