#include "accessdesk/treeeditor.h"

#include "accessdesk/nodetree.h"
#include "db/guardedrows.h"
#include "db/status.h"
#include "platform/controls.h"
#include "platform/messages.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace lumora::accessdesk {

using platform::AskQuestion;
using platform::ShowMessage;
using platform::ShownFailure;

TreeEditorDesign UnitEditor() {
    return {QStringLiteral("frmdepartment"),
            QStringLiteral("组织机构管理"),
            &UnitTable(),
            QStringLiteral("组织机构"),
            QStringLiteral("组织机构"),
            QStringLiteral("组织机构列表"),
            QStringLiteral("机构名称"),
            5100,
            QStringLiteral("机构名称不可为空！"),
            QStringLiteral("请先删除该机构下的子机构！"),
            QStringLiteral("请先删除该机构下的用户！")};
}

TreeEditorDesign GroupEditor() {
    return {QStringLiteral("frmrole"),
            QStringLiteral("用户组管理"),
            &GroupTable(),
            QStringLiteral("用户组"),
            QStringLiteral("用户组"),
            QStringLiteral("用户组列表"),
            QStringLiteral("用户组名称"),
            5100,
            QStringLiteral("用户组名称不可为空！"),
            QStringLiteral("请先删除该用户组下的子用户组！"),
            QStringLiteral("请先删除该用户组下的用户！"),
            true};
}

TreeEditorForm::TreeEditorForm(TreeEditorDesign design, QWidget *parent)
    : TreeListForm(design.formName, design.caption, design.treeLabel, design.listLabel, 2, 0, parent),
      design_(std::move(design)), currentNode_(design_.table->root) {
    key_ = addBox(QStringLiteral("Text1"));
    key_->setVisible(false);
    name_ = addBox(QStringLiteral("Text2"));
    remark_ = addBox(QStringLiteral("Text3"));
    boxes_->addWidget(platform::NamedLabel(QStringLiteral("Label12"), design_.nameLabel, this), 0, 0);
    boxes_->addWidget(name_, 0, 1);
    boxes_->addWidget(platform::NamedLabel(QStringLiteral("Label3"), QStringLiteral("备注"), this), 1, 0);
    boxes_->addWidget(remark_, 1, 1);

    connect(addButton(QStringLiteral("Command1"), QStringLiteral("新建")), &QPushButton::clicked, this,
            &TreeEditorForm::newRow);
    connect(addButton(QStringLiteral("Command2"), QStringLiteral("保存")), &QPushButton::clicked, this,
            &TreeEditorForm::save);
    connect(addButton(QStringLiteral("Command7"), QStringLiteral("删除")), &QPushButton::clicked, this,
            &TreeEditorForm::remove);
    if (design_.groupButtons) {
        connect(addButton(QStringLiteral("Command5"), QStringLiteral("权限")), &QPushButton::clicked, this,
                [this] { openGrantTree(true); });
        connect(addButton(QStringLiteral("Command3"), QStringLiteral("用户")), &QPushButton::clicked, this,
                [this] { openGrantTree(false); });
    }
    connect(addButton(QStringLiteral("Command4"), QStringLiteral("退出")), &QPushButton::clicked, this,
            [this] { platform::CloseForm(this); });

    loadtree();
    expandtree(design_.table->root);
}

void TreeEditorForm::loadtree() {
    ShownFailure(tree_->loadTable(*design_.table, design_.rootText, QString(), QString()), this);
}

void TreeEditorForm::loadlist(const QString &nodeKey) {
    currentNode_ = nodeKey;
    QString status;
    auto rows = ReadChildRows(*design_.table, nodeKey, &status);
    if (ShownFailure(status, this))
        return;
    showList(rows, {{design_.nameLabel, 3000}, {QStringLiteral("备注"), design_.remarkTwips}, {}, {}});
}

void TreeEditorForm::showRow(int row) {
    const QVariantList &values = listRow(row);
    key_->setText(values.value(2).toString().trimmed());
    name_->setText(values.value(0).toString().trimmed());
    remark_->setText(values.value(1).toString().trimmed());
}

void TreeEditorForm::newRow() {
    key_->clear();
    name_->clear();
    remark_->clear();
}

void TreeEditorForm::save() {
    const QString name = name_->text().trimmed();
    const QString remark = remark_->text().trimmed();
    const QString key = key_->text().trimmed();
    if (name.isEmpty()) {
        ShowMessage(design_.emptyNameMessage, QStringLiteral("信息"), this);
        return;
    }
    QString saved = key;
    if (key.isEmpty()) {
        if (ShownFailure(CreateTreeRow(*design_.table, currentNode_, name, remark, &saved), this))
            return;
        if (QTreeWidgetItem *parent = tree_->findNode(currentNode_))
            tree_->addNode(parent, saved, name, QString());
    } else {
        const QString status = RenameTreeRow(*design_.table, key, name, remark);
        if (ShownFailure(status, this)) {
            // Another station deleted the row: its node goes, and the list is read anew.
            if (status == db::kRowGone) {
                delete tree_->findNode(key);
                loadlist(currentNode_);
            }
            return;
        }
        if (QTreeWidgetItem *node = tree_->findNode(key))
            node->setText(0, name);
    }
    // The saved row stays the current one: "用户" and "权限" then open for it.
    expandtree(currentNode_, saved);
}

void TreeEditorForm::remove() {
    const ListRow row = currentRow();
    if (!row.valid())
        return;
    int children = 0;
    if (ShownFailure(CountChildRows(*design_.table, row.key, &children), this))
        return;
    if (children > 0) {
        ShowMessage(design_.childrenRefusal, QStringLiteral("信息"), this);
        return;
    }
    if (!design_.usersRefusal.isEmpty()) {
        int users = 0;
        if (ShownFailure(CountLinkedUsers(*design_.table, row.key, &users), this))
            return;
        if (users > 0) {
            ShowMessage(design_.usersRefusal, QStringLiteral("信息"), this);
            return;
        }
    }
    if (AskQuestion(QStringLiteral("您确认要删除该记录吗？"), QMessageBox::Ok | QMessageBox::Cancel,
                    QStringLiteral("信息"), this) != QMessageBox::Ok)
        return;
    // The node goes only once its row has gone.
    // The delete looks again under the row's lock: a row put under it meanwhile still stops it.
    if (ShownFailure(DeleteTreeRow(*design_.table, row.key, {design_.childrenRefusal, design_.usersRefusal}),
                     this))
        return;
    delete tree_->findNode(row.key);
    if (key_->text().trimmed() == row.key)
        newRow(); // the boxes must not go on naming a row that is gone
    loadlist(currentNode_);
}

void TreeEditorForm::openGrantTree(bool rights) {
    OpenGrantTree(this, rights ? GroupRightsTree() : GroupMembersTree(), [this] { return currentRow(); });
}

} // namespace lumora::accessdesk
