#pragma once
// The editors of the three trees: frmdepartment "组织机构管理", frmrole "用户组管理" and frmright
// "权限管理", one pattern. The whole tree on the left; a click on a node lists its children, the
// list's current row fills the boxes; "新建" empties them, "保存" creates a child of the node last
// clicked (or, with a row in the boxes, renames that row), "删除" deletes the list's current row
// unless it has children or, for units and groups, users. The group editor adds "用户" and "权限",
// which open the group's member tree and rights tree.
#include "accessdesk/granttree.h"
#include "accessdesk/records.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace lumora::platform {
class RecordSetModel;
}

namespace lumora::accessdesk {

class NodeTree;

struct TreeEditorDesign {
    QString formName, caption;
    const TreeTable *table;
    QString rootText;
    QString treeLabel, listLabel, nameLabel;
    int remarkTwips;
    QString emptyNameMessage, childrenRefusal;
    QString usersRefusal; // empty: no such test
    bool groupButtons = false;
};
TreeEditorDesign UnitEditor();
TreeEditorDesign GroupEditor();
TreeEditorDesign RightEditor();

class TreeEditorForm : public QWidget {
    Q_OBJECT
public:
    explicit TreeEditorForm(TreeEditorDesign design, QWidget *parent = nullptr);

    // The first node with that key comes into view, expands and its children are listed.
    void expandtree(const QString &nodeKey);
    void loadlist(const QString &nodeKey);
    const QString &currentNodeKey() const { return currentNode_; }
    ListRow currentRow() const;

private:
    void loadtree();
    void showRow(int row);
    void newRow();
    void save();
    void remove();
    void openGrantTree(bool rights);

    TreeEditorDesign design_;
    QString currentNode_;
    NodeTree *tree_;
    QTableView *grid_;
    platform::RecordSetModel *model_;
    QLabel *count_;
    QLineEdit *key_, *name_, *remark_;
};

} // namespace lumora::accessdesk
