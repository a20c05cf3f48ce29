// The pass choice: its statements and its dialog, on both engines.
#include "passdesk/passchoice.h"
#include "passdesk/stationchoice.h"
#include "test_messages.h"
#include "test_pass_floor.h"

#include <QPushButton>
#include <QTreeWidget>

namespace lumora::testing {
namespace {

using passdesk::ChoiceEntry;
using passdesk::ChoiceKind;

// Starts from the floor's four kovarin_hc rows, hc000001 to hc000004: one department and three
// categories. The row keys expected below count on from there.
class PassChoice : public PassFloor {
protected:
    // Gives the rows as "key:name" in the order ReadChosen returns them, so a comparison checks
    // order too; no rows give an empty string.
    QString chosen(ChoiceKind kind) {
        QVector<ChoiceEntry> entries;
        EXPECT_EQ(passdesk::ReadChosen(kind, &entries), db::kOk);
        QStringList shown;
        for (const ChoiceEntry &e : entries)
            shown << e.key + ':' + e.name;
        return shown.join(' ');
    }
    static QStringList texts(QTreeWidget *list) {
        QStringList shown;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            shown << list->topLevelItem(i)->text(0);
        return shown;
    }
    MessageRecorder messages;
};

TEST_P(PassChoice, AddsUnderNewKeysAndPassesOverWhatIsChosen) {
    // Starts at -1 so that a call which leaves the count unset cannot pass for one that added
    // something.
    int added = -1;
    // fk000001 is chosen already; a category key met as a department counts as chosen too.
    ASSERT_EQ(passdesk::AddChosen(ChoiceKind::Department,
                                  {{"fk000002", "凉菜档"}, {"fk000001", "热菜档"}, {"lb000001", "热菜"}},
                                  &added),
              db::kOk);
    // Of the three entries only fk000002 is new: fk000001 sits in hc000001 and lb000001 in
    // hc000002. The new row follows hc000004 as hc000005.
    EXPECT_EQ(added, 1);
    EXPECT_EQ(chosen(ChoiceKind::Department), "hc000001:热菜档 hc000005:凉菜档");
    // A removed row's key is never drawn again.
    ASSERT_EQ(passdesk::RemoveChosen({"hc000005"}), db::kOk);
    // The blanks around the name must not come back when the choice is read.
    ASSERT_EQ(passdesk::AddChosen(ChoiceKind::Department, {{"fk000002", " 凉菜档 "}}, &added), db::kOk);
    EXPECT_EQ(chosen(ChoiceKind::Department), "hc000001:热菜档 hc000006:凉菜档");
    ASSERT_EQ(passdesk::RemoveChosen({"hc000001", "hc000006"}), db::kOk);
    EXPECT_EQ(chosen(ChoiceKind::Department), "");
    // Both kinds share kovarin_hc, so emptying the departments must leave the category rows as
    // they were.
    EXPECT_EQ(chosen(ChoiceKind::Category), "hc000002:热菜 hc000003:凉菜 hc000004:主食");
}

TEST_P(PassChoice, TwoPassesChoosingTheSameDepartmentWriteOneRow) {
    QString answers[2];
    RunStations(2, [&](int station) {
        // Each station writes only its own slot, so the array needs no lock. The station that
        // comes second must still answer kOk.
        answers[station] = passdesk::AddChosen(ChoiceKind::Department, {{"fk000002", "凉菜档"}});
    });
    EXPECT_EQ(answers[0], db::kOk);
    EXPECT_EQ(answers[1], db::kOk);
    EXPECT_EQ(scalar("select count(*) from kovarin_hc where hcid = 'fk000002'"), "1");
}

TEST_P(PassChoice, TheDialogMovesTheSelectedEntries) {
    passdesk::StationChoiceDialog dialog;
    dialog.load();
    EXPECT_EQ(texts(dialog.candidates(ChoiceKind::Department)), (QStringList{"热菜档", "凉菜档"}));
    // 原料 (lb000009) is missing because its type is 原料类, not 商品类.
    EXPECT_EQ(texts(dialog.candidates(ChoiceKind::Category)), (QStringList{"热菜", "凉菜", "酒水", "主食"}));
    EXPECT_EQ(texts(dialog.chosen(ChoiceKind::Category)), (QStringList{"热菜", "凉菜", "主食"}));

    QTreeWidget *categories = dialog.candidates(ChoiceKind::Category);
    categories->topLevelItem(2)->setSelected(true); // 酒水
    categories->topLevelItem(0)->setSelected(true); // 热菜, chosen already
    dialog.findChild<QPushButton *>("Command6")->click();
    EXPECT_EQ(texts(dialog.chosen(ChoiceKind::Category)), (QStringList{"热菜", "凉菜", "主食", "酒水"}));

    QTreeWidget *chosenCategories = dialog.chosen(ChoiceKind::Category);
    // The list now reads 热菜, 凉菜, 主食, 酒水, so rows 0 and 2 are 热菜 and 主食. Both are selected before
    // the click, while the row numbers still hold.
    chosenCategories->topLevelItem(0)->setSelected(true);
    chosenCategories->topLevelItem(2)->setSelected(true);
    dialog.findChild<QPushButton *>("Command5")->click();
    EXPECT_EQ(texts(dialog.chosen(ChoiceKind::Category)), (QStringList{"凉菜", "酒水"}));
    // Removing a choice leaves the candidates whole, so it can be chosen again.
    EXPECT_EQ(texts(dialog.candidates(ChoiceKind::Category)).size(), 4);

    dialog.chosen(ChoiceKind::Department)->topLevelItem(0)->setSelected(true);
    dialog.findChild<QPushButton *>("Command24")->click();
    EXPECT_EQ(texts(dialog.chosen(ChoiceKind::Department)), QStringList{});
    EXPECT_EQ(messages.shown, QStringList{});
}

// A TEST_P body runs only once its suite is instantiated.
LUMORA_ON_BOTH_ENGINES(PassChoice);

} // namespace
} // namespace lumora::testing
