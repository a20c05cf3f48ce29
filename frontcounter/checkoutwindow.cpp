/*
 * Runs the dialog that settles one bill, with its lines, discount rate, rounding, up to three
 * payments, and member. The boxes hold the working figures and feed one another through their
 * change signals: a new rate is written to the bill and the bill reloaded, which sets the amount
 * due, then the rounding, the amount to collect, the first payment and the change. A member may
 * bring a rate of its own, and the earlier one is kept to be given back. Settling gathers the
 * boxes into one entry; closing by any route releases the bill's in-use mark.
 */
#include "frontcounter/checkoutwindow.h"

#include "db/status.h"
#include "dining/billheader.h"
#include "dining/billrecords.h"
#include "dining/checkoutamounts.h"
#include "dining/checkoutcommit.h"
#include "dining/tillmembers.h"
#include "frontcounter/boxchange.h"
#include "frontcounter/deskcalls.h"
#include "frontcounter/discountdialog.h"
#include "frontcounter/membercarddialog.h"
#include "frontcounter/memberquerydialog.h"
#include "frontcounter/memberregistrationdialog.h"
#include "frontcounter/signaturedialog.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/recordsetmodel.h"
#include "session/menuguard.h"
#include "session/session.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <optional>

namespace lumora::frontcounter {

using platform::NamedBox;
using platform::NamedButton;
using platform::NamedLabel;

namespace {

// The row's line key, and its position text ("1a", "2a", ...).
constexpr int kTagRole = Qt::UserRole;
constexpr int kRowKeyRole = Qt::UserRole + 1;

// The order is shared with loadBill, which writes the name into column 0 and its nine cells into
// columns 1 to 9, and with the widths below.
const QStringList kColumns = {QStringLiteral("商品名称"), QStringLiteral("数量"), QStringLiteral("单价"),
                              QStringLiteral("加价"),     QStringLiteral("金额"), QStringLiteral("折后金额"),
                              QStringLiteral("促销方式"), QStringLiteral("单位"), QStringLiteral("辅助单位"),
                              QStringLiteral("辅助数量")};
// One width per caption; setUpLineList runs over this list, so a column without an entry keeps its
// default width.
const QVector<int> kColumnTwips = {2000, 800, 700, 600, 800, 1000, 1500, 600, 950, 1050};
constexpr int kAmountColumn = 4;

QRadioButton *NamedOption(const QString &objectName, const QString &caption, QWidget *parent) {
    auto *option = new QRadioButton(caption, parent);
    option->setObjectName(objectName);
    return option;
}

// Read-only stops typing, but the program can still set the text, and such a change still sends
// textChanged.
void Grey(QLineEdit *box) {
    box->setReadOnly(true);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    box->setPalette(p);
}

// Starts from the box's present palette, so a box greyed before keeps its grey ground.
void Red(QLineEdit *box) {
    QPalette p = box->palette();
    p.setColor(QPalette::Text, Qt::red);
    box->setPalette(p);
}

// One instance serves one bill, from setBill until the dialog closes. The handlers run
// synchronously inside one another, so fields they read, such as the member and givingRateBack_,
// must be set before the box that starts them is changed.
class CheckoutWindow : public QDialog {
public:
    explicit CheckoutWindow(QWidget *parent);
    // Just stores the keys. Until it has run billKey_ is empty, and applyRate then writes nothing,
    // which lets the constructor fill the rate box freely.
    void setBill(const QString &tableKey, const QString &tableNumber, const QString &billKey) {
        tableKey_ = tableKey;
        tableNumber_ = tableNumber;
        billKey_ = billKey;
    }
    void loadBill();

protected:
    void done(int result) override;

private:
    // The construction's steps, in the order the constructor takes them.
    QWidget *makeRateSpinner();
    QGroupBox *makeRoundingFrame();
    void makePaymentLines();
    void setUpLineList();
    void setUpBoxes();
    void layOut(QWidget *spinner, QGroupBox *frame);
    void setTabOrders();
    void connectControls();
    void setUp();
    void applyRate(const QString &text);
    void chooseLevel(int position);
    void showLevel();
    QString cardMember() const;
    void stepRate(int step);
    void roundByUnit(dining::RoundingUnit unit);
    void customRounding();
    void runSelectedOption();
    void recomputeCollect();
    void paymentChanged(QLineEdit *box);
    void invoiceClicked(bool ticked);
    void preBill();
    void lineDiscount();
    void takeMember(const std::optional<dining::TillMember> &member);
    void dropMember();
    void newMember();
    void commit(bool printTicket);
    void sortBy(int column);
    QVector<dining::CheckoutPayment> payments() const;

    QString tableKey_, tableNumber_, billKey_;
    // Go into the entry at settlement; dropMember empties them together with the fields below.
    QString memberName_, memberKey_;
    int pointsStandard_ = 0;
    bool memberByCard_ = false;
    QString cardKey_;
    // Handed back by one settlement attempt and passed into the next, so it outlives an attempt
    // that fails.
    QString chargeSignature_;
    // The rate box as it was before a member's discount went in; a member taken off or replaced
    // gives it back.
    std::optional<QString> rateBeforeMember_;
    bool givingRateBack_ = false; // the rate before the member goes back on whatever the limit
    // The bill's totals as last loaded, kept as amounts so that settling does not read them back
    // from label texts.
    db::Money before_, after_;
    // The direction of the next header click, whichever column it falls on.
    bool sortDescending_ = true;

