#pragma once
// The statements of the three base-data lists of insightdesk (menu items, menu categories, cooking
// methods) and what their workbooks write. No widget here: the forms in baselists.h run these, the
// queries on a report's worker thread, and only show what they answer. Every value is bound.
#include "report/reportrun.h"
#include "report/workbook.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace lumora::insightdesk {

// The base names of the lists' workbook templates (common/report/workbooktemplates.cpp).
inline const QString kItemListWorkbook = QStringLiteral("商品列表");
inline const QString kCategoryListWorkbook = QStringLiteral("商品类列表");
inline const QString kMethodListWorkbook = QStringLiteral("制作方法");

// The kind of category the lists show: menu categories, never the storeroom's raw materials.
inline const QString kMenuCategory = QStringLiteral("商品类");

// The menu categories for the item list's tick list: usrfnbr, usname, usorder in display order.
report::RunResult ReadItemCategories();

// The item list's filters as the query takes them.
struct ItemListFilter {
    QString search;                   // the name box as typed; trimmed here, blanks alone still filter
    QString type;                     // "正式菜" / "临时菜"; empty (or "--全部--") for every type
    QString visibility;               // "可见" / "隐藏"; empty (or "--全部--") for both
    report::TickSelection categories; // every entry ticked: no category condition
};

// The items of menu categories under the filter, by category display order: usname, spname_cn,
// spname_en, spunit, spunit2, spprice, spyxnum, spzjnum, sptype, spkjflag. The search keeps an item
// whose Chinese name, pinyin code or number code contains it ("%" and "_" taken as typed).
report::RunResult ReadItems(const ItemListFilter &filter);

// Every menu category: usname, usorder, usggsl in display order.
report::RunResult ReadCategories();

struct MethodListFilter {
    QString code; // the code box as typed: the method's code equals it; a text that is no number finds none
    QString name; // the name box as typed: the name contains it
};

// The cooking methods under the filter, by code: zfrfnbr, zforder, zfname.
report::RunResult ReadMethods(const MethodListFilter &filter);

// The company's name from kovarin_qyxx (a NULL name reads as empty); a table without its row is
// refused with kNoListCompany.
inline const QString kNoListCompany = QStringLiteral("找不到公司信息，不能打印！");
QString ReadListCompanyName(QString *name);

// A tick list's choice as the workbook names it: "全部" when every entry is ticked (or the list is
// empty), otherwise the ticked names in list order joined by ",".
QString TickSummary(const report::TickSelection &selection);

// What follows "查询条件：" under the item list.
QString ItemListFilterText(const QString &search, const QString &type, const QString &visibility,
                           const report::TickSelection &categories);
// What follows "查询条件：" under the cooking-method list.
QString MethodListFilterText(const QString &code, const QString &name);

// The workbook of each list: rows are the grid's rows below its captions, as it shows them.
report::WorkbookFill ItemListWorkbook(const QString &company, const QDateTime &printed,
                                      std::vector<QStringList> rows, const QString &filterText,
                                      const QString &userName);
report::WorkbookFill CategoryListWorkbook(const QString &company, const QDateTime &printed,
                                          std::vector<QStringList> rows, const QString &userName);
report::WorkbookFill MethodListWorkbook(const QString &company, const QDateTime &printed,
                                        std::vector<QStringList> rows, const QString &filterText,
                                        const QString &userName);

} // namespace lumora::insightdesk
