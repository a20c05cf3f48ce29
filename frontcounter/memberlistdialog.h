#pragma once
// The member list 会员列表: the members holding an active card of one number, for the cashier to
// pick from when the number is not unique. "确认" takes the current member; it comes as identified
// by card when its card there has no password, or its password was typed (before, or now).
#include "dining/tillmembers.h"
#include "platform/recordsetmodel.h"

#include <QDialog>
#include <QString>
#include <QVector>
#include <optional>

class QLabel;

namespace lumora::platform {
class ListGrid;
}

namespace lumora::frontcounter {

class MemberListDialog : public QDialog {
    Q_OBJECT
public:
    explicit MemberListDialog(QWidget *parent = nullptr);

    // Lists the members of cards (all with the number cardNumber); passwordChecked: the password of
    // each of these cards has been typed. A failed read is shown and leaves the list empty.
    void fill(const QString &cardNumber, const QVector<dining::TillCard> &cards, bool passwordChecked);

    // nullopt: nothing to hand over; a member that clears(): "确认" found no current row.
    const std::optional<dining::TillMember> &chosen() const { return chosen_; }

private:
    void confirm();

    platform::ListGrid *grid_;
    QLabel *count_;
    QString cardNumber_;
    QVector<dining::TillCard> cards_;
    bool passwordChecked_ = false;
    std::optional<dining::TillMember> chosen_;
};

// The columns of the member list and the member query (captions and widths in twips, 0 hides).
QVector<platform::GridColumn> MemberGridColumns(bool query);

} // namespace lumora::frontcounter
