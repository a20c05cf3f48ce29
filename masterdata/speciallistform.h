#pragma once
// 特殊商品: the special item lists kept in kovarin_dict, one list kind per opening ("推荐商品",
// "特价商品" or "沽清商品"). The items of one category stand in a grid on the left, the list's entries
// (of every category) on the right; ">>" adds the grid's current item and moves to the next one,
// "<<" removes the selected entries. Each change is written at once and the list read back.
#include "db/recordset.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;
class QTreeWidget;

namespace lumora::platform {
class RecordSetModel;
}

namespace lumora::masterdata {

namespace speciallist {

// The menu categories (usrfnbr, usname) in their order, or nullptr with the status text.
std::shared_ptr<db::RecordSet> LoadMenuCategories(QString *status);

// The items of one category as the item grids show them: spname_cn, spunit, spprice, spunit2,
// spyxnum, spzjnum, sprfnbr, sptype, spkjflag, spname_en.
std::shared_ptr<db::RecordSet> LoadCategoryItems(const QString &category, QString *status);

// The entries of a list joined to their items (spname_cn, spyxnum, spzjnum, dttype, dtnbr), by
// number code compared as text. Entries whose item is gone are not read.
std::shared_ptr<db::RecordSet> LoadEntries(const QString &kind, QString *status);

// Adds the item to the list unless it stands there already. Answers "OK" or the status text.
QString AddEntry(const QString &kind, const QString &item);

// Removes every entry of these items from the list, all or none.
QString RemoveEntries(const QString &kind, const QStringList &items);

} // namespace speciallist

class SpecialListForm : public QWidget {
    Q_OBJECT
public:
    // kind is the list the form works on until it is closed; it is also the caption.
    explicit SpecialListForm(const QString &kind, QWidget *parent = nullptr);

    const QString &listKind() const { return kind_; }

    // Loads the items of a category into the grid; the last row becomes current.
    void refreshrecord(const QString &rfnbr);
    void MakeColumns2();

private:
    void open();
    void categoryChosen(int index);
    void readList();
    void search();
    void addCurrent();
    void removeSelected();
    int currentRow() const; // -1: the grid stands on no row
    void setCurrentRow(int row);

    QString kind_;
    QComboBox *names_; // Combo2
    QComboBox *keys_;  // Combo1, hidden
    QTableView *grid_; // DataGrid1
    platform::RecordSetModel *model_;
    QLabel *gridCount_;    // Label19
    QLineEdit *search_;    // Text3
    QTreeWidget *entries_; // ListView2
    QLabel *entryCount_;   // Label1
};

// The form for one of the three list kinds, as the main window shows it.
QWidget *OpenSpecialList(const QString &kind);

} // namespace lumora::masterdata
