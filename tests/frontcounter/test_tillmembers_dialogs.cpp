// One round of each member dialog of the till, offscreen on both engines: the card and its password
// (and the list of a shared number), the query and the registration, and what each hands over.
#include "../dining/test_tillmembers_floor.h"
#include "dining/tillmembers.h"
#include "frontcounter/membercarddialog.h"
#include "frontcounter/memberquerydialog.h"
#include "frontcounter/memberregistrationdialog.h"
#include "session/session.h"
#include "session/signin.h"
#include "test_messages.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::frontcounter;
using namespace lumora::dining;
using lumora::testing::MessageRecorder;
using lumora::testing::TillMembersFloor;

namespace {

// Plays the cashier in modal dialogs that open one inside the other: a play may press what opens
// the next dialog, which its own play then handles before the outer play goes on. A dialog left
// open by its play is closed; plays that never came up fail the test.
class NestedPlayer {
public:
    using Play = std::function<void(QDialog *)>;
    // The timer runs from construction, but a tick is delivered only while an event loop runs,
    // which here is the loop of the modal dialog under test. A test therefore queues its plays
    // first and then makes the blocking call.
    NestedPlayer() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start();
    }
    // Tests keep the player in a block of its own around the blocking call, so this check runs as
    // soon as the call has returned and before the results are compared.
    ~NestedPlayer() {
        for (const auto &p : plays_)
            ADD_FAILURE() << "never came up: " << p.first.toStdString();
    }
    // Plays are consumed strictly in the order they are queued, so for nested dialogs the outer
    // one is named first. Returning the player allows chaining.
    NestedPlayer &then(const QString &name, Play play) {
        plays_.append({name, std::move(play)});
        return *this;
    }

private:
    // Looks only at the innermost modal dialog. While a play runs, its own dialog is in playing_
    // and is passed over. When the play opens another dialog, that one becomes the active modal
    // widget, is not in playing_ yet and gets the next play.
    void tick() {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || playing_.contains(dialog))
            return;
        // An unexpected dialog is rejected as well as reported, because its modal loop would
        // otherwise never end and the test would hang.
        if (plays_.isEmpty() || plays_.first().first != dialog->objectName()) {
            ADD_FAILURE() << "unexpected dialog: " << dialog->objectName().toStdString();
            dialog->reject();
            return;
        }
        // Played from a timer of its own: a timer whose handler is still running (this one, while
        // a nested dialog's loop runs) is not fired again.
        playing_.insert(dialog);
        // takeFirst() runs while the lambda is being built, not when it fires, so the next tick
        // already sees the following play at the head of the queue.
        QTimer::singleShot(0, [this, dialog, play = plays_.takeFirst().second] {
            play(dialog);
            // The entry goes as soon as the play is over. If it stayed, a later dialog created at
            // the same address would be taken for one still being played and would never be
            // handled.
            playing_.remove(dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
    }

    QTimer timer_;
    // Object name of the expected dialog with its play; the head is the next one due.
    QList<QPair<QString, Play>> plays_;
    // Dialogs whose play is scheduled or running. With nested dialogs there can be several at
    // once.
    QSet<QDialog *> playing_;
};

// The helpers below use what findChild returns without a check, so each name must exist in the
// dialog with the expected widget type.
QLineEdit *box(QDialog *d, const char *name) {
    return d->findChild<QLineEdit *>(name);
}
// Emits the signal itself instead of sending a key, so neither focus nor an active window is
// needed. The connected slots run inside this call: if they open another dialog, enter() returns
// only after that dialog has been played and closed.
void enter(QDialog *d, const QString &text) {
    QLineEdit *b = box(d, "Text1");
    b->setText(text);
    emit b->returnPressed();
}
// click() runs the button's slots before it returns, so results can be checked on the next line. A
// disabled button ignores it.
void press(QDialog *d, const char *name) {
    d->findChild<QPushButton *>(name)->click();
}
QString label(QDialog *d, const char *name) {
    return d->findChild<QLabel *>(name)->text();
}
// The row counts from 0 in the model's order. Only the current index is set; handing the row over
// takes a separate press of the confirm button.
void pickRow(QDialog *d, int row) {
    auto *grid = d->findChild<QTableView *>("DataGrid1");
    grid->setCurrentIndex(grid->model()->index(row, 0));
}

} // namespace

// Adds to the floor's member tables what the dialogs also depend on: a signed-in user, a clock
// moved by hand and a recorder for message boxes.
class TillMemberDialogs : public TillMembersFloor {
protected:
    void SetUp() override {
        TillMembersFloor::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be asked for here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        session::SetCurrentUser({"us000001", "收银员"});
        // The count of wrong passwords is kept outside the fixture. Without this, tries made in an
        // earlier test could make the first password of this one wait.
        ForgetCardPasswordTries();
        // The clock reads now_ through this fixture, so it must be replaced again in TearDown
        // before the fixture is destroyed.
        previousClock_ = session::SetSignInClock([this] { return now_; });
    }
    void TearDown() override {
        session::SetSignInClock(previousClock_);
        TillMembersFloor::TearDown();
    }
    // Milliseconds. It stands still unless a test moves it, so a waiting time can be checked
    // without really waiting.
    qint64 now_ = 1000000;
    session::SignInClock previousClock_;
    // Collects the text of each message box in order, and its answer field decides what a question
    // gets back. The list keeps growing within a test until the test clears it.
    MessageRecorder messages;
};

TEST_P(TillMemberDialogs, TheCardWindowFindsActiveCardsAndAsksTheirPasswords) {
    // Two active cards of different members share the number 4000, and both have a password. This
    // gives a round where the list comes first and the password is asked after the choice.
    card("hy000012", "hg000001", "4000", hashed("1234"), "正常");
    card("hy000013", "hg000002", "4000", hashed("1234"), "正常");
    // One run of the card window. shown is the complete list of messages in order, so an extra
    // message fails the round as much as a missing one.
    struct Round {
        const char *what;
        std::function<void(NestedPlayer &)> plays;
        QStringList shown;
        const char *member;  // "" : the member is taken off; nullptr: nothing handed over
        const char *cardKey; // "" : not by card
    };
    const Round rounds[] = {
        {"password typed on the second try",
         [](NestedPlayer &p) {
             p.then("会员刷卡", [](QDialog *d) {
                  EXPECT_EQ(box(d, "Text1")->echoMode(), QLineEdit::Password);
                  // Blanks alone count as no number: they give the first expected message and
                  // leave the window open for the next entry.
                  enter(d, "  ");
                  EXPECT_TRUE(d->isVisible());
                  enter(d, "1001");
              }).then("会员密码", [](QDialog *d) {
                 enter(d, "12");
                 EXPECT_TRUE(d->isVisible()) << "the window stays for another try";
                 enter(d, "1234");
             });
         },
         {"会员卡号不可为空！", "密码不正确！"},
         "hg000001",
         "hy000001"},
        {"a card without a password",
         [](NestedPlayer &p) { p.then("会员刷卡", [](QDialog *d) { enter(d, "1002"); }); },
         {},
         "hg000002",
         "hy000002"},
        {"a lost card",
         [](NestedPlayer &p) { p.then("会员刷卡", [](QDialog *d) { enter(d, "1003"); }); },
         {"该卡号不存在！"},
         "",
         ""},
        {"a wrong password, then the window closed",
         [](NestedPlayer &p) {
             // The play ends with the password window still open, so the player rejects it. The
             // outcome is an empty member that takes the current one off, not the missing value of
             // a card window closed without a number.
             p.then("会员刷卡", [](QDialog *d) { enter(d, "1001"); }).then("会员密码", [](QDialog *d) {
                 enter(d, "0");
             });
         },
         {"密码不正确！"},
         "",
         ""},
        {"a shared number: the member's card has no password",
         [](NestedPlayer &p) {
             // Row 1 is the second of the two listed members, which is why hg000002 is expected
             // together with that member's own card.
             p.then("会员刷卡", [](QDialog *d) { enter(d, "2000"); }).then("会员列表", [](QDialog *d) {
                 EXPECT_EQ(label(d, "Label2"), "2 条：") << "the suspended card's member is not listed";
                 pickRow(d, 1);
                 press(d, "Command5");
             });
         },
         {},
         "hg000002",
         "hy000006"},
        {"a shared number: the chosen member's password is asked, and not given",
         [](NestedPlayer &p) {
             // No row is picked, so confirming takes the first member. Unlike a number with a
             // single card, a failed password here still hands over the member, but with an empty
             // card key and byCard false.
             p.then("会员刷卡", [](QDialog *d) { enter(d, "4000"); })
                 .then("会员列表", [](QDialog *d) { press(d, "Command5"); })
                 .then("会员密码", [](QDialog *d) { enter(d, "9"); });
         },
         {"密码不正确！"},
         "hg000001",
         ""},
        {"a shared number: the chosen member's password opens only that member's card",
         [](NestedPlayer &p) {
             p.then("会员刷卡", [](QDialog *d) { enter(d, "3000"); })
                 .then("会员列表",
                       [](QDialog *d) {
                           EXPECT_EQ(label(d, "Label2"), "3 条：");
                           pickRow(d, 1);
                           press(d, "Command5");
                       })
                 .then("会员密码", [](QDialog *d) { enter(d, "1234"); });
         },
         {},
         "hg000002",
         "hy000009"},
        {"closed without a number",
         [](NestedPlayer &p) { p.then("会员刷卡", [](QDialog *) {}); },
         {},
         nullptr,
         nullptr},
    };
    // Wrong tries are forgotten once per test, not per round. Across the rounds at most two wrong
    // passwords follow each other ("0", then "9"), which stays below the three that make the next
    // try wait.
    for (const Round &r : rounds) {
        messages.shown.clear();
        std::optional<TillMember> got;
        {
            NestedPlayer player;
            r.plays(player);
            // Blocks until the card window closes; the queued plays run inside this call.
            got = RunMemberCard(nullptr);
        }
        EXPECT_EQ(messages.shown, r.shown) << r.what;
        if (!r.member) {
            EXPECT_FALSE(got.has_value()) << r.what;
            // The remaining checks read through got, which is empty in this case.
            continue;
        }
        ASSERT_TRUE(got.has_value()) << r.what;
        EXPECT_EQ(got->key, r.member) << r.what;
        // A card key and byCard must agree: hy000001 expects true, an empty key expects false,
        // even where a member is handed over.
        EXPECT_EQ(got->byCard, QString(r.cardKey) != "") << r.what;
        EXPECT_EQ(got->cardKey, r.cardKey) << r.what;
    }
}

TEST_P(TillMemberDialogs, WrongPasswordsInARowMakeTheNextTryWait) {
    std::optional<TillMember> got;
    {
        NestedPlayer player;
        player.then("会员刷卡", [](QDialog *d) { enter(d, "1001"); }).then("会员密码", [this](QDialog *d) {
            // The clock stands still during these tries. The three wrong ones each get the
            // ordinary message; the fourth is correct but is answered with the 2 second wait.
            for (const char *wrong : {"a", "b", "c"})
                enter(d, wrong);
            enter(d, "1234");
            EXPECT_TRUE(d->isVisible()) << "the right password waits too";
            // Exactly the announced 2 seconds, so this also checks that the wait is over at its
            // end and not one step later.
            now_ += 2000;
            enter(d, "1234");
        });
        got = RunMemberCard(nullptr);
    }
    EXPECT_EQ(messages.shown,
              QStringList({"密码不正确！", "密码不正确！", "密码不正确！", "密码多次不正确，请 2 秒后再试"}));
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(got->byCard);
    EXPECT_EQ(got->cardKey, "hy000001");
}

TEST_P(TillMemberDialogs, TheQueryFindsAndHandsOverAndLeadsToTheRegistration) {
    std::optional<TillMember> got;
    {
        NestedPlayer player;
        player.then("会员查询", [](QDialog *d) {
            EXPECT_EQ(label(d, "Label1"), "共 4 条");
            auto *categories = d->findChild<QComboBox *>("Combo1");
            // Changing the index is enough to start the search; the search button is not pressed
            // until a name is typed.
            categories->setCurrentIndex(categories->findText("VIP会员"));
            EXPECT_EQ(label(d, "Label1"), "共 1 条") << "choosing a category searches at once";
            categories->setCurrentIndex(0);
            // The percent sign must be searched for as an ordinary character. As a wildcard it
            // would match every name, while only 赵%_六 contains it.
            box(d, "Text2")->setText("%");
            press(d, "Command2");
            EXPECT_EQ(label(d, "Label1"), "共 1 条");
            // No row is picked here either, so confirming takes the one member found.
            press(d, "Command5");
        });
        got = RunMemberQuery(nullptr);
    }
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->key, "hg000003");
    EXPECT_EQ(got->name, "赵%_六");
    EXPECT_FALSE(got->byCard) << "a member found by name pays by no card";
    EXPECT_EQ(got->discount->text(), "100");

