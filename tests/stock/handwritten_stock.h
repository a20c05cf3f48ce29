#pragma once
// A storeroom's history written row by row, for the tests that work its figures out by hand: vouchers
// with their lines and month-end settlements with theirs.
#include "test_database.h"

#include <QString>
#include <QVector>

namespace lumora::stock::fixture {

class HandWrittenStock : public lumora::testing::DatabaseTest {
protected:
    // A voucher's or settlement's line: the item, its quantity, its price (a settlement: its amount)
    // and its second quantity.
    struct Line {
        QString item;
        const char *many, *price, *many2 = "0";
    };
    void voucher(const QString &key, const QString &type, const QString &at, const QString &to,
                 const QString &from, const QString &flag, const QVector<Line> &lines) {
        exec("insert into kovarin_ylmaster (ylmarfnbr, ylmatype, ylmadate, ylmaflag, ylmato, ylmastart) "
             "values (?, ?, ?, ?, ?, ?)",
             {key, type, at, flag, to, from});
        int n = 0;
        for (const Line &l : lines)
            exec("insert into kovarin_yldetail (ylderfnbr, yldemanbr, yldespnbr, yldemany, yldeprice, "
                 "yldemany2) values (?, ?, ?, ?, ?, ?)",
                 {key + QString::number(++n), key, l.item, l.many, l.price, l.many2});
    }
    void settle(const QString &key, const QString &room, const QString &at, const QString &flag,
                const QVector<Line> &lines) {
        exec("insert into kovarin_kfpdmaster (ylmarfnbr, ylmatype, ylmadate, ylmaflag, ylmato) "
             "values (?, '结算单', ?, ?, ?)",
             {key, at, flag, room});
        int n = 0;
        for (const Line &l : lines)
            exec("insert into kovarin_kfpddetail (ylderfnbr, yldemanbr, yldespnbr, ylqmmany, ylqmjine, "
                 "ylqmmany2) values (?, ?, ?, ?, ?, ?)",
                 {key + QString::number(++n), key, l.item, l.many, l.price, l.many2});
    }
};

} // namespace lumora::stock::fixture
