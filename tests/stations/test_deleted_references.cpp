// A save that names a row another station deletes at the same moment: a category (also an ad-hoc
// dish's), an area, a printer, a department, a promotion type, a card type, a storeroom (also as a
// user's, a shared, a bar's or a pass's one, or a bar stocktake's), a user, a unit or a group of the
// rights, a storeroom item, a return or gift reason, a supplier or a supplier's category. The save holds the
// row it names from its look to its end, under the lock the row's delete takes, so either the delete comes
// first and the save is refused, or the save comes first and the delete finds the row in use. No row is ever
// left naming one that is gone.
#include "accessdesk/records.h"
#include "db/connection.h"
#include "db/status.h"
#include "dining/adhocitems.h"
#include "dining/gifts.h"
#include "dining/returns.h"
#include "dining/tillmembers.h"
#include "masterdata/cataloguetables.h"
#include "masterdata/categorygrouptable.h"
#include "masterdata/categorytable.h"
#include "masterdata/defaultitemtable.h"
#include "masterdata/floortable.h"
#include "masterdata/itemtable.h"
#include "masterdata/layoutscheme.h"
#include "masterdata/linktable.h"
#include "masterdata/printertable.h"
#include "masterdata/promotiontable.h"
#include "masterdata/reasontables.h"
#include "masterdata/setmenutable.h"
#include "members/memberlists.h"
#include "members/members.h"
#include "passdesk/passchoice.h"
#include "station_signal.h"
#include "stock/barrecords.h"
#include "stock/barstocktake.h"
#include "stock/catalogue.h"
#include "stock/suppliers.h"
#include "stock/voucherrecords.h"
#include "test_database.h"

#include <atomic>
#include <functional>
#include <gtest/gtest.h>

using namespace lumora;
using lumora::testing::RunStations;
using lumora::testing::Signal;

namespace {

// Whether this thread is the station that saves, for a statement observer that holds it alone.
thread_local bool savingStation = false;

// The rows that name another table's rows by key: column of table names key of referred.
struct Naming {
    // The four names are pasted into SQL text by dangling() and referred(), so they must be plain
    // identifiers from this file and no values. For {"kovarin_sp", "spusnbr", "kovarin_splb",
    // "usrfnbr"} the rule checked is that a filled spusnbr has a kovarin_splb row with that
    // usrfnbr.
    const char *table, *column, *referred, *key;
};

// One race written as data, so that every test below can run it in its own order: delete first,
// both at once, or the delete against a held save. The cases fill it by position, so a field put
// in the middle shifts the ones after it. After arrange, save and erase must each be able to
// succeed alone, or a refusal would say nothing about the race.
struct ReferenceCase {
    const char *what;
    // Runs on emptied tables and must insert whatever both the save and the delete need. Many of
    // these closures capture the fixture's this, so a case must not outlive the fixture that built
    // it.
    std::function<void()> arrange;
    std::function<QString()> save;  // the save's answer
    std::function<QString()> erase; // the delete's answer
    // Compared as the whole text, so a save refused for another reason fails the test instead of
    // passing as a refusal.
    QString refusal;                // the save's, when the row is gone by its look
    // db::kOk where the delete takes the naming rows along instead of being refused, as with a
    // storeroom category and its items. In such a case the check for dangling rows is what shows
    // that nothing was left behind.
    QString inUse;                  // the delete's, when the save has written first
    // Matched with startsWith against the statement as it is sent, so case and spaces count.
    // "insert into kovarin_sfrelation (" keeps its bracket because kovarin_sfrelation1 and
    // kovarin_sfrelation2 begin with the same letters.
    QString writes;                 // the start of the save's statement that writes the naming row
    Naming naming;
    // Key of the row that erase deletes. referred() counts it and expects 1 while the save holds
    // the row, so arrange has to insert it exactly once.
    QString referredKey;
    // Empty in nearly all cases, and then refusal is expected in its place. It stands last with a
    // default so that a case can leave it out.
    QString staleRefusal{}; // the save's after the delete, when it refuses before its look
};

// Emptied before each case. The cases reuse fixed keys such as lb000001 and fk000001, so a table
// that a case writes but that is not listed here would carry its rows into the next case: an
// insert could meet a duplicate key, or a delete could be refused for a row of another case.
const QStringList kTables = {
    "kovarin_splb",        "kovarin_sp",          "kovarin_tcmx",         "kovarin_sy",
    "kovarin_th",          "kovarin_tsrelation",  "kovarin_printer",      "kovarin_fkf",
    "kovarin_ccb",         "kovarin_syfz",        "kovarin_splbfz",       "kovarin_sfrelation",
    "kovarin_sfrelation1", "kovarin_syfrelation", "kovarin_ckrelation",   "kovarin_sfrelation2",
    "kovarin_ssrelation",  "kovarin_hytype",      "kovarin_hyktype",      "kovarin_hygl",
    "kovarin_ghs",         "kovarin_gyslb",       "kovarin_ufrelation",   "kovarin_ylmaster",
    "kovarin_yldetail",    "kovarin_cxlb",        "kovarin_cxspgl",       "kovarin_dict",
    "kovarin_thposition",  "kovarin_thdetail",    "kovarin_hc",           "kovarin_temp",
    "kovarin_lsjg",        "kovarin_user",        "kovarin_udrrrelation", "kovarin_dingdan",
    "kovarin_detail",      "kovarin_tcyy",        "kovarin_zs",           "js_master",
    "js_detail",           "kovarin_department",  "kovarin_role"};

// One key for the user row, the storeroom access, the vouchers and the staging owner. They have to
// agree: a voucher saved by a user without access to its storeroom is refused for that and would
// not reach the check under test.
const QString kUser = "us900001";

} // namespace

// Runs every case of cases() through reset() and, for the two racing tests, through race(), which
// parks the saving station inside its transaction while a second station deletes. Whatever the
// answers were, dangling() then checks the tables themselves.
class DeletedReferences : public lumora::testing::DatabaseTest {
protected:
    // The observers set here capture locals of race() or of a test by reference. One left in place
    // after a test ended early would be called with references to a frame that is gone, so it is
    // taken out before the base class does its own work.
    void TearDown() override {
        db::SetStatementObserver({});
        DatabaseTest::TearDown();
    }

    // Brings the database to the start of one case. All cases of a test share one database, so
    // without this the second case would start on what the first one saved and deleted.
    void reset(const ReferenceCase &c) {
        for (const QString &table : kTables)
            exec("delete from " + table);
        // Only after every table is empty, since it inserts the same fixed keys as the cases
        // before it.
        c.arrange();
    }
    // Rows that name a row that is gone.
    QString dangling(const Naming &n) {
        // Null and '' count as naming nothing, so a unit without a parent is not reported. The
        // aliases x and r keep the two sides apart where a table names itself, as
        // kovarin_department does with dppnbr and dprfnbr. The answer is the count as text, hence
        // the comparisons with "0". A category lb000001 deleted under one remaining dish would
        // give "1".
        return scalar(QString("select count(*) from %1 x where coalesce(x.%2, '') <> '' and not exists "
                              "(select 1 from %3 r where r.%4 = x.%2)")
                          .arg(n.table, n.column, n.referred, n.key));
    }
    // Tells whether the row up for deletion is still there, as "1" or "0". The table and column
    // names go into the text, the key is bound.
    QString referred(const ReferenceCase &c) {
        return scalar(QString("select count(*) from %1 where %2 = ?").arg(c.naming.referred, c.naming.key),
                      {c.referredKey});
    }

