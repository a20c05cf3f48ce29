#include "db/printqueue.h"

#include "db/connection.h"
#include "db/keycodes.h"
#include "db/status.h"

#include <QDateTime>

namespace lumora::db {

const QStringList &TicketKinds() {
    static const QStringList kinds = {"点菜单",   "退菜单",    "催菜单",   "重送厨",       "叫起单",
                                      "取消菜单", "转台通知",  "合台通知", "预结单",       "结帐单",
                                      "重印单",   "收银报表",  "时实观测", "销售报表",     "销售明细",
                                      "打印通知", "菜单",      "消费记录", "前台消费记录", "消费明细",
                                      "积分兑换", "充值/还款", "积分记录", "预定单",       "排队序号"};
    return kinds;
}

QString QueuePrintJob(const QString &kind, const QString &person, const QString &billKey,
                      const QString &content, const QString &printerName, const QString &printerKey,
                      const QString &lineKeys, const QString &further) {
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return InsertWithNewKey(
               PrintQueueKey(),
               QStringLiteral("insert into kovarin_dayinduilie (ddrfnbr, ddtype, ddperson, ddzhangdanid, "
                              "dddesc, ddtime, ddprintname, ddprnbr, ddxnbr, ddto, ddstart) "
                              "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"),
               {kind, person, billKey, content, now, printerName, printerKey, lineKeys, further})
        .status;
}

const KeyFormat &PrintQueueKey() {
    static const KeyFormat format{
        QStringLiteral("kovarin_dayinduilie"), QStringLiteral("ddrfnbr"), QStringLiteral("dd"), 8, {}};
    return format;
}

} // namespace lumora::db
