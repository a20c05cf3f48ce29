// 结算查询: the saved settlements of the user's storerooms, the lines of one with subtotals per
// category, its void and its print.
#include "db/settings.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/recordsetmodel.h"
#include "report/company.h"
#include "report/workbookexport.h"
#include "session/session.h"
#include "stock/bookstock.h"
#include "stock/catalogue.h"
#include "stock/settlementrecords.h"
#include "storekeeper/queryperiod.h"
#include "storekeeper/settlementbook.h"
#include "storekeeper/settlementform.h"
#include "storekeeper/stockfigures.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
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

// Twips per pixel, applied to the lines table only; SetGridColumns is given its widths in twips,
// undivided.
constexpr int kTwips = 15;
const QString kSection = QStringLiteral("设置");
// The keys under which runQuery stores the bounds of the period and open() asks for them again;
// both sides must use the same ones.
const QString kStartKey = QStringLiteral("开始时间");
const QString kEndKey = QStringLiteral("截止时间");

// A remembered bound of the window; one that is missing or no date and time gives fallback.
class SettlementQueryForm : public QWidget {
public:
    // Builds the widgets, connects them and lets open() run the first query. After that control
    // runs one way: a filter or the 查询 button calls runQuery, which fills the upper list; a change
    // of its current row calls showLines, which fills the lower table and shownLines_; print and
    // void act on that current row.
    SettlementQueryForm() {
        setObjectName(QStringLiteral("结算查询"));
        setWindowTitle(QStringLiteral("结算查询"));
        auto *layout = new QGridLayout(this);
        auto *filters = new QHBoxLayout;
        filters->addWidget(platform::NamedLabel(QStringLiteral("Label1"), QStringLiteral("开始时间"), this));
        startDate_ = AddDateBox(this, QStringLiteral("DTPicker1"), filters);
        startTime_ = AddTimeBox(this, QStringLiteral("DTPicker2"), filters);
        filters->addWidget(platform::NamedLabel(QStringLiteral("Label2"), QStringLiteral("截止时间"), this));
        endDate_ = AddDateBox(this, QStringLiteral("DTPicker3"), filters);
        endTime_ = AddTimeBox(this, QStringLiteral("DTPicker4"), filters);
        filters->addWidget(platform::NamedLabel(QStringLiteral("Label5"), QStringLiteral("库房"), this));
        rooms_ = platform::NamedList(QStringLiteral("Combo2"), this);
        // The hidden keys of rooms_, index for index. The handler below moves it along with each
        // choice, and runQuery reads the storeroom from here.
        roomKeys_ = platform::NamedList(QStringLiteral("Combo3"), this);
        roomKeys_->hide();
        filters->addWidget(rooms_);
        filters->addWidget(platform::NamedLabel(QStringLiteral("Label6"), QStringLiteral("状态"), this));
        state_ = platform::NamedList(QStringLiteral("Combo1"), this);
        filters->addWidget(state_);
        filters->addWidget(platform::NamedLabel(QStringLiteral("Label7"), QStringLiteral("单号"), this));
        number_ = platform::NamedBox(QStringLiteral("Text9"), this);
        filters->addWidget(number_);
        filters->addStretch(1);
        layout->addLayout(filters, 0, 0, 1, 2);

        list_ = new QTableView(this);
        list_->setObjectName(QStringLiteral("DataGrid1"));
        model_ = new platform::RecordSetModel(list_);
        platform::SetUpListGrid(list_, model_);
        layout->addWidget(list_, 1, 0, 1, 2);
        listCount_ = platform::NamedLabel(QStringLiteral("Label3"), QStringLiteral("共 0 条"), this);
        layout->addWidget(listCount_, 2, 0);

        lines_ = new QTableWidget(this);
        lines_->setObjectName(QStringLiteral("MSFlexGrid1"));
        lines_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        layout->addWidget(lines_, 3, 0, 1, 2);
        lineCount_ = platform::NamedLabel(QStringLiteral("Label4"), QStringLiteral("共 0 条"), this);
        layout->addWidget(lineCount_, 4, 0);
        busy_ =
            platform::NamedLabel(QStringLiteral("Label9"), QStringLiteral("系统正在操作，请稍候..."), this);
        busy_->hide();
        progress_ = new QProgressBar(this);
        progress_->setObjectName(QStringLiteral("ProgressBar1"));
        progress_->hide();
        layout->addWidget(busy_, 4, 1);
        layout->addWidget(progress_, 5, 1);

        auto *buttons = new QHBoxLayout;
        auto *query = platform::NamedButton(QStringLiteral("Command1"), QStringLiteral("查询"), this);
        auto *voidIt = platform::NamedButton(QStringLiteral("Command2"), QStringLiteral("作废"), this);
        auto *print = platform::NamedButton(QStringLiteral("Command3"), QStringLiteral("打印"), this);
        auto *exit = platform::NamedButton(QStringLiteral("Command4"), QStringLiteral("退出"), this);
        for (QPushButton *b : {query, voidIt, print, exit})
            buttons->addWidget(b);
        buttons->addStretch(1);
        layout->addLayout(buttons, 5, 0);
        // The print off the interface thread behind the busy label and bar; closing cancels it.
        exports_ = new report::ExportDisplay(print, this);
        exports_->useWindowsBusyDisplay(busy_, progress_);
        exports_->setFailureTitle(QStringLiteral("错误信息"));
        layout->setRowStretch(1, 1);
        layout->setRowStretch(3, 2);

        connect(query, &QPushButton::clicked, this, [this] { runQuery(); });
        connect(voidIt, &QPushButton::clicked, this, [this] { voidCurrent(); });
        connect(print, &QPushButton::clicked, this, [this] { printCurrent(); });
        connect(exit, &QPushButton::clicked, this, [this] { platform::CloseForm(this); });
        // The key index is moved before the query, which would otherwise still run for the
        // storeroom chosen before.
        connect(rooms_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
            roomKeys_->setCurrentIndex(i);
            runQuery();
        });
        connect(state_, qOverload<int>(&QComboBox::activated), this, [this](int) { runQuery(); });
        // Must come after the grid has been given its model, because a view gets a new selection
        // model with each model set on it. For the same reason runQuery puts new records into
        // model_ and does not set another model, which would cut this connection.
        connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex &, const QModelIndex &) { showLines(); });

        // Last, since it runs a query that needs the widgets, the model and the row connection.
        open();
    }

