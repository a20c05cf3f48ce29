// 按入库单查询: the supplier's payments, the vouchers of the selected one, its void and the prints.
#include "storekeeper/paymentqueryform.h"

#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/recordsetmodel.h"
#include "report/company.h"
#include "report/workbookexport.h"
#include "session/menuguard.h"
#include "session/session.h"
#include "stock/bookstock.h"
#include "stock/settlementrecords.h"
#include "storekeeper/paymentgrids.h"
#include "storekeeper/queryperiod.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimeEdit>

namespace lumora::storekeeper {

namespace {

// The captions for the four sign-offs form one string, with runs of blanks as the space between
// them.
const QString kApprovals = QStringLiteral("审批：") + QString(15, u' ') + QStringLiteral("审核：") +
                           QString(16, u' ') + QStringLiteral("出纳：") + QString(16, u' ') +
                           QStringLiteral("会计：");

// A missing amount stays blank here, so it can be told from a real zero.
QString amountText(const std::optional<db::Money> &amount) {
    return amount ? amount->text() : QString();
}

// Fills what both prints share: the three header rows, the line under the table, the signature and
// the sign-off captions. tableWidth must be set before the call, since the signature column is
// taken from it.
void head(report::WorkbookFill *fill, const PaymentPrint &print, const QString &title) {
    fill->header.push_back({1, 1, print.companyName + title});
    fill->header.push_back(
        {2, 1, QStringLiteral("开始时间：") + print.start + QStringLiteral("      截止时间：") + print.end});
    fill->header.push_back({3, 1, QStringLiteral("供应商：") + print.supplierName});
    fill->header.push_back(
        {3, 3, QStringLiteral("打印时间：") + print.printedAt.toString(stock::kStockTimeFormat)});
    // The header entries above use rows 1 to 3 and the data begins in row 5, so row 4 is left to
    // the template.
    fill->firstDataRow = 5;
    fill->closingLine = QStringLiteral("备注：名称： ") + print.supplierName + QStringLiteral(" 经手人： ") +
                        print.handlerFilter + QStringLiteral(" 状态： ") + print.stateFilter;
    fill->signatureRowsBelow = 2;
    fill->signature = report::SignatureText(print.userName);
    // First and last column are the same, so the signature stands in the table's last column
    // alone: 5 in the summary and 6 in the detail.
    fill->signatureFirstColumn = fill->signatureLastColumn = fill->tableWidth;
    // The signature has the offset 2 and the sign-off captions 4, which keeps them on separate
    // rows.
    fill->filterRowsBelow = 4;
    fill->filterRowHeight = 20;
    fill->filterCaption = kApprovals;
    // The caption carries the whole line, so no text follows it.
    fill->filterText.clear();
}

} // namespace

// One row of five cells per payment, matching tableWidth, and a closing total. The total comes
// from ValidTotal, as the label in the window does, so screen and print add up alike.
report::WorkbookFill PaymentSummaryWorkbook(const PaymentPrint &print,
                                            const QVector<stock::Payment> &payments) {
    report::WorkbookFill fill;
    fill.templateBaseName = fill.outputPrefix = kPaymentSummaryTemplate;
    fill.tableWidth = 5;
    head(&fill, print, QStringLiteral("--付款查询（汇总）"));
    for (const stock::Payment &p : payments)
        fill.rows.push_back({p.key, amountText(p.amount), p.handler, p.at, p.state});
    fill.rows.push_back(
        {QStringLiteral("合计:"), ValidTotal(payments).text(), QString(), QString(), QString()});
    return fill;
}

// One row of six cells per voucher, with the time in full, where the window's grid shows only its
// first ten characters.
report::WorkbookFill PaymentDetailWorkbook(const PaymentPrint &print,
                                           const QVector<stock::PaymentVoucher> &vouchers) {
    report::WorkbookFill fill;
    fill.templateBaseName = fill.outputPrefix = kPaymentDetailTemplate;
    fill.tableWidth = 6;
    head(&fill, print, QStringLiteral("--付款查询（明细）"));
    for (const stock::PaymentVoucher &v : vouchers)
        fill.rows.push_back(VoucherCells(v));
    // The net goes in the third cell, under the amounts that VoucherCells places there.
    fill.rows.push_back(
        {QStringLiteral("合计:"), QString(), NetOf(vouchers).text(), QString(), QString(), QString()});
    return fill;
}

namespace {

// The payment query window. runQuery fills listed_ and the upper grid, the current row picks a
// payment through selected(), and showVouchers reads that payment's vouchers into shownVouchers_
// and the lower grid. The void acts on the current row, and the prints use the two stored lists
// without querying again.
class PaymentQueryForm : public QDialog {
public:
    PaymentQueryForm(QWidget *parent, const QString &supplierKey, const QString &supplierName,
                     std::function<void()> changed)
        : QDialog(parent), supplier_(supplierKey.trimmed()), supplierName_(supplierName.trimmed()),
          changed_(std::move(changed)) {
        setObjectName(QStringLiteral("按入库单查询"));
        setWindowTitle(QStringLiteral("付款查询"));
        setModal(true);
        auto *grid = new QGridLayout(this);

        auto *filters = new QHBoxLayout;
        filters->addWidget(platform::NamedLabel(QStringLiteral("Label1"), QStringLiteral("名称"), this));
        name_ = platform::NamedBox(QStringLiteral("Text1"), this);
        name_->setReadOnly(true);
        filters->addWidget(name_);
        filters->addWidget(platform::NamedLabel(QStringLiteral("Label2"), QStringLiteral("经手人"), this));
        handler_ = platform::NamedBox(QStringLiteral("Text2"), this);
        filters->addWidget(handler_);
        filters->addWidget(platform::NamedLabel(QStringLiteral("Label3"), QStringLiteral("状态"), this));
        state_ = platform::NamedList(QStringLiteral("Combo1"), this);
        state_->setEditable(true);
        // The box is editable, but a typed state must not be added to its list of two.
        state_->setInsertPolicy(QComboBox::NoInsert);
        state_->addItems({stock::kValid, stock::kVoid});
        // The first entry is the valid state, so the query made on opening asks for valid
        // payments.
        state_->setCurrentIndex(0);
        filters->addWidget(state_);
        period_ = AddPeriodBoxes(this,
                                 {QStringLiteral("Label4"), QStringLiteral("DTPicker1"),
                                  QStringLiteral("DTPicker2"), QStringLiteral("Label7"),
                                  QStringLiteral("DTPicker3"), QStringLiteral("DTPicker4")},
                                 filters);
        filters->addStretch(1);
        grid->addLayout(filters, 0, 0, 1, 2);

        auto *buttons = new QHBoxLayout;
        buttons->addStretch(1);
        auto *query = platform::NamedButton(QStringLiteral("Command1"), QStringLiteral("查询"), this);
        auto *voidIt = platform::NamedButton(QStringLiteral("Command7"), QStringLiteral("作废"), this);
        auto *summary = platform::NamedButton(QStringLiteral("Command4"), QStringLiteral("打印汇总"), this);
        auto *detail = platform::NamedButton(QStringLiteral("Command3"), QStringLiteral("打印明细"), this);
        auto *exit = platform::NamedButton(QStringLiteral("Command2"), QStringLiteral("退出"), this);
        for (QPushButton *b : {query, voidIt, summary, detail, exit})
            buttons->addWidget(b);
        // Either print off the interface thread behind the busy display; closing cancels it.
        exports_ = new report::ExportDisplay(summary, this);
        exports_->addPrintButton(detail);
        exports_->setFailureTitle(QStringLiteral("错误信息"));
        buttons->addWidget(exports_, 1);
        grid->addLayout(buttons, 1, 0, 1, 2);

        count_ = platform::NamedLabel(QStringLiteral("Label5"), QStringLiteral("共 0 条"), this);
        grid->addWidget(count_, 2, 0);
        payments_ =
            NewPaymentsGrid(this,
                            {QStringLiteral("付款单号"), QStringLiteral("金额"), QStringLiteral("经手人"),
                             QStringLiteral("日期"), QStringLiteral("状态")},
                            {2500, 3000, 3000, 3000, 1800});
        payments_->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->addWidget(payments_, 3, 0, 1, 2);
        total_ = platform::NamedLabel(QStringLiteral("Label6"), QStringLiteral("金额合计： 0 "), this);
        grid->addWidget(total_, 4, 0);
        vouchers_ = new QTableWidget(0, 6, this);
        vouchers_->setObjectName(QStringLiteral("MSFlexGrid1"));
        vouchers_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        vouchers_->verticalHeader()->hide();
        grid->addWidget(vouchers_, 5, 0, 1, 2);
        grid->setRowStretch(3, 1);
        grid->setRowStretch(5, 1);

        // Must come before the first runQuery, which reads the period boxes and remembers their
        // values.
        period_.restore();

        connect(query, &QPushButton::clicked, this, [this] { runQuery(); });
        connect(voidIt, &QPushButton::clicked, this, [this] { voidSelected(); });
        connect(summary, &QPushButton::clicked, this, [this] { printSummary(); });
        connect(detail, &QPushButton::clicked, this, [this] { printDetail(); });
        connect(exit, &QPushButton::clicked, this, &QDialog::reject);
        // A dialog put away (退出, Esc) is not closed: its print stops all the same.
        connect(this, &QDialog::finished, exports_, &report::ExportDisplay::cancel);
        // Typing a state queries at once; picking one from the list counts at the next 查询.
        connect(state_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &) { runQuery(); });
        // Moving sideways within a row keeps the same payment, so the vouchers are read again only
        // when the row changes.
        connect(payments_, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
            if (row != previous)
                showVouchers();
        });

