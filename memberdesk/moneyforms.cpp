#include "memberdesk/moneyforms.h"

#include "memberdesk/memberform.h"
#include "platform/controls.h"
#include "platform/listgrid.h"
#include "platform/messages.h"
#include "session/session.h"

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

const QString kTitle = QStringLiteral("信息");

} // namespace

LedgerForm::LedgerForm(const QString &objectName, const QString &caption, const QString &numberLabel,
                       const QString &dayLabel, MemberForm *opener, QWidget *parent)
    : QDialog(parent), opener_(opener) {
    setObjectName(objectName);
    setWindowTitle(caption);

    auto *layout = new QVBoxLayout(this);
    boxes_ = new QGridLayout;
    memberName_ = NamedBox(QStringLiteral("Text1"), this);
    memberName_->setReadOnly(true);
    number_ = NamedBox(QStringLiteral("Text2"), this);
    day_ = new QDateEdit(QDate::currentDate(), this);
    day_->setObjectName(QStringLiteral("DTPicker1"));
    day_->setCalendarPopup(true);
    day_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    remark_ = NamedBox(QStringLiteral("Text3"), this);
    boxes_->addWidget(new QLabel(QStringLiteral("会员名称"), this), 0, 0);
    boxes_->addWidget(memberName_, 0, 1);
    boxes_->addWidget(new QLabel(numberLabel, this), 1, 0);
    boxes_->addWidget(number_, 1, 1);
    boxes_->addWidget(new QLabel(dayLabel, this), 1, 2);
    boxes_->addWidget(day_, 1, 3);
    boxes_->addWidget(new QLabel(QStringLiteral("备注"), this), 2, 0);
    boxes_->addWidget(remark_, 2, 1, 1, 3);
    auto *buttons = new QHBoxLayout;
    create_ = NamedButton(QStringLiteral("Command3"), QStringLiteral("新建"), this);
    auto *saveButton = NamedButton(QStringLiteral("Command8"), QStringLiteral("保存"), this);
    auto *voidButton = NamedButton(QStringLiteral("Command7"), QStringLiteral("作废"), this);
    auto *quit = NamedButton(QStringLiteral("Command2"), QStringLiteral("退出"), this);
    for (QPushButton *b : {create_, saveButton, voidButton, quit}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    boxes_->addLayout(buttons, 3, 0, 1, 4);
    layout->addLayout(boxes_);
    count_ = NamedLabel(QStringLiteral("Label5"), QStringLiteral("共 0 条"), this);
    layout->addWidget(count_);
    grid_ = new platform::ListGrid(QStringLiteral("DataGrid1"), count_, this);
    layout->addWidget(grid_->view(), 1);

    connect(create_, &QPushButton::clicked, this, [this] { newEntry(); });
    connect(saveButton, &QPushButton::clicked, this, &LedgerForm::save);
    connect(voidButton, &QPushButton::clicked, this, &LedgerForm::voidCurrent);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
}

void LedgerForm::refreshrecord() {
    memberName_->setText(hgname);
    std::shared_ptr<db::RecordSet> rows;
    if (platform::ShownFailure(readRows(&rows), this))
        return;
    grid_->show(rows, columns());
    grid_->setCurrentRow(grid_->rowCount() > 0 ? 0 : -1);
}

void LedgerForm::save() {
    const db::Outcome out = saveEntry();
    if (!out.ok()) {
        platform::ShowMessage(out.status, kTitle, this);
        if (out.refused)
            number_->setFocus();
        return;
    }
    // The box empties once its amount is recorded: a second press records nothing.
    number_->clear();
    remark_->clear();
    afterChange(QStringLiteral("保存成功！"));
}

void LedgerForm::voidCurrent() {
    const int row = grid_->currentRow();
    if (row < 0)
        return;
    if (platform::AskQuestion(QStringLiteral("您确认要作废该记录吗？"), QMessageBox::Ok | QMessageBox::Cancel,
                              kTitle, this) != QMessageBox::Ok)
        return;
    const db::Outcome out = voidEntry(grid_->text(row, keyColumn()));
    if (!out.ok()) {
        platform::ShowMessage(out.status, kTitle, this);
        // A row voided at another desk leaves the list too.
        if (out.refused)
            refreshrecord();
        return;
    }
    afterChange(QStringLiteral("作废成功！"));
}

void LedgerForm::afterChange(const QString &message) {
    refreshrecord();
    if (opener_)
        opener_->Command5_Click();
    platform::ShowMessage(message, kTitle, this);
}

// ---- top-ups and repayments

TopUpForm::TopUpForm(MemberForm *opener, QWidget *parent)
    : LedgerForm(QStringLiteral("frmchuzhi"), QStringLiteral("充值/还款管理"),
                 QStringLiteral("充值/还款金额"), QStringLiteral("充值日期"), opener, parent) {
    newEntry();
    refreshrecord();
}

QString TopUpForm::readRows(std::shared_ptr<db::RecordSet> *rows) {
    return members::ReadTopUps(hgrfnbr, rows);
}

QVector<platform::GridColumn> TopUpForm::columns() const {
    return {{QStringLiteral("充值/还款金额"), 2000}, {QStringLiteral("经手人"), 800},
            {QStringLiteral("日期"), 1000},          {QStringLiteral("备注"), 4700},
            {QStringLiteral("电脑编号"), 0},         {QStringLiteral("会员电脑编号"), 0}};
}

db::Outcome TopUpForm::saveEntry() {
    return members::SaveTopUp({hgrfnbr, number_->text(), day_->date(), remark_->text()},
                              session::CurrentUser());
}

db::Outcome TopUpForm::voidEntry(const QString &key) {
    return members::VoidTopUp(key);
}

void TopUpForm::newEntry() {
    remark_->clear();
    number_->setText(QStringLiteral("0"));
    day_->setDate(QDate::currentDate());
}

// ---- point exchanges

ExchangeForm::ExchangeForm(MemberForm *opener, QWidget *parent)
    : LedgerForm(QStringLiteral("frmjfdh"), QStringLiteral("积分兑换管理"), QStringLiteral("扣减积分"),
                 QStringLiteral("兑换日期"), opener, parent) {
    types_ = platform::NamedList(QStringLiteral("Combo1"), this);
    typeKeys_ = platform::NamedList(QStringLiteral("Combo2"), this);
    typePoints_ = platform::NamedList(QStringLiteral("Combo3"), this);
    typeKeys_->setVisible(false);
    typePoints_->setVisible(false);
    boxes_->addWidget(new QLabel(QStringLiteral("兑换类型"), this), 0, 2);
    boxes_->addWidget(types_, 0, 3);
    create_->setVisible(false);

    // A type chosen offers its points; the box may then be changed.
    connect(types_, &QComboBox::currentIndexChanged, this, [this](int index) {
        typeKeys_->setCurrentIndex(index);
        typePoints_->setCurrentIndex(index);
        if (index >= 0)
            number_->setText(typePoints_->currentText());
    });

    day_->setDate(QDate::currentDate());
    QVector<members::ExchangeType> found;
    if (platform::ShownFailure(LoadExchangeTypes(&found), this))
        return;
    {
        const QSignalBlocker block(types_);
        for (const members::ExchangeType &t : found) {
            types_->addItem(t.name);
            typeKeys_->addItem(t.key);
            typePoints_->addItem(t.points);
        }
        types_->setCurrentIndex(-1);
    }
    if (!found.isEmpty())
        types_->setCurrentIndex(0);
    refreshrecord();
}

QString ExchangeForm::readRows(std::shared_ptr<db::RecordSet> *rows) {
    return members::ReadExchanges(hgrfnbr, rows);
}

QVector<platform::GridColumn> ExchangeForm::columns() const {
    return {{QStringLiteral("兑换类型"), 3000},  {QStringLiteral("扣减积分"), 1500},
            {QStringLiteral("经手人"), 800},     {QStringLiteral("日期"), 1000},
            {QStringLiteral("备注"), 2200},      {QStringLiteral("电脑编号"), 0},
            {QStringLiteral("会员电脑编号"), 0}, {QStringLiteral("兑换类型电脑编号"), 0}};
}

db::Outcome ExchangeForm::saveEntry() {
    const int index = types_->currentIndex();
    const QString typeKey = index >= 0 ? typeKeys_->itemText(index) : QString();
    const QString typeName = index >= 0 ? types_->itemText(index) : QString();
    return members::SaveExchange({hgrfnbr, typeKey, typeName, number_->text(), day_->date(), remark_->text()},
                                 session::CurrentUser());
}

db::Outcome ExchangeForm::voidEntry(const QString &key) {
    return members::VoidExchange(key);
}

void ExchangeForm::newEntry() {
    remark_->clear();
    day_->setDate(QDate::currentDate());
    if (types_->count() > 0) {
        types_->setCurrentIndex(0);
        number_->setText(typePoints_->itemText(0));
    }
}

} // namespace lumora::memberdesk
