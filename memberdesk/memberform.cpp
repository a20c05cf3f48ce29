/*
 * Shows the member list and leads from its current row to the dialogs that work on that member.
 * The query turns the filter boxes into a new set of grid rows; the key of the current row then
 * goes to the change, card, money, record and delete actions, which do nothing when it is empty.
 * The constructor connects the widgets first, fills the category filter next and runs the first
 * query last.
 */
#include "memberdesk/memberform.h"

#include "memberdesk/cardform.h"
#include "memberdesk/moneyforms.h"
#include "memberdesk/profiledialogs.h"
#include "memberdesk/recordforms.h"
#include "platform/controls.h"
#include "platform/listgrid.h"
#include "platform/messages.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace lumora::memberdesk {

using platform::NamedBox;
using platform::NamedButton;
using platform::NamedLabel;

namespace {

// First entry of both the caption list and the key list, so that the query can recognise "no
// category" from the key list alone.
const QString kAll = QStringLiteral("--全部--");

// The member list's captions and widths in twips, one per column of SearchMembers (0 hides).
const QVector<platform::GridColumn> kMemberColumns = {
    {QStringLiteral("会员名称"), 1800},      {QStringLiteral("会员类型"), 1000},
    {QStringLiteral("卡类型"), 1000},        {QStringLiteral("余额"), 800},
    {QStringLiteral("积分"), 800},           {QStringLiteral("折扣率"), 800},
    {QStringLiteral("积分标准"), 1000},      {QStringLiteral("挂帐额度"), 1000},
    {QStringLiteral("电话"), 1500},          {QStringLiteral("手机"), 1500},
    {QStringLiteral("电子邮件"), 2000},      {QStringLiteral("联系人"), 1000},
    {QStringLiteral("生日"), 1000},          {QStringLiteral("建档日期"), 1000},
    {QStringLiteral("地址"), 4000},          {QStringLiteral("备注"), 4000},
    {QStringLiteral("经手人"), 800},         {QStringLiteral("经手人电脑编号"), 0},
    {QStringLiteral("会员电脑编号"), 0},     {QStringLiteral("卡类型电脑编号"), 0},
    {QStringLiteral("会员类型电脑编号"), 0}, {QStringLiteral("是否开发票"), 1200},
};

} // namespace

MemberForm::MemberForm(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmhychx"));
    setWindowTitle(QStringLiteral("会员管理"));
    // Closing deletes the form, so it must be created with new, as the menu table does, and no
    // pointer to it may be used after the close.
    setAttribute(Qt::WA_DeleteOnClose);

    auto *layout = new QVBoxLayout(this);
    auto *filters = new QHBoxLayout;
    categories_ = platform::NamedList(QStringLiteral("Combo1"), this);
    // Runs parallel to categories_: the entry at an index here is the key of the caption at the
    // same index there. Both lists must be filled in the same order.
    categoryKeys_ = platform::NamedList(QStringLiteral("Combo2"), this);
    categoryKeys_->setVisible(false);
    name_ = NamedBox(QStringLiteral("Text2"), this);
    card_ = NamedBox(QStringLiteral("Text8"), this);
    phone_ = NamedBox(QStringLiteral("Text4"), this);
    auto *query = NamedButton(QStringLiteral("Command5"), QStringLiteral("查询"), this);
    query->setDefault(true);
    filters->addWidget(new QLabel(QStringLiteral("会员类型"), this));
    filters->addWidget(categories_);
    filters->addWidget(new QLabel(QStringLiteral("会员名称"), this));
    filters->addWidget(name_);
    filters->addWidget(new QLabel(QStringLiteral("卡号"), this));
    filters->addWidget(card_);
    filters->addWidget(new QLabel(QStringLiteral("电话/手机"), this));
    filters->addWidget(phone_);
    filters->addWidget(query);
    filters->addStretch();
    layout->addLayout(filters);
    count_ = NamedLabel(QStringLiteral("Label1"), QStringLiteral("共 0 条"), this);
    layout->addWidget(count_);
    grid_ = new platform::ListGrid(QStringLiteral("DataGrid1"), count_, this);
    layout->addWidget(grid_->view(), 1);

    auto *buttons = new QHBoxLayout;
    const struct {
        const char *name, *caption;
    } row[] = {{"Command3", "新建"},           {"Command8", "修改"},      {"Command7", "删除"},
               {"Command2", "卡管理"},         {"Command6", "充值/还款"}, {"Command1", "积分兑换"},
               {"Command14", "消费记录"},      {"Command9", "积分记录"},  {"Command10", "积分兑换记录"},
               {"Command11", "充值/还款记录"}, {"Command4", "退出"}};
    // Finds the buttons by name for the connections below. A name missing from the table above
    // would give a null pointer, and that button would stay unconnected.
    QHash<QString, QPushButton *> made;
    for (const auto &b : row) {
        auto *button = NamedButton(QString::fromLatin1(b.name), QString::fromUtf8(b.caption), this);
        buttons->addWidget(button);
        made.insert(QString::fromLatin1(b.name), button);
    }
    buttons->addStretch();
    layout->addLayout(buttons);

    // Works one way only: a choice in the visible list moves the hidden key list to the same
    // index.
    connect(categories_, &QComboBox::currentIndexChanged, categoryKeys_, &QComboBox::setCurrentIndex);
    connect(query, &QPushButton::clicked, this, &MemberForm::Command5_Click);
    connect(made.value("Command3"), &QPushButton::clicked, this, &MemberForm::openNew);
    connect(made.value("Command8"), &QPushButton::clicked, this, &MemberForm::openChange);
    connect(made.value("Command7"), &QPushButton::clicked, this, &MemberForm::remove);
    connect(made.value("Command2"), &QPushButton::clicked, this, &MemberForm::openCards);
    connect(made.value("Command6"), &QPushButton::clicked, this, &MemberForm::openTopUps);
    connect(made.value("Command1"), &QPushButton::clicked, this, &MemberForm::openExchanges);
    const struct {
        const char *name;
        members::RecordKind kind;
    } records[] = {{"Command14", members::RecordKind::Payments},
                   {"Command9", members::RecordKind::Points},
                   {"Command10", members::RecordKind::Exchanges},
                   {"Command11", members::RecordKind::TopUps}};
    // The kind is copied into the lambda because the array ends with the constructor, while the
    // click comes later.
    for (const auto &r : records)
        connect(made.value(QString::fromLatin1(r.name)), &QPushButton::clicked, this, [this, kind = r.kind] {
            const QString key = currentKey();
            if (!key.isEmpty())
                OpenRecordForm(kind, key, currentName(), this);
        });
    connect(made.value("Command4"), &QPushButton::clicked, this, [this] { platform::CloseForm(this); });

    // The category filter: "--全部--", then every category.
    categories_->addItem(kAll);
    categoryKeys_->addItem(kAll);
    QVector<members::PickEntry> found;
    // On a failure the filter keeps its single "--全部--" entry and the first query is not run; the
    // list stays unfilled until 查询 is pressed.
    if (platform::ShownFailure(LoadCategories(&found), this))
        return;
    for (const members::PickEntry &e : found) {
        categories_->addItem(e.name);
        categoryKeys_->addItem(e.key);
    }
    // Both lists are set explicitly, since the connection fires only on a change of index and
    // would not move the key list if the visible one already stood at 0.
    categories_->setCurrentIndex(0);
    categoryKeys_->setCurrentIndex(0);
    Command5_Click();
}

