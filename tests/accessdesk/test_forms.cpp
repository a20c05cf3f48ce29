// The windows of the rights administration driven offscreen through their controls on both engines:
// the tree editors, the user window and the grant trees, whose ticks the rights check sees at once.
#include "accessdesk/granttree.h"
#include "accessdesk/nodetree.h"
#include "accessdesk/treeeditor.h"
#include "accessdesk/userform.h"
#include "db/status.h"
#include "session/rights.h"
#include "test_database.h"
#include "test_messages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::accessdesk;
using lumora::testing::DatabaseTest;

// Inserts units, groups, users and links by SQL, opens a form over them, works its controls by
// object name, and compares what the form shows with what the tables hold and which messages came.
// The forms share one link table, kovarin_udrrrelation: a row ties a user to a unit, group or
// right, or a group to a right, by the two columns it fills. Rows therefore have to be there
// before the form or list that should show them is opened or clicked. Each test has its own
// message recorder, so its counts start at none.
class AccessForms : public DatabaseTest {
protected:
    static void type(QWidget *form, const char *box, const QString &text) {
        // setText() emits textChanged but not textEdited; what a window does while a name is
        // typed, such as proposing the login id, is reached through the former.
        form->findChild<QLineEdit *>(box)->setText(text);
    }
    static QString box(QWidget *form, const char *name) { return form->findChild<QLineEdit *>(name)->text(); }
    static QString label(QWidget *form, const char *name) { return form->findChild<QLabel *>(name)->text(); }
    static void press(QWidget *form, const char *button) { form->findChild<QPushButton *>(button)->click(); }
    // For the tree editors and the user window. The grant trees are reached through
    // GrantTreeForm::tree() instead.
    static NodeTree *treeOf(QWidget *form) { return form->findChild<NodeTree *>("TreeView1"); }
    // Sends the signal alone and leaves the tree's current item as it was. An unknown key fails
    // the test here and leaves just this helper.
    static void click(QWidget *form, const QString &key) {
        NodeTree *tree = treeOf(form);
        QTreeWidgetItem *node = tree->findNode(key);
        ASSERT_NE(node, nullptr) << key.toStdString();
        emit tree->itemClicked(node, 0);
    }
    static void choose(QWidget *form, int row) {
        auto *grid = form->findChild<QTableView *>("DataGrid1");
        // The form follows the current index, so any column of the row would do; a row of -1 gives
        // an invalid index and so no current row.
        grid->setCurrentIndex(grid->model()->index(row, 0));
    }
    // The list row whose hidden key column holds key.
    static int rowOf(QWidget *form, int keyColumn, const QString &key) {
        // The key column is 2 in the tree editors and 5 in the user window. The first match wins,
        // and -1 means the key is not listed.
        QAbstractItemModel *model = form->findChild<QTableView *>("DataGrid1")->model();
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->index(r, keyColumn).data().toString().trimmed() == key)
                return r;
        return -1;
    }
    // A null node gives an empty list, so a missing node shows up as a failed comparison and not
    // as a crash.
    static QStringList childTexts(QTreeWidgetItem *node) {
        QStringList out;
        for (int i = 0; node && i < node->childCount(); ++i)
            out << node->child(i)->text(0);
        return out;
    }
    // A tick as the user makes it, by the check box.
    static void tick(QTreeWidgetItem *node, bool ticked) {
        // Changing the state in code emits the tree's itemChanged just as the mouse does, so the
        // grant is written through the same path.
        node->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    }
    // The condition becomes part of the statement as it stands, while keys that vary are bound to
    // its question marks.
    int links(const QString &where, const QVariantList &values = {}) {
        return scalar("select count(*) from kovarin_udrrrelation where " + where, values).toInt();
    }
    // A unit directly under the root has the parent dp00, a group rl00; the root itself is not
    // inserted by the tests.
    void unit(const QString &key, const QString &parent, const QString &name) {
        exec("insert into kovarin_department (dprfnbr, dppnbr, dpname) values (?, ?, ?)",
             {key, parent, name});
    }
    void group(const QString &key, const QString &parent, const QString &name) {
        exec("insert into kovarin_role (rlrfnbr, rlpnbr, rlname) values (?, ?, ?)", {key, parent, name});
    }
    // The key serves as login id too and the password stays empty. The second insert ties the user
    // to the unit; a user without such a link belongs to no unit's list.
    void user(const QString &key, const QString &name, const QString &unitKey) {
        exec("insert into kovarin_user (usrfnbr, uslogid, uspwd, usname, usflag, uszkl) values (?, ?, '', ?, "
             "'正常', 100)",
             {key, key, name});
        exec("insert into kovarin_udrrrelation (usnbr, dpnbr) values (?, ?)", {key, unitKey});
    }

    // Keeps the texts shown and answers the questions. Unless a test sets another answer, a
    // deletion is confirmed.
    lumora::testing::MessageRecorder messages;
};

