/*
 * Shows a member's finished bills over a period and, below them, the lines of the current bill.
 * query() reads the bills for the four date and time boxes and selects the first; the grid's
 * rowChanged signal then leads to showLines(), which reads the lines by the bill's key.
 * RunMemberBillHistory() is the way in and returns when the dialog is closed. Nothing is written
 * to the database here.
 */
#include "hostdesk/memberbillswindow.h"

#include "db/status.h"
#include "dining/billrecords.h"
#include "hostdesk/memberbills.h"
#include "platform/controls.h"
#include "platform/listgrid.h"
#include "platform/messages.h"

#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace lumora::hostdesk {

using platform::NamedBox;
using platform::NamedButton;
using platform::NamedLabel;

namespace {

// Titles follow the order of dining::kBillListColumns by position, thirteen in all, so a column
// added there needs an entry here. The last, udtwh, has width 0 but must keep its place.
const QVector<platform::GridColumn> &BillColumns() {
    static const QVector<platform::GridColumn> columns = {
        {QStringLiteral("帐单号"), 1600},   {QStringLiteral("台位号"), 1000},
        {QStringLiteral("服务员"), 900},    {QStringLiteral("开单人"), 900},
        {QStringLiteral("收银员"), 900},    {QStringLiteral("帐单时间"), 1800},
        {QStringLiteral("结帐时间"), 1800}, {QStringLiteral("折前金额"), 850},
        {QStringLiteral("折后金额"), 850},  {QStringLiteral("实收金额"), 850},
        {QStringLiteral("抹零"), 850},      {QStringLiteral("备注"), 1200},
        {QStringLiteral("udtwh"), 0},
    };
    return columns;
}

// Matched by position to dining::kBillLineListColumns. The two keys in front have width 0; leaving
// them out would shift each title two columns to the left.
const QVector<platform::GridColumn> &LineColumns() {
    static const QVector<platform::GridColumn> columns = {
        {QStringLiteral("derfnbr"), 0},     {QStringLiteral("deudnbr"), 0},
        {QStringLiteral("商品名称"), 1500}, {QStringLiteral("单位"), 1000},
        {QStringLiteral("单价"), 1000},     {QStringLiteral("加价"), 1000},
        {QStringLiteral("数量"), 1000},     {QStringLiteral("折前金额"), 1000},
        {QStringLiteral("折后金额"), 1000}, {QStringLiteral("折扣率"), 800},
        {QStringLiteral("做法"), 4200},     {QStringLiteral("操作员"), 1000},
    };
    return columns;
}

// The field names of a line, cut at comma plus one blank, the way the column list is written. They
// give an empty record set the same fields as one that was read, so the same LineColumns() fit
// both.
const QStringList kLineFields = dining::kBillLineListColumns.split(QStringLiteral(", "));

QDateEdit *DateBox(const QString &name, QWidget *parent) {
    auto *box = new QDateEdit(parent);
    box->setObjectName(name);
    box->setDisplayFormat(QStringLiteral("yyyy年M月d日"));
    box->setCalendarPopup(true);
    return box;
}

QTimeEdit *TimeBox(const QString &name, QWidget *parent) {
    auto *box = new QTimeEdit(parent);
    box->setObjectName(name);
    box->setDisplayFormat(QStringLiteral("H:mm:ss"));
    return box;
}

// Builds a period bound as text with fixed widths and leading zeros, whatever the boxes display:
// 5:00:00 on screen becomes "05:00:00". The padding keeps such texts in time order when they are
// compared as text.
QString Moment(const QDateEdit *date, const QTimeEdit *time) {
    return date->date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') +
           time->time().toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

// The name is read first, so a failed read ends with the message over parent and no dialog opens.
void RunMemberBillHistory(const QString &memberKey, QWidget *parent) {
    QString name;
    if (platform::ShownFailure(ReadMemberName(memberKey, &name), parent))
        return;
    MemberBillHistoryDialog dialog(memberKey, name, parent);
    dialog.exec();
}

// Both grids get nullptr for a count label, because the dialog words its own counts in query() and
// showLines(). The row signal has to be connected before the first query(), or the lines of the
// preselected bill would not be loaded.
MemberBillHistoryDialog::MemberBillHistoryDialog(const QString &memberKey, const QString &memberName,
                                                 QWidget *parent)
    : QDialog(parent), memberKey_(memberKey), name_(NamedBox(QStringLiteral("Text1"), this)),
      startDate_(DateBox(QStringLiteral("DTPicker1"), this)),
      startTime_(TimeBox(QStringLiteral("DTPicker2"), this)),
      endDate_(DateBox(QStringLiteral("DTPicker3"), this)),
      endTime_(TimeBox(QStringLiteral("DTPicker4"), this)),
      billCount_(NamedLabel(QStringLiteral("Label1"), QStringLiteral("帐单列表 共 0 条"), this)),
      lineCount_(NamedLabel(QStringLiteral("Label2"), QStringLiteral("帐单明细 共 0 条"), this)),
      bills_(new platform::ListGrid(QStringLiteral("DataGrid1"), nullptr, this)),
      lines_(new platform::ListGrid(QStringLiteral("DataGrid2"), nullptr, this)) {
    setObjectName(QStringLiteral("frmzhangdanchaxun"));
    setWindowTitle(QStringLiteral("消费记录"));
    name_->setText(memberName);
    name_->setReadOnly(true);

    auto *find = NamedButton(QStringLiteral("Command2"), QStringLiteral("查询"), this);
    auto *quit = NamedButton(QStringLiteral("Command4"), QStringLiteral("退出"), this);
    for (QPushButton *button : {find, quit}) {
        // Push buttons in a QDialog are auto-default, so Enter in a date or time box could
        // otherwise press one of them.
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    auto *top = new QGridLayout;
    top->addWidget(NamedLabel(QStringLiteral("Label3"), QStringLiteral("会员"), this), 0, 0);
    top->addWidget(name_, 0, 1);
    top->addWidget(NamedLabel(QStringLiteral("Label4"), QStringLiteral("开始时间"), this), 0, 2);
    top->addWidget(startDate_, 0, 3);
    top->addWidget(startTime_, 0, 4);
    top->addWidget(NamedLabel(QStringLiteral("Label5"), QStringLiteral("截止时间"), this), 0, 5);
    top->addWidget(endDate_, 0, 6);
    top->addWidget(endTime_, 0, 7);
    top->addWidget(find, 0, 8);
    top->addWidget(quit, 0, 9);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(billCount_);
    layout->addWidget(bills_->view(), 1);
    layout->addWidget(lineCount_);
    layout->addWidget(lines_->view(), 1);
    resize(1000, 620);

    connect(find, &QPushButton::clicked, this, &MemberBillHistoryDialog::query);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    connect(bills_, &platform::ListGrid::rowChanged, this, &MemberBillHistoryDialog::showLines);

    const BillPeriod preset = PresetBillPeriod(QDate::currentDate());
    startDate_->setDate(preset.start.date());
    startTime_->setTime(preset.start.time());
    endDate_->setDate(preset.end.date());
    endTime_->setTime(preset.end.time());
    // Gives the lower list its headings before the first query, so it is already laid out if that
    // query fails.
    lines_->show(std::make_shared<db::RecordSet>(kLineFields, QVector<QVariantList>{}), LineColumns());
    query();
}

// Reads the whole period anew. On a failure the message is shown and both lists and their counts
// keep what they had.
void MemberBillHistoryDialog::query() {
    QString status;
    auto rows =
        ReadMemberBills(memberKey_, Moment(startDate_, startTime_), Moment(endDate_, endTime_), &status);
    if (platform::ShownFailure(status, this))
        return;
    bills_->show(rows, BillColumns());
    billCount_->setText(QStringLiteral("帐单列表 共 %1 条").arg(bills_->rowCount()));
    // With bills present, selecting the first one brings its lines through rowChanged. An empty
    // list has no row to select, so the lines of an earlier result are cleared directly with -1.
    if (bills_->rowCount() > 0)
        bills_->setCurrentRow(0);
    else
        showLines(-1);
}

// Takes a row of the bill list; a negative row or an empty list means that no bill is current, and
// the lines are emptied without a read.
void MemberBillHistoryDialog::showLines(int billRow) {
    if (billRow < 0 || bills_->rowCount() == 0) {
        lines_->show(std::make_shared<db::RecordSet>(kLineFields, QVector<QVariantList>{}), LineColumns());
        lineCount_->setText(QStringLiteral("帐单明细 共 0 条"));
        return;
    }
    QString status;
    // Column 0 is udrfnbr, the bill's key shown as 帐单号, which is what the lines refer to in
    // deudnbr.
    auto rows = ReadMemberBillLines(bills_->text(billRow, 0), &status);
    if (platform::ShownFailure(status, this))
        return;
    lines_->show(rows, LineColumns());
    lineCount_->setText(QStringLiteral("帐单明细 共 %1 条").arg(lines_->rowCount()));
}

} // namespace lumora::hostdesk