    // What both stations answered, and whether the save was really stopped at the chosen
    // statement. With held false the two ran without the intended overlap, so the answers prove
    // nothing about it; the tests check held first.
    struct Raced {
        QString saved, erased;
        bool held = false;
    };
    // Saves on one station and deletes on another. The save is held before the first statement it sends
    // inside its transaction that starts with `at` (any statement when empty) until the delete is done,
    // when waitForTheDelete, and otherwise goes on at once. noWait: the deleting station gives up on a
    // lock another station holds instead of waiting for it.
    Raced race(const ReferenceCase &c, const QString &at, bool waitForTheDelete, bool noWait) {
        // holding tells the deleting station that the save has got to its place; deleted tells the
        // save that the delete has ended, with whatever answer.
        Signal holding, deleted;
        // The observer may be called from both stations, and a save may send several statements
        // that match. The atomic exchange lets exactly one of them stop.
        std::atomic<bool> fired{false};
        // Set before the stations start, so that the first statement of the save cannot slip past
        // it.
        db::SetStatementObserver([&](const QString &statement, bool inTransaction) {
            // The order of the tests matters. The thread's own flag comes first, so statements of
            // the deleting station are passed over; fired.exchange comes last, so only a statement
            // that meets all the other conditions uses up the one stop. Put earlier, it would be
            // spent on the first statement of any kind and the save would run through unheld.
            if (!savingStation || !inTransaction || (!at.isEmpty() && !statement.startsWith(at)) ||
                fired.exchange(true))
                return;
            // Raised before the wait below: the deleting station starts only on this signal, so
            // the other way round each would wait for the other.
            holding.raise();
            // Must be false when the delete itself has to wait for the save's transaction, as on
            // SQLite without noWait. The save would then sleep here until the delete is done, and
            // the delete would wait for the save to commit.
            if (waitForTheDelete) {
                EXPECT_TRUE(deleted.wait());
            }
        });
        // Each station writes its own member, saved or erased, and both are read only after
        // RunStations has returned, so they need no lock.
        Raced r;
        // Station 0 saves and station 1 deletes. Which comes first is settled by the signals alone
        // and not by the order in which the stations start.
        RunStations(2, [&](int station) {
            if (station == 0) {
                // Set inside the station because the flag is thread_local: set by the test's own
                // thread it would stay false here, and the observer would hold nobody.
                savingStation = true;
                r.saved = c.save();
                savingStation = false;
                holding.raise(); // a save that never got there lets the delete go on all the same
                return;
            }
            // The delete begins only when the save stands inside its transaction, or has already
            // ended. Without the wait it could finish before the save began, which is the plain
            // sequence of the first test.
            EXPECT_TRUE(holding.wait());
            // Needed when the save is held after it has locked the row. It stays held until the
            // delete ends, so a delete that waited for that lock would never end; giving up turns
            // the lock into a failed status that the test can read.
            if (noWait) {
                EXPECT_EQ(lumora::testing::StopWaitingForLocks(), db::kOk);
            }
            // The signal comes after the delete has returned, so a save that was waiting goes on
            // when the delete is finished and no longer in progress.
            r.erased = c.erase();
            deleted.raise();
        });
        // Taken out before the signals and the flag it refers to go out of scope, and before the
        // test sends its own counting statements.
        db::SetStatementObserver({});
        r.held = fired;
        return r;
    }

    // ---- the floor of the cases

