#pragma once
// The open-table dialog 订单 ("开台"): the table, the guests, the waiter and a remark of a new bill.
// The table map and the table-sharing window drive it without showing it (OpenTable): the table
// handed, loadtaiwei fills the fields with the table's defaults, Command1_Click opens the bill,
// rebuilds the map and shows the bill window on it.
#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace lumora::frontcounter {

class OpenTableDialog : public QDialog {
    Q_OBJECT
public:
    explicit OpenTableDialog(QWidget *parent = nullptr);

    // The table and the number the bill is to stand under (the table's own number or a seat).
    void setTable(const QString &tableKey, const QString &tableNumber);
    // Fills the fields: the number, the table's seat count as guests, the signed-in user as waiter.
    void loadtaiwei();
    // The confirm operation "确认": answers whether a bill was opened (its window has been shown
    // and has closed by then).
    bool Command1_Click();

private:
    void lookUpWaiter();
    QWidget *messageParent();

    QString tableKey_, tableNumber_, billKey_;
    QLineEdit *table_;   // Text1
    QLineEdit *guests_;  // Text2
    QLineEdit *waiter_;  // Text3
    QLineEdit *remark_;  // Text6
    QPushButton *ok_;    // Command1
    QPushButton *close_; // Command2
};

// Opens a bill on the table under tableNumber without showing the dialog, as the map and the
// sharing window do; answers whether a bill was opened.
bool OpenTable(const QString &tableKey, const QString &tableNumber, QWidget *parent);

} // namespace lumora::frontcounter
