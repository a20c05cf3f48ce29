// The ad-hoc items of the cash desk: saving, the uniqueness of names and codes over the whole menu,
// deleting only unsold ad-hoc items, on both engines; the dialog played offscreen.
#include "db/status.h"
#include "dining/adhocitems.h"
#include "frontcounter/adhocitemsdialog.h"
#include "frontcounter/lineactions.h"
#include "line_floor.h"
#include "modal_player.h"
#include "test_messages.h"

#include <QComboBox>
#include <QLabel>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::frontcounter;
using namespace lumora::dining;
using lumora::testing::ModalPlayer;

// Runs on LineFloor, whose SetUp leaves two ordinary dishes in the menu, 宫保鸡丁 (code 1001) and 啤酒
// (code 1002). The duplicate checks collide with these two, and every count of kovarin_sp below
// includes them.
class AdHocItems : public lumora::testing::LineFloor {
protected:
    // Pads the fields with blanks so that a save shows which of them it trims. An empty key asks
    // for a new item; a key already stored asks for a change of that item.
    AdHocItem item(const QString &key, const QString &name, const QString &code) {
        return {key, "lb000001", name, " Chef ", " 份 ", " 只 ", " 18.5 ", " lsc ", code};
    }
    // Reads the stored row back as one string, without the price, which the first test compares
    // through db::Money instead.
    QString saved(const QString &key) {
        return scalar(
            "select concat(spusnbr, '|', spname_cn, '|', spname_en, '|', spunit, '|', spunit2, '|', "
            "spyxnum, '|', spzjnum, '|', sptype, '|', spkjflag, '|', spdazhe) from kovarin_sp where "
            "sprfnbr = ?",
            {key});
    }
    lumora::testing::MessageRecorder recorder_;
    // Bound to recorder_, so it has to be declared after it. Both names hide those of LineFloor,
    // so the tests here read this recorder's list.
    QStringList &shown_ = recorder_.shown;
};

TEST_P(AdHocItems, SavingChecksTheBoxesAndTheWholeMenusNamesAndCodes) {
    AdHocBox box;
    QString key;
    ASSERT_TRUE(SaveAdHocItem(item("", " 临时小炒 ", " 2001 "), &box, &key).ok());
    EXPECT_TRUE(key.startsWith("sp")) << key.toStdString();
    // The insert trims the name, the English name, the unit, the pinyin code and the code, but
    // keeps the blanks around the second unit.
    EXPECT_EQ(saved(key), "lb000001|临时小炒|Chef|份| 只 |lsc|2001|临时菜|可见|");
    EXPECT_EQ(
        db::Money::FromValueOrZero(scalar("select spprice from kovarin_sp where sprfnbr = ?", {key})).text(),
        "18.5");

    // Each row has a single defect, so its message and box can come from nothing else. The price
    // 1000000000000 is just 0.01 above the maximum. The rows with an empty key try an insert,
    // those with a key a change. The last row keeps the dish's own name and code, so only its
    // being no ad-hoc item can refuse it.
    const struct {
        AdHocItem item;
        const char *message;
        AdHocBox box;
    } refusals[] = {
        {{"", "", "x", "", "份", "", "1", "x", "1"}, "请先维护商品类别后再维护商品！", AdHocBox::None},
        {item("", "  ", "3001"), "名称不可为空！", AdHocBox::Name},
        {{"", "lb000001", "甲", "", " ", "", "1", "j", "3001"}, "单位不可为空！", AdHocBox::Unit},
        {{"", "lb000001", "甲", "", "份", "", "", "j", "3001"},
         "价格不可为空或价格内容不是数字！",
         AdHocBox::Price},
        {{"", "lb000001", "甲", "", "份", "", "abc", "j", "3001"},
         "价格不可为空或价格内容不是数字！",
         AdHocBox::Price},
        {{"", "lb000001", "甲", "", "份", "", "1000000000000", "j", "3001"},
         "“价格”超出范围，最大为 999999999999.99！",
         AdHocBox::Price},
        {{"", "lb000001", "甲", "", "份", "", "0", " ", "3001"}, "拼音码不可为空！", AdHocBox::Pinyin},
        {item("", "甲", " "), "编码不可为空！", AdHocBox::Code},
        {item("", "宫保鸡丁", "3001"), "已有重名的商品存在，请重新输入商品名称！",
         AdHocBox::Name}, // a menu item
        {item("", "甲", "1002"), "已有重复编码的商品（啤酒）存在，请重新输入编码！", AdHocBox::Code},
        {item(key, "啤酒", "2001"), "已有重名的商品存在，请重新输入商品名称！", AdHocBox::Name},
        {item(key, "临时小炒", "1001"), "已有重复编码的商品（宫保鸡丁）存在，请重新输入编码！",
         AdHocBox::Code},
        {item("sp000001", "宫保鸡丁", "1001"), "该记录已被删除，不能保存！",
         AdHocBox::None}, // no ad-hoc item
    };
    // The box variable is shared by all rows. The last row follows one that ended on Code, so it
    // passes only if the save sets the box to None itself.
    for (const auto &r : refusals) {
        const db::Outcome out = SaveAdHocItem(r.item, &box);
        EXPECT_TRUE(out.refused) << r.message;
        EXPECT_EQ(out.status, r.message);
        EXPECT_EQ(box, r.box) << r.message;
    }
    // The two dishes of the floor and the one item saved above: no refused save left a row behind.
    EXPECT_EQ(scalar("select count(*) from kovarin_sp"), "3");
    EXPECT_EQ(
        scalar(
            "select concat(spname_cn, '|', spzjnum, '|', sptype) from kovarin_sp where sprfnbr = 'sp000001'"),
        "宫保鸡丁|1001|正式菜");

    // Its own name and code are no obstacle to saving it again, with the second unit trimmed now.
    ASSERT_TRUE(SaveAdHocItem(item(key, "临时小炒", "2001"), &box).ok());
    EXPECT_EQ(saved(key), "lb000001|临时小炒|Chef|份|只|lsc|2001|临时菜|可见|");
}

