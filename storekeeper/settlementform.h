#pragma once
// The month-end settlement windows that the main window opens as child windows.
#include <QStringList>

class QWidget;

namespace lumora::storekeeper {

QWidget *MakeSettlementForm();      // 结算管理: compute, remove lines, save, print
QWidget *MakeSettlementQueryForm(); // 结算查询: list, lines, void, print

// The columns both windows show a settlement's lines in: their captions and widths in twips.
const QStringList &SettlementLineCaptions();
int SettlementLineWidth(int column);

} // namespace lumora::storekeeper
