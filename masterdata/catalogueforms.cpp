#include "masterdata/catalogueforms.h"

#include "masterdata/cataloguetables.h"

namespace lumora::masterdata {

ListFormDesign CookingMethodsDesign() {
    ListFormDesign s;
    s.formName = QStringLiteral("做法");
    s.caption = QStringLiteral("做法管理");
    s.table = CookingMethodsTable();
    s.boxes = {{QStringLiteral("Text11"), QStringLiteral("名称"), QString()},
               {QStringLiteral("Text1"), QStringLiteral("编码"), QStringLiteral("1")}};
    s.columns = {{QStringLiteral("编号"), 0}, {QStringLiteral("名称"), 9900}, {QStringLiteral("编码"), 4000}};
    s.emptyNameMessage = QStringLiteral("名称不可为空！");
    return s;
}

ListFormDesign UnitsDesign() {
    ListFormDesign s;
    s.formName = QStringLiteral("单位");
    s.caption = QStringLiteral("单位管理");
    s.table = UnitsTable();
    s.boxes = {{QStringLiteral("Text11"), QStringLiteral("单位名称"), QString()}};
    s.columns = {{QStringLiteral("编号"), 0}, {QStringLiteral("名称"), 14000}};
    s.emptyNameMessage = QStringLiteral("名称不可为空");
    s.focusNameOnNew = true;
    return s;
}

ListFormDesign PromotionTypesDesign() {
    ListFormDesign s;
    s.formName = QStringLiteral("促销类别");
    s.caption = QStringLiteral("促销类别");
    s.table = PromotionTypesTable();
    s.boxes = {{QStringLiteral("Text11"), QStringLiteral("名称"), QString()}};
    s.columns = {{QStringLiteral("编号"), 0}, {QStringLiteral("名称"), 14000}};
    s.emptyNameMessage = QStringLiteral("名称不可为空");
    return s;
}

} // namespace lumora::masterdata
