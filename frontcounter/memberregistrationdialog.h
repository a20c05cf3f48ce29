#pragma once
// The member registration frmhuiyuan ("新建会员") of the till: the member's particulars, a category
// and a card type (which gives the points standard, the discount and the charge limit); "保存" writes
// the member and puts it on the bill being settled. No card is issued here.
#include "frontcounter/tillmembers.h"

#include <QDialog>
#include <QStringList>
#include <optional>

class QComboBox;
class QDateEdit;
class QLineEdit;

namespace lumora::frontcounter {

class MemberRegistrationDialog : public QDialog {
    Q_OBJECT
public:
    explicit MemberRegistrationDialog(QWidget *parent = nullptr);

    // The member saved; nullopt until a save succeeded.
    const std::optional<TillMember> &saved() const { return saved_; }

    // The particulars as they stand (the keys of the chosen category and card type included).
    NewMember entered() const;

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
    std::optional<TillMember> saved_;
};

} // namespace lumora::frontcounter
