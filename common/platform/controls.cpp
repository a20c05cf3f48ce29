#include "platform/controls.h"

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

} // namespace lumora::platform
