#pragma once
// What the tree editors and the user window share: a tree on the left (Label1, TreeView1), and on
// the right the list of the node last clicked (Label2, DataGrid1, the count Label5 "共 n 条"), the
// edit boxes and the button row. A click on a node lists it; the list's current row, a new list's
// first row included, goes into the boxes, and a list without rows empties them, so that the boxes
// never go on naming a row the list does not show ("保存" then creates, under the node listed).
#include "accessdesk/granttree.h"
#include "platform/recordsetmodel.h"

#include <QWidget>

class QBoxLayout;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace lumora::accessdesk {

class NodeTree;

class TreeListForm : public QWidget {
    Q_OBJECT
public:
    // The key and the name of the list's current row (their columns in the list statement).
    ListRow currentRow() const;
    // The first node with that key comes into view, expands and is listed. The row whose key is
    // rowKey (the row just saved) becomes the list's current row when the list holds it, so that
    // the grant trees, which take the current row, open for that row.
    void expandtree(const QString &nodeKey, const QString &rowKey = QString());
    virtual void loadlist(const QString &nodeKey) = 0;

protected:
    TreeListForm(const QString &formName, const QString &caption, const QString &treeLabel,
                 const QString &listLabel, int keyColumn, int nameColumn, QWidget *parent);

    // A new result set in the list, with its columns; its first row becomes current, and without
    // rows the boxes are emptied (clearRow).
    void showList(std::shared_ptr<db::RecordSet> rows, const QVector<platform::GridColumn> &columns);
    // The boxes take the list's row.
    virtual void showRow(int row) = 0;
    // The boxes as "新建" leaves them: no key, so that "保存" creates.
    virtual void clearRow() = 0;
    const QVariantList &listRow(int row) const;

    QLineEdit *addBox(const QString &objectName);
    QPushButton *addButton(const QString &objectName, const QString &caption);

    NodeTree *tree_;
    QGridLayout *boxes_; // the edit boxes, below the list
    QTableView *grid_;
    platform::RecordSetModel *model_;

private:
    QLabel *count_;
    QBoxLayout *buttons_;
    int keyColumn_, nameColumn_;
};

} // namespace lumora::accessdesk
