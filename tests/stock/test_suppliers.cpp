// The suppliers and their categories on both engines: the purchasing window's search conditions, the
// saves that leave the running payable balance to its own guarded update, and the deletes that a
// voucher or a supplier written at another station in the middle of them still stops.
#include "db/decimal.h"
#include "db/guardedrows.h"
#include "db/status.h"
#include "station_signal.h"
#include "stock/bookstock.h"
#include "stock/suppliers.h"
#include "test_database.h"

#include <atomic>
#include <functional>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::stock;
using lumora::testing::DatabaseTest;
using lumora::testing::RunStations;
using lumora::testing::Signal;

namespace {

// Whether this thread is the station whose statements the observer watches.
thread_local bool watched = false;

// Dereferences the parse result unchecked, so the text must be a well-formed amount.
db::Money M(const char *text) {
    return *db::Money::Parse(text);
}

} // namespace

// Runs each case against a database that SetUp gives two categories and no supplier. The helpers
// write rows straight into the tables under fixed keys, so a test chooses its own starting state
// and then checks what the stock functions did to it by reading the tables back. The tests count
// on the keys ug000001 and ug000002 existing and on ug000009 being absent.
class SupplierRecords : public DatabaseTest {
protected:
    // A skipped or failed base set-up leaves nothing to insert into, so the categories are written
    // only after that check.
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("insert into kovarin_gyslb (ugrfnbr, ugname) values ('ug000001', '粮油'), ('ug000002', '肉类')");
    }
    // The observer captures locals of a test body by reference, and those are gone by now. It is
    // removed before the base class tears down, so that no later statement can call into them.
    void TearDown() override {
        db::SetStatementObserver({});
        DatabaseTest::TearDown();
    }
    // Goes round AddSupplier, so the key is the test's choice and the name and balance reach the
    // table unchecked and untrimmed.
    void supplier(const QString &key, const QString &name, const QString &category, const QVariant &balance) {
        exec("insert into kovarin_ghs (hgrfnbr, hgname, hgugnbr, hgyfye) values (?, ?, ?, ?)",
             {key, name, category, balance});
    }
    // Type and date are the same for each voucher; only the supplier it names and its state matter
    // to the deletes.
    void voucher(const QString &key, const QString &supplierKey, const QString &state) {
        exec("insert into kovarin_ylmaster (ylmarfnbr, ylmatype, ylmaflag, ylmaghs, ylmadate) values (?, ?, "
             "?, ?, "
             "'2024-05-01 08:00:00')",
             {key, kInbound, state, supplierKey});
    }
    // Compares as Money, not as text, so 12.5 and 12.50 count as the same balance whichever way an
    // engine writes its decimals.
    db::Money balanceOf(const QString &key) {
        return db::Money::FromValueOrZero(scalar("select hgyfye from kovarin_ghs where hgrfnbr = ?", {key}));
    }
    // The count comes back as text, so it is compared with "1" and not with 1. The condition is
    // pasted into the statement as it stands; only the values are bound to its question marks.
    QString count(const QString &table, const QString &where = "1 = 1", const QVariantList &values = {}) {
        return scalar("select count(*) from " + table + " where " + where, values);
    }
    // Contact and address carry blanks on purpose, so that reading them back shows the save
    // trimmed them. The balance stays text, as a user would type it, because parsing or refusing
    // it is part of what is tested.
    static SupplierFields fields(const QString &name, const QString &balance,
                                 const QString &category = "ug000001") {
        SupplierFields f;
        f.category = category;
        f.name = name;
        f.contact = " 王五 ";
        f.phone = "010-1";
        f.fax = "010-2";
        f.mobile = "139";
        f.email = "a@b.cn";
        f.address = " 北京 ";
        f.postcode = "100000";
        f.remark = "备注";
        f.date = QDate(2024, 5, 6);
        f.balance = balance;
        return f;
    }
};

