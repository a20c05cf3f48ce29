#pragma once
// The month-end settlement windows that the main window opens as child windows.
class QWidget;

namespace lumora::storekeeper {

QWidget *MakeSettlementForm();      // 结算管理: compute, remove lines, save, print
QWidget *MakeSettlementQueryForm(); // 结算查询: list, lines, void, print

} // namespace lumora::storekeeper