    {
        NestedPlayer player;
        player.then("会员查询", [](QDialog *d) {
            box(d, "Text8")->setText("zzz");
            press(d, "Command2");
            EXPECT_EQ(label(d, "Label1"), "共 0 条");
            press(d, "Command5");
        });
        got = RunMemberQuery(nullptr);
    }
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(got->clears()) << "确认 on nothing found takes the member off";

    // This user may not register members, so the press gives a message and no dialog. If the
    // registration opened, the player would report it as unexpected.
    session::SetCurrentUser({"us000099", "新人"});
    {
        NestedPlayer player;
        player.then("会员查询", [](QDialog *d) { press(d, "Command3"); });
        got = RunMemberQuery(nullptr);
    }
    EXPECT_FALSE(got.has_value());
    // The list has not been cleared since the test began, so finding this text first also shows
    // that the two runs before it gave no message.
    EXPECT_EQ(messages.shown.value(0), "您没有加入会员的权限！");

    session::SetCurrentUser({"us000001", "收银员"});
    messages.shown.clear();
    {
        NestedPlayer player;
        // The press returns only after the registration has been played and has closed. Only the
        // name is filled in; everything else keeps its default.
        player.then("会员查询", [](QDialog *d) { press(d, "Command3"); }).then("frmhuiyuan", [](QDialog *d) {
            box(d, "Text2")->setText("新客");
            press(d, "Command2");
        });
        got = RunMemberQuery(nullptr);
    }
    ASSERT_TRUE(got.has_value()) << "the saved member closes the query too";
    EXPECT_EQ(got->key, "hg000006");
    EXPECT_EQ(messages.shown, QStringList{"保存成功！"}) << "no question on the empty phone and mobile";
}

