// The table-layout schemes on both engines: placing tables on a scheme, storing their positions in
// twips and reading them back, the cash desk's and the handhelds' schemes kept apart, and the
// editors driven through their controls.
#include "db/connection.h"
#include "db/program.h"
#include "db/status.h"
#include "demo.h"
#include "masterdata/layoutform.h"
#include "masterdata/layoutscheme.h"
#include "platform/screenshot.h"
#include "test_database.h"
#include "test_messages.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::masterdata;
using lumora::testing::DatabaseTest;

namespace {

// Seeds one area, three tables and a scheme under the same key, tp000001, in both the Pc and the
// Pda scheme tables. Because the key is shared, a call that went to the wrong kind's tables would
// show up in the counts and lists below.
class LayoutScheme : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before any statement is sent to the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        db::SetProgramName("masterdata");
        exec("insert into kovarin_sy (syrfnbr, syname) values ('sy000001', '大厅')");
        exec("insert into kovarin_th (thrfnbr, thtainum, thsynbr) values "
             "('th000001', '101', 'sy000001'), ('th000002', '102', 'sy000001'), ('th000003', '103', "
             "'sy000001')");
        for (const char *t : {"kovarin_thposition", "kovarin_thpositionPDA"})
            exec(QStringLiteral(
                     "insert into %1 (tprfnbr, tpname, tptwzy, tptwkt) values ('tp000001', '一楼', 'a', 'b')")
                     .arg(t));
    }
    // Reads the placements of tp000001 and checks the status on the way. EXPECT is used because
    // ASSERT needs a function returning void, so after a failed load the tests still get whatever
    // list came back.
    static QVector<Placement> load(SchemeKind kind) {
        QString status;
        const auto p = LoadPlacements(kind, "tp000001", &status);
        EXPECT_EQ(status, db::kOk);
        return p;
    }
};

TEST_P(LayoutScheme, PlacedPositionsSurviveSaveAndReload) {
    for (const QString key : {"th000001", "th000002", "th000003"})
        ASSERT_EQ(PlaceTable(SchemeKind::Pc, "tp000001", key), db::kOk);
    // Starts as true so that the false expected below can only come from the call. Placing a table
    // twice is no error: the status stays kOk and only this flag tells that nothing was added.
    bool placed = true;
    ASSERT_EQ(PlaceTable(SchemeKind::Pc, "tp000001", "th000002", &placed), db::kOk);
    EXPECT_FALSE(placed) << "a table is placed at most once on a scheme";

    // Formats a position as "top,left", top first, the same order as the strings in twips below.
    const auto at = [](const Placement &one) { return one.top.text() + "," + one.left.text(); };
    QVector<Placement> p = load(SchemeKind::Pc);
    ASSERT_EQ(p.size(), 3);
    for (const Placement &one : p)
        EXPECT_EQ(at(one), "0,0") << one.tableNumber.toStdString();
    // Positions as a drag leaves them (whole pixels of 15 twips, beyond a screen's width) and one in
    // hundredths of a twip as the column holds them, which a save of the others keeps exactly.
    const QStringList twips{"300,1500", "18000,1350", "1234.56,999999.99"};
    // Pairs the strings with the placements by index, which the size check above makes possible.
    // Parse's result is dereferenced directly, so each string must be a valid twips value. 18000
    // twips are 1200 pixels, while 1234.56 is no whole number of pixels and would come back as
    // 1230 if a save went through pixels.
    for (int i = 0; i < p.size(); ++i) {
        const QStringList both = twips[i].split(',');
        p[i].top = *Twips::Parse(both[0]);
        p[i].left = *Twips::Parse(both[1]);
    }
    ASSERT_EQ(SavePositions(SchemeKind::Pc, "tp000001", p), db::kOk);

    const QVector<Placement> again = load(SchemeKind::Pc);
    ASSERT_EQ(again.size(), 3);
    // Comparing by index also requires that a reload lists the placements in the same order, with
    // the same detail keys, as before the save.
    for (int i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].detailKey, p[i].detailKey);
        EXPECT_EQ(again[i].tableNumber, p[i].tableNumber);
        EXPECT_EQ(at(again[i]), twips[i]);
    }
    // Saving rows that have not changed must still report kOk, and a second round trip must not
    // shift the hundredths of the third position.
    ASSERT_EQ(SavePositions(SchemeKind::Pc, "tp000001", again), db::kOk);
    EXPECT_EQ(at(load(SchemeKind::Pc)[2]), twips[2]);
    // The handhelds' scheme of the same key knows nothing of it.
    EXPECT_TRUE(load(SchemeKind::Pda).isEmpty());
}

