// The purchasing window, its supplier dialogs and the supplier categories driven offscreen: the
// search with its filters, an add and an edit through the dialogs, the delete and its refusal, and the
// payment buttons' rights asked before anything else, even over an empty list.
#include "db/decimal.h"
#include "platform/messages.h"
#include "session/session.h"
#include "stock/bookstock.h"
#include "stock/suppliers.h"
#include "storekeeper/suppliercategoryform.h"
#include "storekeeper/supplierform.h"
#include "test_database.h"
#include "test_messages.h"
#include "tests/frontcounter/modal_player.h"
#include "window_fixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>
#include <memory>

using namespace lumora;
using namespace lumora::storekeeper;
using namespace lumora::stock;
using lumora::testing::MessageRecorder;
using lumora::testing::ModalPlayer;

// Each test builds a real form over the seeded categories and suppliers, clicks its buttons by
// object name, and compares the grid, the recorded messages and the stored rows. A MessageRecorder
// stands in for the user at message boxes and keeps their texts in order, so many checks depend on
// how many messages came before. Dialogs are modal: their script must be queued on the ModalPlayer
// before the click that opens them. Row numbers refer to the listing as it stands at that moment,
// so rows are selected again after a refresh.
class SupplierWindow : public stock::fixture::StoreroomTest {
protected:
    // The balances 100, 20 and 0 and the split of two suppliers against one let each filter give a
    // different list. The keys end at hg000003 and ug000002, and later tests count on the next
    // ones being hg000004 and ug000003.
    void arrange() override {
        exec("insert into kovarin_gyslb (ugrfnbr, ugname) values ('ug000001', '粮油'), ('ug000002', '肉类')");
        exec("insert into kovarin_ghs (hgrfnbr, hgname, hgugnbr, hgyfye, hglink, hgdate) values "
             "('hg000001', '甲粮行', 'ug000001', 100, '王五', '2024-05-01'), "
             "('hg000002', '乙粮行', 'ug000001', 20, '', '2024-05-02'), "
             "('hg000003', '丙肉铺', 'ug000002', 0, '', '2024-05-03')");
        signIn();
    }
    // Adds the right straight to the keeper's stored rights. A test may call it after the form is
    // built, and the next press already has to honour it.
    void grant(const QString &right) {
        exec("insert into kovarin_udrrrelation (usnbr, rtnbr) values (?, ?)", {kKeeper, right});
    }
    static void press(QWidget *w, const char *name) {
        if (auto *b = child<QPushButton>(w, name))
            b->click();
    }
    // Reads the first column in grid order, so a comparison checks the sorting as well as the
    // content. Blanks are trimmed here, so these lists cannot show whether a name was stored with
    // blanks around it.
    static QStringList names(QWidget *form) {
        auto *grid = form->findChild<QTableView *>("DataGrid1");
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out << grid->model()->index(r, 0).data().toString().trimmed();
        return out;
    }
    static void selectRow(QWidget *form, int row) {
        form->findChild<QTableView *>("DataGrid1")->selectRow(row);
    }
    // Goes to the table and not to the grid, so it shows what was really saved, and returns Money
    // so that amounts are compared and not their text.
    db::Money balanceOf(const QString &key) {
        return db::Money::FromValueOrZero(scalar("select hgyfye from kovarin_ghs where hgrfnbr = ?", {key}));
    }
};