    void category(const char *key, const char *kind = "商品类") {
        // The kind decides which desk's functions handle the category in the cases: '商品类' for the
        // dishes, '原料类' for the storeroom. The key becomes part of the name, so lb000001 is called
        // 类别lb000001, the name the pass case hands in.
        exec("insert into kovarin_splb (usrfnbr, usname, usorder, ustype) values (?, ?, 1, ?)",
             {key, QString("类别") + key, kind});
    }
    // The key also fills spyxnum and spzjnum, so two items of one case differ in every column that
    // tells them apart. The category has to be arranged separately.
    void item(const char *key, const char *category) {
        exec("insert into kovarin_sp (sprfnbr, spusnbr, spname_cn, spunit, spprice, spyxnum, spzjnum, "
             "spkjflag, sptype) values (?, ?, ?, '份', 18, ?, ?, '可见', '普通菜')",
             {key, category, QString("菜") + key, key, key});
    }
    void printer() { exec("insert into kovarin_printer (prrfnbr, prname) values ('pr000001', '厨打1')"); }
    // Puts a table and a scheme side by side but writes no row into kovarin_thdetail: placing the
    // table is the step under test.
    void tableOnScheme() {
        // The table inserted next names sy000001 as its area.
        area();
        exec("insert into kovarin_th (thrfnbr, thtainum, thsynbr, thzjmnum, thtaiweiflag) values "
             "('th000001', '8', 'sy000001', 4, '空台')");
        exec("insert into kovarin_thposition (tprfnbr, tpname) values ('tp000001', '大厅图')");
    }
    void promotionType() { exec("insert into kovarin_cxlb (cxrfnbr, cxname) values ('cx000001', '特价')"); }
    // Both printer columns get kNoPrinter, so the department names no printer row and the printer
    // cases are the only ones in which a printer stands in the way.
    void department(const char *key = "fk000001") {
        exec("insert into kovarin_fkf (fkrfnbr, fkname, fkorder, fkprnbr, fkprname) values (?, ?, 1, ?, ?)",
             {key, QString("部门") + key, masterdata::routing::kNoPrinter, masterdata::routing::kNoPrinter});
    }
    // Also without a printer, so that its delete can be refused only for what the case itself
    // saves.
    void area() {
        exec("insert into kovarin_sy (syrfnbr, syname, syorder, syprnbr, syprname) values ('sy000001', "
             "'大厅', "
             "1, ?, ?)",
             {masterdata::routing::kNoPrinter, masterdata::routing::kNoPrinter});
    }
    // Two card types, so that a member can start on hk000001 and be moved to hk000002 while
    // hk000002 is being deleted.
    void memberTypes() {
        exec("insert into kovarin_hytype (htrfnbr, htname) values ('ht000001', '普通会员')");
        exec("insert into kovarin_hyktype (hkrfnbr, hkname, hkjifen, hkzkl, hkgz) values ('hk000001', "
             "'普通卡', "
             "10, 100, 0), ('hk000002', '金卡', 10, 90, 0)");
    }
    // Only the card type's key varies between the cases. The category is fixed to ht000001, which
    // memberTypes() inserts.
    static members::MemberProfile profile(const char *cardType) {
        members::MemberProfile p;
        p.name = "张三";
        p.categoryKey = "ht000001";
        p.cardTypeKey = cardType;
        p.cardTypeName = "卡";
        return p;
    }
    // A bill on table th000001 with one saved line of 菜sp000001, a return reason and a gift reason.
    void billLineAndReasons() {
        // The bill is open ('进行中') and its line saved and printed, so that the line can be
        // returned or given. Its key is the bill's key with 001 added: 202405060001 gives
        // 202405060001001, the key that both cases ask for.
        exec("insert into kovarin_dingdan (udrfnbr, udtwh, udflag) values ('202405060001', 'th000001', "
             "'进行中')");
        // The line names sp000001 without a row in kovarin_sp. That does not disturb the counts,
        // since these cases look only at the reason columns deutnbr and dezsnbr.
        exec("insert into kovarin_detail (derfnbr, deudnbr, despnbr, despname, demany, demany2, deprice, "
             "dejine, dezhjine, dezkl, decdflag, dechuda) values ('202405060001001', '202405060001', "
             "'sp000001', '菜sp000001', 1, 0, 18, 18, 18, 100, '已存', '已打印')");
        exec(
            "insert into kovarin_tcyy (utrfnbr, utname, utchengben) values ('ut000001', '上错菜', '无成本')");
        exec("insert into kovarin_zs (zsrfnbr, zsname) values ('zs000001', '老顾客')");
    }
    void user() {
        exec("insert into kovarin_user (usrfnbr, usname, uslogid) values (?, '库管', 'kg')", {kUser});
    }
    // Everything an inbound voucher names: storeroom fk000001, the user, supplier hg000001 in
    // category ug000001, and item sp000001. Each voucher case deletes one of these and leaves the
    // others, so a refusal can be traced to the one deleted.
    void storeroomAndSupplier() {
        department();
        user();
        // Gives the user access to the storeroom. Without this row the save answers
        // kNoStoreroomAccess, which the last case expects when the delete has come first and taken
        // the access away.
        exec("insert into kovarin_ufrelation (ufusnbr, uffknbr) values (?, 'fk000001')", {kUser});
        exec("insert into kovarin_gyslb (ugrfnbr, ugname) values ('ug000001', '粮油')");
        exec("insert into kovarin_ghs (hgrfnbr, hgname, hgugnbr, hgyfye) values ('hg000001', '甲', "
             "'ug000001', 0)");
        // A storeroom category, unlike the default kind, because sp000001 is a storeroom item
        // here.
        category("lb000001", "原料类");
        item("sp000001", "lb000001");
    }
    // Two categories, so that a supplier can start in ug000002 and move to ug000001, the one that
    // gets deleted.
    void supplierCategories() {
        exec("insert into kovarin_gyslb (ugrfnbr, ugname) values ('ug000001', '粮油'), ('ug000002', '肉类')");
    }
    // Shared by the new supplier and the moved one, so that both cases differ only in the call
    // they make.
    static stock::SupplierFields supplier(const char *category) {
        stock::SupplierFields f;
        f.category = category;
        f.name = "甲";
        return f;
    }
    // An inbound voucher of one line into 部门fk000001 from supplier hg000001, as the shared save writes
    // it for a voucher without staged lines.
    static QString saveVoucher() {
        // Filled by hand, without going through staging, to meet the shared save directly. Its
        // keys have to match what storeroomAndSupplier() inserted.
        stock::VoucherFrame frame;
        frame.type = QStringLiteral("入库");
        frame.date = QDateTime(QDate(2024, 5, 6), QTime(10, 30));
        frame.user = kUser;
        frame.operatorName = QStringLiteral("库管");
        frame.supplierCategory = QStringLiteral("ug000001");
        frame.supplier = QStringLiteral("hg000001");
        frame.to = QStringLiteral("fk000001");
        // Names the storeroom together with the message for this type of voucher. It has to be the
        // same key as frame.to, since that is the department the last case deletes.
        frame.rooms = {{QStringLiteral("fk000001"), stock::LockMessageOf(frame.type)}};
        frame.payable = 1;
        // The shared save calls the function with the voucher's key; the function writes the
        // single line and hands back the total.
        return stock::SaveVoucherWith(frame,
                                      [](const QString &key, std::optional<db::Money> *total, db::Outcome *) {
                                          stock::VoucherLineRow line;
                                          line.item = QStringLiteral("sp000001");
                                          line.unit = line.unit2 = QStringLiteral("公斤");
                                          // 2 units at 3.00 each, which gives the 6.00 reported as
                                          // the total below. Changing the quantity or the price
                                          // means changing that total too.
                                          line.quantity = line.quantity2 = db::Quantity::Whole(2);
                                          line.price = db::Money::Whole(3);
                                          *total = db::Money::Whole(6);
                                          // The status of the line's write is what the function
                                          // answers, so a line that cannot be written reaches the
                                          // shared save as a failure.
                                          return stock::WriteVoucherLine(key, line).status;
                                      })
            .status;
    }

    // One inbound line of 2 × 3.00 staged for sp000001 and saved as a voucher of 6.00, as the entry
    // window does with an item from its list.
    static QString stageAndSaveVoucher() {
        // The type is left at its default, an inbound voucher. The owner below takes its type,
        // storeroom and supplier from this draft, so the draft has to be filled first.
        stock::VoucherDraft draft; // 入库
        draft.date = QDateTime(QDate(2024, 5, 6), QTime(10, 30));
        draft.supplierCategory = "ug000001";
        draft.supplier = "hg000001";
        draft.to = "fk000001";
        // The same owner is used to stage the line, to read it back and to save it. A different
        // field in one of the three calls would look for the line under another owner.
        const stock::StagingOwner owner{draft.type, kUser, stock::ThisStation(),
                                        draft.to,   {},    draft.supplier};
        const stock::StagedItem rice{"sp000001", "大米", "公斤", "公斤"};
        // 2 units at 3.00, the voucher of 6.00 named above.
        const db::Outcome staged = stock::StageLine(owner, rice, db::UnitCost::Whole(2),
                                                    db::UnitCost::Whole(3), db::UnitCost::Whole(2));
        // A refusal at staging is returned as the answer of the whole save. The case therefore
        // sees one text, whether the item was found gone while staging or later.
        if (!staged.ok())
            return staged.status;
        // The save works on the lines as they were read back and not on the values staged above,
        // the way a window does that shows them first.
        QVector<stock::StagedLine> lines;
        if (const QString read = stock::ReadStagedLines(owner, &lines); !db::IsOk(read))
            return read;
        return stock::SaveVoucher(draft, owner, lines, {kUser, "库管"}).status;
    }

