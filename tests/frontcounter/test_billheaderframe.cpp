// The header frame of the bill window driven offscreen on both engines: the three level lists in
// step with the rate box, the rule that a value already held runs nothing, the spinner, and Enter
// in the edit boxes.
#include "../dining/billheader_floor.h"
#include "dining/billheader.h"
#include "dining/billrecords.h"
#include "dining/opentable.h"
#include "frontcounter/billheaderframe.h"
#include "test_messages.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::frontcounter;
using namespace lumora::dining;

namespace {

class BillHeaderFrameTest : public lumora::testing::BillHeaderFloor {
protected:
    void SetUp() override {
        BillHeaderFloor::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        host_ = std::make_unique<QDialog>();
        frame_ = new BillHeaderFrame(host_.get());
        quickEntry_ = new QLineEdit(host_.get());
        quickEntry_->setObjectName("Text9");
        // A default button of the window: Enter in a box of the frame must not press it.
        auto *button = new QPushButton("保存", host_.get());
        button->setDefault(true);
        QObject::connect(button, &QPushButton::clicked, [this] { ++buttonPresses_; });
        auto *layout = new QVBoxLayout(host_.get());
        layout->addWidget(frame_);
        layout->addWidget(quickEntry_);
        layout->addWidget(button);
        frame_->setContext([this] {
            BillContext bill;
            bill.billKey = kBill;
            bill.window = host_.get();
            return bill;
        });
        QObject::connect(frame_, &BillHeaderFrame::actionDone, [this](AfterAction a) { done_ << a; });
        host_->show();
    }
    void TearDown() override {
        host_.reset();
        BillHeaderFloor::TearDown();
    }

    template <class T> T *child(const char *name) { return frame_->findChild<T *>(name); }
    QLineEdit *box(const char *name) { return child<QLineEdit>(name); }
    QComboBox *list(const char *name) { return child<QComboBox>(name); }
    static QStringList entries(QComboBox *list) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i);
        return texts;
    }
    // The chosen position of Combo3, Combo6 and Combo4, and the rate box.
    QString levelState() {
        return QString("%1/%2/%3 %4")
            .arg(list("Combo3")->currentIndex())
            .arg(list("Combo6")->currentIndex())
            .arg(list("Combo4")->currentIndex())
            .arg(box("Text12")->text());
    }
    void loaded() {
        ASSERT_EQ(frame_->loadLevels(), db::kOk);
        ASSERT_EQ(frame_->loadHeader(kBill, "8"), db::kOk);
        QCoreApplication::processEvents();
        messages_.shown.clear();
        done_.clear();
    }
    void enter(const char *name, const QString &text) {
        box(name)->setText(text);
        QTest::keyClick(box(name), Qt::Key_Return);
    }

    lumora::testing::MessageRecorder messages_;
    std::unique_ptr<QDialog> host_;
    BillHeaderFrame *frame_ = nullptr;
    QLineEdit *quickEntry_ = nullptr;
    QList<AfterAction> done_;
    int buttonPresses_ = 0;
};

TEST_P(BillHeaderFrameTest, TheLevelListsStayInStepWithTheRateBox) {
    ASSERT_EQ(frame_->loadLevels(), db::kOk);
    EXPECT_EQ(entries(list("Combo3")), QStringList({"八五折", "九折", "无折"})); // in the order of zksx
    EXPECT_EQ(entries(list("Combo6")), QStringList({"85", "90", "100"}));
    EXPECT_EQ(entries(list("Combo4")), QStringList({"zk000002", "zk000001", "zk000003"}));
    EXPECT_EQ(levelState(), "0/0/0 85");
    EXPECT_EQ(billRate(), "100"); // before the frame knows its bill nothing is written

    // The stored rate differs from the box: it is applied like any change, and the lists follow.
    ASSERT_EQ(frame_->loadHeader(kBill, "8"), db::kOk);
    EXPECT_EQ(levelState(), "2/2/2 100");
    EXPECT_TRUE(done_.isEmpty()); // never a reload inside the window's own load ...
    QCoreApplication::processEvents();
    EXPECT_EQ(done_, QList<AfterAction>({AfterAction::Reload})); // ... but right after it
    EXPECT_EQ(box("Text10")->text(), kBill);
    EXPECT_EQ(box("Text1")->text(), "8");
    EXPECT_EQ(box("Text2")->text(), "4");
    EXPECT_EQ(box("Text3")->text(), "张三");
    EXPECT_EQ(box("Text6")->text(), "靠窗");
    EXPECT_EQ(box("Text8")->text(), "18:05:09");
    EXPECT_EQ(box("Text4")->text(), "老板");
    EXPECT_EQ(frame_->orderTaker(), "小王"); // the signed-in user when empty

    done_.clear();
    list("Combo3")->setCurrentIndex(1); // 九折
    EXPECT_EQ(levelState(), "1/1/1 90");
    EXPECT_EQ(billRate(), "90");
    EXPECT_EQ(priced("202612310001001"), "90.00/36.00");
    list("Combo6")->setCurrentIndex(0); // the value list takes the name list along
    EXPECT_EQ(levelState(), "0/0/0 85");
    EXPECT_EQ(billRate(), "85");
    EXPECT_EQ(done_, QList<AfterAction>({AfterAction::Reload, AfterAction::Reload}));

    // Writing what the box already holds runs nothing: the reload leaves a line it would re-price.
    exec("update kovarin_detail set dezhjine = 1 where derfnbr = '202612310001001'");
    done_.clear();
    ASSERT_EQ(frame_->loadHeader(kBill, "8"), db::kOk);
    QCoreApplication::processEvents();
    EXPECT_EQ(priced("202612310001001"), "85.00/1.00");
    EXPECT_TRUE(done_.isEmpty());
    EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join("|").toStdString();

    // A rate no level carries leaves the lists where they were.
    exec("update kovarin_dingdan set udzkl = 77 where udrfnbr = ?", {kBill});
    ASSERT_EQ(frame_->loadHeader(kBill, "8"), db::kOk);
    EXPECT_EQ(levelState(), "0/0/0 77");
}

