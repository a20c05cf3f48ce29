#include "accessdesk/treeeditor.h"

#include "accessdesk/nodetree.h"
#include "db/status.h"
#include "platform/messages.h"
#include "platform/recordsetmodel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace lumora::accessdesk {

using platform::AskQuestion;
using platform::ShowMessage;
using platform::ShownFailure;

TreeEditorDesign UnitEditor() {
    return {QStringLiteral("frmdepartment"), QStringLiteral("组织机构管理"), &UnitTable(), QStringLiteral("组织机构"),
            QStringLiteral("组织机构"), QStringLiteral("组织机构列表"), QStringLiteral("机构名称"), 5100,
            QStringLiteral("机构名称不可为空！"), QStringLiteral("请先删除该机构下的子机构！"),
            QStringLiteral("请先删除该机构下的用户！")};
}

TreeEditorDesign GroupEditor() {
    return {QStringLiteral("frmrole"), QStringLiteral("用户组管理"), &GroupTable(), QStringLiteral("用户组"),
            QStringLiteral("用户组"), QStringLiteral("用户组列表"), QStringLiteral("用户组名称"), 5100,
            QStringLiteral("用户组名称不可为空！"), QStringLiteral("请先删除该用户组下的子用户组！"),
            QStringLiteral("请先删除该用户组下的用户！"), true};
}

TreeEditorDesign RightEditor() {
    return {QStringLiteral("frmright"), QStringLiteral("权限管理"), &RightTable(), QStringLiteral("系统权限"),
            QStringLiteral("系统权限"), QStringLiteral("权限列表"), QStringLiteral("权限名称"), 5400,
            QStringLiteral("权限名称不可为空！"), QStringLiteral("请先删除该权限下的子权限！"), QString()};
}

namespace {

QLabel *label(const QString &objectName, const QString &text, QWidget *parent) {
    auto *l = new QLabel(text, parent);
    l->setObjectName(objectName);
    return l;
}

QLineEdit *box(const QString &objectName, QWidget *parent) {
    auto *b = new QLineEdit(parent);
    b->setObjectName(objectName);
    return b;
}

QPushButton *button(const QString &objectName, const QString &caption, QWidget *parent) {
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(objectName);
    return b;
}

} // namespace

TreeEditorForm::TreeEditorForm(TreeEditorDesign design, QWidget *parent)
    : QWidget(parent), design_(std::move(design)), currentNode_(design_.table->root) {
    setObjectName(design_.formName);
    setWindowTitle(design_.caption);

    tree_ = new NodeTree(false, this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("DataGrid1"));
    model_ = new platform::RecordSetModel(this);
    platform::SetUpListGrid(grid_, model_);
    count_ = label(QStringLiteral("Label5"), QStringLiteral("共 0 条"), this);
    key_ = box(QStringLiteral("Text1"), this);
    key_->setVisible(false);
    name_ = box(QStringLiteral("Text2"), this);
    remark_ = box(QStringLiteral("Text3"), this);

    auto *left = new QVBoxLayout;
    left->addWidget(label(QStringLiteral("Label1"), design_.treeLabel, this));
    left->addWidget(tree_, 1);
    auto *boxes = new QGridLayout;
    boxes->addWidget(label(QStringLiteral("Label12"), design_.nameLabel, this), 0, 0);
    boxes->addWidget(name_, 0, 1);
    boxes->addWidget(label(QStringLiteral("Label3"), QStringLiteral("备注"), this), 1, 0);
    boxes->addWidget(remark_, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton *newButton = button(QStringLiteral("Command1"), QStringLiteral("新建"), this);
    QPushButton *saveButton = button(QStringLiteral("Command2"), QStringLiteral("保存"), this);
    QPushButton *deleteButton = button(QStringLiteral("Command7"), QStringLiteral("删除"), this);
    QPushButton *exitButton = button(QStringLiteral("Command4"), QStringLiteral("退出"), this);
    buttons->addWidget(newButton);
    buttons->addWidget(saveButton);
    buttons->addWidget(deleteButton);
    if (design_.groupButtons) {
        QPushButton *rights = button(QStringLiteral("Command5"), QStringLiteral("权限"), this);
        QPushButton *members = button(QStringLiteral("Command3"), QStringLiteral("用户"), this);
        buttons->addWidget(rights);
        buttons->addWidget(members);
        connect(rights, &QPushButton::clicked, this, [this] { openGrantTree(true); });
        connect(members, &QPushButton::clicked, this, [this] { openGrantTree(false); });
    }
    buttons->addWidget(exitButton);
    auto *right = new QVBoxLayout;
    right->addWidget(label(QStringLiteral("Label2"), design_.listLabel, this));
    right->addWidget(grid_, 1);
    right->addWidget(count_);
    right->addLayout(boxes);
    right->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 2);
    layout->addLayout(right, 5);

    connect(tree_, &NodeTree::nodeClicked, this, &TreeEditorForm::loadlist);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid())
                    showRow(current.row());
            });
    connect(newButton, &QPushButton::clicked, this, &TreeEditorForm::newRow);
    connect(saveButton, &QPushButton::clicked, this, &TreeEditorForm::save);
    connect(deleteButton, &QPushButton::clicked, this, &TreeEditorForm::remove);
    connect(exitButton, &QPushButton::clicked, this, [this] { platform::CloseForm(this); });

    loadtree();
    expandtree(design_.table->root);
}

void TreeEditorForm::loadtree() {
    ShownFailure(tree_->loadTable(*design_.table, design_.rootText, QString(), QString()), this);
}

void TreeEditorForm::expandtree(const QString &nodeKey) {
    if (tree_->expandNode(nodeKey))
        loadlist(nodeKey);
}

void TreeEditorForm::loadlist(const QString &nodeKey) {
    currentNode_ = nodeKey;
    QString status;
    auto rows = ReadChildRows(*design_.table, nodeKey, &status);
    if (ShownFailure(status, this))
        return;
    model_->setRecordSet(rows);
    platform::SetGridColumns(grid_, model_, {{design_.nameLabel, 3000}, {QStringLiteral("备注"), design_.remarkTwips}, {}, {}});
    count_->setText(QStringLiteral("共 %1 条").arg(rows->recordCount()));
    if (rows->recordCount() > 0)
        grid_->setCurrentIndex(model_->index(0, 0));
}

ListRow TreeEditorForm::currentRow() const {
    const QModelIndex current = grid_->currentIndex();
    if (!current.isValid() || current.row() >= model_->rowCount())
        return {};
    const auto &row = model_->recordSet()->rows()[current.row()];
    return {row.value(2).toString().trimmed(), row.value(0).toString().trimmed()};
}

void TreeEditorForm::showRow(int row) {
    const auto &values = model_->recordSet()->rows()[row];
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
    if (key.isEmpty()) {
        QString newKey;
        if (ShownFailure(CreateTreeRow(*design_.table, currentNode_, name, remark, &newKey), this))
            return;
        if (QTreeWidgetItem *parent = tree_->findNode(currentNode_))
            tree_->addNode(parent, newKey, name, QString());
    } else {
        if (ShownFailure(RenameTreeRow(*design_.table, key, name, remark), this))
            return;
        if (QTreeWidgetItem *node = tree_->findNode(key))
            node->setText(0, name);
    }
    expandtree(currentNode_);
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
    if (AskQuestion(QStringLiteral("您确认要删除该记录吗？"), QMessageBox::Ok | QMessageBox::Cancel, QStringLiteral("信息"),
                    this) != QMessageBox::Ok)
        return;
    // The node goes only once its row has gone.
    if (ShownFailure(DeleteTreeRow(*design_.table, row.key), this))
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
