#pragma once
// The reason chooser of the return and gift dialogs: the names (Combo1) and, hidden beside them
// entry for entry, the keys (Combo2); choosing a name chooses its key.
#include "dining/returns.h"

#include <QVector>

class QComboBox;
class QWidget;

namespace lumora::frontcounter {

struct ReasonLists {
    QComboBox *names;
    QComboBox *keys;
};
ReasonLists MakeReasonLists(QWidget *dialog);
void FillReasonLists(const ReasonLists &lists, const QVector<dining::LineReason> &reasons);

} // namespace lumora::frontcounter
