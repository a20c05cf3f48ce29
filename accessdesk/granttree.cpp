/*
 * Shows a modal tree of check marks for one subject and keeps the link table in step with them. A
 * GrantTreeDesign fixes the texts, the tree table and the two link columns, so one dialog class
 * serves all its variants. OpenGrantTree builds the form, and showing it runs refresh, which
 * stores the subject's key, reads the linked keys and fills the tree. After that NodeTree reports
 * the user's ticks to tick, which writes or deletes the link for the stored key, not for the
 * opener's current row.
 */
#include "accessdesk/granttree.h"

#include "accessdesk/nodetree.h"
#include "db/status.h"
#include "platform/controls.h"
#include "platform/messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumora::accessdesk {

using platform::ShownFailure;

namespace {

// Tags the table's nodes where they are themselves what is granted. It differs from the root tags,
// so tick can tell a unit from the root even in UserUnitsTree, whose root is tagged "department".
const QString kGrantable = QStringLiteral("yes");
const QString kUserTag = QStringLiteral("user");
const QString kUnitTag = QStringLiteral("department");

} // namespace

// The fields are filled by position. The last two are the subject's and the node's link column:
// ticking rt000027 for us000001 stores a row with usnbr us000001 and rtnbr rt000027.
GrantTreeDesign UserRightsTree() {
    return {QStringLiteral("frmuserright"),
            QStringLiteral("用户权限"),
            QStringLiteral("用户（%1）的权限"),
            &RightTable(),
            QStringLiteral("系统权限"),
            QStringLiteral("right"),
            QStringLiteral("usnbr"),
            QStringLiteral("rtnbr")};
}

GrantTreeDesign UserGroupsTree() {
    return {QStringLiteral("frmuserrole"),
            QStringLiteral("用户所属的用户组"),
            QStringLiteral("用户（%1）所属的用户组"),
            &GroupTable(),
            QStringLiteral("用户组"),
            QStringLiteral("role"),
            QStringLiteral("usnbr"),
            QStringLiteral("rlnbr")};
}

GrantTreeDesign UserUnitsTree() {
    return {QStringLiteral("frmuserdepartment"),
            QStringLiteral("用户所属的组织机构"),
            QStringLiteral("用户（%1）所属的组织机构"),
            &UnitTable(),
            QStringLiteral("组织机构"),
            kUnitTag,
            QStringLiteral("usnbr"),
            QStringLiteral("dpnbr")};
}

GrantTreeDesign GroupRightsTree() {
    return {QStringLiteral("frmroleright"),
            QStringLiteral("用户组权限"),
            QStringLiteral("用户组（%1）的权限"),
            &RightTable(),
            QStringLiteral("系统权限"),
            QStringLiteral("right"),
            QStringLiteral("rlnbr"),
            QStringLiteral("rtnbr")};
}

// The table supplies units, but the node column is the user's, because loadusers hangs the user
// nodes in afterwards. The root is tagged as a unit too, so users linked to its key dp00 get a
// place under it.
GrantTreeDesign GroupMembersTree() {
    return {QStringLiteral("frmroleuser"),
            QStringLiteral("用户组下的用户"),
            QStringLiteral("用户组（%1）下的用户"),
            &UnitTable(),
            QStringLiteral("组织机构"),
            kUnitTag,
            QStringLiteral("rlnbr"),
            QStringLiteral("usnbr"),
            true};
}

