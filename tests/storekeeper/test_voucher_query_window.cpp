// The voucher query windows driven offscreen: the lists a window opens with, the listing of the
// user's storerooms only, the line grid following the current voucher, the void with its questions
// and the payable it moves, and the print of the current voucher into its workbook.
#include "db/settings.h"
#include "platform/messages.h"
#include "print_waits.h"
#include "report/workbook.h"
#include "session/session.h"
#include "stock/bookstock.h"
#include "stock/payments.h"
#include "stock/settlementrecords.h"
#include "storekeeper/voucherqueryform.h"
#include "window_fixture.h"
#include "workbook_sheet.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace lumora;
using namespace lumora::storekeeper;
using namespace lumora::stock;

namespace {

// The tests open a query window over seeded vouchers, act on its current row and check the grids,
// the messages in order and the stored rows. A chain of figures links them: the first inbound
// voucher has lines of 7.00 and 0.25, so 7.25 is its total on screen and in print, and taking it
// off the supplier's payable of 100 leaves 92.75. A void runs through a paid check, a
// confirmation, a question about later vouchers if there are any, and the write, which checks for
// payment again. VoidAnswers records each message and supplies the reply.
const QString kUser = "us900001";

} // namespace

class VoucherQueryWindow : public fixture::StoreroomTest {
protected:
    // Suppliers go in before the vouchers because inbound() copies from them. Voucher 1 has two
    // lines, one of them without an auxiliary quantity, voucher 2 has none, and voucher 3 lies in
    // a storeroom the user is not linked to, so it must stay out of each listing.
    void arrange() override {
        addStorerooms();
        exec("insert into kovarin_ufrelation (ufusnbr, uffknbr) values (?, 'fk000001'), (?, 'fk000002')",
             {kUser, kUser});
        exec("insert into kovarin_gyslb (ugrfnbr, ugname) values ('ug000001', '粮油'), ('ug000002', '肉类')");
        exec("insert into kovarin_ghs (hgrfnbr, hgname, hgugnbr, hgyfye) values ('hg000001', '甲', "
             "'ug000001', "
             "100), ('hg000002', '乙', 'ug000002', 0)");
        exec("insert into kovarin_sp (sprfnbr, spname_cn, spunit) values ('sp000001', '大米', '公斤'), "
             "('sp000002', '豆油', '桶')");
        exec("insert into kovarin_qyxx (uqrfnbr, uqname_cn) values ('qy000001', '丽华酒楼')");
        inbound("20240501000001", "2024-05-01 08:00:00", "fk000001", "hg000001");
        exec(
            "insert into kovarin_yldetail (ylderfnbr, yldemanbr, yldespnbr, yldeunit, yldemany, yldeprice, "
            "yldemany2, yldeunit2) values ('2024050100000101', '20240501000001', 'sp000001', '公斤', 2, 3.5, "
            "1, '袋'), ('2024050100000102', '20240501000001', 'sp000002', '桶', 1, 0.25, null, null)");
        inbound("20240502000002", "2024-05-02 08:00:00", "fk000002", "hg000002");
        inbound("20240502000003", "2024-05-02 09:00:00", "fk000003", "hg000001"); // not the user's
        // The range is stored before a form is built and covers every voucher these tests insert,
        // the latest being of 3 May 2024.
        db::WriteIni("设置", "开始时间", "2024-05-01 00:00:00");
        db::WriteIni("设置", "截止时间", "2024-05-31 23:59:59");
        signIn();
    }
    // Inserts by selecting from the supplier, which also fills in the supplier's category for the
    // category filter. The supplier must exist already: for an unknown key the select finds no row
    // and nothing is inserted, without an error.
    void inbound(const QString &key, const QString &at, const QString &room, const QString &supplier) {
        exec("insert into kovarin_ylmaster (ylmarfnbr, ylmatype, ylmadate, ylmato, ylmaghs, ylmaghslb, "
             "ylmajsr, "
             "ylmadesc, ylmaflag) select ?, ?, ?, ?, hgrfnbr, hgugnbr, '库管', '', ? from kovarin_ghs where "
             "hgrfnbr = ?",
             {key, kInbound, at, room, kValid, supplier});
    }
};

