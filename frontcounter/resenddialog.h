#pragma once
// The resend dialog "重送厨" (frmchongsongchu): where the chosen lines' tickets go once more —
// "传菜部和厨房", "传菜部" or "厨房" — and "确认" resends them (resend.h). After a failure it stays
// open with its choice.
#include "dining/kitchenrouter.h"
#include "frontcounter/billactions.h"

#include <QDialog>
#include <QStringList>

class QRadioButton;

namespace lumora::frontcounter {

class ResendDialog : public QDialog {
    Q_OBJECT
public:
    explicit ResendDialog(QWidget *parent = nullptr);

    // What the bill window hands over before showing the dialog.
    void setLines(const QString &billKey, const QString &tableKey, const QStringList &lineKeys);

    // "确认".
    void cmdOK_Click();

    dining::KitchenReach choice() const;
    // The bill was found closed at "确认": the bill window closes too.
    bool billClosed() const { return billClosed_; }

private:
    QString billKey_, tableKey_;
    QStringList lineKeys_;
    QRadioButton *both_;     // Option1
    QRadioButton *stations_; // Option2
    QRadioButton *kitchens_; // Option3
    bool billClosed_ = false;
};

// Opens the dialog fresh and modally over parent; Close when the bill was found closed, else Reload.
AfterAction RunResendDialog(const QString &billKey, const QString &tableKey, const QStringList &lineKeys,
                            QWidget *parent);

} // namespace lumora::frontcounter
