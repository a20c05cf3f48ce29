#include "memberdesk/profiledialogs.h"

#include "db/status.h"
#include "memberdesk/memberform.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "session/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumora::memberdesk {

using platform::NamedBox;
using platform::NamedButton;

namespace {

QDateEdit *datePicker(const QString &name, QWidget *parent) {
    auto *picker = new QDateEdit(QDate::currentDate(), parent);
    picker->setObjectName(name);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return picker;
}

} // namespace

QString ProfileBox(const QString &column) {
    const std::pair<const char *, const char *> boxes[] = {{"hgname", "Text2"},
                                                           {"hgbirthday", "DTPicker2"},
                                                           {"hgjfbz", "Text11"},
                                                           {"hgzkl", "Text10"},
                                                           {"hggz", "Text8"}};
    for (const auto &[field, box] : boxes)
        if (column == QLatin1String(field))
            return QString::fromLatin1(box);
    return QString();
}

MemberDialog::MemberDialog(Mode mode, MemberForm *members, QWidget *parent)
    : QDialog(parent), mode_(mode), members_(members) {
    const bool change = mode == Mode::Change;
    setObjectName(change ? QStringLiteral("frmhuiyuanupdate") : QStringLiteral("frmhuiyuan"));
    setWindowTitle(change ? QStringLiteral("修改会员信息") : QStringLiteral("新建会员"));

    auto *layout = new QVBoxLayout(this);
    auto *profileFrame = new QGroupBox(QStringLiteral("会员档案"), this);
    auto *profileForm = new QFormLayout(profileFrame);
    name_ = NamedBox(QStringLiteral("Text2"), this);
    phone_ = NamedBox(QStringLiteral("Text9"), this);
    mobile_ = NamedBox(QStringLiteral("Text4"), this);
    email_ = NamedBox(QStringLiteral("Text7"), this);
    contact_ = NamedBox(QStringLiteral("Text5"), this);
    birthday_ = datePicker(QStringLiteral("DTPicker2"), this);
    registered_ = datePicker(QStringLiteral("DTPicker1"), this);
    address_ = NamedBox(QStringLiteral("Text6"), this);
    remark_ = NamedBox(QStringLiteral("Text3"), this);
    profileForm->addRow(QStringLiteral("会员名称"), name_);
    profileForm->addRow(QStringLiteral("电话"), phone_);
    profileForm->addRow(QStringLiteral("手机"), mobile_);
    profileForm->addRow(QStringLiteral("电子邮件"), email_);
    profileForm->addRow(QStringLiteral("联系人"), contact_);
    profileForm->addRow(QStringLiteral("生日"), birthday_);
    profileForm->addRow(QStringLiteral("建档日期"), registered_);
    profileForm->addRow(QStringLiteral("地址"), address_);
    profileForm->addRow(QStringLiteral("备注"), remark_);
    layout->addWidget(profileFrame);

    auto *termsFrame = new QGroupBox(QStringLiteral("会员属性"), this);
    auto *termsForm = new QFormLayout(termsFrame);
    category_ = platform::NamedList(QStringLiteral("Combo1"), this);
    categoryKey_ = platform::NamedList(QStringLiteral("Combo2"), this);
    cardType_ = platform::NamedList(QStringLiteral("Combo3"), this);
    cardTypeKey_ = platform::NamedList(QStringLiteral("Combo4"), this);
    categoryKey_->setVisible(false);
    cardTypeKey_->setVisible(false);
    points_ = NamedBox(QStringLiteral("Text11"), this);
    discount_ = NamedBox(QStringLiteral("Text10"), this);
    limit_ = NamedBox(QStringLiteral("Text8"), this);
    balance_ = NamedBox(QStringLiteral("Text13"), this);
    memberPoints_ = NamedBox(QStringLiteral("Text12"), this);
    // The terms are the card type's in a registration; a change may give the member its own. The
    // balance and the points are shown only, and only in a change.
    for (QLineEdit *box : {points_, discount_, limit_})
        box->setReadOnly(!change);
    balance_->setReadOnly(true);
    memberPoints_->setReadOnly(true);
    termsForm->addRow(QStringLiteral("会员类型"), category_);
    termsForm->addRow(QStringLiteral("卡类型"), cardType_);
    termsForm->addRow(change ? QStringLiteral("积分标准（多少元积一分）")
                             : QStringLiteral("积分标准（多少元积1分）"),
                      points_);
    termsForm->addRow(QStringLiteral("折扣率（%）"), discount_);
    termsForm->addRow(QStringLiteral("最大挂帐额度"), limit_);
    if (change) {
        termsForm->addRow(QStringLiteral("余额"), balance_);
        termsForm->addRow(QStringLiteral("积分"), memberPoints_);
        invoice_ = new QCheckBox(QStringLiteral("是否开发票"), this);
        invoice_->setObjectName(QStringLiteral("Check1"));
        termsForm->addRow(invoice_);
    } else {
        balance_->setVisible(false);
        memberPoints_->setVisible(false);
    }
    layout->addWidget(termsFrame);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *saveButton = NamedButton(QStringLiteral("Command2"), QStringLiteral("保存"), this);
    buttons->addWidget(saveButton);
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    if (change) {
        auto *restore = NamedButton(QStringLiteral("Command1"), QStringLiteral("恢复"), this);
        buttons->addWidget(restore);
        connect(restore, &QPushButton::clicked, this, &MemberDialog::Command1_Click);
    }
    auto *quit = NamedButton(QStringLiteral("Command4"), QStringLiteral("退出"), this);
    buttons->addWidget(quit);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    layout->addLayout(buttons);

    connect(category_, &QComboBox::currentIndexChanged, categoryKey_, &QComboBox::setCurrentIndex);
    connect(cardType_, &QComboBox::currentIndexChanged, this, &MemberDialog::chooseCardType);

    // The pick lists, in the database's order; the first entry of each is chosen.
    if (platform::ShownFailure(LoadCategories(&categories_), this))
        return;
    for (const members::PickEntry &e : categories_) {
        category_->addItem(e.name);
        categoryKey_->addItem(e.key);
    }
    if (platform::ShownFailure(LoadCardTypes(&cardTypes_), this))
        return;
    for (const members::PickEntry &e : cardTypes_)
        cardTypeKey_->addItem(e.key);
    const QSignalBlocker quiet(cardType_);
    for (const members::PickEntry &e : cardTypes_)
        cardType_->addItem(e.name);
    if (!cardTypes_.isEmpty()) {
        cardType_->setCurrentIndex(0);
        chooseCardType(0);
    }
}

