#pragma once
// The table-sharing window 拼台: the sixteen seats of one table as large icons, each "正用" or
// "空台", and what the cashier does with a seat's bill: enter it (or open a bill on a free seat),
// check it out, move it, merge another bill into it, print its order list or its pre-bill.
//
// Every command reads the chosen seat's bill again just before it acts, so a bill closed or opened
// elsewhere since the seats were shown is never acted on by a stale key.
#include <QDialog>
#include <QIcon>
#include <QString>

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace lumora::frontcounter {

// The large-icon picture of a table or seat state ("空台", "正用", "清扫", "维修", "预订").
QIcon TableStatePicture(const QString &state);

// Item roles of the seat and table lists: the table key (the item's tag) and the picture's state.
inline constexpr int kTagRole = Qt::UserRole;
inline constexpr int kPictureRole = Qt::UserRole + 1;

class SharingWindow : public QDialog {
    Q_OBJECT
public:
    SharingWindow(const QString &tableKey, QWidget *parent = nullptr);

    // Fills the seats of the table and chooses the first.
    void xianshi();

    const QString &seatNumber() const { return seatNumber_; }
    const QString &billKey() const { return billKey_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void choose(QListWidgetItem *item);
    // The chosen seat's open bill as it stands now; false when the read failed (shown).
    bool readChosenBill();
    // Asks before going into a bill another window has open; false when the user declines or the
    // read failed.
    bool mayEnter();
    void enterSeat();
    void checkout();
    void moveOrMerge(bool merge);
    void printOrderList();
    void printPreBill();

    QString tableKey_, seatNumber_, billKey_;
    QListWidget *seats_; // ListView1
};

// Opens 拼台 on the table modally over parent and returns when it has closed.
void RunSharingWindow(const QString &tableKey, QWidget *parent);

} // namespace lumora::frontcounter