// Leaves the tree and subjectKey_ empty until the dialog is shown. The object name matters, since
// OpenGrantTree finds an earlier form by it.
GrantTreeForm::GrantTreeForm(GrantTreeDesign design, RowSource subject, QWidget *parent)
    : QDialog(parent), design_(std::move(design)), subject_(std::move(subject)) {
    setObjectName(design_.formName);
    setWindowTitle(design_.caption);
    resize(460, 620);
    heading_ = platform::NamedLabel(QStringLiteral("Label1"), QString(), this);
    tree_ = new NodeTree(true, this);
    QPushButton *refreshButton =
        platform::NamedButton(QStringLiteral("Command7"), QStringLiteral("刷新"), this);
    QPushButton *exitButton = platform::NamedButton(QStringLiteral("Command4"), QStringLiteral("退出"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(refreshButton);
    buttons->addWidget(exitButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addWidget(tree_, 1);
    layout->addLayout(buttons);

    connect(refreshButton, &QPushButton::clicked, this, &GrantTreeForm::refresh);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::close);
    connect(tree_, &NodeTree::nodeTicked, this, &GrantTreeForm::tick);
}

void GrantTreeForm::showEvent(QShowEvent *event) {
    refresh();
    QDialog::showEvent(event);
}

void GrantTreeForm::refresh() {
    const ListRow row = subject_ ? subject_() : ListRow{};
    heading_->setText(design_.labelFormat.arg(row.name));
    subjectKey_ = row.key;

    QSet<QString> ticked;
    // Read before the tree, because the callback below looks each node's key up in this set while
    // the tree is being filled.
    const QString linkStatus = LinkedKeys(design_.subjectColumn, subjectKey_, design_.nodeColumn, &ticked);
    const QString nodeTag = design_.memberTree ? kUnitTag : kGrantable;
    const QString treeStatus = tree_->loadTable(
        *design_.tree, design_.rootText, design_.rootTag, nodeTag, [&](QTreeWidgetItem *node) {
            if (design_.memberTree)
                tree_->removeCheckBox(node);
            else
                tree_->setTicked(node, ticked.contains(NodeTree::keyOf(node)));
        });
    tree_->removeCheckBox(tree_->root());
    // After a failure the tree shrinks to its root, so no marks stand that were not read. The new
    // root comes with a check box again, which has to be removed a second time.
    if (ShownFailure(treeStatus, this) || ShownFailure(linkStatus, this)) {
        tree_->resetWithRoot(design_.tree->root, design_.rootText, design_.rootTag);
        tree_->removeCheckBox(tree_->root());
    } else if (design_.memberTree) {
        loadusers(ticked);
    }
    expandtree(design_.tree->root);
}

void GrantTreeForm::loadusers(const QSet<QString> &ticked) {
    QVector<UnitUser> users;
    if (ShownFailure(ReadUsersByUnit(&users), this))
        return;
    // Holds pointers into users, so that vector must not change from here on.
    QMultiHash<QString, const UnitUser *> byUnit;
    for (const UnitUser &u : users)
        byUnit.insert(u.unit, &u);
    // A user linked to several units stands under each of them; a tick on any of its nodes
    // writes the user's key and shows on all of them.
    for (QTreeWidgetItem *unit : tree_->nodesInOrder()) {
        if (NodeTree::tagOf(unit) != kUnitTag)
            continue;
        for (const UnitUser *u : byUnit.values(NodeTree::keyOf(unit))) {
            // The loop runs over a list taken beforehand, so adding nodes here does not disturb
            // it. A user whose unit is not in the tree gets no node.
            QTreeWidgetItem *node = tree_->addNode(unit, u->key, u->name, kUserTag, QStringLiteral("book"));
            tree_->setTicked(node, ticked.contains(u->key));
        }
    }
}

void GrantTreeForm::expandtree(const QString &nodeKey) {
    tree_->expandNode(nodeKey);
}

void GrantTreeForm::tick(QTreeWidgetItem *node, bool ticked) {
    const QString tag = NodeTree::tagOf(node);
    // In a member tree only user nodes can be granted; in the others it is whatever is not the
    // root.
    if (design_.memberTree ? tag != kUserTag : tag == design_.rootTag)
        return;
    if (subjectKey_.isEmpty()) {
        tree_->setTicked(node, !ticked); // nobody to grant it to
        return;
    }
    const QString nodeKey = NodeTree::keyOf(node);
    const QString status = ticked ? Link(design_.subjectColumn, subjectKey_, design_.nodeColumn, nodeKey)
                                  : Unlink(design_.subjectColumn, subjectKey_, design_.nodeColumn, nodeKey);
    // The mark shows what is stored: a failed write takes it back.
    const bool stored = db::IsOk(status) ? ticked : !ticked;
    // Say us000005 stands under two units and is unticked under one. If Unlink succeeds, stored is
    // false and both nodes lose the mark; if it fails, stored is true and the clicked node gets
    // its mark back. setTicked is silent, so this does not call tick again.
    for (QTreeWidgetItem *other : tree_->nodesInOrder())
        if (NodeTree::keyOf(other) == nodeKey && NodeTree::tagOf(other) == tag)
            tree_->setTicked(other, stored);
    ShownFailure(status, this);
}

// The subject is asked here only whether there is a row; refresh asks again on showing. The call
// returns while the dialog is still open, and the form deletes itself when closed, so the pointer
// must not be kept beyond that.
GrantTreeForm *OpenGrantTree(QWidget *opener, const GrantTreeDesign &design, const RowSource &subject) {
    if (!subject || !subject().valid())
        return nullptr;
    for (GrantTreeForm *open :
         opener->findChildren<GrantTreeForm *>(design.formName, Qt::FindDirectChildrenOnly))
        delete open;
    auto *form = new GrantTreeForm(design, subject, opener);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
    return form;
}

} // namespace lumora::accessdesk
