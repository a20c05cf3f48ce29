/*
 * Writes one storeroom history into the test database before each test and turns settlement lines
 * into text or item lists that a test compares with its own figures. The setup runs from session
 * user to rooms, items, settlement day and vouchers, all through the base fixture's database
 * helpers. Computed lines pass through the stored form before being printed, so both kinds read
 * alike.
 */
#pragma once
// Month-end settlement on a small storeroom history worked out by hand: 干货库 (fk000001) and 冻品库
// (fk000002) are the storekeeper's, 酒水库 (fk000003) is not; rice, flour, salt and pepper; the house
// settles on the 25th at 23:59:59; vouchers before, inside and after April's month, one void.
#include "db/status.h"
#include "handwritten_stock.h"
#include "session/session.h"
#include "stock/bookstock.h"
#include "stock/settlementrecords.h"
#include "stock/stagingrecords.h"
#include "stock_values.h"
#include "test_database.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace lumora::stock::fixture {

// SetUp's inserts repeat these room and item keys as literals, so a key changed here must change
// there too, or vouchers would name rows that do not exist.
inline const QString S1 = "fk000001", S2 = "fk000002", S3 = "fk000003";
inline const QString A = "sp000001", B = "sp000002", C = "sp000003", E = "sp000005";
inline const QString kUser = "us900001";

// A line's shown values: opening, inbound, outbound, closing (quantity, amount, second unit each)
// and the closing unit price.
inline std::string Figures(const StoredSettlementLine &s) {
    QStringList parts;
    for (const SettlementFigures &f : s.figures)
        parts << ShownQuantity(f.quantity) << f.amount.fixedText(2) << ShownQuantity(f.quantity2);
    parts << s.unitPrice.fixedText(2);
    return parts.join(' ').toStdString();
}

// Keyed by item: a second line for the same item overwrites the first, so a duplicate shows only
// in Items, which keeps order and repeats.
inline std::map<QString, std::string> FiguresByItem(const QVector<SettlementLine> &lines) {
    std::map<QString, std::string> out;
    for (const SettlementLine &l : lines)
        out[l.item] = Figures(AsStored(l));
    return out;
}

inline QStringList Items(const QVector<SettlementLine> &lines) {
    QStringList out;
    for (const SettlementLine &l : lines)
        out << l.item;
    return out;
}

// Neither voucher keys nor insertion order follow the dates: v08 is the earliest, v10 precedes
// v01.
class Settlement : public HandWrittenStock {
protected:
    void SetUp() override {
        HandWrittenStock::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it is
        // checked here before any insert.
        if (IsSkipped() || HasFatalFailure())
            return;
        session::SetCurrentUser({kUser, "库管"});
        exec("insert into kovarin_fkf (fkrfnbr, fkname, fkorder) values ('fk000001', '干货库', 1), "
             "('fk000002', '冻品库', 2), ('fk000003', '酒水库', 3)");
        exec("insert into kovarin_ufrelation (ufusnbr, uffknbr) values (?, ?), (?, ?)",
             {kUser, S1, kUser, S2});
        exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values "
             "('lb000001', '干货', '原料类', 1), ('lb000002', '调料', '原料类', 2)");
        exec("insert into kovarin_sp (sprfnbr, spusnbr, spname_cn, spzjnum, spunit, spunit2) values "
             "('sp000001', 'lb000001', '大米', '01', '斤', '袋'), ('sp000002', 'lb000001', '面粉', '02', "
             "'斤', '袋'), "
             "('sp000003', 'lb000002', '盐', '01', '包', '箱'), ('sp000005', 'lb000002', '花椒', '02', '两', "
             "'包')");
        // April's month thus runs from just after 25 March 23:59:59 through 25 April 23:59:59.
        exec("insert into kovarin_dict (dttype, dtnbr) values ('结算日期', '25'), ('结算时间', '23:59:59')");
        exec("insert into kovarin_qyxx (uqrfnbr, uqname_cn) values ('qy01', '丽华酒楼')");

        voucher("v08", kInbound, "2024-03-01 09:00:00", S1, "", kValid,
                {{A, "1", "4.00"}}); // before April's month
        voucher("v01", kInbound, "2024-04-10 10:00:00", S1, "", kValid,
                {{A, "10", "2.50", "1"}, {B, "4", "3.00"}});
        // Rounding case: 1.005 in and 0.004 out leave 1.001, while 0.004 alone shows as 0.00 at
        // two decimals.
        voucher("v10", kInbound, "2024-04-05 10:00:00", S1, "", kValid, {{E, "1.005", "1.00"}});
        voucher("v11", kOutbound, "2024-04-06 10:00:00", S1, "", kValid, {{E, "0.004", "1.00"}});
        voucher("v02", kLoss, "2024-04-20 10:00:00", S1, "", kValid, {{A, "2", "2.50"}});
        voucher("v03", kInbound, "2024-04-25 23:59:59", S1, "", kValid, {{C, "5", "1.00"}}); // at the instant
        // Destination comes first: 3 of A leave S1 for S2.
        voucher("v04", kTransfer, "2024-05-02 10:00:00", S2, S1, kValid, {{A, "3", "2.50"}});
        voucher("v05", kStocktake, "2024-05-03 10:00:00", S1, "", kValid, {{B, "1", "3.00"}});
        voucher("v07", kInbound, "2024-05-05 10:00:00", S1, "", kVoid, {{A, "50", "1.00"}});
        voucher("v06", kInbound, "2024-05-26 00:00:00", S1, "", kValid, {{A, "100", "1.00"}}); // June's
    }
    // GoogleTest runs this even after a skipped or failed SetUp, when no user was set.
    void TearDown() override {
        session::ClearCurrentUser();
        HandWrittenStock::TearDown();
    }
};

} // namespace lumora::stock::fixture