private:
    void open() {
        const QDate today = QDate::currentDate();
        // Without a remembered start the period begins on 1 January of the current year at 00:00;
        // without a remembered end it closes today at 23:59:59.
        const QDateTime start = RememberedTime(kStartKey, QDateTime(QDate(today.year(), 1, 1), QTime(0, 0)));
        const QDateTime end = RememberedTime(kEndKey, QDateTime(today, QTime(23, 59, 59)));
        startDate_->setDate(start.date());
        startTime_->setTime(start.time());
        endDate_->setDate(end.date());
        endTime_->setTime(end.time());
        // The entry for all storerooms goes into both lists, so that names and keys stay in step
        // from index 0 on.
        rooms_->addItem(stock::kAllChoice);
        roomKeys_->addItem(stock::kAllChoice);
        QVector<stock::Choice> rooms;
        // On failure the method ends before the states are filled and before the first query, so
        // the window opens with an empty list.
        if (platform::ShownFailure(ReadUserStorerooms(session::CurrentUser().key, &rooms), this))
            return;
        for (const stock::Choice &r : rooms) {
            rooms_->addItem(r.name);
            roomKeys_->addItem(r.key);
        }
        rooms_->setCurrentIndex(0);
        roomKeys_->setCurrentIndex(0);
        state_->addItems({stock::kAllChoice, stock::kValid, stock::kVoid});
        // Index 1 is the valid state, so voided settlements are left for the user to ask for.
        // Setting an index in code does not emit activated, so none of these lines starts a query
        // and the one below is the first.
        state_->setCurrentIndex(1);
        runQuery();
    }

    // Reads the filters, remembers the period, fills the list and ends with the lines of the
    // current row. It serves the button, both choice boxes, the opening and the refresh after a
    // void.
    void runQuery() {
        stock::SettlementFilter filter;
        filter.start = QDateTime(startDate_->date(), startTime_->time()).toString(stock::kStockTimeFormat);
        filter.end = QDateTime(endDate_->date(), endTime_->time()).toString(stock::kStockTimeFormat);
        // Stored before the query, so the period is remembered even if the query fails.
        db::WriteIniKeys({{kSection, kStartKey, filter.start}, {kSection, kEndKey, filter.end}});
        // Hidden while records and columns are replaced, and shown again only after success; a
        // failed query leaves the grid hidden.
        list_->hide();
        if (roomKeys_->count() == 0)
            return;
        // The word for all storerooms is turned into an empty key, while the state below is passed
        // as its displayed text, the word for all included.
        filter.storeroom =
            roomKeys_->currentText() == stock::kAllChoice ? QString() : roomKeys_->currentText();
        filter.number = number_->text();
        filter.state = state_->currentText();
        QString status;
        auto rows = QuerySettlements(filter, session::CurrentUser().key, &status);
        if (platform::ShownFailure(status, this))
            return;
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
        // Selecting row 0 reaches showLines through the signal only if the current row changes.
        // This call also covers an empty result, where the lines of the previous query have to go.
        showLines();
    }

    // The current row's value of a list column; "" without a current row.
    QString current(int column) const {
        // Only the row is taken from the current cell, so it does not matter which column was
        // clicked. Column 0 is the number, 1 the storeroom, 2 the date, in the order runQuery
        // gives to SetGridColumns.
        const QModelIndex index = list_->currentIndex();
        if (!index.isValid() || model_->rowCount() == 0)
            return {};
        return model_->data(model_->index(index.row(), column)).toString().trimmed();
    }

    // Empties table and shownLines_ first, then reads the settlement of the current row. With no
    // current row, or after a failed read, nothing of the previous settlement stays to be seen or
    // printed.
    void showLines() {
        // clear() removes the header texts along with the cells, so the captions are set again
        // each time, after the column count, because labels go only to columns that exist.
        lines_->clear();
        lines_->setColumnCount(17);
        lines_->setRowCount(0);
        lines_->setHorizontalHeaderLabels(SettlementLineCaptions());
        for (int c = 0; c < 17; ++c)
            lines_->setColumnWidth(c, SettlementLineWidth(c) / kTwips);
        shownLines_.clear();
        const QString key = current(0);
        if (key.isEmpty()) {
            lineCount_->setText(QStringLiteral("共 0 条"));
            return;
        }
        if (platform::ShownFailure(ReadSettlementLines(key, &shownLines_), this))
            return;
        // Display rows with the subtotals among them, so row r of the table need not be
        // shownLines_[r], and the count below is that of the rows shown.
        const std::vector<QStringList> rows = SettlementRows(shownLines_, false);
        lines_->setRowCount(static_cast<int>(rows.size()));
        // value(c) gives an empty string where a row has fewer cells than 17, where operator[]
        // would read out of range. The table takes ownership of each item.
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
            for (int c = 0; c < 17; ++c)
                lines_->setItem(r, c, new QTableWidgetItem(rows[r].value(c)));
        platform::WidenColumnsToTexts(lines_);
        lineCount_->setText(QStringLiteral("共 %1 条").arg(rows.size()));
    }

    // Without a current row it returns silently, unlike the print, which shows a message. The key
    // is taken before the question, so what is voided is the settlement that was current when the
    // button was pressed.
    void voidCurrent() {
        const QString key = current(0);
        if (key.isEmpty())
            return;
        if (platform::AskQuestion(stock::kVoidQuestion, QMessageBox::Ok | QMessageBox::Cancel,
                                  QStringLiteral("信息"), this) != QMessageBox::Ok)
            return;
        // stock:: is spelled out here because the arguments are plain strings; the calls without
        // it in this class are found through a stock type among their arguments.
        if (platform::ShownFailure(stock::VoidSettlement(key, session::CurrentUser().key).status, this))
            return;
        platform::ShowMessage(stock::kVoidDone, QStringLiteral("信息"), this);
        // Reads the list again under the same filters, so that it reflects the void; the first row
        // then becomes the current one.
        runQuery();
    }

    // Prints what is on screen: number, storeroom and time come from the current row, and the
    // lines are those already loaded, with no second read.
    void printCurrent() {
        const QString key = current(0);
        if (key.isEmpty()) {
            platform::ShowMessage(stock::kChooseRecordToPrint, QStringLiteral("信息"), this);
            return;
        }
        SavedSettlementPrint print;
        if (platform::ShownFailure(report::ReadCompanyName(&print.companyName), this))
            return;
        print.key = key;
        print.storeroomName = current(1);
        print.at = current(2);
        print.userName = session::CurrentUser().name;
        print.printedAt = QDateTime::currentDateTime();
        // These are the plain lines, not the table's rows: the workbook adds its own subtotals,
        // and passing rows that already hold them would count them twice.
        print.lines = shownLines_;
        exports_->start(SavedSettlementWorkbook(print));
    }

    QDateEdit *startDate_, *endDate_;
    QTimeEdit *startTime_, *endTime_;
    QComboBox *rooms_, *roomKeys_, *state_;
    QLineEdit *number_;
    QTableView *list_;
    platform::RecordSetModel *model_;
    QTableWidget *lines_;
    QLabel *listCount_, *lineCount_, *busy_;
    QProgressBar *progress_;
    report::ExportDisplay *exports_;
    // The lines of the current settlement, replaced by showLines at each change of row and read by
    // printCurrent.
    QVector<stock::StoredSettlementLine> shownLines_;
};

} // namespace

QWidget *MakeSettlementQueryForm() {
    return new SettlementQueryForm;
}

} // namespace lumora::storekeeper