void MemberDialog::chooseCardType(int index) {
    cardTypeKey_->setCurrentIndex(index);
    if (index < 0)
        return;
    members::CardTypeTerms terms;
    bool found = false;
    if (platform::ShownFailure(ReadCardTypeTerms(cardTypeKey_->currentText(), &terms, &found), this) ||
        !found)
        return;
    points_->setText(terms.pointsStandard);
    discount_->setText(terms.discount);
    limit_->setText(terms.chargeLimit);
}

void MemberDialog::Command1_Click() {
    members::StoredMember m;
    bool found = false;
    if (platform::ShownFailure(ReadMember(hgrfnbr, &m, &found), this) || !found)
        return;
    const members::MemberProfile &p = m.profile;
    name_->setText(p.name);
    phone_->setText(p.phone);
    mobile_->setText(p.mobile);
    email_->setText(p.email);
    contact_->setText(p.contact);
    birthday_->setDate(p.birthday.isValid() ? p.birthday : QDate::currentDate());
    registered_->setDate(p.registered.isValid() ? p.registered : QDate::currentDate());
    address_->setText(p.address);
    remark_->setText(p.remark);
    {
        const QSignalBlocker quietCategory(category_);
        const QSignalBlocker quietType(cardType_);
        int c = categoryKey_->findText(p.categoryKey);
        if (c < 0) {
            category_->addItem(m.categoryName);
            categoryKey_->addItem(p.categoryKey);
            c = categoryKey_->count() - 1;
        }
        category_->setCurrentIndex(c);
        categoryKey_->setCurrentIndex(c);
        int t = cardTypeKey_->findText(p.cardTypeKey);
        if (t < 0) {
            cardType_->addItem(m.cardTypeName);
            cardTypeKey_->addItem(p.cardTypeKey);
            t = cardTypeKey_->count() - 1;
        }
        cardType_->setItemText(t, m.cardTypeName);
        cardType_->setCurrentIndex(t);
        cardTypeKey_->setCurrentIndex(t);
    }
    // The member's own terms, not the card type's current ones.
    points_->setText(p.pointsStandard);
    discount_->setText(p.discount);
    limit_->setText(p.chargeLimit);
    balance_->setText(m.balance);
    memberPoints_->setText(m.points);
    if (invoice_)
        invoice_->setChecked(p.invoice);
}

members::MemberProfile MemberDialog::profile() const {
    members::MemberProfile p;
    p.name = name_->text();
    p.phone = phone_->text();
    p.mobile = mobile_->text();
    p.email = email_->text();
    p.contact = contact_->text();
    p.address = address_->text();
    p.remark = remark_->text();
    p.birthday = birthday_->date();
    p.registered = registered_->date();
    p.categoryKey = categoryKey_->currentText();
    p.cardTypeKey = cardTypeKey_->currentText();
    p.cardTypeName = cardType_->currentText();
    p.pointsStandard = points_->text();
    p.discount = discount_->text();
    p.chargeLimit = limit_->text();
    p.invoice = invoice_ && invoice_->isChecked();
    return p;
}

bool MemberDialog::save() {
    const members::MemberProfile p = profile();
    QString badColumn;
    if (const QString refusal = CheckProfile(p, &badColumn); !refusal.isEmpty()) {
        platform::ShowMessage(refusal, QStringLiteral("信息"), this);
        if (auto *box = findChild<QWidget *>(ProfileBox(badColumn)))
            box->setFocus();
        return false;
    }
    QString key;
    const db::Outcome out = mode_ == Mode::New ? InsertMember(p, session::CurrentUser(), &key)
                                               : UpdateMember(hgrfnbr, p, session::CurrentUser());
    if (platform::ShownFailure(out.status, this))
        return false;
    platform::ShowMessage(QStringLiteral("保存成功！"), QStringLiteral("信息"), this);
    if (members_)
        members_->Command5_Click();
    if (mode_ == Mode::Change)
        accept();
    return true;
}

} // namespace lumora::memberdesk