TEST_P(AccessForms, AnEditorCreatesUnderTheNodeLastClickedAndRenamesInPlace) {
    // Opens at the root, so until a node is clicked the list shows the root's children and new
    // groups go there.
    TreeEditorForm form(GroupEditor());
    NodeTree *tree = treeOf(&form);
    EXPECT_EQ(tree->root()->text(0), "用户组");
    EXPECT_EQ(label(&form, "Label5"), "共 0 条");
    press(&form, "Command7"); // nothing to delete: no question
    EXPECT_TRUE(messages.shown.isEmpty());

    // Blanks alone count as no name: the form trims before it tests, and the refusal writes
    // nothing.
    type(&form, "Text2", "   ");
    press(&form, "Command2");
    EXPECT_EQ(messages.shown, QStringList{"用户组名称不可为空！"});
    // The blanks around the name are dropped on saving, as the tree's text below shows.
    type(&form, "Text2", " 前厅 ");
    type(&form, "Text3", "楼面");
    press(&form, "Command2");
    EXPECT_EQ(childTexts(tree->root()), QStringList{"前厅"});
    EXPECT_EQ(label(&form, "Label5"), "共 1 条");
    EXPECT_EQ(box(&form, "Text1"), "rl000001") << "the list's first row fills the boxes";

    // A sibling while a row is chosen: a child of the node last clicked, not of the chosen row.
    press(&form, "Command1");
    type(&form, "Text2", "厨房");
    press(&form, "Command2");
    EXPECT_EQ(childTexts(tree->root()), (QStringList{"前厅", "厨房"}));
    // No node has been clicked since the form opened, so the parent is still the root, even though
    // the row of rl000001 was chosen.
    EXPECT_EQ(scalar("select rlpnbr from kovarin_role where rlname = '厨房'"), "rl00");

    // From here on the list holds the children of rl000001, none so far, and saving creates below
    // it.
    click(&form, "rl000001");
    EXPECT_EQ(form.currentNodeKey(), "rl000001");
    EXPECT_EQ(label(&form, "Label5"), "共 0 条");
    press(&form, "Command1");
    type(&form, "Text2", "服务员");
    // The third group created, after 前厅 and 厨房, and therefore rl000003 in the checks that follow.
    press(&form, "Command2");
    EXPECT_EQ(childTexts(tree->findNode("rl000001")), QStringList{"服务员"});
    EXPECT_EQ(scalar("select rlpnbr from kovarin_role where rlname = '服务员'"), "rl000001");

    // Modified: name and remark change in the table, the list and the tree; key and parent stay.
    choose(&form, 0);
    type(&form, "Text2", "传菜员");
    // The same button creates and modifies. What decides is Text1: with a key in it, as now after
    // the row was chosen, that row is updated; when it is empty a new one is inserted.
    press(&form, "Command2");
    EXPECT_EQ(childTexts(tree->findNode("rl000001")), QStringList{"传菜员"});
    EXPECT_EQ(scalar("select rlpnbr from kovarin_role where rlrfnbr = 'rl000003'"), "rl000001");
    EXPECT_EQ(scalar("select rlname from kovarin_role where rlrfnbr = 'rl000003'"), "传菜员");

    // The last row of a list deleted: the boxes no longer name it, and 保存 creates.
    choose(&form, 0);
    press(&form, "Command7");
    EXPECT_EQ(messages.shown.last(), "您确认要删除该记录吗？");
    // If the deleted key stayed in the box, the next save would try to modify a row that no longer
    // exists.
    EXPECT_TRUE(box(&form, "Text1").isEmpty());
    type(&form, "Text2", "迎宾");
    press(&form, "Command2");
    EXPECT_EQ(childTexts(tree->findNode("rl000001")), QStringList{"迎宾"});
    // The refusal of the empty name and the question before deleting; every save that succeeded
    // was silent.
    EXPECT_EQ(messages.shown.size(), 2);
}

