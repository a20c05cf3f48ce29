#include "platform/controls.h"

#include <QBoxLayout>
#include <QDialog>
#include <QHBoxLayout>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace lumora::platform {

QLabel *NamedLabel(const QString &objectName, const QString &text, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    return label;
}

QPushButton *NamedButton(const QString &objectName, const QString &caption, QWidget *parent) {
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    return button;
}

QLineEdit *NamedBox(const QString &objectName, QWidget *parent) {
    auto *box = new QLineEdit(parent);
    box->setObjectName(objectName);
    return box;
}

void CloseForm(QWidget *form) {
    if (form->parentWidget() && form->parentWidget()->inherits("QMdiSubWindow"))
        form->parentWidget()->close();
    else
        form->close();
}

QPushButton *AddConfirmRow(QDialog *dialog, QBoxLayout *layout, const QString &okName,
                           const QString &cancelName) {
    auto *row = new QHBoxLayout;
    row->addStretch();
    QPushButton *ok = NamedButton(okName, QStringLiteral("确认"), dialog);
    QPushButton *cancel = NamedButton(cancelName, QStringLiteral("取消"), dialog);
    ok->setDefault(true);
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return ok;
}

} // namespace lumora::platform
