#pragma once
// 预订单, the reservation form, modeless: one table and one member for a reservation, with the guests,
// the expected arrival, the waiter and a remark. "确认" saves the reservation and its ticket,
// "确认并点菜" saves it and orders for it in the reception bill window. The statements are in
// reservationrecords.h.
#include <QDialog>
#include <QString>

class QDateEdit;
class QLineEdit;
class QTimeEdit;

namespace lumora::hostdesk {

class ReservationForm : public QDialog {
    Q_OBJECT
public:
    explicit ReservationForm(QWidget *parent = nullptr);

    // Set by the opener before loadtaiwei and loadhuiyuan.
    QString tableKey;
    QString tableNumber;
    QString memberKey;
    QString memberName;
    QString mobile;
    QString address;
    QString telephone;
    QString contact;
    QString note;
    QString reservationKey; // empty: a new reservation

    // Reads the table of tableKey into the table boxes (number, seats, its waiter as the default).
    void loadtaiwei();
    // Copies the member fields into the member boxes.
    void loadhuiyuan();

    // "会员查询": the member of the reservation, chosen in the till's member query.
    void chooseMember();
    // "确认": saves; on success shows "预定成功！" and closes the picker and itself. False when the
    // save was refused or failed (shown, nothing written).
    bool save();
    // "确认并点菜": needs the right to order for a reservation; saves as "确认" does, then orders for
    // the new reservation in the reception bill window and closes itself once that has closed.
    void saveAndOrder();

    // The arrival the boxes show, "yyyy-MM-dd HH:mm:ss".
    QString arrival() const;

private:
    bool write(QString *billKey);

    QLineEdit *number_;    // Text1
    QLineEdit *seats_;     // Text2
    QLineEdit *name_;      // Text3
    QLineEdit *mobile_;    // Text4
    QLineEdit *telephone_; // Text5
    QLineEdit *address_;   // Text6
    QLineEdit *contact_;   // Text7
    QLineEdit *note_;      // Text12
    QLineEdit *guests_;    // Text8
    QLineEdit *waiter_;    // Text9
    QLineEdit *remark_;    // Text10
    QDateEdit *date_;      // DTPicker1
    QTimeEdit *time_;      // DTPicker2
};

// Closes a loaded form and makes a fresh one over parent (deleted when it closes), not yet shown:
// the opener sets its fields, runs loadtaiwei and loadhuiyuan and shows it.
ReservationForm *NewReservationForm(QWidget *parent);
// The form loaded now, or nullptr.
ReservationForm *LoadedReservationForm();

} // namespace lumora::hostdesk
