/*
 * Sets up the storeroom program's main frame: the exit and password buttons, the status panels and
 * the menus. The menus are data, not code: one constant table lists their entries with caption,
 * names, right and the function that makes the form. The constructor adds the buttons and panels
 * first and then calls buildMenus, which hands the table to session::BuildMenuTable together with
 * the answer for unfinished items. A new form therefore needs its header included here and a row
 * in the table, and no new slot or handler.
 */
#include "storekeeper/mainwindow.h"

#include "storekeeper/paymentsreport.h"
#include "storekeeper/realtimestockreport.h"
#include "storekeeper/salesoutboundform.h"
#include "storekeeper/salesoutboundqueryform.h"
#include "storekeeper/settlementform.h"
#include "storekeeper/stockstatementform.h"
#include "storekeeper/stocktakeform.h"
#include "storekeeper/stocktakequeryform.h"
#include "storekeeper/storeforms.h"
#include "storekeeper/storeroomledgerform.h"
#include "storekeeper/suppliercategoryform.h"
#include "storekeeper/supplierform.h"
#include "storekeeper/unpaidreport.h"
#include "storekeeper/voucherform.h"
#include "storekeeper/voucherqueryform.h"

#include "session/menutable.h"

#include <QPushButton>

#include <functional>

namespace lumora::storekeeper {

namespace {

// The table is a function-local static, so it is built at the first call and then shared. The
// reference returned stays valid for as long as the frame runs, and callers may keep pointers into
// it because nothing changes the table afterwards.
const QVector<session::MenuTableItem> &items() {
    // A row reads: menu caption, menu name, item caption, item name, key and name of the right,
    // form factory, then up to two flags. A managing form and its query form carry the same right,
    // as 入库管理 and 入库查询 both do with rt000007, so granting one grants the other. The item names are
    // distinct and easy to mix up: "ckcx" is the transfer query and "ckcx2" the outbound query,
    // while "ckdz" is the sales outbound statement and "ckdz2" the outbound one. Rows with a null
    // caption have neither right nor factory.
    static const QVector<session::MenuTableItem> all = {
        {"业务管理", "jcsj", "入库管理", "ruku", "rt000007", "入库管理", MakeInboundForm},
        {"业务管理", "jcsj", "入库查询", "rkcx", "rt000007", "入库管理", MakeInboundQueryForm},
        {"业务管理", "jcsj", nullptr, "z", nullptr, nullptr, {}},
        {"业务管理", "jcsj", "调拨管理", "chuku", "rt000008", "调拨管理", MakeTransferForm},
        {"业务管理", "jcsj", "调拨查询", "ckcx", "rt000008", "调拨管理", MakeTransferQueryForm},
        {"业务管理", "jcsj", nullptr, "x1", nullptr, nullptr, {}},
        {"业务管理", "jcsj", "退货管理", "th", "rt000033", "退货管理", MakeReturnForm},
        {"业务管理", "jcsj", "退货查询", "thcx", "rt000033", "退货管理", MakeReturnQueryForm},
        {"业务管理", "jcsj", nullptr, "x2", nullptr, nullptr, {}},
        {"业务管理", "jcsj", "损耗管理", "sh", "rt000034", "损耗管理", MakeLossForm},
        {"业务管理", "jcsj", "损耗查询", "shcx", "rt000034", "损耗管理", MakeLossQueryForm},
        {"业务管理", "jcsj", nullptr, "x3", nullptr, nullptr, {}},
        {"业务管理", "jcsj", "出库管理", "ck", "rt000093", "出库管理", MakeOutboundForm},
        {"业务管理", "jcsj", "出库查询", "ckcx2", "rt000093", "出库管理", MakeOutboundQueryForm},
        {"业务管理", "jcsj", nullptr, "x4", nullptr, nullptr, {}},
        {"业务管理", "jcsj", "销售出库管理", "xiaoshouchukuguanli", "rt000119", "销售出库管理",
         MakeSalesOutboundForm},
        {"业务管理", "jcsj", "销售出库查询", "xiaoshouchukuchaxun", "rt000119", "销售出库管理",
         MakeSalesOutboundQueryForm},
        {"业务管理", "jcsj", nullptr, "x11", nullptr, nullptr, {}},
        {"业务管理", "jcsj", "倒推出库管理", "daotuichukuguanli", "rt000133", "倒推出库管理",
         MakeDerivedOutboundForm},
        {"业务管理", "jcsj", "倒推出库查询", "daotuichukuchaxun", "rt000133", "倒推出库管理",
         MakeDerivedOutboundQueryForm},
        {"业务管理", "jcsj", nullptr, "x13", nullptr, nullptr, {}},
        {"业务管理", "jcsj", "盘点管理", "pd", "rt000009", "盘点管理", MakeStocktakeForm},
        {"业务管理", "jcsj", "盘点查询", "pdcx", "rt000009", "盘点管理", MakeStocktakeQueryForm},
        {"业务管理", "jcsj", nullptr, "x5", nullptr, nullptr, {}},
        {"业务管理", "jcsj", "退出系统", "chuichu", nullptr, nullptr, {}},
        {"结算管理", "jiesuanguanli", "结算管理", "jiesuanguanli1", "rt000131", "结算管理",
         MakeSettlementForm},
        {"结算管理", "jiesuanguanli", "结算查询", "jiesuanchaxun", "rt000131", "结算管理",
         MakeSettlementQueryForm},
        {"采购管理", "gys", "采购管理", "ghs1", "rt000130", "采购管理", MakeSupplierForm},
        {"报表管理", "dzbb", "入库对帐", "rkdz", "rt000134", "对帐报表", MakeInboundStatement},
        {"报表管理", "dzbb", "调拨对帐", "dbdz", "rt000134", "对帐报表", MakeTransferStatement},
        {"报表管理", "dzbb", "退货对帐", "thdz", "rt000134", "对帐报表", MakeReturnStatement},
        {"报表管理", "dzbb", "损耗对帐", "shdz", "rt000134", "对帐报表", MakeLossStatement},
        {"报表管理", "dzbb", "出库对帐", "ckdz2", "rt000134", "对帐报表", MakeOutboundStatement},
        {"报表管理", "dzbb", "销售出库对帐", "ckdz", "rt000134", "对帐报表", MakeSalesOutboundStatement},
        {"报表管理", "dzbb", "倒推出库对账", "daotuichukuduizhang", "rt000134", "对帐报表",
         MakeDerivedOutboundStatement},
        {"报表管理", "dzbb", "盘点对帐", "pddz", "rt000134", "对帐报表", MakeStocktakeStatement},
        {"报表管理", "dzbb", "单据查询", "djcx", "rt000134", "对帐报表", MakeVoucherStatement},
        {"报表管理", "dzbb", "结算对账", "jiesuanduizhang", "rt000134", "对帐报表", {}, true},
        {"报表管理", "dzbb", "供货对账", "gonghuoduizhang", nullptr, nullptr, {}, true, false},
        {"报表管理", "dzbb", "退货对账", "tuihuoduizhang", nullptr, nullptr, {}, true, false},
        {"报表管理", "dzbb", nullptr, "x6", nullptr, nullptr, {}},
        {"报表管理", "dzbb", "未付款报表", "weifukuanduizhang", "rt000135", "付款报表", MakeUnpaidReport},
        {"报表管理", "dzbb", "已付款报表", "yifukuanduizhang", "rt000135", "付款报表", MakePaymentsReport},
        {"报表管理", "dzbb", nullptr, "x7", nullptr, nullptr, {}},
        {"报表管理", "dzbb", "实时库存", "sskc", "rt000136", "实时库存", MakeRealtimeStockReport},
        {"报表管理", "dzbb", "库房台帐", "kfrb", "rt000038", "库存报表", MakeStoreroomLedgerForm},
        {"基础数据", "spgl", "商品类别", "splb", "rt000138", "商品管理", MakeCategoryForm},
        {"基础数据", "spgl", "商品管理", "spgl1", "rt000138", "商品管理", MakeItemForm},
        {"基础数据", "spgl", nullptr, "x14", nullptr, nullptr, {}},
        {"基础数据", "spgl", "库房管理", "kufangguanli", "rt000139", "库房管理", MakeStoreroomAccessForm},
        {"基础数据", "spgl", nullptr, "x10", nullptr, nullptr, {}},
        {"基础数据", "spgl", "供应商类别", "gyslb", "rt000140", "供应商类别管理", MakeSupplierCategoryForm},
        {"基础数据", "spgl", nullptr, "x15", nullptr, nullptr, {}},
        {"基础数据", "spgl", "结算时间设置", "jiesuanshijianshezhi", "rt000141", "结算时间设置",
         MakeSettlementClockForm},
    };
    return all;
}

} // namespace

// The two strings given to the base are the program's name and the frame's object name. The same
// program name is passed to StartWithSignIn in main, so change both together.
MainWindow::MainWindow(QWidget *parent)
    : ProgramFrame(QStringLiteral("storekeeper"), QStringLiteral("MDIForm1"), parent) {
    QPushButton *exit = addFrameButton(QStringLiteral("Command18"), QStringLiteral("退出系统"));
    // Exit goes through QWidget::close and not through a direct quit, so the frame's close event
    // still runs and can still be refused there.
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    addPasswordButton(QStringLiteral("Command6"), QStringLiteral("修改密码"));
    addStatusPanels(QStringLiteral("Lumora餐饮管理软件 库房管理 版本 ") + session::SuiteVersion());
    buildMenus();
}

// Runs once, from the constructor. Only the message for unfinished items is set; every other rule
// keeps the default that MenuTableRules gives it.
void MainWindow::buildMenus() {
    session::MenuTableRules rules;
    rules.notBuiltMessage = kNotYetBuilt;
    session::BuildMenuTable(this, items(), rules);
}

} // namespace lumora::storekeeper