TEST_P(VoucherQueryWindow, ListsTheUsersVouchersShowsLinesVoidsAndPrints) {
    fixture::VoidAnswers answers;
    std::unique_ptr<QWidget> form(MakeInboundQueryForm());
    EXPECT_EQ(form->windowTitle(), "入库查询");
    auto *rooms = form->findChild<QComboBox *>("Combo3");
    ASSERT_NE(rooms, nullptr);
    EXPECT_EQ(rooms->count(), 3) << "--全部-- and the user's two storerooms";
    EXPECT_EQ(form->findChild<QComboBox *>("Combo2")->count(), 3) << "--全部-- and every supplier";
    EXPECT_EQ(form->findChild<QComboBox *>("Combo1")->currentText(), kValid);
    auto *grid = form->findChild<QTableView *>("DataGrid1");
    EXPECT_EQ(column(grid, 0), (QStringList{"20240501000001", "20240502000002"}));
    EXPECT_EQ(form->findChild<QLabel *>("Label3")->text(), "共 2 条");

    auto *lines = form->findChild<QTableWidget *>("MSFlexGrid1");
    // Two lines and the total row. Label4 counts only the lines and so says 2.
    ASSERT_EQ(lines->rowCount(), 3);
    EXPECT_EQ(row(lines, 0), (QStringList{"大米", "公斤", "2.00", "3.50", "7.00", "袋", "1.00"}));
    // The total adds quantities across units, 2 + 1 = 3.00, and amounts, 7.00 + 0.25 = 7.25. It
    // leaves the price blank and takes the missing auxiliary quantity as nothing.
    EXPECT_EQ(row(lines, 2), (QStringList{"合计：", "", "3.00", "", "7.25", "", "1.00"}));
    EXPECT_EQ(form->findChild<QLabel *>("Label4")->text(), "共 2 条");
    grid->selectRow(1);
    // Voucher 2 has no lines, so a single row is left. When no voucher is listed at all, even that
    // row goes, as the empty query test shows.
    EXPECT_EQ(lines->rowCount(), 1) << "no line of the first voucher stays behind";

    // A category choice reloads the suppliers and lists again.
    auto *categories = form->findChild<QComboBox *>("Combo6");
    categories->setCurrentIndex(2);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the signal is sent by hand.
    emit categories->activated(2);
    // --全部-- and 乙, the only supplier of the second category.
    EXPECT_EQ(form->findChild<QComboBox *>("Combo2")->count(), 2);
    EXPECT_EQ(column(grid, 0), (QStringList{"20240502000002"}));
    // Back to all categories, or voucher 1 would not be in the listing for the print and the void
    // below.
    categories->setCurrentIndex(0);
    emit categories->activated(0);

    // The print of the first voucher into its workbook.
    QDir().mkpath(station().path("model"));
    QDir().mkpath(station().path("temp"));
    report::WorkbookDescription d;
    d.baseName = kInbound;
    // Seven columns in the order of the line grid, which the cell addresses below rely on: E is
    // the amount and G the auxiliary quantity.
    for (const char *caption : {"商品名称", "单位", "数量", "单价", "金额", "辅助单位", "辅助数量"})
        d.columns.push_back({QString::fromUtf8(caption), 10, QString(), report::CellAlign::General});
    ASSERT_EQ(report::WriteTemplate(d, station().path("model/" + report::TemplateFileName(kInbound))), "OK");
    grid->selectRow(0);
    const QString opened = fixture::PrintedWorkbook(form->findChild<QPushButton *>("Command3"));
    ASSERT_FALSE(opened.isEmpty()) << answers.shown.join(" | ").toStdString();
    const lumora::testing::WorkbookSheet sheet(opened);
    EXPECT_EQ(sheet.qtext("A1"), "丽华酒楼--入库单");
    EXPECT_EQ(sheet.qtext("A2"), "单号：20240501000001      入库时间：2024-05-01 08:00:00");
    EXPECT_EQ(sheet.qtext("A3"), "供应商：甲");
    EXPECT_EQ(sheet.qtext("E3"), "库房：干货库");
    EXPECT_EQ(sheet.qtext("A5"), "大米");
    // Row 6 is 豆油, whose auxiliary quantity is NULL; in the workbook it is printed as 0.
    EXPECT_EQ(sheet.qtext("G6"), "0");
    EXPECT_EQ(sheet.qtext("A7"), "合计:");
    EXPECT_EQ(sheet.qtext("E7"), "7.25");
    EXPECT_EQ(sheet.qtext("F9"), "经手人：库管");

    // The void: a later voucher exists, so it is asked; No writes nothing, Yes voids.
    answers.answerTo[kLaterVouchersQuestion] = QMessageBox::No;
    form->findChild<QPushButton *>("Command2")->click();
    EXPECT_EQ(answers.last(), kLaterVouchersQuestion);
    EXPECT_EQ(scalar("select ylmaflag from kovarin_ylmaster where ylmarfnbr = '20240501000001'"), kValid);
    answers.answerTo[kLaterVouchersQuestion] = QMessageBox::Yes;
    form->findChild<QPushButton *>("Command2")->click();
    EXPECT_EQ(answers.last(), kVoucherVoided);
    EXPECT_EQ(scalar("select ylmaflag from kovarin_ylmaster where ylmarfnbr = '20240501000001'"), kVoid);
    // 100 less the voucher's 7.25: voiding an inbound voucher takes its amount off what is owed to
    // the supplier.
    EXPECT_EQ(db::Money::FromValueOrZero(scalar("select hgyfye from kovarin_ghs where hgrfnbr = 'hg000001'"))
                  .text(),
              "92.75");
    EXPECT_EQ(column(grid, 0), (QStringList{"20240502000002"})) << "the list shows valid ones";

    // The print goes off the interface thread behind the busy label, "退出" on the way stops it.
    grid->selectRow(0);
    form->show();
    fixture::ExpectCloseStopsThePrint(
        form->findChild<QPushButton *>("Command3"),
        [&] { form->findChild<QPushButton *>("Command4")->click(); }, station().path("temp"));
    // The last message is still that of the void, so a stopped print reports neither success nor
    // failure.
    EXPECT_EQ(answers.last(), kVoucherVoided) << "nothing is shown";
}