TEST_P(BillHeaderFrameTest, TheRateBoxAnswersEveryChange) {
    loaded();
    QLineEdit *rate = box("Text12");
    rate->selectAll();
    QTest::keyClicks(rate, "0"); // typed over the old rate
    EXPECT_EQ(messages_.shown, QStringList({kDiscountZero}));
    EXPECT_EQ(rate->text(), "100");
    EXPECT_EQ(billRate(), "100");

    const struct {
        const char *typed;
        QString message;
        const char *billRate;
    } cases[] = {
        {"85abc", kDiscountNotNumber, "100"},
        {"101", kDiscountOutOfRange, "100"},
        {"95", "", "95"},
        {"8", "", "8"}, // no limit for 小王
    };
    for (const auto &c : cases) {
        messages_.shown.clear();
        rate->setText(c.typed);
        EXPECT_EQ(messages_.shown.join("|"), c.message) << c.typed;
        EXPECT_EQ(rate->text(), c.typed) << c.typed; // a refused rate stays in the box to be typed over
        EXPECT_EQ(billRate(), c.billRate) << c.typed;
    }
    session::SetCurrentUser({"us000011", "李四"}); // lowest rate 80
    messages_.shown.clear();
    rate->setText("79");
    EXPECT_EQ(messages_.shown, QStringList({kDiscountBeyondRight}));
    EXPECT_EQ(billRate(), "8");

    // A bill checked out meanwhile: said at each change, nothing written, the window stays.
    exec("update kovarin_dingdan set udflag = '完成' where udrfnbr = ?", {kBill});
    done_.clear();
    messages_.shown.clear();
    rate->setText("90");
    EXPECT_EQ(messages_.shown, QStringList({kBillNoLongerOpen}));
    EXPECT_EQ(billRate(), "8");
    QCoreApplication::processEvents();
    EXPECT_TRUE(done_.isEmpty());
}

TEST_P(BillHeaderFrameTest, TheSpinnerStepsByOneWithinTheRange) {
    loaded();
    const struct {
        const char *start;
        int step;
        const char *after;
        QString message;
    } cases[] = {
        {"100", -1, "99", ""},      {"99", +1, "100", ""},
        {"100", +1, "100", ""},     {"1", -1, "1", ""},
        {"2", -1, "1", ""},         {"1.5", -1, "1.5", ""},
        {"0.5", +1, "1.5", ""},     {"99.5", +1, "99.5", ""},
        {"100.5", -1, "100.5", ""}, {"85abc", +1, "85abc", kStepNotNumber},
    };
    for (const auto &c : cases) {
        box("Text12")->setText(c.start);
        messages_.shown.clear();
        child<QToolButton>(c.step > 0 ? "UpDown1Up" : "UpDown1Down")->click();
        EXPECT_EQ(box("Text12")->text(), c.after) << c.start << " " << c.step;
        EXPECT_EQ(messages_.shown.join("|"), c.message) << c.start << " " << c.step;
    }
    box("Text12")->setText("50");
    child<QToolButton>("UpDown1Down")->click();
    EXPECT_EQ(billRate(), "49"); // a step is applied like any change
    EXPECT_EQ(priced("202612310001001"), "49.00/19.60");
}

