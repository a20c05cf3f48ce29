/*
 * Describes three list forms as data: each function fills a ListFormDesign with its table from
 * reasontables.h, its edit boxes and its grid columns. The boxes stand in the order of the table's
 * edited fields and the columns in the order of its select, key first, so a change to either side
 * must be made on both.
 */
#include "masterdata/reasonforms.h"

#include "masterdata/reasontables.h"

namespace lumora::masterdata {

ListFormDesign ReturnReasonsDesign() {
    ListFormDesign s;
    s.formName = QStringLiteral("退菜原因");
    s.caption = QStringLiteral("退菜原因");
    s.table = ReturnReasonsTable();
    // The chosen value fills the utchengben = ? of the table's select, so the grid shows one
    // reason type at a time.
    s.chooser = {QStringLiteral("Combo1"),
                 QStringLiteral("原因类型"),
                 {QStringLiteral("无成本"), QStringLiteral("有成本")}};
    s.boxes = {
        {QStringLiteral("Text11"), QStringLiteral("原因名称"), QString()},
        {QStringLiteral("Text1"), QStringLiteral("编码"), QString(), QStringLiteral("编码不可为空！")}};
    s.columns = {
        {QStringLiteral("编号"), 0}, {QStringLiteral("原因名称"), 10000}, {QStringLiteral("编码"), 4000}};
    s.emptyNameMessage = QStringLiteral("原因名称不可为空！");
    return s;
}

ListFormDesign GiftReasonsDesign() {
    ListFormDesign s;
    s.formName = QStringLiteral("赠送原因");
    s.caption = QStringLiteral("赠送原因");
    s.table = GiftReasonsTable();
    s.boxes = {{QStringLiteral("Text11"), QStringLiteral("赠送原因"), QString()}};
    // The key column has width 0 and stays hidden.
    s.columns = {{QStringLiteral("编号"), 0}, {QStringLiteral("赠送原因"), 14000}};
    s.emptyNameMessage = QStringLiteral("名称不可为空");
    return s;
}

ListFormDesign DiscountLevelsDesign() {
    ListFormDesign s;
    s.formName = QStringLiteral("折扣管理");
    s.caption = QStringLiteral("折扣管理");
    s.table = DiscountLevelsTable();
    ListBox name{QStringLiteral("Text11"), QStringLiteral("折扣名称"), QString()};
    ListBox rate{QStringLiteral("Text1"), QStringLiteral("折扣数值%"), QString()};
    // Stored as typed, but it must be a rate the tills read, and never 0.
    rate.accepts = IsDiscountRate;
    // IsDiscountRate turns down "0" just as it does "abc".
    rate.notNumberMessage = QStringLiteral("折扣数值不是数字！");
    // This box has no accepts test of its own; its field zksx is declared as an order number in
    // DiscountLevelsTable.
    ListBox order{QStringLiteral("Text3"), QStringLiteral("编码"), QString()};
    order.notNumberMessage = QStringLiteral("编码不是数字！");
    order.initialValue = QStringLiteral("1");
    order.nextOnNew = true;
    s.boxes = {name, rate, order};
    s.columns = {{QStringLiteral("编号"), 0},
                 {QStringLiteral("折扣名称"), 7000},
                 {QStringLiteral("折扣数值%"), 6000},
                 {QStringLiteral("编码"), 1200}};
    s.emptyNameMessage = QStringLiteral("折扣名称不可为空！");
    return s;
}

} // namespace lumora::masterdata