// Takes the category from the hidden key list, not from the caption. Choosing the second entry
// (index 1) filters by the key of the first category read; index 0 holds "--全部--" and becomes an
// empty text. A failed search returns before the grid is touched, so the earlier rows stay.
void MemberForm::Command5_Click() {
    const QString category = categoryKeys_->currentText();
    const members::MemberFilter filter = members::FilterOfBoxes(category == kAll ? QString() : category,
                                                                name_->text(), phone_->text(), card_->text());
    std::shared_ptr<db::RecordSet> rows;
    if (platform::ShownFailure(SearchMembers(filter, &rows), this))
        return;
    grid_->show(rows, kMemberColumns);
    // Each successful query moves the current row back to the top, so the current member can
    // change after a refresh. With no rows it is set to -1.
    grid_->setCurrentRow(grid_->rowCount() > 0 ? 0 : -1);
}

// Follows the grid's current row, so the answer can change with a selection or a refill. The
// handlers therefore read the key once and keep it in a local.
QString MemberForm::currentKey() const {
    return grid_->currentText(members::kListKey);
}

QString MemberForm::currentName() const {
    return grid_->currentText(members::kListName);
}

// Needs no current member. The dialog gets this form so that it can rerun the query after a save;
// it lives on the stack, which works because exec() returns only when it is closed.
void MemberForm::openNew() {
    MemberDialog dialog(MemberDialog::Mode::New, this, this);
    dialog.exec();
}

// The key is set before Command1_Click(), and both come before exec(), so the dialog is prepared
// for this member by the time it appears.
void MemberForm::openChange() {
    const QString key = currentKey();
    if (key.isEmpty())
        return;
    MemberDialog dialog(MemberDialog::Mode::Change, this, this);
    dialog.hgrfnbr = key;
    dialog.Command1_Click();
    dialog.exec();
}

// Key and name are handed over as fields, not constructor arguments, so they must be set before
// refreshrecord() runs.
void MemberForm::openCards() {
    const QString key = currentKey();
    if (key.isEmpty())
        return;
    CardForm cards(this);
    cards.hgrfnbr = key;
    cards.hgname = currentName();
    cards.refreshrecord();
    cards.exec();
}

// Same order as openCards(), but the constructor also receives this member list besides the
// parent.
void MemberForm::openTopUps() {
    const QString key = currentKey();
    if (key.isEmpty())
        return;
    TopUpForm form(this, this);
    form.hgrfnbr = key;
    form.hgname = currentName();
    form.refreshrecord();
    form.exec();
}

void MemberForm::openExchanges() {
    const QString key = currentKey();
    if (key.isEmpty())
        return;
    ExchangeForm form(this, this);
    form.hgrfnbr = key;
    form.hgname = currentName();
    form.refreshrecord();
    form.exec();
}

// The key is read before the question, so the member deleted is the one that was current at the
// click. An answer other than OK deletes nothing, and a failed delete leaves the list as it
// stands; only a success runs the query again.
void MemberForm::remove() {
    const QString key = currentKey();
    if (key.isEmpty())
        return;
    if (platform::AskQuestion(QStringLiteral("您确认要删除该记录吗？"), QMessageBox::Ok | QMessageBox::Cancel,
                              QStringLiteral("信息"), this) != QMessageBox::Ok)
        return;
    if (platform::ShownFailure(members::DeleteMember(key).status, this))
        return;
    Command5_Click();
}

} // namespace lumora::memberdesk
