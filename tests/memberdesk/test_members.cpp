// Members: the registration and the change of a profile (never of balance or points), the
// checks before a save, the delete and what stops it, the member list's filters, and the members
// the till registers.
#include "../frontcounter/modal_player.h"
#include "db/status.h"
#include "db/texthelpers.h"
#include "frontcounter/memberregistrationdialog.h"
#include "member_floor.h"
#include "memberdesk/memberform.h"
#include "memberdesk/profiledialogs.h"
#include "members/memberlists.h"
#include "members/membermoney.h"
#include "members/members.h"
#include "platform/listgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::memberdesk;
using namespace lumora::members;

namespace {

// Fixture for the tests below. It adds only a ready-made profile to what MemberFloor brings; the
// rows, counts and caught messages the tests use come from that base. The tests are parameterised
// with TEST_P, so each body runs once for each value the suite is instantiated with.
class Members : public lumora::testing::MemberFloor {
protected:
    // Returns a profile that passes every check, so a test can spoil one field and know that a
    // refusal comes from that field alone. The category and card type keys must exist in the
    // fixture's data, or the registrations that are expected to succeed would be refused.
    static MemberProfile profile(const QString &name) {
        MemberProfile p;
        p.name = name;
        p.birthday = QDate(1990, 5, 1);
        p.registered = QDate::currentDate();
        p.categoryKey = "ht000002";
        p.cardTypeKey = "hk000002";
        p.cardTypeName = "银卡";
        // The terms are text, as they would stand in an edit box, which lets the cases put
        // letters, signs and blanks into them.
        p.pointsStandard = "20";
        p.discount = "95";
        p.chargeLimit = "";
        // Outer blanks, a comma and single quotes on purpose: the registration test expects the
        // blanks trimmed and the quotes stored unchanged.
        p.address = " 长安街1号, 'A'座 ";
        return p;
    }
};

TEST_P(Members, RegistrationStartsAtNilAndDrawsKeysThatAreNeverReused) {
    QString first, second;
    // The name is given with blanks around it and looked up without them, so this also proves that
    // the name is trimmed before it is stored.
    ASSERT_EQ(InsertMember(profile(" 王五 "), kClerk, &first).status, db::kOk);
    EXPECT_EQ(first, "hg000001");
    // The whole expected row sits in one condition: "1" means a single row matches on every
    // column, while one wrong column gives "0". Balance and points are 0 although the profile
    // carries neither, and the clerk's key and name are stored with the row.
    EXPECT_EQ(count("kovarin_hygl",
                    "hgrfnbr = ? and hgname = '王五' and hgmany = 0 and hgjifen = 0 and hggz is null and "
                    "hgzkl = 95 and hgaddress = ? and hgbirthday = '1990-05-01' and hgjsrid = 'us000042' and "
                    "hgjsr = '会员员小周' and hghtnbr = 'ht000002' and hghknbr = 'hk000002'",
                    {first, "长安街1号, 'A'座"}),
              "1");
    // Deleting the only member is what makes the next key telling. A key taken as the highest
    // stored one plus one would come out as hg000001 again; the expected hg000002 shows that used
    // numbers are remembered apart from the rows.
    ASSERT_EQ(DeleteMember(first).status, db::kOk);
    ASSERT_EQ(InsertMember(profile("王五"), kClerk, &second).status, db::kOk);
    EXPECT_EQ(second, "hg000002");
}

TEST_P(Members, ChecksStopTheSaveAndNothingIsWritten) {
    // This stored member is the target of the refused changes, so those can't fail merely because
    // the row is missing.
    member("hg000001", "张三");
    struct Case {
        const char *label;
        // Spoils one field of a fresh valid profile.
        std::function<void(MemberProfile &)> edit;
        QString message, box;
    };
    // The messages separate text that is no number from a number out of range. The limit " -1000 "
    // has blanks around it and must still be read as a number, so it is reported as below 0 and
    // not as letters. A name of blanks counts as empty.
    const QVector<Case> cases = {
        {"empty name", [](MemberProfile &p) { p.name = ""; }, kEmptyMemberName, "Text2"},
        {"blank name", [](MemberProfile &p) { p.name = "   "; }, kEmptyMemberName, "Text2"},
        {"birthday tomorrow", [](MemberProfile &p) { p.birthday = QDate::currentDate().addDays(1); },
         kBirthdayInFuture, "DTPicker2"},
        {"points standard of letters", [](MemberProfile &p) { p.pointsStandard = "十"; },
         "积分标准不是数字！", "Text11"},
        {"discount of 0", [](MemberProfile &p) { p.discount = "0"; }, "折扣率必须在1到100之间！", "Text10"},
        {"discount above 100", [](MemberProfile &p) { p.discount = "150"; }, "折扣率必须在1到100之间！",
         "Text10"},
        {"limit of letters", [](MemberProfile &p) { p.chargeLimit = "5o0"; }, "最大挂帐额度不是数字！",
         "Text8"},
        {"points standard below 0", [](MemberProfile &p) { p.pointsStandard = "-1"; }, "积分标准不能小于0！",
         "Text11"},
        {"limit below 0", [](MemberProfile &p) { p.chargeLimit = " -1000 "; }, "最大挂帐额度不能小于0！",
         "Text8"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        MemberProfile p = profile("李四");
        c.edit(p);
        QString column;
        // CheckProfile is asked directly first, then the same profile goes through InsertMember
        // and UpdateMember, to show that both run the checks themselves and don't rely on the
        // caller having done so.
        EXPECT_EQ(CheckProfile(p, &column), c.message);
        // The check names a column and ProfileBox turns it into the name of the box that holds it.
        EXPECT_EQ(ProfileBox(column), c.box);
        QString key;
        const db::Outcome added = InsertMember(p, kClerk, &key);
        EXPECT_TRUE(added.refused);
        EXPECT_EQ(added.status, c.message);
        const db::Outcome changed = UpdateMember("hg000001", p, kClerk);
        EXPECT_TRUE(changed.refused);
        // Still one row, so the insert wrote nothing; the next line shows that the change left the
        // old name in place.
        EXPECT_EQ(count("kovarin_hygl"), "1");
        EXPECT_EQ(count("kovarin_hygl", "hgname = '张三'"), "1");
    }
    // Today's birthday is no future one; no points and no credit are terms.
    MemberProfile today = profile("赵六");
    // The boundary values: today, 0 points and a limit of 0 must pass, while tomorrow and the
    // negative values above are refused.
    today.birthday = QDate::currentDate();
    today.pointsStandard = "0";
    today.chargeLimit = "0";
    EXPECT_EQ(CheckProfile(today), QString());
    // A member deleted meanwhile is not written back.
    const db::Outcome gone = UpdateMember("hg000099", profile("幽灵"), kClerk);
    EXPECT_TRUE(gone.refused);
    EXPECT_EQ(gone.status, kMemberGone);
}

// A change may keep a card type the member holds though it is gone (a row from before the card
// type's delete was refused while members held it), but gives none that is gone.
TEST_P(Members, AChangeKeepsTheCardTypeTheMemberHoldsAndGivesNoneThatIsGone) {
    member("hg000001", "张三");
    // Written straight to the table, because UpdateMember would refuse to give a card type that
    // doesn't exist.
    exec("update kovarin_hygl set hghknbr = 'hk000099' where hgrfnbr = 'hg000001'");
    MemberProfile p = profile("张三");
    p.cardTypeKey = "hk000099";
    EXPECT_EQ(UpdateMember("hg000001", p, kClerk).status, db::kOk);
    // Also a missing card type, but not the one the member holds. The pair hk000099 accepted and
    // hk000098 refused shows that the exception rests on the key already stored in the row.
    p.cardTypeKey = "hk000098";
    EXPECT_EQ(UpdateMember("hg000001", p, kClerk).status, kCardTypeGone);
    EXPECT_EQ(count("kovarin_hygl", "hghknbr = 'hk000099'"), "1");
    p.cardTypeKey = "hk000001";
    EXPECT_EQ(UpdateMember("hg000001", p, kClerk).status, db::kOk);
    EXPECT_EQ(count("kovarin_hygl", "hghknbr = 'hk000001'"), "1");
}

// A name with a control character in it is refused, for a member and for the names of the member
// lists alike, on registration and on change; nothing is stored. Chinese and blanks are names.
TEST_P(Members, NamesHoldNoControlCharacters) {
    member("hg000001", "张三");
    // The NUL is put in as a QChar, so the name stays three characters long and isn't cut at it,
    // as a C string would be. 0x1f is the last code before the ordinary blank, 0x20.
    for (const char16_t control : {u'\x1b', u'\0', u'\t', u'\x1f'}) {
        const QString name = QStringLiteral("王") + QChar(control) + QStringLiteral("五");
        SCOPED_TRACE(int(control));
        QString column, key;
        EXPECT_EQ(CheckProfile(profile(name), &column), db::kControlInName);
        EXPECT_EQ(ProfileBox(column), "Text2");
        const db::Outcome added = InsertMember(profile(name), kClerk, &key);
        EXPECT_TRUE(added.refused);
        EXPECT_EQ(added.status, db::kControlInName);
        const db::Outcome changed = UpdateMember("hg000001", profile(name), kClerk);
        EXPECT_TRUE(changed.refused);
        EXPECT_EQ(changed.status, db::kControlInName);
        EXPECT_EQ(count("kovarin_hygl"), "1");
        EXPECT_EQ(count("kovarin_hygl", "hgname = '张三'"), "1");
        for (const MemberList list :
             {MemberList::Categories, MemberList::CardTypes, MemberList::ExchangeTypes}) {
            const ListMaster &m = ListMasterOf(list);
            // One valid number for each number column of the list, so that the name is the only
            // thing SaveListRow can object to.
            const QStringList numbers(m.numbers.size(), "10");
            // The count is compared with itself before and after, because these lists may already
            // hold rows.
            const QString before = count(m.table);
            const db::Outcome listed = members::SaveListRow(list, {"", name, "", numbers});
            EXPECT_TRUE(listed.refused);
            EXPECT_EQ(listed.status, db::kControlInName);
            EXPECT_EQ(count(m.table), before);
        }
    }
    // No blank, an ordinary blank and a full-width one inside the name. Each is looked up exactly
    // as entered, so inner blanks must be kept even though outer ones are trimmed.
    for (const QString &name : {QStringLiteral("王五"), QStringLiteral("王 五"), QStringLiteral("王　五")}) {
        QString key;
        EXPECT_EQ(InsertMember(profile(name), kClerk, &key).status, db::kOk);
        EXPECT_EQ(count("kovarin_hygl", "hgname = ?", {name}), "1");
        EXPECT_EQ(members::SaveListRow(MemberList::Categories, {"", name, "", {}}).status, db::kOk);
        EXPECT_EQ(count("kovarin_hytype", "htname = ?", {name}), "1");
    }
}

TEST_P(Members, TheChangeDialogShowsBalanceAndPointsButKeepsWhatTopUpsChanged) {
    member("hg000001", "张三", "120.50", "30");
    MemberDialog dialog(MemberDialog::Mode::Change, nullptr);
    // The key has to be set before Command1_Click, which loads that member into the boxes.
    dialog.hgrfnbr = "hg000001";
    dialog.Command1_Click();
    auto *balance = dialog.findChild<QLineEdit *>("Text13");
    auto *points = dialog.findChild<QLineEdit *>("Text12");
    EXPECT_EQ(balance->text(), "120.5");
    EXPECT_EQ(points->text(), "30");
    EXPECT_TRUE(balance->isReadOnly());
    EXPECT_TRUE(points->isReadOnly());
    EXPECT_EQ(dialog.findChild<QComboBox *>("Combo3")->currentText(), "金卡");
    EXPECT_EQ(dialog.findChild<QLineEdit *>("Text10")->text(), "90");
    // A top-up and a checkout at other desks while the dialog is open.
    exec("update kovarin_hygl set hgmany = hgmany + 10, hgjifen = hgjifen + 2 where hgrfnbr = 'hg000001'");
    // Even boxes that were written into by other means are never saved.
    balance->setText("9999");
    points->setText("");
    dialog.findChild<QLineEdit *>("Text2")->setText("张三丰");
    dialog.findChild<QLineEdit *>("Text10")->setText("85");
    dialog.findChild<QCheckBox *>("Check1")->setChecked(true);
    ASSERT_TRUE(dialog.save());
    EXPECT_EQ(messages_.shown, QStringList{"保存成功！"});
    EXPECT_EQ(count("kovarin_hygl", "hgrfnbr = 'hg000001' and hgname = '张三丰' and hgmany = 130.5 and "
                                    "hgjifen = 32 and hgzkl = 85 and hgkfp = '是'"),
              "1");
    // Choosing another card type copies its terms.
    auto *types = dialog.findChild<QComboBox *>("Combo3");
    // Done after the save and checked only in the boxes. Changing the index makes the dialog
    // replace the 85 typed above with the card type's 95, and moves the key box along with the
    // name.
    types->setCurrentIndex(types->findText("银卡"));
    EXPECT_EQ(dialog.findChild<QLineEdit *>("Text11")->text(), "20");
    EXPECT_EQ(dialog.findChild<QLineEdit *>("Text10")->text(), "95");
    EXPECT_EQ(dialog.findChild<QComboBox *>("Combo4")->currentText(), "hk000002");
}

TEST_P(Members, DeleteOnlyAMemberWithNothingLeftAndItsVoidCardsWithIt) {
    struct Case {
        const char *label;
        QString balance, points, cardState; // cardState empty: no card
        QString refusal;
    };
    // A debt of -20 and points of -3 refuse just as positive amounts do, so the rule is "not zero"
    // and not "above zero". Of the card states, only 作废 lets the delete through.
    const QVector<Case> cases = {
        {"balance", "0.01", "0", "", kMemberHasBalance},
        {"debt", "-20", "0", "", kMemberHasBalance},
        {"points", "0", "-3", "", kMemberHasPoints},
        {"card in use", "0", "0", "正常", kMemberHasCards},
        {"suspended card", "0", "0", "暂停", kMemberHasCards},
        {"lost card", "0", "0", "挂失", kMemberHasCards},
        {"void card only", "0", "0", "作废", ""},
        {"nothing at all", "0", "0", "", ""},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // Refused members stay in the table, so every case needs keys of its own. The number is
        // padded to six digits: n = 4 gives hg000004, hy000004 and card number C4.
        const QString key = QString("hg%1").arg(++n, 6, 10, QChar('0'));
        member(key, "会员", c.balance, c.points);
        if (!c.cardState.isEmpty())
            card(QString("hy%1").arg(n, 6, 10, QChar('0')), key, QString("C%1").arg(n), c.cardState);
        const db::Outcome out = DeleteMember(key);
        EXPECT_EQ(out.refused, !c.refusal.isEmpty());
        EXPECT_EQ(out.status, c.refusal.isEmpty() ? db::kOk : c.refusal);
        const bool kept = !c.refusal.isEmpty();
        EXPECT_EQ(count("kovarin_hygl", "hgrfnbr = ?", {key}), kept ? "1" : "0");
        // A refused delete must leave the card as well. For the void card the member goes and the
        // count must be 0, so no card is left pointing at a deleted member.
        EXPECT_EQ(count("kovarin_hyk", "hyhgnbr = ?", {key}), kept && !c.cardState.isEmpty() ? "1" : "0");
    }
}

TEST_P(Members, TheListFollowsItsFilters) {
    member("hg000001", "张三");
    member("hg000002", "李四");
    exec("update kovarin_hygl set hgtel = null, hgmobile = null, hghtnbr = 'ht000002' where hgrfnbr = "
         "'hg000002'");
    // The underscore is in the name for the literal search below, but the missing category keeps
    // this member out of every result.
    member("hg000003", "张_五");
    exec("update kovarin_hygl set hghtnbr = 'ht000009' where hgrfnbr = 'hg000003'"); // its category is gone
    member("hg000004", "钱七");
    // Its card type is gone: listed without one.
    exec("update kovarin_hygl set hgtel = null, hgmobile = null, hghknbr = 'hk000009' where hgrfnbr = "
         "'hg000004'");
    // Both numbers contain A10, so a plain join on the cards would list this member twice; the
    // card case expects the key once.
    card("hy000001", "hg000001", "A100", "作废");
    card("hy000002", "hg000001", "A101", "正常");
    struct Case {
        const char *label;
        MemberFilter filter;
        QStringList keys;
    };
    // An empty box sets no filter, while a box of blanks asks for members that have any value
    // there. For the phone that leaves hg000001: hg000002 and hg000004 have both numbers null and
    // hg000003 is hidden by its category. If the underscore worked as a wildcard, its case would
    // return the three visible members instead of none.
    const QVector<Case> cases = {
        {"everyone with a category", FilterOfBoxes("", "", "", ""), {"hg000001", "hg000002", "hg000004"}},
        {"category", FilterOfBoxes("ht000002", "", "", ""), {"hg000002"}},
        {"one character of the name", FilterOfBoxes("", "张", "", ""), {"hg000001"}},
        {"underscore taken literally", FilterOfBoxes("", "_", "", ""), {}},
        {"phone in either column", FilterOfBoxes("", "", "5555", ""), {"hg000001"}},
        {"blank phone: a number on file", FilterOfBoxes("", "", "  ", ""), {"hg000001"}},
        {"void card found, member once", FilterOfBoxes("", "", "", "A10"), {"hg000001"}},
        {"blank card: any card", FilterOfBoxes("", "", "", " "), {"hg000001"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        std::shared_ptr<db::RecordSet> rows;
        ASSERT_EQ(SearchMembers(c.filter, &rows), db::kOk);
        QStringList keys;
        for (const QVariantList &r : rows->rows())
            keys << r.value(kListKey).toString();
        // Sorted because the expected keys are written in ascending order and the order of the
        // list isn't under test here.
        keys.sort();
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(rows->fieldCount(), kListColumns);
    }
}

TEST_P(Members, TheMemberWindowDeletesAfterTheQuestionAndListsAgain) {
    member("hg000001", "张三", "5", "0");
    member("hg000002", "李四");
    MemberForm form;
    EXPECT_EQ(form.findChild<QLabel *>("Label1")->text(), "共 2 条");
    form.grid()->setCurrentRow(form.grid()->find(kListKey, "hg000001"));
    // The member has a balance of 5, so an attempted delete would add a refusal to the messages.
    // Only the question shows, which proves that Cancel stops before DeleteMember.
    messages_.answer = QMessageBox::Cancel;
    form.findChild<QPushButton *>("Command7")->click();
    EXPECT_EQ(messages_.shown, QStringList{"您确认要删除该记录吗？"});
    // The messages pile up over the test, so they are cleared before the second round is compared.
    messages_.shown.clear();
    messages_.answer = QMessageBox::Ok;
    form.findChild<QPushButton *>("Command7")->click();
    EXPECT_EQ(messages_.shown, (QStringList{"您确认要删除该记录吗？", kMemberHasBalance}));
    form.grid()->setCurrentRow(form.grid()->find(kListKey, "hg000002"));
    form.findChild<QPushButton *>("Command7")->click();
    // The same window now counts one member less, so it read the list again after the delete.
    EXPECT_EQ(form.findChild<QLabel *>("Label1")->text(), "共 1 条");
    EXPECT_EQ(count("kovarin_hygl"), "1");
}

TEST_P(Members, TheMemberWindowHandsItsMemberToTheDialogsAndListsAgainAfterASave) {
    member("hg000001", "张三", "7", "1");
    MemberForm form;
    using Player = lumora::testing::ModalPlayer;
    Player player;
    QString cardHolder;
    // The steps must be queued before the buttons are clicked, since a modal dialog holds up the
    // click until it closes. They are written in the order in which the clicks below open the
    // dialogs.
    player
        .then("frmhuiyuanupdate",
              [](QDialog *d) {
                  EXPECT_EQ(Player::box(d, "Text2")->text(), "张三");
                  Player::type(d, "Text2", "张三丰");
                  Player::press(d, "Command2");
                  EXPECT_FALSE(d->isVisible()); // a successful change closes the dialog
              })
        .then("frmhuiyuan",
              [](QDialog *d) {
                  Player::type(d, "Text2", "新会员");
                  Player::press(d, "Command2");
                  Player::press(d, "Command2"); // stays open: a second member with the next key
              })
        .then("frmhyk", [&](QDialog *d) { cardHolder = Player::box(d, "Text1")->text(); });
    // No row was chosen beforehand, yet the dialog opens with 张三, so the window starts with a
    // current row.
    form.findChild<QPushButton *>("Command8")->click();
    EXPECT_EQ(form.grid()->currentText(kListName), "张三丰");
    EXPECT_EQ(count("kovarin_hygl", "hgmany = 7 and hgjifen = 1"), "1");
    form.findChild<QPushButton *>("Command3")->click();
    // One member from the start plus the two saved in the one opened registration dialog.
    EXPECT_EQ(form.findChild<QLabel *>("Label1")->text(), "共 3 条");
    EXPECT_EQ(count("kovarin_hygl", "hgname = '新会员' and hgrfnbr in ('hg000002', 'hg000003')"), "2");
    form.grid()->setCurrentRow(form.grid()->find(kListKey, "hg000001"));
    form.findChild<QPushButton *>("Command2")->click();
    EXPECT_EQ(cardHolder, "张三丰");
    // One message for the change and one for each registration; opening the card dialog adds none.
    EXPECT_EQ(messages_.shown, (QStringList{"保存成功！", "保存成功！", "保存成功！"}));
}

// A member the till registers is one of the desk's members: listed by the member window, opened by
// the change dialog and topped up. So is a row that a till stored without a card type before it
// refused to.
TEST_P(Members, AMemberRegisteredAtTheTillIsListedOpenedAndToppedUp) {
    member("hg000001", "张三");
    {
        frontcounter::MemberRegistrationDialog till;
        till.show();
        till.findChild<QLineEdit *>("Text2")->setText("周新");
        till.findChild<QPushButton *>("Command2")->click();
        ASSERT_TRUE(till.saved().has_value()) << messages_.shown.join('|').toStdString();
    }
    // The insert names no balance column, so the top-up below must reach exactly 100 from whatever
    // the table puts there by itself.
    exec("insert into kovarin_hygl (hgrfnbr, hgname, hghtnbr, hghknbr, hghkname) values ('hg000009', '吴旧', "
         "'ht000001', '', '')");
    MemberForm form;
    EXPECT_EQ(form.findChild<QLabel *>("Label1")->text(), "共 3 条");
    const struct { const char *name, *cardType; } cases[] = {{"周新", "金卡"}, {"吴旧", ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const int row = form.grid()->find(kListName, c.name);
        // A row that isn't found would make the steps after it work on the wrong member, so the
        // test stops here instead of going on.
        ASSERT_GE(row, 0);
        form.grid()->setCurrentRow(row);
        const QString key = form.grid()->currentText(kListKey);
        MemberDialog dialog(MemberDialog::Mode::Change, nullptr);
        dialog.hgrfnbr = key;
        dialog.Command1_Click();
        EXPECT_EQ(dialog.findChild<QLineEdit *>("Text2")->text(), c.name);
        EXPECT_EQ(dialog.findChild<QComboBox *>("Combo3")->currentText(), c.cardType);
        ASSERT_EQ(SaveTopUp({key, "100", QDate::currentDate(), ""}, kClerk).status, db::kOk);
        EXPECT_EQ(count("kovarin_hygl", "hgrfnbr = ? and hgmany = 100", {key}), "1");
    }
}

// A TEST_P suite runs only once it is instantiated, so without this line none of the tests above
// would run. The name must be that of the fixture class.
LUMORA_ON_BOTH_ENGINES(Members);

} // namespace