TEST_P(SupplierRecords, TheSearchAppliesEachConditionThatIsTyped) {
    supplier("hg000001", "甲粮行", "ug000001", 100);
    supplier("hg000002", "50%折扣", "ug000001", 0);
    supplier("hg000003", "a_b肉铺", "ug000002", 20.5);
    supplier("hg000004", "乙粮行", "ug000001", 50);
    struct Case {
        const char *what;
        SupplierFilter filter;
        QStringList keys; // empty with a refusal
        QString status = db::kOk;
    };
    // In key order, because the rows are compared as a list: a search returning the right
    // suppliers in another order fails too.
    const QStringList all{"hg000001", "hg000002", "hg000003", "hg000004"};
    // The balance is a lower bound that includes itself: " 50 " keeps 100 and 50 and drops 0 and
    // 20.5, while "20.5" lets hg000003 in as well. If % or _ reached the database as a wildcard,
    // its case would return all four suppliers instead of one. Blanks differ by field: in the name
    // they mean no condition, but in the balance they are refused, and only a truly empty balance
    // is no condition.
    const Case cases[] = {
        {"nothing typed", {}, all},
        {"category", {"ug000001", "", ""}, {"hg000001", "hg000002", "hg000004"}},
        {"part of the name, trimmed", {"", " 粮 ", ""}, {"hg000001", "hg000004"}},
        {"a name of blanks matches every name", {"ug000002", "   ", ""}, {"hg000003"}},
        {"a percent sign is a character", {"", "%", ""}, {"hg000002"}},
        {"an underscore is a character", {"", "_", ""}, {"hg000003"}},
        {"balance bound included", {"", "", " 50 "}, {"hg000001", "hg000004"}},
        {"balance with decimals", {"", "", "20.5"}, {"hg000001", "hg000003", "hg000004"}},
        {"all three", {"ug000001", "粮", "60"}, {"hg000001"}},
        {"a balance of blanks is no number", {"", "", "  "}, {}, kBalanceFilterNotNumber},
        {"a balance with a word is no number", {"", "", "50元"}, {}, kBalanceFilterNotNumber},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QString status;
        const auto rows = SearchSuppliers(c.filter, &status);
        EXPECT_EQ(status, c.status);
        if (c.status != db::kOk) {
            // A refused search gives no recordset at all, which a caller can tell from a search
            // that found nothing; the loop must go on before the rows are used.
            EXPECT_EQ(rows, nullptr);
            continue;
        }
        ASSERT_NE(rows, nullptr);
        QStringList keys;
        for (rows->moveFirst(); !rows->eof(); rows->moveNext())
            keys << rows->value(kSupplierKey).toString().trimmed();
        EXPECT_EQ(keys, c.keys);
        // Ties the column constants to the columns they stand for, so a reordered select list is
        // noticed. Lower case keeps the check independent of how an engine spells the names.
        EXPECT_EQ(rows->fieldName(kSupplierName).toLower(), "hgname");
        EXPECT_EQ(rows->fieldName(kSupplierBalance).toLower(), "hgyfye");
    }
}

TEST_P(SupplierRecords, AnAddStoresTheOpeningBalanceOrRefusesOneThatIsNoNumber) {
    struct Case {
        const char *balance;
        QString status;
        const char *stored;
    };
    // A null stored balance marks the inputs that must be refused; the others give the amount
    // expected in the table.
    const Case cases[] = {
        {"", db::kOk, "0"},
        {" 12.5 ", db::kOk, "12.5"},
        {"-3", db::kOk, "-3"},
        {"12.5元", kSupplierBalanceNotNumber, nullptr},
        {"abc", kSupplierBalanceNotNumber, nullptr},
    };
    int added = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.balance);
        QString key;
        const db::Outcome out = AddSupplier(fields(" 甲粮行 ", c.balance), &key);
        EXPECT_EQ(out.status, c.status);
        EXPECT_EQ(out.refused, c.stored == nullptr);
        if (!c.stored) {
            EXPECT_EQ(count("kovarin_ghs"), QString::number(added)) << "a refused add writes nothing";
            continue;
        }
        // Pads the running count to six digits: the first add gives hg000001, the third hg000003.
        // Only adds that succeed raise the count.
        EXPECT_EQ(key, QString("hg%1").arg(++added, 6, 10, QChar('0')));
        EXPECT_EQ(balanceOf(key), M(c.stored));
    }
    // A name of blanks counts as empty, and a category key without a row is refused. Neither
    // writes, so the count stays at the three added above.
    EXPECT_EQ(AddSupplier(fields("  ", "1")).status, kSupplierNameEmpty);
    EXPECT_EQ(AddSupplier(fields("丙", "1", "ug000009")).status, kSupplierCategoryGone);
    EXPECT_EQ(count("kovarin_ghs"), QString::number(added));

    SupplierFields read;
    bool found = false;
    // hg000002 came from the second case, typed as " 12.5 ". Its name, contact and address were
    // given with blanks around them and must come back without.
    ASSERT_EQ(ReadSupplier("hg000002", &read, &found), db::kOk);
    ASSERT_TRUE(found);
    EXPECT_EQ(read.name, "甲粮行");
    EXPECT_EQ(read.contact, "王五");
    EXPECT_EQ(read.address, "北京");
    EXPECT_EQ(read.categoryName, "粮油");
    EXPECT_EQ(read.date, QDate(2024, 5, 6));
    EXPECT_EQ(read.balance, "12.5");
    EXPECT_EQ(scalar("select hgdesc from kovarin_ghs where hgrfnbr = 'hg000002'"), "备注");
}