        // Last in the constructor, since it uses the grids, the labels and the filters built
        // above.
        runQuery();
    }

private:
    QString start() const { return period_.start(); }
    QString end() const { return period_.end(); }
    void rememberPeriod() const { period_.remember(); }

    // Gives the payment of the current row, or null with no row current. The pointer leads into
    // listed_ and is invalid once runQuery replaces that list.
    const stock::Payment *selected() const {
        const int row = payments_->currentRow();
        return row >= 0 && row < listed_.size() ? &listed_[row] : nullptr;
    }

    void runQuery() {
        name_->setText(supplierName_);
        rememberPeriod();
        QVector<stock::Payment> rows;
        // Rows are read into a local list first, so a failed query leaves the list and the grid as
        // they were.
        if (platform::ShownFailure(
                QueryPayments({supplier_, start(), end(), handler_->text(), state_->currentText()}, &rows),
                this))
            return;
        listed_ = rows;
        // Refilling the grid moves its current cell, which would start showVouchers in the middle
        // of the fill. The signals are off until listed_ and the grid agree again.
        payments_->blockSignals(true);
        QVector<QStringList> cells;
        for (const stock::Payment &p : std::as_const(listed_))
            cells << QStringList{p.key, amountText(p.amount), p.handler, p.at, p.state};
        FillGridRows(payments_, cells);
        payments_->blockSignals(false);
        count_->setText(QStringLiteral("共 %1 条").arg(listed_.size()));
        total_->setText(QStringLiteral("金额合计： ") + ValidTotal(listed_).text());
        if (!listed_.isEmpty()) {
            payments_->setCurrentCell(0, 0);
            showVouchers();
        }
    }

