/*
 * Works out a stocktake of one storeroom over a time window, shows it with sums, and saves or
 * prints it. query() checks the window against the storeroom's latest stocktake, has the sheet
 * computed and keeps it in sheet_ together with the categories ticked at that moment; showSheet()
 * draws it. save() needs that kept sheet and empties the form's result afterwards through
 * clearGrid(), so a sheet is queried anew before the next save. print() takes its rows from the
 * grid's texts.
 */
#include "cellarkeeper/stocktakeform.h"

#include "cellarkeeper/barprints.h"

#include "platform/controls.h"
#include "platform/messages.h"
#include "report/businessday.h"
#include "report/workbookexport.h"
#include "session/session.h"
#include "stock/barrecords.h"
#include "stock/stagingrecords.h"

#include <QCheckBox>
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
#include <QTreeWidget>

namespace lumora::cellarkeeper {

namespace {

constexpr int kKeyRole = Qt::UserRole;
// Captions of the grid in column order. showSheet(), clearGrid() and print() address the columns
// by number, so moving an entry here means changing the numbers there.
const QStringList kColumns = {QStringLiteral("商品类别"), QStringLiteral("商品名称"),
                              QStringLiteral("期初数"),   QStringLiteral("入库"),
                              QStringLiteral("退库"),     QStringLiteral("销售"),
                              QStringLiteral("单价"),     QStringLiteral("金额"),
                              QStringLiteral("期末数"),   QStringLiteral("商品电脑编号")};

QString shown(db::Quantity q) {
    return stock::ShownQuantity(q);
}

QString shown(db::UnitCost amount) {
    return amount.fixedText(2);
}

QPushButton *button(const QString &name, const QString &caption) {
    auto *b = new QPushButton(caption);
    b->setObjectName(name);
    return b;
}

// Running sums for one group of lines or for the whole sheet. There is no sum of prices, so the
// price cell of a sum row stays empty. Closing quantity and amount come from the line's own
// methods, as they do in the line's row.
struct Sums {
    db::Quantity opening, inbound, returned, sold, closing;
    db::UnitCost amount;
    void add(const stock::BarStocktakeLine &l) {
        opening += l.opening;
        inbound += l.inbound;
        returned += l.returned;
        sold += l.sold;
        closing += l.closing();
        amount += l.amount();
    }
};

} // namespace

StocktakeForm::StocktakeForm(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("盘点管理"));
    setWindowTitle(QStringLiteral("盘点管理"));
    const QDateTime now = QDateTime::currentDateTime();
    // The time the form was opened, cut to whole seconds. save() joins it to the chosen stocktake
    // date: a form opened at 14:20:05 saves with 14:20:05 of that day, however much later the
    // button is pressed.
    openedAt_ = QTime(now.time().hour(), now.time().minute(), now.time().second());
    // The boxes start on the current business day, not on the remembered window that the query
    // forms begin with.
    const report::TimeWindow day = report::CurrentBusinessDay(now);
    rooms_ = new QComboBox;
    rooms_->setObjectName(QStringLiteral("Combo1"));
    handler_ = new QLineEdit(session::CurrentUser().name);
    handler_->setObjectName(QStringLiteral("Text1"));
    startDate_ = platform::NamedDateBox(QStringLiteral("DTPicker1"), nullptr);
    startDate_->setDate(day.start.date());
    startTime_ = platform::NamedTimeBox(QStringLiteral("DTPicker2"), nullptr);
    startTime_->setTime(day.start.time());
    endDate_ = platform::NamedDateBox(QStringLiteral("DTPicker3"), nullptr);
    endDate_->setDate(day.end.date());
    endTime_ = platform::NamedTimeBox(QStringLiteral("DTPicker4"), nullptr);
    endTime_->setTime(day.end.time());
    date_ = platform::NamedDateBox(QStringLiteral("DTPicker5"), nullptr);
    date_->setDate(now.date());
    categories_ = new QTreeWidget;
    categories_->setObjectName(QStringLiteral("ListView1"));
    categories_->setHeaderLabels({QStringLiteral("商品类别")});
    categories_->setRootIsDecorated(false);
    all_ = new QCheckBox(QStringLiteral("全选"));
    all_->setObjectName(QStringLiteral("Check1"));
    // Row 0 is an ordinary row that carries the captions, since the real header is hidden. Data
    // rows therefore start at 1.
    grid_ = new QTableWidget(1, kColumns.size());
    grid_->setObjectName(QStringLiteral("MSFlexGrid1"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    count_ = new QLabel(QStringLiteral("共 0 条"));
    count_->setObjectName(QStringLiteral("Label2"));
    QPushButton *queryButton = button(QStringLiteral("Command1"), QStringLiteral("查询"));
    QPushButton *saveButton = button(QStringLiteral("Command2"), QStringLiteral("保存"));
    QPushButton *printButton = button(QStringLiteral("Command4"), QStringLiteral("打印"));
    QPushButton *closeButton = button(QStringLiteral("Command3"), QStringLiteral("退出"));

    auto *layout = new QGridLayout(this);
    auto *first = new QHBoxLayout;
    first->addWidget(new QLabel(QStringLiteral("库房")));
    first->addWidget(rooms_);
    first->addWidget(new QLabel(QStringLiteral("经手人")));
    first->addWidget(handler_);
    first->addStretch();
    auto *second = new QHBoxLayout;
    second->addWidget(new QLabel(QStringLiteral("开始时间")));
    second->addWidget(startDate_);
    second->addWidget(startTime_);
    second->addWidget(new QLabel(QStringLiteral("截止时间")));
    second->addWidget(endDate_);
    second->addWidget(endTime_);
    second->addWidget(new QLabel(QStringLiteral("盘点日期")));
    second->addWidget(date_);
    // The window's long dates and the four buttons share one line: on a screen 1024 wide the buttons
    // narrow to their captions.
    for (QPushButton *b : {queryButton, saveButton, printButton, closeButton}) {
        platform::LetButtonNarrowToCaption(b);
        second->addWidget(b);
    }
    layout->addLayout(first, 0, 0, 1, 2);
    layout->addLayout(second, 1, 0, 1, 2);
    layout->addWidget(all_, 2, 0);
    layout->addWidget(count_, 2, 1);
    layout->addWidget(categories_, 3, 0);
    layout->addWidget(grid_, 3, 1);
    exports_ = new report::ExportDisplay(printButton, this);
    layout->addWidget(exports_, 4, 0, 1, 2);
    layout->setColumnStretch(1, 1);

    connect(queryButton, &QPushButton::clicked, this, &StocktakeForm::query);
    connect(saveButton, &QPushButton::clicked, this, &StocktakeForm::save);
    connect(printButton, &QPushButton::clicked, this, &StocktakeForm::print);
    connect(closeButton, &QPushButton::clicked, this, [this] { platform::CloseForm(this); });
    // Works one way: the box sets the ticks of the categories, while ticking a single category
    // does not change the box.
    connect(all_, &QCheckBox::toggled, this, [this](bool on) {
        for (int i = 0; i < categories_->topLevelItemCount(); ++i)
            categories_->topLevelItem(i)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    });
    // Writes the captions into the still empty row 0 and hides the item number column.
    clearGrid();

    QVector<stock::BarKeyedName> rows;
    if (!platform::ShownFailure(stock::ReadBarCategories(&rows), this))
        for (const stock::BarKeyedName &row : std::as_const(rows)) {
            auto *item = new QTreeWidgetItem(categories_, {row.name});
            item->setData(0, kKeyRole, row.key);
            item->setCheckState(0, Qt::Unchecked);
        }
    if (!platform::ShownFailure(stock::ReadBarStorerooms(&rows), this))
        for (const stock::BarKeyedName &row : std::as_const(rows)) {
            rooms_->addItem(row.name);
            roomKeys_ << row.key;
        }
    // Must follow the loading of the categories. The change from off to on fires toggled, which
    // ticks the items present at that time; done earlier, it would find none and they would stay
    // unticked.
    all_->setChecked(true);
}

// Built from hour, minute and second, so a fraction of a second in the box is dropped before the
// window is compared or stored. end() does the same.
QDateTime StocktakeForm::start() const {
    return QDateTime(startDate_->date(), QTime(startTime_->time().hour(), startTime_->time().minute(),
                                               startTime_->time().second()));
}

QDateTime StocktakeForm::end() const {
    return QDateTime(endDate_->date(),
                     QTime(endTime_->time().hour(), endTime_->time().minute(), endTime_->time().second()));
}

// Turns the box's index into a key; rooms_ and roomKeys_ are filled side by side in the
// constructor. With no storeroom listed the index is -1 and the result is empty, which query()
// tests for.
QString StocktakeForm::storeroom() const {
    const int at = rooms_->currentIndex();
    return at >= 0 && at < roomKeys_.size() ? roomKeys_[at] : QString();
}

// Drops the kept sheet together with its rows, so save() cannot store something that is no longer
// shown. clearContents() also empties row 0, which is why the captions are written again.
void StocktakeForm::clearGrid() {
    sheet_.reset();
    grid_->clearContents();
    grid_->setRowCount(1);
    for (int c = 0; c < kColumns.size(); ++c)
        grid_->setItem(0, c, new QTableWidgetItem(kColumns[c]));
    grid_->setColumnHidden(9, true);
    count_->setText(QStringLiteral("共 0 条"));
}

// Every early return comes before sheet_ is assigned, so a refused or failed query leaves the
// former sheet, its categories and the grid together as they were.
void StocktakeForm::query() {
    const QDateTime from = start(), to = end();
    if (storeroom().isEmpty()) {
        platform::ShowMessage(stock::kBarChooseStoreroom, QStringLiteral("信息"), this);
        return;
    }
    // The latest stocktake of this storeroom is what the new window is measured against, so it has
    // to be read before the check.
    stock::BarStocktakeRef previous;
    if (platform::ShownFailure(stock::LatestBarStocktake(storeroom(), &previous), this))
        return;
    switch (stock::CheckBarWindow(previous, from, to)) {
    case stock::BarWindowCheck::Reversed:
        platform::ShowMessage(stock::kBarWindowReversed, QStringLiteral("信息"), this);
        return;
    case stock::BarWindowCheck::Overlap:
        platform::ShowMessage(stock::kBarWindowOverlap, QStringLiteral("信息"), this);
        return;
    // A gap after the previous stocktake is left to the user: Yes goes on to the computation, any
    // other answer ends the query. A reversed or overlapping window is refused without a question.
    case stock::BarWindowCheck::Gap:
        if (platform::AskQuestion(stock::kBarWindowGap, QMessageBox::Yes | QMessageBox::No,
                                  QStringLiteral("信息"), this) != QMessageBox::Yes)
            return;
        break;
    case stock::BarWindowCheck::Fine:
        break;
    }
    QStringList ticked;
    for (int i = 0; i < categories_->topLevelItemCount(); ++i)
        if (categories_->topLevelItem(i)->checkState(0) == Qt::Checked)
            ticked << categories_->topLevelItem(i)->data(0, kKeyRole).toString();
    stock::BarStocktakeSheet sheet;
    // Computed into a local sheet, so a failure half way cannot spoil the one that is kept.
    const db::Outcome done = stock::ComputeBarStocktake(storeroom(), ticked, from, to, &sheet);
    if (!done.ok()) {
        platform::ShowMessage(done.status, QStringLiteral("信息"), this);
        return;
    }
    sheet_ = sheet;
    // Kept as ticked for this computation. Ticks changed afterwards do not reach save(), which
    // passes on these categories with the sheet they belong to.
    sheetCategories_ = ticked;
    showSheet();
}

// Needs sheet_ to be set. Draws the lines in their given order with a subtotal after each run of
// equal categories and a total at the end. Two lines of A and one of B give rows 1 and 2, subtotal
// 3, row 4, subtotal 5 and total 6.
void StocktakeForm::showSheet() {
    const QVector<stock::BarStocktakeLine> &lines = sheet_->lines;
    // Cuts the grid back to the caption row, so rows of an earlier sheet do not stay below the new
    // ones.
    grid_->setRowCount(1);
    const auto put = [this](int row, int column, const QString &text) {
        grid_->setItem(row, column, new QTableWidgetItem(text));
    };
    const auto writeSums = [&](int row, const QString &caption, const Sums &s) {
        put(row, 0, caption);
        put(row, 2, shown(s.opening));
        put(row, 3, shown(s.inbound));
        put(row, 4, shown(s.returned));
        put(row, 5, shown(s.sold));
        put(row, 7, shown(s.amount));
        put(row, 8, shown(s.closing));
    };
    Sums group, total;
    QString current;
    bool first = true;
    for (const stock::BarStocktakeLine &l : lines) {
        // Compares with the previous line only, so lines of one category must stand together;
        // apart, they would get a subtotal for each run. Without the first flag, the empty
        // starting value of current would put a subtotal of nothing above the first named
        // category.
        if (!first && l.category != current) {
            grid_->insertRow(grid_->rowCount());
            writeSums(grid_->rowCount() - 1, QStringLiteral("小计："), group);
            // The group starts again from zero, while total runs on over the whole sheet.
            group = {};
        }
        first = false;
        current = l.category;
        const int row = grid_->rowCount();
        grid_->insertRow(row);
        put(row, 0, l.category);
        put(row, 1, l.name);
        put(row, 2, shown(l.opening));
        put(row, 3, shown(l.inbound));
        put(row, 4, shown(l.returned));
        put(row, 5, shown(l.sold));
        put(row, 6, l.price ? l.price->fixedText(2) : QStringLiteral("0"));
        put(row, 7, shown(l.amount()));
        put(row, 8, shown(l.closing()));
        put(row, 9, l.item);
        group.add(l);
        total.add(l);
    }
    // The loop writes a subtotal only when the category changes, so the last group is closed here.
    // A sheet without lines comes out as one subtotal and one total.
    grid_->insertRow(grid_->rowCount());
    writeSums(grid_->rowCount() - 1, QStringLiteral("小计："), group);
    grid_->insertRow(grid_->rowCount());
    writeSums(grid_->rowCount() - 1, QStringLiteral("合计："), total);
    // Takes off the caption row and counts the rest, sum rows included: the three lines of the
    // example above show 6.
    count_->setText(QStringLiteral("共 %1 条").arg(grid_->rowCount() - 1));
}

// The storeroom and window boxes are not passed to SaveBarStocktake; just the date and the handler
// are read from the form at this point. After a failure the sheet stays, so saving can be tried
// again.
void StocktakeForm::save() {
    // Comes before the test for a sheet, so the window is remembered even when there is nothing to
    // save yet.
    report::WriteRememberedWindow({start(), end()});
    if (!sheet_) {
        platform::ShowMessage(QStringLiteral("请先点击查询按钮！"), QStringLiteral("信息"), this);
        return;
    }
    const db::Outcome saved = stock::SaveBarStocktake(*sheet_, sheetCategories_,
                                                      QDateTime(date_->date(), openedAt_), handler_->text());
    if (!saved.ok()) {
        platform::ShowMessage(saved.status, QStringLiteral("信息"), this);
        return;
    }
    platform::ShowMessage(QStringLiteral("保存成功！"), QStringLiteral("信息"), this);
    clearGrid();
}

void StocktakeForm::print() {
    QStringList ticked;
    for (int i = 0; i < categories_->topLevelItemCount(); ++i)
        if (categories_->topLevelItem(i)->checkState(0) == Qt::Checked)
            ticked << categories_->topLevelItem(i)->text(0);
    const int all = categories_->topLevelItemCount();
    // Refused only when there are categories and none is ticked. An empty category list passes
    // this test.
    if (all > 0 && ticked.isEmpty()) {
        platform::ShowMessage(stock::kBarChooseCategory, QStringLiteral("信息"), this);
        return;
    }
    BarPrintHead head;
    if (!ReadPrintCompany(&head, this))
        return;
    head.handler = handler_->text();
    head.storeroomName = rooms_->currentText();
    head.user = session::CurrentUser().name;
    head.printedAt = QDateTime::currentDateTime();
    std::vector<QStringList> rows;
    // Starts below the captions. Subtotals and the total are rows like the others and go into the
    // print with them.
    for (int r = 1; r < grid_->rowCount(); ++r) {
        QStringList row;
        // Takes columns 0 to 8 and leaves out the hidden item number in column 9. Sum rows have no
        // item in the name and price columns, so a missing cell becomes an empty text and each row
        // keeps nine entries.
        for (int c = 0; c < 9; ++c)
            row << (grid_->item(r, c) ? grid_->item(r, c)->text() : QString());
        rows.push_back(row);
    }
    // With 5 categories and 5 ticks the sheet says 全部, with 2 ticks it gives the two names joined
    // by a comma. An empty category list also gives 全部, as 0 equals 0.
    const QString categories = ticked.size() == all ? QStringLiteral("全部") : ticked.join(QLatin1Char(','));
    exports_->start(BookStocktakePrint(head, start(), end(), rows, categories));
}

QWidget *MakeStocktakeForm() {
    return new StocktakeForm;
}

} // namespace lumora::cellarkeeper
