#pragma once
// The gift reason dialog "赠送原因": gives one line of the bill a gift reason. It writes the mark
// itself (gifts.h); the focus starts on "确认", so Enter at once gives the first reason.
#include "dining/gifts.h"
#include "dining/lineedits.h"

#include <QDialog>
#include <QString>
#include <QVector>

class QComboBox;
class QLineEdit;

namespace lumora::frontcounter {

class GiftDialog : public QDialog {
    Q_OBJECT
public:
    // Reads the gift reasons (a failed read is shown and leaves the list empty).
    explicit GiftDialog(QWidget *parent = nullptr);
    void setLine(const QString &billKey, const QString &lineKey, const QString &itemName,
                 const dining::Authoriser &authoriser,
                 dining::GiftAmounts amounts = dining::GiftAmounts::Kept);

private:
    void confirm();

    QString billKey_;
    QString lineKey_;
    dining::Authoriser authoriser_;
    dining::GiftAmounts amounts_ = dining::GiftAmounts::Kept;
    QVector<dining::LineReason> reasons_;
    QLineEdit *name_;
    QComboBox *reasonNames_;
    QComboBox *reasonKeys_;
};

// Shows the dialog fresh and modally over parent; answers how it ended.
dining::LineDialogEnd RunGiftDialog(const QString &billKey, const QString &lineKey, const QString &itemName,
                                    const dining::Authoriser &authoriser, QWidget *parent,
                                    dining::GiftAmounts amounts = dining::GiftAmounts::Kept);

} // namespace lumora::frontcounter
