// The storeroom's master data on both engines: who works in which storeroom, the shared lists
// replaced whole, and categories and items that cannot leave the books while anything still
// counts them.
#include "db/status.h"
#include "stock/bookstock.h"
#include "stock/catalogue.h"
#include "test_database.h"

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::stock;
using lumora::testing::DatabaseTest;

namespace {

// Joins key and name into one string, so a single list comparison checks the keys, the names and
// their order together: key fk000002 with name 冻库 becomes "fk000002/冻库".
QStringList Keys(const QVector<Choice> &choices) {
    QStringList keys;
    for (const Choice &c : choices)
        keys << c.key + "/" + c.name;
    return keys;
}

} // namespace

// Each test starts with three storerooms and two users and no storeroom given to either, so the
// counts below come from the test's own saves and inserts.
class StoreroomAccess : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it has
        // to be asked about here before any SQL runs.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The rows are chosen to show what a read does with them: fkorder puts fk000002 before
        // fk000001, the padded name has to come back trimmed, and the null name has to come back
        // as 无.
        exec("insert into kovarin_fkf (fkrfnbr, fkname, fkorder) values ('fk000001', ' 干货库 ', 2), "
             "('fk000002', '冻库', 1), ('fk000003', null, 3)");
        exec("insert into kovarin_user (usrfnbr, usname, uslogid) values ('us900001', '张三', 'zhang'), "
             "('us900002', '李四', 'li')");
    }
    // Uses EXPECT because ASSERT cannot stand in a function that returns a value; a failed read is
    // reported and the test goes on with whatever out holds.
    QStringList rooms(const QString &user) {
        QVector<Choice> out;
        EXPECT_EQ(ReadUserStorerooms(user, &out), db::kOk);
        return Keys(out);
    }
};

TEST_P(StoreroomAccess, EachUserWorksInTheStoreroomsSavedForHim) {
    // A storeroom deleted since the form read it refuses the save, which stores nothing then.
    EXPECT_EQ(SaveUserStorerooms("us900001", {"fk000001", "fk999999"}), kChosenStoreroomGone);
    // Both refused lists begin with a storeroom that exists, so a save that stored keys one by one
    // until it met the bad one would leave a row for the counts below to find.
    EXPECT_EQ(SaveSharedStorerooms({"fk000001", "fk999999"}), kChosenStoreroomGone);
    EXPECT_EQ(scalar("select count(*) from kovarin_ufrelation"), "0");
    EXPECT_EQ(scalar("select count(*) from kovarin_dict"), "0");

    // Four entries name three storerooms: the repeated fk000001 counts once, and the blank before
    // fk000003 is trimmed before the key is looked up.
    ASSERT_EQ(SaveUserStorerooms("us900001", {"fk000001", "fk000001", " fk000003", "fk000002"}), db::kOk);
    // Goes in by SQL because the save refuses an unknown key. It stands for a storeroom that was
    // deleted after the user had been given it.
    exec("insert into kovarin_ufrelation (ufusnbr, uffknbr) values ('us900001', 'fk999999')");
    EXPECT_EQ(rooms("us900001"), QStringList({"fk000002/冻库", "fk000001/干货库", "fk000003/无"}))
        << "by fkorder, each once, a vanished storeroom left out";
    // Three saved rows and the one inserted above. The read leaves the vanished storeroom out of
    // its answer but does not delete the row.
    EXPECT_EQ(scalar("select count(*) from kovarin_ufrelation where ufusnbr = 'us900001'"), "4");
    EXPECT_TRUE(rooms("us900002").isEmpty());

    ASSERT_EQ(SaveSharedStorerooms({"fk000001"}), db::kOk);
    // The shared list is the set of kovarin_dict rows under one dttype, so a vanished key is
    // planted beside the saved one in the same way.
    exec("insert into kovarin_dict (dttype, dtnbr) values (?, 'fk999999')", {kSharedStoreroomList});
    QVector<Choice> shared;
    ASSERT_EQ(ReadSharedStorerooms(&shared), db::kOk);
    EXPECT_EQ(Keys(shared), QStringList({"fk000001/干货库"}));
    // The answer is the overlap of two lists: the user has fk000001 to fk000003, the shared list
    // shows fk000001, and that one is left. The second user has no storeroom, so his overlap is
    // empty.
    ASSERT_EQ(ReadUserSharedStorerooms("us900001", &shared), db::kOk);
    EXPECT_EQ(Keys(shared), QStringList({"fk000001/干货库"}));
    ASSERT_EQ(ReadUserSharedStorerooms("us900002", &shared), db::kOk);
    EXPECT_TRUE(shared.isEmpty()) << "a shared storeroom the user was not given";

    // Saving an empty list takes every storeroom away.
    ASSERT_EQ(SaveUserStorerooms("us900001", {}), db::kOk);
    EXPECT_TRUE(rooms("us900001").isEmpty());
    ASSERT_EQ(SaveSharedStorerooms({}), db::kOk);
    // The planted fk999999 row has to be gone too: a save clears what stands under this dttype,
    // including keys that the read no longer shows.
    EXPECT_EQ(scalar("select count(*) from kovarin_dict where dttype = ?", {kSharedStoreroomList}), "0");

    QString status;
    const auto users = ReadStoreroomUsers(&status);
    ASSERT_EQ(status, db::kOk);
    QStringList logins;
    for (; !users->eof(); users->moveNext())
        logins << users->text("uslogid");
    EXPECT_FALSE(logins.contains("admin"));
    EXPECT_TRUE(logins.contains("zhang"));
    // li has the higher key and was inserted second, so neither key order nor insertion order
    // would put that login before zhang.
    EXPECT_LT(logins.indexOf("li"), logins.indexOf("zhang"));
}

