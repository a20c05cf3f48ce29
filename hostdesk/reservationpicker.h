#pragma once
// 预定选台, the reservation table picker, modeless: a table of the main window's layout scheme for
// a member's reservation, handed to the reservation form 预订单.
#include <QDialog>
#include <QElapsedTimer>
#include <QString>

class QComboBox;
class QListWidget;
class QListWidgetItem;
class QWidget;

namespace lumora::hostdesk {

// Shows the picker modeless over parent for the member memberKey (empty: no member yet).
void ShowReservationPicker(const QString &memberKey, QWidget *parent);
// Closes the picker when one is open (the reservation form after a save).
void CloseReservationPicker();

class ReservationPicker : public QDialog {
    Q_OBJECT
public:
    explicit ReservationPicker(QWidget *parent = nullptr);

    QString memberKey; // hgrfnbr of the member the reservation is for

    // What every activation does: the schemes read again, the main window's scheme chosen, its
    // tables listed and the first one selected.
    void activate();
    // Lists the tables of the scheme the hidden key list shows; selects the first, or nothing
    // when the scheme has none.
    void shuaxin();
    // "确认" (also a double-click on a table): the reservation form for the selected table and the
    // member, shown modeless.
    void confirm();

    const QString &selectedTableKey() const { return tableKey_; }
    const QString &selectedTableNumber() const { return tableNumber_; }
    QListWidget *tables() const { return tables_; }

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void select(QListWidgetItem *item);

    QComboBox *names_; // Combo1
    QComboBox *keys_;  // Combo2, hidden
    QListWidget *tables_;
    QString tableKey_, tableNumber_;
    // The table pressed on while the picker was not the active window: that press activates the
    // picker, whose activation lists the tables anew under the mouse, and the click would be lost.
    QString pressedInactive_;
    QElapsedTimer pressedInactiveAt_;
    // A failure shown by an activation: the picker's activation when its box closes reads nothing
    // again, so a database that is down shows its status once, not in an endless round.
    bool failureShown_ = false;
};

// The picker shown now, or nullptr.
ReservationPicker *OpenReservationPicker();

} // namespace lumora::hostdesk