TEST_P(SupplierWindow, OpensOnTheFirstCategoryAndSearchesByEachFilter) {
    MessageRecorder messages;
    std::unique_ptr<QWidget> form(MakeSupplierForm());
    EXPECT_EQ(form->windowTitle(), "采购管理");
    EXPECT_EQ(form->objectName(), "供应商");
    for (const auto &[name, caption] : {std::pair{"Command5", "查询"},
                                        {"Command1", "添加"},
                                        {"Command2", "修改"},
                                        {"Command3", "删除"},
                                        {"Command11", "付款"},
                                        {"Command10", "付款查询"},
                                        {"Command4", "退出"}}) {
        if (auto *b = child<QPushButton>(form.get(), name)) {
            EXPECT_EQ(b->text(), caption);
        }
    }
    auto *categories = child<QComboBox>(form.get(), "Combo1");
    ASSERT_EQ(categories->count(), 2);
    // isHidden() asks whether the box itself was hidden. isVisible() would be false for any child
    // of a window that is not on screen and would prove nothing.
    EXPECT_TRUE(child<QComboBox>(form.get(), "Combo2")->isHidden());
    EXPECT_EQ(names(form.get()), (QStringList{"甲粮行", "乙粮行"}));
    auto *count = child<QLabel>(form.get(), "Label1");
    EXPECT_EQ(count->text(), "共 2 条");
    auto *header = form->findChild<QTableView *>("DataGrid1")->model();
    EXPECT_EQ(header->headerData(1, Qt::Horizontal).toString(), "应付余额");
    EXPECT_TRUE(form->findChild<QTableView *>("DataGrid1")->isColumnHidden(11)) << "供应商电脑编号";

    // No click on 查询 follows: changing the category must search by itself, while the text filters
    // below wait for the button.
    categories->setCurrentIndex(1);
    EXPECT_EQ(names(form.get()), QStringList{"丙肉铺"}) << "a category choice searches again";
    categories->setCurrentIndex(0);
    // The bound is a lower one: within 粮油 the balance 100 passes 50 and the balance 20 does not.
    child<QLineEdit>(form.get(), "Text7")->setText("50");
    press(form.get(), "Command5");
    EXPECT_EQ(names(form.get()), QStringList{"甲粮行"});
    EXPECT_EQ(count->text(), "共 1 条");

    // A bound that is no number is refused and the list stays.
    child<QLineEdit>(form.get(), "Text7")->setText("  ");
    press(form.get(), "Command5");
    // The whole list is compared, so this also proves that none of the earlier searches showed a
    // message.
    EXPECT_EQ(messages.shown, QStringList{kBalanceFilterNotNumber});
    EXPECT_EQ(names(form.get()), QStringList{"甲粮行"});
    child<QLineEdit>(form.get(), "Text7")->clear();
    // 乙粮行 owes 20, so its appearance also shows that the bound of 50 no longer applies.
    child<QLineEdit>(form.get(), "Text2")->setText("乙");
    press(form.get(), "Command5");
    EXPECT_EQ(names(form.get()), QStringList{"乙粮行"});
}

TEST_P(SupplierWindow, AddsThroughTheDialogAndRefusesABalanceThatIsNoNumber) {
    MessageRecorder messages;
    std::unique_ptr<QWidget> form(MakeSupplierForm());
    ModalPlayer player;
    // Only queues the script; it runs when the click on 添加 opens the dialog. The messages are
    // counted across the whole test: 0 and 1 are the refusals inside the dialog, 2 is the success.
    player.then("添加供应商", [&](QDialog *d) {
        EXPECT_EQ(child<QDateEdit>(d, "DTPicker1")->date(), QDate::currentDate());
        // The window is filtered on 肉类 by then, yet the dialog starts on the first category. The
        // choice of index 1 below is therefore what puts the supplier into ug000002.
        EXPECT_EQ(child<QComboBox>(d, "Combo1")->currentText(), "粮油");
        child<QComboBox>(d, "Combo1")->setCurrentIndex(1);
        ModalPlayer::press(d, "Command1");
        // value() gives an empty string when no message came, so a missing refusal fails the
        // comparison instead of reading past the end of the list.
        EXPECT_EQ(messages.shown.value(0), kSupplierNameEmpty);
        EXPECT_TRUE(d->isVisible());
        ModalPlayer::type(d, "Text2", " 丁肉铺 ");
        ModalPlayer::type(d, "Text8", "12.5元");
        ModalPlayer::press(d, "Command1");
        EXPECT_EQ(messages.shown.value(1), kSupplierBalanceNotNumber);
        EXPECT_TRUE(d->isVisible()) << "the dialog keeps what was typed";
        ModalPlayer::type(d, "Text8", "12.5");
        ModalPlayer::press(d, "Command1");
        EXPECT_FALSE(d->isVisible());
    });
    // The listing must be on 肉类 before the add, or the new supplier would be saved but filtered
    // out of the list checked below.
    child<QComboBox>(form.get(), "Combo1")->setCurrentIndex(1);
    press(form.get(), "Command1");
    EXPECT_EQ(messages.shown.value(2), "保存成功");
    EXPECT_EQ(names(form.get()), (QStringList{"丙肉铺", "丁肉铺"})) << "the add searched the list again";
    EXPECT_EQ(scalar("select hgugnbr from kovarin_ghs where hgrfnbr = 'hg000004'"), "ug000002");
    EXPECT_EQ(balanceOf("hg000004"), *db::Money::Parse("12.5"));

    // 退出 of the add saves nothing and leaves the list as it is.
    player.then("添加供应商", [&](QDialog *d) {
        ModalPlayer::type(d, "Text2", "戊");
        ModalPlayer::press(d, "Command2");
    });
    press(form.get(), "Command1");
    EXPECT_EQ(scalar("select count(*) from kovarin_ghs"), "4");
}

