/*
 * Identifies a member at the till from a card number in up to three steps: the number is looked
 * up, a password is asked, and a list is shown when several cards fit. Enter in the masked box
 * drives both windows, since neither has a button. They return their result through chosen(), not
 * through the result of exec(): no value means no answer, and a default member means the bill
 * loses its member. The password window is also opened from the member list, then with a member
 * key.
 */
#include "frontcounter/membercarddialog.h"

#include "frontcounter/memberlistdialog.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/recordsetmodel.h"

#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace lumora::frontcounter {

namespace {

QRect twips(int left, int top, int width, int height) {
    const int t = platform::kTwipsPerPixel;
    return {left / t, top / t, width / t, height / t};
}

// The frame both windows share: a label and a masked box, Enter acting.
QLineEdit *setUpWindow(QDialog *dialog, const QString &name, const QString &caption, const QString &label,
                       QRect labelAt, QRect boxAt) {
    dialog->setObjectName(name);
    dialog->setWindowTitle(caption);
    dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog->setFixedSize(4785 / platform::kTwipsPerPixel, 1020 / platform::kTwipsPerPixel);
    platform::NamedLabel(QStringLiteral("Label1"), label, dialog)->setGeometry(labelAt);
    QLineEdit *box = platform::NamedBox(QStringLiteral("Text1"), dialog);
    box->setGeometry(boxAt);
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // "*"
    box->setFocus();
    return box;
}

std::optional<dining::TillMember> chooseFromList(const QString &cardNumber,
                                                 const QVector<dining::TillCard> &cards, bool passwordChecked,
                                                 QWidget *parent) {
    MemberListDialog list(parent);
    list.fill(cardNumber, cards, passwordChecked);
    list.exec();
    return list.chosen();
}

} // namespace

MemberCardDialog::MemberCardDialog(QWidget *parent) : QDialog(parent) {
    number_ = setUpWindow(this, QStringLiteral("会员刷卡"), QStringLiteral("请刷会员卡"),
                          QStringLiteral("会员卡号"), twips(300, 300, 735, 255), twips(1080, 300, 3255, 270));
    connect(number_, &QLineEdit::returnPressed, this, &MemberCardDialog::enter);
}

void MemberCardDialog::enter() {
    const QString number = number_->text();
    if (number.trimmed().isEmpty()) {
        platform::ShowMessage(QStringLiteral("会员卡号不可为空！"), QStringLiteral("信息"), this);
        number_->setFocus();
        return;
    }
    QVector<dining::TillCard> cards;
    if (platform::ShownFailure(FindActiveCards(number, &cards), this))
        return;
    if (cards.isEmpty()) {
        platform::ShowMessage(QStringLiteral("该卡号不存在！"), QStringLiteral("信息"), this);
        // An optional that holds a default member differs from nullopt: it reports the card as not
        // found instead of leaving the caller's member alone.
        chosen_ = dining::TillMember{};
    } else if (cards.size() == 1 && !cards.first().hasPassword) {
        chosen_ = MemberByCard(cards.first());
    } else if (cards.size() == 1) {
        MemberPasswordDialog password(number, {}, this);
        password.exec();
        // The password window's answer is taken over as it is, so closing it unanswered leaves
        // nullopt, while closing it after a wrong password hands over the clearing member.
        chosen_ = password.chosen();
    } else {
        chosen_ = chooseFromList(number, cards, false, this);
    }
    accept();
}

MemberPasswordDialog::MemberPasswordDialog(const QString &cardNumber, const QString &memberKey,
                                           QWidget *parent)
    : QDialog(parent), cardNumber_(cardNumber), memberKey_(memberKey) {
    password_ =
        setUpWindow(this, QStringLiteral("会员密码"), QStringLiteral("请输入密码"),
                    QStringLiteral("请输入密码"), twips(300, 300, 975, 255), twips(1320, 300, 3015, 270));
    connect(password_, &QLineEdit::returnPressed, this, &MemberPasswordDialog::enter);
}

void MemberPasswordDialog::enter() {
    if (const qint64 wait = dining::CardPasswordWaitMs(cardNumber_); wait > 0) {
        // The wait is rounded up to whole seconds: 1 ms shows 1 and 1500 ms shows 2, so the
        // message never says 0.
        platform::ShowMessage(QStringLiteral("密码多次不正确，请 %1 秒后再试").arg((wait + 999) / 1000),
                              QStringLiteral("信息"), this);
        return;
    }
    QVector<dining::TillCard> cards;
    if (platform::ShownFailure(CheckCardPassword(cardNumber_, password_->text(), &cards), this))
        return;
    // Must run before the outcome is noted: a password that fits only another member's card of the
    // same number then counts as wrong.
    if (!memberKey_.isEmpty())
        cards.erase(std::remove_if(cards.begin(), cards.end(),
                                   [this](const dining::TillCard &c) { return c.member.key != memberKey_; }),
                    cards.end());
    // Reached only after a completed check, so a failed read is not noted as a wrong password.
    dining::NoteCardPassword(cardNumber_, !cards.isEmpty());
    if (cards.isEmpty()) {
        platform::ShowMessage(QStringLiteral("密码不正确！"), QStringLiteral("信息"), this);
        chosen_ = dining::TillMember{};
        return;
    }
    // With a member key, several remaining cards all belong to that member, so the first one will
    // do and no list is needed.
    if (cards.size() == 1 || !memberKey_.isEmpty()) {
        chosen_ = MemberByCard(cards.first());
    } else if (auto listed = chooseFromList(cardNumber_, cards, true, this)) {
        chosen_ = listed; // closed without a choice: an earlier wrong password's clearing stands
    }
    accept();
}

std::optional<dining::TillMember> RunMemberCard(QWidget *parent) {
    MemberCardDialog dialog(parent);
    dialog.exec();
    return dialog.chosen();
}

} // namespace lumora::frontcounter
