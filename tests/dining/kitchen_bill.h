#pragma once
// An open bill B2 on table "8" (th000001, 大厅) of the kitchen floor, with lines written as the bill
// window writes them, for the save, the marks and the resend. Items in the hall:
//   sp000001 宫保鸡丁 → 热菜 fk000001 (and 出菜口 ccb00001)    sp000002 拍黄瓜 → 凉菜 fk000002 (凉菜口
//   ccb00003) sp000003 可乐 → no kitchen at all                       sp000005 包间特色 → only a kitchen
//   outside the hall
#include "db/decimal.h"
#include "dining/billmarks.h"
#include "kitchen_floor.h"

#include <QStringList>
#include <QVector>

namespace lumora::testing {

struct BillLine {
    QString key;
    QString item;
    QString saved = QStringLiteral("未存");
    QString printed = QStringLiteral("未打印");
    QString held = QStringLiteral("叫起");
    QString quantity = QStringLiteral("1");
    QVariant returned = {};
    QString name = {}; // the item's name when empty
};

class KitchenBill : public KitchenFloor {
protected:
    void SetUp() override {
        KitchenFloor::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        exec("insert into kovarin_dingdan (udrfnbr, udtwh, udthtainum, udflag, uddesc) values "
             "('B2', 'th000001', '8', '进行中', '旧备注')");
        // Every line of the floor's bill carries its item's name, as the window writes it.
        exec("update kovarin_detail set despname = (select spname_cn from kovarin_sp where "
             "kovarin_sp.sprfnbr = kovarin_detail.despnbr)");
    }

    // A line of B2 at price 10 a unit.
    void add(const BillLine &l) {
        QString name = l.name;
        if (name.isEmpty())
            name = scalar("select spname_cn from kovarin_sp where sprfnbr = ?", {l.item});
        const QString amount =
            db::Multiply<db::Money>(*db::Quantity::Parse(l.quantity), db::Money::Whole(10)).fixedText();
        exec("insert into kovarin_detail (derfnbr, deudnbr, despnbr, despname, demany, deprice, dejine, "
             "dezhjine, "
             "dejiajia, dezkl, decdflag, dechuda, deqcflag, deutnbr, demany2, dehcnum) values "
             "(?, 'B2', ?, ?, ?, 10, ?, ?, 0, 100, ?, ?, ?, ?, ?, 1)",
             {l.key, l.item, name, l.quantity, amount, amount, l.saved, l.printed, l.held, l.returned,
              l.quantity});
    }

    // "decdflag/dechuda/deqcflag" of a line; "" when it is gone.
    QString states(const QString &key) {
        return scalar(
            "select concat_ws('/', decdflag, dechuda, deqcflag) from kovarin_detail where derfnbr = ?",
            {key});
    }
    QString billState(const QString &bill = QStringLiteral("B2")) {
        return scalar("select udflag from kovarin_dingdan where udrfnbr = ?", {bill});
    }
    // The queue rows of a kind as "ddxnbr:dddesc" (ddxnbr empty for the local printer), in key order.
    QStringList rowsOf(const QString &kind) {
        QStringList rows;
        EXPECT_EQ(
            db::RunSql("select ddxnbr, dddesc from kovarin_dayinduilie where ddtype = ? order by ddrfnbr",
                       {kind}),
            db::kOk);
        const auto rs = db::GetRecordset();
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            rows << rs->value(0).toString() + ':' + rs->value(1).toString();
        return rows;
    }

    // The lines of B2 with these keys as the bill window's grid hands them on.
    QVector<dining::ChosenLine> chosenLines(const QStringList &keys) {
        QVector<dining::ChosenLine> lines;
        for (const QString &key : keys)
            lines.append({key, scalar("select despnbr from kovarin_detail where derfnbr = ?", {key}),
                          scalar("select despname from kovarin_detail where derfnbr = ?", {key})});
        return lines;
    }
};

} // namespace lumora::testing