TEST_P(BillHeaderFrameTest, EnterInTheEditBoxesStoresBehindTheStateGuard) {
    loaded();
    const auto header = [this] {
        return scalar(
            "select concat(udnumber, '/', udwaiter, '/', uddesc) from kovarin_dingdan where udrfnbr = ?",
            {kBill});
    };
    const struct {
        const char *box, *typed;
        QString message;
        const char *header;
        const char *shown; // the box afterwards
        bool reload;
    } cases[] = {
        {"Text2", "abc", kGuestsRefused, "4/张三/靠窗", "abc", false},
        {"Text2", "-3", kGuestsNegative, "4/张三/靠窗", "-3", false},
        {"Text2", "6", kGuestsSaved, "6/张三/靠窗", "6", true},
        {"Text3", "ls", kWaiterSaved, "6/李四/靠窗", "李四", true},
        {"Text3", "  ", "", "6/李四/靠窗", "  ", false},
        {"Text6", "生日", kRemarkSaved, "6/李四/生日", "生日", true},
        {"Text6", "", "", "6/李四/生日", "", false},         // a remark is not emptied here
        {"Text7", "0071", "", "6/李四/生日", "李四", false}, // completed, nothing stored
    };
    for (const auto &c : cases) {
        messages_.shown.clear();
        done_.clear();
        enter(c.box, QString::fromUtf8(c.typed));
        EXPECT_EQ(messages_.shown.join("|"), c.message) << c.box << " " << c.typed;
        EXPECT_EQ(header(), QString::fromUtf8(c.header)) << c.box << " " << c.typed;
        EXPECT_EQ(box(c.box)->text(), QString::fromUtf8(c.shown)) << c.box << " " << c.typed;
        EXPECT_EQ(done_, c.reload ? QList<AfterAction>({AfterAction::Reload}) : QList<AfterAction>())
            << c.box << " " << c.typed;
    }
    EXPECT_EQ(frame_->orderTaker(), "李四");
    EXPECT_EQ(buttonPresses_, 0); // Enter went no further than the box

    // Checked out at another station: every edit says so and closes the window, storing nothing.
    exec("update kovarin_dingdan set udflag = '完成' where udrfnbr = ?", {kBill});
    for (const char *name : {"Text2", "Text3", "Text6", "Text7"}) {
        messages_.shown.clear();
        done_.clear();
        enter(name, "7");
        EXPECT_EQ(messages_.shown, QStringList({kBillClosed})) << name;
        EXPECT_EQ(done_, QList<AfterAction>({AfterAction::Close})) << name;
    }
    EXPECT_EQ(header(), "6/李四/生日");
}

TEST_P(BillHeaderFrameTest, TheTotalsShowTwoDecimals) {
    frame_->setTotals(*db::Money::Parse("30"), *db::Money::Parse("27.5"));
    EXPECT_EQ(box("Text5")->text(), "30.00");
    EXPECT_EQ(box("Text11")->text(), "27.50");
    frame_->setTotals(db::Money(), db::Money());
    EXPECT_EQ(box("Text5")->text(), "0.00");
}

// The amounts and the opener show their whole text in either desk's frame, however narrow the window:
// the box's text area is as wide as the text by the box's own font metrics.
TEST_P(BillHeaderFrameTest, TheAmountsAndTheOpenerShowTheirWholeText) {
    const auto textRoom = [](QLineEdit *b) {
        QStyleOptionFrame option;
        option.initFrom(b);
        option.rect = b->rect();
        option.lineWidth = b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, b);
        const QRect contents = b->style()->subElementRect(QStyle::SE_LineEditContents, &option, b);
        return contents.marginsRemoved(b->textMargins()).width() - 2 * 2;
    };
    for (const HeaderStyle style : {HeaderStyle::Reception, HeaderStyle::CashDesk}) {
        QDialog host;
        auto *frame = new BillHeaderFrame(style, &host);
        (new QVBoxLayout(&host))->addWidget(frame);
        exec("update kovarin_dingdan set uddcczy = '收银员欧阳娜娜' where udrfnbr = ?", {kBill});
        ASSERT_EQ(frame->loadHeader(kBill, "8"), db::kOk);
        frame->setTotals(*db::Money::Parse("212"), *db::Money::Parse("98765.43"));
        host.resize(1, 1);
        host.show();
        QCoreApplication::processEvents();
        QStringList boxes{"Text4", "Text5"};
        if (style == HeaderStyle::CashDesk)
            boxes << "Text11";
        for (const QString &name : boxes) {
            auto *b = frame->findChild<QLineEdit *>(name);
            EXPECT_GE(textRoom(b), b->fontMetrics().horizontalAdvance(b->text()))
                << name.toStdString() << ' ' << b->text().toStdString();
        }
        EXPECT_EQ(frame->findChild<QLineEdit *>("Text5")->text(), "212.00");
    }
}

LUMORA_ON_BOTH_ENGINES(BillHeaderFrameTest);

} // namespace
