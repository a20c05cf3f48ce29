#include "masterdata/categorygroupform.h"

#include "db/status.h"
#include "masterdata/linkeditor.h"
#include "masterdata/listform.h"
#include "platform/controls.h"
#include "platform/messages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lumora::masterdata {

using namespace lumora::db;
using lumora::platform::NamedBox;
using lumora::platform::NamedButton;
using lumora::platform::NamedLabel;
using lumora::platform::ShowMessage;

CategoryGroupForm::CategoryGroupForm(QWidget *parent)
    : QWidget(parent), count_(NamedLabel(QStringLiteral("Label5"), QStringLiteral("共 0 条"), this)),
      name_(NamedBox(QStringLiteral("Text11"), this)), code_(NamedBox(QStringLiteral("Text1"), this)),
      key_(NamedBox(QStringLiteral("Text2"), this)) {
    setObjectName(QStringLiteral("类别分组"));
    setWindowTitle(QStringLiteral("类别分组"));
    key_->hide();
    grid_ = new ListGrid(QStringLiteral("DataGrid1"), count_, this);
    connect(grid_, &ListGrid::rowChanged, this, &CategoryGroupForm::copyRow);

    auto *top = new QHBoxLayout;
    auto *nameLabel = new QLabel(QStringLiteral("分组名称"), this);
    auto *codeLabel = new QLabel(QStringLiteral("编码"), this);
    nameLabel->setBuddy(name_);
    codeLabel->setBuddy(code_);
    top->addWidget(nameLabel);
    top->addWidget(name_);
    top->addWidget(codeLabel);
    top->addWidget(code_);
    top->addStretch();
    QPushButton *newButton = NamedButton(QStringLiteral("Command1"), QStringLiteral("新建"), this);
    QPushButton *saveButton = NamedButton(QStringLiteral("Command2"), QStringLiteral("保存"), this);
    QPushButton *deleteButton = NamedButton(QStringLiteral("Command7"), QStringLiteral("删除"), this);
    QPushButton *exitButton = NamedButton(QStringLiteral("Command4"), QStringLiteral("退出"), this);
    for (QPushButton *b : {newButton, saveButton, deleteButton, exitButton})
        top->addWidget(b);

    chosen_ = MakeLinkList(QStringLiteral("ListView1"), QStringLiteral("商品类别"), 2300, this);
    candidates_ = MakeLinkList(QStringLiteral("ListView3"), QStringLiteral("商品类别"), 2300, this);
    QPushButton *add = NamedButton(QStringLiteral("Command9"), QStringLiteral("<<"), this);
    QPushButton *removeButton = NamedButton(QStringLiteral("Command8"), QStringLiteral(">>"), this);
    QPushButton *saveMembers = NamedButton(QStringLiteral("Command10"), QStringLiteral("保存"), this);
    QGridLayout *links = LinkEditor::Layout({chosen_, candidates_, add, removeButton, saveMembers},
                                            new QLabel(QStringLiteral("已选的商品类别"), this),
                                            new QLabel(QStringLiteral("待选的商品类别"), this));

    auto *left = new QVBoxLayout;
    left->addWidget(count_);
    left->addWidget(grid_->view(), 1);
    auto *body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(links);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(body, 1);

    // The owner is the list's current row, never the boxes; without a group the save says nothing.
    members_ = new LinkEditor(
        categorygroup::Members(), {chosen_, candidates_, add, removeButton, saveMembers},
        [this] { return currentKey(); }, QString(), this);

    connect(newButton, &QPushButton::clicked, this, &CategoryGroupForm::newRow);
    connect(saveButton, &QPushButton::clicked, this, &CategoryGroupForm::save);
    connect(deleteButton, &QPushButton::clicked, this, &CategoryGroupForm::remove);
    connect(exitButton, &QPushButton::clicked, this, [this] { platform::CloseForm(this); });

    MakeColumns3();
    MakeColumns1();
    load();
}

void CategoryGroupForm::load() {
    QString status;
    const QVector<LinkRow> rows = categorygroup::LoadCategoryCandidates(&status);
    if (!platform::ShownFailure(status, this))
        FillLinkList(candidates_, rows);
    LoadList();
}

void CategoryGroupForm::MakeColumns1() {
    chosen_->setHeaderLabels({QStringLiteral("商品类别")});
    chosen_->setColumnWidth(0, 2300 / 15);
}

void CategoryGroupForm::MakeColumns3() {
    candidates_->setHeaderLabels({QStringLiteral("商品类别")});
    candidates_->setColumnWidth(0, 2300 / 15);
}

void CategoryGroupForm::LoadList(const QString &keep) {
    QString status;
    const auto rows = categorygroup::LoadGroups(&status);
    if (platform::ShownFailure(status, this))
        return;
    grid_->show(
        rows,
        {{QStringLiteral("电脑编号"), 0}, {QStringLiteral("组名称"), 4000}, {QStringLiteral("编码"), 4000}});
    const int kept = keep.isEmpty() ? -1 : grid_->find(0, keep);
    grid_->setCurrentRow(kept >= 0 ? kept : 0);
}

void CategoryGroupForm::copyRow(int row) {
    if (row >= 0) {
        const QVariantList &values = grid_->rows().rows()[row];
        code_->setText(CodeText(values.value(2)));
        key_->setText(ShownText(values.value(0)));
        name_->setText(ShownText(values.value(1)));
    } else {
        key_->clear(); // no group is current: "保存" adds one
    }
    members_->loadChosen();
}

QString CategoryGroupForm::currentKey() const {
    return grid_->currentText(0);
}

void CategoryGroupForm::newRow() {
    key_->clear();
    name_->clear();
    code_->setText(QStringLiteral("1"));
}

void CategoryGroupForm::save() {
    if (!NameAndCodeAccepted(name_, QStringLiteral("分组名称不可为空！"), code_, this))
        return;
    QString newKey;
    const QString status = categorygroup::SaveGroup(key_->text(), name_->text(), code_->text(), &newKey);
    if (platform::ShownFailure(status, this) && status != kRowGone)
        return;
    LoadList(newKey.isEmpty() ? key_->text().trimmed() : newKey);
}

void CategoryGroupForm::remove() {
    const QString key = currentKey();
    if (key.isEmpty())
        return;
    // Refused before the question, so that the question is asked only of a delete that takes the
    // group alone.
    QString status;
    const QString refusal = categorygroup::InUse(key, &status);
    if (!DeleteConfirmed(status, refusal,
                         QStringLiteral("删除只删除该组本身（组内已没有商品类别），您确认要删除该组吗？"),
                         this))
        return;
    status = categorygroup::DeleteGroup(key);
    if (platform::ShownFailure(status, this))
        return;
    LoadList();
}

} // namespace lumora::masterdata
