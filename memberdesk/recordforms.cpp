#include "memberdesk/recordforms.h"

#include "platform/controls.h"
#include "platform/listgrid.h"
#include "platform/messages.h"
#include "platform/recordsetmodel.h"
#include "session/session.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace lumora::memberdesk {

using platform::NamedButton;
using platform::NamedLabel;

namespace {

const QString kInfo = QStringLiteral("信息");

// The bill list's and the line list's columns in twips; a column without a caption is carried hidden.
const QVector<platform::GridColumn> kBillColumns = {
    {QStringLiteral("帐单号"), 2100},   {QStringLiteral("台位"), 1200},
    {QStringLiteral("就餐人数"), 1200}, {QStringLiteral("实收金额"), 1200},
    {QStringLiteral("结帐时间"), 2000}, {QStringLiteral("收银员"), 1200},
};
const QVector<platform::GridColumn> kLineColumns = {
    {QStringLiteral("商品名称"), 2000},
    {QStringLiteral("单价"), 1500},
    {QStringLiteral("加价"), 1500},
    {QStringLiteral("数量"), 1500},
    {QStringLiteral("折后金额"), 1200},
    {QStringLiteral("录单人"), 1200},
    {QString(), 0},
};

QString countText(int rows) {
    return QStringLiteral("共 ") + QString::number(rows) + QStringLiteral(" 条");
}

} // namespace

const RecordWindow &RecordWindowOf(members::RecordKind kind) {
    static const QVector<RecordWindow> windows = {
        {QStringLiteral("frmjfdhjl"),
         QStringLiteral("积分兑换记录"),
         QStringLiteral("积分兑换记录打印成功！"),
         {{QStringLiteral("兑换时间"), 2900},
          {QStringLiteral("兑换类型"), 2700},
          {QStringLiteral("扣减积分"), 2700},
          {QString(), 0}}},
        {QStringLiteral("frmxfjl"),
         QStringLiteral("消费记录"),
         QStringLiteral("消费记录打印成功！"),
         {{QStringLiteral("消费时间"), 2700},
          {QStringLiteral("付款方式"), 2200},
          {QStringLiteral("金额"), 2200},
          {QStringLiteral("挂帐签名"), 1100},
          {QString(), 0},
          {QString(), 0}}},
        {QStringLiteral("frmjfjl"),
         QStringLiteral("积分记录"),
         QStringLiteral("积分记录打印成功！"),
         {{QStringLiteral("积分时间"), 4250}, {QStringLiteral("积分"), 4050}, {QString(), 0}}},
        {QStringLiteral("frmcz"),
         QStringLiteral("充值/还款记录"),
         QStringLiteral("充值/还款记录打印成功！"),
         {{QStringLiteral("充值/还款时间"), 4250}, {QStringLiteral("金额"), 4050}, {QString(), 0}}},
    };
    return windows[static_cast<int>(kind)];
}

// ---- the period ----

PeriodDialog::PeriodDialog(QWidget *parent) : QDialog(parent) {}

void PeriodDialog::addPeriodRows(QVBoxLayout *layout, const QString &nameLabel) {
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(NamedLabel(nameLabel, QStringLiteral("会员名称"), this));
    name_ = platform::NamedBox(QStringLiteral("Text1"), this);
    name_->setReadOnly(true);
    nameRow->addWidget(name_);
    nameRow->addStretch();
    layout->addLayout(nameRow);

    auto *periodRow = new QHBoxLayout;
    const auto day = [this](const char *name) {
        auto *edit = new QDateEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        edit->setCalendarPopup(true);
        return edit;
    };
    const auto time = [this](const char *name) {
        auto *edit = new QTimeEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        return edit;
    };
    startDay_ = day("DTPicker1");
    startTime_ = time("DTPicker2");
    endDay_ = day("DTPicker3");
    endTime_ = time("DTPicker4");
    periodRow->addWidget(NamedLabel(QStringLiteral("Label11"), QStringLiteral("开始时间"), this));
    periodRow->addWidget(startDay_);
    periodRow->addWidget(startTime_);
    periodRow->addWidget(NamedLabel(QStringLiteral("Label3"), QStringLiteral("截止时间"), this));
    periodRow->addWidget(endDay_);
    periodRow->addWidget(endTime_);
    periodRow->addStretch();
    layout->addLayout(periodRow);
}

members::Period PeriodDialog::period() const {
    return {QDateTime(startDay_->date(), startTime_->time()), QDateTime(endDay_->date(), endTime_->time())};
}

void PeriodDialog::setPeriod(const members::Period &period) {
    startDay_->setDate(period.start.date());
    startTime_->setTime(period.start.time());
    endDay_->setDate(period.end.date());
    endTime_->setTime(period.end.time());
}

// ---- the record windows ----

