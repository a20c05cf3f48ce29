#pragma once
// The floor of the table-picker tests: scheme tp000001 "大厅" holds the tables "1", "11", "5" and
// "6" (th000001 to th000004, all free, area sy000001); scheme tp000002 "包间" holds "9" (th000009).
// Item sp000001 "鱼香肉丝" is of category lb000001, sp000002 "米饭" of lb000002.
#include "test_database.h"

#include <QString>

namespace lumora::testing {

class PickerFloor : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("insert into kovarin_thposition (tprfnbr, tpname) values ('tp000001', '大厅'), ('tp000002', "
             "'包间')");
        const struct {
            const char *key, *number, *scheme;
        } tables[] = {{"th000001", "1", "tp000001"},
                      {"th000002", "11", "tp000001"},
                      {"th000003", "5", "tp000001"},
                      {"th000004", "6", "tp000001"},
                      {"th000009", "9", "tp000002"}};
        int placed = 0;
        for (const auto &[key, number, scheme] : tables) {
            exec("insert into kovarin_th (thrfnbr, thtainum, thsynbr, thtaiweiflag) values (?, ?, "
                 "'sy000001', '空台')",
                 {key, number});
            exec("insert into kovarin_thdetail (tdrfnbr, tdtpnbr, tdthnbr, tdtop, tdleft) values (?, ?, ?, "
                 "0, 0)",
                 {QStringLiteral("td%1").arg(++placed, 6, 10, QLatin1Char('0')), scheme, key});
        }
        exec("insert into kovarin_sp (sprfnbr, spusnbr, spname_cn) values ('sp000001', 'lb000001', "
             "'鱼香肉丝'), ('sp000002', 'lb000002', '米饭')");
    }
    QString tableState(const QString &table) {
        return scalar("select thtaiweiflag from kovarin_th where thrfnbr = ?", {table});
    }
};

} // namespace lumora::testing
