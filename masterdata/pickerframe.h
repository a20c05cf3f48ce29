#pragma once
// The frame the two picking forms share (促销管理, 特殊商品): a drop-down of names over a hidden twin of
// their keys, a list of picked entries of which several may be selected, the buttons ">>" (command3),
// "<<" (Command5) and "退出" (Command4, which closes the form), and the layout: the caption, the names and
// "退出" on top; below, the left column, ">>" and "<<" stacked between, the right column.
#include <QString>

class QComboBox;
class QLabel;
class QLayout;
class QPushButton;
class QTreeWidget;
class QWidget;

namespace lumora::masterdata {

struct PickerButtons {
    QPushButton *add, *remove, *quit;
};

// Names the drop-downs and the entries, hides the keys and lets several entries be selected.
void SetUpPickerControls(QComboBox *names, const QString &namesName, QComboBox *keys, const QString &keysName,
                         QTreeWidget *entries);
// The three buttons of form; "退出" closes it.
PickerButtons MakePickerButtons(QWidget *form);
// Lays the form out; the columns share the width in the ratio of their stretches.
void LayOutPicker(QWidget *form, QLabel *caption, QComboBox *names, const PickerButtons &buttons,
                  QLayout *left, int leftStretch, QLayout *right, int rightStretch);

} // namespace lumora::masterdata
