// The three member lists: what a save refuses, which rows a delete keeps, and that a saved row
// reads back as typed.
#include "db/status.h"
#include "member_floor.h"
#include "memberdesk/listmasterform.h"
#include "members/memberlists.h"
#include "platform/listgrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::memberdesk;
using namespace lumora::members;

namespace {

// Feeds rows to the list functions and reads the tables back, so a verdict rests on what is stored
// as well as on the returned outcome. The fixture adds nothing to MemberFloor except a suite name
// for the parameterised tests. CheckListRow, SaveListRow and DeleteListRow are called directly
// first; the last test goes through ListMasterForm and its boxes. Expected keys and counts lean on
// the floor's two card types, hk000001 and hk000002.
class MemberLists : public lumora::testing::MemberFloor {};

TEST_P(MemberLists, SaveRefusesBadBoxesInTheirOrderAndWritesNothing) {
    // A row is given as key, name, description and the list's own values; an empty key stands for
    // a new row. For card types the values are points standard, rate and credit limit, in that
    // order.
    struct Case {
        const char *label;
        MemberList list;
        ListRow row;
        QString message, box;
    };
    // Where several boxes are bad, the first message shows the order of the checks. With "x", "y",
    // "z" the standard is named; with "1", "y", "" the limit is named before the rate, although
    // the rate comes earlier in the row.
    const QVector<Case> cases = {
        {"blank name", MemberList::Categories, {"", "  ", "", {}}, "会员类型不可为空！", "Text11"},
        {"blank card type",
         MemberList::CardTypes,
         {"", " ", "", {"0", "100", "0"}},
         "会员卡类型不可为空！",
         "Text11"},
        {"points standard first",
         MemberList::CardTypes,
         {"", "卡", "", {"x", "y", "z"}},
         "积分标准不可为空或内容不是数字！",
         "Text3"},
        {"credit limit before the rate",
         MemberList::CardTypes,
         {"", "卡", "", {"1", "y", ""}},
         "挂帐最大额度不可为空或内容不是数字！",
         "Text5"},
        {"rate of letters",
         MemberList::CardTypes,
         {"", "卡", "", {"1", "abc", "0"}},
         "折扣率不可为空或内容不是数字！",
         "Text4"},
        {"rate of 0", MemberList::CardTypes, {"", "卡", "", {"1", "0", "0"}}, kRateOutOfRange, "Text4"},
        {"rate below 1", MemberList::CardTypes, {"", "卡", "", {"1", "0.99", "0"}}, kRateOutOfRange, "Text4"},
        {"rate above 100",
         MemberList::CardTypes,
         {"", "卡", "", {"1", "100.01", "0"}},
         kRateOutOfRange,
         "Text4"},
        {"negative rate", MemberList::CardTypes, {"", "卡", "", {"1", "-5", "0"}}, kRateOutOfRange, "Text4"},
        // A standard, a limit and a count mean nothing below 0.
        {"points standard below 0",
         MemberList::CardTypes,
         {"", "卡", "", {"-1", "100", "0"}},
         "积分标准不能小于0！",
         "Text3"},
        {"credit limit below 0",
         MemberList::CardTypes,
         {"", "卡", "", {"1", "100", " -1000 "}},
         "挂帐最大额度不能小于0！",
         "Text5"},
        {"exchange points empty",
         MemberList::ExchangeTypes,
         {"", "兑换", "", {" "}},
         "积分不可为空或内容不是数字！",
         "Text3"},
        {"exchange points below 0",
         MemberList::ExchangeTypes,
         {"", "兑换", "", {"-0.01"}},
         "扣减积分不能小于0！",
         "Text3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        QString column;
        EXPECT_EQ(CheckListRow(c.list, c.row, &column), c.message);
        // CheckListRow names the failing column and ListMasterBox turns it into the box of the
        // window, so a wrong pairing of the two shows up here.
        EXPECT_EQ(ListMasterBox(c.list, column), c.box);
        const QString before = count(ListMasterOf(c.list).table);
        // The save gets the same bad row and has to refuse it by itself, with the same text; the
        // unchanged row count shows that nothing was inserted.
        const db::Outcome out = SaveListRow(c.list, c.row);
        EXPECT_TRUE(out.refused);
        EXPECT_EQ(out.status, c.message);
        EXPECT_EQ(count(ListMasterOf(c.list).table), before);
    }
    // The ends of the range are rates; 0 is a standard, a limit and a count.
    for (const char *rate : {"1", "100", " 55.5 "})
        EXPECT_EQ(CheckListRow(MemberList::CardTypes, {"", "卡", "", {"0", rate, "-0"}}), QString()) << rate;
    // Zero points pass here while -0.01 is refused above, so the lower bound itself is allowed.
    EXPECT_EQ(CheckListRow(MemberList::ExchangeTypes, {"", "兑换", "", {"0"}}), QString());
}

TEST_P(MemberLists, DeleteKeepsWhatMembersStillName) {
    member("hg000001", "张三"); // category ht000001, card type hk000001
    exec("insert into kovarin_jfdhtype (jtrfnbr, jtname, jtmany, jtdesc) values ('jt000001', '毛巾', 100, "
         "'')");
    // The exchange row carries the name 毛巾 beside the type's key, which is why the type can be
    // deleted later without the exchange losing its text.
    exec("insert into kovarin_jfdh (jdrfnbr, jdhgnbr, jdjtnbr, jdjtname, jdmany, jdflag) values "
         "('jd00000001', "
         "'hg000001', 'jt000001', '毛巾', 100, '正常')");
    // An empty refusal means the delete has to go through; the same field then decides the
    // expected status and whether the row is still there.
    struct Case {
        const char *label;
        MemberList list;
        QString key, refusal;
    };
    const QVector<Case> cases = {
        {"category in use", MemberList::Categories, "ht000001", kCategoryInUse},
        {"card type in use", MemberList::CardTypes, "hk000001", kCardTypeInUse},
        {"unused category", MemberList::Categories, "ht000002", ""},
        {"unused card type", MemberList::CardTypes, "hk000002", ""},
        // An exchange keeps the type's name: the type may go.
        {"exchange type named by an exchange", MemberList::ExchangeTypes, "jt000001", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const ListMaster &m = ListMasterOf(c.list);
        const db::Outcome out = DeleteListRow(c.list, c.key);
        EXPECT_EQ(out.refused, !c.refusal.isEmpty());
        EXPECT_EQ(out.status, c.refusal.isEmpty() ? db::kOk : c.refusal);
        // The table itself is asked: one row must remain after a refusal and none after a delete
        // that went through.
        EXPECT_EQ(count(m.table, m.keyColumn + " = ?", {c.key}), c.refusal.isEmpty() ? "0" : "1");
    }
}

TEST_P(MemberLists, SavedRowsReadBackTrimmedAndKeysAreNeverReused) {
    QString key;
    ASSERT_EQ(SaveListRow(MemberList::CardTypes, {"", " 钻石卡 ", "   ", {"5", "88.5", "1000"}}, &key).status,
              db::kOk);
    // The floor holds two card types, so the first new key is number 3. It comes back through the
    // last argument because the row was handed over without one.
    EXPECT_EQ(key, "hk000003");
    // The expected values stand in the where clause, so the count is 1 only if they all match the
    // stored row: name without blanks, a description of blanks stored as empty, and 88.5
    // unrounded.
    EXPECT_EQ(count("kovarin_hyktype",
                    "hkrfnbr = ? and hkname = '钻石卡' and hkdesc = '' and hkzkl = 88.5 and "
                    "hkjifen = 5 and hkgz = 1000",
                    {key}),
              "1");
    // A change goes to the row of the key only.
    ASSERT_EQ(SaveListRow(MemberList::CardTypes, {key, "钻石卡", "新", {"5", "80", "1000"}}).status, db::kOk);
    // An update that missed its key condition would set 80 on all three card types. One row at 80
    // and one still at 90 show that the others were left alone.
    EXPECT_EQ(count("kovarin_hyktype", "hkzkl = 80"), "1");
    EXPECT_EQ(count("kovarin_hyktype", "hkzkl = 90"), "1");
    // The key of a deleted row is not drawn again.
    ASSERT_EQ(DeleteListRow(MemberList::CardTypes, key).status, db::kOk);
    QString next;
    ASSERT_EQ(SaveListRow(MemberList::CardTypes, {"", "新卡", "", {"0", "100", "0"}}, &next).status, db::kOk);
    // After the delete the highest key left is hk000002, so counting on from the stored rows would
    // give hk000003 again. A record still holding the old key would then point at a different card
    // type.
    EXPECT_EQ(next, "hk000004");
    // A row another station deleted meanwhile is not written back.
    const db::Outcome gone = SaveListRow(MemberList::CardTypes, {key, "钻石卡", "", {"5", "80", "1000"}});
    // A key that no longer finds its row must end in a refusal, not in a fresh insert under the
    // old key.
    EXPECT_TRUE(gone.refused);
    EXPECT_EQ(count("kovarin_hyktype", "hkrfnbr = ?", {key}), "0");
}

TEST_P(MemberLists, TheWindowFillsDefaultsSavesAndFollowsTheList) {
    ListMasterForm form(MemberList::CardTypes);
    // On opening, the form has read the two card types and stands on the first of them.
    EXPECT_EQ(form.findChild<QLabel *>("Label5")->text(), "共 2 条");
    EXPECT_EQ(form.findChild<QLineEdit *>("Text2")->text(), "hk000001");
    // Starting a new row empties the key box, which makes the next save an insert, and fills in
    // the rate. Without the 100 an untouched rate box would be refused, since 0 is out of range.
    form.findChild<QPushButton *>("Command1")->click();
    EXPECT_EQ(form.findChild<QLineEdit *>("Text2")->text(), "");
    EXPECT_EQ(form.findChild<QLineEdit *>("Text4")->text(), "100");
    form.findChild<QLineEdit *>("Text11")->setText("铜卡");
    form.findChild<QPushButton *>("Command2")->click();
    EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join(' ').toStdString();
    EXPECT_EQ(form.findChild<QLabel *>("Label5")->text(), "共 3 条");
    // Only the name was typed; the 0, 100 and 0 come from the form's defaults.
    EXPECT_EQ(count("kovarin_hyktype", "hkname = '铜卡' and hkjifen = 0 and hkzkl = 100 and hkgz = 0"), "1");
    // A refused rate is said and not written.
    form.findChild<QLineEdit *>("Text4")->setText("120");
    form.findChild<QPushButton *>("Command2")->click();
    // The successful save above showed no message, so the list holds this single refusal without
    // being cleared in between.
    EXPECT_EQ(messages_.shown, QStringList{kRateOutOfRange});
}

LUMORA_ON_BOTH_ENGINES(MemberLists);

} // namespace
