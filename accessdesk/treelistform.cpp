#include "accessdesk/treelistform.h"

#include "accessdesk/nodetree.h"
#include "platform/controls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace lumora::accessdesk {

using platform::NamedLabel;

TreeListForm::TreeListForm(const QString &formName, const QString &caption, const QString &treeLabel,
                           const QString &listLabel, int keyColumn, int nameColumn, QWidget *parent)
    : QWidget(parent), keyColumn_(keyColumn), nameColumn_(nameColumn) {
    setObjectName(formName);
    setWindowTitle(caption);

    tree_ = new NodeTree(false, this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("DataGrid1"));
    model_ = new platform::RecordSetModel(this);
    platform::SetUpListGrid(grid_, model_);
    count_ = NamedLabel(QStringLiteral("Label5"), QStringLiteral("共 0 条"), this);
    boxes_ = new QGridLayout;
    buttons_ = new QHBoxLayout;
    buttons_->addStretch();

    auto *left = new QVBoxLayout;
    left->addWidget(NamedLabel(QStringLiteral("Label1"), treeLabel, this));
    left->addWidget(tree_, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(NamedLabel(QStringLiteral("Label2"), listLabel, this));
    right->addWidget(grid_, 1);
    right->addWidget(count_);
    right->addLayout(boxes_);
    right->addLayout(buttons_);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 2);
    layout->addLayout(right, 5);

    connect(tree_, &NodeTree::nodeClicked, this, [this](const QString &key) { loadlist(key); });
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid())
                    showRow(current.row());
            });
}

void TreeListForm::expandtree(const QString &nodeKey, const QString &rowKey) {
    if (!tree_->expandNode(nodeKey))
        return;
    loadlist(nodeKey);
    if (rowKey.isEmpty())
        return;
    for (int row = 0; row < model_->rowCount(); ++row)
        if (listRow(row).value(keyColumn_).toString().trimmed() == rowKey) {
            grid_->setCurrentIndex(model_->index(row, 0));
            return;
        }
}

void TreeListForm::showList(std::shared_ptr<db::RecordSet> rows,
                            const QVector<platform::GridColumn> &columns) {
    model_->setRecordSet(std::move(rows));
    platform::SetGridColumns(grid_, model_, columns);
    count_->setText(QStringLiteral("共 %1 条").arg(model_->rowCount()));
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(0, 0));
    else
        clearRow();
}

const QVariantList &TreeListForm::listRow(int row) const {
    return model_->recordSet()->rows()[row];
}

ListRow TreeListForm::currentRow() const {
    const QModelIndex current = grid_->currentIndex();
    if (!current.isValid() || current.row() >= model_->rowCount())
        return {};
    const QVariantList &row = listRow(current.row());
    return {row.value(keyColumn_).toString().trimmed(), row.value(nameColumn_).toString().trimmed()};
}

QLineEdit *TreeListForm::addBox(const QString &objectName) {
    return platform::NamedBox(objectName, this);
}

QPushButton *TreeListForm::addButton(const QString &objectName, const QString &caption) {
    QPushButton *button = platform::NamedButton(objectName, caption, this);
    buttons_->addWidget(button);
    return button;
}

} // namespace lumora::accessdesk