TEST_P(SupplierWindow, EditsTheCurrentRowRestoresAndRefreshesWheneverItCloses) {
    MessageRecorder messages;
    std::unique_ptr<QWidget> form(MakeSupplierForm());
    ModalPlayer player;
    selectRow(form.get(), 0);
    player.then("修改供应商", [&](QDialog *d) {
        EXPECT_EQ(ModalPlayer::box(d, "Text2")->text(), "甲粮行");
        EXPECT_EQ(ModalPlayer::box(d, "Text7")->text(), "王五");
        EXPECT_EQ(ModalPlayer::box(d, "Text8")->text(), "100");
        EXPECT_EQ(child<QDateEdit>(d, "DTPicker1")->date(), QDate(2024, 5, 1));
        ModalPlayer::type(d, "Text2", "改名");
        child<QComboBox>(d, "Combo1")->setCurrentIndex(1);
        // Both the name and the category were changed but not saved, so 恢复 has to bring back two
        // kinds of field. It shows no message, as the single 保存成功 expected after the dialog
        // confirms.
        ModalPlayer::press(d, "Command3");
        EXPECT_EQ(ModalPlayer::box(d, "Text2")->text(), "甲粮行") << "恢复 reads the stored supplier";
        EXPECT_EQ(child<QComboBox>(d, "Combo1")->currentText(), "粮油");
        ModalPlayer::type(d, "Text2", "甲粮行总店");
        ModalPlayer::type(d, "Text8", "80");
        ModalPlayer::press(d, "Command1");
        EXPECT_FALSE(d->isVisible());
    });
    press(form.get(), "Command2");
    EXPECT_EQ(messages.shown, QStringList{"保存成功"});
    EXPECT_EQ(names(form.get()), (QStringList{"甲粮行总店", "乙粮行"}));
    EXPECT_EQ(balanceOf("hg000001"), *db::Money::Parse("80"));

    // Closed without a save, the edit still lists what is stored now: here a payment made meanwhile,
    // which its unchanged balance box does not undo.
    selectRow(form.get(), 1);
    player.then("修改供应商", [&](QDialog *d) {
        // Runs while the dialog is open and has already loaded the balance 20. Leaving through 退出
        // must neither write 20 back over the 5 nor store the typed name.
        exec("update kovarin_ghs set hgyfye = 5, hgname = '乙粮行二店' where hgrfnbr = 'hg000002'");
        ModalPlayer::type(d, "Text2", "不存");
        ModalPlayer::press(d, "Command2");
    });
    press(form.get(), "Command2");
    EXPECT_EQ(names(form.get()), (QStringList{"甲粮行总店", "乙粮行二店"}));
    EXPECT_EQ(balanceOf("hg000002"), *db::Money::Parse("5"));
}

