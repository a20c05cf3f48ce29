// The checkout bill on the demo restaurant: a bill opened, ordered, saved and checked out at the cash
// desk with three payments, rounding and change, then its queued "结帐单" dispatched to the front
// desk's "pdf:" printer; the PDF's received amount, rounding and payment lines match the payment rows
// to the fen.
#include "db/connection.h"
#include "db/decimal.h"
#include "db/keycodes.h"
#include "db/status.h"
#include "demo.h"
#include "dining/billlines.h"
#include "dining/billsave.h"
#include "dining/checkoutamounts.h"
#include "dining/checkoutcommit.h"
#include "dining/opentable.h"
#include "print/ticketcanvas.h"
#include "printhub/billticket.h"
#include "session/session.h"
#include "test_database.h"
#include "ticket_checks.h"

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::printhub;
using lumora::testing::DatabaseTest;

namespace {

const session::User kCashier{QStringLiteral("us000001"), QStringLiteral("系统管理员")};

// A character of the PDF's text may come back as its radical's code point; any of those stands for any
// character of the name.
bool SameName(const QString &shown, const QString &name) {
    if (shown.size() != name.size())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = shown.at(i).unicode();
        if (shown.at(i) != name.at(i) && !(c >= 0x2E80 && c <= 0x2FDF))
            return false;
    }
    return true;
}

} // namespace

class BillDemo : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(lumora::testing::ToolInstalled("pdftotext"));
        ASSERT_TRUE(QDir(station().folder()).mkpath("log"));
        setup::DemoOptions demo;
        demo.days = 0;
        ASSERT_EQ(setup::WriteDemo(demo), db::kOk);
        session::SetCurrentUser(kCashier);
    }
};

