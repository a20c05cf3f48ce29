/*
 * Supplies the common parts of a picking form as free functions that work on widgets the form
 * hands in. The functions keep no state; a form makes its buttons before the layout, because
 * LayOutPicker takes them as a parameter.
 */
#include "masterdata/pickerframe.h"

#include "platform/controls.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lumora::masterdata {

void SetUpPickerControls(QComboBox *names, const QString &namesName, QComboBox *keys, const QString &keysName,
                         QTreeWidget *entries) {
    names->setObjectName(namesName);
    names->setEditable(false);
    keys->setObjectName(keysName);
    keys->hide();
    entries->setObjectName(QStringLiteral("ListView2"));
    entries->setRootIsDecorated(false);
    entries->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

PickerButtons MakePickerButtons(QWidget *form) {
    // The lower-case c of "command3" matters: Qt compares object names case-sensitively.
    PickerButtons b{platform::NamedButton(QStringLiteral("command3"), QStringLiteral(">>"), form),
                    platform::NamedButton(QStringLiteral("Command5"), QStringLiteral("<<"), form),
                    platform::NamedButton(QStringLiteral("Command4"), QStringLiteral("退出"), form)};
    QObject::connect(b.quit, &QPushButton::clicked, form, [form] { platform::CloseForm(form); });
    return b;
}

void LayOutPicker(QWidget *form, QLabel *caption, QComboBox *names, const PickerButtons &buttons,
                  QLayout *left, int leftStretch, QLayout *right, int rightStretch) {
    auto *top = new QHBoxLayout;
    top->addWidget(caption);
    top->addWidget(names, 1);
    top->addStretch(2);
    top->addWidget(buttons.quit);
    auto *middle = new QVBoxLayout;
    // The stretches above and below hold the two buttons at mid-height between the columns.
    middle->addStretch();
    middle->addWidget(buttons.add);
    middle->addWidget(buttons.remove);
    middle->addStretch();
    auto *lists = new QHBoxLayout;
    // The button column has no stretch, so spare width goes to the outer columns: stretches 1 and
    // 3 give them a quarter and three quarters of it.
    lists->addLayout(left, leftStretch);
    lists->addLayout(middle);
    lists->addLayout(right, rightStretch);
    // This becomes the form's top-level layout, so the form must not have one yet; Qt does not
    // replace an existing layout.
    auto *layout = new QVBoxLayout(form);
    layout->addLayout(top);
    layout->addLayout(lists, 1);
}

} // namespace lumora::masterdata