RecordForm::RecordForm(members::RecordKind kind, QWidget *parent)
    : PeriodDialog(parent), kind_(kind), window_(RecordWindowOf(kind)) {
    setObjectName(window_.objectName);
    setWindowTitle(window_.caption);
    auto *layout = new QVBoxLayout(this);
    addPeriodRows(layout, QStringLiteral("Label1"));
    setPeriod(members::DefaultPeriod());

    auto *buttons = new QHBoxLayout;
    auto *query = NamedButton(QStringLiteral("Command1"), QStringLiteral("查询"), this);
    auto *print = NamedButton(QStringLiteral("Command3"), QStringLiteral("打印"), this);
    auto *quit = NamedButton(QStringLiteral("Command2"), QStringLiteral("退出"), this);
    buttons->addWidget(query);
    buttons->addWidget(print);
    if (kind == members::RecordKind::Payments) {
        // The consumption window's way to the member's bills, kept hidden as the house wants it.
        auto *details = NamedButton(QStringLiteral("Command4"), QStringLiteral("明细"), this);
        details->setVisible(false);
        buttons->addWidget(details);
        connect(details, &QPushButton::clicked, this, &RecordForm::openDetails);
    }
    buttons->addWidget(quit);
    buttons->addStretch();
    layout->addLayout(buttons);

    count_ = NamedLabel(QStringLiteral("Label5"), countText(0), this);
    layout->addWidget(count_);
    grid_ = new platform::ListGrid(QStringLiteral("DataGrid1"), count_, this);
    layout->addWidget(grid_->view(), 1);

    connect(query, &QPushButton::clicked, this, &RecordForm::frmload);
    connect(print, &QPushButton::clicked, this, &RecordForm::print);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 560);
}

void RecordForm::frmload() {
    name_->setText(hgname);
    std::shared_ptr<db::RecordSet> rows;
    if (platform::ShownFailure(ReadRecords(kind_, hgrfnbr, period(), &rows), this))
        return;
    grid_->show(rows, window_.columns);
    count_->setText(countText(grid_->rowCount()));
    grid_->setCurrentRow(grid_->rowCount() > 0 ? 0 : -1);
}

void RecordForm::print() {
    // The period as the pickers stand; the list on display decides whether there is anything to print.
    const members::Period at = period();
    if (grid_->rowCount() == 0)
        return;
    if (platform::ShownFailure(QueueRecordTicket(kind_, hgrfnbr, at, session::CurrentUser()), this))
        return;
    platform::ShowMessage(window_.doneMessage, kInfo, this);
}

void RecordForm::openDetails() {
    BillDetailsForm details(this);
    details.hgrfnbr = hgrfnbr.trimmed();
    details.hgname = hgname.trimmed();
    details.frmload();
    details.exec();
}

// ---- the bill details ----

BillDetailsForm::BillDetailsForm(QWidget *parent) : PeriodDialog(parent) {
    setObjectName(QStringLiteral("frmmx"));
    setWindowTitle(QStringLiteral("消费明细"));
    auto *layout = new QVBoxLayout(this);
    addPeriodRows(layout, QStringLiteral("Label4"));
    setPeriod(members::RememberedPeriod());

    auto *buttons = new QHBoxLayout;
    auto *query = NamedButton(QStringLiteral("Command1"), QStringLiteral("查询"), this);
    auto *print = NamedButton(QStringLiteral("Command3"), QStringLiteral("打印"), this);
    auto *quit = NamedButton(QStringLiteral("Command2"), QStringLiteral("退出"), this);
    buttons->addWidget(query);
    buttons->addWidget(print);
    buttons->addWidget(quit);
    buttons->addStretch();
    layout->addLayout(buttons);

    billCount_ = NamedLabel(QStringLiteral("Label1"), QStringLiteral("帐单"), this);
    layout->addWidget(billCount_);
    bills_ = new platform::ListGrid(QStringLiteral("DataGrid1"), nullptr, this);
    layout->addWidget(bills_->view(), 1);
    lineCount_ = NamedLabel(QStringLiteral("Label2"), QStringLiteral("帐单明细"), this);
    layout->addWidget(lineCount_);
    lines_ = new platform::ListGrid(QStringLiteral("DataGrid2"), nullptr, this);
    layout->addWidget(lines_->view(), 1);

    connect(query, &QPushButton::clicked, this, &BillDetailsForm::frmload);
    connect(print, &QPushButton::clicked, this, &BillDetailsForm::print);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    connect(bills_, &platform::ListGrid::rowChanged, this, &BillDetailsForm::showLines);
    resize(1000, 640);
}

void BillDetailsForm::frmload() {
    name_->setText(hgname);
    const members::Period at = period();
    RememberPeriod(at);
    std::shared_ptr<db::RecordSet> rows;
    if (platform::ShownFailure(ReadMemberBills(hgrfnbr, at, &rows), this))
        return;
    bills_->show(rows, kBillColumns);
    billCount_->setText(countText(bills_->rowCount()));
    bills_->setCurrentRow(bills_->rowCount() > 0 ? 0 : -1);
}

void BillDetailsForm::showLines(int row) {
    if (row < 0)
        return;
    std::shared_ptr<db::RecordSet> rows;
    if (platform::ShownFailure(members::ReadBillLines(bills_->text(row, members::kBillKeyColumn), &rows),
                               this))
        return;
    lines_->show(rows, kLineColumns);
    lineCount_->setText(countText(lines_->rowCount()));
}

void BillDetailsForm::print() {
    const members::Period at = period();
    if (bills_->rowCount() == 0)
        return;
    QStringList keys;
    for (int row = 0; row < bills_->rowCount(); ++row)
        keys << bills_->text(row, members::kBillKeyColumn).trimmed();
    if (platform::ShownFailure(QueueBillDetails(keys, at, session::CurrentUser()), this))
        return;
    platform::ShowMessage(QStringLiteral("消费明细打印成功！"), kInfo, this);
}

void OpenRecordForm(members::RecordKind kind, const QString &memberKey, const QString &memberName,
                    QWidget *parent) {
    RecordForm form(kind, parent);
    form.hgrfnbr = memberKey.trimmed();
    form.hgname = memberName.trimmed();
    form.frmload();
    form.exec();
}

} // namespace lumora::memberdesk
