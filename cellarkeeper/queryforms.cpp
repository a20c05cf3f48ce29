/*
 * Searches the bar's vouchers or stocktakes and lets the user void, copy or print the current one.
 * One class serves both forms, and stocktakes_, set at construction, picks the columns, texts and
 * stock calls. query() turns the boxes into a filter, keeps the result in rows_ and lists it row
 * for row, so current() can lead from the grid's current row back to its record. A move to another
 * row runs showLines(), which reads that record's lines anew. The void, copy and print actions
 * start from current() and do not act on a voucher when there is none.
 */
#include "cellarkeeper/queryforms.h"

#include "cellarkeeper/barprints.h"
#include "cellarkeeper/mainwindow.h"
#include "cellarkeeper/voucherform.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "report/businessday.h"
#include "report/workbookexport.h"
#include "session/menuguard.h"
#include "session/programframe.h"
#include "session/session.h"
#include "stock/barstocktake.h"
#include "stock/stagingrecords.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimeEdit>

namespace lumora::cellarkeeper {

using stock::ShownQuantity;

namespace {

// Caption of the choice that leaves the state open. query() compares with it and does not pass it
// on as a state.
const QString kAll = QStringLiteral("--全部--");

QPushButton *button(const QString &name, const QString &caption) {
    auto *b = new QPushButton(caption);
    b->setObjectName(name);
    return b;
}

// Editing is off and a click selects one whole row, so the grid is a plain view of the records and
// a row stands for one of them.
QTableWidget *table(const QString &name, const QStringList &captions) {
    auto *t = new QTableWidget(0, captions.size());
    t->setObjectName(name);
    t->setHorizontalHeaderLabels(captions);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    return t;
}

// Fills from column 0, so the texts must come in the order of the captions given to table(). The
// row has to exist already, because setItem adds none; callers set the row count first.
void put(QTableWidget *t, int row, const QStringList &texts) {
    for (int c = 0; c < texts.size(); ++c)
        t->setItem(row, c, new QTableWidgetItem(texts[c]));
}

} // namespace

// The object names depend on the form: the storeroom box is Combo1 for stocktakes and Combo3 for
// vouchers, and the state box the other way round. Code that finds a box by its name must know
// which form it is looking at.
BarQueryForm::BarQueryForm(bool stocktakes, QWidget *parent) : QWidget(parent), stocktakes_(stocktakes) {
    setObjectName(stocktakes ? QStringLiteral("盘点查询") : QStringLiteral("入库查询"));
    setWindowTitle(stocktakes ? QStringLiteral("盘点查询") : QStringLiteral("单据查询"));
    rooms_ = new QComboBox;
    rooms_->setObjectName(stocktakes ? QStringLiteral("Combo1") : QStringLiteral("Combo3"));
    type_ = new QComboBox;
    type_->setObjectName(QStringLiteral("Combo2"));
    // The stocktake form gets a single fixed type in a box that is left out of its layout, so
    // query() can read the type in the same way for both forms.
    type_->addItems(stocktakes ? QStringList{stock::kBarStocktake}
                               : QStringList{stock::kBarInbound, stock::kBarReturn});
    type_->setVisible(!stocktakes);
    state_ = new QComboBox;
    state_->setObjectName(stocktakes ? QStringLiteral("Combo3") : QStringLiteral("Combo1"));
    state_->addItems({kAll, stock::kBarValid, stock::kBarVoid});
    // Chosen before any signal is connected, so the first query starts with the valid records and
    // this line does not trigger one of its own.
    state_->setCurrentText(stock::kBarValid);
    number_ = new QLineEdit;
    number_->setObjectName(QStringLiteral("Text9"));
    // query() and StocktakeForm::save() both write the remembered window, so this form can open on
    // a span that was worked with earlier.
    const report::TimeWindow remembered = report::ReadRememberedWindow(QDateTime::currentDateTime());
    startDate_ = platform::NamedDateBox(QStringLiteral("DTPicker1"), nullptr);
    startDate_->setDate(remembered.start.date());
    startTime_ = platform::NamedTimeBox(QStringLiteral("DTPicker2"), nullptr);
    startTime_->setTime(remembered.start.time());
    endDate_ = platform::NamedDateBox(QStringLiteral("DTPicker3"), nullptr);
    endDate_->setDate(remembered.end.date());
    endTime_ = platform::NamedTimeBox(QStringLiteral("DTPicker4"), nullptr);
    endTime_->setTime(remembered.end.time());
    list_ =
        table(QStringLiteral("DataGrid1"),
              stocktakes ? QStringList{"单号", "库房", "盘点日期", "开始时间", "截止时间", "经手人", "状态"}
                         : QStringList{"单号", "库房", "日期", "经手人", "备注", "状态"});
    lines_ =
        table(QStringLiteral("MSFlexGrid1"),
              stocktakes ? QStringList{"商品名称", "单价", "期初数", "入库", "退库", "销售", "期末数", "金额"}
                         : QStringList{"商品名称", "单位", "单价", "数量", "金额"});
    count_ = new QLabel(QStringLiteral("共 0 条"));
    count_->setObjectName(QStringLiteral("Label3"));
    lineCount_ = new QLabel(QStringLiteral("共 0 条"));
    lineCount_->setObjectName(QStringLiteral("Label4"));
    QPushButton *queryButton = button(QStringLiteral("Command1"), QStringLiteral("查询"));
    QPushButton *voidButton = button(QStringLiteral("Command2"), QStringLiteral("作废"));
    QPushButton *printButton = button(QStringLiteral("Command3"), QStringLiteral("打印"));
    QPushButton *copyButton = button(QStringLiteral("Command6"), QStringLiteral("复制"));
    copyButton->setVisible(!stocktakes);
    QPushButton *closeButton = button(QStringLiteral("Command4"), QStringLiteral("退出"));

    auto *layout = new QGridLayout(this);
    auto *filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("库房")));
    filters->addWidget(rooms_);
    if (!stocktakes) {
        filters->addWidget(new QLabel(QStringLiteral("单据类型")));
        filters->addWidget(type_);
    }
    filters->addWidget(new QLabel(QStringLiteral("状态")));
    filters->addWidget(state_);
    filters->addWidget(new QLabel(QStringLiteral("单号")));
    filters->addWidget(number_);
    filters->addWidget(new QLabel(QStringLiteral("开始时间")));
    filters->addWidget(startDate_);
    filters->addWidget(startTime_);
    filters->addWidget(new QLabel(QStringLiteral("截止时间")));
    filters->addWidget(endDate_);
    filters->addWidget(endTime_);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {queryButton, voidButton, printButton, copyButton, closeButton})
        buttons->addWidget(b);
    exports_ = new report::ExportDisplay(printButton, this);
    buttons->addWidget(exports_, 1);
    layout->addLayout(filters, 0, 0);
    layout->addLayout(buttons, 1, 0);
    layout->addWidget(count_, 2, 0);
    layout->addWidget(list_, 3, 0);
    layout->addWidget(lineCount_, 4, 0);
    layout->addWidget(lines_, 5, 0);

    connect(queryButton, &QPushButton::clicked, this, &BarQueryForm::query);
    connect(voidButton, &QPushButton::clicked, this, &BarQueryForm::voidCurrent);
    connect(copyButton, &QPushButton::clicked, this, &BarQueryForm::copyCurrent);
    connect(printButton, &QPushButton::clicked, this, &BarQueryForm::print);
    connect(closeButton, &QPushButton::clicked, this, [this] { platform::CloseForm(this); });
    connect(list_, &QTableWidget::currentCellChanged, this, [this] { showLines(); });

    // The voucher form offers the candidate storerooms that ScopeForm lists, the stocktake form
    // the same storerooms as StocktakeForm. Names go into the box and keys into roomKeys_ in one
    // loop, so the box's index is also the index of the key; both must be filled together and in
    // the same order.
    QVector<stock::BarKeyedName> rooms;
    if (!platform::ShownFailure(stocktakes ? stock::ReadBarStorerooms(&rooms)
                                           : stock::ReadScopeCandidates(stock::kBarStoreroomList, &rooms),
                                this))
        for (const stock::BarKeyedName &room : std::as_const(rooms)) {
            rooms_->addItem(room.name);
            roomKeys_ << room.key;
        }
    // Connected after the box is filled, because the first addItem moves the index from -1 to 0
    // and would call query() before its key is stored. Type, number and window have no such
    // connection: a change there counts from the next query() on.
    connect(rooms_, &QComboBox::currentIndexChanged, this, &BarQueryForm::query);
    connect(state_, &QComboBox::currentIndexChanged, this, &BarQueryForm::query);
    query();
}