TEST_P(StoreroomAccess, TwoStationsSavingOneUserLeaveOneWholeSet) {
    // The two sets share no storeroom and differ in size, so a mixture can be told from either:
    // both together would be 3 rows. Five rounds give the saves more chances to overlap.
    lumora::testing::RunStations(2, [](int station) {
        const QStringList set = station == 0 ? QStringList{"fk000001", "fk000002"} : QStringList{"fk000003"};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(SaveUserStorerooms("us900001", set), db::kOk);
    });
    // Which station saves last is open, so the size of either set is accepted.
    const QString n = scalar("select count(*) from kovarin_ufrelation where ufusnbr = 'us900001'");
    EXPECT_TRUE(n == "2" || n == "1") << n.toStdString();
    // The count alone would pass a mixed pair such as fk000001 and fk000003; comparing the names
    // rules that out.
    const QStringList got = rooms("us900001");
    EXPECT_TRUE(got == QStringList({"fk000002/冻库", "fk000001/干货库"}) ||
                got == QStringList({"fk000003/无"}))
        << got.join(' ').toStdString();
}

LUMORA_ON_BOTH_ENGINES(StoreroomAccess);

// Has no SetUp of its own: each test inserts the categories and items it needs through these
// helpers, which write by SQL and so can also create menu rows that the storeroom functions refuse
// to touch.
class StoreCatalogue : public DatabaseTest {
protected:
    void category(const QString &key, const QString &name, const QString &kind = kStoreCategoryKind,
                  int order = 1) {
        exec("insert into kovarin_splb (usrfnbr, usname, ustype, usorder) values (?, ?, ?, ?)",
             {key, name, kind, order});
    }
    // Items differ in key, category and code alone. They all bear one name, so nothing in these
    // tests may look an item up by its name.
    void item(const QString &key, const QString &category, const QString &code) {
        exec("insert into kovarin_sp (sprfnbr, spusnbr, spname_cn, spzjnum, spunit, spunit2, spyxnum, "
             "spticheng) "
             "values (?, ?, '面粉', ?, '斤', '袋', 'mf', 10)",
             {key, category, code});
    }
    // table and where are pasted into the statement as they stand, so pass literals there; data
    // belongs in values, one for each question mark.
    int count(const QString &table, const QString &where, const QVariantList &values) {
        return scalar("select count(*) from " + table + " where " + where, values).toInt();
    }
};