TEST_P(AdHocItems, OnlyUnsoldAdHocItemsAreDeleted) {
    AdHocBox box;
    QString sold, archived, free;
    ASSERT_TRUE(SaveAdHocItem(item("", "甲", "2001"), &box, &sold).ok());
    ASSERT_TRUE(SaveAdHocItem(item("", "乙", "2002"), &box, &archived).ok());
    ASSERT_TRUE(SaveAdHocItem(item("", "丙", "2003"), &box, &free).ok());
    // The item key in despnbr is what makes these lines a sale; b1 and b0 are no bills of the
    // floor.
    exec("insert into kovarin_detail (derfnbr, deudnbr, despnbr) values ('x1', 'b1', ?)", {sold});
    exec("insert into kovarin_detail1 (derfnbr, deudnbr, despnbr) values ('x2', 'b0', ?)", {archived});
    EXPECT_EQ(DeleteAdHocItem(sold).status, kItemSold);
    EXPECT_EQ(DeleteAdHocItem(archived).status, kItemSold) << "an archived line counts as a sale";
    // A dish of a category the storeroom shares may stand in its books, or in a set menu.
    for (const char *use :
         {"insert into kovarin_temp (temp_ylderfnbr, temp_yldespnbr) values ('yl90000001', ?)",
          "insert into kovarin_tcmx (tcrfnbr, tcspnbr, tcmxnbr) values ('tc90000001', "
          "'sp000001', ?)"}) {
        SCOPED_TRACE(use);
        exec(use, {free});
        EXPECT_EQ(DeleteAdHocItem(free).status, kAdHocItemInUse);
        exec("delete from kovarin_temp");
        exec("delete from kovarin_tcmx");
    }
    // A menu item gives no rows deleted, whereas a sold or used item gives a status of its own.
    EXPECT_EQ(DeleteAdHocItem("sp000001").rows, 0) << "a menu item is not the dialog's to delete";
    const db::Outcome out = DeleteAdHocItem(free);
    ASSERT_TRUE(out.ok());
    EXPECT_EQ(out.rows, 1);
    // Two dishes of the floor plus three saved items, less the one deleted.
    EXPECT_EQ(scalar("select count(*) from kovarin_sp"), "4");
}