// Reads the boxes afresh on every run, so it serves the button, a change of storeroom or state,
// the constructor and the refresh after a void alike. If the read fails, rows_ and the grid both
// keep the former result and still match each other.
void BarQueryForm::query() {
    // Cuts the time to whole seconds: a box holding 23:59:59.999 gives 23:59:59.000, so a fraction
    // the user does not see cannot move a bound.
    const auto bound = [](QDateEdit *d, QTimeEdit *t) {
        return QDateTime(d->date(), QTime(t->time().hour(), t->time().minute(), t->time().second()));
    };
    const report::TimeWindow window{bound(startDate_, startTime_), bound(endDate_, endTime_)};
    report::WriteRememberedWindow(window);
    // The index is -1 when no storeroom is listed. The window has been remembered by then, but
    // nothing is read.
    const int at = rooms_->currentIndex();
    if (at < 0 || at >= roomKeys_.size())
        return;
    stock::BarVoucherFilter filter;
    filter.type = type_->currentText();
    filter.storeroom = roomKeys_[at];
    filter.state = state_->currentText() == kAll ? QString() : state_->currentText();
    filter.number = number_->text();
    filter.start = window.start;
    filter.end = window.end;
    QVector<stock::BarVoucherRow> rows;
    if (platform::ShownFailure(stock::ReadBarVouchers(filter, &rows), this))
        return;
    rows_ = rows;
    // With signals on, resizing the grid or setting the current cell could run showLines() during
    // the refill. Blocked, the lines are read once, by the call at the end, which is also needed
    // when the list is empty or the current cell stays at 0,0 and no change would be signalled.
    const QSignalBlocker quiet(list_);
    list_->setRowCount(int(rows_.size()));
    for (int r = 0; r < rows_.size(); ++r) {
        const stock::BarVoucherRow &v = rows_[r];
        if (stocktakes_)
            put(list_, r, {v.key, v.storeroomName, v.date, v.start, v.end, v.handler, v.state});
        else
            put(list_, r, {v.key, v.storeroomName, v.date, v.handler, v.remark, v.state});
    }
    count_->setText(QStringLiteral("共 %1 条").arg(rows_.size()));
    if (!rows_.isEmpty())
        list_->setCurrentCell(0, 0);
    showLines();
}