TEST_P(SupplierWindow, DeletesAfterTheQuestionUnlessAValidVoucherNamesTheSupplier) {
    MessageRecorder messages;
    // The voucher must be both valid and of supplier hg000001, the first row, for the first delete
    // to be refused.
    exec("insert into kovarin_ylmaster (ylmarfnbr, ylmatype, ylmaflag, ylmaghs) values ('20240501000001', ?, "
         "?, "
         "'hg000001')",
         {kInbound, kValid});
    std::unique_ptr<QWidget> form(MakeSupplierForm());
    selectRow(form.get(), 0);
    press(form.get(), "Command3");
    // The question comes first and the check for use after it, so the user confirms and is then
    // refused.
    EXPECT_EQ(messages.shown, (QStringList{"您确认要删除该记录吗？", kSupplierInUse}));

    messages.shown.clear();
    messages.answer = QMessageBox::Cancel;
    selectRow(form.get(), 1);
    press(form.get(), "Command3");
    EXPECT_EQ(scalar("select count(*) from kovarin_ghs"), "3") << "cancelled";

    messages.answer = QMessageBox::Ok;
    // The row is not selected again: after the cancelled question the second supplier must still
    // be the current one.
    press(form.get(), "Command3");
    EXPECT_EQ(names(form.get()), QStringList{"甲粮行"});
    EXPECT_EQ(child<QLabel>(form.get(), "Label1")->text(), "共 1 条");
}

TEST_P(SupplierWindow, PaymentButtonsAskTheirRightFirstAndAnEmptyListDoesNothing) {
    // Emptied before the form is built, so the window opens without a current row.
    exec("delete from kovarin_ghs");
    MessageRecorder messages;
    std::unique_ptr<QWidget> form(MakeSupplierForm());
    ASSERT_EQ(names(form.get()), QStringList{});
    press(form.get(), "Command11");
    press(form.get(), "Command10");
    EXPECT_EQ(messages.shown, (QStringList{"您没有付款管理的权限！", "您没有付款查询的权限！"}));

    messages.shown.clear();
    // Granted while the window stays open. With the rights in place the payment buttons get past
    // the refusal and must then stop quietly for want of a row, like 修改 and 删除.
    grant("rt000112");
    grant("rt000116");
    for (const char *button : {"Command11", "Command10", "Command2", "Command3"})
        press(form.get(), button);
    EXPECT_EQ(messages.shown, QStringList{}) << "no row, no question and no window";
}

TEST_P(SupplierWindow, TheCategoryFormAddsRenamesAndKeepsACategoryInUse) {
    MessageRecorder messages;
    std::unique_ptr<QWidget> form(MakeSupplierCategoryForm());
    EXPECT_EQ(form->windowTitle(), "供应商类别");
    auto *name = child<QLineEdit>(form.get(), "Text11");
    auto *count = child<QLabel>(form.get(), "Label5");
    EXPECT_EQ(count->text(), "共 2 条");
    EXPECT_EQ(name->text(), "粮油") << "the first row is current";

    // Command1 empties the name box for a new category. Without it the save would find 粮油 there
    // and not be refused.
    press(form.get(), "Command1");
    press(form.get(), "Command2");
    EXPECT_EQ(messages.shown, QStringList{"名称不可为空"});
    // The blanks are cut before saving: the stored name is compared without trimming.
    name->setText(" 调料 ");
    press(form.get(), "Command2");
    EXPECT_EQ(count->text(), "共 3 条");
    EXPECT_EQ(scalar("select ugname from kovarin_gyslb where ugrfnbr = 'ug000003'"), "调料");

    // Command1 is not pressed this time, so the save goes to ug000003 again and the count stays at
    // 3.
    name->setText("佐料");
    press(form.get(), "Command2");
    EXPECT_EQ(count->text(), "共 3 条") << "the saved row stays current: a rename";
    EXPECT_EQ(scalar("select ugname from kovarin_gyslb where ugrfnbr = 'ug000003'"), "佐料");

    messages.shown.clear();
    selectRow(form.get(), 0);
    press(form.get(), "Command7");
    // Two suppliers belong to 粮油. Unlike the supplier delete, the refusal here is the only
    // message, with no question before it.
    EXPECT_EQ(messages.shown, QStringList{kSupplierCategoryInUse});
    selectRow(form.get(), 2);
    press(form.get(), "Command7");
    EXPECT_EQ(count->text(), "共 2 条");
    EXPECT_EQ(scalar("select count(*) from kovarin_gyslb where ugrfnbr = 'ug000003'"), "0");
}

LUMORA_ON_BOTH_ENGINES(SupplierWindow);
