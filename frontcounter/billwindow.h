#pragma once
// The bill window 点菜窗 of the cash desk: the bill's lines, ordering by quick entry, by category
// and by the item browser, the header frame, and the buttons of every action on the bill.
//
// The window works on one bill from its loading (loaddingdan) to its closing. While it is open the
// bill carries udczflag "是". Each button hands its action a BillContext built from the window and
// then reloads or closes as the action answers. Closing, whatever starts it, marks the bill "否"
// and asks about the lines still unsaved.
#include "frontcounter/billactions.h"
#include "frontcounter/deskcalls.h"
#include "frontcounter/itembrowser.h"

#include <QDialog>
#include <QHash>
#include <QString>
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

class BillHeaderFrame;

inline const QString kUnsavedLinesQuestion = QStringLiteral("帐单中还有未保存的商品，是否需要存单？");
// config.ini, section "设置".
inline const QString kDeleteUnsavedOnExitKey = QStringLiteral("退出帐单时是否删除未存单的商品");
inline const QString kMethodsAfterAddKey = QStringLiteral("点菜时是否自动弹出做法窗体");

class BillWindow : public QDialog {
    Q_OBJECT
public:
    explicit BillWindow(QWidget *parent = nullptr);

    // The public values an opener sets before loaddingdan.
    void setRequest(const BillWindowRequest &request);
    const QString &billKey() const { return request_.billKey; }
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
    void setUpLists();
    void loadCategories();
    void applyMode();
    void runAction(const std::function<AfterAction(const BillContext &)> &action);
    void after(AfterAction after);
    void addEntry(QTreeWidgetItem *entry, bool quickEntry);
    void offerMethodsAfterAdd();
    void showEntries(const QString &status, const QVector<ItemEntry> &entries);
    void searchItems(const QString &typed);
    void showCategory(int row);
    void showHouseList(const QString &list);
    void closeBill();
    QPushButton *button(int number) const;

    BillWindowRequest request_;
    bool closed_ = false;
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

} // namespace lumora::frontcounter
