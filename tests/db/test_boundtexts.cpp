// The characters a write may bind to a text column, by the column's kind: a short field holds no C0
// control character, DEL, U+2028 or U+2029; free text holds CR, LF and TAB besides; data is the
// suite's own and holds anything. The layer refuses a text on both engines before anything is sent,
// naming the field by its caption, or by the column's name where it has none. The tables of every
// kind written here are this test program's own (tests/db/schema/textkinds.tables), beside the
// house's.
#include "db/connection.h"
#include "db/schema.h"
#include "db/status.h"
#include "test_database.h"

#include <gtest/gtest.h>

using namespace lumora::db;
using lumora::testing::DatabaseTest;

namespace {

const QString kOld = QStringLiteral("原有");

} // namespace

class BoundTexts : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("insert into test_texts (ttkey, ttshort, ttcode, ttfree, ttnote, ttdata, ttflag) "
             "values ('k0', ?, ?, ?, ?, ?, ?)",
             {kOld, kOld, kOld, kOld, kOld, kOld});
    }
};

// Every kind, of a text and of a memo column, against every character it might refuse, written as a
// new row and as a change of one: a refused text stores nothing of its statement, an allowed one is
// stored as it was bound.
TEST_P(BoundTexts, EachKindRefusesItsCharacters) {
    enum Answer { Stored, Refused };
    const struct {
        const char *what;
        char16_t c;
        Answer shortField, freeText;
    } characters[] = {
        {"ESC", 0x1B, Refused, Refused},      {"NUL", 0x00, Refused, Refused},
        {"U+0001", 0x01, Refused, Refused},   {"U+001F", 0x1F, Refused, Refused},
        {"TAB", '\t', Refused, Stored},       {"CR", '\r', Refused, Stored},
        {"LF", '\n', Refused, Stored},        {"DEL", 0x7F, Refused, Refused},
        {"U+2028", 0x2028, Refused, Refused}, {"U+2029", 0x2029, Refused, Refused},
        {"Chinese", u'丁', Stored, Stored},   {"a full-width blank", 0x3000, Stored, Stored},
    };
    const struct {
        const char *column;
        TextColumnKind kind;
        QString field;
    } columns[] = {
        {"ttshort", TextColumnKind::Short, QStringLiteral("台号")},
        {"ttfree", TextColumnKind::Free, QStringLiteral("备注")},
        {"ttnote", TextColumnKind::Free, QStringLiteral("ttnote")},
        {"ttdata", TextColumnKind::Data, {}},
    };
    for (const auto &column : columns) {
        SCOPED_TRACE(column.column);
        const QString insert = QString("insert into test_texts (ttkey, %1) values (?, ?)").arg(column.column);
        const QString update = QString("update test_texts set %1 = ? where ttkey = ?").arg(column.column);
        const QString stored = QString("select %1 from test_texts where ttkey = ?").arg(column.column);
        for (const auto &ch : characters) {
            SCOPED_TRACE(ch.what);
            const QString text = QStringLiteral("宫保") + QChar(ch.c) + QStringLiteral("鸡丁");
            const bool refused = (column.kind == TextColumnKind::Short && ch.shortField == Refused) ||
                                 (column.kind == TextColumnKind::Free && ch.freeText == Refused);
            const QString refusal = column.field + QStringLiteral("不能含有控制字符！");
            const Outcome added = Write(insert, {"k1", text});
            const Outcome changed = Write(update, {text, "k0"});
            if (refused) {
                EXPECT_EQ(added.status, refusal);
                EXPECT_EQ(changed.status, refusal);
                EXPECT_EQ(changed.rows, 0);
                EXPECT_FALSE(changed.refused) << "a refused text is no guard that found its row gone";
                EXPECT_EQ(scalar("select count(*) from test_texts"), "1");
                EXPECT_EQ(scalar(stored, {"k0"}), kOld);
            } else {
                EXPECT_EQ(added.status, kOk);
                EXPECT_EQ(changed.status, kOk);
                EXPECT_EQ(scalar(stored, {"k1"}), text);
                EXPECT_EQ(scalar(stored, {"k0"}), text);
            }
            exec("delete from test_texts where ttkey <> 'k0'");
            exec(update, {kOld, "k0"});
        }
    }
}

