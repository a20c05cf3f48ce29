// The link editor over the cooking methods of a category: its statements on both engines (a save
// replaces the links whole, each once, and a failure keeps the old ones) and its buttons.
#include "db/connection.h"
#include "db/program.h"
#include "db/status.h"
#include "masterdata/linkeditor.h"
#include "platform/messages.h"
#include "test_database.h"
#include "test_messages.h"

#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::masterdata;
using lumora::testing::DatabaseTest;

namespace {
LinkTable categoryMethods() {
    return {QStringLiteral("kovarin_pzrelation"),
            QStringLiteral("pzusnbr"),
            QStringLiteral("pzzfnbr"),
            QStringLiteral("pzrfnbr"),
            QStringLiteral("pz"),
            6,
            QStringLiteral("select zfrfnbr, zfname from kovarin_zf, kovarin_pzrelation "
                           "where zfrfnbr = pzzfnbr and pzusnbr = ? order by zforder")};
}
} // namespace

class LinkEditors : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db::SetProgramName("masterdata");
        for (int i = 1; i <= 3; ++i)
            exec("insert into kovarin_zf (zfrfnbr, zfname, zforder) values (?, ?, ?)",
                 {QString("zf00000%1").arg(i), i == 3 ? QString() : QString("做法%1").arg(i), i});
    }
    lumora::testing::MessageRecorder recorder_;
    QStringList &shown_ = recorder_.shown;
};

TEST_P(LinkEditors, ASaveReplacesTheLinksWholeAndAFailureKeepsThem) {
    const LinkTable t = categoryMethods();
    ASSERT_EQ(SaveLinks(t, "lb000001", {"zf000001", "zf000002", "zf000001"}), db::kOk);
    QString status;
    QVector<LinkRow> rows = LoadChosen(t, "lb000001", &status);
    ASSERT_EQ(rows.size(), 2); // each pair once
    EXPECT_EQ(rows[1].name, "做法2");
    EXPECT_EQ(scalar("select min(pzrfnbr) from kovarin_pzrelation"), "pz000001");
    ASSERT_EQ(SaveLinks(t, "lb000001", {"zf000003"}), db::kOk);
    rows = LoadChosen(t, "lb000001", &status);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].name, "无"); // a method without a name
    // The rows the save replaced keep their keys to themselves: the new row draws the next one.
    EXPECT_EQ(scalar("select pzrfnbr from kovarin_pzrelation where pzusnbr = 'lb000001'"), "pz000003");
    // A key that cannot be drawn fails the save half-way (the second key would outgrow its six
    // digits): the old links stay.
    exec("insert into kovarin_pzrelation (pzrfnbr, pzzfnbr, pzusnbr) values ('pz999998', 'zf000001', "
         "'lb000009')");
    EXPECT_NE(SaveLinks(t, "lb000001", {"zf000001", "zf000002"}), db::kOk);
    EXPECT_EQ(scalar("select count(*) from kovarin_pzrelation where pzusnbr = 'lb000001'"), "1");
    EXPECT_EQ(scalar("select pzzfnbr from kovarin_pzrelation where pzusnbr = 'lb000001'"), "zf000003");
    ASSERT_EQ(SaveLinks(t, "lb000002", {}), db::kOk); // an empty list removes every link
}

TEST_P(LinkEditors, TheButtonsAddRemoveAndSave) {
    QWidget form;
    QTreeWidget *chosen = MakeLinkList("ListView4", "做法", 2100, &form);
    QTreeWidget *candidates = MakeLinkList("ListView5", "做法", 2100, &form);
    QPushButton add("<<", &form), remove(">>", &form), save("保存", &form);
    QString owner = "lb000001";
    LinkEditor editor(
        categoryMethods(), {chosen, candidates, &add, &remove, &save}, [&] { return owner; },
        "请选择商品类别！");
    QString status;
    FillLinkList(candidates,
                 LoadLinkRows("select zfrfnbr, zfname from kovarin_zf order by zforder", {}, &status));
    ASSERT_EQ(candidates->topLevelItemCount(), 3);
    ASSERT_TRUE(editor.loadChosen());
    candidates->topLevelItem(0)->setSelected(true);
    add.click();
    candidates->topLevelItem(1)->setSelected(true);
    add.click(); // the first is chosen already: only the second comes
    EXPECT_EQ(editor.chosenKeys(), QStringList({"zf000001", "zf000002"}));
    chosen->topLevelItem(0)->setSelected(true);
    remove.click();
    EXPECT_EQ(editor.chosenKeys(), QStringList({"zf000002"}));
    save.click();
    EXPECT_EQ(shown_.last(), "保存成功！");
    EXPECT_EQ(scalar("select pzzfnbr from kovarin_pzrelation where pzusnbr = 'lb000001'"), "zf000002");
    owner.clear();
    save.click();
    EXPECT_EQ(shown_.last(), "请选择商品类别！");
}

LUMORA_ON_BOTH_ENGINES(LinkEditors);