TEST_P(SupplierRecords, TwoStationsAddingAtOnceGetKeysOfTheirOwn) {
    QString keys[2];
    db::Outcome added[2];
    // Each station writes only its own slot of the two arrays, so they need no lock. The keys must
    // differ and both rows must exist, so neither add may overwrite or lose the other.
    lumora::testing::RunStations(2, [&](int station) {
        added[station] = AddSupplier(fields(QString("站%1").arg(station), "1"), &keys[station]);
    });
    ASSERT_TRUE(added[0].ok()) << added[0].status.toStdString();
    ASSERT_TRUE(added[1].ok()) << added[1].status.toStdString();
    EXPECT_NE(keys[0], keys[1]);
    EXPECT_EQ(count("kovarin_ghs", "hgyfye = 1"), "2");
}

// The edit writes the balance only when the user changed it, and only over the balance it showed: a
// voucher or a payment that moved it while the dialog was open is never undone.
TEST_P(SupplierRecords, AnEditWritesAChangedBalanceOnlyOverTheOneItShowed) {
    struct Case {
        const char *what;
        const char *typed;
        const char *movedBy; // another station's change while the dialog is open
        QString status;
        const char *balance; // stored afterwards
        bool renamed;
    };
    // Each case starts at 100. With 80 typed and a move of -30, the stored 70 no longer equals the
    // 100 shown, so the edit is refused and the name stays too. With 100 typed nothing was
    // changed, so the balance is left at 70 while the new name is saved.
    const Case cases[] = {
        {"unchanged balance keeps a move", "100", "-30", db::kOk, "70", true},
        {"changed balance over the one shown", "80", "0", db::kOk, "80", true},
        {"changed balance after a move", "80", "-30", kSupplierBalanceMoved, "70", false},
        {"empty balance is 0", "", "0", db::kOk, "0", true},
        {"a balance that is no number", "八十", "0", kSupplierBalanceNotNumber, "100", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        exec("delete from kovarin_ghs");
        supplier("hg000001", "甲", "ug000001", 100);
        SupplierFields f;
        bool found = false;
        ASSERT_EQ(ReadSupplier("hg000001", &f, &found), db::kOk);
        ASSERT_TRUE(found);
        // Taken from the text the read returned and before the other station's update, since this
        // is the figure the user had in view.
        const db::Money shown = *TypedBalance(f.balance);
        // A relative update, as a voucher or payment would make it, so -30 turns 100 into 70.
        exec("update kovarin_ghs set hgyfye = hgyfye + ?", {M(c.movedBy).bound()});
        f.name = " 甲粮行 ";
        f.category = "ug000002";
        f.balance = c.typed;
        const db::Outcome out = EditSupplier("hg000001", f, shown);
        EXPECT_EQ(out.status, c.status);
        EXPECT_EQ(balanceOf("hg000001"), M(c.balance));
        EXPECT_EQ(scalar("select hgname from kovarin_ghs"), c.renamed ? "甲粮行" : "甲")
            << "the save and the balance are one transaction";
        EXPECT_EQ(scalar("select hgugnbr from kovarin_ghs"), c.renamed ? "ug000002" : "ug000001");
    }
    // The last case left 100 stored, so in the second call the shown 0 is out of date as well; the
    // missing category is the refusal reported.
    EXPECT_EQ(EditSupplier("hg000009", fields("乙", "1"), M("1")).status, db::kRowGone);
    EXPECT_EQ(EditSupplier("hg000001", fields("乙", "1", "ug000009"), M("0")).status, kSupplierCategoryGone);
}

TEST_P(SupplierRecords, ASupplierGoesOnlyWhenNoValidVoucherNamesIt) {
    supplier("hg000001", "甲", "ug000001", 0);
    supplier("hg000002", "乙", "ug000001", 0);
    // hg000001 has a valid voucher; hg000002 has only a voided one and a valid payment, neither of
    // which may stop its delete.
    voucher("20240501000001", "hg000001", kValid);
    voucher("20240501000002", "hg000002", kVoid);
    exec("insert into kovarin_yfjl (yfrfnbr, yfhgnbr, yfjine, yfflag) values ('20240501001', 'hg000002', 5, "
         "?)",
         {kValid});

    db::Outcome out = DeleteSupplier("hg000001");
    EXPECT_TRUE(out.refused);
    EXPECT_EQ(out.status, kSupplierInUse);
    EXPECT_EQ(count("kovarin_ghs", "hgrfnbr = 'hg000001'"), "1");

    out = DeleteSupplier("hg000002");
    EXPECT_EQ(out.status, db::kOk);
    EXPECT_EQ(out.rows, 1);
    EXPECT_EQ(count("kovarin_ghs", "hgrfnbr = 'hg000002'"), "0");
    EXPECT_EQ(count("kovarin_ylmaster", "ylmaghs = 'hg000002'"), "1") << "the voided voucher stays";
    EXPECT_EQ(count("kovarin_yfjl"), "1") << "the payment stays";

    // Deleting again is no error; the row count of 0 is what tells a caller that nothing was
    // there.
    out = DeleteSupplier("hg000002");
    EXPECT_EQ(out.status, db::kOk) << "a supplier already gone";
    EXPECT_EQ(out.rows, 0);

    // A valid voucher the archive moved to the history table keeps its supplier too.
    supplier("hg000003", "丙", "ug000001", 0);
    exec("insert into kovarin_ylmaster1 (ylmarfnbr, ylmatype, ylmaghs, ylmaflag) values ('20230501000001', "
         "'入库', 'hg000003', ?)",
         {kValid});
    out = DeleteSupplier("hg000003");
    EXPECT_EQ(out.status, kSupplierInUse);
    EXPECT_EQ(count("kovarin_ghs", "hgrfnbr = 'hg000003'"), "1");
}

TEST_P(SupplierRecords, ACategoryIsKeptUnderItsKeyAndGoesOnlyWhenNoSupplierHasIt) {
    QString key;
    // An empty key asks for a new category, and a given key renames the one that has it.
    ASSERT_EQ(SaveSupplierCategory("", " 调料 ", &key).status, db::kOk);
    EXPECT_EQ(key, "ug000003") << "after the two already there";
    EXPECT_EQ(SaveSupplierCategory("", "   ").status, kSupplierCategoryNameEmpty);
    ASSERT_EQ(SaveSupplierCategory("", "调料").status, db::kOk) << "two may share a name";
    supplier("hg000001", "甲", "ug000003", 0);
    ASSERT_EQ(SaveSupplierCategory("ug000003", "佐料").status, db::kOk);
    EXPECT_EQ(scalar("select ugname from kovarin_gyslb where ugrfnbr = 'ug000003'"), "佐料");
    EXPECT_EQ(SaveSupplierCategory("ug000009", "无").status, db::kRowGone);

    db::Outcome out = DeleteSupplierCategory("ug000003");
    EXPECT_EQ(out.status, kSupplierCategoryInUse);
    EXPECT_EQ(count("kovarin_gyslb", "ugrfnbr = 'ug000003'"), "1");
    // Moves the supplier to another category, which frees ug000003 for the delete refused just
    // before.
    exec("update kovarin_ghs set hgugnbr = 'ug000001'");
    out = DeleteSupplierCategory("ug000003");
    EXPECT_EQ(out.status, db::kOk);
    EXPECT_EQ(out.rows, 1);
    QVector<Choice> left;
    ASSERT_EQ(ReadSupplierCategories(&left), db::kOk);
    // Two from the set-up and two added make four, less the one deleted. The third left is the
    // second 调料, as the first had been renamed to 佐料 before it went.
    ASSERT_EQ(left.size(), 3);
    EXPECT_EQ(left[2].name, "调料");
}

// A second station writes a row that names the key after the delete looked and before it deletes:
// the delete must then leave the row it names, never delete it from under that row. A save that holds
// the row it names under the delete's lock (a supplier's category) cannot come in between: from a
// station that will not wait for the lock it fails, and the delete goes through.
TEST_P(SupplierRecords, ARowWrittenBetweenTheLookAndTheDeleteIsNeverOrphaned) {
    struct Case {
        const char *what;
        QString table;
        std::function<db::Outcome()> remove;
        std::function<void()> nameIt; // the second station's write
        QString refusal;
        QString left;      // rows naming the key that must find it, when they exist
        bool held = false; // the second station's write holds the key under the delete's lock
    };
    // Each write must also behave when the delete has already finished. The voucher insert selects
    // from the supplier's row, so with that row gone it succeeds and adds nothing. The supplier
    // add fails either way, on the lock while the delete is under way or on the missing category
    // afterwards.
    const Case cases[] = {
        {"a voucher for the supplier", "kovarin_ghs", [] { return DeleteSupplier("hg000001"); },
         [this] {
             // As the voucher save does: only for a supplier still there.
             EXPECT_EQ(db::RunSql("insert into kovarin_ylmaster (ylmarfnbr, ylmatype, ylmaflag, ylmaghs) "
                                  "select '20240501000009', ?, ?, hgrfnbr from kovarin_ghs where hgrfnbr = ?",
                                  {kInbound, kValid, "hg000001"}),
                       db::kOk);
         },
         kSupplierInUse,
         "select count(*) from kovarin_ylmaster m where ylmaflag = '正常' and not exists (select 1 from "
         "kovarin_ghs g where g.hgrfnbr = m.ylmaghs)"},
        {"a supplier of the category", "kovarin_gyslb", [] { return DeleteSupplierCategory("ug000002"); },
         [] {
             EXPECT_FALSE(AddSupplier(fields("丙", "0", "ug000002")).ok()) << "the delete holds the category";
         },
         kSupplierCategoryInUse,
         "select count(*) from kovarin_ghs g where hgugnbr <> '' and not exists (select 1 from kovarin_gyslb "
         "c where c.ugrfnbr = g.hgugnbr)",
         true},
    };
    // On SQLite the delete's transaction holds the other station's write off until it ends, so there
    // the write comes after the delete; on a server it lands in between.
    const bool between = onMysql();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the same rows back for each case, since the one before may have deleted its key or
        // left a voucher. The only supplier is in ug000001, so nothing names ug000002 at the
        // start.
        exec("delete from kovarin_ylmaster");
        exec("delete from kovarin_ghs");
        exec("delete from kovarin_gyslb where ugrfnbr = 'ug000002'");
        exec("insert into kovarin_gyslb (ugrfnbr, ugname) values ('ug000002', '肉类')");
        supplier("hg000001", "甲", "ug000001", 0);
        Signal looked, written;
        // Atomic because statements of both stations can reach the observer.
        std::atomic<bool> fired{false};
        // Acts on the first delete from the case's table that the watched station issues inside a
        // transaction. The exchange comes last in the condition, so that other statements don't
        // use up the one firing.
        db::SetStatementObserver([&](const QString &statement, bool inTransaction) {
            if (!watched || !inTransaction || !statement.startsWith("delete from " + c.table) ||
                fired.exchange(true))
                return;
            looked.raise();
            // Waiting here on SQLite would lock both stations up: the writer waits for this
            // transaction to end, and the transaction would be waiting for the writer.
            if (between) {
                EXPECT_TRUE(written.wait());
            }
        });
        db::Outcome out;
        RunStations(2, [&](int station) {
            if (station == 0) {
                // The flag is thread-local, so it has to be set inside the station's own thread to
                // mark that thread's statements.
                watched = true;
                out = c.remove();
                watched = false;
                return;
            }
            EXPECT_TRUE(looked.wait());
            // The delete keeps its lock until this station signals. If the write waited for that
            // lock, neither could go on, so it must fail at once instead.
            if (c.held) {
                EXPECT_EQ(lumora::testing::StopWaitingForLocks(), db::kOk);
            }
            c.nameIt();
            // Raised whether or not the write succeeded, as the delete may be waiting for it.
            written.raise();
        });
        // Cleared before the check below runs its query and before the signals it refers to go out
        // of scope.
        db::SetStatementObserver({});
        EXPECT_EQ(scalar(c.left), "0") << "a row names a key that is gone";
        // Only a write that really landed in between, the voucher on a server, makes the delete
        // refuse. In the other combinations the write came too late or failed, so the delete goes
        // through.
        if (between && !c.held) {
            EXPECT_TRUE(out.refused);
            EXPECT_EQ(out.status, c.refusal);
        } else {
            EXPECT_EQ(out.status, db::kOk);
        }
    }
}

LUMORA_ON_BOTH_ENGINES(SupplierRecords);