TEST_P(BillDemo, ACheckedOutBillPrintsWhatThePaymentRowsHold) {
    // Open a free table, order six dishes and save.
    const QString table =
        scalar("select thrfnbr from kovarin_th where thtaiweiflag = '空台' order by thrfnbr");
    const QString number = scalar("select thtainum from kovarin_th where thrfnbr = ?", {table});
    QString bill;
    ASSERT_EQ(
        dining::OpenTableBill(
            {table, number, "4", kCashier.name, QString(), lumora::testing::ServerTime(), kCashier}, &bill),
        db::kOk);
    QString status;
    const auto items = db::QueryRows(
        "select sprfnbr, spname_cn, spunit, spunit2, spprice from kovarin_sp order by sprfnbr", {}, &status);
    ASSERT_TRUE(items) << status.toStdString();
    ASSERT_GE(items->recordCount(), 6);
    for (int n = 0; n < 6; ++n) {
        const QVariantList &r = items->rows()[n];
        ASSERT_EQ(dining::AddOrderedItem(
                      {bill,
                       {r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(), r[4].toString()},
                       db::Quantity::Whole(1 + n % 2),
                       db::Quantity::Whole(1),
                       kCashier.name,
                       kCashier}),
                  db::kOk);
    }
    dining::SaveResult saved;
    ASSERT_EQ(dining::SaveBill(bill, std::nullopt, kCashier, &saved), db::kOk);
    exec("delete from kovarin_dayinduilie"); // the kitchens' tickets are not what this is about

    // Check out at a rate of 87 with the amount rounded to the yuan, paid by credit card, member card and
    // cash with change. Checkout keeps the bill's figures, the change among them, on the first row.
    ASSERT_EQ(dining::ApplyCheckoutRate(bill, *db::Rate::Parse("87")), db::kOk);
    dining::CheckoutBill loaded;
    ASSERT_EQ(dining::LoadCheckoutBill(bill, &loaded), db::kOk);
    ASSERT_TRUE(loaded.found);
    dining::CheckoutEntry entry;
    entry.cashier = kCashier;
    entry.tableKey = table;
    entry.tableNumber = number;
    entry.billKey = bill;
    entry.memberKey = "hg000001";
    entry.memberName = scalar("select hgname from kovarin_hygl where hgrfnbr = 'hg000001'");
    entry.memberByCard = true;
    entry.cardKey = "hy000001";
    entry.rate = *db::Rate::Parse("87");
    entry.before = loaded.before;
    entry.after = loaded.after;
    entry.due = loaded.after;
    entry.rounding = dining::RoundingOff(loaded.after, dining::UnitAmount(dining::RoundingUnit::Yuan),
                                         db::RoundMode::HalfAwayFromZero);
    entry.collect = entry.due - entry.rounding;
    const db::Money card = *db::Money::Parse("20"), credit = *db::Money::Parse("10.50");
    const db::Money cash = entry.collect - card - credit + *db::Money::Parse("50");
    entry.payments = {{"信用卡", credit}, {dining::kPayByCard, card}, {"现金", cash}};
    entry.change = dining::ChangeOf(entry.payments, entry.collect);
    entry.lineCount = int(loaded.lines.size());
    dining::CommitResult committed;
    ASSERT_EQ(dining::CommitCheckout(entry, &committed), db::kOk);
    ASSERT_TRUE(committed.ticketQueued);

    const QString printer = scalar("select ddprnbr from kovarin_dayinduilie where ddtype = '结帐单'");
    ASSERT_FALSE(printer.isEmpty());
    const QString folder = print::PainterCanvas::PdfFolder(
        scalar("select prprinter from kovarin_printer where prrfnbr = ?", {printer}).trimmed());
    QDir(folder).removeRecursively();

    RendererRegistry renderers;
    for (const QString &kind : {kPreBillKind, kCheckoutBillKind, kReprintBillKind})
        renderers.add(kind, MakeBillRenderer());
    const PassReport pass = DispatchPass(renderers, QDateTime::currentDateTime());
    ASSERT_EQ(pass.printed, 1) << scalar("select ddreason from kovarin_dayinduilie").toStdString();

    const QStringList pdfs = QDir(folder).entryList({"*.pdf"}, QDir::Files, QDir::Name);
    ASSERT_EQ(pdfs.size(), 1) << folder.toStdString();
    const QString text = lumora::testing::PdfText(QDir(folder).filePath(pdfs[0]));

    // The labelled amounts of the ticket, in their order.
    struct Shown {
        QString label;
        db::Money amount;
    };
    std::vector<Shown> shown;
    static const QRegularExpression labelled(QStringLiteral("(\\S+?)[:：]\\s*(-?\\d+\\.\\d\\d)"));
    for (auto it = labelled.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        shown.push_back({m.captured(1), *db::Money::Parse(m.captured(2))});
    }
    const auto at = [&](const QString &label) {
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (SameName(shown[i].label, label))
                return int(i);
        return -1;
    };

    const auto sums =
        db::QueryRows("select sum(syss), sum(syml), sum(syys) from kovarin_sybb where syudnbr = ? "
                      "and syflag = '正常'",
                      {bill}, &status);
    ASSERT_TRUE(sums) << status.toStdString();
    const db::Money received = db::Money::FromValueOrZero(sums->rows()[0][0]);
    const db::Money rounding = db::Money::FromValueOrZero(sums->rows()[0][1]);
    const db::Money due = db::Money::FromValueOrZero(sums->rows()[0][2]);
    EXPECT_EQ(received, entry.collect);

    const bool narrow =
        scalar("select prwidth from kovarin_printer where prrfnbr = ?", {printer}).trimmed() == "58";
    const QString suffix = narrow ? "" : "金额";
    const int receivedAt = at("实收" + suffix);
    ASSERT_GE(receivedAt, 0) << text.toStdString();
    EXPECT_EQ(shown[receivedAt].amount, received) << text.toStdString();
    const int roundingAt = at("抹零" + suffix);
    ASSERT_GE(roundingAt, 0) << text.toStdString();
    EXPECT_EQ(shown[roundingAt].amount, rounding);
    const int concessionAt = at("优惠" + suffix);
    ASSERT_GE(concessionAt, 0) << text.toStdString();
    EXPECT_EQ(shown[concessionAt].amount, due - received);

    // The payment lines follow the amount received, in the order of the rows, each cash line less the
    // change; together they are what was received.
    const auto rows = db::QueryRows("select syfkfs, syfkjine, syzhl from kovarin_sybb where syudnbr = ? and "
                                    "syflag = '正常' order by syrfnbr",
                                    {bill}, &status);
    ASSERT_TRUE(rows) << status.toStdString();
    ASSERT_EQ(rows->recordCount(), 3);
    db::Money change, printed;
    for (int i = 0; i < 3; ++i)
        change += db::Money::FromValueOrZero(rows->rows()[i][2]);
    EXPECT_EQ(change, entry.change);
    for (int i = 0; i < 3; ++i) {
        const QString method = rows->rows()[i][0].toString();
        db::Money expected = db::Money::FromValueOrZero(rows->rows()[i][1]);
        if (method == "现金")
            expected -= change;
        ASSERT_LT(std::size_t(receivedAt + 1 + i), shown.size()) << text.toStdString();
        const Shown &line = shown[receivedAt + 1 + i];
        EXPECT_TRUE(SameName(line.label, method + suffix)) << line.label.toStdString();
        EXPECT_EQ(line.amount, expected) << method.toStdString();
        printed += line.amount;
    }
    EXPECT_EQ(printed, received) << text.toStdString();
    EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie"), "0");
}

LUMORA_ON_BOTH_ENGINES(BillDemo);