TEST_P(StoreCatalogue, ItemsAndTheirCategoriesStayWhileAnythingCountsThem) {
    struct Case {
        const char *what;
        const char *use; // statements with :sp for the item key, nullptr: none
        bool refused;
    };
    const Case cases[] = {
        {"a valid voucher line",
         "insert into kovarin_ylmaster (ylmarfnbr, ylmatype, ylmaflag) values ('v:sp', '入库', '正常');"
         "insert into kovarin_yldetail (ylderfnbr, yldemanbr, yldespnbr) values ('d:sp', 'v:sp', ':sp')",
         true},
        {"an archived valid voucher line",
         "insert into kovarin_ylmaster1 (ylmarfnbr, ylmatype, ylmaflag) values ('v:sp', '损耗', '正常');"
         "insert into kovarin_yldetail1 (ylderfnbr, yldemanbr, yldespnbr) values ('d:sp', 'v:sp', ':sp')",
         true},
        {"a settlement line",
         "insert into kovarin_kfpddetail (ylderfnbr, yldemanbr, yldespnbr) values ('k:sp', 'k', ':sp')",
         true},
        {"a staged line", "insert into kovarin_temp (temp_ylderfnbr, temp_yldespnbr) values ('t:sp', ':sp')",
         true},
        {"only a void voucher line",
         "insert into kovarin_ylmaster (ylmarfnbr, ylmatype, ylmaflag) values ('v:sp', '入库', '作废');"
         "insert into kovarin_yldetail (ylderfnbr, yldemanbr, yldespnbr) values ('d:sp', 'v:sp', ':sp')",
         false},
        {"nothing", nullptr, false},
    };
    // Numbers the cases, because a refused case leaves its rows behind and the next one needs
    // fresh keys. The first case uses lb900001, sp900001 and sp910001.
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ++n;
        const QString lb = QString("lb90000%1").arg(n), sp = QString("sp90000%1").arg(n),
                      other = QString("sp91000%1").arg(n);
        category(lb, QString("类%1").arg(n));
        item(sp, lb, QString("c%1").arg(n));
        // The second item is used by nothing. It shows that one used item holds back the whole
        // category, while its unused neighbour can still be deleted alone.
        item(other, lb, QString("o%1").arg(n));
        // The text is cut at each semicolon and run piece by piece, so no value in the table may
        // contain one. The item key also replaces :sp inside longer keys: 'v:sp' becomes
        // 'vsp900001', which keeps voucher keys apart between cases.
        if (c.use)
            for (const QString &sql : QString::fromUtf8(c.use).split(';'))
                exec(QString(sql).replace(":sp", sp));

        // From here to the end of the loop body this result hides the fixture's category() helper;
        // the call after the loop reaches the helper again.
        const db::Outcome category = DeleteStoreCategory(lb);
        EXPECT_EQ(category.refused, c.refused);
        EXPECT_EQ(category.status, c.refused ? kCategoryInUse : db::kOk);
        EXPECT_EQ(count("kovarin_splb", "usrfnbr = ?", {lb}), c.refused ? 1 : 0);
        EXPECT_EQ(count("kovarin_sp", "spusnbr = ?", {lb}), c.refused ? 2 : 0)
            << "the items go with their category, as its question says";
        // An accepted delete has already taken both items away, so nothing is left for the single
        // deletes below to try.
        if (!c.refused)
            continue;
        const db::Outcome single = DeleteItem(sp);
        EXPECT_TRUE(single.refused);
        EXPECT_EQ(single.status, kItemInUse);
        EXPECT_EQ(count("kovarin_sp", "sprfnbr = ?", {sp}), 1);
        const db::Outcome unused = DeleteItem(other);
        EXPECT_TRUE(unused.ok()) << unused.status.toStdString();
        EXPECT_EQ(count("kovarin_sp", "sprfnbr = ?", {other}), 0);
    }
    // A menu category is not the storeroom's to delete.
    category("lb800001", "酒水", kMenuCategoryKind);
    item("sp800001", "lb800001", "j1");
    // The kind is part of what the delete looks for: with a menu category's key no row goes, and
    // the item under it has to stay as well.
    EXPECT_EQ(DeleteStoreCategory("lb800001").rows, 0);
    EXPECT_EQ(count("kovarin_sp", "sprfnbr = 'sp800001'", {}), 1);
}