// The code is counted on as a number, so leading zeros go: 0099 gives 100. Text that is no whole
// number comes back unchanged, and so does 2147483647, the largest 32-bit signed value, instead of
// overflowing.
TEST(AdHocCodes, TheNextCodeIsTheNumberPlusOne) {
    const struct {
        const char *code, *next;
    } cases[] = {{"0099", "100"}, {"1005", "1006"}, {"-3", "-2"},
                 {"12a", "12a"},  {"", ""},         {"2147483647", "2147483647"}};
    for (const auto &c : cases)
        EXPECT_EQ(NextItemCode(c.code), c.next) << c.code;
}

TEST_P(AdHocItems, TheDialogListsACategorysAdHocItemsAndMakesANewOne) {
    exec("insert into kovarin_unit (uurfnbr, uuname) values ('zf000001', '份'), ('zf000002', '斤')");
    AdHocBox box;
    ASSERT_TRUE(SaveAdHocItem(item("", "甲", "2001"), &box).ok());
    ASSERT_TRUE(SaveAdHocItem(item("", "乙", "2005"), &box).ok());
    const QString before = scalar("select count(*) from kovarin_detail");
    ModalPlayer player;
    // The play must be queued before the action is called: the action does not return while its
    // modal dialog is open, and the player's timer runs this lambda meanwhile.
    player.then("临时菜", [&](QDialog *d) {
        EXPECT_EQ(d->findChild<QComboBox *>("Combo2")->currentText(), "热菜");
        EXPECT_EQ(d->findChild<QComboBox *>("Combo1")->currentText(), "lb000001");
        EXPECT_EQ(d->findChild<QLabel *>("Label19")->text(), "共 2 条");
        EXPECT_EQ(ModalPlayer::box(d, "Text9")->text(), "2005") << "the last row is in the boxes";
        EXPECT_EQ(ModalPlayer::box(d, "Text11")->text(), "lsc")
            << "the stored pinyin code, not the computed one";
        ModalPlayer::press(d, "Command1"); // 新建
        EXPECT_EQ(ModalPlayer::box(d, "Text2")->text(), "");
        // One above 2005, the code of the last row.
        EXPECT_EQ(ModalPlayer::box(d, "Text9")->text(), "2006");
        EXPECT_EQ(ModalPlayer::box(d, "Text1")->text(), "0");
        EXPECT_EQ(d->findChild<QComboBox *>("Combo5")->currentText(), "只");
        // Setting the name recomputes the pinyin code at once. Soup empties it, so the save is
        // refused, while 宫保汤 gives its initials gbt.
        ModalPlayer::type(d, "Text10", "Soup");
        EXPECT_EQ(ModalPlayer::box(d, "Text11")->text(), "") << "Latin letters give no pinyin code";
        ModalPlayer::press(d, "Command2");
        EXPECT_EQ(shown_, QStringList{"拼音码不可为空！"});
        ModalPlayer::type(d, "Text10", "宫保汤");
        EXPECT_EQ(ModalPlayer::box(d, "Text11")->text(), "gbt");
        // Drops the refusal just seen, so that the next check covers the second save only.
        shown_.clear();
        ModalPlayer::press(d, "Command2");
        EXPECT_TRUE(shown_.isEmpty()) << shown_.join(' ').toStdString();
        EXPECT_EQ(d->findChild<QLabel *>("Label19")->text(), "共 3 条");
        EXPECT_EQ(ModalPlayer::box(d, "Text10")->text(), "宫保汤");
        EXPECT_FALSE(ModalPlayer::box(d, "Text2")->text().isEmpty()) << "edit mode on the new row";
        // The save left the new item in the boxes, so the deletion takes that one and the count
        // falls from 3 back to 2.
        ModalPlayer::press(d, "Command7"); // 删除 the new, unsold item
        EXPECT_EQ(d->findChild<QLabel *>("Label19")->text(), "共 2 条");
        ModalPlayer::press(d, "Command4");
    });
    EXPECT_EQ(AdHocItemsAction(BillContext{}), AfterAction::Stay);
    EXPECT_EQ(scalar("select count(*) from kovarin_detail"), before) << "the dialog adds nothing to a bill";
    EXPECT_EQ(scalar("select count(*) from kovarin_sp where spname_cn = '宫保汤'"), "0");
}

// TEST_P only defines tests, and gtest runs them once the suite is instantiated. AdHocCodes is a
// plain TEST and does not depend on this.
LUMORA_ON_BOTH_ENGINES(AdHocItems);
