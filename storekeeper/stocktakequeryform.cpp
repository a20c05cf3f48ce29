// 盘点查询 and 倒推出库查询: the saved counts.
#include "storekeeper/stocktakequeryform.h"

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
// The captions of the line grid: the stocktake's difference is its gain or loss (written "赢亏" in
// this grid), the derived outbound's what left the storeroom.
QStringList LineCaptions(bool outbound) {
    const QString d = outbound ? QStringLiteral("出库") : QStringLiteral("赢亏");
    return {QStringLiteral("商品类别"),
            QStringLiteral("商品名称"),
            QStringLiteral("单位"),
            QStringLiteral("库存数量"),
            QStringLiteral("库存金额"),
            QStringLiteral("盘点数量"),
            QStringLiteral("盘点金额"),
            d + QStringLiteral("数量"),
            d + QStringLiteral("金额"),
            QStringLiteral("辅助单位"),
            QStringLiteral("辅助库存数量"),
            QStringLiteral("辅助盘点数量"),
            QStringLiteral("辅助") + d + QStringLiteral("数量")};
}
constexpr int kLineWidths[] = {1800, 3000, 600, 1200, 1200, 1200, 1200, 1300, 1300, 900, 1400, 1400, 1500};

class StocktakeQueryForm : public QWidget {
public:
    explicit StocktakeQueryForm(const QString &type) : type_(type) {
        const QString title = type_ + QStringLiteral("查询");
        setObjectName(title);
        setWindowTitle(title);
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
        lines_ = new QTableWidget(2, 13, this);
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
        if (platform::ShownFailure(ReadUserStorerooms(session::CurrentUser().key, &rooms), this))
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
        filter.type = type_;
        filter.start = QDateTime(startDate_->date(), startTime_->time()).toString(kStockTimeFormat);
        filter.end = QDateTime(endDate_->date(), endTime_->time()).toString(kStockTimeFormat);
        db::WriteIni(kSection, kStartKey, filter.start);
        db::WriteIni(kSection, kEndKey, filter.end);
        if (roomKeys_->count() == 0)
            return;
        filter.storeroom = roomKeys_->currentText();
        filter.number = number_->text();
        filter.state = state_->currentText();
        list_->hide();
        QString status;
        auto rows = QueryVouchers(filter, session::CurrentUser().key, &status);
        if (platform::ShownFailure(status, this)) {
            list_->show();
            return;
        }
        model_->setRecordSet(rows);
        platform::SetGridColumns(list_, model_,
                                 {{QStringLiteral("单号"), 1500},
                                  {QStringLiteral("库房"), 2000},
                                  {QStringLiteral("日期"), 2000},
                                  {QStringLiteral("经手人"), 1000},
                                  {QStringLiteral("备注"), 6550},
                                  {QStringLiteral("状态"), 800},
                                  {QString(), 0}});
        list_->show();
        listCount_->setText(QStringLiteral("共 %1 条").arg(rows->recordCount()));
        if (rows->recordCount() > 0)
            list_->selectRow(0);
        showLines();
    }

    QString current(const QString &field) const {
        const QModelIndex index = list_->currentIndex();
        const int column = ListingFields(VoucherLayout::Storeroom).indexOf(field);
        if (!index.isValid() || model_->rowCount() == 0 || column < 0)
            return {};
        return model_->data(model_->index(index.row(), column)).toString().trimmed();
    }

