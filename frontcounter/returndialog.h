#pragma once
// The return dialog "退菜": how much of one saved line goes back, and why. It writes the return and
// queues its ticket itself (returns.h) and closes only when both went through.
#include "dining/lineedits.h"
#include "dining/returns.h"

#include <QDialog>
#include <QString>
#include <QVector>

class QComboBox;
class QLineEdit;

namespace lumora::frontcounter {

class ReturnDialog : public QDialog {
    Q_OBJECT
public:
    // Reads the return reasons (a failed read is shown and leaves the list empty).
    explicit ReturnDialog(QWidget *parent = nullptr);

    // The bill, its table, the line, the quantities it was shown with, the order-taker's name for a
    // returned part and who let the return through; the boxes start with the line's quantities.
    void setLine(const dining::ReturnRequest &line, const QString &itemName,
                 const dining::Authoriser &authoriser);

private:
    void confirm();

    dining::ReturnRequest line_;
    dining::Authoriser authoriser_;
    QVector<dining::LineReason> reasons_;
    QLineEdit *name_;
    QLineEdit *quantity_;
    QLineEdit *quantity2_;
    QComboBox *reasonNames_;
    QComboBox *reasonKeys_;
};

// Shows the dialog fresh and modally over parent; answers how it ended.
dining::LineDialogEnd RunReturnDialog(const dining::ReturnRequest &line, const QString &itemName,
                                      const dining::Authoriser &authoriser, QWidget *parent);

} // namespace lumora::frontcounter
