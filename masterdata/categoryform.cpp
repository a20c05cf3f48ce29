#include "masterdata/categoryform.h"

#include "db/status.h"
#include "masterdata/cataloguetables.h"
#include "masterdata/linkeditor.h"
#include "masterdata/listform.h"
#include "platform/controls.h"
#include "platform/messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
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

namespace {

// The add and remove buttons, one above the other.
QVBoxLayout *Arrows(QPushButton *add, QPushButton *remove) {
    auto *column = new QVBoxLayout;
    column->addStretch();
    column->addWidget(add);
    column->addWidget(remove);
    column->addStretch();
    return column;
}

} // namespace

CategoryForm::CategoryForm(QWidget *parent)
    : QWidget(parent), count_(NamedLabel(QStringLiteral("Label5"), QStringLiteral("共 0 条"), this)),
      name_(NamedBox(QStringLiteral("Text11"), this)), code_(NamedBox(QStringLiteral("Text1"), this)),
      key_(NamedBox(QStringLiteral("Text2"), this)), flag_(new QComboBox(this)), kind_(new QComboBox(this)) {
    setObjectName(QStringLiteral("商品类别"));
    setWindowTitle(QStringLiteral("商品类别"));
    key_->hide();
    flag_->setObjectName(QStringLiteral("Combo1"));
    flag_->setEditable(true);
    kind_->setObjectName(QStringLiteral("Combo6"));
    kind_->hide();
    grid_ = new ListGrid(QStringLiteral("DataGrid1"), count_, this);
    connect(grid_, &ListGrid::rowChanged, this, &CategoryForm::copyRow);

    // The top row: the boxes, then the buttons.
    auto *top = new QHBoxLayout;
    auto *nameLabel = NamedLabel(QStringLiteral("Label12"), QStringLiteral("类别名称"), this);
    auto *codeLabel = NamedLabel(QStringLiteral("Label2"), QStringLiteral("编码"), this);
    auto *flagLabel = NamedLabel(QStringLiteral("Label3"), QStringLiteral("更改数量"), this);
    auto *kindLabel = NamedLabel(QStringLiteral("Label4"), QStringLiteral("大类类别"), this);
    kindLabel->hide();
    nameLabel->setBuddy(name_);
    codeLabel->setBuddy(code_);
    flagLabel->setBuddy(flag_);
    for (QWidget *w :
         {static_cast<QWidget *>(nameLabel), static_cast<QWidget *>(name_), static_cast<QWidget *>(codeLabel),
          static_cast<QWidget *>(code_), static_cast<QWidget *>(flagLabel), static_cast<QWidget *>(flag_)})
        top->addWidget(w);
    top->addStretch();
    QPushButton *newButton = NamedButton(QStringLiteral("Command1"), QStringLiteral("新建"), this);
    QPushButton *saveButton = NamedButton(QStringLiteral("Command2"), QStringLiteral("保存"), this);
    QPushButton *deleteButton = NamedButton(QStringLiteral("Command7"), QStringLiteral("删除"), this);
    QPushButton *exitButton = NamedButton(QStringLiteral("Command4"), QStringLiteral("退出"), this);
    for (QPushButton *b : {newButton, saveButton, deleteButton, exitButton})
        top->addWidget(b);

    // The link lists: the two department editors share their candidates.
    lists_[1] = MakeLinkList(QStringLiteral("ListView2"), QStringLiteral("部门名称"), 2100, this);
    lists_[2] = MakeLinkList(QStringLiteral("ListView3"), QStringLiteral("部门名称"), 2100, this);
    lists_[0] = MakeLinkList(QStringLiteral("ListView1"), QStringLiteral("部门名称"), 2100, this);
    lists_[3] = MakeLinkList(QStringLiteral("ListView4"), QStringLiteral("做法"), 2100, this);
    lists_[4] = MakeLinkList(QStringLiteral("ListView5"), QStringLiteral("做法"), 2100, this);

    auto *departments = new QGroupBox(QStringLiteral("商品类别与部门的关系"), this);
    auto *d = new QGridLayout(departments);
    QPushButton *add6 = NamedButton(QStringLiteral("Command6"), QStringLiteral("<<"), departments);
    QPushButton *remove5 = NamedButton(QStringLiteral("Command5"), QStringLiteral(">>"), departments);
    QPushButton *save3 = NamedButton(QStringLiteral("command3"), QStringLiteral("保存"), departments);
    QPushButton *add9 = NamedButton(QStringLiteral("Command9"), QStringLiteral("<<"), departments);
    QPushButton *remove8 = NamedButton(QStringLiteral("Command8"), QStringLiteral(">>"), departments);
    QPushButton *save10 = NamedButton(QStringLiteral("Command10"), QStringLiteral("保存"), departments);
    d->addWidget(new QLabel(QStringLiteral("已选的部门（打印设置）"), departments), 0, 0);
    d->addWidget(new QLabel(QStringLiteral("待选的部门"), departments), 0, 2);
    d->addWidget(lists_[1], 1, 0);
    d->addLayout(Arrows(add6, remove5), 1, 1);
    d->addWidget(lists_[2], 1, 2, 5, 1);
    d->addWidget(save3, 2, 0);
    d->addWidget(new QLabel(QStringLiteral("已选的部门（统计设置）"), departments), 3, 0);
    d->addWidget(lists_[0], 4, 0);
    d->addLayout(Arrows(add9, remove8), 4, 1);
    d->addWidget(save10, 5, 0);

    auto *methods = new QGroupBox(QStringLiteral("商品类别与做法的关系"), this);
    auto *m = new QGridLayout(methods);
    QPushButton *add12 = NamedButton(QStringLiteral("Command12"), QStringLiteral("<<"), methods);
    QPushButton *remove13 = NamedButton(QStringLiteral("Command13"), QStringLiteral(">>"), methods);
    QPushButton *save14 = NamedButton(QStringLiteral("Command14"), QStringLiteral("保存"), methods);
    m->addWidget(new QLabel(QStringLiteral("已选的做法"), methods), 0, 0);
    m->addWidget(new QLabel(QStringLiteral("待选的做法"), methods), 0, 2);
    m->addWidget(lists_[3], 1, 0);
    m->addLayout(Arrows(add12, remove13), 1, 1);
    m->addWidget(lists_[4], 1, 2, 2, 1);
    m->addWidget(save14, 2, 0);

    auto *left = new QVBoxLayout;
    left->addWidget(count_);
    left->addWidget(grid_->view(), 1);
    auto *right = new QVBoxLayout;
    right->addWidget(departments, 3);
    right->addWidget(methods, 2);
    auto *body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(right);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(body, 1);

    // The owner of every link is the list's current row, never the boxes.
    const auto owner = [this] { return currentKey(); };
    kitchen_ = new LinkEditor(category::KitchenDepartments(), {lists_[1], lists_[2], add6, remove5, save3},
                              owner, QString(), this);
    statistics_ = new LinkEditor(category::StatisticsDepartments(),
                                 {lists_[0], lists_[2], add9, remove8, save10}, owner, QString(), this);
    methods_ = new LinkEditor(category::CookingMethods(), {lists_[3], lists_[4], add12, remove13, save14},
                              owner, QStringLiteral("请选择商品类别！"), this);

    connect(newButton, &QPushButton::clicked, this, &CategoryForm::newRow);
    connect(saveButton, &QPushButton::clicked, this, &CategoryForm::save);
    connect(deleteButton, &QPushButton::clicked, this, &CategoryForm::remove);
    connect(exitButton, &QPushButton::clicked, this, [this] { platform::CloseForm(this); });

    // The kind and the flag's entries; the link lists' columns.
    kind_->addItem(category::kMenuKind);
    kind_->setCurrentIndex(0);
    flag_->addItems({QStringLiteral("否"), QStringLiteral("是")});
    flag_->setCurrentIndex(0);
    MakeColumns2();
    MakeColumns3();
    MakeColumns1();
    MakeColumns4();
    MakeColumns5();
    connect(kind_, &QComboBox::currentIndexChanged, this, [this] { loadList(); });
    load();
}

