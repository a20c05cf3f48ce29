#pragma once
// The floor forms of masterdata: 区域管理 (dining areas with the kitchen departments that serve them),
// 传菜部 (pass stations with the departments whose dishes pass through them), 区域分组 (area groups
// with their areas) and 台位管理 (the tables of each area). The first three are one list form with a
// link editor beside the grid, told apart by their design; the tables form lists the tables of the
// area chosen above the grid and keeps their default items beside it. The statements are in
// floortable.h; these windows only wire their controls to them. Each constructor builds its window
// and calls load() last.
#include "db/connection.h"
#include "db/recordset.h"
#include "masterdata/floortable.h"
#include "masterdata/linktable.h"
#include "platform/recordsetmodel.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QTreeWidget;

namespace lumora::masterdata {

class DefaultItemPanel;
class FloorList;
class LinkEditor;
class PrinterChoice;

// What sets the list forms with a link editor apart.
struct FloorFormDesign {
    QString caption{};    // also the form's objectName
    QString countLabel{}; // "Label5"
    QString nameCaption{};
    QString secondCaption{}, secondLabel{}; // the box Text1: "编码" (Label2) or "备注" (Label3)
    enum class Printer { None, WithNoPrinter, Listed } printer = Printer::None;
    QString printerCaption{};
    // The list: its statement, its columns, and where the row copy finds the boxes' values (the
    // key is column 0, the name column 1).
    std::function<std::shared_ptr<db::RecordSet>(QString *status)> load{};
    QVector<platform::GridColumn> columns{};
    int secondColumn = 2, printerKeyColumn = -1, printerNameColumn = -1;
    std::function<floorrows::Saved(const floor::FloorRow &row)> save{};
    // The delete: what is looked up before the question (empty: nothing), the question (empty:
    // none), and the guarded delete itself.
    std::function<QString(const QString &key, QString *status)> inUse{};
    QString deleteQuestion{};
    std::function<db::Outcome(const QString &key)> remove{};
    // The link editor: its links, its candidates, the caption of both lists and the word of their
    // labels ("已选的" + word), and the link save's two messages.
    LinkTable links{};
    std::function<QVector<LinkRow>(QString *status)> candidates{};
    QString linkHeader{}, linkWord{}, noOwnerMessage{}, linksSavedMessage{};
};
const FloorFormDesign &AreaFormDesign();
const FloorFormDesign &PassStationFormDesign();
const FloorFormDesign &GroupFormDesign();

class FloorListForm : public QWidget {
    Q_OBJECT
public:
    explicit FloorListForm(const FloorFormDesign &design, QWidget *parent = nullptr);
    // The printers (areas and stations need one), the link editor's candidates, the list.
    void load();
    void refreshList();
    // False when the form closed itself at opening (no printer exists).
    bool opened() const { return opened_; }

private:
    void newRow();
    void save();
    void remove();
    void saveLinks();

    const FloorFormDesign &design_;
    bool opened_ = true;
    FloorList *list_;
    QLineEdit *name_, *second_, *key_;
    PrinterChoice *printer_ = nullptr;
    QTreeWidget *chosen_, *candidates_;
    LinkEditor *links_ = nullptr;
};

// 台位管理.
class TableForm : public QWidget {
    Q_OBJECT
public:
    explicit TableForm(QWidget *parent = nullptr);
    // The areas and the first area's tables, then the default-item half.
    void load();
    void refreshList(const QString &area);

private:
    QString currentArea() const;
    void newRow();
    void save();
    void remove();
    void refreshDefaultItems();

    QComboBox *areas_, *areaKeys_; // Combo4, Combo1
    FloorList *list_;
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
