#pragma once
// The member query 会员查询 of the till: members by category, part of the name or contact person,
// part of a card number and part of the phone or mobile, newest registration first; "确认" hands the
// current member to the checkout window, "新建" leads to the registration.
#include "dining/tillmembers.h"

#include <QDialog>
#include <QStringList>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace lumora::platform {
class ListGrid;
}

namespace lumora::frontcounter {

inline const QString kAllMemberCategories = QStringLiteral("--全部--");

class MemberQueryDialog : public QDialog {
    Q_OBJECT
public:
    explicit MemberQueryDialog(QWidget *parent = nullptr);

    // nullopt: cancelled; a member that clears(): "确认" without a current member.
    const std::optional<dining::TillMember> &chosen() const { return chosen_; }

    void search();

private:
    void categoryChosen(int index);
    void addMember();
    void confirm();

    QComboBox *categories_;
    QStringList categoryKeys_; // Combo2: one key per entry of Combo1, "--全部--" first
    QLineEdit *name_;
    QLineEdit *card_;
    QLineEdit *phone_;
    QLabel *count_;
    platform::ListGrid *grid_;
    bool loaded_ = false;
    std::optional<dining::TillMember> chosen_;
};

// "查询" opened modally: the member chosen; nullopt when the cashier cancelled and the bill keeps
// its member; a member that clears() when the bill loses its member.
std::optional<dining::TillMember> RunMemberQuery(QWidget *parent);

} // namespace lumora::frontcounter