    // clearContents removes the cells but keeps the headers and the row count; emptying
    // shownVouchers_ makes the detail print refuse until vouchers are shown again.
    void clearVouchers() {
        shownVouchers_.clear();
        vouchers_->clearContents();
    }

    // Reads the vouchers of the current payment and shows them with a total row. Without a current
    // payment, or after a failed read, the grid and shownVouchers_ keep what they had.
    void showVouchers() {
        const stock::Payment *p = selected();
        if (!p)
            return;
        QVector<stock::PaymentVoucher> rows;
        if (platform::ShownFailure(ReadPaymentVouchers(p->key, &rows), this))
            return;
        shownVouchers_ = rows;
        // QTableWidget::clear removes the header texts as well, so the headers are set again right
        // after it.
        vouchers_->clear();
        vouchers_->setColumnCount(6);
        vouchers_->setHorizontalHeaderLabels({QStringLiteral("单号"), QStringLiteral("类型"),
                                              QStringLiteral("金额"), QStringLiteral("经手人"),
                                              QStringLiteral("日期"), QStringLiteral("备注")});
        const int widths[] = {1500, 1500, 1500, 2500, 3000, 3500};
        for (int c = 0; c < 6; ++c)
            vouchers_->setColumnWidth(c, widths[c] / platform::kTwipsPerPixel);
        QVector<QStringList> cells;
        bool anyAmount = false;
        for (const stock::PaymentVoucher &v : std::as_const(rows)) {
            // Remembers whether at least one voucher has an amount. VoucherCells shows "0" for a
            // missing one, so the cells alone would not tell.
            anyAmount = anyAmount || v.amount.has_value();
            cells << VoucherCells(v);
            // Keeps the first ten characters, so a time written yyyy-MM-dd hh:mm:ss shows as its
            // date. Only the cell is cut; shownVouchers_ keeps the full text for the print.
            cells.back()[4] = v.at.left(10);
        }
        // An empty list of cells still makes a row, which becomes the total row filled below.
        cells << QStringList{};
        FillGridRows(vouchers_, cells);
        // Rows count from 0, so with three vouchers the total is in row 3, the fourth; with no
        // vouchers it is in row 0. The total stays blank when no voucher has an amount.
        const int last = static_cast<int>(rows.size());
        vouchers_->setItem(last, 0, new QTableWidgetItem(QStringLiteral("合计：")));
        vouchers_->setItem(last, 2, new QTableWidgetItem(anyAmount ? NetOf(rows).text() : QString()));
    }

