/*
 * Registers a new member: the form is filled, checked and stored, and the result goes back as a
 * TillMember. load() fills the two lists; choosing a card type brings its terms into the read-only
 * boxes, from which entered() reads them for storing. Each list has a key list in the same order,
 * joined to it only by the current index, so choose() must bring that index in line with the typed
 * text before anything is stored. save() stops at the first check that fails and leaves the window
 * open with its input.
 */
#include "frontcounter/memberregistrationdialog.h"

#include "frontcounter/boxchange.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/recordsetmodel.h"
#include "session/menuguard.h"
#include "session/session.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <utility>

namespace lumora::frontcounter {

namespace {

constexpr int kRowHeight = 300;
const QDate kNoDate(1900, 1, 1); // the birthday picker's "no date", shown empty

QRect twips(int left, int top, int width, int height = kRowHeight) {
    const int t = platform::kTwipsPerPixel;
    return {left / t, top / t, width / t, height / t};
}

QLineEdit *labelledBox(QWidget *frame, const char *label, const QString &caption, int labelLeft,
                       const char *box, QRect at) {
    // The rectangle is already in pixels, so its top is turned back into twips for the label; the
    // division in twips() then gives the same pixel row as the box.
    platform::NamedLabel(QString::fromLatin1(label), caption, frame)
        ->setGeometry(twips(labelLeft, at.top() * platform::kTwipsPerPixel, 900));
    QLineEdit *edit = platform::NamedBox(QString::fromLatin1(box), frame);
    edit->setGeometry(at);
    return edit;
}

QDateEdit *datePicker(QWidget *frame, const char *name, QRect at) {
    auto *picker = new QDateEdit(frame);
    picker->setObjectName(QString::fromLatin1(name));
    picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    picker->setCalendarPopup(true);
    picker->setGeometry(at);
    return picker;
}

QComboBox *namedCombo(QWidget *frame, const char *name, QRect at) {
    auto *list = new QComboBox(frame);
    list->setObjectName(QString::fromLatin1(name));
    // Editable for typing, but with NoInsert Enter adds nothing to the list: a typed name stays
    // mere text until choose() matches it with an entry.
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setGeometry(at);
    return list;
}

// Only the user is kept from editing: code still sets the text, and entered() reads these boxes
// like the others.
QLineEdit *readOnlyBox(QWidget *frame, const char *name, const QString &text, QRect at) {
    QLineEdit *box = platform::NamedBox(QString::fromLatin1(name), frame);
    box->setReadOnly(true);
    box->setText(text);
    box->setBackgroundRole(QPalette::Window);
    box->setGeometry(at);
    return box;
}

} // namespace

MemberRegistrationDialog::MemberRegistrationDialog(QWidget *parent)
    : MemberRegistrationDialog(RegistrationSetup{}, parent) {}

MemberRegistrationDialog::MemberRegistrationDialog(const RegistrationSetup &setup, QWidget *parent)
    : QDialog(parent), afterSave_(setup.afterSave) {
    setObjectName(setup.objectName);
    setWindowTitle(setup.caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(9570 / platform::kTwipsPerPixel, 5700 / platform::kTwipsPerPixel);

    auto *file = new QGroupBox(QStringLiteral("会员档案"), this);
    file->setObjectName(QStringLiteral("Frame1"));
    file->setGeometry(twips(240, 120, 9015, 2655));
    name_ = labelledBox(file, "Label2", QStringLiteral("会员名称"), 60, "Text2", twips(900, 420, 2580));
    phone_ = labelledBox(file, "Label10", QStringLiteral("电话"), 3660, "Text9", twips(4260, 420, 1725));
    mobile_ = labelledBox(file, "Label4", QStringLiteral("手机"), 6060, "Text4", twips(6660, 420, 2085));
    email_ = labelledBox(file, "Label7", QStringLiteral("电子邮件"), 60, "Text7", twips(900, 960, 2595));
    contact_ = labelledBox(file, "Label5", QStringLiteral("联系人"), 3660, "Text5", twips(4260, 960, 1740));
    platform::NamedLabel(QStringLiteral("Label8"), QStringLiteral("生日"), file)
        ->setGeometry(twips(6060, 960, 600));
    birthday_ = datePicker(file, "DTPicker2", twips(6660, 960, 2055));
    // A birthday may stay unknown: the earliest date of the picker stands for none.
    birthday_->setMinimumDate(kNoDate);
    // Qt shows the special text at the minimum date only, and an empty text would switch it off,
    // hence the single blank.
    birthday_->setSpecialValueText(QStringLiteral(" "));
    birthday_->setDate(kNoDate);
    platform::NamedLabel(QStringLiteral("Label13"), QStringLiteral("建档日期"), file)
        ->setGeometry(twips(60, 1500, 840));
    registered_ = datePicker(file, "DTPicker1", twips(900, 1500, 1455));
    registered_->setDate(QDate::currentDate());
    address_ = labelledBox(file, "Label6", QStringLiteral("地址"), 2460, "Text6", twips(3060, 1500, 5655));
    remark_ = labelledBox(file, "Label3", QStringLiteral("备注"), 60, "Text3", twips(900, 2040, 7845));

    auto *terms = new QGroupBox(QStringLiteral("会员属性"), this);
    terms->setObjectName(QStringLiteral("Frame2"));
    // Tall enough for its third row (the balance and the points) with the frame's bottom edge.
    terms->setGeometry(twips(240, 2880, 9015, 2040));
    platform::NamedLabel(QStringLiteral("Label1"), QStringLiteral("会员类型"), terms)
        ->setGeometry(twips(60, 360, 840));
    categories_ = namedCombo(terms, "Combo1", twips(900, 360, 3855));
    platform::NamedLabel(QStringLiteral("Label11"), QStringLiteral("卡类型"), terms)
        ->setGeometry(twips(4860, 360, 600));
    cardTypes_ = namedCombo(terms, "Combo3", twips(5460, 360, 3255));
    platform::NamedLabel(QStringLiteral("Label14"), QStringLiteral("积分标准（多少元积1分）"), terms)
        ->setGeometry(twips(60, 960, 2220));
    points_ = readOnlyBox(terms, "Text11", QStringLiteral("0"), twips(2280, 960, 1140));
    platform::NamedLabel(QStringLiteral("Label12"), QStringLiteral("折扣率（%）"), terms)
        ->setGeometry(twips(3480, 960, 1140));
    discount_ = readOnlyBox(terms, "Text10", QStringLiteral("100"), twips(4620, 960, 1245));
    platform::NamedLabel(QStringLiteral("Label9"), QStringLiteral("最大挂帐额度"), terms)
        ->setGeometry(twips(5940, 960, 1380));
    limit_ = readOnlyBox(terms, "Text8", QStringLiteral("0"), twips(7320, 960, 1365));
    // The balance and the points of a new member are 0 by the table's defaults; their boxes are
    // greyed and never filled.
    platform::NamedLabel(QStringLiteral("Label16"), QStringLiteral("余额"), terms)
        ->setGeometry(twips(60, 1560, 600));
    QLineEdit *balance = platform::NamedBox(QStringLiteral("Text13"), terms);
    balance->setGeometry(twips(660, 1560, 1245));
    balance->setEnabled(false);
    platform::NamedLabel(QStringLiteral("Label15"), QStringLiteral("积分"), terms)
        ->setGeometry(twips(2040, 1560, 600));
    QLineEdit *points = platform::NamedBox(QStringLiteral("Text12"), terms);
    points->setGeometry(twips(2640, 1560, 1365));
    points->setEnabled(false);

    QPushButton *saveButton = platform::NamedButton(QStringLiteral("Command2"), QStringLiteral("保存"), this);
    saveButton->setGeometry(twips(7080, 5070, 1095, 400));
    saveButton->setDefault(true);
    QPushButton *exit = platform::NamedButton(QStringLiteral("Command4"), QStringLiteral("退出"), this);
    exit->setGeometry(twips(8160, 5070, 1095, 400));
    connect(saveButton, &QPushButton::clicked, this, &MemberRegistrationDialog::save);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    // Connected before load(), so that the default card type chosen there already fetches its
    // terms.
    connect(cardTypes_, &QComboBox::currentIndexChanged, this, &MemberRegistrationDialog::cardTypeChosen);

    // Enter in a list (open or closed) chooses in it and never presses the default "保存".
    for (QComboBox *list : {categories_, cardTypes_}) {
        // The key may arrive at the list itself, at its line edit or at the popup's view, so the
        // filter watches all three.
        list->installEventFilter(this);
        list->lineEdit()->installEventFilter(this);
        list->view()->installEventFilter(this);
    }

    load();
    phone_->setText(setup.phone);
    name_->setFocus();
}

void MemberRegistrationDialog::load() {
    categories_->clear();
    categoryKeys_.clear();
    QVector<dining::MemberCategory> categories;
    // Stopping here leaves both lists empty and without a choice, and save() then refuses for want
    // of a category.
    if (platform::ShownFailure(LoadCategories(&categories), this))
        return;
    for (const dining::MemberCategory &c : categories) {
        categories_->addItem(c.name);
        categoryKeys_ << c.key;
    }
    cardTypes_->clear();
    cardTypeKeys_.clear();
    QVector<dining::MemberCardType> types;
    if (platform::ShownFailure(LoadCardTypes(&types), this))
        return;
    // The entries go in before their keys are known to cardTypeChosen: fill the keys first.
    for (const dining::MemberCardType &t : types)
        cardTypeKeys_ << t.key;
    for (const dining::MemberCardType &t : types)
        cardTypes_->addItem(t.name);
    // An editable list selects its first entry as it fills: nothing is chosen until the defaults.
    categories_->setCurrentIndex(-1);
    cardTypes_->setCurrentIndex(-1);
    // Filling the list may already have run cardTypeChosen for the first entry, so the boxes are
    // put back to neutral terms before the default is chosen.
    points_->setText(QStringLiteral("0"));
    discount_->setText(QStringLiteral("100"));
    limit_->setText(QStringLiteral("0"));
    // Without the default category or card type the first one is chosen: a member needs both to be
    // found, at the till by its category and at the membership desk by both.
    const auto chooseDefault = [](QComboBox *list, const QString &name) {
        const int at = list->findText(name, Qt::MatchExactly);
        // Falls back to 0, the first entry, when the name is missing from a filled list, and to
        // -1, no choice, when the list is empty: with 3 entries min(0, 2) is 0, with none min(0,
        // -1) is -1.
        ChangeSelection(list, at >= 0 ? at : std::min(0, list->count() - 1));
    };
    chooseDefault(categories_, dining::kDefaultCategory);
    chooseDefault(cardTypes_, dining::kDefaultCardType);
}

// Index -1 comes when the choice is cleared; the boxes then keep the last terms, which are not
// stored, as save() insists on a card type.
void MemberRegistrationDialog::cardTypeChosen(int index) {
    if (index < 0 || index >= cardTypeKeys_.size())
        return;
    dining::CardTypeTerms terms;
    bool found = false;
    if (platform::ShownFailure(ReadCardTypeTerms(cardTypeKeys_.at(index), &terms, &found), this) || !found)
        return;
    // A term the card type leaves empty gives no points, no discount, no charge.
    ChangeText(points_, terms.pointsStandard.value_or(db::Money()).text());
    ChangeText(discount_, terms.discount.value_or(db::Rate::Whole(100)).text());
    ChangeText(limit_, terms.chargeLimit.value_or(db::Money()).text());
}

bool MemberRegistrationDialog::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            for (QComboBox *list : {categories_, cardTypes_}) {
                if (watched != list && watched != list->lineEdit() && watched != list->view())
                    continue;
                // With the popup open, Enter takes the highlighted entry; with it closed, Enter
                // checks the typed text. An open popup with nothing highlighted just closes and
                // the choice stays.
                if (list->view()->isVisible()) {
                    if (const QModelIndex current = list->view()->currentIndex(); current.isValid())
                        ChangeSelection(list, current.row());
                    list->hidePopup();
                } else {
                    choose(list, list == categories_ ? QStringLiteral("该会员类型不存在！")
                                                     : QStringLiteral("该卡类型不存在！"));
                }
                // Swallowed even when choose() found no such entry: passed on, the key could reach
                // the dialog's default button.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Brings the current index in line with the text. True means that the text is an entry or is
// empty; empty text is no error here, so a caller that needs a choice must check the index itself,
// as save() does.
bool MemberRegistrationDialog::choose(QComboBox *list, const QString &missing) {
    // What the list shows is what is stored: a typed name must be one of the entries, and choosing
    // it brings its key (and a card type's terms) along.
    const QString typed = list->currentText();
    if (typed.isEmpty()) {
        // Emptying the text does not by itself clear the index, and the old entry's key would
        // still be stored.
        list->setCurrentIndex(-1);
        return true;
    }
    const int at = list->findText(typed, Qt::MatchExactly);
    if (at < 0) {
        platform::ShowMessage(missing, QStringLiteral("信息"), this);
        list->setFocus();
        return false;
    }
    // The index may still stand on the entry chosen before: with card type A chosen and B typed,
    // A's key would otherwise be stored under the name B.
    ChangeSelection(list, at);
    return true;
}

// Must run after choose(): the keys come from the current index, while the card type's name comes
// from the text shown.
dining::NewMember MemberRegistrationDialog::entered() const {
    dining::NewMember m;
    m.name = name_->text();
    m.cardTypeName = cardTypes_->currentIndex() < 0 ? QString() : cardTypes_->currentText();
    m.discount = discount_->text();
    m.pointsStandard = points_->text();
    m.chargeLimit = limit_->text();
    m.phone = phone_->text();
    m.mobile = mobile_->text();
    m.contact = contact_->text();
    // 1900-01-01 is handed on as an empty text, so this one date cannot be entered as a real
    // birthday.
    m.birthday =
        birthday_->date() == kNoDate ? QString() : birthday_->date().toString(QStringLiteral("yyyy-MM-dd"));
    m.email = email_->text();
    m.address = address_->text();
    m.registered = registered_->date().toString(QStringLiteral("yyyy-MM-dd"));
    m.remark = remark_->text();
    // value() gives an empty key for index -1, where at() would be out of range.
    m.cardTypeKey = cardTypeKeys_.value(cardTypes_->currentIndex());
    m.categoryKey = categoryKeys_.value(categories_->currentIndex());
    m.clerkKey = session::CurrentUser().key;
    m.clerkName = session::CurrentUser().name;
    return m;
}

void MemberRegistrationDialog::save() {
    if (name_->text().isEmpty()) {
        platform::ShowMessage(QStringLiteral("会员名称不可为空！"), QStringLiteral("信息"), this);
        name_->setFocus();
        return;
    }
    if (!choose(categories_, QStringLiteral("该会员类型不存在！")) ||
        !choose(cardTypes_, QStringLiteral("该卡类型不存在！")))
        return;
    // The till finds members through their category, the membership desk through their category and
    // card type: a member without either would not be found.
    for (const auto &[list, missing] :
         {std::pair{categories_, kCategoryMissing}, std::pair{cardTypes_, dining::kCardTypeMissing}})
        if (list->currentIndex() < 0) {
            // Catches the empty text that choose() lets pass.
            platform::ShowMessage(missing, QStringLiteral("信息"), this);
            list->setFocus();
            return;
        }
    // Taken once, after the lists are settled: the same values are checked for duplicates, stored
    // and handed back.
    const dining::NewMember member = entered();
    dining::MemberDuplicates duplicates;
    if (platform::ShownFailure(FindDuplicates(member, &duplicates), this))
        return;
    // Without a duplicate it is true and asks nothing. The calls below are joined by ||, so with
    // name and mobile both taken two questions come, and Cancel at the first drops the second and
    // the save.
    const auto goOn = [this](bool duplicate, const QString &question) {
        return !duplicate || platform::AskQuestion(question, QMessageBox::Ok | QMessageBox::Cancel,
                                                   QStringLiteral("信息"), this) == QMessageBox::Ok;
    };
    if (!goOn(duplicates.name, QStringLiteral("会员名称已重复，是否继续？")) ||
        !goOn(duplicates.phone, QStringLiteral("电话号码已重复，是否继续？")) ||
        !goOn(duplicates.mobile, QStringLiteral("手机号码已重复，是否继续？")))
        return;
    QString key;
    if (platform::ShownFailure(InsertMember(member, &key), this))
        return;
    platform::ShowMessage(QStringLiteral("保存成功！"), QStringLiteral("信息"), this);
    dining::TillMember saved;
    // The key comes from the insert; the points standard and the discount are converted from the
    // same texts that were passed to it, so the caller needs no second read.
    saved.key = key;
    saved.name = member.name;
    saved.pointsStandard = dining::PointsStandardOf(member.pointsStandard);
    saved.discount = dining::DiscountOf(member.discount);
    saved_ = saved;
    // accept() hides the window, and exec() ends only once control returns to it, so the follow-up
    // runs with the window out of sight but the object still alive.
    accept();
    if (afterSave_)
        afterSave_(saved);
}

// The right is checked before the window is built. A refusal gives nullopt just like a closed
// window, so the member query that calls this stays open.
std::optional<dining::TillMember> RunMemberRegistration(QWidget *parent) {
    if (!session::Permitted(dining::kAddMemberRight, QStringLiteral("您没有加入会员的权限！"), parent))
        return std::nullopt;
    MemberRegistrationDialog dialog(parent);
    dialog.exec();
    return dialog.saved();
}

} // namespace lumora::frontcounter
