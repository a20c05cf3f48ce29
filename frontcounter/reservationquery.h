#pragma once
// The reservation window 预定查询窗 ("预定查询") of the cash desk and its cancel dialog 退订原因
// ("取消预定"). The window lists the reservations of a time window on their arrival, of one table
// or all, by remark and by booking name; from the current row it takes the reservation to its table
// ("开台"), orders for it in the bill window ("帐单"), cancels it or every listed one ("取消",
// "批量取消") and queues its prints ("打印总菜单", "打印分菜单", "打印预定单"). The statements are
// in reservations.h.
#include "platform/listgrid.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;

namespace lumora::frontcounter {

class ReservationQueryWindow : public QDialog {
    Q_OBJECT
public:
    // Builds the window with its defaults: the business day that starts today (today 5:00:00 to
    // tomorrow 4:59:59), every table, no remark or name; fills the table list and runs the query.
    explicit ReservationQueryWindow(QWidget *parent = nullptr);

    // "查询": runs the query with the filters shown and refills the list and its count; a failed
    // query shows its status and leaves the list as it was.
    void Command1_Click();

    const platform::ListGrid &list() const { return *grid_; }

private:
    void load();
    void takeToTable();       // Command10 "开台"
    void orderForIt();        // Command2 "帐单"
    void cancel(bool all);    // Command5 "取消", Command6 "批量取消"
    void printOrderList();    // Command7
    void printSplitTickets(); // Command8
    void printTicket();       // Command9
    bool allowed(const QString &right, const QString &refusal);
    QString current(int column) const;

    QDateEdit *startDate_;     // DTPicker1
    QTimeEdit *startTime_;     // DTPicker2
    QDateEdit *endDate_;       // DTPicker3
    QTimeEdit *endTime_;       // DTPicker4
    QComboBox *tables_;        // Combo1: table numbers
    QComboBox *tableKeys_;     // Combo2: hidden, the keys at the same positions
    QLineEdit *remark_;        // Text1
    QLineEdit *name_;          // Text9
    QLabel *count_;            // Label6
    platform::ListGrid *grid_; // DataGrid1
};

// 退订原因: the reason of a cancel. It cancels the bills it was given (the current reservation,
// or every listed one) with the reason typed; it closes when they are cancelled and stays open on
// a refusal or a failure, which it shows.
class CancelReasonDialog : public QDialog {
    Q_OBJECT
public:
    CancelReasonDialog(const QStringList &billKeys, bool batch, QWidget *parent = nullptr);

    // "确认".
    void Command1_Click();

private:
    QStringList billKeys_;
    bool batch_;
    QLineEdit *reason_; // Text1
};

// Opens the reservation window fresh and modally over parent; returns when it has closed.
void RunReservationQuery(QWidget *parent);

} // namespace lumora::frontcounter