TEST_P(StoreCatalogue, ItemSaveRefusesMissingFieldsAndAnotherStoreItemsCode) {
    category("lb000001", "干货");
    category("lb000002", "冻品", kStoreCategoryKind, 2);
    category("lb000003", "酒水", kMenuCategoryKind);
    item("sp000050", "lb000002", "0099");
    item("sp000051", "lb000003", "0500"); // a menu item's code

    // The blanks around the name, code and warning are there to be trimmed. The code 0500 is the
    // one the menu item above bears, so saving these fields also shows that menu codes do not
    // clash.
    const ItemFields good{" 大米 ", "斤", "袋", "dm", " 0500 ", " 20 "};
    // An empty key means a new item. The box is the second answer SaveItem gives beside the
    // refusal text, and it stays None when the category is at fault.
    struct Refused {
        const char *what;
        QString key, category;
        ItemFields fields;
        QString refusal;
        ItemBox box;
    };
    // Copies the good fields and spoils one of them, so that each refusal below can have one cause
    // only.
    auto with = [&](auto change) {
        ItemFields f = good;
        change(f);
        return f;
    };
    // The row for a change passes no category and still has to be refused for its warning, so the
    // missing category must not be what is complained of. Its value " -0.001 " shows that blanks
    // do not make a number unreadable and that a small negative is still negative.
    const Refused refusals[] = {
        {"no category", "", "", good, kNoStoreCategory, ItemBox::None},
        {"a menu category", "", "lb000003", good, kNoStoreCategory, ItemBox::None},
        {"no name", "", "lb000001", with([](ItemFields &f) { f.name = " "; }), "名称不可为空！",
         ItemBox::Name},
        {"no unit", "", "lb000001", with([](ItemFields &f) { f.unit = ""; }), "单位不可为空！",
         ItemBox::Unit},
        {"no second unit", "", "lb000001", with([](ItemFields &f) { f.unit2 = ""; }), "辅助单位不可为空！",
         ItemBox::Unit2},
        {"no pinyin", "", "lb000001", with([](ItemFields &f) { f.pinyin = ""; }), "拼音码不可为空！",
         ItemBox::Pinyin},
        {"no code", "", "lb000001", with([](ItemFields &f) { f.code = ""; }), "编码不可为空！",
         ItemBox::Code},
        {"no warning", "", "lb000001", with([](ItemFields &f) { f.warning = ""; }), "库存预警值不可为空！",
         ItemBox::Warning},
        {"warning no number", "", "lb000001", with([](ItemFields &f) { f.warning = "十"; }),
         kWarningNotNumber, ItemBox::Warning},
        {"warning below 0", "", "lb000001", with([](ItemFields &f) { f.warning = "-5"; }), kWarningNegative,
         ItemBox::Warning},
        {"warning below 0 on a change", "sp000050", "", with([](ItemFields &f) { f.warning = " -0.001 "; }),
         kWarningNegative, ItemBox::Warning},
        {"another storeroom item's code", "", "lb000001", with([](ItemFields &f) { f.code = "0099"; }),
         kItemCodeTaken, ItemBox::Code},
    };
    for (const Refused &r : refusals) {
        SCOPED_TRACE(r.what);
        ItemBox box = ItemBox::None;
        // box is set to None before each call, so an answer left from the row before cannot pass
        // for this one.
        const db::Outcome out = SaveItem(r.key, r.category, r.fields, nullptr, &box);
        EXPECT_TRUE(out.refused);
        EXPECT_EQ(out.status, r.refusal);
        EXPECT_EQ(box, r.box);
    }
    EXPECT_EQ(count("kovarin_sp", "1 = 1", {}), 2) << "no refusal wrote a row";

    // A menu item's code is free for a storeroom item; the key comes from the drawer.
    QString key;
    ASSERT_EQ(SaveItem("", "lb000001", good, &key).status, db::kOk);
    // Two letters and six further characters make the length of 8.
    EXPECT_TRUE(key.startsWith("sp") && key.size() == 8) << key.toStdString();
    EXPECT_EQ(scalar("select spname_cn from kovarin_sp where sprfnbr = ?", {key}), "大米");
    EXPECT_EQ(scalar("select spzjnum from kovarin_sp where sprfnbr = ?", {key}), "0500");
    // Its own unchanged code is no clash; an update keeps the category.
    ASSERT_EQ(SaveItem(key, "lb000002", with([](ItemFields &f) { f.name = "香米"; }), nullptr).status,
              db::kOk);
    // The save was given lb000002 and the item is still in lb000001: changing category is left to
    // MoveItem.
    EXPECT_EQ(scalar("select spusnbr from kovarin_sp where sprfnbr = ?", {key}), "lb000001");
    EXPECT_EQ(scalar("select spname_cn from kovarin_sp where sprfnbr = ?", {key}), "香米");
    // good carries 0500, which now belongs to the item saved above, so sp000050 is refused
    // although it exists and has a code of its own.
    EXPECT_EQ(SaveItem("sp000050", "", good, nullptr).status, kItemCodeTaken)
        << "an update takes another's code";
    // Two items may bear one name; a warning of 0 is none.
    EXPECT_TRUE(SaveItem("", "lb000001", with([](ItemFields &f) {
                             // 0500 is taken by now, so the second item needs another code. The
                             // text "-0" has a minus sign but the value zero, so it is not refused
                             // as negative.
                             f.code = "0501";
                             f.warning = "-0";
                         }),
                         nullptr)
                    .ok());

    // Moving: into a storeroom category only.
    EXPECT_TRUE(MoveItem(key, "lb000002").ok());
    EXPECT_EQ(scalar("select spusnbr from kovarin_sp where sprfnbr = ?", {key}), "lb000002");
    const db::Outcome menu = MoveItem(key, "lb000003");
    EXPECT_TRUE(menu.refused);
    // Still the category of the successful move: the refused one changed nothing.
    EXPECT_EQ(scalar("select spusnbr from kovarin_sp where sprfnbr = ?", {key}), "lb000002");
}

