/*
 * Shows the server address stored in config.ini and writes the trimmed entry back on 确定. A blank
 * entry is refused with a message and leaves both the file and the dialog as they were.
 */
#include "session/serveraddressdialog.h"

#include "db/settings.h"
#include "platform/messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumora::session {

ServerAddressDialog::ServerAddressDialog(QWidget *parent) : QDialog(parent), address_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("frmsetup1"));
    setWindowTitle(QStringLiteral("设置数据库服务器IP"));
    // Integer arithmetic: 267 + 40 by 99 + 30, so 307 × 129.
    setFixedSize(4005 / 15 + 40, 1485 / 15 + 30);
    auto *label = new QLabel(QStringLiteral("服务器IP"), this);
    label->setObjectName(QStringLiteral("Label1"));
    address_->setObjectName(QStringLiteral("Text1"));
    auto *ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("Command4"));
    // Being the default button, it answers Enter pressed in the address box.
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("Command3"));
    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(address_);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);

    QString value;
    db::ReadIni(db::kSectionDatabase, QStringLiteral("IP"), value);
    address_->setText(value);
    connect(ok, &QPushButton::clicked, this, &ServerAddressDialog::save);
    // Esc takes the same way out through QDialog's own key handling, and nothing is written.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ServerAddressDialog::save() {
    const QString value = address_->text().trimmed();
    // Tested after trimming, so an entry of blanks alone counts as empty.
    if (value.isEmpty()) {
        platform::ShowMessage(QStringLiteral("请输入服务器IP"), QStringLiteral("信息"), this);
        return;
    }
    db::WriteIni(db::kSectionDatabase, QStringLiteral("IP"), value);
    accept();
}

} // namespace lumora::session