TEST_P(AccessForms, AListWithoutRowsLeavesNoKeyInTheBoxesSoSaveCreatesUnderTheClickedNode) {
    // Two rows under the root of each tree; the second has no children.
    unit("dp000001", "dp00", "前厅");
    unit("dp000002", "dp00", "厨房");
    group("rl000001", "rl00", "经理");
    group("rl000002", "rl00", "厨师");
    // The design is held as a function and made anew inside the loop. Each leaf is the second row
    // under its root, so the row first in the boxes is a different one.
    const struct {
        TreeEditorDesign (*design)();
        const char *leaf;
    } cases[] = {{UnitEditor, "dp000002"}, {GroupEditor, "rl000002"}};
    for (const auto &c : cases) {
        const TreeEditorDesign design = c.design();
        // Table and column names come from the design, so the same statements check units and
        // groups.
        const TreeTable &t = *design.table;
        SCOPED_TRACE(t.table.toStdString());
        TreeEditorForm form(design);
        // The key the boxes would wrongly keep. It is remembered now, before the click empties
        // them.
        const QString shown = box(&form, "Text1");
        ASSERT_FALSE(shown.isEmpty()) << "the root's first row is in the boxes";
        const QString name = "select " + t.name + " from " + t.table + " where " + t.key + " = ?";
        const QString shownName = scalar(name, {shown});
        // The leaf has no children, so the list becomes empty and no row is left to fill the
        // boxes; the form has to clear them itself.
        click(&form, c.leaf);
        EXPECT_EQ(label(&form, "Label5"), "共 0 条");
        EXPECT_TRUE(box(&form, "Text1").isEmpty());
        EXPECT_TRUE(box(&form, "Text2").isEmpty());
        type(&form, "Text2", "新节点");
        press(&form, "Command2");
        // Exactly one new row, and its parent is the clicked leaf.
        EXPECT_EQ(scalar("select count(*) from " + t.table + " where " + t.parent + " = ? and " + t.name +
                             " = '新节点'",
                         {c.leaf}),
                  "1");
        // Had the old key stayed in Text1, the save would have renamed this row to 新节点 and created
        // nothing.
        EXPECT_EQ(scalar(name, {shown}), shownName) << "the row shown before is left as it was";
    }
    // The user window: a unit without users, after a user was shown.
    user("us000101", "张三", "dp000001");
    // Made after the user was inserted; clicking dp000001 then lists one user, whose key fills
    // Text1 and would be the stale one.
    UserForm users;
    click(&users, "dp000001");
    EXPECT_EQ(box(&users, "Text1"), "us000101");
    click(&users, "dp000002");
    EXPECT_TRUE(box(&users, "Text1").isEmpty());
    // The value the form offers for a new user, set while the other boxes are emptied.
    EXPECT_EQ(box(&users, "Text6"), "100");
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(' ').toStdString();
}