TEST_P(StoreCatalogue, CategorySavesAndTheSharedList) {
    QString key;
    EXPECT_EQ(SaveStoreCategory("", " ", "1", &key).status, kCategoryNameEmpty);
    EXPECT_EQ(SaveStoreCategory("", "干货", "十二", &key).status, kCodeNotNumber);
    ASSERT_EQ(SaveStoreCategory("", " 干货 ", " 0012 ", &key).status, db::kOk);
    EXPECT_TRUE(key.startsWith("lb")) << key.toStdString();
    EXPECT_EQ(scalar("select ustype from kovarin_splb where usrfnbr = ?", {key}), kStoreCategoryKind);
    // The orders run against the keys, 5 for lb700001 and 4 for lb700002, so the lists read below
    // show which of the two they are sorted by.
    category("lb700001", "酒水", kMenuCategoryKind, 5);
    category("lb700002", "饮料", kMenuCategoryKind, 4);
    bool inUse = false;
    ASSERT_EQ(CategoryNameInUse("酒水", &inUse), db::kOk);
    EXPECT_TRUE(inUse) << "a menu category's name asks too";
    ASSERT_EQ(CategoryNameInUse("干货", &inUse), db::kOk);
    EXPECT_TRUE(inUse);
    EXPECT_TRUE(SaveStoreCategory("lb700001", "改名", "1").refused) << "a menu category is not edited here";
    EXPECT_EQ(scalar("select usname from kovarin_splb where usrfnbr = 'lb700001'"), "酒水");

    EXPECT_EQ(SaveSharedCategories({"lb700001", "lb799999"}), kChosenCategoryGone);
    EXPECT_EQ(scalar("select count(*) from kovarin_dict where dttype = ?", {kSharedCategoryList}), "0");
    ASSERT_EQ(SaveSharedCategories({"lb700001", "lb700002", "lb700001"}), db::kOk);
    // Three entries, one of them repeated, store two rows.
    EXPECT_EQ(scalar("select count(*) from kovarin_dict where dttype = ?", {kSharedCategoryList}), "2");
    exec("insert into kovarin_dict (dttype, dtnbr) values (?, 'lb799999')", {kSharedCategoryList});
    QVector<Choice> shared;
    ASSERT_EQ(ReadSharedCategories(&shared), db::kOk);
    EXPECT_EQ(Keys(shared), QStringList({"lb700002/饮料", "lb700001/酒水"}))
        << "by code; a vanished one not shown";
    ASSERT_EQ(ReadStockCategories(&shared), db::kOk);
    // The two shared menu categories come with the storeroom's own one, whose code was typed as
    // 0012. The planted lb799999 stays hidden here too.
    EXPECT_EQ(Keys(shared), QStringList({"lb700002/饮料", "lb700001/酒水", key + "/干货"}));

    struct Next {
        const char *code;
        qint64 max;
        const char *next;
    };
    // A number is rounded, half to the even side, and then raised by one: 12.5 gives 12 and then
    // 13, 13.5 gives 14 and then 15. Leading zeros go, so 0099 becomes 100. A text that is no
    // number, an empty one and one already at max come back unchanged.
    const Next next[] = {{"0012", 32767, "13"}, {"abc", 32767, "abc"},     {"12.5", 32767, "13"},
                         {"13.5", 32767, "15"}, {"32767", 32767, "32767"}, {"0099", 2147483647, "100"},
                         {"", 32767, ""}};
    for (const Next &c : next)
        EXPECT_EQ(NextCodeText(c.code, c.max), c.next) << c.code;
}

// GoogleTest applies an instantiation to the whole suite, so the test defined after this line runs
// on the engines too.
LUMORA_ON_BOTH_ENGINES(StoreCatalogue);

TEST_P(StoreCatalogue, TwoStationsSavingOneCodeStoreItOnce) {
    category("lb000001", "干货");
    QStringList answers[2];
    // Each station writes to its own element of answers, so the two need no lock between them. The
    // names differ by station, which leaves the code as the one thing to clash over.
    lumora::testing::RunStations(2, [&](int station) {
        const db::Outcome out =
            SaveItem("", "lb000001", {QString("米%1").arg(station), "斤", "袋", "m", "0700", "1"});
        answers[station] << out.status;
    });
    EXPECT_EQ(count("kovarin_sp", "spzjnum = '0700'", {}), 1);
    // Which station wins is open, so the answers are counted together: one success and one refusal
    // for the taken code.
    EXPECT_EQ((answers[0] + answers[1]).count(db::kOk), 1);
    EXPECT_EQ((answers[0] + answers[1]).count(kItemCodeTaken), 1);
}
