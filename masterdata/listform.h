#pragma once
// The maintenance list form: the pattern of most catalogue and floor forms of masterdata. A
// read-only grid over one table (DataGrid1), a row of edit boxes, the buttons "新建" (Command1),
// "保存" (Command2), "删除" (Command3) and "退出" (Command4), the hidden key box Text2 and the count
// "共 n 条" (Label1). A row chosen in the grid is copied into the boxes; "保存" updates that row, or
// adds one with a new key when the key box is empty. Whenever no row is current the key box is
// empty, so "保存" never writes to a row that the list no longer shows. It lives in masterdata, the
// one program whose forms follow it; its grid is platform::ListGrid.
#include "masterdata/listtable.h"
#include "platform/listgrid.h"
#include "platform/recordsetmodel.h"

#include <QObject>
#include <QTableView>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace lumora::masterdata {

// A column of a list: its caption and its width in twips, 0 hiding it.
using ListColumn = platform::GridColumn;
using platform::ListGrid;

struct ListBox {
    QString objectName; // "Text11", "Text1", ...
    QString label;
    QString newValue;       // what "新建" puts into it
    QString emptyMessage{}; // set: "保存" refuses the box empty as typed with this message
    // Set: the box is stored as text, but its text must still read as a value of some type (a rate
    // the tills parse, say); answers whether the trimmed text does.
    std::function<bool(const QString &text)> accepts{};
    // The refusal of a number box (ListField::number) or of a text that accepts refuses; empty: the
    // label and "不是数字！".
    QString notNumberMessage{};
    QString initialValue{}; // what the box holds at opening
    bool nextOnNew = false; // "新建" puts its OrderNumber plus one into it ("1" when it holds none)
};

// A drop-down before the boxes (a list that shows one choice at a time, see ListTable::chooserColumn).
struct ListChooser {
    QString objectName; // "Combo1"
    QString label;
    QStringList choices; // the first is chosen at opening; empty: no chooser
};

struct ListFormDesign {
    QString formName; // the form's own name, its objectName ("做法")
    QString caption;
    ListTable table;             // its list statement gives the key first, then one column per box
    QVector<ListBox> boxes;      // one per table.fields entry; boxes[0] is the name box
    QVector<ListColumn> columns; // one per column of the list statement
    QString emptyNameMessage;    // "名称不可为空！"
    bool focusNameOnNew = false;
    enum class AfterLoad { FirstRow, LastRow, NoRow } afterLoad = AfterLoad::FirstRow;
    ListChooser chooser{};
};

class MaintenanceListForm : public QWidget {
    Q_OBJECT
public:
    // Builds the form, then loads its list.
    explicit MaintenanceListForm(ListFormDesign design, QWidget *parent = nullptr);

    // Loads the list; after it the current row is the one the design asks for.
    void loadList();
    const ListFormDesign &design() const { return design_; }

private:
    void copyRow(int row);
    void newRow();
    void save();
    void remove();
    QString chosen() const;

    ListFormDesign design_;
    ListGrid *grid_;
    QLabel *count_;
    QLineEdit *key_;
    QVector<QLineEdit *> boxes_;
    QComboBox *chooser_ = nullptr;
};

// Two steps of the hand-built forms on the pattern (商品类别, 类别分组). Whether the name and code boxes
// may be saved: the name given (else emptyName is shown), the code given and a number; the box of a
// refusal takes the focus.
bool NameAndCodeAccepted(QLineEdit *name, const QString &emptyName, QLineEdit *code, QWidget *form);
// Whether the current row may be deleted, asked before the delete: a failed check (status) or its refusal
// is shown and answers no; else question is asked and "是" answers yes.
bool DeleteConfirmed(const QString &status, const QString &refusal, const QString &question, QWidget *form);

} // namespace lumora::masterdata
