#pragma once
// The one rule by which the desk's windows change their own boxes and lists: a change the program
// makes runs the same handling as a user's (the control's own change signal carries it), and
// writing the text a box already holds, or selecting the entry a list already has selected, is no
// change and runs nothing. Chains between boxes and lists (a level list puts its value into a rate
// box, a reload writes the stored rate back) end by themselves under it; no signal is ever blocked.
#include <QComboBox>
#include <QLineEdit>
#include <QString>

namespace lumora::frontcounter {

// Answers whether the text changed.
inline bool ChangeText(QLineEdit *box, const QString &text) {
    if (box->text() == text)
        return false;
    box->setText(text);
    return true;
}

// Answers whether the selection changed; a position outside the list changes nothing.
inline bool ChangeSelection(QComboBox *list, int position) {
    if (position < 0 || position >= list->count() || list->currentIndex() == position)
        return false;
    list->setCurrentIndex(position);
    return true;
}

} // namespace lumora::frontcounter