TEST_P(LayoutScheme, RemovingAndDeletingTouchOnlyTheirOwnScheme) {
    for (SchemeKind kind : {SchemeKind::Pc, SchemeKind::Pda})
        for (const QString key : {"th000001", "th000002"})
            ASSERT_EQ(PlaceTable(kind, "tp000001", key), db::kOk);
    // A placement is removed by scheme key and table key, not by its own detail key. Both kinds
    // hold th000001 under tp000001, so the count of 2 for Pda proves that the kind decides which
    // one goes.
    ASSERT_EQ(RemoveTable(SchemeKind::Pc, "tp000001", "th000001"), db::kOk);
    EXPECT_EQ(load(SchemeKind::Pc).size(), 1);
    EXPECT_EQ(load(SchemeKind::Pda).size(), 2);
    // A deleted scheme takes its placements along: a new scheme drawn under the same key starts bare.
    ASSERT_EQ(DeleteScheme(SchemeKind::Pda, "tp000001"), db::kOk);
    // Starts at -1 so that the 0 expected below must have been written by CountSchemes.
    int schemes = -1;
    ASSERT_EQ(CountSchemes(SchemeKind::Pda, &schemes), db::kOk);
    EXPECT_EQ(schemes, 0);
    EXPECT_EQ(scalar("select count(*) from kovarin_thdetailPDA"), "0");
    EXPECT_EQ(load(SchemeKind::Pc).size(), 1);
    // A placement whose table is gone is not listed.
    exec("delete from kovarin_th where thrfnbr = 'th000002'");
    // The one placement left on the Pc scheme was that of th000002, since th000001 was taken off
    // above; with its table deleted the list comes back empty and the load still succeeds.
    EXPECT_TRUE(load(SchemeKind::Pc).isEmpty());
}

TEST_P(LayoutScheme, NothingIsPlacedOnASchemeOrOfATableThatIsGone) {
    // Set to true beforehand: a refusal has to reset the flag as well as return its message.
    bool placed = true;
    EXPECT_EQ(PlaceTable(SchemeKind::Pc, "tp000009", "th000001", &placed), "该台位方案已被删除！");
    EXPECT_FALSE(placed);
    EXPECT_EQ(PlaceTable(SchemeKind::Pda, "tp000001", "th000009", &placed), "该台位已被删除，不能放入方案！");
    EXPECT_FALSE(placed);
    // The two counts are joined as text, not added, so "00" means that neither detail table
    // received a row.
    EXPECT_EQ(scalar("select count(*) from kovarin_thdetail") +
                  scalar("select count(*) from kovarin_thdetailPDA"),
              "00");
    // The same scheme accepts a table that exists, so the refusal above was due to the missing
    // table alone.
    ASSERT_EQ(PlaceTable(SchemeKind::Pda, "tp000001", "th000001", &placed), db::kOk);
    EXPECT_TRUE(placed);
}