// Relies on query() writing grid row r from rows_[r] and on the grid not being sortable. With an
// empty result the current row is -1 and the answer is null. The pointer leads into rows_ and must
// not be used once query() has replaced them.
const stock::BarVoucherRow *BarQueryForm::current() const {
    const int r = list_->currentRow();
    return r >= 0 && r < rows_.size() ? &rows_[r] : nullptr;
}

// Clears grid and count before anything can return, so without a current voucher, or after a
// failed read, no lines of another voucher are left on show.
void BarQueryForm::showLines() {
    lines_->setRowCount(0);
    lineCount_->setText(QStringLiteral("共 0 条"));
    const stock::BarVoucherRow *v = current();
    if (!v)
        return;
    QVector<stock::BarLineRow> lines;
    if (platform::ShownFailure(stock::ReadBarLines(v->key, &lines), this))
        return;
    // One row more than there are lines, for the total: 4 lines fill rows 0 to 3, the total goes
    // into row 4 and the label says 4. A voucher without lines still gets its total row.
    lines_->setRowCount(int(lines.size()) + 1);
    db::Quantity quantity, opening, inbound, returned, sold, closing;
    db::UnitCost amount;
    for (int r = 0; r < lines.size(); ++r) {
        const stock::BarLineRow &l = lines[r];
        const QString price = l.price ? l.price->fixedText(2) : QStringLiteral("0");
        if (stocktakes_) {
            // A stocktake's amount is the quantity sold times the price, a missing price counting
            // as zero: 3 sold at 12.50 give 37.50. The total adds the amounts as held, not the
            // two-decimal texts in the cells.
            const db::UnitCost a = db::Multiply<db::UnitCost>(l.sold, l.price.value_or(db::Money()));
            put(lines_, r,
                {l.name, price, ShownQuantity(l.opening), ShownQuantity(l.inbound), ShownQuantity(l.returned),
                 ShownQuantity(l.sold), ShownQuantity(l.closing), a.fixedText(2)});
            opening += l.opening;
            inbound += l.inbound;
            returned += l.returned;
            sold += l.sold;
            closing += l.closing;
            amount += a;
        } else {
            put(lines_, r,
                {l.name, l.unit, price, l.quantity ? ShownQuantity(*l.quantity) : QStringLiteral("0"),
                 l.amount().fixedText(2)});
            // A line without a quantity adds nothing here, which agrees with the 0 shown in its
            // cell.
            quantity += l.quantity.value_or(db::Quantity());
            amount += l.amount();
        }
    }
    const int total = int(lines.size());
    if (stocktakes_)
        put(lines_, total,
            {QStringLiteral("合计："), QString(), ShownQuantity(opening), ShownQuantity(inbound),
             ShownQuantity(returned), ShownQuantity(sold), ShownQuantity(closing), amount.fixedText(2)});
    else
        put(lines_, total,
            {QStringLiteral("合计："), QString(), QString(), ShownQuantity(quantity), amount.fixedText(2)});
    lineCount_->setText(QStringLiteral("共 %1 条").arg(lines.size()));
}

