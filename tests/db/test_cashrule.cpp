// The cash rule in its forms on one table of bills: the statements (CashNetSum over any grouping,
// BillCashNet grouped by bill) on both engines, and the fold of the rows read (BillCash,
// CashNetOfChange), under no method filter, a cash filter, a card filter and typed text; and, without
// a filter, the per-row rule of the tickets (NetOfChange) gives each bill the same cash, as the lists of
// payment rows take it whole or read.
#include "db/cashrule.h"
#include "db/connection.h"
#include "db/decimal.h"
#include "test_database.h"

#include <gtest/gtest.h>
#include <map>

using namespace lumora;
using lumora::testing::DatabaseTest;

namespace {

struct Row {
    const char *key, *bill, *method;
    const char *paid, *change; // "" for NULL
};

// b1: card row first with the change, then cash; b2: cash with its own change; b3: card only, with
// change; b4: a NULL cash amount and a voucher whose name contains 现金; b5: cash with blanks around its
// method name, which is no cash in the statements; b6: a card row carrying the change of 10 and two cash
// rows, written against their key order, so that a list in any other order shows its cash rows out of
// key order (40 then 0 by the rule, 30 then 10 if the change came off the first cash row shown).
const Row kRows[] = {
    {"p1", "b1", "银行卡", "60", "5"},  {"p2", "b1", "现金", "45", "0"}, {"p3", "b2", "现金", "200", "20"},
    {"p4", "b3", "银行卡", "50", "2"},  {"p5", "b4", "现金", "", "1"},   {"p6", "b4", "现金券", "20", ""},
    {"p7", "b5", " 现金", "30", "3"},   {"pa", "b6", "现金", "40", "0"}, {"p9", "b6", "现金", "10", "0"},
    {"p8", "b6", "银行卡", "50", "10"},
};

QVariant Value(const char *text) {
    return *text ? QVariant(QString::fromLatin1(text)) : QVariant();
}

} // namespace

class CashRule : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("delete from kovarin_sybb");
        for (const Row &r : kRows)
            exec(
                "insert into kovarin_sybb (syrfnbr, syudnbr, syfkfs, syfkjine, syzhl, sytime, syflag) values "
                "(?, ?, ?, ?, ?, '2026-12-26 12:00:00', '正常')",
                {QString::fromLatin1(r.key), QString::fromLatin1(r.bill), QString::fromUtf8(r.method),
                 Value(r.paid), Value(r.change)});
    }
};

TEST_P(CashRule, StatementAndFoldAgreeUnderEveryFilter) {
    struct Case {
        const char *what;
        QString test; // the method filter on s.syfkfs, "" for none
        QVariantList values;
        const char *cash;
    };
    const Case cases[] = {
        {"no filter: b1 40, b2 180, b3 none (no cash row), b4 -1, b6 40", "", {}, "259"},
        {"cash picked: the change on a hidden card row still counts", "s.syfkfs = ?", {"现金"}, "259"},
        {"a card picked: no cash row in, so no change taken", "s.syfkfs = ?", {"银行卡"}, "0"},
        {"typed text taking the voucher in beside cash", "s.syfkfs like ?", {"%现金%"}, "259"},
    };
    for (const Case &c : cases) {
        // Any grouping (here the whole table), and grouped by bill.
        QVariantList values;
        const QString cashTest = QString(c.test).replace("s.syfkfs", "c.syfkfs");
        QString sql = "select " + db::CashNetSum("kovarin_sybb", c.test, cashTest, c.values, &values) +
                      " from kovarin_sybb s where s.syflag = ?";
        values << "正常";
        EXPECT_EQ(db::Money::FromValueOrZero(scalar(sql, values)).text(), QString::fromLatin1(c.cash))
            << c.what;
        values.clear();
        sql = "select sum(net) from (select " + db::BillCashNet(c.test, c.values, &values) +
              " as net from kovarin_sybb s where s.syflag = ? group by s.syudnbr) b";
        values << "正常";
        EXPECT_EQ(db::Money::FromValueOrZero(scalar(sql, values)).text(), QString::fromLatin1(c.cash))
            << c.what << " (by bill)";

        // The fold, over the same rows with the filter asked of each.
        QString status;
        const QString in = c.test.isEmpty()
                               ? QStringLiteral("1")
                               : QStringLiteral("case when ") + c.test + QStringLiteral(" then 1 else 0 end");
        const auto rows = db::QueryRows(QStringLiteral("select s.syudnbr, s.syfkfs, s.syfkjine, s.syzhl, ") +
                                            in + QStringLiteral(" from kovarin_sybb s order by s.syrfnbr"),
                                        c.values, &status);
        ASSERT_TRUE(rows) << c.what << ": " << status.toStdString();
        std::map<QString, db::BillCash> bills;
        for (const QVariantList &r : rows->rows())
            bills[r.value(0).toString()].add(r.value(1).toString(), r.value(2), r.value(3),
                                             r.value(4).toInt() == 1);
        db::Money fold;
        for (const auto &[bill, cash] : bills)
            fold += db::CashNetOfChange(cash);
        EXPECT_EQ(fold.text(), QString::fromLatin1(c.cash)) << c.what;
    }
}