    QLabel *count_;       // Label13
    QLabel *beforeLabel_; // Label10
    QLabel *afterLabel_;  // Label17
    QPushButton *lineDiscount_, *refresh_;
    QTreeWidget *lines_;                                // ListView1
    QLabel *promotions_;                                // Label18
    QLineEdit *billBox_, *tableBox_, *due_, *collect_;  // Text10, Text9, Text3, Text2
    // Three parallel lists: the same position in each is the same level. The cashier sees just the
    // names; the other two hold the key and the rate.
    QComboBox *levelNames_, *levelKeys_, *levelValues_; // Combo3, Combo4, Combo6
    QLineEdit *rate_;                                   // Text11
    QToolButton *stepUp_, *stepDown_;
    QRadioButton *custom_;                                  // Option1
    // The index pairs each button with the entry of unitOf at the same place, in connectControls
    // and in runSelectedOption.
    QRadioButton *units_[4];                                // Option2..Option5
    QLineEdit *rounding_;                                   // Text1
    // methods_[i] and amounts_[i] together form payment line i.
    QComboBox *methods_[3];                                 // Combo1, Combo2, Combo5
    QLineEdit *amounts_[3];                                 // Text4, Text6, Text8
    QLineEdit *change_;                                     // Text5
    QLineEdit *memberBox_;                                  // Text7
    QPushButton *card_, *query_, *register_;                // Command4, Command8, Command9
    QCheckBox *invoice_;                                    // Check1
    QPushButton *settle_, *settleQuiet_, *preBill_, *quit_; // Command1, Command5, Command3, Command2
};

// Pointers not set to a widget in this list, such as the arrows, the unit buttons and the payment
// lines, are filled by the steps in the body. The widgets belong to the window through their Qt
// parent.
CheckoutWindow::CheckoutWindow(QWidget *parent)
    : QDialog(parent), count_(NamedLabel(QStringLiteral("Label13"), QStringLiteral("帐单明细"), this)),
      beforeLabel_(NamedLabel(QStringLiteral("Label10"), QStringLiteral("金额合计："), this)),
      afterLabel_(NamedLabel(QStringLiteral("Label17"), QStringLiteral("折后金额合计："), this)),
      lineDiscount_(NamedButton(QStringLiteral("Command6"), QStringLiteral("单品打折"), this)),
      refresh_(NamedButton(QStringLiteral("Command7"), QStringLiteral("刷新账单"), this)),
      lines_(new QTreeWidget(this)), promotions_(NamedLabel(QStringLiteral("Label18"), QString(), this)),
      billBox_(NamedBox(QStringLiteral("Text10"), this)), tableBox_(NamedBox(QStringLiteral("Text9"), this)),
      due_(NamedBox(QStringLiteral("Text3"), this)), collect_(NamedBox(QStringLiteral("Text2"), this)),
      levelNames_(platform::NamedList(QStringLiteral("Combo3"), this)),
      levelKeys_(platform::NamedList(QStringLiteral("Combo4"), this)),
      levelValues_(platform::NamedList(QStringLiteral("Combo6"), this)),
      rate_(NamedBox(QStringLiteral("Text11"), this)), stepUp_(nullptr), stepDown_(nullptr), custom_(nullptr),
      rounding_(nullptr), change_(NamedBox(QStringLiteral("Text5"), this)),
      memberBox_(NamedBox(QStringLiteral("Text7"), this)),
      card_(NamedButton(QStringLiteral("Command4"), QStringLiteral("刷卡"), this)),
      query_(NamedButton(QStringLiteral("Command8"), QStringLiteral("查询"), this)),
      register_(NamedButton(QStringLiteral("Command9"), QStringLiteral("新建"), this)),
      invoice_(new QCheckBox(QStringLiteral("是否开发票"), this)),
      settle_(NamedButton(QStringLiteral("Command1"), QStringLiteral("结帐（Enter）"), this)),
      settleQuiet_(NamedButton(QStringLiteral("Command5"), QStringLiteral("结帐（不打印结帐单&1）"), this)),
      preBill_(NamedButton(QStringLiteral("Command3"), QStringLiteral("打印预结帐（&2）"), this)),
      quit_(NamedButton(QStringLiteral("Command2"), QStringLiteral("退出（ESC）"), this)) {
    setObjectName(QStringLiteral("结帐"));
    setWindowTitle(QStringLiteral("结帐"));
    lines_->setObjectName(QStringLiteral("ListView1"));
    invoice_->setObjectName(QStringLiteral("Check1"));

    // The first three steps create widgets that the later ones use, so they have to come first.
    // Signals are connected before setUp so that the first level, once loaded, runs through the
    // same handlers as a cashier's choice.
    QWidget *spinner = makeRateSpinner();
    QGroupBox *frame = makeRoundingFrame();
    makePaymentLines();
    setUpLineList();
    setUpBoxes();
    layOut(spinner, frame);
    setTabOrders();
    connectControls();
    setUp();
}

// The rate's spinner, its two arrows one above the other.
QWidget *CheckoutWindow::makeRateSpinner() {
    auto *spinner = new QWidget(this);
    spinner->setObjectName(QStringLiteral("UpDown1"));
    stepUp_ = platform::NamedArrow(QStringLiteral("UpDown1Up"), Qt::UpArrow, spinner);
    stepDown_ = platform::NamedArrow(QStringLiteral("UpDown1Down"), Qt::DownArrow, spinner);
    auto *spin = new QVBoxLayout(spinner);
    spin->setContentsMargins(0, 0, 0, 0);
    spin->setSpacing(0);
    spin->addWidget(stepUp_);
    spin->addWidget(stepDown_);
    return spinner;
}

// The rounding frame: the four units and the amount of one's own.
QGroupBox *CheckoutWindow::makeRoundingFrame() {
    auto *frame = new QGroupBox(QStringLiteral("抹零"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    // The caption names the part rounded away and the unit in connectControls what is left: 分 goes
    // with Jiao and 拾元 with Hundred.
    const char *unitNames[] = {"Option2", "Option3", "Option4", "Option5"};
    const char *unitCaptions[] = {"分", "角", "元", "拾元"};
    auto *frameGrid = new QGridLayout(frame);
    for (int i = 0; i < 4; ++i) {
        units_[i] = NamedOption(QString::fromLatin1(unitNames[i]), QString::fromUtf8(unitCaptions[i]), frame);
        frameGrid->addWidget(units_[i], 0, i);
    }
    custom_ = NamedOption(QStringLiteral("Option1"), QStringLiteral("自定"), frame);
    // With this option selected, runSelectedOption ends in customRounding, which leaves the amount
    // in the rounding box alone.
    custom_->setChecked(true);
    rounding_ = NamedBox(QStringLiteral("Text1"), frame);
    rounding_->setText(QStringLiteral("0"));
    frameGrid->addWidget(custom_, 1, 0);
    frameGrid->addWidget(rounding_, 1, 1, 1, 3);
    return frame;
}

// The three payment lines, each a method and its amount, and the change.
void CheckoutWindow::makePaymentLines() {
    const char *methodNames[] = {"Combo1", "Combo2", "Combo5"};
    const char *amountNames[] = {"Text4", "Text6", "Text8"};
    // The amounts start at 0 before any signal is connected, so filling them runs no handler.
    for (int i = 0; i < 3; ++i) {
        methods_[i] = platform::NamedList(QString::fromLatin1(methodNames[i]), this);
        amounts_[i] = NamedBox(QString::fromLatin1(amountNames[i]), this);
        amounts_[i]->setText(QStringLiteral("0"));
    }
    change_->setText(QStringLiteral("0"));
}

// The line list.
void CheckoutWindow::setUpLineList() {
    lines_->setColumnCount(static_cast<int>(kColumns.size()));
    lines_->setHeaderLabels(kColumns);
    lines_->setRootIsDecorated(false);
    // Rows stay in the order of the bill after loading; sorting happens only when sortBy is called
    // from a header click.
    lines_->setSortingEnabled(false);
    lines_->setUniformRowHeights(true);
    lines_->setSelectionMode(QAbstractItemView::SingleSelection);
    lines_->header()->setSectionsClickable(true);
    for (int c = 0; c < kColumnTwips.size(); ++c)
        lines_->setColumnWidth(c, kColumnTwips[c] / platform::kTwipsPerPixel);
}

// The boxes the cashier only reads, the red figures and the default button.
void CheckoutWindow::setUpBoxes() {
    // Greyed first and reddened after; each step changes one colour of the palette, so both show.
    for (QLineEdit *box : {collect_, due_, change_, memberBox_, tableBox_, billBox_})
        Grey(box);
    Red(collect_);
    Red(change_);
    // The rate is not typed but set through the level list, the arrows, a member or a reload; each
    // of these still sends the box's change signal.
    rate_->setReadOnly(true);
    // Hidden, yet still in use: chooseLevel and showLevel read the levels from these lists.
    levelKeys_->hide();
    levelValues_->hide();
    settle_->setDefault(true);
}

// Layout: the list on the left, the entries on the right.
void CheckoutWindow::layOut(QWidget *spinner, QGroupBox *frame) {
    auto *top = new QHBoxLayout;
    top->addWidget(count_);
    top->addWidget(beforeLabel_);
    top->addWidget(afterLabel_);
    top->addStretch();
    top->addWidget(lineDiscount_);
    top->addWidget(refresh_);
    auto *left = new QVBoxLayout;
    left->addLayout(top);
    left->addWidget(lines_, 1);
    left->addWidget(promotions_);

    auto *right = new QGridLayout;
    // Counts the grid rows. The last widget placed in a row moves it on, so a widget added to a
    // row must go in before that one.
    int row = 0;
    // A caption and its box across the other three columns, on a row of their own.
    const auto boxRow = [&](const QString &label, const QString &caption, QLineEdit *box) {
        right->addWidget(NamedLabel(label, caption, this), row, 0);
        right->addWidget(box, row++, 1, 1, 3);
    };
    boxRow(QStringLiteral("Label16"), QStringLiteral("帐单号"), billBox_);
    boxRow(QStringLiteral("Label12"), QStringLiteral("台位"), tableBox_);
    boxRow(QStringLiteral("Label6"), QStringLiteral("应收金额"), due_);
    boxRow(QStringLiteral("Label7"), QStringLiteral("实收金额"), collect_);
    right->addWidget(NamedLabel(QStringLiteral("Label19"), QStringLiteral("折扣率%"), this), row, 0);
    right->addWidget(levelNames_, row, 1);
    right->addWidget(rate_, row, 2);
    right->addWidget(spinner, row++, 3);
    right->addWidget(frame, row++, 0, 1, 4);
    const char *lineLabels[] = {"Label14", "Label15", "Label20"};
    const char *lineCaptions[] = {"第一付款方式", "第二付款方式", "第三付款方式"};
    for (int i = 0; i < 3; ++i) {
        right->addWidget(
            NamedLabel(QString::fromLatin1(lineLabels[i]), QString::fromUtf8(lineCaptions[i]), this), row, 0);
        right->addWidget(methods_[i], row, 1, 1, 2);
        right->addWidget(amounts_[i], row++, 3);
    }
    boxRow(QStringLiteral("Label8"), QStringLiteral("找零"), change_);
    auto *memberRow = new QHBoxLayout;
    memberRow->addWidget(memberBox_);
    memberRow->addWidget(card_);
    memberRow->addWidget(query_);
    memberRow->addWidget(register_);
    right->addWidget(NamedLabel(QStringLiteral("Label9"), QStringLiteral("会员"), this), row, 0);
    right->addLayout(memberRow, row++, 1, 1, 3);
    right->addWidget(invoice_, row++, 1, 1, 3);
    for (QPushButton *b : {settle_, settleQuiet_, preBill_, quit_})
        right->addWidget(b, row++, 1, 1, 3);
    right->addWidget(levelKeys_, row, 1);
    right->addWidget(levelValues_, row++, 2);
    // The empty row below the last one takes the spare height, which keeps the entries together at
    // the top.
    right->setRowStretch(row, 1);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);
    // The size is given in twips and turned into pixels, like the column widths.
    resize(14445 / platform::kTwipsPerPixel, 9330 / platform::kTwipsPerPixel);
}

// The payment lines in the order they are filled in, after the level list and before the invoice.
void CheckoutWindow::setTabOrders() {
    // Each call continues from the widget where the one before ended; a new entry has to be put
    // into both neighbouring pairs to stay in the chain.
    setTabOrder(levelNames_, methods_[0]);
    setTabOrder(methods_[0], amounts_[0]);
    setTabOrder(amounts_[0], methods_[1]);
    setTabOrder(methods_[1], amounts_[1]);
    setTabOrder(amounts_[1], methods_[2]);
    setTabOrder(methods_[2], amounts_[2]);
    setTabOrder(amounts_[2], invoice_);
}

void CheckoutWindow::connectControls() {
    // The chain of the boxes: each change runs the handling of the box it feeds (boxchange.h).
    connect(rate_, &QLineEdit::textChanged, this, &CheckoutWindow::applyRate);
    // After the rate is applied (or refused and put back): the level list follows the box.
    connect(rate_, &QLineEdit::textChanged, this, &CheckoutWindow::showLevel);
    // A pick by the user sends activated even for the entry already selected, while
    // currentIndexChanged also comes when the program selects.
    connect(levelNames_, &QComboBox::activated, this, &CheckoutWindow::chooseLevel);
    connect(levelNames_, &QComboBox::currentIndexChanged, this, &CheckoutWindow::chooseLevel);
    // Keeps the visible names on the position of the rates; ChangeSelection stops the two lists
    // from calling each other without end.
    connect(levelValues_, &QComboBox::currentIndexChanged, this,
            [this](int position) { ChangeSelection(levelNames_, position); });
    connect(stepUp_, &QToolButton::clicked, this, [this] { stepRate(+1); });
    connect(stepDown_, &QToolButton::clicked, this, [this] { stepRate(-1); });
    connect(custom_, &QRadioButton::clicked, this, &CheckoutWindow::customRounding);
    // Must stay in the order of units_ and equal to the table in runSelectedOption, or a reload
    // would round by another unit than the click did.
    const dining::RoundingUnit unitOf[] = {dining::RoundingUnit::Jiao, dining::RoundingUnit::Yuan,
                                           dining::RoundingUnit::Ten, dining::RoundingUnit::Hundred};
    for (int i = 0; i < 4; ++i) {
        const dining::RoundingUnit unit = unitOf[i];
        connect(units_[i], &QRadioButton::clicked, this, [this, unit] { roundByUnit(unit); });
    }
    connect(rounding_, &QLineEdit::textChanged, this, &CheckoutWindow::recomputeCollect);
    // The whole amount to collect goes into the first payment line; what stands in the second and
    // third is left as it is.
    connect(collect_, &QLineEdit::textChanged, this,
            [this] { ChangeText(amounts_[0], dining::LeadingAmount(collect_->text()).text()); });
    // The box is captured by value, so each connection passes on its own payment box.
    for (QLineEdit *box : amounts_)
        connect(box, &QLineEdit::textChanged, this, [this, box] { paymentChanged(box); });
    connect(invoice_, &QCheckBox::clicked, this, &CheckoutWindow::invoiceClicked);
    connect(preBill_, &QPushButton::clicked, this, &CheckoutWindow::preBill);
    connect(lineDiscount_, &QPushButton::clicked, this, &CheckoutWindow::lineDiscount);
    // A reload puts the default or selected rounding back and shows what is stored now, including
    // changes made elsewhere.
    connect(refresh_, &QPushButton::clicked, this, &CheckoutWindow::loadBill);
    connect(card_, &QPushButton::clicked, this, [this] { takeMember(RunMemberCard(this)); });
    connect(query_, &QPushButton::clicked, this, [this] { takeMember(RunMemberQuery(this)); });
    connect(register_, &QPushButton::clicked, this, &CheckoutWindow::newMember);
    connect(settle_, &QPushButton::clicked, this, [this] { commit(true); });
    connect(settleQuiet_, &QPushButton::clicked, this, [this] { commit(false); });
    connect(quit_, &QPushButton::clicked, this, &QDialog::reject);
    connect(lines_->header(), &QHeaderView::sectionClicked, this, &CheckoutWindow::sortBy);
}

// The window's own loading, before it knows its bill: the payment methods and the levels.
void CheckoutWindow::setUp() {
    QStringList methods;
    if (platform::ShownFailure(dining::LoadPaymentMethods(&methods), this))
        return;
    // Each payment line offers the same methods and starts on the first; with no methods loaded
    // nothing is selected.
    for (QComboBox *list : methods_) {
        list->clear();
        list->addItems(methods);
        list->setCurrentIndex(methods.isEmpty() ? -1 : 0);
    }
    QVector<dining::DiscountLevel> levels;
    if (platform::ShownFailure(LoadDiscountLevels(&levels), this))
        return;
    // The key and rate lists first, so that the first name, selected as it comes, finds its level.
    for (const dining::DiscountLevel &level : levels) {
        levelKeys_->addItem(level.key);
        levelValues_->addItem(level.value);
    }
    // The first name added to an empty list is selected by the list itself, which already runs
    // chooseLevel with position 0.
    for (const dining::DiscountLevel &level : levels)
        levelNames_->addItem(level.name);
    // The first level's rate into the rate box; without a bill nothing is written.
    if (!levels.isEmpty())
        chooseLevel(0);
}

// Fills the window from the stored bill: at opening, on refresh, after a rate was applied or
// refused, and after a line discount. The steps below depend on their order, since later boxes are
// worked out from earlier ones.
void CheckoutWindow::loadBill() {
    billBox_->setText(billKey_);
    dining::CheckoutBill bill;
    if (platform::ShownFailure(LoadCheckoutBill(billKey_, &bill), this))
        return;
    // A bill that is gone or no longer in the saved state is reported before the in-use mark is
    // set and before any line or amount is replaced.
    if (!bill.found || bill.state != dining::kBillSaved) {
        platform::ShowMessage(dining::kCheckoutBillGone, QStringLiteral("信息"), this);
        RefreshMap();
        return;
    }
    // Set again on every successful load, so whoever releases the mark must do so after the last
    // reload; done() keeps to that.
    if (platform::ShownFailure(dining::MarkBillInUse(billKey_, true), this))
        return;
    tableBox_->setText(tableNumber_);
    lines_->clear();
    const QIcon picture = style()->standardIcon(QStyle::SP_DirIcon);
    int position = 0;
    for (const dining::CheckoutLine &line : bill.lines) {
        auto *row = new QTreeWidgetItem(lines_);
        row->setText(0, line.name);
        row->setIcon(0, picture);
        // The key travels with the row, so lineDiscount finds the right line even after the list
        // was sorted.
        row->setData(0, kTagRole, line.lineKey);
        row->setData(0, kRowKeyRole, QStringLiteral("%1a").arg(++position));
        const QString cells[] = {line.quantity,   line.price, line.markup, line.amount,   line.after,
                                 line.promotions, line.unit,  line.unit2,  line.quantity2};
        for (int c = 0; c < 9; ++c)
            row->setText(c + 1, cells[c]);
    }
    platform::WidenColumnsToTexts(lines_);
    count_->setText(QStringLiteral("账单明细 共 %1 条记录").arg(lines_->topLevelItemCount()));
    if (!bill.promotionSummary.isEmpty())
        promotions_->setText(bill.promotionSummary);
    before_ = bill.before;
    after_ = bill.after;
    // Must come before the rounding: recomputeCollect subtracts the rounding box from the text of
    // this one, and changing this box runs nothing by itself.
    ChangeText(due_, dining::AmountText(bill.after));
    // The default rounding-off, to the yuan, then the selected option on top of it.
    std::optional<db::RoundMode> mode;
    if (platform::ShownFailure(dining::ReadRoundingMode(&mode), this))
        return;
    // If 88.60 is due with 0.60 dropped, 88 is collected. Should a reload bring 90.60, the
    // rounding is 0.60 again, no change signal comes, and the amount to collect has to be worked
    // out here to become 90.
    if (!ChangeText(rounding_, dining::AmountText(dining::RoundingOff(
                                   bill.after, UnitAmount(dining::RoundingUnit::Yuan), mode))))
        recomputeCollect(); // the same rounding on another amount due
    // A selected unit replaces the default rounding; with 自定 selected the default just written
    // stands.
    runSelectedOption();
    beforeLabel_->setText(QStringLiteral("金额合计：") + dining::AmountText(bill.before));
    afterLabel_->setText(QStringLiteral("折后金额合计：") + dining::AmountText(bill.after));
    // The bill's own rate: another text in the box applies it again (and reloads once more).
    ChangeText(rate_, bill.rate);
    // Called directly because an unchanged rate sends no signal, and the level list could then be
    // left on another entry.
    showLevel();
}

// Accepting, rejecting and closing the dialog all end here. The member is dropped first, because
// giving the rate back needs billKey_ and reloads the bill, which sets the in-use mark again;
// releasing the mark earlier would leave it set.
void CheckoutWindow::done(int result) {
    // Leaving without settling takes the member back, and with it the member's rate.
    if (result != QDialog::Accepted && !billKey_.isEmpty())
        dropMember();
    if (!billKey_.isEmpty()) {
        // The key is cleared once the mark is off, so a further call would not touch the bill. A
        // failure is shown, and the dialog closes all the same.
        if (!platform::ShownFailure(dining::MarkBillInUse(billKey_, false), this))
            billKey_.clear();
    }
    QDialog::done(result);
}

// Checks the rate in the box, writes it to the bill and reloads, so that the lines and totals
// shown are the stored ones. It runs on every change of the box's text, also one made by loadBill
// itself; the chain ends when the box already holds the bill's rate.
void CheckoutWindow::applyRate(const QString &text) {
    // A rate of zero or less is replaced by 100. The return keeps the old text from being applied
    // after the nested call has dealt with 100.
    if (dining::LeadingRate(text) <= db::Rate()) {
        platform::ShowMessage(dining::kDiscountZero, QStringLiteral("信息"), this);
        ChangeText(rate_, QStringLiteral("100")); // applied in turn, as any change is
        return;
    }
    // True while the constructor loads the levels: the box takes the first level's rate, but there
    // is no bill to write it to.
    if (billKey_.isEmpty())
        return;
    // The check above looks at the leading rate; the text as a whole can still fail to be a
    // number, and is then refused with the focus put on the box.
    const auto rate = dining::ReadRate(text);
    if (!rate) {
        platform::ShowMessage(dining::kDiscountNotNumber, QStringLiteral("信息"), this);
        rate_->setFocus();
        return;
    }
    // Stays empty while a member's rate is being taken back, so that no limit is passed and the
    // earlier rate can return even if the cashier could not grant it.
    std::optional<db::Rate> lowest;
    if (!givingRateBack_ &&
        platform::ShownFailure(dining::CheckoutRateLimit(session::CurrentUser().key, cardMember(), &lowest),
                               this))
        return;
    const QString status = dining::ApplyCheckoutRate(billKey_, *rate, lowest);
    if (status == dining::kDiscountBeyondRight) {
        // Refused before the bill is touched: the box shows the bill's rate again.
        platform::ShowMessage(status, QStringLiteral("信息"), this);
        loadBill();
        return;
    }
    if (platform::ShownFailure(status, this))
        return;
    loadBill();
}

// The level whose rate the box holds, or none.
void CheckoutWindow::showLevel() {
    // Rates are compared as numbers, not as texts. If two levels have the same rate the first is
    // shown; with no match or an unreadable rate the lists show nothing selected.
    const auto rate = dining::ReadRate(rate_->text());
    int position = -1;
    for (int i = 0; rate && i < levelValues_->count() && position < 0; ++i) {
        if (dining::ReadRate(levelValues_->itemText(i)) == rate)
            position = i;
    }
    for (QComboBox *list : {levelNames_, levelKeys_, levelValues_}) {
        // Without holding back the signals, selecting an entry would run chooseLevel and write the
        // level's text into the rate box, though the list is meant to follow the box here.
        const QSignalBlocker quiet(list);
        list->setCurrentIndex(position < list->count() ? position : -1);
    }
}

// The member whose card lowers the cashier's limit: one identified by card and password here.
QString CheckoutWindow::cardMember() const {
    // A member who was not identified by card gives an empty text here, yet memberKey_ still goes
    // into the settlement.
    return memberByCard_ && !cardKey_.isEmpty() ? memberKey_ : QString();
}

void CheckoutWindow::chooseLevel(int position) {
    // Position -1 comes when a list loses its selection. Both lists are checked because they may
    // hold fewer entries than the names.
    if (position < 0 || position >= levelValues_->count() || position >= levelKeys_->count())
        return;
    ChangeSelection(levelKeys_, position);
    ChangeSelection(levelValues_, position);
    // Last, since this is the step that applies the rate to the bill and may reload it.
    ChangeText(rate_, levelValues_->itemText(position));
}

// Moves the rate by one whole point and leaves it alone where the step would go too far: 90 steps
// down to 89 and up to 91, while 1 does not go down and 99.5 does not go up.
void CheckoutWindow::stepRate(int step) {
    const auto rate = dining::ReadRate(rate_->text());
    if (!rate) {
        platform::ShowMessage(dining::kStepNotNumber, QStringLiteral("信息"), this);
        rate_->setFocus();
        return;
    }
    const db::Rate one = db::Rate::Whole(1), hundred = db::Rate::Whole(100);
    if (step < 0 && *rate > one && *rate <= hundred)
        ChangeText(rate_, (*rate - one).text());
    else if (step > 0 && !rate->isNegative() && *rate + one <= hundred)
        ChangeText(rate_, (*rate + one).text());
}

// Always starts from the amount due, not from the amount to collect, so repeated clicks do not
// round an already rounded figure.
void CheckoutWindow::roundByUnit(dining::RoundingUnit unit) {
    std::optional<db::RoundMode> mode;
    if (platform::ShownFailure(dining::ReadRoundingMode(&mode), this))
        return;
    // ChangeText answers false when the rounding is the same as before; no signal is sent then, so
    // the amount to collect is refreshed by hand.
    if (!ChangeText(rounding_, dining::AmountText(dining::RoundingOff(dining::LeadingAmount(due_->text()),
                                                                      UnitAmount(unit), mode))))
        recomputeCollect();
}

void CheckoutWindow::customRounding() {
    // A text that is no whole amount is refused with the focus put back, and the amount to collect
    // keeps its last value.
    if (!dining::WholeAmount(rounding_->text())) {
        platform::ShowMessage(dining::kCustomRoundingNotNumber, QStringLiteral("信息"), this);
        rounding_->setFocus();
        return;
    }
    recomputeCollect();
}

void CheckoutWindow::runSelectedOption() {
    const dining::RoundingUnit unitOf[] = {dining::RoundingUnit::Jiao, dining::RoundingUnit::Yuan,
                                           dining::RoundingUnit::Ten, dining::RoundingUnit::Hundred};
    for (int i = 0; i < 4; ++i) {
        if (units_[i]->isChecked()) {
            roundByUnit(unitOf[i]);
            return;
        }
    }
    // Reached when none of the four units is checked, which leaves the cashier's own amount.
    customRounding();
}

// With 88.60 due and 0.60 in the rounding box this sets 88, and through the signals also the first
// payment and the change. If the result is the same text, nothing further runs and payments
// already entered stay.
void CheckoutWindow::recomputeCollect() {
    ChangeText(collect_, dining::AmountText(dining::LeadingAmount(due_->text()) -
                                            dining::LeadingAmount(rounding_->text())));
}

void CheckoutWindow::paymentChanged(QLineEdit *box) {
    if (!dining::WholeAmount(box->text())) {
        // An emptied box gets a 0, so it always holds an amount while the cashier goes on. For any
        // other text that is no amount, the change keeps its last figure until the text is
        // corrected.
        if (box->text().isEmpty())
            ChangeText(box, QStringLiteral("0")); // runs these steps again
        else
            platform::ShowMessage(dining::kPaymentTypedNotNumber, QStringLiteral("信息"), this);
        return;
    }
    ChangeText(change_, dining::AmountText(ChangeOf(payments(), dining::LeadingAmount(collect_->text()))));
}

// Gives three lines in the order of the boxes, also those with 0, so a line's index is also the
// index of its box.
QVector<dining::CheckoutPayment> CheckoutWindow::payments() const {
    QVector<dining::CheckoutPayment> lines;
    for (int i = 0; i < 3; ++i)
        lines.append({methods_[i]->currentText(), dining::LeadingAmount(amounts_[i]->text())});
    return lines;
}

// Connected to clicked, which the setChecked below does not send, so taking the tick back does not
// run this again. Without a member there is nothing to check.
void CheckoutWindow::invoiceClicked(bool ticked) {
    if (!ticked || memberKey_.trimmed().isEmpty())
        return;
    bool invoiced = false;
    if (platform::ShownFailure(dining::MemberInvoiced(memberKey_, &invoiced), this))
        return;
    if (invoiced) {
        invoice_->setChecked(false);
        platform::ShowMessage(dining::kMemberInvoiced, QStringLiteral("信息"), this);
    }
}

// Passes the rate shown and the card member, not any other member taken on; a failure is shown and
// nothing else depends on the result.
void CheckoutWindow::preBill() {
    platform::ShownFailure(dining::QueueCheckoutPreBill(billKey_, tableKey_,
                                                        dining::LeadingRate(rate_->text()), cardMember(),
                                                        session::CurrentUser()),
                           this);
}

void CheckoutWindow::lineDiscount() {
    // The bill is checked again because another station may have settled or changed it since it
    // was loaded.
    if (platform::ShownFailure(dining::CheckBillSaved(billKey_), this))
        return;
    QTreeWidgetItem *row = nullptr;
    for (int i = 0; i < lines_->topLevelItemCount() && !row; ++i) {
        if (lines_->topLevelItem(i)->isSelected())
            row = lines_->topLevelItem(i);
    }
    if (row) {
        const QString lineKey = row->data(0, kTagRole).toString();
        bool takes = false;
        if (platform::ShownFailure(dining::LineTakesDiscount(lineKey, &takes), this))
            return;
        // The question comes up just for a line that does not normally take discounts; anything
        // but OK skips the discount dialog.
        if (takes ||
            platform::AskQuestion(dining::kLineOutsideDiscount, QMessageBox::Ok | QMessageBox::Cancel,
                                  QStringLiteral("信息"), this) == QMessageBox::Ok)
            RunLineDiscount(billKey_, lineKey, row->text(0), this);
    }
    // Runs even if no row was selected or the question was declined, so the list is brought up to
    // date in each of these cases.
    loadBill();
}

// Three answers are told apart: no value means cancelled, a member that clears takes the present
// one off, and any other replaces it.
void CheckoutWindow::takeMember(const std::optional<dining::TillMember> &member) {
    if (!member)
        return; // cancelled: the bill keeps its member
    // Dropping first brings back the rate from before the old member. With 100 at first, one
    // member at 90 and the next at 80, the rate kept for later is 100, not 90.
    dropMember();
    if (member->clears())
        return;
    memberKey_ = member->key;
    memberName_ = member->name;
    pointsStandard_ = member->pointsStandard;
    // The card fields must be set before the rate changes below, since applyRate asks cardMember()
    // when it looks up the lowest rate allowed.
    memberByCard_ = member->byCard;
    cardKey_ = member->byCard ? member->cardKey : QString();
    memberBox_->setText(member->name);
    if (member->discount) {
        // Kept before the box changes, and only for a member with a discount; otherwise there is
        // no rate to give back.
        rateBeforeMember_ = rate_->text();
        ChangeText(rate_, member->discount->text()); // the whole-bill discount, as any change
    }
}

// Also runs when no member is set; it then clears empty fields and leaves the rate alone.
void CheckoutWindow::dropMember() {
    memberKey_.clear();
    memberName_.clear();
    pointsStandard_ = 0;
    memberByCard_ = false;
    cardKey_.clear();
    memberBox_->clear();
    // The member's discount goes with the member.
    if (rateBeforeMember_) {
        // Copied and reset before the box is changed, so the nested handlers find no earlier rate
        // waiting and it is given back once.
        const QString rate = *rateBeforeMember_;
        rateBeforeMember_.reset();
        // The handlers have finished when ChangeText returns, so the flag covers just this one
        // change and the next rate is checked against the limit again.
        givingRateBack_ = true;
        ChangeText(rate_, rate);
        givingRateBack_ = false;
    }
}

void CheckoutWindow::newMember() {
    // The right is checked before the registration dialog opens; the member it returns is then
    // taken on like one from a card or a query.
    if (!session::Permitted(dining::kRightAddMember, dining::kNoRightToAddMember, this))
        return;
    takeMember(RunMemberRegistration(this));
}

// Checks the payments, gathers the entry from the boxes and fields, and settles. The window closes
// on success alone; otherwise it stays open with its figures for another try.
void CheckoutWindow::commit(bool printTicket) {
    // A payment box that holds no number is refused here, not read as its leading digits.
    for (int i = 0; i < 3; ++i) {
        if (amounts_[i]->text().trimmed().isEmpty())
            continue;
        if (!dining::WholeAmount(amounts_[i]->text())) {
            platform::ShowMessage(dining::kPaymentNotNumber, QStringLiteral("信息"), this);
            amounts_[i]->setFocus();
            return;
        }
    }
    dining::CheckoutEntry entry;
    entry.cashier = session::CurrentUser();
    entry.tableKey = tableKey_;
    entry.tableNumber = tableNumber_;
    entry.billKey = billKey_;
    entry.memberKey = memberKey_;
    entry.memberName = memberName_;
    entry.memberByCard = memberByCard_;
    entry.cardKey = cardKey_;
    entry.pointsStandard = pointsStandard_;
    entry.chargeSignature = chargeSignature_;
    entry.rate = dining::LeadingRate(rate_->text());
    entry.before = before_;
    entry.after = after_;
    entry.due = dining::LeadingAmount(due_->text());
    entry.collect = dining::LeadingAmount(collect_->text());
    // Taken from the two amounts, not from the rounding box, so due, collected and rounding agree
    // within the entry.
    entry.rounding = entry.due - entry.collect;
    entry.payments = payments();
    // Worked out anew, because the change box keeps an old figure while a payment text is no
    // amount.
    entry.change = ChangeOf(entry.payments, entry.collect);
    entry.invoice = invoice_->isChecked();
    entry.printTicket = printTicket;
    entry.lineCount = lines_->topLevelItemCount();
    // Must pass before anything is committed, as the check concerns the payments and not the
    // stored bill.
    if (platform::ShownFailure(CheckChangeFromCash(entry.payments, entry.collect), this))
        return;
    dining::CommitResult result;
    const QString status = CommitCheckoutAsking(entry, &result, this);
    // Kept whatever the status is, so a second attempt passes on what the first one obtained.
    chargeSignature_ = result.chargeSignature;
    if (db::IsOk(status)) {
        // Refreshed before the dialog closes. Accepting makes done() release the bill but keep the
        // member and the member's rate.
        if (result.tableFreed)
            RefreshMap();
        accept();
        return;
    }
    // A declined question was the cashier's own answer and needs no message; other failures are
    // shown.
    if (status != dining::kCheckoutDeclined)
        platform::ShowMessage(status, QStringLiteral("信息"), this);
    // The range test comes first because an index outside 0 to 2 names no payment box.
    if (result.focusPayment >= 0 && result.focusPayment < 3)
        amounts_[result.focusPayment]->setFocus();
}

// The direction turns with each click and is shared by all columns: the first click sorts
// descending, the next ascending, even on another column. A reload brings back the order of the
// bill.
void CheckoutWindow::sortBy(int column) {
    lines_->sortItems(column, sortDescending_ ? Qt::DescendingOrder : Qt::AscendingOrder);
    sortDescending_ = !sortDescending_;
}

} // namespace

// The bill has to be set before it is loaded, and is loaded before the dialog shows. exec()
// returns when the dialog is closed, and the window is destroyed at the end of this function.
void RunCheckout(const QString &tableKey, const QString &tableNumber, const QString &billKey,
                 QWidget *parent) {
    CheckoutWindow window(parent);
    window.setBill(tableKey, tableNumber, billKey);
    window.loadBill();
    window.exec();
}

} // namespace lumora::frontcounter
