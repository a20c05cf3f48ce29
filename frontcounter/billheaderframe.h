#pragma once
// The frame "帐单信息" of the bill window (点菜窗): the bill's header boxes, the totals, the discount
// rate with its three level lists and the spinner, and the behaviour of its boxes. The statements
// live in billheader.h.
//
// The boxes follow one rule (boxchange.h): a change the frame makes to a box or a list runs the same
// handling as a user's, and writing the value a box or a list already holds runs nothing. So the
// reload that writes the bill's stored rate into the rate box applies that rate only when the box
// showed another, and the chain box → lists → box ends by itself.
//
// Call loadLevels() before the first loadHeader(): a level chosen before the frame knows its bill
// writes nothing.
#include "db/decimal.h"
#include "frontcounter/billactions.h"

#include <QString>
#include <QWidget>
#include <functional>

class QComboBox;
class QLineEdit;
class QToolButton;

namespace lumora::frontcounter {

// The frame "帐单信息" of the bill window: Text10, Text1, Text2, Text3, Text6, Text8, Text4, Text7,
// Text5, Text11, Text12, Combo3, Combo6, Combo4, UpDown1, with their labels, and the behaviour of
// its boxes (header edits, bill discount).
//
// The reception desk's frame (HeaderStyle::Reception) is "Frame1" with Text1 to Text10 only: no
// discount, Text5 the total of the lines, the order-taker box filled from the waiter, and guests a
// whole number above 0.
enum class HeaderStyle { CashDesk, Reception };

class BillHeaderFrame : public QWidget {
    Q_OBJECT
public:
    explicit BillHeaderFrame(QWidget *parent = nullptr);
    BillHeaderFrame(HeaderStyle style, QWidget *parent);
    // Set-up: the discount levels of kovarin_zkl into the three lists; "OK" or the status text.
    QString loadLevels();
    // Fills the boxes from the bill's header (the window has checked its state) and shows the
    // table number; the order-taker box takes the signed-in user's name when empty.
    QString loadHeader(const QString &billKey, const QString &tableNumber);
    void setTotals(db::Money before, db::Money after); // Text5, Text11 as "#0.00"
    QString orderTaker() const;                        // Text7, trimmed
    QString remark() const;                            // Text6, as typed
    // How the frame's actions learn the bill and the chosen rows.
    void setContext(std::function<BillContext()> context);
signals:
    // An edit or a discount went through (Reload) or found the bill closed (Close).
    void actionDone(AfterAction after);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyRate(const QString &text);
    void chooseLevel(int position);
    void stepRate(int step);
    void saveGuests();
    void saveWaiter();
    void saveRemark();
    void completeOrderTaker();
    // Whether a write of the header went through: a bill closed meanwhile is told and the window
    // closed, any other failure is shown.
    bool written(const QString &status);
    void finish(AfterAction after);
    QWidget *messageParent() const;

    void buildCashDesk();
    void buildReception();

    HeaderStyle style_;
    std::function<BillContext()> context_;
    QString billKey_;
    bool loading_ = false;
    QLineEdit *billKeyBox_; // Text10
    QLineEdit *table_;      // Text1
    QLineEdit *guests_;     // Text2
    QLineEdit *waiter_;     // Text3
    QLineEdit *remark_;     // Text6
    QLineEdit *openedAt_;   // Text8
    QLineEdit *opener_;     // Text4
    QLineEdit *orderTaker_; // Text7
    QLineEdit *before_;     // Text5
    // The discount boxes, null in the reception's frame.
    QLineEdit *after_ = nullptr;       // Text11
    QLineEdit *rate_ = nullptr;        // Text12
    QComboBox *levelNames_ = nullptr;  // Combo3
    QComboBox *levelValues_ = nullptr; // Combo6
    QComboBox *levelKeys_ = nullptr;   // Combo4
    QWidget *spinner_ = nullptr;       // UpDown1
    QToolButton *stepUp_ = nullptr;
    QToolButton *stepDown_ = nullptr;
};

} // namespace lumora::frontcounter
