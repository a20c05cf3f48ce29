// The line dialogs of the voucher editors ("更改数量与单价", "更改数量") over a staged inbound line: each
// refusal of a bad figure, the figures a press writes, and another station's dialog on the same line.
#include "../stock/voucher_stock_floor.h"
#include "storekeeper/voucherdialog.h"
#include "test_messages.h"

#include <QLineEdit>
#include <QPushButton>

using namespace lumora;
using namespace lumora::storekeeper;
using namespace lumora::stock;
using namespace lumora::stock::floor;

namespace {

class LineChangeDialogs : public StockVoucherFloor {};

} // namespace

TEST_P(LineChangeDialogs, RefuseBadFiguresAndWriteWhatTheyAccept) {
    const StagingOwner o = owner(kInbound, kDry);
    QString key;
    const db::Outcome staged = StageLine(o, {kRice, "大米", "公斤", "袋"}, U("2"), U("12.5"), U("1"), &key);
    ASSERT_TRUE(staged.ok()) << staged.status.toStdString();
    struct Case {
        bool withPrice;
        const char *quantity, *quantity2, *price;
        QString refusal;    // "" : written
        const char *stored; // quantity|quantity2|price after the press
    };
    const Case cases[] = {
        {true, " ", "1", "12.5", "请输入数量！", "2|1|12.5"},
        {true, "x", "1", "12.5", "数量不是数字！", "2|1|12.5"},
        {true, "0", "1", "12.5", kQuantityNotPositive, "2|1|12.5"},
        {true, "-3", "1", "12.5", kQuantityNotPositive, "2|1|12.5"},
        {true, "0.0004", "1", "12.5", "商品：大米" + kLineBadQuantity, "2|1|12.5"},
        {true, "3", "", "12.5", "请输入辅助数量！", "2|1|12.5"},
        {true, "3", "y", "12.5", "辅助数量不是数字！", "2|1|12.5"},
        {true, "3", "-1", "12.5", kQuantity2Negative, "2|1|12.5"},
        {true, "3", "1", "", "请输入单价！", "2|1|12.5"},
        {true, "3", "1", "z", "单价不是数字！", "2|1|12.5"},
        {true, "3", "1", "-0.01", kPriceNegative, "2|1|12.5"},
        // A box takes what its column holds, the price what the quantity times it leaves a Money.
        {true, "99999", "1", "999999999999", "“单价”超出范围，最大为 10000100.00！", "2|1|12.5"},
        {true, "3", "1", "1000000000000", "“单价”超出范围，最大为 333333333333.33！", "2|1|12.5"},
        {true, "1000000000000", "1", "1", "“数量”超出范围，最大为 99999999999.999！", "2|1|12.5"},
        {true, "3", "0", "0", "", "3|0|0"},
        {false, "", "0", nullptr, "请输入数量！", "3|0|0"},
        {false, "-1", "0", nullptr, kQuantityNotPositive, "3|0|0"},
        {false, "0.0004", "0", nullptr, "商品：大米" + kLineBadQuantity, "3|0|0"},
        {false, "0.0005", "0", nullptr, "", "0.0005|0|0"}, // saved as 0.001
        {false, "4.25", "2", nullptr, "", "4.25|2|0"},
    };
    lumora::testing::MessageRecorder recorder;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.quantity) + "/" + c.quantity2 + "/" + (c.price ? c.price : "-"));
        recorder.shown.clear();
        LineChangeDialog dialog(c.withPrice, o);
        dialog.linekey = key;
        dialog.fill("大米", "", "", "");
        dialog.quantityBox()->setText(c.quantity);
        dialog.quantity2Box()->setText(c.quantity2);
        if (c.price)
            dialog.priceBox()->setText(c.price);
        dialog.findChild<QPushButton *>("Command1")->click();
        EXPECT_EQ(recorder.shown, c.refusal.isEmpty() ? QStringList() : QStringList{c.refusal});
        EXPECT_EQ(dialog.result(), c.refusal.isEmpty() ? QDialog::Accepted : QDialog::Rejected);
        QVector<StagedLine> lines;
        ASSERT_EQ(ReadStagedLines(o, &lines), db::kOk);
        ASSERT_EQ(lines.size(), 1);
        EXPECT_EQ(lines[0].quantity.text() + "|" + lines[0].quantity2.text() + "|" + lines[0].price.text(),
                  QString(c.stored));
    }
    // Another station's dialog on the same line changes nothing and closes as after a change.
    StagingOwner elsewhere = o;
    elsewhere.station = "st-2";
    LineChangeDialog other(true, elsewhere);
    other.linekey = key;
    other.fill("大米", "8", "8", "8");
    other.quantityBox()->setText("8");
    other.findChild<QPushButton *>("Command1")->click();
    EXPECT_EQ(other.result(), QDialog::Accepted);
    EXPECT_EQ(shown(o)[0].quantity, U("4.25"));
}

LUMORA_ON_BOTH_ENGINES(LineChangeDialogs);
