#pragma once
// "会员卡管理" (frmhyk): the cards of one member, their issue, change and delete. The statements
// are in cards.h; a password typed here is never shown again.
#include "members/cards.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace lumora::platform {
class ListGrid;
}

namespace lumora::memberdesk {

class CardForm : public QDialog {
    Q_OBJECT
public:
    explicit CardForm(QWidget *parent = nullptr);

    QString hgrfnbr, hgname; // the member
    // Shows the member's name and lists the member's cards.
    void refreshrecord();

private:
    void copyRow(int row);
    void newCard();
    void save();
    void remove();

    platform::ListGrid *grid_;
    QLabel *count_;
    QLineEdit *memberName_, *password_, *number_, *remark_, *key_;
    QDateEdit *issued_;
    QComboBox *state_;
};

} // namespace lumora::memberdesk
