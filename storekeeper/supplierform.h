#pragma once
// 采购管理: the purchasing window. It lists the suppliers of a category with their payable balances,
// adds, edits and deletes suppliers through their dialogs, and opens the payment windows for the
// supplier of its current row; each of them searches it again when it changed something.
class QWidget;

namespace lumora::storekeeper {

QWidget *MakeSupplierForm(); // 采购管理

} // namespace lumora::storekeeper
