#pragma once
// The member registration frmhuiyuan ("新建会员") of the till: the member's particulars, a category
// and a card type (which gives the points standard, the discount and the charge limit); "保存" writes
// the member and puts it on the bill being settled. No card is issued here. A member is saved only
// with a category (the till's lookups find members through it) and a card type (the membership desk
// lists it by both); Enter in a list chooses there and never saves.
#include "dining/tillmembers.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <optional>

class QComboBox;
class QDateEdit;
class QLineEdit;

namespace lumora::frontcounter {

inline const QString kCategoryMissing = QStringLiteral("会员类型不可为空！");

// How another desk opens the same registration: its own form name and caption, a telephone number
// to start with, and what follows a successful save (run once the dialog has closed).
struct RegistrationSetup {
    QString objectName = QStringLiteral("frmhuiyuan");
    QString caption = QStringLiteral("新建会员");
    QString phone; // put into Text9
    std::function<void(const dining::TillMember &saved)> afterSave;
};

class MemberRegistrationDialog : public QDialog {
    Q_OBJECT
public:
    explicit MemberRegistrationDialog(QWidget *parent = nullptr);
    explicit MemberRegistrationDialog(const RegistrationSetup &setup, QWidget *parent = nullptr);

    // The member saved; nullopt until a save succeeded.
    const std::optional<dining::TillMember> &saved() const { return saved_; }

    // The particulars as they stand (the keys of the chosen category and card type included).
    dining::NewMember entered() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void load();
    void cardTypeChosen(int index);
    bool choose(QComboBox *list, const QString &missing);
    void save();

    QLineEdit *name_, *phone_, *mobile_, *email_, *contact_, *address_, *remark_;
    QDateEdit *birthday_, *registered_;
    QComboBox *categories_, *cardTypes_;
    QStringList categoryKeys_, cardTypeKeys_; // Combo2 and Combo4
    QLineEdit *points_, *discount_, *limit_;
    std::optional<dining::TillMember> saved_;
    std::function<void(const dining::TillMember &saved)> afterSave_;
};

// "新建" opened modally: the member saved; nullopt when the cashier cancelled and the bill keeps its
// member. It checks the right rt000128 of the signed-in user itself ("您没有加入会员的权限！").
std::optional<dining::TillMember> RunMemberRegistration(QWidget *parent);

} // namespace lumora::frontcounter
