#include "accessdesk/userform.h"

#include "accessdesk/nodetree.h"
#include "db/pinyin.h"
#include "db/status.h"
#include "platform/messages.h"
#include "platform/recordsetmodel.h"

#include <QComboBox>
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

namespace {

// The list: usname, uslogid, usflag, uszkl, usdesc, usrfnbr.
const QVector<platform::GridColumn> kColumns = {{QStringLiteral("姓名"), 1500}, {QStringLiteral("登录ID"), 1500},
                                                {QStringLiteral("状态"), 800},  {QStringLiteral("最低打折"), 1500},
                                                {QStringLiteral("备注"), 2800}, {}};
enum Column { Name, LoginId, State, Discount, Remark, Key };

QString fieldText(const QVariant &value) {
    // uszkl comes back as a number: 100, not "100.00".
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 12);
    return value.toString().trimmed();
}

} // namespace

UserForm::UserForm(QWidget *parent) : QWidget(parent), currentUnit_(UnitTable().root) {
    setObjectName(QStringLiteral("frmuser"));
    setWindowTitle(QStringLiteral("用户管理"));

    tree_ = new NodeTree(false, this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("DataGrid1"));
    model_ = new platform::RecordSetModel(this);
    platform::SetUpListGrid(grid_, model_);
    count_ = new QLabel(QStringLiteral("共 0 条"), this);
    count_->setObjectName(QStringLiteral("Label5"));

    auto makeBox = [this](const char *name) {
        auto *b = new QLineEdit(this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    key_ = makeBox("Text1");
    key_->setVisible(false);
    name_ = makeBox("Text2");
    loginId_ = makeBox("Text4");
    password_ = makeBox("Text5");
    password_->setEchoMode(QLineEdit::Password);
    password_->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // an asterisk each
    discount_ = makeBox("Text6");
    remark_ = makeBox("Text3");
    state_ = new QComboBox(this);
    state_->setObjectName(QStringLiteral("Combo1"));
    state_->addItems({QStringLiteral("正常"), QStringLiteral("暂停")});
    state_->setCurrentIndex(0);

    auto *boxes = new QGridLayout;
    auto addRow = [&](int row, int column, const QString &caption, QWidget *field) {
        boxes->addWidget(new QLabel(caption, this), row, column * 2);
        boxes->addWidget(field, row, column * 2 + 1);
    };
    addRow(0, 0, QStringLiteral("姓名"), name_);
    addRow(0, 1, QStringLiteral("登录ID"), loginId_);
    addRow(1, 0, QStringLiteral("密码"), password_);
    addRow(1, 1, QStringLiteral("状态"), state_);
    auto *discountRow = new QHBoxLayout;
    discountRow->addWidget(discount_);
    auto *percent = new QLabel(QStringLiteral("%"), this);
    percent->setObjectName(QStringLiteral("Label9"));
    discountRow->addWidget(percent);
    boxes->addWidget(new QLabel(QStringLiteral("最低打折"), this), 2, 0);
    boxes->addLayout(discountRow, 2, 1);
    addRow(2, 1, QStringLiteral("备注"), remark_);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto addButton = [&](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        return b;
    };
    QPushButton *newButton = addButton("Command1", QStringLiteral("新建"));
    QPushButton *saveButton = addButton("Command2", QStringLiteral("保存"));
    QPushButton *deleteButton = addButton("Command7", QStringLiteral("删除"));
    QPushButton *rightsButton = addButton("Command3", QStringLiteral("权限"));
    QPushButton *groupsButton = addButton("Command5", QStringLiteral("用户组"));
    QPushButton *unitsButton = addButton("Command6", QStringLiteral("组织机构"));
    QPushButton *exitButton = addButton("Command4", QStringLiteral("退出"));

    auto *left = new QVBoxLayout;
    auto *treeLabel = new QLabel(QStringLiteral("组织机构"), this);
    treeLabel->setObjectName(QStringLiteral("Label1"));
    left->addWidget(treeLabel);
    left->addWidget(tree_, 1);
    auto *right = new QVBoxLayout;
    auto *listLabel = new QLabel(QStringLiteral("用户列表"), this);
    listLabel->setObjectName(QStringLiteral("Label2"));
    right->addWidget(listLabel);
    right->addWidget(grid_, 1);
    right->addWidget(count_);
    right->addLayout(boxes);
    right->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 2);
    layout->addLayout(right, 5);

    connect(tree_, &NodeTree::nodeClicked, this, &UserForm::loadlist);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid())
                    showRow(current.row());
            });
    connect(name_, &QLineEdit::textChanged, this, [this](const QString &name) { loginId_->setText(db::PinyinInitials(name)); });
    connect(newButton, &QPushButton::clicked, this, &UserForm::newUser);
    connect(saveButton, &QPushButton::clicked, this, &UserForm::save);
    connect(deleteButton, &QPushButton::clicked, this, &UserForm::remove);
    const RowSource row = [this] { return currentRow(); };
    connect(rightsButton, &QPushButton::clicked, this, [this, row] { OpenGrantTree(this, UserRightsTree(), row); });
    connect(groupsButton, &QPushButton::clicked, this, [this, row] { OpenGrantTree(this, UserGroupsTree(), row); });
    connect(unitsButton, &QPushButton::clicked, this, [this, row] { OpenGrantTree(this, UserUnitsTree(), row); });
    connect(exitButton, &QPushButton::clicked, this, [this] { platform::CloseForm(this); });

    loadtree();
    expandtree(UnitTable().root);
}