// Whatever the listing shows after a query, no line of the voucher shown before stays; a query that
// fails leaves the listing as it was, in sight.
TEST_P(VoucherQueryWindow, AnEmptyQueryEmptiesTheLinesAndAFailedOneKeepsTheListing) {
    fixture::VoidAnswers answers;
    std::unique_ptr<QWidget> form(MakeInboundQueryForm());
    auto *grid = form->findChild<QTableView *>("DataGrid1");
    auto *lines = form->findChild<QTableWidget *>("MSFlexGrid1");
    auto *number = form->findChild<QLineEdit *>("Text9");
    auto *query = form->findChild<QPushButton *>("Command1");
    ASSERT_EQ(lines->rowCount(), 3);
    // No voucher has this number, so the query succeeds with an empty result, unlike the failing
    // one further down.
    number->setText("99999");
    query->click();
    EXPECT_TRUE(column(grid, 0).isEmpty());
    EXPECT_EQ(lines->rowCount(), 0) << "the first voucher's lines went with it";
    EXPECT_EQ(form->findChild<QLabel *>("Label4")->text(), "共 0 条");

    number->clear();
    query->click();
    ASSERT_EQ(column(grid, 0), (QStringList{"20240501000001", "20240502000002"}));
    // With the table renamed the query fails in the database itself. The name is put back right
    // after the click, before any check, so that nothing later meets a missing table.
    exec("alter table kovarin_ylmaster rename to kovarin_ylmaster_gone");
    query->click();
    exec("alter table kovarin_ylmaster_gone rename to kovarin_ylmaster");
    EXPECT_FALSE(answers.shown.isEmpty()) << "the failure is shown";
    EXPECT_FALSE(grid->isHidden());
    EXPECT_EQ(column(grid, 0), (QStringList{"20240501000001", "20240502000002"}));
    EXPECT_EQ(form->findChild<QLabel *>("Label3")->text(), "共 2 条");
}