TEST(Twips, AMapPixelIsFifteenTwips) {
    // Pixels are twips divided by 15, rounded to the nearest with a half going up: 22.49 gives
    // 1.499 and so 1, 22.5 gives exactly 1.5 and so 2, 7.49 stays just under a half and gives 0.
    const struct {
        const char *twips;
        int pixels;
    } cases[] = {{"0", 0}, {"15", 1}, {"1350", 90}, {"1234.56", 82}, {"22.49", 1}, {"22.5", 2}, {"7.49", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(PixelsOf(*Twips::Parse(c.twips)), c.pixels) << c.twips;
    EXPECT_EQ(TwipsOfPixels(130).text(), "1950");
}

// Drives the scheme editors through their named child widgets and records the messages they show.
// SetUp inserts no rows: the tests that need tables call floor() first, and the picture test
// writes the demo data instead.
class LayoutForms : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db::SetProgramName("masterdata");
    }
    // Two tables in the first area and one in the second, so that switching areas visibly changes
    // the list of tables. No scheme is created.
    void floor() {
        exec("insert into kovarin_sy (syrfnbr, syname) values ('sy000001', '大厅'), ('sy000002', '包间')");
        exec("insert into kovarin_th (thrfnbr, thtainum, thsynbr) values ('th000001', '101', 'sy000001'), "
             "('th000002', '102', 'sy000001'), ('th000003', '201', 'sy000002')");
    }
    // The lookup needs both the widget type and the object name to match, and its result is used
    // without a null check. The same holds for the other helpers here.
    static void type(QWidget *f, const char *box, const QString &text) {
        f->findChild<QLineEdit *>(box)->setText(text);
    }
    static QString text(QWidget *f, const char *box) { return f->findChild<QLineEdit *>(box)->text(); }
    static QString choice(QWidget *f, const char *combo) {
        return f->findChild<QComboBox *>(combo)->currentText();
    }
    // click() runs the connected slots before it returns, so the tests can check the outcome on
    // the next line. On a disabled button it does nothing.
    static void press(QWidget *f, const char *button) { f->findChild<QPushButton *>(button)->click(); }
    static QTreeWidget *list(QWidget *f, const char *name) { return f->findChild<QTreeWidget *>(name); }
    static QStringList rows(QWidget *f, const char *name) {
        QStringList out;
        for (int i = 0; i < list(f, name)->topLevelItemCount(); ++i)
            out << list(f, name)->topLevelItem(i)->text(0);
        return out;
    }
    // Replaces the current selection. The indexes count top-level rows from 0 and must exist, as
    // topLevelItem returns null beyond the end.
    static void select(QWidget *f, const char *name, std::initializer_list<int> items) {
        list(f, name)->clearSelection();
        for (int i : items)
            list(f, name)->topLevelItem(i)->setSelected(true);
    }
    // Fills just the three fields a save insists on; the background picture may stay empty.
    void fill(QWidget *f, const QString &name) {
        type(f, "Text1", name);
        type(f, "Text8", "tables\\busy");
        type(f, "Text9", "tables\\free");
    }
    // Sends press, move and release straight to the canvas, in its own coordinates, so no real
    // pointer is involved. The move names no button as its cause but reports the left one as held,
    // as Qt does for a real drag; the release reports none held any more.
    static void drag(QWidget *canvas, QPoint from, QPoint to) {
        QMouseEvent press(QEvent::MouseButtonPress, from, canvas->mapToGlobal(from), Qt::LeftButton,
                          Qt::LeftButton, {});
        QApplication::sendEvent(canvas, &press);
        QMouseEvent move(QEvent::MouseMove, to, canvas->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(canvas, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, to, canvas->mapToGlobal(to), Qt::LeftButton,
                            Qt::NoButton, {});
        QApplication::sendEvent(canvas, &release);
    }
    QString last() const { return shown_.isEmpty() ? QString() : shown_.last(); }
    // Must stay declared above shown_, which refers into it: members are initialised in order of
    // declaration.
    lumora::testing::MessageRecorder recorder_;
    QStringList &shown_ = recorder_.shown;
};

TEST_P(LayoutForms, WithoutSchemesTheChecksRefuseAndTheFirstSaveDrawsTp000001) {
    floor();
    auto form = std::make_unique<LayoutSchemeForm>(SchemeKind::Pc);
    EXPECT_EQ(form->objectName(), "台位布局");
    EXPECT_EQ(form->windowTitle(), "PC台位方案");
    EXPECT_EQ(choice(form.get(), "Combo2"), "9");
    EXPECT_EQ(choice(form.get(), "Combo3"), "宋体");
    EXPECT_EQ(form->findChild<QLabel *>("Label6")->text(), "共 0 条");
    // Only the tables of the first area are offered; 201 belongs to the second.
    EXPECT_EQ(rows(form.get(), "ListView1"), QStringList({"101", "102"}));
    select(form.get(), "ListView1", {0});
    // With no scheme yet, placing, removing and deleting do nothing and show no message, even with
    // a table selected.
    for (const char *nothing : {"Command7", "Command2", "Command6"})
        press(form.get(), nothing);
    EXPECT_TRUE(shown_.isEmpty());
    // Each row breaks exactly one rule, so the message tells which check refused it. A name or
    // picture of blanks counts as empty, and a leading slash is refused for a picture just like a
    // drive letter.
    const struct {
        const char *name, *background, *busy, *free, *message;
    } refused[] = {
        {" ", "", "a", "b", "方案名称不可为空！"},
        {"一楼", "", "", "b", "正用台位图片不可为空！"},
        {"一楼", "", "a", " ", "空台位图片不可为空！"},
        {"一楼", "C:\\maps\\floor.jpg", "a", "b",
         "背景图片必须是程序文件夹中的相对路径（如 \\pictures\\hall.jpg），不能是绝对路径或带盘符！"},
        {"一楼", "", "..\\..\\busy", "b", "正用台位图片不能含有“..”！"},
        {"一楼", "", "a", "/free",
         "空台位图片必须是程序文件夹中的相对路径（如 \\pictures\\hall.jpg），不能是绝对路径或带盘符！"},
    };
    // One form serves all rows, so all four fields are set again each time; otherwise a bad value
    // from the row before could trigger the message.
    for (const auto &c : refused) {
        type(form.get(), "Text1", c.name);
        type(form.get(), "Text2", c.background);
        type(form.get(), "Text8", c.busy);
        type(form.get(), "Text9", c.free);
        press(form.get(), "command3");
        EXPECT_EQ(last(), c.message);
    }
    EXPECT_EQ(scalar("select count(*) from kovarin_thposition"), "0");
    // Drops the refusals, so that the empty list checked after the save means that the save itself
    // was silent.
    shown_.clear();
    // The blanks around the name are trimmed before it is stored, as the query below shows.
    type(form.get(), "Text1", " 一楼 ");
    // The stored form of the house: below the program folder, with a leading backslash.
    type(form.get(), "Text2", "\\pictures\\hall.jpg");
    type(form.get(), "Text6", "&H000000FF&");
    type(form.get(), "Text8", "tables\\busy");
    type(form.get(), "Text9", "tables\\free");
    press(form.get(), "command3");
    EXPECT_TRUE(shown_.isEmpty()) << shown_.join('|').toStdString();
    EXPECT_EQ(scalar("select tpname from kovarin_thposition where tprfnbr = 'tp000001'"), "一楼");
    // Combo2 was not touched, so the 9 it opened with is what gets stored.
    EXPECT_EQ(scalar("select tptitle_size from kovarin_thposition"), "9");
    EXPECT_EQ(scalar("select tpbkpicture from kovarin_thposition"), "\\pictures\\hall.jpg");
    EXPECT_EQ(text(form.get(), "Text3"), "tp000001");
    EXPECT_EQ(scalar("select count(*) from kovarin_thpositionPDA"), "0");
    // Deleting the only scheme empties the fields; closing without a scheme says so.
    press(form.get(), "Command6");
    EXPECT_EQ(text(form.get(), "Text1"), "");
    EXPECT_EQ(choice(form.get(), "Combo2"), "8");
    EXPECT_EQ(form->findChild<QLabel *>("Label6")->text(), "共 0 条");
    form->close();
    EXPECT_EQ(last(), "提示！您未创建布局方案！");
}

TEST_P(LayoutForms, PlacedTablesAreDraggedAndTheirTwipsStored) {
    floor();
    auto form = std::make_unique<LayoutSchemeForm>(SchemeKind::Pda);
    EXPECT_EQ(form->objectName(), "PDA台位方案");
    fill(form.get(), "手持");
    // The scheme has to be saved before tables can be placed on it: without one, Command7 does
    // nothing.
    press(form.get(), "command3");
    select(form.get(), "ListView1", {1});
    press(form.get(), "Command7");
    // Another area: its table joins; the table placed already is passed over without a word.
    auto *areas = form->findChild<QComboBox *>("Combo4");
    // setCurrentIndex alone does not emit activated, which Qt sends only for a choice made by the
    // user, so the signal is emitted by hand.
    areas->setCurrentIndex(1);
    emit areas->activated(1);
    EXPECT_EQ(rows(form.get(), "ListView1"), QStringList({"201"}));
    select(form.get(), "ListView1", {0});
    press(form.get(), "Command7");
    areas->setCurrentIndex(0);
    emit areas->activated(0);
    select(form.get(), "ListView1", {0, 1});
    press(form.get(), "Command7");
    EXPECT_TRUE(shown_.isEmpty()) << shown_.join('|').toStdString();
    // The list follows the order of placing, not the table numbers: 102 first, then 201, then 101.
    // The second 102 left no extra row.
    EXPECT_EQ(rows(form.get(), "ListView2"), QStringList({"102", "201", "101"}));
    EXPECT_EQ(scalar("select count(*) from kovarin_thdetailPDA where tdtop = 0 and tdleft = 0"), "3");
    EXPECT_EQ(scalar("select count(*) from kovarin_thdetail"), "0");

    auto *canvas = form->findChild<LayoutCanvas *>("Picture1");
    ASSERT_NE(canvas, nullptr);
    form->resize(1100, 750);
    form->show();
    // All three lie at 0, 0; the one drawn last (101) is on top and moves first, then 201.
    drag(canvas, QPoint(25, 25), QPoint(155, 65));
    EXPECT_EQ(canvas->iconRect("th000001").topLeft(), QPoint(130, 40));
    // With 101 out of the way, the point 5, 5 hits 201. The move of -500 across is cut off at 0,
    // while the 7 down is kept.
    drag(canvas, QPoint(5, 5), QPoint(-495, 12));
    EXPECT_EQ(canvas->iconRect("th000003").topLeft(), QPoint(0, 7)) << "never beyond the left edge";
    press(form.get(), "Command12");
    EXPECT_TRUE(shown_.isEmpty()) << shown_.join('|').toStdString();
    // Read as numbers, so the way an engine writes out decimals does not matter. 7 pixels down are
    // stored as a top of 105 twips.
    EXPECT_EQ(scalar("select tdtop from kovarin_thdetailPDA where tdthnbr = 'th000003'").toDouble(), 7 * 15);
    EXPECT_EQ(scalar("select tdleft from kovarin_thdetailPDA where tdthnbr = 'th000003'").toDouble(), 0);
    EXPECT_EQ(scalar("select tdtop from kovarin_thdetailPDA where tdthnbr = 'th000001'").toDouble(), 40 * 15);
    EXPECT_EQ(scalar("select tdleft from kovarin_thdetailPDA where tdthnbr = 'th000001'").toDouble(),
              130 * 15);
    // 102 was never dragged, so saving leaves it at 0, 0.
    EXPECT_EQ(scalar("select tdtop + tdleft from kovarin_thdetailPDA where tdthnbr = 'th000002'").toDouble(),
              0);
    // "<<" takes the selected table off the scheme.
    select(form.get(), "ListView2", {0});
    // Row 0 is 102, the first one placed, so 201 and 101 remain in their order.
    press(form.get(), "Command2");
    EXPECT_EQ(rows(form.get(), "ListView2"), QStringList({"201", "101"}));
}

TEST_P(LayoutForms, PictureOfTheDemoScheme) {
    if (onMysql())
        GTEST_SKIP() << "pictures are taken once, on the embedded database";
    // The demo data must be there before the form is created, since the form shows the scheme
    // tp000001 as soon as it opens.
    ASSERT_EQ(setup::WriteDemo({}), db::kOk);
    auto form = std::unique_ptr<QWidget>(OpenPcLayoutForm());
    EXPECT_TRUE(shown_.isEmpty()) << shown_.join('|').toStdString();
    EXPECT_EQ(text(form.get(), "Text3"), "tp000001");
    EXPECT_EQ(list(form.get(), "ListView2")->topLevelItemCount(), 40);
    form->resize(1280, 860);
    form->show();
    // Runs the event loop for a moment so that the window is laid out and painted before its
    // picture is taken.
    QTest::qWait(100);
    EXPECT_TRUE(platform::SaveWindowPicture(form.get(), QStringLiteral(LUMORA_SCREENSHOT_DIR) +
                                                            "/masterdata-layout.png"));
}

// A TEST_P body runs only once its suite is instantiated, so a new parameterised fixture in this
// file needs a line here too. The plain Twips test needs none.
LUMORA_ON_BOTH_ENGINES(LayoutForms);
LUMORA_ON_BOTH_ENGINES(LayoutScheme);

} // namespace
