#pragma once
// The two member dialogs: "新建会员" (frmhuiyuan) registers members, "修改会员信息"
// (frmhuiyuanupdate) changes one. Both pick a category and a card type, and choosing a card type
// copies its terms into the member. The change dialog shows the balance and the points but never
// writes them: they move only through top-ups, repayments and point exchanges.
#include "members/members.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

namespace lumora::memberdesk {

class MemberForm;

// The box of the dialogs that holds a column CheckProfile names ("Text2" for hgname), "" for none.
QString ProfileBox(const QString &column);

class MemberDialog : public QDialog {
    Q_OBJECT
public:
    enum class Mode { New, Change };
    // Builds the dialog and fills its pick lists; members is the window whose list a save re-reads.
    MemberDialog(Mode mode, MemberForm *members, QWidget *parent = nullptr);

    // The change dialog's member; Command1_Click ("恢复") reads it into the boxes.
    QString hgrfnbr;
    void Command1_Click();

    // "保存": answers whether something was written.
    bool save();

private:
    void chooseCardType(int index);
    members::MemberProfile profile() const;

    Mode mode_;
    MemberForm *members_;
    QVector<members::PickEntry> categories_, cardTypes_;
    QLineEdit *name_, *phone_, *mobile_, *email_, *contact_, *address_, *remark_;
    QDateEdit *birthday_, *registered_;
    QComboBox *category_, *categoryKey_, *cardType_, *cardTypeKey_;
    QLineEdit *points_, *discount_, *limit_, *balance_, *memberPoints_;
    QCheckBox *invoice_ = nullptr;
};

} // namespace lumora::memberdesk
