#pragma once
// The card window 会员刷卡 and the password window 会员密码 of the till: a card number typed or
// swiped (a reader types it with Enter), the card's password when it has one, and the member list
// when several active cards carry the number.
#include "dining/tillmembers.h"

#include <QDialog>
#include <QString>
#include <optional>

class QLineEdit;

namespace lumora::frontcounter {

class MemberCardDialog : public QDialog {
    Q_OBJECT
public:
    explicit MemberCardDialog(QWidget *parent = nullptr);
    // nullopt: nothing to hand over; a member that clears(): the card was not found.
    const std::optional<dining::TillMember> &chosen() const { return chosen_; }

private:
    void enter();

    QLineEdit *number_;
    std::optional<dining::TillMember> chosen_;
};

class MemberPasswordDialog : public QDialog {
    Q_OBJECT
public:
    // memberKey: only that member's cards count (the list asks the password of the member chosen
    // there); empty: every active card of the number.
    MemberPasswordDialog(const QString &cardNumber, const QString &memberKey = {}, QWidget *parent = nullptr);
    // nullopt: closed before any answer; a member that clears(): the last password was wrong.
    const std::optional<dining::TillMember> &chosen() const { return chosen_; }

private:
    void enter();

    QString cardNumber_;
    QString memberKey_;
    QLineEdit *password_;
    std::optional<dining::TillMember> chosen_;
};

// "刷卡" (card, password, list) opened modally: the member chosen; nullopt when the cashier
// cancelled and the bill keeps its member; a member that clears() when the bill loses its member.
std::optional<dining::TillMember> RunMemberCard(QWidget *parent);

} // namespace lumora::frontcounter
