#pragma once
// The grant trees: one tree with a check box on every node that can be granted, for one subject (a
// user or a user group) read from the opener's current row at every refresh. A tick writes the link
// row of the subject and the node at once, an untick removes it; there is no save button.
//
//   frmuserright       "用户权限"            a user's rights         usnbr-rtnbr
//   frmuserrole        "用户所属的用户组"    a user's groups         usnbr-rlnbr
//   frmuserdepartment  "用户所属的组织机构"  a user's units          usnbr-dpnbr
//   frmroleright       "用户组权限"          a group's rights        rlnbr-rtnbr
//   frmroleuser        "用户组下的用户"      a group's members       rlnbr-usnbr, users under their units
#include "accessdesk/records.h"

#include <QDialog>
#include <functional>

class QLabel;
class QTreeWidgetItem;

namespace lumora::accessdesk {

class NodeTree;

// The current row of an opener's list: the subject of a grant tree.
struct ListRow {
    QString key, name;
    bool valid() const { return !key.isEmpty(); }
};
using RowSource = std::function<ListRow()>;

struct GrantTreeDesign {
    QString formName, caption;
    QString labelFormat; // "%1" stands for the subject's name
    const TreeTable *tree;
    QString rootText, rootTag;
    QString subjectColumn, nodeColumn;
    bool memberTree = false; // units, then the users of every unit; only user nodes are granted
};
GrantTreeDesign UserRightsTree();
GrantTreeDesign UserGroupsTree();
GrantTreeDesign UserUnitsTree();
GrantTreeDesign GroupRightsTree();
GrantTreeDesign GroupMembersTree();

class GrantTreeForm : public QDialog {
    Q_OBJECT
public:
    GrantTreeForm(GrantTreeDesign design, RowSource subject, QWidget *parent = nullptr);

    // Reads the subject from the opener and builds the tree with its ticks anew ("刷新").
    void refresh();
    void expandtree(const QString &nodeKey);
    NodeTree *tree() const { return tree_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void loadusers(const QSet<QString> &ticked);
    void tick(QTreeWidgetItem *node, bool ticked);

    GrantTreeDesign design_;
    RowSource subject_;
    QString subjectKey_;
    NodeTree *tree_;
    QLabel *heading_;
};

// Shows the grant tree modal over its opener, for the opener's current row; the one the opener
// showed before goes first. Nothing happens while the opener's list has no current row.
GrantTreeForm *OpenGrantTree(QWidget *opener, const GrantTreeDesign &design, const RowSource &subject);

} // namespace lumora::accessdesk