TEST_P(TillMemberDialogs, TheRegistrationSavesAfterItsQuestionsAndHandsTheMemberOver) {
    std::optional<TillMember> got;
    {
        NestedPlayer player;
        player.then("frmhuiyuan", [this](QDialog *d) {
            auto *categories = d->findChild<QComboBox *>("Combo1");
            auto *types = d->findChild<QComboBox *>("Combo3");
            EXPECT_EQ(categories->currentText(), "临时会员");
            EXPECT_EQ(types->currentText(), "普通卡");
            // The three terms of the card type are joined so that one comparison covers them all.
            // Text11 holds the points standard and Text10 the discount.
            EXPECT_EQ(box(d, "Text11")->text() + "/" + box(d, "Text10")->text() + "/" +
                          box(d, "Text8")->text(),
                      "2.5/95/500");
            EXPECT_EQ(d->findChild<QDateEdit *>("DTPicker1")->date(), QDate::currentDate());
            // Choosing another card type replaces all three terms at once.
            types->setCurrentIndex(types->findText("金卡"));
            EXPECT_EQ(box(d, "Text11")->text() + "/" + box(d, "Text10")->text() + "/" +
                          box(d, "Text8")->text(),
                      "10/88.5/1000");
            press(d, "Command2");
            EXPECT_EQ(messages.shown, QStringList{"会员名称不可为空！"});
            box(d, "Text2")->setText("张三");
            box(d, "Text4")->setText("13900000004");
            // The name is asked about before the mobile number. Cancel at the first question ends
            // the save, so the mobile question is not reached on this press.
            messages.answer = QMessageBox::Cancel;
            press(d, "Command2");
            EXPECT_TRUE(d->isVisible()) << "Cancel on a duplicate keeps the window";
            messages.answer = QMessageBox::Ok;
            press(d, "Command2");
        });
        got = RunMemberRegistration(nullptr);
    }
    // The first press gives the empty name, the second the name question answered with Cancel, the
    // third both questions and the success. That is why the name question stands twice and the
    // mobile one once.
    EXPECT_EQ(messages.shown,
              QStringList({"会员名称不可为空！", "会员名称已重复，是否继续？", "会员名称已重复，是否继续？",
                           "手机号码已重复，是否继续？", "保存成功！"}));
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->key, "hg000006");
    EXPECT_EQ(got->name, "张三");
    EXPECT_EQ(got->pointsStandard, 10);
    EXPECT_EQ(got->discount->text(), "88.5");
    EXPECT_FALSE(got->byCard);
    // The two bars side by side stand for an empty birthday. The last field is the name of the
    // signed-in user.
    EXPECT_EQ(scalar("select concat(hghtnbr, '|', hghknbr, '|', hghkname, '|', hgbirthday, '|', hgjsr) from "
                     "kovarin_hygl where hgrfnbr = 'hg000006'"),
              "ht000001|hk000002|金卡||收银员");
    EXPECT_EQ(scalar("select count(*) from kovarin_hygl"), "6") << "one row, after the Cancel none";
}

