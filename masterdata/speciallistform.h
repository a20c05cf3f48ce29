#pragma once
// 特殊商品: the special item lists kept in kovarin_dict, one list kind per opening ("推荐商品",
// "特价商品" or "沽清商品"). The items of one category stand in a grid on the left, the list's entries
// (of every category) on the right; ">>" adds the grid's current item and moves to the next one,
// "<<" removes the selected entries. Each change is written at once and the list read back. The
// statements are in speciallisttable.h.
#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

namespace lumora::platform {
class ListGrid;
}

namespace lumora::masterdata {

class SpecialListForm : public QWidget {
    Q_OBJECT
public:
    // kind is the list the form works on until it is closed; it is also the caption. Builds the
    // form, then opens it (load).
    explicit SpecialListForm(const QString &kind, QWidget *parent = nullptr);

    // The opening: the categories, the first one's items, the list's entries.
    void load();

    // Loads the items of a category into the grid; the last row becomes current.
    void refreshrecord(const QString &rfnbr);
    void MakeColumns2();

private:
    void categoryChosen(int index);
    void readList();
    void search();
    void addCurrent();
    void removeSelected();

    QString kind_;
    QComboBox *names_;         // Combo2
    QComboBox *keys_;          // Combo1, hidden
    QLabel *gridCount_;        // Label19
    platform::ListGrid *grid_; // DataGrid1
    QLineEdit *search_;        // Text3
    QTreeWidget *entries_;     // ListView2
    QLabel *entryCount_;       // Label1
};

// The form for one of the three list kinds, as the main window shows it.
QWidget *OpenSpecialList(const QString &kind);

} // namespace lumora::masterdata