TEST_P(VoucherQueryWindow, EveryTypeOpensOnItsOwnVouchers) {
    // The second transfer goes into the user's fk000001 but comes from fk000003, which is not the
    // user's. It must not be listed: owning the receiving storeroom alone is not enough.
    exec("insert into kovarin_ylmaster (ylmarfnbr, ylmatype, ylmadate, ylmato, ylmastart, ylmajsr, ylmaflag) "
         "values ('20240503000004', ?, '2024-05-03 08:00:00', 'fk000002', 'fk000001', '库管', ?), "
         "('20240503000005', ?, '2024-05-03 09:00:00', 'fk000001', 'fk000003', '库管', ?), "
         "('20240503000006', ?, '2024-05-03 10:00:00', 'fk000001', null, '库管', ?), "
         "('20240503000007', ?, '2024-05-03 11:00:00', 'fk000002', null, '库管', ?)",
         {kTransfer, kValid, kTransfer, kValid, kLoss, kValid, kOutbound, kValid});
    fixture::VoidAnswers answers;
    struct Case {
        QWidget *(*make)();
        const char *title;
        QStringList keys;
    };
    // No return voucher is seeded, so that window must open empty and not show vouchers of another
    // type from the same table.
    const Case cases[] = {
        {MakeTransferQueryForm, "调拨查询", {"20240503000004"}},
        {MakeLossQueryForm, "损耗查询", {"20240503000006"}},
        {MakeReturnQueryForm, "退货查询", {}},
        {MakeOutboundQueryForm, "出库查询", {"20240503000007"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        std::unique_ptr<QWidget> form(c.make());
        EXPECT_EQ(form->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(column(form->findChild<QTableView *>("DataGrid1"), 0), c.keys);
    }
    // Its one voucher, of 3 May 11:00, is later than all others, so the void must go through
    // without the question about later ones.
    std::unique_ptr<QWidget> outbound(MakeOutboundQueryForm());
    outbound->findChild<QPushButton *>("Command2")->click();
    EXPECT_EQ(answers.last(), kOutboundVoided);
    EXPECT_TRUE(answers.shown.filter(kLaterVouchersQuestion).isEmpty()) << "the newest voucher of all";
}

// A paid inbound or return voucher is refused at once, before any question; a link of blanks or ''
// is no payment, so the voucher is voided as one whose link is NULL.
TEST_P(VoucherQueryWindow, APaidVoucherIsRefusedBeforeAnyQuestion) {
    exec("insert into kovarin_ylmaster (ylmarfnbr, ylmatype, ylmadate, ylmato, ylmaghs, ylmajsr, ylmaflag) "
         "values ('20240501000000', ?, '2024-05-01 07:00:00', 'fk000001', 'hg000001', '库管', ?)",
         {kReturn, kValid});
    struct Case {
        QWidget *(*make)();
        QString key, unpaid;
    };
    // One case per kind of empty link, '' for the inbound voucher and blanks for the return. Each
    // voucher is the first row of its own window and so is current without a selection.
    const Case cases[] = {{MakeInboundQueryForm, "20240501000001", ""},
                          {MakeReturnQueryForm, "20240501000000", "   "}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        exec("update kovarin_ylmaster set ylyfnbr = '20240501001' where ylmarfnbr = ?", {c.key});
        // Read anew in each pass, because the void that ends the first pass changes the payable of
        // the same supplier.
        const QString payable = scalar("select hgyfye from kovarin_ghs where hgrfnbr = 'hg000001'");
        fixture::VoidAnswers answers;
        std::unique_ptr<QWidget> form(c.make());
        auto *voidIt = form->findChild<QPushButton *>("Command2");
        voidIt->click();
        EXPECT_EQ(answers.shown, QStringList{kVoucherPaid});
        EXPECT_EQ(scalar("select ylmaflag from kovarin_ylmaster where ylmarfnbr = ?", {c.key}), kValid);
        EXPECT_EQ(scalar("select hgyfye from kovarin_ghs where hgrfnbr = 'hg000001'"), payable);

        // The link is changed behind the open window and the same button is pressed again, so the
        // press has to read the link from the database and not from what was listed.
        exec("update kovarin_ylmaster set ylyfnbr = ? where ylmarfnbr = ?", {c.unpaid, c.key});
        answers.shown.clear();
        voidIt->click();
        EXPECT_EQ(answers.shown, (QStringList{kVoidVoucherQuestion, kLaterVouchersQuestion, kVoucherVoided}));
        EXPECT_EQ(scalar("select ylmaflag from kovarin_ylmaster where ylmarfnbr = ?", {c.key}), kVoid);
    }
}

// Another station pays the voucher while the void asks: the window's look came before the payment,
// so the void's own guarded write refuses it, and the payment stands.
TEST_P(VoucherQueryWindow, APaymentSavedWhileTheVoidAsksIsStillRefused) {
    fixture::VoidAnswers answers;
    const QString key = "20240501000001";
    // inbound() leaves this amount unset. The payment below needs it to take 7.25 off the payable.
    exec("update kovarin_ylmaster set yljine = 7.25 where ylmarfnbr = ?", {key});
    db::Outcome paid;
    SavedPayment payment;
    platform::MessageAnswerer recorder;
    // The call returns the answerer set before, the one of VoidAnswers. The lambda passes each
    // message on to it, so the texts are still recorded and answered.
    recorder = platform::SetMessageAnswerer([&](const platform::ShownMessage &m) {
        // The payment is saved inside the first question, before that question is answered.
        if (m.text == kVoidVoucherQuestion)
            lumora::testing::RunStations(1, [&](int) {
                paid = SavePayment({"hg000001", "库管", QDateTime(QDate(2024, 5, 20), QTime(9, 0)), {key}},
                                   &payment);
            });
        return recorder(m);
    });
    std::unique_ptr<QWidget> form(MakeInboundQueryForm());
    form->findChild<QPushButton *>("Command2")->click();
    // The lambda refers to locals of this test, so the earlier answerer is put back before they go
    // out of scope.
    platform::SetMessageAnswerer(recorder);
    // If the payment itself had failed, the refusal checked next would prove nothing.
    ASSERT_TRUE(paid.ok()) << paid.status.toStdString();
    EXPECT_EQ(answers.shown, (QStringList{kVoidVoucherQuestion, kLaterVouchersQuestion, kVoucherPaid}));
    EXPECT_EQ(scalar("select ylmaflag from kovarin_ylmaster where ylmarfnbr = ?", {key}), kValid);
    EXPECT_EQ(scalar("select ylyfnbr from kovarin_ylmaster where ylmarfnbr = ?", {key}).trimmed(),
              payment.key);
    // 100 - 7.25 = 92.75, taken off once. Had the void gone through as well, it would be 85.50.
    EXPECT_EQ(db::Money::FromValueOrZero(scalar("select hgyfye from kovarin_ghs where hgrfnbr = 'hg000001'"))
                  .text(),
              "92.75")
        << "only the payment moved the payable";
}

// A TEST_P body does not run until its suite is instantiated, so the tests above depend on this
// line.
LUMORA_ON_BOTH_ENGINES(VoucherQueryWindow);
