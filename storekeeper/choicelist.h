#pragma once
// The two-list pickers of the storeroom's master-data windows: a report list with one column whose
// entries show a name and carry a key, "<<" copying the selected candidates to the chosen list (a
// key already there is not added twice) and ">>" removing the selected chosen entries.
#include "stock/catalogue.h"

#include <QStringList>
#include <QVector>

class QTreeWidget;
class QWidget;

namespace lumora::storekeeper {

QTreeWidget *MakeChoiceList(const QString &objectName, const QString &header, int twips, QWidget *parent);
void FillChoices(QTreeWidget *list, const QVector<stock::Choice> &choices);
// Copies the selected entries of from, in its order, to the end of to, skipping keys to holds.
void AddSelected(QTreeWidget *from, QTreeWidget *to);
void RemoveSelected(QTreeWidget *list);
QStringList ChoiceKeys(const QTreeWidget *list);

} // namespace lumora::storekeeper
