#pragma once
// The editors of the two trees the menus offer: frmdepartment "组织机构管理" and frmrole "用户组管理",
// one pattern (the rights tree's editor frmright "权限管理" is offered by none). The whole tree on the left;
// a click on a node lists its children, the list's current row fills the boxes; "新建" empties them, "保存"
// creates a child of the node last clicked (or, with a row in the boxes, renames that row) and leaves the
// saved row the list's current row, "删除" deletes the list's current row unless it has children or, for
// units and groups, users. The group editor adds "用户" and "权限", which open the group's member tree and
// rights tree.
#include "accessdesk/records.h"
#include "accessdesk/treelistform.h"

namespace lumora::accessdesk {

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

class TreeEditorForm : public TreeListForm {
    Q_OBJECT
public:
    explicit TreeEditorForm(TreeEditorDesign design, QWidget *parent = nullptr);

    // Lists the node's children.
    void loadlist(const QString &nodeKey) override;
    const QString &currentNodeKey() const { return currentNode_; }

private:
    void loadtree();
    void showRow(int row) override;
    void clearRow() override { newRow(); }
    void newRow();
    void save();
    void remove();
    void openGrantTree(bool rights);

    TreeEditorDesign design_;
    QString currentNode_;
    QLineEdit *key_, *name_, *remark_;
};

} // namespace lumora::accessdesk