// A list's amounts (PaymentRowAmounts): worked out from rows that hold whole bills, however they stand
// (here against their key order, so b6 shows 40 and 0), and read for rows that a cash filter narrows,
// each row the same either way; a row voided between the list's read and the rule's is taken with the
// rows of its bill the list holds.
TEST_P(CashRule, AListsRowsBringTheSameWholeOrRead) {
    const QString columns = "select syrfnbr, syudnbr, syfkfs, syfkjine, syzhl from kovarin_sybb";
    QString status;
    const auto all = db::QueryRows(columns + " order by syrfnbr desc", {}, &status);
    ASSERT_TRUE(all) << status.toStdString();
    std::vector<db::Money> whole;
    ASSERT_EQ(db::PaymentRowAmounts(*all, "kovarin_sybb", QString(), {}, &whole), "OK");
    ASSERT_EQ(whole.size(), std::size(kRows));
    std::map<QString, QString> amountOf;
    for (int r = 0; r < all->recordCount(); ++r)
        amountOf[all->value(r, 0).toString()] = whole[std::size_t(r)].text();
    EXPECT_EQ(amountOf, (std::map<QString, QString>{{"p1", "60"},
                                                    {"p2", "40"},
                                                    {"p3", "180"},
                                                    {"p4", "50"},
                                                    {"p5", "-1"},
                                                    {"p6", "20"},
                                                    {"p7", "27"},
                                                    {"p8", "50"},
                                                    {"p9", "0"},
                                                    {"pa", "40"}}));
    const QString cashBills = "select syudnbr from kovarin_sybb where syfkfs = ?";
    const auto cash =
        db::QueryRows(columns + " where syfkfs = ? order by syrfnbr", {db::kCashMethod}, &status);
    ASSERT_TRUE(cash) << status.toStdString();
    std::vector<db::Money> read;
    ASSERT_EQ(db::PaymentRowAmounts(*cash, "kovarin_sybb", cashBills, {db::kCashMethod}, &read), "OK");
    ASSERT_EQ(read.size(), std::size_t(cash->recordCount()));
    for (int r = 0; r < cash->recordCount(); ++r)
        EXPECT_EQ(read[std::size_t(r)].text(), amountOf[cash->value(r, 0).toString()]) << r;
    exec("update kovarin_sybb set syflag = '作废' where syrfnbr = 'p2'");
    ASSERT_EQ(db::PaymentRowAmounts(*cash, "kovarin_sybb", cashBills, {db::kCashMethod}, &read), "OK");
    ASSERT_EQ(cash->value(0, 0).toString(), "p2");
    EXPECT_EQ(read[0].text(), "45");
    EXPECT_EQ(read[1].text(), "180");
}

TEST(CashRuleRows, TheTicketsPerRowRuleGivesEachBillTheSameCash) {
    std::map<QString, std::vector<db::PaymentRow>> rows;
    std::map<QString, db::BillCash> bills;
    for (const Row &r : kRows) {
        const QString method = QString::fromUtf8(r.method);
        if (method != method.trimmed())
            continue; // the tickets trim method names; the statements do not
        rows[r.bill].push_back(
            {method, db::Money::FromValueOrZero(Value(r.paid)), db::Money::FromValueOrZero(Value(r.change))});
        bills[r.bill].add(method, Value(r.paid), Value(r.change));
    }
    for (const auto &[bill, paid] : rows) {
        const std::vector<db::Money> net = db::NetOfChange(paid);
        db::Money cash;
        for (std::size_t i = 0; i < paid.size(); ++i)
            if (db::IsCash(paid[i].method))
                cash += net[i];
        EXPECT_EQ(cash.text(), db::CashNetOfChange(bills[bill]).text()) << bill.toStdString();
    }
}

TEST(CashRuleRows, NoCashRowShowsLessThanNothingWhileTheBillHasCash) {
    struct Case {
        const char *what;
        std::vector<db::PaymentRow> rows;
        QStringList net;
    };
    const auto M = [](const char *text) { return *db::Money::Parse(QString::fromLatin1(text)); };
    const QString cash = db::kCashMethod, card = QStringLiteral("会员卡");
    const Case cases[] = {
        {"an empty first cash line carries the change",
         {{cash, M("0"), M("3")}, {card, M("40"), M("0")}, {cash, M("10"), M("0")}},
         {"0", "40", "7"}},
        {"the card's change is more than the first cash row holds",
         {{card, M("40"), M("5")}, {cash, M("2"), M("0")}, {cash, M("10"), M("0")}},
         {"40", "0", "7"}},
        {"enough cash on the row: as before",
         {{cash, M("10"), M("4")}, {card, M("50"), M("0")}, {cash, M("5"), M("0")}},
         {"6", "50", "5"}},
        {"more change than cash: the first cash row keeps what is left",
         {{cash, M("1"), M("4")}, {cash, M("2"), M("0")}},
         {"-1", "0"}},
    };
    for (const Case &c : cases) {
        QStringList net;
        for (const db::Money &m : db::NetOfChange(c.rows))
            net << m.text();
        EXPECT_EQ(net, c.net) << c.what;
    }
}

LUMORA_ON_BOTH_ENGINES(CashRule);