// A refusal names the field by its caption, else by its column: a text too long as well as one with
// a control character.
TEST_P(BoundTexts, RefusalsNameTheFieldByItsCaption) {
    const QString eleven = QStringLiteral("长").repeated(11), escaped = QStringLiteral("a\x1b");
    const struct {
        const char *column;
        QString text, refusal;
    } cases[] = {
        {"ttshort", eleven, QStringLiteral("“台号”最多 10 个字符！")},
        {"ttcode", eleven, QStringLiteral("“ttcode”最多 10 个字符！")},
        {"ttfree", QStringLiteral("x").repeated(201), QStringLiteral("“备注”最多 200 个字符！")},
        {"ttflag", eleven, QStringLiteral("“ttflag”最多 10 个字符！")},
        {"ttshort", escaped, QStringLiteral("台号不能含有控制字符！")},
        {"ttcode", escaped, QStringLiteral("ttcode不能含有控制字符！")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(Write(QString("update test_texts set ttfree = ?, %1 = ? where ttkey = ?").arg(c.column),
                        {"改了", c.text, "k0"})
                      .status,
                  c.refusal);
        EXPECT_EQ(scalar("select ttfree from test_texts"), kOld);
    }
}

// A memo of no width is held to its kind in every form of write, and a write of a form the layer
// cannot read is refused where it would bind a text to a table whose only checked texts are memos.
TEST_P(BoundTexts, MemosAreHeldInEveryForm) {
    const QString note = QStringLiteral("第一行\n第二行") + QChar(0x1B),
                  refusal = QStringLiteral("ttnote不能含有控制字符！");
    const struct {
        const char *what;
        QString statement;
        QVariantList values;
    } forms[] = {
        {"without a column list", "insert into test_texts values (?, '', '', '', ?, '', '')", {"k1", note}},
        {"a guarded insert's select",
         "insert into test_texts (ttkey, ttnote) select ?, ? from (select 1 as one) o "
         "where not exists (select 1 from test_texts where ttkey = ?)",
         {"k1", note, "k1"}},
        {"an update through an alias",
         "update test_texts t set t.ttnote = ? where t.ttkey = ?",
         {note, "k0"}},
    };
    for (const auto &f : forms) {
        SCOPED_TRACE(f.what);
        EXPECT_EQ(Write(f.statement, f.values).status, refusal);
        EXPECT_EQ(scalar("select count(*) from test_texts"), "1");
        EXPECT_EQ(scalar("select ttnote from test_texts"), kOld);
    }

    EXPECT_EQ(
        Write("insert into test_notes values (1, ?, '') on duplicate key update tnnote = ?", {"说明", "说明"})
            .status,
        QStringLiteral("5: 内部错误：无法核对写入 test_notes 的文字，语句未执行"));
    EXPECT_EQ(scalar("select count(*) from test_notes"), "0");
}

// A text that reaches a column by another way than a lone "?" is held to the column's kind all the
// same: inside an expression of the column, in parentheses, beside a comment. A form whose texts
// could reach a column the layer cannot name is refused before anything is sent: an "on duplicate
// key update" behind a select, a derived table's select list, named placeholders.
TEST_P(BoundTexts, ATextReachingAColumnByAnyWayIsHeldToItsKind) {
    const QString escaped = QStringLiteral("A") + QChar(0x1B) + QStringLiteral("1"),
                  notRead = QStringLiteral("5: 内部错误：无法核对写入 test_texts 的文字，语句未执行");
    const struct {
        const char *what;
        QString statement;
        QVariantList values;
        QString refusal;
    } forms[] = {
        {"an expression of the values",
         "insert into test_texts (ttkey, ttshort) values (?, concat(?, 'x'))",
         {"k1", escaped},
         QStringLiteral("台号不能含有控制字符！")},
        {"a value in parentheses",
         "update test_texts set ttshort = (?) where ttkey = ?",
         {escaped, "k0"},
         QStringLiteral("台号不能含有控制字符！")},
        {"a part of an update's expression",
         "update test_texts set ttfree = ?, ttshort = concat(ttshort, ?) where ttkey = ?",
         {"改了", escaped, "k0"},
         QStringLiteral("台号不能含有控制字符！")},
        {"a branch of a case",
         "update test_texts set ttcode = case when ttkey = ? then ? else ttcode end where ttkey = ?",
         {"k0", escaped, "k0"},
         QStringLiteral("ttcode不能含有控制字符！")},
        {"a memo's expression of a select",
         "insert into test_texts (ttkey, ttnote) select ?, coalesce(?, '') from (select 1 as one) o",
         {"k1", escaped},
         QStringLiteral("ttnote不能含有控制字符！")},
        {"beside a comment that holds a \"?\"",
         "update test_texts set ttshort = ? /* ? */ where ttkey = ?",
         {escaped, "k0"},
         QStringLiteral("台号不能含有控制字符！")},
        {"an on duplicate key update behind a select",
         "insert into test_texts (ttkey, ttshort) select ?, ? on duplicate key update ttshort = ?",
         {"k0", kOld, escaped},
         notRead},
        {"a derived table's select list",
         "insert into test_texts (ttkey, ttshort) select d.k, d.s from (select ? as k, ? as s) d",
         {"k1", escaped},
         notRead},
        {"named placeholders",
         "update test_texts set ttshort = :s where ttkey = :k",
         {escaped, "k0"},
         notRead},
    };
    for (const auto &f : forms) {
        SCOPED_TRACE(f.what);
        EXPECT_EQ(Write(f.statement, f.values).status, f.refusal);
        EXPECT_EQ(scalar("select count(*) from test_texts"), "1");
        EXPECT_EQ(scalar("select concat(ttshort, ttcode, ttfree, ttnote) from test_texts"), kOld.repeated(4));
    }

    // What an expression makes of a text its column holds is written: a line break in free text, and
    // a "?" in a derived table's own condition binds no text of the row.
    EXPECT_EQ(
        Write("update test_texts set ttfree = concat(?, ttfree) where ttkey = ?", {"第一行\n", "k0"}).status,
        kOk);
    EXPECT_EQ(scalar("select ttfree from test_texts"), QStringLiteral("第一行\n") + kOld);
    EXPECT_EQ(Write("insert into test_texts (ttkey, ttshort) select ?, ? from (select ttkey from test_texts "
                    "where ttkey = ?) d",
                    {"k1", "新台", "k0"})
                  .status,
              kOk);
    EXPECT_EQ(scalar("select ttshort from test_texts where ttkey = 'k1'"), QStringLiteral("新台"));
}

// Blanks, comments and empty statements before a write are read past, and the write is held as any
// other; a write led by common table expressions is refused, not read. A text the engines read apart
// (a comment that MariaDB runs or reads where SQLite does not, or the other way round, a backslash in
// a quoted text) could hide a statement, a column or a "?" from the layer: such a write is refused
// whole. Nothing of any of them is written.
TEST_P(BoundTexts, AWriteLedByCommentsOrBlanksIsHeldAndOneReadApartRefused) {
    const QString escaped = QStringLiteral("A") + QChar(0x1B) + QStringLiteral("1"),
                  held = QStringLiteral("台号不能含有控制字符！"),
                  notRead = QStringLiteral("5: 内部错误：无法核对写入 test_texts 的文字，语句未执行"),
                  unplaced = QStringLiteral("5: 内部错误：无法核对语句写入的文字，语句未执行");
    const QString insert = QStringLiteral("insert into test_texts (ttkey, ttshort) values (?, ?)"),
                  update = QStringLiteral("update test_texts set ttshort = ? where ttkey = ?");
    const QVariantList inserted{"k1", escaped}, updated{escaped, "k0"};
    const struct {
        const char *what;
        QString statement;
        QVariantList values;
        QString refusal;
    } cases[] = {
        {"a comment", "/* c */ " + insert, inserted, held},
        {"blanks and comments", " \n\t/* a */ -- b\n/* c */\n" + update, updated, held},
        {"empty statements", "; ;" + insert + ";;", inserted, held},
        {"common table expressions",
         "with v as (select ? as k, ? as s) insert into test_texts (ttkey, ttshort) select k, s from v",
         inserted, notRead},
        {"a comment MariaDB runs", "/*! " + insert + " */", inserted, unplaced},
        {"a comment only MariaDB reads", "# c\n" + insert, inserted, notRead},
        {"a comment only SQLite reads", "--c\n" + update, updated, notRead},
        {"a comment MariaDB runs within",
         "update test_texts set ttfree = ? /*!, ttshort = ? */ where ttkey = ?",
         {"改了", escaped, "k0"},
         notRead},
        {"a backslash in a quoted text",
         "insert into test_texts (ttkey, ttshort, ttfree) values (?, ?, 'a\\')", inserted, notRead},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Write(c.statement, c.values).status, c.refusal);
        EXPECT_EQ(scalar("select count(*) from test_texts"), "1");
        EXPECT_EQ(scalar("select concat(ttshort, ttfree) from test_texts"), kOld.repeated(2));
    }
    // A text the column holds is written behind a comment as anywhere.
    EXPECT_EQ(Write("/* c */ " + insert, {"k1", "新台"}).status, kOk);
    EXPECT_EQ(scalar("select ttshort from test_texts where ttkey = ?", {"k1"}), QStringLiteral("新台"));
    // What the layer reads past is no write: a select led by common table expressions or a comment
    // reads its bound text.
    EXPECT_EQ(scalar("with v as (select ? as s) select s from v", {escaped}), escaped);
    EXPECT_EQ(scalar("/* c */ select ttshort from test_texts where ttkey = ?", {"k0"}), kOld);
}