    // Checks come in order: a selected payment, then the user's right, then the confirmation.
    // Nothing is written before all three have passed.
    void voidSelected() {
        const stock::Payment *p = selected();
        if (!p)
            return;
        if (!session::Permitted(stock::kPaymentRight, stock::kNoPaymentRight, this))
            return;
        // Copied, so that the void does not depend on a pointer into listed_ while the question is
        // open.
        const QString key = p->key;
        if (platform::AskQuestion(stock::kVoidPaymentQuestion, QMessageBox::Ok | QMessageBox::Cancel,
                                  QStringLiteral("信息"), this) != QMessageBox::Ok)
            return;
        if (platform::ShownFailure(stock::VoidPayment(key).status, this))
            return;
        // The void changes the payment's state, so the list is read again under the current
        // filters. The caller's callback and the message come after that, when the window already
        // shows the new state.
        runQuery();
        clearVouchers();
        if (changed_)
            changed_();
        platform::ShowMessage(stock::kPaymentVoided, QStringLiteral("信息"), this);
    }

    // The head of both prints, or false after a refusal was shown.
    bool printHead(PaymentPrint *print) {
        rememberPeriod();
        if (platform::ShownFailure(report::ReadCompanyName(&print->companyName), this))
            return false;
        print->supplierName = name_->text();
        print->handlerFilter = handler_->text();
        print->stateFilter = state_->currentText();
        print->userName = session::CurrentUser().name;
        print->start = start();
        print->end = end();
        print->printedAt = QDateTime::currentDateTime();
        return true;
    }

    void printSummary() {
        // Refused before printHead, so no company name is read for a print that has no rows.
        if (listed_.isEmpty()) {
            rememberPeriod();
            platform::ShowMessage(stock::kChooseRecordToPrint, QStringLiteral("错误信息"), this);
            return;
        }
        PaymentPrint print;
        // The workbook's content is put together here from listed_ and handed over complete, so a
        // later query does not change a print already started.
        if (printHead(&print))
            exports_->start(PaymentSummaryWorkbook(print, listed_));
    }

    void printDetail() {
        // listed_ is tested as well, because a query that finds nothing leaves shownVouchers_
        // untouched.
        if (listed_.isEmpty() || shownVouchers_.isEmpty()) {
            rememberPeriod();
            platform::ShowMessage(stock::kChooseRecordToPrint, QStringLiteral("错误信息"), this);
            return;
        }
        PaymentPrint print;
        if (printHead(&print))
            exports_->start(PaymentDetailWorkbook(print, shownVouchers_));
    }

    const QString supplier_, supplierName_;
    const std::function<void()> changed_;
    QLineEdit *name_, *handler_;
    QComboBox *state_;
    PeriodBoxes period_;
    QLabel *count_, *total_;
    QTableWidget *payments_, *vouchers_;
    report::ExportDisplay *exports_;
    // Row r of the payments grid is listed_[r]; selected() relies on this, so the grid must not be
    // sorted or filtered by itself.
    QVector<stock::Payment> listed_;
    // The vouchers last read for a payment, with full times and without the total row; the detail
    // print uses them.
    QVector<stock::PaymentVoucher> shownVouchers_;
};

} // namespace

QDialog *MakePaymentQueryForm(QWidget *parent, const QString &supplierKey, const QString &supplierName,
                              const std::function<void()> &changed) {
    // Owned by the parent like the payment window, and already holding its first query's result
    // when returned.
    return new PaymentQueryForm(parent, supplierKey, supplierName, changed);
}

} // namespace lumora::storekeeper