TEST_P(AccessForms, ASavedRowStaysTheCurrentRowSoTheGrantTreesOpenForIt) {
    unit("dp000001", "dp00", "前厅");
    user("us000101", "张三", "dp000001");
    group("rl000001", "rl00", "经理");
    UserForm users;
    users.show();
    click(&users, "dp000001");
    // The grant tree opened from the window: whose it is, by its heading.
    const auto openFor = [](QWidget *opener, const char *button, const char *form) {
        // The heading is read before close(), as the form need not outlast it. A form that was not
        // opened gives an empty heading, and the comparison fails.
        press(opener, button);
        auto *grant = opener->findChild<GrantTreeForm *>(form);
        const QString heading = grant ? label(grant, "Label1") : QString();
        if (grant)
            grant->close();
        return heading;
    };
    // Two new users one after the other: each is the current row once saved, wherever the list
    // puts it, so "用户组" puts the new user in the group and nobody else.
    for (const QString name : {"钱店长", "孙新人"}) {
        // Empties the boxes; without this the save would modify the user still shown from the
        // round before.
        press(&users, "Command1");
        type(&users, "Text2", name);
        type(&users, "Text5", "pw");
        press(&users, "Command2");
        // The box follows the list's current row, so this holds only if the saved row was chosen
        // again after the list was read anew.
        EXPECT_EQ(box(&users, "Text2"), name);
        press(&users, "Command5");
        auto *groups = users.findChild<GrantTreeForm *>("frmuserrole");
        ASSERT_NE(groups, nullptr);
        EXPECT_EQ(label(groups, "Label1"), "用户（" + name + "）所属的用户组");
        // A tick is stored for the user named in the heading. With the wrong current row it would
        // put somebody else in the group, which the count for this user's own key would reveal.
        tick(groups->tree()->findNode("rl000001"), true);
        groups->close();
        const QString key = scalar("select usrfnbr from kovarin_user where usname = ?", {name});
        EXPECT_EQ(links("usnbr = ? and rlnbr = 'rl000001'", {key}), 1) << name.toStdString();
    }
    // 张三 was in the list all along and is the one a fall back to the first row could have hit.
    EXPECT_EQ(links("usnbr = 'us000101' and rlnbr is not null"), 0);
    // A modified user stays current too, also when it is not the list's first row.
    const int last = users.findChild<QTableView *>("DataGrid1")->model()->rowCount() - 1;
    // 张三 and the two new users make three rows, so the last is row 2 and surely not the first.
    ASSERT_EQ(last, 2);
    choose(&users, last);
    // The name is read from the form because the test does not assume in which order the list puts
    // the users.
    const QString modified = box(&users, "Text2");
    // Only the remark changes, so the name remembered above still identifies the row after saving.
    type(&users, "Text3", "晚班");
    press(&users, "Command2");
    // Button names mean different things in the two windows: Command3 opens the rights here but
    // the members in the group editor, where Command5 opens the rights.
    EXPECT_EQ(openFor(&users, "Command3", "frmuserright"), "用户（" + modified + "）的权限");

    // The group editor hands its rows to the member and rights trees the same way.
    TreeEditorForm editor(GroupEditor());
    editor.show();
    for (const QString name : {"前厅组", "厨房组"}) {
        press(&editor, "Command1");
        type(&editor, "Text2", name);
        press(&editor, "Command2");
        EXPECT_EQ(openFor(&editor, "Command5", "frmroleright"), "用户组（" + name + "）的权限");
    }
    const int lastGroup = editor.findChild<QTableView *>("DataGrid1")->model()->rowCount() - 1;
    // 经理 and the two groups just made give at least three rows, which again keeps the last apart
    // from the first.
    ASSERT_GE(lastGroup, 2);
    choose(&editor, lastGroup);
    const QString renamed = box(&editor, "Text2");
    type(&editor, "Text3", "备注");
    press(&editor, "Command2");
    EXPECT_EQ(openFor(&editor, "Command3", "frmroleuser"), "用户组（" + renamed + "）下的用户");
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(' ').toStdString();
}

