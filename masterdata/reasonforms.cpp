#include "masterdata/reasonforms.h"

#include "db/connection.h"
#include "db/decimal.h"
#include "db/status.h"

namespace lumora::masterdata {

QString RefuseReasonInUse(const QString &column, const QString &key, const QString &refusal) {
    QString statement;
    if (column == QLatin1String("deutnbr"))
        statement = QStringLiteral("select derfnbr from kovarin_detail where deutnbr = ? "
                                   "union select derfnbr from kovarin_detail1 where deutnbr = ?");
    else
        statement = QStringLiteral("select derfnbr from kovarin_detail where dezsnbr = ? "
                                   "union select derfnbr from kovarin_detail1 where dezsnbr = ?");
    const QString status = db::RunSql(statement, {key, key});
    if (!db::IsOk(status))
        return status;
    return db::GetRecordset()->recordCount() > 0 ? refusal : QString();
}

ListFormSpec ReturnReasonsSpec() {
    ListFormSpec s;
    s.formName = QStringLiteral("退菜原因");
    s.caption = QStringLiteral("退菜原因");
    s.table = {QStringLiteral("kovarin_tcyy"),
               QStringLiteral("utrfnbr"),
               QStringLiteral("ut"),
               6,
               QStringLiteral(
                   "select utrfnbr,utname,utorder from kovarin_tcyy where utchengben = ? order by utrfnbr"),
               {{QStringLiteral("utname"), false}, {QStringLiteral("utorder"), false}},
               QStringLiteral("utchengben")};
    s.chooser = {QStringLiteral("Combo1"),
                 QStringLiteral("原因类型"),
                 {QStringLiteral("无成本"), QStringLiteral("有成本")}};
    s.boxes = {
        {QStringLiteral("Text11"), QStringLiteral("原因名称"), QString()},
        {QStringLiteral("Text1"), QStringLiteral("编码"), QString(), QStringLiteral("编码不可为空！")}};
    s.columns = {
        {QStringLiteral("编号"), 0}, {QStringLiteral("原因名称"), 10000}, {QStringLiteral("编码"), 4000}};
    s.emptyNameMessage = QStringLiteral("原因名称不可为空！");
    s.refuseDelete = [](const QString &key) {
        return RefuseReasonInUse(QStringLiteral("deutnbr"), key,
                                 QStringLiteral("该退菜原因已经有业务数据，不能删除！"));
    };
    return s;
}

ListFormSpec GiftReasonsSpec() {
    ListFormSpec s;
    s.formName = QStringLiteral("赠送原因");
    s.caption = QStringLiteral("赠送原因");
    s.table = {QStringLiteral("kovarin_zs"),
               QStringLiteral("zsrfnbr"),
               QStringLiteral("zs"),
               6,
               QStringLiteral("select zsrfnbr,zsname from kovarin_zs order by zsrfnbr"),
               {{QStringLiteral("zsname"), false}}};
    s.boxes = {{QStringLiteral("Text11"), QStringLiteral("赠送原因"), QString()}};
    s.columns = {{QStringLiteral("编号"), 0}, {QStringLiteral("赠送原因"), 14000}};
    s.emptyNameMessage = QStringLiteral("名称不可为空");
    s.refuseDelete = [](const QString &key) {
        return RefuseReasonInUse(QStringLiteral("dezsnbr"), key,
                                 QStringLiteral("该赠送原因已经有业务数据，不能删除！"));
    };
    return s;
}

ListFormSpec DiscountLevelsSpec() {
    ListFormSpec s;
    s.formName = QStringLiteral("折扣管理");
    s.caption = QStringLiteral("折扣管理");
    // The rate is kept as typed (the tills copy the text into their rate box); the order number is a number.
    s.table = {QStringLiteral("kovarin_zkl"),
               QStringLiteral("zkrfnbr"),
               QStringLiteral("zk"),
               6,
               QStringLiteral("select zkrfnbr,zkbigname,zksmallname,zksx from kovarin_zkl order by zksx"),
               {{QStringLiteral("zkbigname"), false},
                {QStringLiteral("zksmallname"), false},
                {QStringLiteral("zksx"), true}}};
    ListBox name{QStringLiteral("Text11"), QStringLiteral("折扣名称"), QString()};
    ListBox rate{QStringLiteral("Text1"), QStringLiteral("折扣数值%"), QString()};
    // Stored as typed, but it must be a rate the tills read, and never 0.
    rate.accepts = [](const QString &text) {
        const auto percent = db::Rate::Parse(text);
        return percent && !percent->isZero();
    };
    rate.notNumberMessage = QStringLiteral("折扣数值不是数字！");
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