void CategoryForm::load() {
    QString status;
    const QVector<LinkRow> departments = category::LoadDepartmentCandidates(&status);
    if (!platform::ShownFailure(status, this))
        FillLinkList(lists_[2], departments);
    const QVector<LinkRow> methods = LoadCookingMethodCandidates(&status);
    if (!platform::ShownFailure(status, this))
        FillLinkList(lists_[4], methods);
    loadList();
}

void CategoryForm::MakeColumns1() {
    lists_[0]->setHeaderLabels({QStringLiteral("部门名称")}), lists_[0]->setColumnWidth(0, 140);
}
void CategoryForm::MakeColumns2() {
    lists_[1]->setHeaderLabels({QStringLiteral("部门名称")}), lists_[1]->setColumnWidth(0, 140);
}
void CategoryForm::MakeColumns3() {
    lists_[2]->setHeaderLabels({QStringLiteral("部门名称")}), lists_[2]->setColumnWidth(0, 140);
}
void CategoryForm::MakeColumns4() {
    lists_[3]->setHeaderLabels({QStringLiteral("做法")}), lists_[3]->setColumnWidth(0, 140);
}
void CategoryForm::MakeColumns5() {
    lists_[4]->setHeaderLabels({QStringLiteral("做法")}), lists_[4]->setColumnWidth(0, 140);
}

