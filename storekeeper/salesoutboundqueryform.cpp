// 销售出库查询 (see salesoutboundqueryform.h).
#include "storekeeper/salesoutboundqueryform.h"

#include "db/settings.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/recordsetmodel.h"
#include "report/company.h"
#include "session/session.h"
#include "stock/bookstock.h"
#include "stock/catalogue.h"
#include "stock/settlementrecords.h"
#include "stock/voucherqueries.h"
#include "storekeeper/queryperiod.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimeEdit>

namespace lumora::storekeeper {

namespace {

const QString kSection = QStringLiteral("设置");
const QString kStartKey = QStringLiteral("开始时间");
const QString kEndKey = QStringLiteral("截止时间");
const QString kInfo = QStringLiteral("信息");
const QStringList kLineCaptions{
    QStringLiteral("商品名称"), QStringLiteral("单位"),     QStringLiteral("数量"),    QStringLiteral("单价"),
    QStringLiteral("金额"),     QStringLiteral("辅助单位"), QStringLiteral("辅助数量")};
constexpr int kLineWidths[] = {5100, 1500, 1500, 1500, 1500, 1500, 1500};

class SalesOutboundQueryForm : public QWidget {
public:
    SalesOutboundQueryForm() {
        setObjectName(QStringLiteral("销售出库查询"));
        setWindowTitle(QStringLiteral("销售出库查询"));
        auto *grid = new QGridLayout(this);
        auto *filters = new QHBoxLayout;
        filters->addWidget(platform::NamedLabel(QStringLiteral("Label6"), QStringLiteral("库房"), this));
        roomNames_ = platform::NamedList(QStringLiteral("Combo2"), this);
        roomKeys_ = platform::NamedList(QStringLiteral("Combo3"), this);
        roomKeys_->hide();
        filters->addWidget(roomNames_);
        filters->addWidget(platform::NamedLabel(QStringLiteral("Label10"), QStringLiteral("单号"), this));
        number_ = platform::NamedBox(QStringLiteral("Text9"), this);
        filters->addWidget(number_);
        filters->addWidget(platform::NamedLabel(QStringLiteral("Label5"), QStringLiteral("状态"), this));
        state_ = platform::NamedList(QStringLiteral("Combo1"), this);
        state_->setEditable(true);
        state_->setInsertPolicy(QComboBox::NoInsert);
        filters->addWidget(state_);
        filters->addStretch(1);
        grid->addLayout(filters, 0, 0, 1, 2);

        auto *period = new QHBoxLayout;
        period->addWidget(platform::NamedLabel(QStringLiteral("Label11"), QStringLiteral("开始时间"), this));
        startDate_ = AddDateBox(this, QStringLiteral("DTPicker1"), period);
        startTime_ = AddTimeBox(this, QStringLiteral("DTPicker2"), period);
        period->addWidget(platform::NamedLabel(QStringLiteral("Label1"), QStringLiteral("截止时间"), this));
        endDate_ = AddDateBox(this, QStringLiteral("DTPicker3"), period);
        endTime_ = AddTimeBox(this, QStringLiteral("DTPicker4"), period);
        auto *query = platform::NamedButton(QStringLiteral("Command1"), QStringLiteral("查询"), this);
        auto *voidIt = platform::NamedButton(QStringLiteral("Command2"), QStringLiteral("作废"), this);
        auto *print = platform::NamedButton(QStringLiteral("Command3"), QStringLiteral("打印"), this);
        auto *exit = platform::NamedButton(QStringLiteral("Command4"), QStringLiteral("退出"), this);
        for (QPushButton *b : {query, voidIt, print, exit})
            period->addWidget(b);
        period->addStretch(1);
        grid->addLayout(period, 1, 0, 1, 2);

        listCount_ = platform::NamedLabel(QStringLiteral("Label3"), QStringLiteral("共 0 条"), this);
        grid->addWidget(listCount_, 2, 0);
        list_ = new QTableView(this);
        list_->setObjectName(QStringLiteral("DataGrid1"));
        model_ = new platform::RecordSetModel(list_);
        platform::SetUpListGrid(list_, model_);
        grid->addWidget(list_, 3, 0, 1, 2);
        lineCount_ = platform::NamedLabel(QStringLiteral("Label4"), QStringLiteral("共 0 条"), this);
        grid->addWidget(lineCount_, 4, 0);
        busy_ =
            platform::NamedLabel(QStringLiteral("Label9"), QStringLiteral("系统正在操作，请稍候..."), this);
        busy_->hide();
        progress_ = new QProgressBar(this);
        progress_->setObjectName(QStringLiteral("ProgressBar1"));
        progress_->setRange(0, 100);
        progress_->hide();
        auto *busyRow = new QHBoxLayout;
        busyRow->addWidget(busy_);
        busyRow->addWidget(progress_);
        grid->addLayout(busyRow, 4, 1);
        lines_ = new QTableWidget(0, 7, this);
        lines_->setObjectName(QStringLiteral("MSFlexGrid1"));
        lines_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->addWidget(lines_, 5, 0, 1, 2);
        grid->setRowStretch(3, 1);
        grid->setRowStretch(5, 1);

        connect(query, &QPushButton::clicked, this, [this] { runQuery(); });
        connect(voidIt, &QPushButton::clicked, this, [this] { voidCurrent(); });
        connect(print, &QPushButton::clicked, this, [this] { printCurrent(); });
        connect(exit, &QPushButton::clicked, this, [this] { platform::CloseForm(this); });
        connect(roomNames_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
            roomKeys_->setCurrentIndex(i);
            runQuery();
        });
        connect(state_, qOverload<int>(&QComboBox::activated), this, [this](int) { runQuery(); });
        connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex &, const QModelIndex &) { showLines(); });
        open();
    }

