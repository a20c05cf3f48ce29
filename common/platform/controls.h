#pragma once
// The named controls of the forms: every label, button and edit box a form or a test finds carries
// its control name ("Label5", "Command2", "Text1") as its object name.
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace lumora::platform {

QLabel *NamedLabel(const QString &objectName, const QString &text, QWidget *parent);
QPushButton *NamedButton(const QString &objectName, const QString &caption, QWidget *parent);
QLineEdit *NamedBox(const QString &objectName, QWidget *parent);

// "退出" of a form: inside a main window the form sits in a child window, which goes with it.
void CloseForm(QWidget *form);

} // namespace lumora::platform