void CategoryForm::loadList(const QString &keep) {
    QString status;
    const auto rows = category::LoadCategories(kind_->currentText(), &status);
    if (platform::ShownFailure(status, this))
        return;
    grid_->show(rows, {{QStringLiteral("类别名称"), 4500},
                       {QStringLiteral("编码"), 1500},
                       {QStringLiteral("电脑编号"), 0},
                       {QStringLiteral("更改数量"), 1500}});
    const int kept = keep.isEmpty() ? -1 : grid_->find(2, keep);
    grid_->setCurrentRow(kept >= 0 ? kept : 0);
}

void CategoryForm::copyRow(int row) {
    if (row < 0) {
        // No category is current: "保存" adds one, and the editors have no owner.
        key_->clear();
        kitchen_->loadChosen();
        statistics_->loadChosen();
        methods_->loadChosen();
        return;
    }
    const QVariantList &values = grid_->rows().rows()[row];
    name_->setText(ShownText(values.value(0)));
    code_->setText(CodeText(values.value(1)));
    key_->setText(ShownText(values.value(2)));
    flag_->setEditText(ShownText(values.value(3)));
    // A failed reading empties the lists after it too: none shows the links of the category before.
    if (!kitchen_->loadChosen()) {
        statistics_->forget();
        methods_->forget();
    } else if (!statistics_->loadChosen()) {
        methods_->forget();
    } else {
        methods_->loadChosen();
    }
}

QString CategoryForm::currentKey() const {
    return grid_->currentText(2);
}

void CategoryForm::newRow() {
    code_->setText(QStringLiteral("1"));
    key_->clear();
    name_->clear();
}

void CategoryForm::save() {
    if (!NameAndCodeAccepted(name_, QStringLiteral("名称不可为空！"), code_, this))
        return;
    QString newKey;
    const QString status = category::SaveCategory(key_->text(), name_->text(), code_->text(),
                                                  flag_->currentText(), kind_->currentText(), &newKey);
    if (platform::ShownFailure(status, this) && status != kRowGone)
        return;
    loadList(newKey.isEmpty() ? key_->text().trimmed() : newKey);
}

void CategoryForm::remove() {
    const QString key = currentKey();
    if (key.isEmpty())
        return;
    // Refused before the question, so that the question is asked only of a delete that takes the
    // category alone.
    QString status;
    const QString refusal = category::InUse(key, &status);
    if (!DeleteConfirmed(
            status, refusal,
            QStringLiteral("删除只删除该类别本身（它已没有商品和其他设置），您确认要删除该类别吗？"), this))
        return;
    status = category::DeleteCategory(key);
    if (platform::ShownFailure(status, this))
        return;
    loadList();
}

} // namespace lumora::masterdata