private:
    void open() {
        const QDate today = QDate::currentDate();
        const QDateTime start = RememberedTime(kStartKey, QDateTime(today, QTime(0, 0)));
        const QDateTime end = RememberedTime(kEndKey, QDateTime(today, QTime(23, 59, 59)));
        startDate_->setDate(start.date());
        startTime_->setTime(start.time());
        endDate_->setDate(end.date());
        endTime_->setTime(end.time());
        roomNames_->addItem(kAllChoice);
        roomKeys_->addItem(kAllChoice);
        QVector<Choice> rooms;
        if (platform::ShownFailure(ReadUserSharedStorerooms(session::CurrentUser().key, &rooms), this))
            return;
        for (const Choice &r : rooms) {
            roomNames_->addItem(r.name);
            roomKeys_->addItem(r.key);
        }
        roomNames_->setCurrentIndex(0);
        roomKeys_->setCurrentIndex(0);
        state_->addItems({kAllChoice, kValid, kVoid});
        state_->setCurrentIndex(1);
        runQuery();
    }

    void runQuery() {
        VoucherFilter filter;
        filter.type = kSalesOutbound;
        filter.start = QDateTime(startDate_->date(), startTime_->time()).toString(kStockTimeFormat);
        filter.end = QDateTime(endDate_->date(), endTime_->time()).toString(kStockTimeFormat);
        db::WriteIni(kSection, kStartKey, filter.start);
        db::WriteIni(kSection, kEndKey, filter.end);
        filter.storeroom = roomKeys_->currentText();
        filter.number = number_->text();
        filter.state = state_->currentText();
        QString status;
        auto rows = QueryVouchers(filter, session::CurrentUser().key, &status);
        if (platform::ShownFailure(status, this))
            return;
        list_->hide();
        model_->setRecordSet(rows);
        platform::SetGridColumns(list_, model_,
                                 {platform::GridColumn{"单号", 1500}, platform::GridColumn{"库房", 2000},
                                  platform::GridColumn{"日期", 2000}, platform::GridColumn{"经手人", 1000},
                                  platform::GridColumn{"备注", 6550}, platform::GridColumn{"状态", 800},
                                  platform::GridColumn{"", 0}});
        list_->show();
        listCount_->setText(QStringLiteral("共 %1 条").arg(rows->recordCount()));
        if (rows->recordCount() > 0)
            list_->selectRow(0);
        showLines();
    }

    // The current row's field of the listing; "" without a current row.
    QString current(const QString &field) const {
        const QModelIndex index = list_->currentIndex();
        const int column = ListingFields(VoucherLayout::Storeroom).indexOf(field);
        if (!index.isValid() || model_->rowCount() == 0 || column < 0)
            return {};
        return model_->data(model_->index(index.row(), column)).toString().trimmed();
    }

    // The lines of the current voucher. The grid and the lines kept for the print are emptied first,
    // so that neither ever shows another voucher's lines: without a current voucher, or after a failed
    // read, only the heading stays.
    void showLines() {
        shownLines_.clear();
        lines_->clear();
        lines_->setColumnCount(7);
        lines_->setRowCount(0);
        lines_->setHorizontalHeaderLabels(kLineCaptions);
        for (int c = 0; c < 7; ++c)
            lines_->setColumnWidth(c, kLineWidths[c] / platform::kTwipsPerPixel);
        lineCount_->setText(QStringLiteral("共 0 条"));
        const QString key = current(QStringLiteral("ylmarfnbr"));
        if (key.isEmpty())
            return;
        if (platform::ShownFailure(ReadVoucherLines(key, session::CurrentUser().key, &shownLines_), this))
            return;
        busy_->show();
        progress_->show();
        progress_->setValue(2);
        const QVector<QStringList> rows = VoucherLineRows(shownLines_);
        lines_->setRowCount(static_cast<int>(rows.size()));
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            for (int c = 0; c < 7; ++c) {
                auto *cell = new QTableWidgetItem(rows[r].value(c));
                cell->setForeground(Qt::black);
                lines_->setItem(r, c, cell);
            }
            if (r + 1 < rows.size())
                progress_->setValue((r + 1) * 100 / (static_cast<int>(rows.size()) - 1));
        }
        busy_->hide();
        progress_->hide();
        lineCount_->setText(QStringLiteral("共 %1 条").arg(shownLines_.size()));
    }

    void voidCurrent() {
        const QString key = current(QStringLiteral("ylmarfnbr"));
        if (key.isEmpty())
            return;
        const QString user = session::CurrentUser().key;
        if (platform::AskQuestion(kVoidVoucherQuestion, QMessageBox::Ok | QMessageBox::Cancel, kInfo, this) !=
            QMessageBox::Ok)
            return;
        bool isVoid = false;
        if (platform::ShownFailure(VoidLockRefusal(key, user, &isVoid).status, this))
            return;
        if (isVoid) {
            platform::ShowMessage(kVoucherAlreadyVoid, kInfo, this);
            return;
        }
        bool later = false;
        if (platform::ShownFailure(LaterValidVoucherExists(key, &later), this))
            return;
        if (later && platform::AskQuestion(kLaterVouchersQuestion, QMessageBox::Yes | QMessageBox::No, kInfo,
                                           this) != QMessageBox::Yes)
            return;
        if (platform::ShownFailure(VoidVoucher(key, user).status, this))
            return;
        platform::ShowMessage(kOutboundVoided, kInfo, this);
        runQuery();
    }

    void printCurrent() {
        const QString key = current(QStringLiteral("ylmarfnbr"));
        if (key.isEmpty()) {
            platform::ShowMessage(kChooseRecordToPrint, QStringLiteral("错误信息"), this);
            return;
        }
        VoucherPrint print;
        print.type = kSalesOutbound;
        if (platform::ShownFailure(report::ReadCompanyName(&print.companyName), this))
            return;
        print.key = key;
        const QString at = current(QStringLiteral("ylmadate"));
        const QDateTime when = QDateTime::fromString(at, Qt::ISODate);
        print.at = when.isValid() ? when.toString(kStockTimeFormat) : at;
        print.handler = current(QStringLiteral("ylmajsr"));
        print.roomName = current(QStringLiteral("fkname"));
        print.printedAt = QDateTime::currentDateTime();
        print.lines = shownLines_;
        const QString exported = report::ExportWorkbook(SalesOutboundWorkbook(print));
        if (exported != QLatin1String("OK"))
            platform::ShowMessage(exported, QStringLiteral("错误信息"), this);
    }

    QComboBox *roomNames_, *roomKeys_, *state_;
    QLineEdit *number_;
    QDateEdit *startDate_, *endDate_;
    QTimeEdit *startTime_, *endTime_;
    QTableView *list_;
    platform::RecordSetModel *model_;
    QTableWidget *lines_;
    QLabel *listCount_, *lineCount_, *busy_;
    QProgressBar *progress_;
    QVector<VoucherLine> shownLines_;
};

} // namespace

report::WorkbookFill SalesOutboundWorkbook(const VoucherPrint &print) {
    // The lines, totals and signature as every voucher's print has them; the head and the copy's
    // name are this voucher's own.
    report::WorkbookFill fill = VoucherWorkbook(print);
    fill.templateBaseName = kSalesOutbound;
    fill.outputPrefix = kOutbound;
    fill.header.clear();
    fill.header.push_back({1, 1, print.companyName + QStringLiteral("--销售出库单")});
    fill.header.push_back(
        {2, 1, QStringLiteral("单号：") + print.key + QStringLiteral("   销售出库时间：") + print.at});
    fill.header.push_back({2, 4, QStringLiteral("打印时间：") + print.printedAt.toString(kStockTimeFormat)});
    fill.header.push_back({3, 1, QStringLiteral("库房：") + print.roomName});
    return fill;
}

QWidget *MakeSalesOutboundQueryForm() {
    return new SalesOutboundQueryForm;
}

} // namespace lumora::storekeeper