TEST_P(AccessForms, ASaveOfARowAnotherStationDeletedIsRefusedAndTheListReadAnew) {
    unit("dp000001", "dp00", "前厅");
    unit("dp000002", "dp00", "后厨");
    user("us000101", "张三", "dp00");
    user("us000102", "李四", "dp00");
    const QString gone = "该记录已被删除，不能保存！";

    TreeEditorForm editor(UnitEditor());
    // Chosen by key and confirmed by the next line, as the rest of the test depends on this row
    // being the one in the boxes.
    choose(&editor, rowOf(&editor, 2, "dp000001"));
    ASSERT_EQ(box(&editor, "Text1"), "dp000001");
    exec("delete from kovarin_department where dprfnbr = 'dp000001'"); // another station
    type(&editor, "Text2", "大厅");
    // The form still holds the key of the deleted row. The save has to notice that there is
    // nothing left to update, and must not insert the row again under the new name.
    press(&editor, "Command2");
    EXPECT_EQ(messages.shown, QStringList{gone});
    EXPECT_EQ(scalar("select count(*) from kovarin_department where dpname = '大厅'"), "0");
    EXPECT_EQ(treeOf(&editor)->findNode("dp000001"), nullptr) << "its node goes";
    // One of the two units remains once the list has been read anew, and it becomes the current
    // row.
    EXPECT_EQ(label(&editor, "Label5"), "共 1 条");
    EXPECT_EQ(box(&editor, "Text1"), "dp000002") << "the boxes no longer name the row that is gone";

    // The second half compares the whole list of messages with a single text, so the first refusal
    // has to go.
    messages.shown.clear();
    UserForm users;
    // Both users are linked to dp00, the unit the window opens on, so no click in the tree is
    // needed.
    choose(&users, rowOf(&users, 5, "us000101"));
    ASSERT_EQ(box(&users, "Text1"), "us000101");
    // Only the user row goes; its link to dp00 stays behind. The count of one below shows that the
    // list does not take such a link for a user.
    exec("delete from kovarin_user where usrfnbr = 'us000101'");
    type(&users, "Text3", "晚班");
    type(&users, "Text5", "pw");
    press(&users, "Command2");
    EXPECT_EQ(messages.shown, QStringList{gone});
    EXPECT_EQ(scalar("select count(*) from kovarin_user where usrfnbr = 'us000101'"), "0");
    EXPECT_EQ(label(&users, "Label5"), "共 1 条");
    EXPECT_EQ(box(&users, "Text1"), "us000102");
}

TEST_P(AccessForms, AnEditorRefusesToDeleteWhatStillHasChildrenOrUsers) {
    // One obstacle for each refused case: dp000001 has a child, dp000003 a user, rl000001 a child
    // and rl000003 a member. rl000004 has only a right, which does not stand in the way.
    unit("dp000001", "dp00", "总店");
    unit("dp000002", "dp000001", "前厅");
    unit("dp000003", "dp00", "仓库");
    user("us000101", "张三", "dp000003");
    group("rl000001", "rl00", "经理");
    group("rl000002", "rl000001", "副经理");
    group("rl000003", "rl00", "收银");
    exec("insert into kovarin_udrrrelation (usnbr, rlnbr) values ('us000101', 'rl000003')");
    group("rl000004", "rl00", "厨师");
    exec("insert into kovarin_udrrrelation (rlnbr, rtnbr) values ('rl000004', 'rt000030')");

    const struct {
        TreeEditorDesign (*design)();
        const char *key;
        const char *refusal; // empty: deleted
    } cases[] = {
        {UnitEditor, "dp000001", "请先删除该机构下的子机构！"},
        {UnitEditor, "dp000003", "请先删除该机构下的用户！"},
        {GroupEditor, "rl000001", "请先删除该用户组下的子用户组！"},
        {GroupEditor, "rl000003", "请先删除该用户组下的用户！"},
        {GroupEditor, "rl000004", ""},
    };
    for (const auto &c : cases) {
        const TreeEditorDesign design = c.design();
        TreeEditorForm form(design);
        const QString key = QString::fromLatin1(c.key);
        // A fresh fixture starts empty, but the cases of this loop share one recorder; mid(before)
        // picks out what the current case added.
        const int before = messages.shown.size();
        // Choose the row in the root's list.
        const int row = rowOf(&form, 2, key);
        ASSERT_GE(row, 0) << c.key;
        choose(&form, row);
        // Set before the first press for every case. Where a refusal is expected the question does
        // not appear at all, so the answer is not used there.
        messages.answer = QMessageBox::Cancel;
        press(&form, "Command7");
        const QString table = design.table->table, column = design.table->key;
        const QString count = "select count(*) from " + table + " where " + column + " = ?";
        // An empty text marks the case that may be deleted. It goes on to the question, first
        // cancelled and then confirmed.
        if (*c.refusal) {
            EXPECT_EQ(messages.shown.mid(before), QStringList{QString::fromUtf8(c.refusal)}) << c.key;
            EXPECT_EQ(scalar(count, {key}), "1") << c.key;
            continue;
        }
        EXPECT_EQ(messages.shown.mid(before), QStringList{"您确认要删除该记录吗？"}) << c.key;
        // The question alone must change nothing; the row is counted again only after the answer
        // was Cancel.
        EXPECT_EQ(scalar(count, {key}), "1") << "cancelled: " << c.key;
        messages.answer = QMessageBox::Ok;
        press(&form, "Command7");
        EXPECT_EQ(scalar(count, {key}), "0") << c.key;
        EXPECT_EQ(treeOf(&form)->findNode(key), nullptr) << c.key;
        // The link column depends on the table, so the count finds what is left of the deleted key
        // on either side. For rl000004 that was the row granting rt000030.
        EXPECT_EQ(links(design.table->linkColumn + " = ?", {key}), 0) << "its grants went along: " << c.key;
    }
}

