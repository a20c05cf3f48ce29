#pragma once
// The floor forms of masterdata: 区域管理 (dining areas with the kitchen departments that serve them),
// 传菜部 (pass stations with the departments whose dishes pass through them), 区域分组 (area groups
// with their areas) and 台位管理 (the tables of each area). The first three are list forms with a
// link editor beside the grid; the tables form lists the tables of the area chosen above the grid.
// A row that anything still names is not deleted: the rows that name it would point at nothing.
#include "db/recordset.h"
#include "masterdata/linktable.h"

#include <QString>
#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTreeWidget;

namespace lumora::platform {
class RecordSetModel;
}

namespace lumora::masterdata {

class LinkEditor;
class DefaultItemPanel;

namespace floor {

inline const QString kNoPrinter = QStringLiteral("--无打印机--");

// The digits of a display number "编码" (areas, groups) and of a seat count: whole numbers,
// optionally signed (decimal::ParseWhole).
inline constexpr int kOrderDigits = 9;
inline constexpr int kSeatDigits = 9;

// prrfnbr and prname of every printer, in the database's order.
QVector<LinkRow> LoadPrinters(QString *status);

// One row of a floor list as its boxes hold it. second is the display number (areas, groups) or
// the remark (pass stations).
struct FloorRow {
    QString key, name, second, printerKey, printerName;
};

// Areas: syrfnbr, syname, syorder, syprnbr, syprname by syorder.
std::shared_ptr<db::RecordSet> LoadAreas(QString *status);
QString SaveArea(const FloorRow &row, QString *newKey = nullptr);
// What still names the area (tables, departments, groups): the refusal, empty when nothing does.
QString AreaInUse(const QString &key, QString *status);
QString DeleteArea(const QString &key);
LinkTable AreaDepartments();

// Pass stations: ccbrfnbr, ccbname, ccbprname, ccbdesc, ccbprnbr.
std::shared_ptr<db::RecordSet> LoadPassStations(QString *status);
QString SavePassStation(const FloorRow &row, QString *newKey = nullptr);
QString PassStationInUse(const QString &key, QString *status);
QString DeletePassStation(const QString &key);
LinkTable PassStationDepartments();

// Area groups: sfrfnbr, sfname, sforder.
std::shared_ptr<db::RecordSet> LoadGroups(QString *status);
QString SaveGroup(const FloorRow &row, QString *newKey = nullptr);
QString GroupInUse(const QString &key, QString *status);
QString DeleteGroup(const QString &key);
LinkTable GroupAreas();

// Tables: thtainum, thzjmnum, thwaiter, thrfnbr, thtaiweiflag of one area.
std::shared_ptr<db::RecordSet> LoadTables(const QString &area, QString *status);
struct TableRow {
    QString key, number, seats, waiter, area;
};
// The checks of a table's save that need the database: the refusal, empty when none; a failing
// statement answers its status text in *status.
QString TableNumberTaken(const QString &number, const QString &key, QString *status);
QString TableHasOpenBill(const QString &key, QString *status);
// Updates the table of key (number, seats, waiter; never its area or state), or inserts one of
// area, free, under a new "th" key when key is empty. Refuses a number another table holds (in the
// statement itself, with "台号已经存在"). The seats are stored as the whole number they read as.
QString SaveTable(const TableRow &row, QString *newKey = nullptr);
// Bills (current or archived), default items, places in layout schemes: the refusal, or empty.
QString TableInUse(const QString &key, QString *status);
QString DeleteTable(const QString &key);

} // namespace floor

// The list form with a printer choice (areas, pass stations) and a link editor.
class FloorListForm : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Areas, PassStations, Groups };
    explicit FloorListForm(Kind kind, QWidget *parent = nullptr);

    // False when the form closed itself at opening (no printer exists).
    bool opened() const { return opened_; }
    void MakeColumns2();
    void MakeColumns3();
    void RefreshList();

private:
    void copyRow(int row);
    void newRow();
    void save();
    void remove();
    void saveLinks();
    QString currentKey() const;
    void choosePrinter(const QVariant &key, const QVariant &name);

    Kind kind_;
    bool opened_ = true;
    QTableView *grid_;
    platform::RecordSetModel *model_;
    QLabel *count_;
    QLineEdit *name_, *second_, *key_;
    QComboBox *printers_ = nullptr, *printerKeys_ = nullptr; // Combo1, Combo2
    int fixedPrinters_ = 0; // the entries read at opening; one more is a stored printer no longer listed
    QTreeWidget *chosen_, *candidates_;
    LinkEditor *links_ = nullptr;
    LinkTable linkTable_;
};

class TableForm : public QWidget {
    Q_OBJECT
public:
    explicit TableForm(QWidget *parent = nullptr);
    void RefreshList(const QString &area);
    // The right half of the window, where the default items of the table shown are kept.
    DefaultItemPanel *defaultItems() const { return items_; }

private:
    void copyRow(int row);
    void newRow();
    void save();
    void remove();
    QString currentKey() const;

    QComboBox *areas_, *areaKeys_; // Combo4, Combo1
    QTableView *grid_;
    platform::RecordSetModel *model_;
    QLabel *count_;
    QLineEdit *number_, *seats_, *waiter_, *key_;
    DefaultItemPanel *items_;
    bool itemsLoaded_ = false;
};

// The factories of the menu items 区域管理 (syd), 传菜部 (ccb), 区域分组 (qyfz) and 台位管理 (th).
QWidget *OpenAreaForm();
QWidget *OpenPassStationForm();
QWidget *OpenAreaGroupForm();
QWidget *OpenTableForm();

} // namespace lumora::masterdata
