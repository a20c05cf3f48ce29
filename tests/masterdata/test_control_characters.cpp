// Names and codes of the catalogue hold no control character (nor DEL, U+2028, U+2029): every save of
// masterdata that stores one (items, categories, category groups and the maintenance lists) refuses it with
// the message of its kind and stores nothing, on a new row and on a change alike; Chinese and blanks are
// kept.
#include "db/program.h"
#include "db/status.h"
#include "db/texthelpers.h"
#include "masterdata/cataloguetables.h"
#include "masterdata/categorygrouptable.h"
#include "masterdata/categorytable.h"
#include "masterdata/itemtable.h"
#include "masterdata/reasontables.h"
#include "test_database.h"

#include <functional>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::masterdata;
using lumora::testing::DatabaseTest;

namespace {

// Runs on a fresh fixture with one category in place, because the item saves below file their
// items under lb000001.
class ControlCharacters : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // A skip or a fatal failure in the base SetUp leaves only that function, so it has to be
        // asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        db::SetProgramName("masterdata");
        exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values ('lb000001', '热菜', "
             "'商品类', 1)");
    }
};

// A save of one text into a new row (key empty) or the row of key; its answer.
using Save = std::function<QString(const QString &key, const QString &text)>;

// An item whose field is the text and whose other names and codes are its own (n).
Save itemWith(QString ItemValues::*field) {
    // The counter is shared by the savers of all five item fields, since they come from the same
    // lambda. Names and codes therefore do not repeat from one path to the next (菜1, c1, 1, then
    // 菜2, c2, 2), and a refusal can be put down to the field under test.
    return [field](const QString &key, const QString &text) {
        static int n = 0;
        ++n;
        ItemValues v{QString("菜%1").arg(n), "",       "份",  "份", "10", QString("c%1").arg(n),
                     QString("%1").arg(n),   "正式菜", "可见"};
        // Written last, so the text replaces the generated value of that one field and the others
        // stay valid.
        v.*field = text;
        return SaveItem(key, "lb000001", v).status;
    };
}

Save listRow(const ListTable &table, const QStringList &values, int textAt, const QString &chosen = {}) {
    // Capturing by value copies the table description and the row as well, so the saver can be
    // kept and called after listRow has returned.
    return [=](const QString &key, const QString &text) {
        QStringList row = values;
        row[textAt] = text;
        return SaveListRow(table, key, row, nullptr, chosen);
    };
}

} // namespace

TEST_P(ControlCharacters, NamesAndCodesOfTheCatalogueHoldNone) {
    // The paths run one after another in the same database. The five item paths share kovarin_sp
    // and the two return reason paths share kovarin_tcyy, so counts are compared with what was
    // there when a path began.
    const struct {
        const char *what;
        Save save;
        QString table, key, column, refusal;
    } paths[] = {
        {"item name", itemWith(&ItemValues::name), "kovarin_sp", "sprfnbr", "spname_cn", db::kControlInName},
        {"item English name", itemWith(&ItemValues::nameEn), "kovarin_sp", "sprfnbr", "spname_en",
         db::kControlInName},
        {"item unit", itemWith(&ItemValues::unit), "kovarin_sp", "sprfnbr", "spunit", db::kControlInName},
        {"item pinyin code", itemWith(&ItemValues::pinyin), "kovarin_sp", "sprfnbr", "spyxnum",
         db::kControlInCode},
        {"item number code", itemWith(&ItemValues::code), "kovarin_sp", "sprfnbr", "spzjnum",
         db::kControlInCode},
        {"category",
         [](const QString &key, const QString &text) {
             return category::SaveCategory(key, text, "2", "否", category::kMenuKind);
         },
         "kovarin_splb", "usrfnbr", "usname", db::kControlInName},
        {"category group",
         [](const QString &key, const QString &text) { return categorygroup::SaveGroup(key, text, "1"); },
         "kovarin_splbfz", "szrfnbr", "szname", db::kControlInName},
        {"cooking method", listRow(CookingMethodsTable(), {"", "1"}, 0), "kovarin_zf", "zfrfnbr", "zfname",
         db::kControlInName},
        {"unit", listRow(UnitsTable(), {""}, 0), "kovarin_unit", "uurfnbr", "uuname", db::kControlInName},
        {"promotion type", listRow(PromotionTypesTable(), {""}, 0), "kovarin_cxlb", "cxrfnbr", "cxname",
         db::kControlInName},
        {"return reason", listRow(ReturnReasonsTable(), {"", "1"}, 0, "无成本"), "kovarin_tcyy", "utrfnbr",
         "utname", db::kControlInName},
        {"return reason code", listRow(ReturnReasonsTable(), {"原因", ""}, 1, "无成本"), "kovarin_tcyy",
         "utrfnbr", "utorder", db::kControlInCode},
        {"gift reason", listRow(GiftReasonsTable(), {""}, 0), "kovarin_zs", "zsrfnbr", "zsname",
         db::kControlInName},
        {"discount level", listRow(DiscountLevelsTable(), {"", "90", "1"}, 0), "kovarin_zkl", "zkrfnbr",
         "zkbigname", db::kControlInName},
    };
    for (const auto &p : paths) {
        SCOPED_TRACE(p.what);
        // The row a change is tried on.
        ASSERT_EQ(p.save("", "原有"), db::kOk);
        // New keys are numbered upwards, so the highest one belongs to the row just saved. In
        // kovarin_splb this passes over the category from SetUp.
        const QString key = scalar(QString("select max(%1) from %2").arg(p.key, p.table));
        const QString rows = scalar("select count(*) from " + p.table);
        // The list takes both ends of the low range, null and 0x1F, with tab and escape between
        // them, then DEL and the two Unicode separators.
        for (const char16_t control : {u'\x1b', u'\0', u'\t', u'\x1f', u'\x7f', u'\u2028', u'\u2029'}) {
            // Traced as a number, since the character itself would not be readable in the output:
            // escape shows as 27.
            SCOPED_TRACE(int(control));
            // The character stands in the middle, where trimming the ends cannot remove it.
            // Joining QStrings also keeps the null character, which would end a C string.
            const QString text = QStringLiteral("宫保") + QChar(control) + QStringLiteral("鸡丁");
            EXPECT_EQ(p.save("", text), p.refusal);
            EXPECT_EQ(p.save(key, text), p.refusal);
            EXPECT_EQ(scalar("select count(*) from " + p.table), rows);
            // The old text is still found exactly once, so the refused change did not touch its
            // row and the refused new row was not added.
            EXPECT_EQ(scalar(QString("select count(*) from %1 where %2 = '原有'").arg(p.table, p.column)),
                      "1");
        }
        // Blanks at the ends, a blank inside and the full-width blank U+3000 are all accepted.
        for (const QString &text :
             {QStringLiteral("宫保鸡丁"), QStringLiteral(" 宫保 鸡丁 "), QStringLiteral("宫保　鸡丁")}) {
            EXPECT_EQ(p.save("", text), db::kOk) << text.toStdString();
            // Blanks at the ends are dropped and inner ones kept: " 宫保 鸡丁 " is stored as "宫保 鸡丁".
            // Each text must be found once, so the three stay different to the database.
            EXPECT_EQ(scalar(QString("select count(*) from %1 where %2 = ?").arg(p.table, p.column),
                             {text.trimmed()}),
                      "1")
                << text.toStdString();
        }
    }
}

// A TEST_P has to be instantiated to run; this does it once for each engine.
LUMORA_ON_BOTH_ENGINES(ControlCharacters);
