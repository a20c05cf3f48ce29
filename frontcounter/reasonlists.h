#pragma once
// What the return and gift dialogs share: the item's name row, the reason chooser and the end of a
// confirmed write.
#include "db/connection.h"
#include "dining/lineedits.h"
#include "dining/returns.h"

#include <QString>
#include <QVector>

class QComboBox;
class QDialog;
class QGridLayout;
class QLineEdit;
class QWidget;

namespace lumora::frontcounter {

// The item's name on the grid's first row ("商品名称", Label2), read-only and never focused (Text2).
QLineEdit *AddItemNameRow(QWidget *dialog, QGridLayout *grid);

// The reason chooser: the names (Combo1) and, hidden beside them entry for entry, the keys (Combo2);
// choosing a name chooses its key.
struct ReasonLists {
    QComboBox *names;
    QComboBox *keys;
};
ReasonLists MakeReasonLists(QWidget *dialog);
void FillReasonLists(const ReasonLists &lists, const QVector<dining::LineReason> &reasons);

// The end of a confirmed return or gift. A refused write is shown, and a bill closed meanwhile ends the
// dialog with kBillClosedResult; a write that went through is traced under action with who let it
// through (a trace that fails is shown) and accepts the dialog.
void FinishAuthorisedWrite(QDialog *dialog, const db::Outcome &out, const QString &action,
                           const QString &billKey, const QString &lineKey,
                           const dining::Authoriser &authoriser);

} // namespace lumora::frontcounter