// A member registered at the till is found again by the till's query and listed at the membership
// desk: the registration saves only with a category and a card type, choosing the first of each
// where the default is missing.
TEST_P(TillMemberDialogs, ARegisteredMemberAlwaysHasACategoryAndACardType) {
    // Searches by name alone. The -1 keeps a search that gave no record set apart from one that
    // found nobody.
    const auto found = [this](const QString &name) {
        std::shared_ptr<db::RecordSet> rows;
        MemberFilter filter;
        filter.name = name;
        EXPECT_EQ(SearchMembers(filter, &rows), db::kOk);
        return rows ? rows->recordCount() : -1;
    };
    // Renaming takes away both default names while the keys stay. The lists must fall back to
    // their first entries, which are the same rows with the same terms.
    exec("update kovarin_hytype set htname = '散客' where htrfnbr = 'ht000001'");
    exec("update kovarin_hyktype set hkname = '银卡' where hkrfnbr = 'hk000001'");
    {
        // The dialog is only shown, not run modally, so no player is needed: each press has
        // finished when it returns, and saved() can be read directly.
        MemberRegistrationDialog d;
        d.show();
        EXPECT_EQ(d.findChild<QComboBox *>("Combo1")->currentText(), "散客") << "the first, without 临时会员";
        EXPECT_EQ(d.findChild<QComboBox *>("Combo3")->currentText(), "银卡") << "the first, without 普通卡";
        EXPECT_EQ(box(&d, "Text11")->text() + "/" + box(&d, "Text10")->text() + "/" +
                      box(&d, "Text8")->text(),
                  "2.5/95/500")
            << "with its terms";
        box(&d, "Text2")->setText("周新");
        press(&d, "Command2");
        ASSERT_TRUE(d.saved().has_value());
        EXPECT_EQ(
            scalar("select concat(hghtnbr, '|', hghknbr, '|', hghkname) from kovarin_hygl where hgrfnbr = ?",
                   {d.saved()->key}),
            "ht000001|hk000001|银卡");
    }
    EXPECT_EQ(found("周新"), 1);

    messages.shown.clear();
    MemberRegistrationDialog d;
    d.show();
    // Each list is spoiled in turn, once with no text and once with a blank. The empty text gives
    // the "missing" message, the blank counts as a name that does not exist; together they make
    // the four messages below.
    for (const char *name : {"Combo1", "Combo3"}) {
        auto *list = d.findChild<QComboBox *>(name);
        const int chosen = list->currentIndex();
        for (const QString &typed : {QString(), QString(" ")}) {
            // Index -1 drops the choice first; the text then stands in the edit field without
            // belonging to any entry.
            list->setCurrentIndex(-1);
            list->setEditText(typed);
            // Set so that an empty name cannot be what stops the save.
            box(&d, "Text2")->setText("吴无类");
            press(&d, "Command2");
            EXPECT_FALSE(d.saved().has_value()) << name << " '" << typed.toStdString() << "'";
        }
        // Puts the valid choice back, so that in the next pass the second list is the only thing
        // wrong.
        list->setCurrentIndex(chosen);
    }
    EXPECT_EQ(messages.shown,
              QStringList({kCategoryMissing, "该会员类型不存在！", kCardTypeMissing, "该卡类型不存在！"}));
    EXPECT_EQ(scalar("select count(*) from kovarin_hygl where hgname = '吴无类'"), "0");
}