// The right is checked before the question is asked, and the question comes before the write, so a
// refusal at either step leaves the record as it was.
void BarQueryForm::voidCurrent() {
    const stock::BarVoucherRow *v = current();
    if (!v)
        return;
    if (!session::Permitted(QString::fromLatin1(kRightVoid), QStringLiteral("您没有酒水单据作废的权限！"),
                            this))
        return;
    if (platform::AskQuestion(stocktakes_ ? QStringLiteral("您确认要作废该盘点单据吗？")
                                          : QStringLiteral("您确认要作废该单据吗？"),
                              QMessageBox::Ok | QMessageBox::Cancel, QStringLiteral("信息"),
                              this) != QMessageBox::Ok)
        return;
    const db::Outcome voided = stocktakes_ ? stock::VoidBarStocktake(v->key) : stock::VoidBarVoucher(v->key);
    if (!voided.ok()) {
        platform::ShowMessage(voided.status, QStringLiteral("信息"), this);
        return;
    }
    platform::ShowMessage(QStringLiteral("作废成功！"), QStringLiteral("信息"), this);
    // The list is read again because the voided record may no longer fit the chosen state. This
    // replaces rows_, so v must not be used after it.
    query();
}

// Works in two steps: CopyBarVoucher stages the lines under the current user's key and reports the
// storeroom in room, then the entry form is opened and set to that type and storeroom. The right
// for voucher entry is checked ahead of both, so a refused user stages nothing.
void BarQueryForm::copyCurrent() {
    const stock::BarVoucherRow *v = current();
    if (!v)
        return;
    if (!session::Permitted(QString::fromLatin1(kRightVouchers), QStringLiteral("您没有酒水入库的权限！"),
                            this))
        return;
    QString room;
    const db::Outcome copied =
        stock::CopyBarVoucher(v->key, type_->currentText(), session::CurrentUser().key, &room);
    if (!copied.ok()) {
        platform::ShowMessage(copied.status, QStringLiteral("信息"), this);
        return;
    }
    // The frame is reached through the top-level window. If that is not a ProgramFrame, the lines
    // stay staged and no form opens.
    auto *frame = qobject_cast<session::ProgramFrame *>(window());
    if (!frame)
        return;
    const QString type = type_->currentText();
    // The cast yields null for anything but a VoucherForm, a null result included, and choose() is
    // then skipped.
    QWidget *opened = frame->openChild(QStringLiteral("ruku"), [] { return MakeVoucherForm(); });
    if (auto *entry = qobject_cast<VoucherForm *>(opened))
        entry->choose(type, room);
}

// The lines are read anew instead of taken from the grid, so the print gets typed quantities and
// prices and not the cells' texts. A failed read, or no company data for the head, ends it before
// the export starts.
void BarQueryForm::print() {
    const stock::BarVoucherRow *v = current();
    if (!v) {
        platform::ShowMessage(QStringLiteral("请选择要打印的记录！"), QStringLiteral("信息"), this);
        return;
    }
    QVector<stock::BarLineRow> lines;
    if (platform::ShownFailure(stock::ReadBarLines(v->key, &lines), this))
        return;
    BarPrintHead head;
    if (!ReadPrintCompany(&head, this))
        return;
    head.type = type_->currentText();
    head.user = session::CurrentUser().name;
    head.printedAt = QDateTime::currentDateTime();
    exports_->start(stocktakes_ ? StocktakeSheetPrint(head, *v, lines) : VoucherPrint(head, *v, lines));
}

QWidget *MakeVoucherQueryForm() {
    return new BarQueryForm(false);
}

QWidget *MakeStocktakeQueryForm() {
    return new BarQueryForm(true);
}

} // namespace lumora::cellarkeeper