    // One case for every kind of row a save names.
    std::vector<ReferenceCase> cases() {
        using namespace lumora::masterdata;
        // Passed by position, and shared by copy with the closure that saves it, because cases()
        // has returned by the time the closure runs.
        const ItemValues dish{"鱼香肉丝", "", "份", "份", "18", "yxrs", "101", "普通菜", "可见"};
        // The refused flag is dropped: the cases compare the status text alone, and that differs
        // between a delete that went through and one that was refused.
        const auto deleteItem = [](const QString &key) {
            bool refused = false;
            return DeleteItem(key, &refused);
        };
        // Builds the save of a link list with one target. The table is copied into the closure;
        // the two keys are kept as bare pointers, which is fine for string literals, as they live
        // as long as the program, but would not be for text made on the spot.
        const auto links = [](const LinkTable &t, const char *owner, const char *target) {
            return [t, owner, target] { return SaveLinks(t, owner, {target}); };
        };
        const auto deleteDepartment = [] { return routing::DeleteDepartment("fk000001").status; };
        // Answers a closure and not a status, so the key is fixed when the case is built and the
        // delete runs when the test asks for it. It too keeps only the pointer, so the key has to
        // be a literal.
        const auto deleteCardType = [](const char *key) {
            return [key] { return members::DeleteListRow(members::MemberList::CardTypes, key).status; };
        };
        const session::User clerk{"us000001", "前台"};
        return {
            {"a new dish into its category",
             [this] { category("lb000001"); },
             [dish] { return SaveItem("", "lb000001", dish).status; },
             [] { return category::DeleteCategory("lb000001"); },
             kCategoryGone,
             "该类别下还有商品，不能删除！",
             "insert into kovarin_sp",
             {"kovarin_sp", "spusnbr", "kovarin_splb", "usrfnbr"},
             "lb000001"},
            {"a new ad-hoc dish into its category",
             [this] { category("lb000001"); },
             [] {
                 // The save wants a place for the box it answers with; the case compares only the
                 // status.
                 dining::AdHocBox box;
                 return dining::SaveAdHocItem(
                            {"", "lb000001", "临时小炒", "", "份", "只", "18", "lsxc", "2001"}, &box)
                     .status;
             },
             [] { return category::DeleteCategory("lb000001"); },
             dining::kAdHocCategoryGone,
             "该类别下还有商品，不能删除！",
             "insert into kovarin_sp",
             {"kovarin_sp", "spusnbr", "kovarin_splb", "usrfnbr"},
             "lb000001"},
            {"a dish moved into another category",
             [this] {
                 // The dish starts in lb000001 and moves to lb000002, the category being deleted.
                 // The first one stays, so a refused move leaves the dish in a category that
                 // exists.
                 category("lb000001");
                 category("lb000002");
                 item("sp000001", "lb000001");
             },
             [] { return MoveItemToCategory("sp000001", "lb000002"); },
             [] { return category::DeleteCategory("lb000002"); },
             kCategoryGone,
             "该类别下还有商品，不能删除！",
             "update kovarin_sp set spusnbr",
             {"kovarin_sp", "spusnbr", "kovarin_splb", "usrfnbr"},
             "lb000002"},
            // The storeroom's category goes with its items: a delete after the save takes the new item too.
            {"a new storeroom item into its category",
             [this] { category("lb000001", "原料类"); },
             [] {
                 return stock::SaveItem("", "lb000001", {"大米", "公斤", "袋", "dm", "201", "0"}).status;
             },
             [] { return stock::DeleteStoreCategory("lb000001").status; },
             stock::kNoStoreCategory,
             db::kOk,
             "insert into kovarin_sp",
             {"kovarin_sp", "spusnbr", "kovarin_splb", "usrfnbr"},
             "lb000001"},
            {"a storeroom item moved into another category",
             [this] {
                 // As with the dish, only the target lb000002 is deleted. When the move comes
                 // first, that delete takes the moved item with it, so the delete's answer is
                 // db::kOk in either order.
                 category("lb000001", "原料类");
                 category("lb000002", "原料类");
                 item("sp000001", "lb000001");
             },
             [] { return stock::MoveItem("sp000001", "lb000002").status; },
             [] { return stock::DeleteStoreCategory("lb000002").status; },
             stock::kItemMoveGone,
             db::kOk,
             "update kovarin_sp set spusnbr",
             {"kovarin_sp", "spusnbr", "kovarin_splb", "usrfnbr"},
             "lb000002"},
            {"a set menu's component",
             [this] {
                 // sp000001 plays the set and sp000002 the component. Only the component is
                 // deleted, so the refusal has to come from the look at the row being named and
                 // not from the set.
                 category("lb000001");
                 item("sp000001", "lb000001");
                 item("sp000002", "lb000001");
             },
             [] {
                 return AddSetComponent("sp000001", "sp000002", db::Quantity::Whole(1),
                                        db::Quantity::Whole(1));
             },
             [deleteItem] { return deleteItem("sp000002"); },
             db::kRowGone,
             kItemInUse,
             "insert into kovarin_tcmx",
             {"kovarin_tcmx", "tcmxnbr", "kovarin_sp", "sprfnbr"},
             "sp000002"},
            {"a new table in its area",
             [this] { area(); },
             [] {
                 // The empty first field stands for the key of a table that does not exist yet,
                 // and the last one names the area under test.
                 return floor::WriteTable({"", "8", "4", "", "sy000001"}).out.status;
             },
             [] { return floor::DeleteArea("sy000001").status; },
             floor::kAreaGone,
             "请先删除该区域下的台位再删除该区域",
             "insert into kovarin_th",
             {"kovarin_th", "thsynbr", "kovarin_sy", "syrfnbr"},
             "sy000001"},
            {"a table's default item",
             [this] {
                 // The item exists as well as the table, so that the table is the only row that
                 // can be missing when the default item is saved.
                 area();
                 exec("insert into kovarin_th (thrfnbr, thtainum, thsynbr, thzjmnum, thtaiweiflag) values "
                      "('th000001', '8', 'sy000001', 4, '空台')");
                 category("lb000001");
                 item("sp000001", "lb000001");
             },
             [] {
                 return defaults::AddDefaultItem("th000001", "sp000001", db::Quantity::Whole(1),
                                                 db::Quantity())
                     .status;
             },
             [] { return floor::DeleteTable("th000001").status; },
             "该台位已被删除，不能添加默认商品！",
             "该台位还有默认商品，请先清空并保存后再删除！",
             "insert into kovarin_tsrelation",
             {"kovarin_tsrelation", "tsthnbr", "kovarin_th", "thrfnbr"},
             "th000001"},
            {"a table placed on a layout scheme",
             [this] { tableOnScheme(); },
             [] { return PlaceTable(SchemeKind::Pc, "tp000001", "th000001"); },
             [] { return floor::DeleteTable("th000001").status; },
             "该台位已被删除，不能放入方案！",
             "该台位还在台位方案中，请先在台位方案中移出后再删除！",
             "insert into kovarin_thdetail",
             {"kovarin_thdetail", "tdthnbr", "kovarin_th", "thrfnbr"},
             "th000001"},
            {"a department's printer",
             [this] { printer(); },
             [] {
                 // The printer goes in by key and by name. Only the key column fkprnbr is checked
                 // for a row that is gone.
                 return routing::SaveDepartment("", {"热菜间", "1", "pr000001", "厨打1", ""}).out.status;
             },
             [] { return routing::DeletePrinter("pr000001").status; },
             routing::kPrinterGone,
             "该打印机已被部门使用，不能删除！",
             "insert into kovarin_fkf",
             {"kovarin_fkf", "fkprnbr", "kovarin_printer", "prrfnbr"},
             "pr000001"},
            {"an area's printer",
             [this] { printer(); },
             [] {
                 return floor::SaveArea({"", "大厅", "1", "pr000001", "厨打1"}).out.status;
             },
             [] { return routing::DeletePrinter("pr000001").status; },
             routing::kPrinterGone,
             "该打印机已被区域使用，不能删除！",
             "insert into kovarin_sy",
             {"kovarin_sy", "syprnbr", "kovarin_printer", "prrfnbr"},
             "pr000001"},
            {"a pass station's printer",
             [this] { printer(); },
             [] {
                 return floor::SavePassStation({"", "一号传菜部", "", "pr000001", "厨打1"}).out.status;
             },
             [] { return routing::DeletePrinter("pr000001").status; },
             routing::kPrinterGone,
             "该打印机已被传菜部使用，不能删除！",
             "insert into kovarin_ccb",
             {"kovarin_ccb", "ccbprnbr", "kovarin_printer", "prrfnbr"},
             "pr000001"},
            {"a category's kitchen departments",
             [this] {
                 // Both ends of the link exist at the start. This case deletes the department; a
                 // later one makes the same save and deletes the category.
                 category("lb000001");
                 department();
             },
             links(category::KitchenDepartments(), "lb000001", "fk000001"),
             deleteDepartment,
             kLinkedDepartments.refusal,
             "该部门已被商品类别使用，不能删除！",
             "insert into kovarin_sfrelation (",
             {"kovarin_sfrelation", "sffknbr", "kovarin_fkf", "fkrfnbr"},
             "fk000001"},
            {"a category's statistics departments",
             [this] {
                 category("lb000001");
                 department();
             },
             links(category::StatisticsDepartments(), "lb000001", "fk000001"),
             deleteDepartment,
             kLinkedDepartments.refusal,
             "该部门已被商品类别使用，不能删除！",
             "insert into kovarin_sfrelation1",
             {"kovarin_sfrelation1", "sffknbr", "kovarin_fkf", "fkrfnbr"},
             "fk000001"},
            {"an area's departments",
             [this] {
                 area();
                 department();
             },
             links(floor::AreaDepartments(), "sy000001", "fk000001"),
             deleteDepartment,
             kLinkedDepartments.refusal,
             "该部门已被区域使用，不能删除！",
             "insert into kovarin_syfrelation",
             {"kovarin_syfrelation", "syffknbr", "kovarin_fkf", "fkrfnbr"},
             "fk000001"},
            {"a pass station's departments",
             [this] {
                 // Inserted directly with a key and a name only, so the pass station has no
                 // printer that could get in the way.
                 exec("insert into kovarin_ccb (ccbrfnbr, ccbname) values ('ccb00001', '一号传菜部')");
                 department();
             },
             links(floor::PassStationDepartments(), "ccb00001", "fk000001"),
             deleteDepartment,
             kLinkedDepartments.refusal,
             "该部门已被传菜部使用，不能删除！",
             "insert into kovarin_ckrelation",
             {"kovarin_ckrelation", "ckfknbr", "kovarin_fkf", "fkrfnbr"},
             "fk000001"},
            {"the category whose departments are saved",
             [this] {
                 // Same rows and same save as the kitchen departments' case, seen from the owner's
                 // end: the category is deleted, and the column checked is sfusnbr instead of
                 // sffknbr. A save that locked only the departments it links would pass the other
                 // case and fail this one.
                 category("lb000001");
                 department();
             },
             links(category::KitchenDepartments(), "lb000001", "fk000001"),
             [] { return category::DeleteCategory("lb000001"); },
             db::kRowGone,
             "该类别还有已选的部门（打印设置），请先清空并保存后再删除！",
             "insert into kovarin_sfrelation (",
             {"kovarin_sfrelation", "sfusnbr", "kovarin_splb", "usrfnbr"},
             "lb000001"},
            {"an area group's areas",
             [this] {
                 exec("insert into kovarin_syfz (sfrfnbr, sfname, sforder) values ('sf000001', '一楼', 1)");
                 area();
             },
             links(floor::GroupAreas(), "sf000001", "sy000001"),
             [] { return floor::DeleteArea("sy000001").status; },
             "所选的区域已被删除！",
             "该区域还属于区域分组，请先在区域分组中移出后再删除！",
             "insert into kovarin_sfrelation2",
             {"kovarin_sfrelation2", "S2synbr", "kovarin_sy", "syrfnbr"},
             "sy000001"},
            {"a category group's categories",
             [this] {
                 exec("insert into kovarin_splbfz (szrfnbr, szname, szorder) values ('sz000001', '热菜组', "
                      "1)");
                 category("lb000001");
             },
             links(categorygroup::Members(), "sz000001", "lb000001"),
             [] { return category::DeleteCategory("lb000001"); },
             "所选的类别已被删除！",
             "该类别还属于类别分组，请先在类别分组中移出后再删除！",
             "insert into kovarin_ssrelation",
             {"kovarin_ssrelation", "ssusnbr", "kovarin_splb", "usrfnbr"},
             "lb000001"},
            {"a promotion's category",
             [this] {
                 // This pair of cases makes the same Assign and deletes one end each: here the
                 // category, in the next case the promotion type. The save therefore has to hold
                 // both rows it names, each with its own refusal.
                 category("lb000001");
                 promotionType();
             },
             [] { return promotion::Assign("cx000001", "lb000001"); },
             [] { return category::DeleteCategory("lb000001"); },
             promotion::kCategoryGone,
             "该类别还设有促销类别，请先在促销管理中移出后再删除！",
             "insert into kovarin_cxspgl",
             {"kovarin_cxspgl", "ucusnbr", "kovarin_splb", "usrfnbr"},
             "lb000001"},
            {"a promotion's type",
             [this] {
                 category("lb000001");
                 promotionType();
             },
             [] { return promotion::Assign("cx000001", "lb000001"); },
             [] { return DeleteListRow(PromotionTypesTable(), "cx000001"); },
             promotion::kTypeGone,
             "该促销类别下还有商品类别，请先在促销管理中移出后再删除！",
             "insert into kovarin_cxspgl",
             {"kovarin_cxspgl", "uccxnbr", "kovarin_cxlb", "cxrfnbr"},
             "cx000001"},
            {"a line returned for its reason",
             [this] { billLineAndReasons(); },
             [clerk] {
                 // Returns the whole of the line that billLineAndReasons() inserted. The keys have
                 // to match that bill, table and line, so that only the reason can be missing.
                 dining::ReturnRequest r;
                 r.billKey = "202405060001";
                 r.tableKey = "th000001";
                 r.lineKey = "202405060001001";
                 r.reasonKey = "ut000001";
                 // The quantity shown equals the line's saved quantity of 1, so the request
                 // describes the line as it stands in the database.
                 r.quantity = r.shownQuantity = db::Quantity::Whole(1);
                 r.ticketLater = true;
                 return dining::ReturnLine(r, clerk).status;
             },
             [] { return DeleteListRow(ReturnReasonsTable(), "ut000001"); },
             dining::kReturnReasonGone,
             "该退菜原因已经有业务数据，不能删除！",
             "update kovarin_detail set deutnbr",
             {"kovarin_detail", "deutnbr", "kovarin_tcyy", "utrfnbr"},
             "ut000001"},
            {"a line given for its reason",
             [this] { billLineAndReasons(); },
             [] { return dining::GiveLine("202405060001", "202405060001001", "zs000001").status; },
             [] { return DeleteListRow(GiftReasonsTable(), "zs000001"); },
             dining::kGiftReasonGone,
             "该赠送原因已经有业务数据，不能删除！",
             "update kovarin_detail set dezsnbr",
             {"kovarin_detail", "dezsnbr", "kovarin_zs", "zsrfnbr"},
             "zs000001"},
            {"a new member's card type",
             [this] { memberTypes(); },
             [clerk] {
                 // The new member's key is written here and not looked at; dangling() goes through
                 // the whole table.
                 QString key;
                 return members::InsertMember(profile("hk000001"), clerk, &key).status;
             },
             deleteCardType("hk000001"),
             members::kCardTypeGone,
             members::kCardTypeInUse,
             "insert into kovarin_hygl",
             {"kovarin_hygl", "hghknbr", "kovarin_hyktype", "hkrfnbr"},
             "hk000001"},
            {"a new member's category",
             [this] { memberTypes(); },
             [clerk] {
                 QString key;
                 return members::InsertMember(profile("hk000001"), clerk, &key).status;
             },
             [] { return members::DeleteListRow(members::MemberList::Categories, "ht000001").status; },
             members::kMemberCategoryGone,
             members::kCategoryInUse,
             "insert into kovarin_hygl",
             {"kovarin_hygl", "hghtnbr", "kovarin_hytype", "htrfnbr"},
             "ht000001"},
            {"a member given another card type",
             [this] {
                 // The member already holds hk000001, and the save changes it to hk000002, the
                 // type being deleted. A refused save leaves the member on hk000001, which still
                 // exists.
                 memberTypes();
                 exec("insert into kovarin_hygl (hgrfnbr, hgname, hghtnbr, hghknbr) values ('hg000001', "
                      "'张三', "
                      "'ht000001', 'hk000001')");
             },
             [clerk] { return members::UpdateMember("hg000001", profile("hk000002"), clerk).status; },
             deleteCardType("hk000002"),
             members::kCardTypeGone,
             members::kCardTypeInUse,
             "update kovarin_hygl",
             {"kovarin_hygl", "hghknbr", "kovarin_hyktype", "hkrfnbr"},
             "hk000002"},
            {"a member registered at the till",
             [this] { memberTypes(); },
             [] {
                 // The till registers members through its own function with its own refusal text,
                 // while the card type's delete is the same as for the member desk and answers the
                 // same way.
                 dining::NewMember m;
                 m.name = "李四";
                 m.cardTypeKey = "hk000001";
                 m.categoryKey = "ht000001";
                 QString key;
                 return dining::InsertMember(m, &key);
             },
             deleteCardType("hk000001"),
             dining::kTillCardTypeGone,
             members::kCardTypeInUse,
             "insert into kovarin_hygl",
             {"kovarin_hygl", "hghknbr", "kovarin_hyktype", "hkrfnbr"},
             "hk000001"},
            {"a user's storerooms",
             [this] {
                 // Both the user and the department exist. This case deletes the department, the
                 // next one the user, with the same save between them.
                 department();
                 user();
             },
             [] { return stock::SaveUserStorerooms(kUser, {"fk000001"}); },
             deleteDepartment,
             stock::kChosenStoreroomGone,
             "该部门已分配给操作员作为库房，不能删除！",
             "insert into kovarin_ufrelation",
             {"kovarin_ufrelation", "uffknbr", "kovarin_fkf", "fkrfnbr"},
             "fk000001"},
            // The user's delete takes the user's storerooms with it.
            {"the storerooms of a user",
             [this] {
                 department();
                 user();
             },
             [] { return stock::SaveUserStorerooms(kUser, {"fk000001"}); },
             [] { return accessdesk::DeleteUser(kUser); },
             stock::kChosenUserGone,
             db::kOk,
             "insert into kovarin_ufrelation",
             {"kovarin_ufrelation", "ufusnbr", "kovarin_user", "usrfnbr"},
             kUser},
            // The unit stands at the top of the fixture's tree, its own parent left empty.
            {"a new unit under its parent",
             [this] {
                 // The parent exists before the save, and the new unit names it in dppnbr. Parent
                 // and child are in one table, so the row to be locked and the row to be written
                 // belong to the same table.
                 exec("insert into kovarin_department (dprfnbr, dppnbr, dpname) values ('dp000001', '', "
                      "'总部')");
             },
             [] {
                 QString key;
                 return accessdesk::CreateTreeRow(accessdesk::UnitTable(), "dp000001", "厨房", "", &key);
             },
             [] {
                 // The first text is for units below the one deleted, the second for its users.
                 // The save adds a unit below it, so the first one is the answer expected.
                 return accessdesk::DeleteTreeRow(accessdesk::UnitTable(), "dp000001",
                                                  {"请先删除该机构下的子机构！", "请先删除该机构下的用户！"});
             },
             accessdesk::kParentGone,
             "请先删除该机构下的子机构！",
             "insert into kovarin_department",
             {"kovarin_department", "dppnbr", "kovarin_department", "dprfnbr"},
             "dp000001"},
            {"a user put into a group",
             [this] {
                 // The group's own parent rl00 has no row. Only the link table's rlnbr is counted
                 // in this case, so that does not show up as a dangling row.
                 user();
                 exec("insert into kovarin_role (rlrfnbr, rlpnbr, rlname) values ('rl000001', 'rl00', "
                      "'收银组')");
             },
             [] { return accessdesk::Link("usnbr", kUser, "rlnbr", "rl000001"); },
             [] {
                 // Here the save puts a user into the group, so the second of the two texts is
                 // expected, not the first as with the units.
                 return accessdesk::DeleteTreeRow(
                     accessdesk::GroupTable(), "rl000001",
                     {"请先删除该用户组下的子用户组！", "请先删除该用户组下的用户！"});
             },
             accessdesk::kLinkedRowGone,
             "请先删除该用户组下的用户！",
             "insert into kovarin_udrrrelation",
             {"kovarin_udrrrelation", "rlnbr", "kovarin_role", "rlrfnbr"},
             "rl000001"},
            {"the shared storerooms",
             [this] { department(); },
             [] { return stock::SaveSharedStorerooms({"fk000001"}); },
             deleteDepartment,
             stock::kChosenStoreroomGone,
             "该部门已被设为共用库房或酒水库房，不能删除！",
             "insert into kovarin_dict",
             {"kovarin_dict", "dtnbr", "kovarin_fkf", "fkrfnbr"},
             "fk000001"},
            {"the shared categories",
             [this] { category("lb000001"); },
             [] { return stock::SaveSharedCategories({"lb000001"}); },
             [] { return category::DeleteCategory("lb000001"); },
             stock::kChosenCategoryGone,
             "该类别还是库房的共用类别或酒水类别，不能删除！",
             "insert into kovarin_dict",
             {"kovarin_dict", "dtnbr", "kovarin_splb", "usrfnbr"},
             "lb000001"},
            {"the bar's storerooms",
             [this] { department(); },
             [] { return stock::SaveScope(stock::kBarStoreroomList, {"fk000001"}).status; },
             deleteDepartment,
             stock::kChosenStoreroomGone,
             "该部门已被设为共用库房或酒水库房，不能删除！",
             "insert into kovarin_dict",
             {"kovarin_dict", "dtnbr", "kovarin_fkf", "fkrfnbr"},
             "fk000001"},
            {"the bar's categories",
             [this] { category("lb000001"); },
             [] { return stock::SaveScope(stock::kBarCategoryList, {"lb000001"}).status; },
             [] { return category::DeleteCategory("lb000001"); },
             stock::kChosenCategoryGone,
             "该类别还是库房的共用类别或酒水类别，不能删除！",
             "insert into kovarin_dict",
             {"kovarin_dict", "dtnbr", "kovarin_splb", "usrfnbr"},
             "lb000001"},
            {"a bar stocktake's storeroom",
             [this] {
                 // The category and the item give the stocktake something to go through; the
                 // storeroom is the row under test.
                 department();
                 category("lb000001");
                 item("sp000001", "lb000001");
             },
             [] {
                 // The whole of May 2024, from its first to its last second. The same end is given
                 // to the save below.
                 const QDateTime start(QDate(2024, 5, 1), QTime(0, 0)),
                     end(QDate(2024, 5, 31), QTime(23, 59, 59));
                 stock::BarStocktakeSheet sheet;
                 // The sheet has to be computed before it can be saved. If computing already
                 // fails, its status is answered as the save's, so a storeroom found gone there is
                 // compared with the same refusal.
                 const db::Outcome computed =
                     stock::ComputeBarStocktake("fk000001", {"lb000001"}, start, end, &sheet);
                 if (!computed.ok())
                     return computed.status;
                 return stock::SaveBarStocktake(sheet, {"lb000001"}, end, "吧员").status;
             },
             deleteDepartment,
             stock::kStoreroomGone,
             "请先将该部门的所有库房业务单据作废后再删除该部门！",
             "insert into js_master",
             {"js_master", "ylmato", "kovarin_fkf", "fkrfnbr"},
             "fk000001"},
            {"the pass's departments",
             [this] { department(); },
             [] {
                 // The name given is the one department() makes from the key. kovarin_hc keeps
                 // departments and categories in the one column hcid, so dangling() can tell them
                 // apart only because reset() empties the table and each case adds a single kind.
                 return passdesk::AddChosen(passdesk::ChoiceKind::Department, {{"fk000001", "部门fk000001"}});
             },
             deleteDepartment,
             passdesk::kStoreroomGone,
             "该部门已被划菜设置选用，不能删除！",
             "insert into kovarin_hc",
             {"kovarin_hc", "hcid", "kovarin_fkf", "fkrfnbr"},
             "fk000001"},
            {"the pass's categories",
             [this] { category("lb000001"); },
             [] {
                 return passdesk::AddChosen(passdesk::ChoiceKind::Category, {{"lb000001", "类别lb000001"}});
             },
             [] { return category::DeleteCategory("lb000001"); },
             passdesk::kCategoryGone,
             "该类别还在传菜台的设置中，不能删除！",
             "insert into kovarin_hc",
             {"kovarin_hc", "hcid", "kovarin_splb", "usrfnbr"},
             "lb000001"},
            {"a new supplier's category",
             [this] { supplierCategories(); },
             [] { return stock::AddSupplier(supplier("ug000001")).status; },
             [] { return stock::DeleteSupplierCategory("ug000001").status; },
             stock::kSupplierCategoryGone,
             stock::kSupplierCategoryInUse,
             "insert into kovarin_ghs",
             {"kovarin_ghs", "hgugnbr", "kovarin_gyslb", "ugrfnbr"},
             "ug000001"},
            {"a supplier moved into another category",
             [this] {
                 // The supplier starts in ug000002 and moves to ug000001. The delete of ug000001
                 // can then be refused only because of the move, as no supplier stands in it
                 // before.
                 supplierCategories();
                 exec("insert into kovarin_ghs (hgrfnbr, hgname, hgugnbr, hgyfye) values ('hg000001', '甲', "
                      "'ug000002', 0)");
             },
             [] { return stock::EditSupplier("hg000001", supplier("ug000001"), db::Money::Whole(0)).status; },
             [] { return stock::DeleteSupplierCategory("ug000001").status; },
             stock::kSupplierCategoryGone,
             stock::kSupplierCategoryInUse,
             "update kovarin_ghs",
             {"kovarin_ghs", "hgugnbr", "kovarin_gyslb", "ugrfnbr"},
             "ug000001"},
            {"an inbound voucher's supplier",
             [this] { storeroomAndSupplier(); },
             [] { return saveVoucher(); },
             [] { return stock::DeleteSupplier("hg000001").status; },
             stock::kSupplierGone,
             stock::kSupplierInUse,
             "insert into kovarin_yldetail",
             {"kovarin_ylmaster", "ylmaghs", "kovarin_ghs", "hgrfnbr"},
             "hg000001"},
            {"a storeroom line staged for its item and saved",
             [this] { storeroomAndSupplier(); },
             [] { return stageAndSaveVoucher(); },
             [] { return stock::DeleteItem("sp000001").status; },
             QStringLiteral("商品：大米") + stock::kLineItemGone,
             stock::kItemInUse,
             "insert into kovarin_temp",
             {"kovarin_yldetail", "yldespnbr", "kovarin_sp", "sprfnbr"},
             "sp000001"},
            // The user's access to the storeroom keeps it from its delete; once that is taken away
            // the voucher holds the storeroom itself. A stale form is refused for the access.
            {"a voucher's storeroom",
             [this] { storeroomAndSupplier(); },
             [] { return saveVoucher(); },
             [deleteDepartment] {
                 // Two steps, because a department still given to a user is refused with another
                 // text, the one from the case of a user's storerooms. Taking the access away
                 // first lets the delete get as far as the vouchers.
                 const QString access = stock::SaveUserStorerooms(kUser, {});
                 // A failure of the first step is the answer of the whole delete, so against a
                 // held save it does not matter which of the two steps meets the lock.
                 return db::IsOk(access) ? deleteDepartment() : access;
             },
             stock::kStoreroomGone,
             "请先将该部门的所有库房业务单据作废后再删除该部门！",
             "insert into kovarin_yldetail",
             {"kovarin_ylmaster", "ylmato", "kovarin_fkf", "fkrfnbr"},
             "fk000001",
             stock::kNoStoreroomAccess},
        };
    }
};

