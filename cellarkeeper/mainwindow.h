#pragma once
// MDIForm1 of cellarkeeper, the bar's storeroom: the maximised frame in which every form opens as a
// maximised child window, one instance per item, after the rights check of its menu item (voucher
// entry and query 酒水入库, stocktake and its query 酒水盘点, the scope lists 酒水库房维护; the void in
// the queries asks 酒水单据作废). "退出系统" (menu or tool strip) closes every child and ends the program;
// "修改密码" opens the password dialog modally.
#include "session/menutable.h"
#include "session/programframe.h"

#include <QVector>

namespace lumora::cellarkeeper {

// What an item whose form is not there yet answers.
inline const QString kNotYetBuilt = QStringLiteral("该功能尚未完成！");

// The bar's function rights.
inline const char *const kRightVouchers = "rt000142";  // 酒水入库
inline const char *const kRightVoid = "rt000143";      // 酒水单据作废
inline const char *const kRightStocktake = "rt000144"; // 酒水盘点
inline const char *const kRightScope = "rt000145";     // 酒水库房维护

// The menu's rows, in order.
const QVector<session::MenuTableItem> &MenuItems();

class MainWindow : public session::ProgramFrame {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
};

} // namespace lumora::cellarkeeper
