#pragma once
// 供应商类别: the supplier categories: the list of all, a new one, a rename, and the delete of one that
// no supplier has.
class QWidget;

namespace lumora::storekeeper {

QWidget *MakeSupplierCategoryForm(); // 供应商类别

} // namespace lumora::storekeeper