// The form read the row before another station deleted it: its save is refused and writes nothing.
TEST_P(DeletedReferences, ASaveAfterTheDeleteIsRefused) {
    // No second station is needed here: the delete has ended before the save starts, as for a form
    // that was left open.
    for (const ReferenceCase &c : cases()) {
        SCOPED_TRACE(c.what);
        reset(c);
        // This also shows that the arranged row can be deleted on its own. If it could not, a
        // refusal in the racing tests might come from the arrangement and not from the save.
        EXPECT_EQ(c.erase(), db::kOk);
        // Most saves notice the missing row at their look under the lock. Where an earlier check
        // already fails, its own text is expected: the voucher whose storeroom access went with
        // the storeroom answers kNoStoreroomAccess.
        EXPECT_EQ(c.save(), c.staleRefusal.isEmpty() ? c.refusal : c.staleRefusal);
        EXPECT_EQ(dangling(c.naming), "0");
    }
}

// The delete runs while the save has begun but not yet looked: on a server it ends first and the save
// is refused; SQLite keeps the delete out until the save has committed, and then the delete finds its
// row in use.
TEST_P(DeletedReferences, ADeleteAsTheSaveBeginsEndsFirstOrFindsTheRowInUse) {
    for (const ReferenceCase &c : cases()) {
        SCOPED_TRACE(c.what);
        reset(c);
        // The empty prefix stops the save at the first statement of its transaction. It waits for
        // the delete on MySQL only; on SQLite the delete has to wait for the save, so holding the
        // save as well would leave both waiting.
        const Raced r = race(c, {}, onMysql(), false);
        // Without this a save that never opened a transaction could pass: the delete would run
        // after it and the answers might still fit.
        EXPECT_TRUE(r.held) << "the save began its transaction";
        if (onMysql()) {
            EXPECT_EQ(r.erased, db::kOk);
            EXPECT_EQ(r.saved, c.refusal);
        } else {
            // Nothing was deleted when the save looked, so it has to succeed; the delete then runs
            // against the saved rows and answers inUse, which is db::kOk where it takes them
            // along.
            EXPECT_EQ(r.saved, db::kOk);
            EXPECT_EQ(r.erased, c.inUse);
        }
        // Checked on both engines and after either answer. It is what catches a delete that
        // reported success but left the saved row naming the key.
        EXPECT_EQ(dangling(c.naming), "0");
    }
}

