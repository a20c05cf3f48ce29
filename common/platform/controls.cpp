#include "platform/controls.h"

#include <QBoxLayout>
#include <QDialog>
#include <QHBoxLayout>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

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

QComboBox *NamedList(const QString &objectName, QWidget *parent) {
    auto *list = new QComboBox(parent);
    list->setObjectName(objectName);
    return list;
}

QToolButton *NamedArrow(const QString &objectName, Qt::ArrowType arrow, QWidget *parent) {
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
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