// The fields of the house that stations once stored an ESC in, each refused by its caption.
TEST_P(BoundTexts, TheHousesFieldsRefuseAControlCharacterByTheirCaption) {
    const struct {
        const char *table, *key, *column, *field;
    } fields[] = {
        {"kovarin_th", "thrfnbr", "thtainum", "台号"},
        {"kovarin_user", "usrfnbr", "usname", "姓名"},
        {"kovarin_user", "usrfnbr", "uslogid", "登录ID"},
        {"kovarin_printer", "prrfnbr", "prname", "打印机名称"},
        {"kovarin_fkf", "fkrfnbr", "fkname", "部门名称"},
        {"kovarin_sy", "syrfnbr", "syname", "区域名称"},
        {"kovarin_ccb", "ccbrfnbr", "ccbname", "传菜部名称"},
        {"kovarin_syfz", "sfrfnbr", "sfname", "分组名称"},
        {"kovarin_qyxx", "uqrfnbr", "uqname_cn", "企业名称"},
        {"kovarin_splb", "usrfnbr", "usname", "类别名称"},
        {"kovarin_sp", "sprfnbr", "spname_cn", "商品中文名称"},
        {"kovarin_ghs", "hgrfnbr", "hgname", "名称"},
        {"kovarin_hygl", "hgrfnbr", "hgtel", "电话"},
        {"kovarin_chuzhi", "czrfnbr", "czdesc", "备注"},
    };
    for (const auto &f : fields) {
        SCOPED_TRACE(f.column);
        const QString before = scalar(QString("select count(*) from %1").arg(f.table));
        EXPECT_EQ(Write(QString("insert into %1 (%2, %3) values (?, ?)").arg(f.table, f.key, f.column),
                        {"x1", QStringLiteral("A") + QChar(0x1B) + QStringLiteral("1")})
                      .status,
                  QString::fromUtf8(f.field) + QStringLiteral("不能含有控制字符！"));
        EXPECT_EQ(scalar(QString("select count(*) from %1").arg(f.table)), before);
    }
}

// A row stored before the rule is read as it stands, and its other fields still change.
TEST_P(BoundTexts, RowsStoredBeforeAreReadAsTheyStand) {
    const QString old = QStringLiteral("A") + QChar(0x1B) + QStringLiteral("01");
    exec(QString("update test_texts set ttshort = '%1' where ttkey = 'k0'").arg(old));
    EXPECT_EQ(scalar("select ttshort from test_texts"), old);
    exec("update test_texts set ttfree = ? where ttkey = ?", {"新的备注", "k0"});
    EXPECT_EQ(scalar("select concat(ttshort, ttfree) from test_texts"), old + QStringLiteral("新的备注"));
}

LUMORA_ON_BOTH_ENGINES(BoundTexts);