// The save has looked and is about to write: the row is held, so a delete at that moment (from a
// station that will not wait for the lock) fails, and the save goes through.
TEST_P(DeletedReferences, TheSaveHoldsTheRowFromItsLookToItsEnd) {
    for (const ReferenceCase &c : cases()) {
        SCOPED_TRACE(c.what);
        reset(c);
        // Holds the save just before the write named by the case, after its look. It can wait for
        // the delete on SQLite too, because the deleting station gives up on the lock instead of
        // waiting.
        const Raced r = race(c, c.writes, true, true);
        EXPECT_TRUE(r.held) << "the save reached its write";
        EXPECT_EQ(r.saved, db::kOk);
        // Any failed status will do, since the text for a lock that was not granted depends on the
        // engine.
        EXPECT_FALSE(db::IsOk(r.erased)) << "the delete got past the save's hold";
        // An answer of inUse would mean that the delete got as far as looking for naming rows,
        // which it can do only past the lock. Where inUse is db::kOk this repeats the check above.
        EXPECT_NE(r.erased, c.inUse);
        // The failed delete must have left the row in place, since the save has just written a row
        // that names it.
        EXPECT_EQ(referred(c), "1");
        EXPECT_EQ(dangling(c.naming), "0");
    }
}

// A layout scheme is deleted with its placements while another station places a table on it: the
// delete holds the lock of the scheme's placements from its start, so the placement (from a station
// that will not wait) does not land between the delete of the placements and that of the scheme. A
// placement left on a scheme that is gone would keep its table from its delete for good, where no
// form shows it.
TEST_P(DeletedReferences, ASchemesDeleteLeavesNoPlacementOnIt) {
    // Done by hand and not through reset(), because this race is no ReferenceCase: the delete is
    // the side held, and the placement is the side that comes in between.
    for (const QString &table : kTables)
        exec("delete from " + table);
    tableOnScheme();
    // The parts are turned round from race(): deleting says that the delete stands before its last
    // step, placed that the attempt to place the table is over.
    Signal deleting, placed;
    std::atomic<bool> fired{false};
    db::SetStatementObserver([&](const QString &statement, bool inTransaction) {
        // Stops at the delete of the scheme's own row. The placements are in kovarin_thdetail and
        // go first, so at this moment a placement slipping in would no longer be removed.
        if (!savingStation || !inTransaction || !statement.startsWith("delete from kovarin_thposition") ||
            fired.exchange(true))
            return;
        deleting.raise();
        EXPECT_TRUE(placed.wait());
    });
    QString erased;
    RunStations(2, [&](int station) {
        if (station == 0) {
            savingStation = true; // held here: the station that deletes
            erased = DeleteScheme(masterdata::SchemeKind::Pc, "tp000001");
            savingStation = false;
            // Raised again in case the delete ended without reaching that statement. The other
            // station then goes on, and the check of fired reports the miss.
            deleting.raise();
            return;
        }
        EXPECT_TRUE(deleting.wait());
        // The delete is held until the placement has ended, so a placement that waited for its
        // lock would never let the delete go on.
        EXPECT_EQ(lumora::testing::StopWaitingForLocks(), db::kOk);
        // The answer is left unread on purpose: what counts is whether a placement remains, and
        // the count at the end shows that whichever way the attempt was turned down.
        masterdata::PlaceTable(masterdata::SchemeKind::Pc, "tp000001", "th000001");
        placed.raise();
    });
    db::SetStatementObserver({});
    // Shows that the delete was really stopped between its two steps. Otherwise the count below
    // could be 0 merely because the stations never met.
    EXPECT_TRUE(fired);
    EXPECT_EQ(erased, db::kOk);
    // The scheme is gone by now, so a single placement that had got in would be counted here as
    // "1".
    EXPECT_EQ(dangling({"kovarin_thdetail", "tdtpnbr", "kovarin_thposition", "tprfnbr"}), "0");
}

// Runs each test above once for each engine. The branches on onMysql() rest on this, as the two
// engines let the delete in at different moments.
LUMORA_ON_BOTH_ENGINES(DeletedReferences);
