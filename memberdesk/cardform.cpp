#include "memberdesk/cardform.h"

#include "platform/controls.h"
#include "platform/listgrid.h"
#include "platform/messages.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace lumora::memberdesk {

using platform::NamedBox;
using platform::NamedButton;
using platform::NamedLabel;

namespace {

// The columns of ReadCards.
enum { kNumber = 0, kIssued = 1, kState = 2, kRemark = 3, kKey = 4 };

} // namespace

CardForm::CardForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmhyk"));
    setWindowTitle(QStringLiteral("会员卡管理"));

    auto *layout = new QVBoxLayout(this);
    auto *boxes = new QGridLayout;
    memberName_ = NamedBox(QStringLiteral("Text1"), this);
    memberName_->setReadOnly(true);
    password_ = NamedBox(QStringLiteral("Text5"), this);
    password_->setEchoMode(QLineEdit::Password);
    number_ = NamedBox(QStringLiteral("Text2"), this);
    issued_ = new QDateEdit(QDate::currentDate(), this);
    issued_->setObjectName(QStringLiteral("DTPicker1"));
    issued_->setCalendarPopup(true);
    issued_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    state_ = platform::NamedList(QStringLiteral("Combo1"), this);
    remark_ = NamedBox(QStringLiteral("Text3"), this);
    key_ = NamedBox(QStringLiteral("Text4"), this);
    key_->setVisible(false);
    boxes->addWidget(new QLabel(QStringLiteral("会员名称"), this), 0, 0);
    boxes->addWidget(memberName_, 0, 1);
    boxes->addWidget(new QLabel(QStringLiteral("卡密码"), this), 0, 2);
    boxes->addWidget(password_, 0, 3);
    boxes->addWidget(new QLabel(QStringLiteral("卡号"), this), 1, 0);
    boxes->addWidget(number_, 1, 1);
    boxes->addWidget(new QLabel(QStringLiteral("发卡日期"), this), 1, 2);
    boxes->addWidget(issued_, 1, 3);
    boxes->addWidget(new QLabel(QStringLiteral("状态"), this), 1, 4);
    boxes->addWidget(state_, 1, 5);
    boxes->addWidget(new QLabel(QStringLiteral("备注"), this), 2, 0);
    boxes->addWidget(remark_, 2, 1, 1, 3);
    auto *buttons = new QHBoxLayout;
    auto *create = NamedButton(QStringLiteral("Command3"), QStringLiteral("新建"), this);
    auto *saveButton = NamedButton(QStringLiteral("Command8"), QStringLiteral("保存"), this);
    auto *removeButton = NamedButton(QStringLiteral("Command7"), QStringLiteral("删除"), this);
    auto *quit = NamedButton(QStringLiteral("Command2"), QStringLiteral("退出"), this);
    for (QPushButton *b : {create, saveButton, removeButton, quit}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    boxes->addLayout(buttons, 2, 4, 1, 2);
    layout->addLayout(boxes);
    count_ = NamedLabel(QStringLiteral("Label5"), QStringLiteral("共 0 条"), this);
    layout->addWidget(count_);
    grid_ = new platform::ListGrid(QStringLiteral("DataGrid1"), count_, this);
    layout->addWidget(grid_->view(), 1);

    state_->addItems(members::CardStates());
    state_->setCurrentIndex(0);

    connect(grid_, &platform::ListGrid::rowChanged, this, &CardForm::copyRow);
    // A list of one card makes no move: a click on it fills the boxes as well.
    connect(grid_->view(), &QTableView::clicked, this, [this](const QModelIndex &index) {
        if (grid_->rowCount() == 1)
            copyRow(index.row());
    });
    connect(create, &QPushButton::clicked, this, &CardForm::newCard);
    connect(saveButton, &QPushButton::clicked, this, &CardForm::save);
    connect(removeButton, &QPushButton::clicked, this, &CardForm::remove);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
}

void CardForm::refreshrecord() {
    memberName_->setText(hgname);
    std::shared_ptr<db::RecordSet> rows;
    if (platform::ShownFailure(members::ReadCards(hgrfnbr, &rows), this))
        return;
    grid_->show(rows, {{QStringLiteral("卡号"), 2400},
                       {QStringLiteral("发卡日期"), 1300},
                       {QStringLiteral("状态"), 800},
                       {QStringLiteral("备注"), 2500},
                       {QStringLiteral("卡电脑编号"), 0},
                       {QStringLiteral("会员电脑编号"), 0}});
    if (grid_->rowCount() > 0)
        grid_->setCurrentRow(0);
    else
        key_->clear();
}

void CardForm::copyRow(int row) {
    if (row < 0)
        return;
    key_->setText(grid_->text(row, kKey));
    number_->setText(grid_->text(row, kNumber));
    remark_->setText(grid_->text(row, kRemark));
    state_->setCurrentIndex(qMax(0, state_->findText(grid_->text(row, kState))));
    const QDate issued = QDate::fromString(grid_->text(row, kIssued).left(10), QStringLiteral("yyyy-MM-dd"));
    if (issued.isValid())
        issued_->setDate(issued);
    password_->clear();
}

void CardForm::newCard() {
    key_->clear();
    number_->clear();
    remark_->clear();
    password_->clear();
    issued_->setDate(QDate::currentDate());
    state_->setCurrentIndex(0);
    number_->setFocus();
}

void CardForm::save() {
    if (number_->text().trimmed().isEmpty()) {
        platform::ShowMessage(members::kEmptyCardNumber, QStringLiteral("信息"), this);
        number_->setFocus();
        return;
    }
    members::CardFields card{key_->text(),          hgrfnbr,         number_->text(), password_->text(),
                             state_->currentText(), issued_->date(), remark_->text()};
    if (platform::ShownFailure(SaveCard(card).status, this))
        return;
    password_->clear();
    refreshrecord();
}

void CardForm::remove() {
    const int row = grid_->currentRow();
    if (row < 0)
        return;
    if (platform::AskQuestion(QStringLiteral("您确认要删除该记录吗？"), QMessageBox::Ok | QMessageBox::Cancel,
                              QStringLiteral("信息"), this) != QMessageBox::Ok)
        return;
    if (platform::ShownFailure(members::DeleteCard(grid_->text(row, kKey)).status, this))
        return;
    refreshrecord();
}

} // namespace lumora::memberdesk