TEST_P(AccessForms, TheUserWindowProposesALoginAndCreatesUsersInTheClickedUnit) {
    unit("dp000001", "dp00", "前厅");
    unit("dp000002", "dp00", "厨房");
    user("us000101", "张三", "dp000001");
    user("us000102", "李四", "dp000001");
    // The helper inserts users as 正常, so the other state is written afterwards, and before the
    // form reads it.
    exec("update kovarin_user set usflag = '停用' where usrfnbr = 'us000102'");
    UserForm form;
    EXPECT_EQ(label(&form, "Label5"), "共 0 条") << "the administrator is never listed";
    EXPECT_EQ(box(&form, "Text6"), "100") << "a unit without users shows empty boxes for a new user";

    click(&form, "dp000001");
    EXPECT_EQ(label(&form, "Label5"), "共 2 条");
    // Chosen by key, as the order of the two users is not assumed.
    choose(&form, rowOf(&form, 5, "us000102"));
    EXPECT_EQ(form.findChild<QComboBox *>("Combo1")->currentText(), "停用")
        << "a state shown as it is stored";
    choose(&form, rowOf(&form, 5, "us000101"));
    EXPECT_EQ(form.findChild<QComboBox *>("Combo1")->currentText(), "正常");
    EXPECT_EQ(box(&form, "Text1"), "us000101");
    EXPECT_EQ(box(&form, "Text2"), "张三");
    EXPECT_EQ(box(&form, "Text4"), "us000101") << "the stored login id, not the proposal";
    EXPECT_EQ(box(&form, "Text6"), "100");
    EXPECT_TRUE(box(&form, "Text5").isEmpty());

    // A unit without users empties the boxes: 保存 then creates there and changes nobody.
    click(&form, "dp000002");
    EXPECT_TRUE(box(&form, "Text1").isEmpty());
    type(&form, "Text2", "王小明A");
    // One initial for each Chinese character, w, x and m; the Latin A adds nothing to the
    // proposal.
    EXPECT_EQ(box(&form, "Text4"), "wxm");
    type(&form, "Text5", "pw");
    form.findChild<QComboBox *>("Combo1")->setCurrentText("暂停");
    press(&form, "Command2");
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(' ').toStdString();
    EXPECT_EQ(label(&form, "Label5"), "共 1 条");
    // Saving leaves the new user current, so Text1 gives the key that was assigned.
    const QString created = box(&form, "Text1");
    EXPECT_EQ(scalar("select usflag from kovarin_user where usrfnbr = ?", {created}), "暂停");
    // The link to the clicked unit is written together with the user; without it the list above
    // would not have counted one.
    EXPECT_EQ(links("usnbr = ? and dpnbr = 'dp000002'", {created}), 1);
    EXPECT_EQ(scalar("select usname from kovarin_user where usrfnbr = 'us000101'"), "张三");

    // The same login id again is refused and nothing is written.
    press(&form, "Command1");
    // 王晓明 has the same initials as 王小明A, so the proposal is wxm again and meets the id stored a
    // moment ago.
    type(&form, "Text2", "王晓明");
    type(&form, "Text5", "pw");
    press(&form, "Command2");
    EXPECT_EQ(messages.shown, QStringList{"登录ID已经存在！"});
    EXPECT_EQ(scalar("select count(*) from kovarin_user where usname = '王晓明'"), "0");

    // Back to the only user of this unit; the boxes still hold the refused entry, which has no row
    // to delete.
    choose(&form, 0);
    press(&form, "Command7");
    EXPECT_EQ(messages.shown.last(), "您确认要删除该记录吗？");
    EXPECT_EQ(scalar("select count(*) from kovarin_user where usrfnbr = ?", {created}), "0");
    // The unit link goes with the user, so no row of the link table keeps pointing to a key that
    // is gone.
    EXPECT_EQ(links("usnbr = ?", {created}), 0);
    EXPECT_EQ(label(&form, "Label5"), "共 0 条");
}