// Enter in a list, open or closed, chooses there and never presses the default "保存"; the frame
// "会员属性" holds its last row whole and the buttons stand below it.
TEST_P(TillMemberDialogs, EnterInAListDoesNotSaveAndNoRowIsClipped) {
    MemberRegistrationDialog d;
    d.show();
    // Lets the pending show and layout events run, because both the popup and the geometry checks
    // need a window that is laid out.
    QApplication::processEvents();
    box(&d, "Text2")->setText("郑回车");
    auto *types = d.findChild<QComboBox *>("Combo3");
    types->setFocus();
    types->showPopup();
    QApplication::processEvents();
    ASSERT_TRUE(types->view()->isVisible());
    // Moving the view's current row only highlights it. The Return key makes the choice, and the
    // discount of 88.5 proves that the choice also took effect in the form.
    types->view()->setCurrentIndex(types->model()->index(types->findText("金卡"), 0));
    QTest::keyClick(types->view(), Qt::Key_Return);
    EXPECT_FALSE(types->view()->isVisible());
    EXPECT_EQ(types->currentText(), "金卡");
    EXPECT_EQ(box(&d, "Text10")->text(), "88.5");
    // With the list closed, the key reaches the edit field, and a QDialog normally answers an
    // unhandled Enter with its default button. The next line does the same with the keypad's
    // Enter.
    QTest::keyClick(types->lineEdit(), Qt::Key_Return); // closed
    QTest::keyClick(d.findChild<QComboBox *>("Combo1")->lineEdit(), Qt::Key_Enter);
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.saved().has_value());
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("|").toStdString();
    EXPECT_EQ(scalar("select count(*) from kovarin_hygl where hgname = '郑回车'"), "0");

    auto *terms = d.findChild<QWidget *>("Frame2");
    // Child geometry is relative to the parent, so only direct children can be compared with the
    // frame's own contents. Windows such as a list's popup are exempt, since their position is not
    // relative to the frame.
    for (QWidget *w : terms->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(w->isWindow() || terms->contentsRect().contains(w->geometry()))
            << w->objectName().toStdString();
    for (const char *name : {"Command2", "Command4"}) {
        const QRect button = d.findChild<QPushButton *>(name)->geometry();
        EXPECT_TRUE(d.rect().contains(button)) << name;
        EXPECT_GE(button.top(), terms->geometry().bottom()) << name;
    }
}

// Parameterized tests run only once they are instantiated; this line does it for the whole suite.
LUMORA_ON_BOTH_ENGINES(TillMemberDialogs);
