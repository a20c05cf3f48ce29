#pragma once
// The storeroom's master-data windows that the main window opens as child windows: the storerooms
// of each user and the shared ones, the item categories, the items and the settlement day and time.
class QWidget;

namespace lumora::storekeeper {

QWidget *MakeStoreroomAccessForm(); // 库房管理
QWidget *MakeCategoryForm();        // 商品类别
QWidget *MakeItemForm();            // 商品管理
QWidget *MakeSettlementClockForm(); // 结算时间设置

} // namespace lumora::storekeeper
