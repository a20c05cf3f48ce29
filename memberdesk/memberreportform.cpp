#include "memberdesk/memberreportform.h"

#include "db/status.h"
#include "memberdesk/memberreportbook.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/recordsetmodel.h"
#include "report/company.h"
#include "session/session.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace lumora::memberdesk {

MemberReportForm::MemberReportForm(MemberReport report, const QDateTime &clock, QWidget *parent)
    : QWidget(parent), report_(report), name_(platform::NamedBox(QStringLiteral("Text1"), this)),
      phone_(platform::NamedBox(QStringLiteral("Text2"), this)), startDate_(new QDateEdit(this)),
      startTime_(new QTimeEdit(this)), endDate_(new QDateEdit(this)), endTime_(new QTimeEdit(this)),
      count_(platform::NamedLabel(QStringLiteral("Label1"), QStringLiteral("共 0 条"), this)),
      grid_(new QTableView(this)), model_(new platform::RecordSetModel(this)) {
    const MemberReportDesign &design = DesignOf(report);
    setObjectName(design.form);
    setWindowTitle(design.form);
    startDate_->setObjectName(QStringLiteral("DTPicker1"));
    startTime_->setObjectName(QStringLiteral("DTPicker2"));
    endDate_->setObjectName(QStringLiteral("DTPicker3"));
    endTime_->setObjectName(QStringLiteral("DTPicker4"));
    for (QDateEdit *d : {startDate_, endDate_}) {
        d->setDisplayFormat(QStringLiteral("yyyy年M月d日"));
        d->setCalendarPopup(true);
    }
    for (QTimeEdit *t : {startTime_, endTime_})
        t->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    grid_->setObjectName(QStringLiteral("DataGrid1"));
    grid_->setFont(QFont(QStringLiteral("宋体")));
    model_->setObjectName(QStringLiteral("Adodc1"));
    platform::SetUpListGrid(grid_, model_);

    auto *run = platform::NamedButton(QStringLiteral("Command2"), QStringLiteral("查询"), this);
    auto *print = platform::NamedButton(QStringLiteral("Command3"), QStringLiteral("打印"), this);
    auto *quit = platform::NamedButton(QStringLiteral("Command4"), QStringLiteral("退出"), this);

    auto *filters = new QHBoxLayout;
    filters->addWidget(platform::NamedLabel(QStringLiteral("label13"), QStringLiteral("会员名称"), this));
    filters->addWidget(name_, 1);
    filters->addWidget(platform::NamedLabel(QStringLiteral("Label2"), QStringLiteral("电话/手机"), this));
    filters->addWidget(phone_, 1);
    filters->addWidget(platform::NamedLabel(QStringLiteral("Label11"), QStringLiteral("开始时间"), this));
    filters->addWidget(startDate_);
    filters->addWidget(startTime_);
    filters->addWidget(platform::NamedLabel(QStringLiteral("Label3"), QStringLiteral("截止时间"), this));
    filters->addWidget(endDate_);
    filters->addWidget(endTime_);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(count_);
    buttons->addStretch(1);
    buttons->addWidget(run);
    buttons->addWidget(print);
    buttons->addWidget(quit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addLayout(buttons);
    layout->addWidget(grid_, 1);

    connect(run, &QPushButton::clicked, this, [this] { query(); });
    connect(print, &QPushButton::clicked, this, &MemberReportForm::print);
    connect(quit, &QPushButton::clicked, this, [this] { platform::CloseForm(this); });

    setWindow(report::ReadRememberedWindow(clock));
    query();
}

report::TimeWindow MemberReportForm::window() const {
    return {QDateTime(startDate_->date(), startTime_->time()), QDateTime(endDate_->date(), endTime_->time())};
}

void MemberReportForm::setWindow(const report::TimeWindow &window) {
    startDate_->setDate(window.start.date());
    startTime_->setTime(window.start.time());
    endDate_->setDate(window.end.date());
    endTime_->setTime(window.end.time());
}

bool MemberReportForm::query() {
    MemberReportFilter filter;
    filter.name = name_->text();
    filter.phone = phone_->text();
    filter.window = window();
    // Remembered before the read, so that a failed read still keeps the period.
    report::WriteRememberedWindow(filter.window);
    QString status;
    auto found = ReadMemberReport(report_, filter, &status);
    if (!found) {
        platform::ShowMessage(status, QStringLiteral("信息"), this);
        return false;
    }
    model_->setRecordSet(found);
    QVector<platform::GridColumn> columns;
    for (const MemberReportColumn &c : DesignOf(report_).columns)
        columns << platform::GridColumn{c.caption, c.twips};
    platform::SetGridColumns(grid_, model_, columns);
    count_->setText(QStringLiteral("共 %1 条").arg(found->recordCount()));
    return true;
}

void MemberReportForm::print() {
    // A failed read has been shown; the rows of an earlier period are never printed under this one.
    if (!query())
        return;
    const std::shared_ptr<db::RecordSet> rows = model_->recordSet();
    if (!rows || rows->recordCount() < 1) {
        platform::ShowMessage(QStringLiteral("请选择要打印的记录！"), QStringLiteral("错误信息"), this);
        return;
    }
    MemberReportSheet sheet;
    sheet.report = report_;
    bool found = false;
    if (platform::ShownFailure(report::ReadCompanyName(&sheet.company, &found), this))
        return;
    if (!found) {
        platform::ShowMessage(QStringLiteral("没有企业信息，请先到masterdata中维护企业信息！"),
                              QStringLiteral("错误信息"), this);
        return;
    }
    sheet.userName = session::CurrentUser().name;
    sheet.window = window();
    sheet.printed = QDateTime::currentDateTime();
    sheet.rows = rows;
    const QString exported = report::ExportWorkbook(MemberWorkbook(sheet), &lastWorkbook_);
    if (!db::IsOk(exported))
        platform::ShowMessage(exported, QStringLiteral("错误信息"), this);
}

} // namespace lumora::memberdesk