void UserForm::loadtree() {
    ShownFailure(tree_->loadTable(UnitTable(), QStringLiteral("组织机构"), QString(), QString()), this);
}

void UserForm::expandtree(const QString &nodeKey) {
    if (tree_->expandNode(nodeKey))
        loadlist(nodeKey);
}

void UserForm::loadlist(const QString &unitKey) {
    currentUnit_ = unitKey;
    QString status;
    auto rows = ReadUnitUsers(unitKey, &status);
    if (ShownFailure(status, this))
        return;
    model_->setRecordSet(rows);
    platform::SetGridColumns(grid_, model_, kColumns);
    count_->setText(QStringLiteral("共 %1 条").arg(rows->recordCount()));
    if (rows->recordCount() > 0)
        grid_->setCurrentIndex(model_->index(0, 0));
    else
        newUser(); // a unit without users: "保存" creates one there and touches nobody shown before
}

ListRow UserForm::currentRow() const {
    const QModelIndex current = grid_->currentIndex();
    if (!current.isValid() || current.row() >= model_->rowCount())
        return {};
    const auto &row = model_->recordSet()->rows()[current.row()];
    return {row.value(Key).toString().trimmed(), row.value(Name).toString().trimmed()};
}

void UserForm::showRow(int row) {
    const auto &values = model_->recordSet()->rows()[row];
    key_->setText(fieldText(values.value(Key)));
    name_->setText(fieldText(values.value(Name))); // proposes a login id, which the stored one replaces
    remark_->setText(fieldText(values.value(Remark)));
    loginId_->setText(fieldText(values.value(LoginId)));
    discount_->setText(fieldText(values.value(Discount)));
    // A state other than the two is shown as it is stored, so that 保存 keeps it.
    const QString state = fieldText(values.value(State));
    if (!state.isEmpty() && state_->findText(state) < 0)
        state_->addItem(state);
    state_->setCurrentIndex(state_->findText(state));
    password_->clear();
}

void UserForm::newUser() {
    key_->clear();
    name_->clear();
    remark_->clear();
    loginId_->clear();
    password_->clear();
    discount_->setText(QStringLiteral("100"));
    state_->setCurrentIndex(0);
}

void UserForm::save() {
    const UserFields fields{name_->text(), loginId_->text(), password_->text(), state_->currentText(), discount_->text(),
                            remark_->text()};
    const QString status = SaveUser(key_->text(), fields, currentUnit_);
    if (ShownFailure(status, this))
        return;
    expandtree(currentUnit_);
}

void UserForm::remove() {
    const ListRow row = currentRow();
    if (!row.valid())
        return;
    if (AskQuestion(QStringLiteral("您确认要删除该记录吗？"), QMessageBox::Ok | QMessageBox::Cancel, QStringLiteral("信息"),
                    this) != QMessageBox::Ok)
        return;
    if (ShownFailure(DeleteUser(row.key), this))
        return;
    loadlist(currentUnit_);
}

} // namespace lumora::accessdesk