    void showLines() {
        // The old voucher's lines go first, so that a failed read leaves nothing a print could take
        // for this voucher's.
        shownLines_.clear();
        lines_->clear();
        lines_->clearSpans();
        lines_->setColumnCount(13);
        lines_->setRowCount(1);
        lines_->setHorizontalHeaderLabels(LineCaptions(type_ == kDerivedOutbound));
        for (int c = 0; c < 13; ++c)
            lines_->setColumnWidth(c, kLineWidths[c] / platform::kTwipsPerPixel);
        lineCount_->setText(QStringLiteral("共 0 条"));
        const QString key = current(QStringLiteral("ylmarfnbr"));
        if (!key.isEmpty() && platform::ShownFailure(
                                  ReadCountVoucherLines(key, session::CurrentUser().key, &shownLines_), this))
            return;
        const QVector<QStringList> rows = CountVoucherRows(shownLines_);
        busy_->show();
        progress_->show();
        progress_->setValue(2);
        lines_->setRowCount(static_cast<int>(rows.size()));
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            for (int c = 0; c < 13; ++c) {
                auto *cell = new QTableWidgetItem(rows[r].value(c));
                cell->setForeground(Qt::black);
                lines_->setItem(r, c, cell);
            }
            if (r < shownLines_.size())
                progress_->setValue((r + 1) * 100 / static_cast<int>(shownLines_.size()));
        }
        // The lines of one category share one cell of the first column.
        for (int r = 0; r < shownLines_.size();) {
            int end = r + 1;
            while (end < shownLines_.size() && rows[end].value(0) == rows[r].value(0))
                ++end;
            if (end - r > 1)
                lines_->setSpan(r, 0, end - r, 1);
            r = end;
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
        if (platform::AskQuestion(kVoidVoucherQuestion, QMessageBox::Ok | QMessageBox::Cancel,
                                  QStringLiteral("信息"), this) != QMessageBox::Ok)
            return;
        bool isVoid = false;
        if (platform::ShownFailure(VoidLockRefusal(key, user, &isVoid).status, this))
            return;
        if (isVoid) {
            platform::ShowMessage(kVoucherAlreadyVoid, QStringLiteral("信息"), this);
            return;
        }
        bool later = false;
        if (platform::ShownFailure(LaterValidVoucherExists(key, &later), this))
            return;
        if (later && platform::AskQuestion(kLaterVouchersQuestion, QMessageBox::Yes | QMessageBox::No,
                                           QStringLiteral("信息"), this) != QMessageBox::Yes)
            return;
        if (platform::ShownFailure(VoidVoucher(key, user).status, this))
            return;
        platform::ShowMessage(kVoucherVoided, QStringLiteral("信息"), this);
        runQuery();
    }

    void printCurrent() {
        const QString key = current(QStringLiteral("ylmarfnbr"));
        if (key.isEmpty()) {
            platform::ShowMessage(kChooseRecordToPrint, QStringLiteral("错误信息"), this);
            return;
        }
        CountPrint print;
        print.type = type_;
        if (platform::ShownFailure(report::ReadCompanyName(&print.companyName), this))
            return;
        print.key = key;
        const QString at = current(QStringLiteral("ylmadate"));
        const QDateTime when = QDateTime::fromString(at, Qt::ISODate);
        print.at = when.isValid() ? when.toString(kStockTimeFormat) : at;
        print.roomName = current(QStringLiteral("fkname"));
        print.handler = current(QStringLiteral("ylmajsr"));
        print.printedAt = QDateTime::currentDateTime();
        print.lines = shownLines_;
        const QString exported = report::ExportWorkbook(CountWorkbook(print));
        if (exported != QLatin1String("OK"))
            platform::ShowMessage(exported, QStringLiteral("错误信息"), this);
    }

    QString type_;
    QComboBox *roomNames_, *roomKeys_, *state_;
    QLineEdit *number_;
    QDateEdit *startDate_, *endDate_;
    QTimeEdit *startTime_, *endTime_;
    QTableView *list_;
    platform::RecordSetModel *model_;
    QTableWidget *lines_;
    QLabel *listCount_, *lineCount_, *busy_;
    QProgressBar *progress_;
    QVector<CountVoucherLine> shownLines_;
};

} // namespace

report::WorkbookFill CountWorkbook(const CountPrint &print) {
    report::WorkbookFill fill;
    fill.templateBaseName = print.type;
    fill.outputPrefix = print.type;
    fill.header.push_back(
        {1, 1, print.companyName + QStringLiteral("--") + print.type + QStringLiteral("单")});
    fill.header.push_back({2, 1,
                           QStringLiteral("单号：") + print.key + QStringLiteral("          ") + print.type +
                               QStringLiteral("时间：") + print.at});
    fill.header.push_back({2, 9, QStringLiteral("打印时间：") + print.printedAt.toString(kStockTimeFormat)});
    fill.header.push_back({3, 1, QStringLiteral("库房：") + print.roomName});
    fill.firstDataRow = 5;
    fill.tableWidth = 13;
    for (const QStringList &row : CountVoucherRows(print.lines))
        fill.rows.push_back(row);
    fill.rows.back()[0] = QStringLiteral("合计:");
    fill.signatureFirstColumn = 13;
    fill.signatureLastColumn = 13;
    fill.signatureRowsBelow = 2;
    fill.signature = QStringLiteral("经手人：") + print.handler;
    fill.filterBlock = false;
    return fill;
}

QWidget *MakeStocktakeQueryForm() {
    return new StocktakeQueryForm(kStocktake);
}

QWidget *MakeDerivedOutboundQueryForm() {
    return new StocktakeQueryForm(kDerivedOutbound);
}

} // namespace lumora::storekeeper
