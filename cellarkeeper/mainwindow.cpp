/*
 * Holds the bar's menu as a table and builds the main frame around it. A row joins a menu, an item
 * with its key, the right it asks for and the factory of the form it opens. The constructor adds
 * the two tool buttons and the status panels, then hands the table to BuildMenuTable, so a further
 * form needs a row here and no new menu code.
 */
#include "cellarkeeper/mainwindow.h"

#include "cellarkeeper/barstatementform.h"
#include "cellarkeeper/queryforms.h"
#include "cellarkeeper/scopeform.h"
#include "cellarkeeper/stocktakeform.h"
#include "cellarkeeper/voucherform.h"

#include <QPushButton>

namespace lumora::cellarkeeper {

// The rows are built on the first call and live until the program ends, so the returned reference
// stays valid. The key "ruku" is also what BarQueryForm::copyCurrent opens the entry form under,
// so the two must change together.
const QVector<session::MenuTableItem> &MenuItems() {
    // The statements' rows get their forms from the statements' module.
    static const QVector<session::MenuTableItem> all = {
        {"单据管理", "jcsj", "单据录入", "ruku", kRightVouchers, "酒水入库", MakeVoucherForm},
        {"单据管理", "jcsj", "单据查询", "rkcx", kRightVouchers, "酒水入库", MakeVoucherQueryForm},
        {"单据管理", "jcsj", nullptr, "z", nullptr, nullptr, {}},
        {"单据管理", "jcsj", "退出系统", "chuichu", nullptr, nullptr, {}},
        {"盘点管理", "pdgl", "盘点管理", "pd", kRightStocktake, "酒水盘点", MakeStocktakeForm},
        {"盘点管理", "pdgl", "盘点查询", "pdcx", kRightStocktake, "酒水盘点", MakeStocktakeQueryForm},
        {"库房对帐", "kfdz", "入库对帐", "rkdz", nullptr, nullptr, MakeBarInboundStatement},
        {"库房对帐", "kfdz", "退库对帐", "ckdz", nullptr, nullptr, MakeBarReturnStatement},
        {"库房对帐", "kfdz", "盘点对帐", "pddz", nullptr, nullptr, MakeBarStocktakeStatement},
        {"基础数据", "jcsja", "库房维护", "kfwh", kRightScope, "酒水库房维护", MakeStoreroomScopeForm},
        {"基础数据", "jcsja", "类别维护", "lbwh", kRightScope, "酒水库房维护", MakeCategoryScopeForm},
    };
    return all;
}

MainWindow::MainWindow(QWidget *parent)
    : ProgramFrame(QStringLiteral("cellarkeeper"), QStringLiteral("MDIForm1"), parent) {
    addPasswordButton(QStringLiteral("Command6"), QStringLiteral("修改密码"));
    QPushButton *exit = addFrameButton(QStringLiteral("Command18"), QStringLiteral("退出系统"));
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    addStatusPanels(QStringLiteral("Lumora餐饮管理软件 酒水库房 版本 ") + session::SuiteVersion());
    session::MenuTableRules rules;
    rules.notBuiltMessage = kNotYetBuilt;
    session::BuildMenuTable(this, MenuItems(), rules);
}

} // namespace lumora::cellarkeeper