TEST_P(AccessForms, AGroupsRightsTreeGrantsItsMembersAtOnce) {
    user("us000101", "张三", "dp00");
    group("rl000001", "rl00", "经理");
    group("rl000002", "rl000001", "值班经理");
    exec("insert into kovarin_udrrrelation (usnbr, rlnbr) values ('us000101', 'rl000001')");
    TreeEditorForm editor(GroupEditor());
    editor.show();
    // 经理 is the only group directly under the root, so row 0 is certain; its sub-group is not in
    // this list.
    choose(&editor, 0);
    press(&editor, "Command5");
    auto *rights = editor.findChild<GrantTreeForm *>("frmroleright");
    ASSERT_NE(rights, nullptr);
    EXPECT_EQ(label(rights, "Label1"), "用户组（经理）的权限");
    NodeTree *tree = rights->tree();
    // An item without any check state has no box at all, which is not the same as an unticked one.
    EXPECT_EQ(tree->root()->data(0, Qt::CheckStateRole), QVariant())
        << "the root grants nothing and has no box";
    QTreeWidgetItem *top = tree->findNode("rt900010");
    QTreeWidgetItem *entry = tree->findNode("rt000030");
    ASSERT_TRUE(top && entry);
    EXPECT_FALSE(NodeTree::isTicked(entry));

    tick(entry, true);
    // No button is pressed between the tick and this check: the tick itself writes the link, and
    // the rights check reads the tables again.
    EXPECT_TRUE(session::CheckRight("us000101", "rt000030").held);
    EXPECT_EQ(links("rlnbr = 'rl000001' and rtnbr = 'rt000030'"), 1);
    tick(top, true);
    EXPECT_FALSE(NodeTree::isTicked(tree->findNode("rt000031"))) << "a parent's tick leaves its children";
    // Both ticks are taken back one by one, as neither carried the other along; the count below
    // then finds no right left for the group.
    tick(top, false);
    tick(entry, false);
    EXPECT_FALSE(session::CheckRight("us000101", "rt000030").held);
    EXPECT_EQ(links("rlnbr = 'rl000001' and rtnbr is not null"), 0);

    // A grant to a sub-group counts for a member of the group above it.
    exec("insert into kovarin_udrrrelation (rlnbr, rtnbr) values ('rl000002', 'rt000031')");
    // The link was inserted behind the open tree, so the answer comes from the tables. It goes
    // down the tree: the user belongs to rl000001 and the right hangs on rl000002 below it.
    EXPECT_TRUE(session::CheckRight("us000101", "rt000031").held);
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_P(AccessForms, AUsersTreesShowItsLinksAndAFailedTickTakesTheMarkBack) {
    unit("dp000001", "dp00", "前厅");
    user("us000101", "张三", "dp00");
    exec("insert into kovarin_udrrrelation (usnbr, dpnbr) values ('us000101', 'dp000001')");
    exec("insert into kovarin_udrrrelation (usnbr, rtnbr) values ('us000101', 'rt000027')");
    // Takes the place of an opener's current row: the tree gets the key for its links and the name
    // for its heading from here.
    const RowSource subject = [] { return ListRow{"us000101", "张三"}; };

    GrantTreeForm units(UserUnitsTree(), subject);
    units.show();
    EXPECT_EQ(label(&units, "Label1"), "用户（张三）所属的组织机构");
    // The tick comes from the link inserted above, read when the tree is opened.
    EXPECT_TRUE(NodeTree::isTicked(units.tree()->findNode("dp000001")));
    EXPECT_EQ(units.tree()->root()->data(0, Qt::CheckStateRole), QVariant()) << "the dp00 link shows no tick";

    GrantTreeForm rights(UserRightsTree(), subject);
    rights.show();
    QTreeWidgetItem *node = rights.tree()->findNode("rt000027");
    EXPECT_TRUE(NodeTree::isTicked(node));
    EXPECT_FALSE(NodeTree::isTicked(rights.tree()->findNode("rt000028")));

    // With the link table out of the way the next write must fail. The tree was read before, so
    // its nodes and marks are still there. The two engines word a rename differently.
    exec(onMysql() ? "rename table kovarin_udrrrelation to kovarin_udrr_away"
                   : "alter table kovarin_udrrrelation rename to kovarin_udrr_away");
    // Has to happen between the two renames. The table is given its name back before the checks,
    // since the rights check needs it.
    tick(node, false);
    exec(onMysql() ? "rename table kovarin_udrr_away to kovarin_udrrrelation"
                   : "alter table kovarin_udrr_away rename to kovarin_udrrrelation");
    EXPECT_EQ(messages.shown.size(), 1);
    // The untick failed, so the form sets the mark again. The single message counted above also
    // shows that this correction does not set off another write.
    EXPECT_TRUE(NodeTree::isTicked(node)) << "the mark shows what is stored";
    EXPECT_TRUE(session::CheckRight("us000101", "rt000027").held);
}

TEST_P(AccessForms, AGroupsMemberTreeListsUsersUnderEachOfTheirUnits) {
    unit("dp000001", "dp00", "前厅");
    unit("dp000002", "dp00", "厨房");
    user("us000101", "张三", "dp000001");
    // A second unit for the same user, next to the link the helper has made.
    exec("insert into kovarin_udrrrelation (usnbr, dpnbr) values ('us000101', 'dp000002')");
    user("us000102", "李四", "dp00");
    exec("insert into kovarin_user (usrfnbr, uslogid, usname, usflag) values ('us000103', 'x', '无机构', "
         "'正常')");
    group("rl000001", "rl00", "经理");
    GrantTreeForm members(GroupMembersTree(), [] { return ListRow{"rl000001", "经理"}; });
    members.show();
    NodeTree *tree = members.tree();
    // The units come first and then 李四, who is linked to the root itself.
    EXPECT_EQ(childTexts(tree->root()), (QStringList{"前厅", "厨房", "李四"}));
    EXPECT_EQ(tree->findNode("dp000001")->data(0, Qt::CheckStateRole), QVariant()) << "units grant nothing";
    QList<QTreeWidgetItem *> zhang;
    // Walks through all nodes, because findNode() gives back a single node and this user has two.
    for (QTreeWidgetItem *n : tree->nodesInOrder())
        if (NodeTree::keyOf(n) == "us000101")
            zhang << n;
    // An assertion and not an expectation, as both entries are used by index further down.
    ASSERT_EQ(zhang.size(), 2) << "under both units";
    EXPECT_EQ(NodeTree::imageOf(zhang[0]), "book");
    EXPECT_EQ(tree->findNode("us000103"), nullptr) << "a user linked to no unit";

    tick(zhang[0], true);
    // Both nodes stand for the same user, so they have to show the same mark, although only one
    // was clicked.
    EXPECT_TRUE(NodeTree::isTicked(zhang[1]));
    // One link for the user, not one for each node; setting the second mark writes nothing more.
    EXPECT_EQ(links("rlnbr = 'rl000001' and usnbr = 'us000101'"), 1);
    // In this form Command7 reads the tree anew, while in the editors it deletes. The nodes are
    // looked up again afterwards, as the pointers collected before may no longer be valid.
    press(&members, "Command7");
    EXPECT_EQ(tree->findNode("us000101")->checkState(0), Qt::Checked) << "read back on refresh";
    EXPECT_TRUE(messages.shown.isEmpty());
}

// Runs the suite on each engine in turn; onMysql() tells a test which one it is on.
LUMORA_ON_BOTH_ENGINES(AccessForms);
