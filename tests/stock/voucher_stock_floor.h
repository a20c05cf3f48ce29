#pragma once
// A storeroom with goods in it, for the editors that move goods out, across or back: one user who
// works in 干货库 and 冻库 but not in 酒水库, ten kilograms of rice in 干货库 at 3.00, no oil anywhere,
// and 冻库 settled up to the end of April.
#include "db/program.h"
#include "db/status.h"
#include "session/session.h"
#include "stock/bookstock.h"
#include "stock/stagingrecords.h"
#include "stock/voucherrecords.h"
#include "storeroom_fixture.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace lumora::stock::floor {

inline const QString kUser = "us900001", kDry = "fk000001", kCold = "fk000002", kForeign = "fk000003";
inline const QString kSupplier = "hg000001", kCategory = "ug000001";
inline const QString kRice = "sp000001", kOil = "sp000002";

inline db::UnitCost U(const char *text) {
    return *db::UnitCost::Parse(QString::fromLatin1(text));
}

inline db::Quantity Q(const char *text) {
    return *db::Quantity::Parse(QString::fromLatin1(text));
}

class StockVoucherFloor : public fixture::StoreroomFloor {
protected:
    void arrange() override {
        addStorerooms();
        exec("insert into kovarin_ufrelation (ufusnbr, uffknbr) values (?, ?), (?, ?)",
             {kUser, kDry, kUser, kCold});
        exec("insert into kovarin_gyslb (ugrfnbr, ugname) values (?, '粮油')", {kCategory});
        exec("insert into kovarin_ghs (hgrfnbr, hgname, hgugnbr, hgyfye) values (?, '甲', ?, 100)",
             {kSupplier, kCategory});
        addRiceAndOil();
        exec("insert into kovarin_ylmaster (ylmarfnbr, ylmatype, ylmadate, ylmaflag, ylmato, ylmaghs) values "
             "('20240401000001', '入库', '2024-04-01 08:00:00', '正常', ?, ?)",
             {kDry, kSupplier});
        exec("insert into kovarin_yldetail (ylderfnbr, yldemanbr, yldespnbr, yldemany, yldeunit, yldeprice, "
             "yldemany2, yldeunit2) values ('2024040100000100001', '20240401000001', ?, 10, '公斤', 3, 2, "
             "'袋')",
             {kRice});
        exec("insert into kovarin_lsjg (ulrfnbr, ulspnbr, ulprice, ultime) values "
             "('ul00000001', ?, 3.20, '2024-04-01 08:00:00')",
             {kRice});
        exec("insert into kovarin_kfpdmaster (ylmarfnbr, ylmatype, ylmadate, ylmaflag, ylmato) values "
             "('202404001', '结算单', '2024-04-30 23:59:59', '正常', ?)",
             {kCold});
        signIn("st-floor");
    }

    static StagingOwner owner(const QString &type, const QString &to, const QString &start = {}) {
        return {type, kUser, QStringLiteral("st-floor"),
                to,   start, FilesUnderSupplier(type) ? kSupplier : QString()};
    }
    static VoucherDraft draft(const StagingOwner &o, const char *date = "2024-05-06 10:30:00") {
        VoucherDraft d;
        d.type = o.type;
        d.date = QDateTime::fromString(QString::fromLatin1(date), kStockTimeFormat);
        d.to = o.to;
        d.start = o.start;
        if (FilesUnderSupplier(o.type)) {
            d.supplierCategory = kCategory;
            d.supplier = kSupplier;
        }
        d.remark = " 备注 ";
        return d;
    }
    void stage(const StagingOwner &o, const QString &item, const char *quantity, const char *price,
               const char *quantity2 = "1") {
        const db::Outcome out = StageLine(o, {item, item == kRice ? "大米" : "豆油", "公斤", "袋"},
                                          U(quantity), U(price), U(quantity2));
        EXPECT_TRUE(out.ok()) << out.status.toStdString();
    }
    // The lines as the editor's list carries them to the save.
    QVector<StagedLine> shown(const StagingOwner &o) {
        QVector<StagedLine> lines;
        EXPECT_EQ(ReadStagedLines(o, &lines), db::kOk);
        return lines;
    }
    db::Quantity stockOf(const QString &item, const QString &room) {
        StockFigure stock;
        EXPECT_EQ(StockQuantity(item, room, &stock), db::kOk);
        return stock.quantity;
    }
    QString count(const char *table) { return scalar(QString("select count(*) from %1").arg(table)); }
    // Everything a save writes, as one text: it must not change when a save is refused or fails.
    QString footprint() {
        return QStringList{count("kovarin_ylmaster"), count("kovarin_yldetail"), count("kovarin_lsjg"),
                           count("kovarin_temp"), scalar("select sum(hgyfye) from kovarin_ghs")}
            .join('/');
    }
};

} // namespace lumora::stock::floor
