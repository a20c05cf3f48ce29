#pragma once
// The table pickers of the cash desk: moving a bill to a free table ("转台"), merging another
// table's bill into this one ("合台"), moving chosen lines to another table's bill ("单品转台") and
// copying another table's bill into this one ("复制账单").
#include <QString>
#include <QStringList>

class QWidget;

namespace lumora::frontcounter {

// Each opens its dialog fresh and modally over parent, with its values handed and its list
// filled, and answers whether the operation was carried out.
bool RunMoveDialog(const QString &tableKey, const QString &tableNumber, const QString &billKey,
                   QWidget *parent);
bool RunMergeDialog(const QString &tableKey, const QString &tableNumber, const QString &billKey,
                    QWidget *parent);
bool RunLineMoveDialog(const QString &tableKey, const QString &tableNumber, const QString &billKey,
                       const QStringList &lineKeys, const QStringList &itemNames, const QStringList &itemKeys,
                       QWidget *parent);
bool RunCopyBillDialog(const QString &tableKey, const QString &tableNumber, const QString &billKey,
                       QWidget *parent);

} // namespace lumora::frontcounter
