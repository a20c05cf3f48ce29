/*
 * Shows the header of one bill and writes its fields one at a time. Until loadHeader has set the
 * bill's key, edits are not written. Enter in an edit box reaches that box's save through the
 * event filter, while the discount rate is applied on any change of its text, whether typed,
 * stepped, taken from a level or set by a load. After a saved guest count, waiter, remark or rate,
 * actionDone asks the window to reload; a closed bill met by a save asks it to close. The
 * reception layout has no rate or level controls, so shared code tests their pointers for null.
 */
#include "frontcounter/billheaderframe.h"

#include "db/status.h"
#include "dining/billheader.h"
#include "dining/billrecords.h"
#include "dining/opentable.h"
#include "frontcounter/boxchange.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "session/session.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace lumora::frontcounter {

using platform::NamedBox;
using platform::NamedLabel;

namespace {

// Key_Return is the main key and Key_Enter the one on the numeric keypad. The type test has to
// come first, because the cast holds for key events alone.
bool IsEnter(QEvent *event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Restores a flag when the scope ends, whichever way it is left.
class FlagScope {
public:
    // Keeps the former value instead of assuming false, so a nested scope leaves the flag set
    // until the outer one ends.
    explicit FlagScope(bool *flag) : flag_(flag), before_(*flag) { *flag = true; }
    ~FlagScope() { *flag_ = before_; }
    // A copy would put the flag back a second time, possibly while the first scope is still
    // running.
    FlagScope(const FlagScope &) = delete;
    FlagScope &operator=(const FlagScope &) = delete;

private:
    bool *flag_;
    bool before_;
};

} // namespace

BillHeaderFrame::BillHeaderFrame(QWidget *parent) : BillHeaderFrame(HeaderStyle::CashDesk, parent) {}

BillHeaderFrame::BillHeaderFrame(HeaderStyle style, QWidget *parent)
    : QWidget(parent), style_(style), billKeyBox_(NamedBox(QStringLiteral("Text10"), this)),
      table_(NamedBox(QStringLiteral("Text1"), this)), guests_(NamedBox(QStringLiteral("Text2"), this)),
      waiter_(NamedBox(QStringLiteral("Text3"), this)), remark_(NamedBox(QStringLiteral("Text6"), this)),
      openedAt_(NamedBox(QStringLiteral("Text8"), this)), opener_(NamedBox(QStringLiteral("Text4"), this)),
      orderTaker_(NamedBox(QStringLiteral("Text7"), this)), before_(NamedBox(QStringLiteral("Text5"), this)) {
    setObjectName(QStringLiteral("BillHeaderFrame"));
    for (QLineEdit *shown : {billKeyBox_, table_, openedAt_, opener_, before_})
        shown->setReadOnly(true);
    // The columns' widths: a longer text could not be stored whole.
    waiter_->setMaxLength(50);
    remark_->setMaxLength(200);
    orderTaker_->setMaxLength(50);
    // after_ is created in buildCashDesk, so the building has to come before the fitting loop
    // below, which passes over a null box.
    if (style_ == HeaderStyle::Reception)
        buildReception();
    else
        buildCashDesk();
    // The amounts and the opener show their whole text.
    for (QLineEdit *fitted : {before_, opener_, after_})
        if (fitted) {
            platform::FitBoxToText(fitted, fitted->text());
            connect(fitted, &QLineEdit::textChanged, fitted,
                    [fitted] { platform::FitBoxToText(fitted, fitted->text()); });
        }
    // Enter in the edit boxes runs their edit and goes no further (no button of the window is pressed).
    for (QLineEdit *box : {guests_, waiter_, remark_, orderTaker_})
        box->installEventFilter(this);
}

void BillHeaderFrame::buildReception() {
    auto *group = new QGroupBox(QStringLiteral("帐单信息"), this);
    group->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(group);
    const struct {
        QWidget *box;
        const char *label;
        int row, column;
    } boxes[] = {
        {billKeyBox_, "帐单号", 0, 0}, {table_, "台位", 0, 2},    {openedAt_, "开单时间", 1, 0},
        {before_, "金额合计", 1, 2},   {waiter_, "服务员", 2, 0}, {guests_, "就餐人数", 2, 2},
        {orderTaker_, "点菜员", 3, 0}, {opener_, "开单人", 3, 2},
    };
    for (const auto &b : boxes) {
        grid->addWidget(
            NamedLabel(QStringLiteral("Label_") + b.box->objectName(), QString::fromUtf8(b.label), group),
            b.row, b.column);
        // Adding the box to the group's layout also makes the group its parent, in place of the
        // frame.
        grid->addWidget(b.box, b.row, b.column + 1);
    }
    grid->addWidget(NamedLabel(QStringLiteral("Label_Text6"), QStringLiteral("备注"), group), 4, 0);
    // Spans columns 1 to 3, the whole width beside its label.
    grid->addWidget(remark_, 4, 1, 1, 3);
    billKeyBox_->setMinimumWidth(110);
    QPalette grey = opener_->palette();
    grey.setColor(QPalette::Base, grey.color(QPalette::Window));
    opener_->setPalette(grey);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(group);
}

void BillHeaderFrame::buildCashDesk() {
    after_ = NamedBox(QStringLiteral("Text11"), this);
    rate_ = NamedBox(QStringLiteral("Text12"), this);
    // The three lists run in step: entry n of each belongs to the same discount level.
    levelNames_ = platform::NamedList(QStringLiteral("Combo3"), this);
    levelValues_ = platform::NamedList(QStringLiteral("Combo6"), this);
    levelKeys_ = platform::NamedList(QStringLiteral("Combo4"), this);
    spinner_ = new QWidget(this);
    stepUp_ = platform::NamedArrow(QStringLiteral("UpDown1Up"), Qt::UpArrow, spinner_);
    stepDown_ = platform::NamedArrow(QStringLiteral("UpDown1Down"), Qt::DownArrow, spinner_);
    spinner_->setObjectName(QStringLiteral("UpDown1"));
    after_->setReadOnly(true);

    auto *spin = new QVBoxLayout(spinner_);
    spin->setContentsMargins(0, 0, 0, 0);
    spin->setSpacing(0);
    spin->addWidget(stepUp_);
    spin->addWidget(stepDown_);

    auto *group = new QGroupBox(QStringLiteral("帐单信息"), this);
    auto *grid = new QGridLayout(group);
    const struct {
        QWidget *box;
        const char *label;
        int row, column;
    } boxes[] = {
        {billKeyBox_, "帐单号", 0, 0}, {table_, "台位", 0, 2},        {guests_, "就餐人数", 0, 4},
        {waiter_, "服务员", 1, 0},     {remark_, "备注", 1, 2},       {openedAt_, "开单时间", 1, 4},
        {opener_, "开单人", 2, 0},     {orderTaker_, "点菜员", 2, 2}, {before_, "折前金额", 2, 4},
        {after_, "折后金额", 3, 0},
    };
    for (const auto &b : boxes) {
        grid->addWidget(
            NamedLabel(QStringLiteral("Label_") + b.box->objectName(), QString::fromUtf8(b.label), group),
            b.row, b.column);
        grid->addWidget(b.box, b.row, b.column + 1);
    }
    grid->addWidget(NamedLabel(QStringLiteral("Label_Text12"), QStringLiteral("折扣率%"), group), 3, 2);
    auto *rateRow = new QHBoxLayout;
    rateRow->addWidget(rate_);
    rateRow->addWidget(spinner_);
    grid->addLayout(rateRow, 3, 3);
    auto *levels = new QHBoxLayout;
    levels->addWidget(levelNames_);
    levels->addWidget(levelValues_);
    levels->addWidget(levelKeys_);
    grid->addLayout(levels, 3, 4, 1, 2);
    // Nothing reads the keys; they only follow the choice.
    levelKeys_->setVisible(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(group);

    // Enter has no effect in the rate box. eventFilter finds no save for it and swallows the key,
    // as the text was already applied while it was typed.
    rate_->installEventFilter(this);
    connect(rate_, &QLineEdit::textChanged, this, &BillHeaderFrame::applyRate);
    // Combo3: a click, or its selection set by the frame; the value list follows the same level.
    connect(levelNames_, &QComboBox::activated, this, &BillHeaderFrame::chooseLevel);
    // This signal covers selections made by code. The activated signal above also comes when the
    // entry already chosen is picked again, which brings back the level's rate after the box was
    // changed by hand.
    connect(levelNames_, &QComboBox::currentIndexChanged, this, &BillHeaderFrame::chooseLevel);
    // Names and values drive each other. The circle ends because Qt does not raise
    // currentIndexChanged for an index that is already current.
    auto followValues = [this](int position) { ChangeSelection(levelNames_, position); };
    connect(levelValues_, &QComboBox::activated, this, followValues);
    connect(levelValues_, &QComboBox::currentIndexChanged, this, followValues);
    connect(stepUp_, &QToolButton::clicked, this, [this] { stepRate(+1); });
    connect(stepDown_, &QToolButton::clicked, this, [this] { stepRate(-1); });
}

// Prefers the window named by the context; without a context, or with a null window in it, the
// frame's own top-level widget takes the messages.
QWidget *BillHeaderFrame::messageParent() const {
    if (context_) {
        if (QWidget *w = context_().window)
            return w;
    }
    return window();
}

void BillHeaderFrame::setContext(std::function<BillContext()> context) {
    context_ = std::move(context);
}

// Belongs before the first loadHeader. Selecting the first level sets the rate box and so runs
// applyRate, which writes nothing while billKey_ is empty; with a bill loaded, that level's rate
// would be applied to it.
QString BillHeaderFrame::loadLevels() {
    if (!levelNames_)
        return db::kOk;
    levelNames_->clear();
    levelValues_->clear();
    levelKeys_->clear();
    QVector<dining::DiscountLevel> levels;
    const QString status = LoadDiscountLevels(&levels);
    if (!db::IsOk(status))
        return status;
    // The key and value lists first: the name list's first entry, selected as it comes, then finds
    // its level in both.
    for (const dining::DiscountLevel &level : levels) {
        levelKeys_->addItem(level.key);
        levelValues_->addItem(level.value);
    }
    for (const dining::DiscountLevel &level : levels)
        levelNames_->addItem(level.name);
    ChangeSelection(levelNames_, 0);
    return db::kOk;
}

QString BillHeaderFrame::loadHeader(const QString &billKey, const QString &tableNumber) {
    // Holds through the early returns too. Meanwhile finish() puts its signal off instead of
    // raising it inside the load.
    FlagScope loading(&loading_);
    dining::BillHeaderFields header;
    const QString status = LoadBillHeader(billKey, &header);
    if (!db::IsOk(status))
        return status;
    // A bill that is not found is reported as closed, before any box has been changed.
    if (!header.found)
        return dining::kBillClosed;
    // Has to be set before the rate box is filled, because applyRate writes to the bill named
    // here. With the former key, a changed rate would land on the bill shown before.
    billKey_ = billKey.trimmed();
    ChangeText(billKeyBox_, billKey_);
    ChangeText(table_, tableNumber.trimmed());
    ChangeText(guests_, header.guests);
    ChangeText(waiter_, header.waiter);
    ChangeText(remark_, header.remark);
    ChangeText(openedAt_, header.openedAt);
    ChangeText(opener_, header.opener);
    // The default goes into an empty box only, so a name typed earlier survives a reload. The
    // reception takes the bill's waiter, the cash desk the signed-in user.
    if (orderTaker_->text().trimmed().isEmpty())
        ChangeText(orderTaker_,
                   style_ == HeaderStyle::Reception ? header.waiter : session::CurrentUser().name);
    if (!rate_)
        return db::kOk;
    // The stored rate: a box that showed another applies it like any change; then the lists show
    // the level of that value, when one carries it.
    ChangeText(rate_, header.rate);
    // The texts are compared whole: 90.0 does not find a level stored as 90, and of two levels
    // with the same value the first is shown. Without a match findText gives -1, which clears the
    // selection, and chooseLevel then leaves the rate alone.
    ChangeSelection(levelValues_,
                    levelValues_->findText(rate_->text(), Qt::MatchFixedString | Qt::MatchCaseSensitive));
    return db::kOk;
}

void BillHeaderFrame::setTotals(db::Money before, db::Money after) {
    ChangeText(before_, before.fixedText(2));
    if (after_)
        ChangeText(after_, after.fixedText(2));
}

QString BillHeaderFrame::remark() const {
    return remark_->text();
}

QString BillHeaderFrame::orderTaker() const {
    return orderTaker_->text().trimmed();
}

void BillHeaderFrame::finish(AfterAction after) {
    // A rate applied while the window loads the bill reloads it once that load is over, never
    // inside it: the load would go on with what it read before.
    if (loading_) {
        // With this as the timer's context object, the call is dropped if the frame is destroyed
        // before it comes due.
        QTimer::singleShot(0, this, [this, after] { emit actionDone(after); });
        return;
    }
    emit actionDone(after);
}

bool BillHeaderFrame::eventFilter(QObject *watched, QEvent *event) {
    if (!IsEnter(event))
        return QWidget::eventFilter(watched, event);
    if (watched == guests_)
        saveGuests();
    else if (watched == waiter_)
        saveWaiter();
    else if (watched == remark_)
        saveRemark();
    else if (watched == orderTaker_)
        completeOrderTaker();
    return true;
}

void BillHeaderFrame::applyRate(const QString &text) {
    if (!dining::LeadsWithPositiveNumber(text)) {
        platform::ShowMessage(dining::kDiscountZero, QStringLiteral("信息"), messageParent());
        ChangeText(rate_, QStringLiteral("100")); // applied in turn, as any change is
        return;
    }
    // Before the first load there is no bill to write to, and the box just shows the text.
    if (billKey_.isEmpty())
        return;
    const QString status = dining::ApplyBillDiscount(billKey_, text, session::CurrentUser().key);
    if (db::IsOk(status)) {
        finish(AfterAction::Reload);
        return;
    }
    // The refused text stays in the box; the focus returns to it only when it was not a number.
    platform::ShowMessage(status, QStringLiteral("信息"), messageParent());
    if (status == dining::kDiscountNotNumber)
        rate_->setFocus();
}

void BillHeaderFrame::chooseLevel(int position) {
    // -1 arrives when the lists are cleared or when no level has the stored rate. The upper bounds
    // keep out a position that the value or key list does not have yet.
    if (position < 0 || position >= levelValues_->count() || position >= levelKeys_->count())
        return;
    ChangeSelection(levelKeys_, position);
    ChangeSelection(levelValues_, position);
    // Changing this text is what applies the level, by way of applyRate, so it comes after the
    // lists agree.
    ChangeText(rate_, levelValues_->itemText(position));
}

void BillHeaderFrame::stepRate(int step) {
    const auto rate = dining::ReadRate(rate_->text());
    if (!rate) {
        platform::ShowMessage(dining::kStepNotNumber, QStringLiteral("信息"), messageParent());
        rate_->setFocus();
        return;
    }
    // The steps stay within the rates a bill may carry, 1 to 100.
    const db::Rate one = db::Rate::Whole(1), hundred = db::Rate::Whole(100);
    // A step that would leave the range is dropped, not cut to the limit: 2 goes down to 1, but 1
    // stays, as 1 - 1 = 0 is below one; 99 goes up to 100, and 100 stays. A rate above 100 moves
    // neither way.
    if (step < 0 && *rate - one >= one && *rate <= hundred)
        ChangeText(rate_, (*rate - one).text());
    else if (step > 0 && !rate->isNegative() && *rate + one <= hundred)
        ChangeText(rate_, (*rate + one).text());
}

namespace {

// Finds the box by its object name among all descendants of the window; where there is none, the
// focus stays where it is.
void FocusQuickEntry(QWidget *window) {
    if (auto *box = window->findChild<QWidget *>(QStringLiteral("Text9")))
        box->setFocus();
}

} // namespace

void BillHeaderFrame::saveGuests() {
    if (billKey_.isEmpty())
        return;
    const QString typed = guests_->text();
    // The two desks check the number by different rules. Unlike the waiter and the remark, an
    // empty text is not skipped but goes to this check.
    const QString refused =
        style_ == HeaderStyle::Reception ? dining::CheckSeatedGuests(typed) : dining::CheckGuests(typed);
    if (!db::IsOk(refused)) {
        platform::ShowMessage(refused, QStringLiteral("信息"), messageParent());
        guests_->setFocus();
        return;
    }
    const QString status = dining::SaveGuests(billKey_, typed);
    if (!written(status))
        return;
    // Signalled before the message, which blocks until it is dismissed, so a directly connected
    // window can reload the bill first. The focus moves on once the message is gone.
    finish(AfterAction::Reload);
    platform::ShowMessage(dining::kGuestsSaved, QStringLiteral("信息"), messageParent());
    FocusQuickEntry(window());
}

// True lets the calling save go on. A closed bill is told first and the window closed afterwards,
// since the message box needs that window as its parent. Any other failure is shown and the typed
// text stays for another try.
bool BillHeaderFrame::written(const QString &status) {
    if (status == dining::kBillClosed) {
        platform::ShowMessage(status, QStringLiteral("信息"), messageParent());
        finish(AfterAction::Close);
        return false;
    }
    return !platform::ShownFailure(status, messageParent());
}

// A blank box saves nothing, so Enter cannot empty the stored waiter.
void BillHeaderFrame::saveWaiter() {
    if (billKey_.isEmpty() || waiter_->text().trimmed().isEmpty())
        return;
    QString stored;
    const QString status = dining::SaveWaiter(billKey_, waiter_->text(), &stored);
    if (!written(status))
        return;
    // The box takes the text handed back by the save, not the one typed.
    ChangeText(waiter_, stored);
    finish(AfterAction::Reload);
    platform::ShowMessage(dining::kWaiterSaved, QStringLiteral("信息"), messageParent());
}

// A blank remark is not written from here either, though remark() still returns the box as it
// stands.
void BillHeaderFrame::saveRemark() {
    if (billKey_.isEmpty() || remark_->text().trimmed().isEmpty())
        return;
    const QString status = dining::SaveRemark(billKey_, remark_->text());
    if (!written(status))
        return;
    finish(AfterAction::Reload);
    platform::ShowMessage(dining::kRemarkSaved, QStringLiteral("信息"), messageParent());
}

// Ends without a reload or a message: the name just goes into the box, where orderTaker() picks it
// up.
void BillHeaderFrame::completeOrderTaker() {
    if (billKey_.isEmpty() || orderTaker_->text().trimmed().isEmpty())
        return;
    // Starts as the typed text, so the box keeps it if the call leaves the name alone.
    QString name = orderTaker_->text();
    const QString status = dining::CompleteOrderTaker(billKey_, orderTaker_->text(), &name);
    if (!written(status))
        return;
    ChangeText(orderTaker_, name);
}

} // namespace lumora::frontcounter
