#pragma once
// The bill window 点菜窗 of the cash desk: the bill's lines, ordering by quick entry, by category
// and by the item browser, the header frame, and the buttons of every action on the bill.
//
// The window works on one bill from its loading (loaddingdan) to its closing. While it is open the
// bill carries udczflag "是". Each button hands its action a BillContext built from the window and
// then reloads or closes as the action answers. Closing, whatever starts it, marks the bill "否"
// (only when this window marked it "是") and asks about the lines still unsaved; declining takes back
// (with the setting "退出帐单时是否删除未存单的商品") only the unsaved lines this window added, never
// those another station orders on the bill meanwhile. A save first checks that every line the grid
// shows is still on the bill, and names those deleted meanwhile instead of saving.
//
// The desk a window serves is data (BillWindowProfile): its buttons with their captions and actions,
// the line grid's columns, the function keys, the buttons a reservation disables, the header frame,
// the layout and what an add says. The cash desk's profile is CashDeskBillWindow(); the reception
// desk builds its own over the same window.
#include "dining/billlines.h"
#include "dining/itembrowser.h"
#include "frontcounter/billactions.h"
#include "frontcounter/billheaderframe.h"
#include "frontcounter/deskcalls.h"

#include <QDialog>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace lumora::platform {
class ListGrid;
}

namespace lumora::frontcounter {

using BillAction = std::function<AfterAction(const BillContext &)>;

// What a button of the window does: an action on the bill, or one of the window's own commands.
enum class BillCommand {
    Action,         // the button's action, then the window reloads or closes as it answers
    CookingMethods, // the cooking-method dialog for each chosen unsaved line
    Exit,           // closes the window
    Refresh,        // loaddingdan
    RecommendedList,
    SpecialOfferList,
    SoldOutList,
};

struct BillWindowButton {
    int number; // CommandN
    QString caption;
    BillCommand command = BillCommand::Action;
    BillAction action; // for BillCommand::Action
};

// The columns the line grid can show.
enum class BillLineField {
    Name,
    Method,
    Quantity,
    Price,
    Markup,
    Amount,
    After,
    Crossed,
    Hold,
    Saved,
    Printed,
    Unit,
    Unit2,
    Quantity2,
    OrderTaker
};

struct BillLineColumn {
    BillLineField field;
    QString caption;
    int twips;
};

enum class BillWindowLayout {
    CashDesk,  // header frame, lines and buttons on the left; categories and item list on the right
    Reception, // lines, code box row, categories and item list on the left; Frame1 and the
               // function frame "功能区" with its buttons in two columns on the right
};

struct BillWindowProfile {
    QString caption = QStringLiteral("帐单信息");
    BillWindowLayout layout = BillWindowLayout::CashDesk;
    HeaderStyle header = HeaderStyle::CashDesk;
    // Every button, the function buttons in their order on the window.
    QVector<BillWindowButton> buttons;
    QVector<BillLineColumn> lineColumns;
    // The buttons a reservation ("预定") keeps disabled; their keys do nothing then either.
    QVector<int> notForReservations;
    // Keys (Qt::Key) that press a button (its number) while the code box or the item list has the
    // focus, whatever Shift, Ctrl or Alt.
    QHash<int, int> functionKeys;
    BillAction lineDoubleClick;           // a double click on a line row
    BillAction save;                      // OK to the closing question about unsaved lines
    bool methodsAfterAdd = true;          // the setting kMethodsAfterAddKey may open 做法 after an add
    bool listAddsReturnToCodeBox = false; // an add from the item list empties Text9 and focuses it
    bool firstCategoryShown = false;      // the window opens on the first category's items
    dining::QuantityWords quantityWords;
    int categoryTwips = 2600;
};

// The cash desk's window.
const BillWindowProfile &CashDeskBillWindow();

inline const QString kUnsavedLinesQuestion = QStringLiteral("帐单中还有未保存的商品，是否需要存单？");
// config.ini, section "设置".
inline const QString kDeleteUnsavedOnExitKey = QStringLiteral("退出帐单时是否删除未存单的商品");
inline const QString kMethodsAfterAddKey = QStringLiteral("点菜时是否自动弹出做法窗体");

class BillWindow : public QDialog {
    Q_OBJECT
public:
    explicit BillWindow(QWidget *parent = nullptr);
    explicit BillWindow(const BillWindowProfile &profile, QWidget *parent = nullptr);

    // The public values an opener sets before loaddingdan.
    void setRequest(const BillWindowRequest &request);
    // Loads the bill into the window: its header, its lines with their totals. A bill that is no
    // longer open nor a reservation says so and closes the window.
    void loaddingdan();
    // Whether the window has closed (the bill closed while loading, an action closed it).
    bool hasClosed() const { return closed_; }

    // The window as an action sees it.
    BillContext context();

    // Adding from the item list: its selected entry (a double click, Enter in the list), or its
    // first entry (Enter in the quick-entry box).
    void addSelectedEntry();
    void addFirstEntry();
    // "做法（&1）": the cooking-method dialog for each chosen unsaved line.
    void chooseCookingMethods();
    // A click on a column header of the line grid.
    void sortLines(int column);

protected:
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The state guard before an add or a cooking method: a bill checked out or cancelled meanwhile
    // says "此帐单已经结帐！" and closes the window.
    bool billStillOpen();
    void buildButtons();
    void layOutCashDesk();
    void layOutReception();
    int columnOf(BillLineField field) const;
    void pressKey(int key);
    void setUpLists();
    void loadCategories();
    void applyMode();
    void runAction(const std::function<AfterAction(const BillContext &)> &action);
    void after(AfterAction after);
    void addEntry(QTreeWidgetItem *entry, bool quickEntry);
    void offerMethodsAfterAdd();
    void showEntries(const QString &status, const QVector<dining::ItemEntry> &entries);
    void searchItems(const QString &typed);
    void showCategory(int row);
    void showHouseList(const QString &list);
    void closeBill();
    // Before a save: whether every line the grid shows is still on the bill; otherwise says which
    // are gone and shows the bill again.
    bool shownLinesStillThere();
    QPushButton *button(int number) const;

    BillWindowProfile profile_;
    BillWindowRequest request_;
    bool closed_ = false;
    bool markedInUse_ = false; // this window set the bill's in-use mark
    QStringList added_;        // the keys of the lines this window's adds wrote
    Qt::SortOrder lastOrder_ = Qt::AscendingOrder;
    BillHeaderFrame *frame_;
    QLabel *count_;              // Label10
    QTreeWidget *lines_;         // ListView1
    QTreeWidget *items_;         // ListView2
    platform::ListGrid *groups_; // DataGrid1
    QLineEdit *quick_;           // Text9
    QHash<int, QPushButton *> buttons_;
};

// Opens 点菜窗 fresh and modally on the request's bill (loaddingdan), as every opener does.
void RunBillWindow(const BillWindowRequest &request, QWidget *parent);
void RunBillWindow(const BillWindowProfile &profile, const BillWindowRequest &request, QWidget *parent);

} // namespace lumora::frontcounter
