/*
 * Sets up the main frame of masterdata and the table from which its menus are built. Each table
 * row pairs the menu texts and codes with a factory for the form it opens, and BuildMenuTable
 * receives the whole table together with one naming rule. Forms on the maintenance list pattern
 * come from a design function wrapped by list(), the item form is put together from two widgets,
 * and the rest have a maker or lambda of their own.
 */
#include "masterdata/mainwindow.h"

#include "masterdata/archiveform.h"
#include "masterdata/catalogueforms.h"
#include "masterdata/categoryform.h"
#include "masterdata/categorygroupform.h"
#include "masterdata/companyform.h"
#include "masterdata/floorforms.h"
#include "masterdata/itemform.h"
#include "masterdata/itemmethodsform.h"
#include "masterdata/layoutform.h"
#include "masterdata/printerforms.h"
#include "masterdata/promotionform.h"
#include "masterdata/reasonforms.h"
#include "masterdata/speciallistform.h"
#include "session/menutable.h"

#include <QMdiArea>
#include <QVBoxLayout>

namespace lumora::masterdata {

namespace {

// The item form, with the item's own cooking methods beside its list, following its current row.
QWidget *makeItemForm() {
    // The methods panel lives inside an area that the item form provides, so it is shown and
    // destroyed with that form. Without margins it fills the area to its edges.
    auto *form = new ItemForm;
    auto *methods = new ItemMethodsForm(form->methodPanelArea());
    auto *layout = new QVBoxLayout(form->methodPanelArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(methods);
    // The signal carries the key alone; the name is read from the form at that moment. With
    // methods as the context object, the connection ends when the panel is destroyed.
    QObject::connect(form, &ItemForm::currentItemChanged, methods,
                     [form, methods](const QString &key) { methods->setItem(key, form->currentItemName()); });
    // The constructor of ItemForm has already run when the connection is made, so a signal sent
    // from there was missed. This call gives the panel the item that is current now.
    methods->setItem(form->currentItemKey(), form->currentItemName());
    return form;
}

// A form of the maintenance list pattern.
std::function<QWidget *()> list(ListFormDesign (*design)()) {
    // The lambda keeps the function pointer and calls it at each opening, so every form gets a
    // fresh ListFormDesign of its own.
    return [design] { return new MaintenanceListForm(design()); };
}

const QVector<session::MenuTableItem> &items() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. A row with {} at its end has no form to open: the rows without a caption and "退出系统".
    // Rows may share a code, as "商品类别" and "类别分组" share rt000084.
    static const QVector<session::MenuTableItem> all = {
        {"商品管理", "jcsj", "商品类别", "spl", "rt000084", "进入商品类别", [] { return new CategoryForm; }},
        {"商品管理", "jcsj", "类别分组", "lbfz", "rt000084", "进入商品类别",
         [] { return new CategoryGroupForm; }},
        {"商品管理", "jcsj", nullptr, "zz", nullptr, nullptr, {}},
        {"商品管理", "jcsj", "商品管理", "sp", "rt000039", "进入商品管理", makeItemForm},
        {"商品管理", "jcsj", "推荐商品", "tjsp", nullptr, nullptr,
         [] { return OpenSpecialList(QStringLiteral("推荐商品")); }},
        {"商品管理", "jcsj", "特价商品", "tjp", nullptr, nullptr,
         [] { return OpenSpecialList(QStringLiteral("特价商品")); }},
        {"商品管理", "jcsj", "沽清商品", "gqsp", nullptr, nullptr,
         [] { return OpenSpecialList(QStringLiteral("沽清商品")); }},
        {"商品管理", "jcsj", nullptr, "g", nullptr, nullptr, {}},
        {"商品管理", "jcsj", "退出系统", "chuichu", nullptr, nullptr, {}},
        {"打印管理", "dyj", "打印机", "dyj1", "rt000041", "进入打印机管理", MakePrinterForm},
        {"打印管理", "dyj", nullptr, "d", nullptr, nullptr, {}},
        {"打印管理", "dyj", "单据设置", "djdy", "rt000085", "进入单据设置", MakeTicketPrintForm},
        {"部门管理", "c", "部门管理", "fkf", "rt000042", "进入部门管理", MakeDepartmentForm},
        {"传菜部", "z", "传菜部", "ccb", "rt000043", "进入传菜部管理", OpenPassStationForm},
        {"区域管理", "sydgl", "区域管理", "syd", "rt000044", "进入区域管理", OpenAreaForm},
        {"区域管理", "sydgl", "区域分组", "qyfz", "rt000044", "进入区域管理", OpenAreaGroupForm},
        {"台位管理", "thgl", "台位管理", "th", "rt000045", "进入台位管理", OpenTableForm},
        {"台位管理", "thgl", "PC台位方案", "twfa", "rt000074", "台位方案", OpenPcLayoutForm},
        {"台位管理", "thgl", "PDA台位方案", "pdatwfa", "rt000086", "进入PDA台位方案管理", OpenPdaLayoutForm},
        {"退菜原因", "qxcyy", "退菜原因", "tcyy", "rt000059", "进入退菜原因", list(ReturnReasonsDesign)},
        {"赠送原因", "zsyy", "赠送原因", "zengsong", "rt000087", "进入赠送原因", list(GiftReasonsDesign)},
        {"做法管理", "zfkw", "做法管理", "zf", "rt000060", "进入做法管理", list(CookingMethodsDesign)},
        {"单位管理", "dwgl", "单位管理", "danwei", "rt000061", "进入单位管理", list(UnitsDesign)},
        {"折扣管理", "zkgl", "折扣管理", "zhekou", "rt000088", "进入折扣管理", list(DiscountLevelsDesign)},
        {"促销管理", "cxgl", "促销类别", "cxlb", "rt000089", "进入促销类别管理", list(PromotionTypesDesign),
         true},
        {"促销管理", "cxgl", "促销管理", "cxspgl1", "rt000090", "进入促销管理",
         [] { return OpenPromotionAssignments(); }},
        {"数据转移", "sjzy", "数据转移", "zy", "rt000081", "转移至历史库",
         [] { return OpenArchiveTransfer(); }},
        {"企业信息", "qy", "企业信息", "qyxx", "rt000047", "进入企业信息管理",
         [] { return new CompanyForm; }},
    };
    return all;
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : ProgramFrame(QStringLiteral("masterdata"), QStringLiteral("MDIForm1"), parent) {
    addPasswordButton(QStringLiteral("Command4"));
    addSignOutButton(QStringLiteral("Command18"));
    addStatusPanels(QStringLiteral("Lumora餐饮管理软件 基础资料管理 版本 ") + session::SuiteVersion());
    buildMenus();
}

void MainWindow::buildMenus() {
    session::MenuTableRules rules;
    // The three special lists share one form: opening one replaces another.
    rules.childName = [](const QString &control) {
        // With these names "tjsp" and "gqsp" both become "特殊商品", while "sp" stays "sp". The
        // controls tested here must match the fourth text of their rows in items(); a control
        // renamed there alone would get a child name of its own.
        const bool special = control == QLatin1String("tjsp") || control == QLatin1String("tjp") ||
                             control == QLatin1String("gqsp");
        return special ? QStringLiteral("特殊商品") : control;
    };
    session::BuildMenuTable(this, items(), rules);
}

} // namespace lumora::masterdata
