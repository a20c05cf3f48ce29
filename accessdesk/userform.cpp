#include "accessdesk/userform.h"

#include "accessdesk/nodetree.h"
#include "db/decimal.h"
#include "db/guardedrows.h"
#include "db/pinyin.h"
#include "db/status.h"
#include "platform/controls.h"
#include "platform/messages.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace lumora::accessdesk {

using platform::AskQuestion;
using platform::ShowMessage;
using platform::ShownFailure;

namespace {

// The list: usname, uslogid, usflag, uszkl, usdesc, usrfnbr.
const QVector<platform::GridColumn> kColumns = {
    {QStringLiteral("姓名"), 1500},     {QStringLiteral("登录ID"), 1500}, {QStringLiteral("状态"), 800},
    {QStringLiteral("最低打折"), 1500}, {QStringLiteral("备注"), 2800},   {}};
enum Column { Name, LoginId, State, Discount, Remark, Key };

QString fieldText(const QVariant &value) {
    // uszkl comes back as a number: 100, not "100.00".
    if (value.typeId() == QMetaType::Double)
        return db::Rate::FromValueOrZero(value).text();
    return value.toString().trimmed();
}

} // namespace

UserForm::UserForm(QWidget *parent)
    : TreeListForm(QStringLiteral("frmuser"), QStringLiteral("用户管理"), QStringLiteral("组织机构"),
                   QStringLiteral("用户列表"), Key, Name, parent),
      currentUnit_(UnitTable().root) {
    key_ = addBox(QStringLiteral("Text1"));
    key_->setVisible(false);
    name_ = addBox(QStringLiteral("Text2"));
    loginId_ = addBox(QStringLiteral("Text4"));
    password_ = addBox(QStringLiteral("Text5"));
    password_->setEchoMode(QLineEdit::Password);
    password_->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // an asterisk each
    discount_ = addBox(QStringLiteral("Text6"));
    remark_ = addBox(QStringLiteral("Text3"));
    state_ = new QComboBox(this);
    state_->setObjectName(QStringLiteral("Combo1"));
    state_->addItems({QStringLiteral("正常"), QStringLiteral("暂停")});
    state_->setCurrentIndex(0);

    auto addRow = [this](int row, int column, const QString &caption, QWidget *field) {
        boxes_->addWidget(new QLabel(caption, this), row, column * 2);
        boxes_->addWidget(field, row, column * 2 + 1);
    };
    addRow(0, 0, QStringLiteral("姓名"), name_);
    addRow(0, 1, QStringLiteral("登录ID"), loginId_);
    addRow(1, 0, QStringLiteral("密码"), password_);
    addRow(1, 1, QStringLiteral("状态"), state_);
    auto *discountRow = new QHBoxLayout;
    discountRow->addWidget(discount_);
    discountRow->addWidget(platform::NamedLabel(QStringLiteral("Label9"), QStringLiteral("%"), this));
    boxes_->addWidget(new QLabel(QStringLiteral("最低打折"), this), 2, 0);
    boxes_->addLayout(discountRow, 2, 1);
    addRow(2, 1, QStringLiteral("备注"), remark_);

    connect(name_, &QLineEdit::textChanged, this,
            [this](const QString &name) { loginId_->setText(db::PinyinInitials(name)); });
    connect(addButton(QStringLiteral("Command1"), QStringLiteral("新建")), &QPushButton::clicked, this,
            &UserForm::newUser);
    connect(addButton(QStringLiteral("Command2"), QStringLiteral("保存")), &QPushButton::clicked, this,
            &UserForm::save);
    connect(addButton(QStringLiteral("Command7"), QStringLiteral("删除")), &QPushButton::clicked, this,
            &UserForm::remove);
    const RowSource row = [this] { return currentRow(); };
    const struct {
        const char *name;
        QString caption;
        GrantTreeDesign (*design)();
    } grants[] = {{"Command3", QStringLiteral("权限"), UserRightsTree},
                  {"Command5", QStringLiteral("用户组"), UserGroupsTree},
                  {"Command6", QStringLiteral("组织机构"), UserUnitsTree}};
    for (const auto &g : grants) {
        auto design = g.design;
        connect(addButton(QString::fromLatin1(g.name), g.caption), &QPushButton::clicked, this,
                [this, row, design] { OpenGrantTree(this, design(), row); });
    }
    connect(addButton(QStringLiteral("Command4"), QStringLiteral("退出")), &QPushButton::clicked, this,
            [this] { platform::CloseForm(this); });

    loadtree();
    expandtree(UnitTable().root);
}

void UserForm::loadtree() {
    ShownFailure(tree_->loadTable(UnitTable(), QStringLiteral("组织机构"), QString(), QString()), this);
}

void UserForm::loadlist(const QString &unitKey) {
    currentUnit_ = unitKey;
    QString status;
    auto rows = ReadUnitUsers(unitKey, &status);
    if (ShownFailure(status, this))
        return;
    // A unit without users empties the boxes: "保存" creates one there and touches nobody shown before.
    showList(rows, kColumns);
}

void UserForm::showRow(int row) {
    const QVariantList &values = listRow(row);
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
    const UserFields fields{name_->text(),         loginId_->text(),  password_->text(),
                            state_->currentText(), discount_->text(), remark_->text()};
    QString created;
    const QString status = SaveUser(key_->text(), fields, currentUnit_, &created);
    if (ShownFailure(status, this)) {
        // The user the boxes show is gone: the list is read anew and no longer offers it.
        if (status == db::kRowGone)
            loadlist(currentUnit_);
        return;
    }
    // The user just saved stays the current row, new or not: the grant trees open for that user.
    expandtree(currentUnit_, created.isEmpty() ? key_->text().trimmed() : created);
}

void UserForm::remove() {
    const ListRow row = currentRow();
    if (!row.valid())
        return;
    if (AskQuestion(QStringLiteral("您确认要删除该记录吗？"), QMessageBox::Ok | QMessageBox::Cancel,
                    QStringLiteral("信息"), this) != QMessageBox::Ok)
        return;
    if (ShownFailure(DeleteUser(row.key), this))
        return;
    if (key_->text().trimmed() == row.key)
        newUser(); // the boxes must not go on naming a user who is gone
    loadlist(currentUnit_);
}

} // namespace lumora::accessdesk
