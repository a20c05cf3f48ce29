#pragma once
// The named controls of the forms: every label, button and edit box a form or a test finds carries
// its control name ("Label5", "Command2", "Text1") as its object name.
#include <QString>
#include <Qt>

class QBoxLayout;
class QComboBox;
class QDateEdit;
class QTimeEdit;
class QToolButton;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace lumora::platform {

QLabel *NamedLabel(const QString &objectName, const QString &text, QWidget *parent);
QPushButton *NamedButton(const QString &objectName, const QString &caption, QWidget *parent);
QLineEdit *NamedBox(const QString &objectName, QWidget *parent);
QComboBox *NamedList(const QString &objectName, QWidget *parent);
// The date and time pickers of every window: a date in the long-date display ("2026年12月31日") with
// its calendar, a time of day as "HH:mm:ss"; typed text is read in the form shown.
QDateEdit *NamedDateBox(const QString &objectName, QWidget *parent);
QTimeEdit *NamedTimeBox(const QString &objectName, QWidget *parent);

// Keeps box at least wide enough to show text whole in its font (its frame and margins too),
// whatever its layout leaves it.
void FitBoxToText(QLineEdit *box, const QString &text);
// The width box needs to show text whole: the text in its font, the edit's margins, its frame.
int BoxWidthForText(const QLineEdit *box, const QString &text);

// Lets a layout narrow button down to its caption and the style's margins when its row has no room
// for the style's least width of a button (80 pixels in Fusion); with room it keeps that width.
void LetButtonNarrowToCaption(QPushButton *button);

// One arrow of a spinner (the up or the down half of "UpDown1"); it takes no focus.
QToolButton *NamedArrow(const QString &objectName, Qt::ArrowType arrow, QWidget *parent);

// The row of a dialog's "确认" (okName, the default button) and "取消" (cancelName, which rejects the
// dialog), at the right end of a row added to layout; answers "确认", which the dialog connects.
QPushButton *AddConfirmRow(QDialog *dialog, QBoxLayout *layout,
                           const QString &okName = QStringLiteral("Command1"),
                           const QString &cancelName = QStringLiteral("Command2"));

// "退出" of a form: inside a main window the form sits in a child window, which goes with it.
void CloseForm(QWidget *form);

} // namespace lumora::platform
