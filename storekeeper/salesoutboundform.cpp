// 销售出库管理 (see salesoutboundform.h).
#include "storekeeper/salesoutboundform.h"

#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/recordsetmodel.h"
#include "session/session.h"
#include "stock/catalogue.h"
#include "stock/salesoutbound.h"
#include "stock/settlementrecords.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lumora::storekeeper {

namespace {

const QStringList kCaptions{
    QStringLiteral("商品类别"), QStringLiteral("商品名称"), QStringLiteral("单位"),
    QStringLiteral("数量"),     QStringLiteral("单价"),     QStringLiteral("金额"),
    QStringLiteral("辅助单位"), QStringLiteral("辅助数量"), QStringLiteral("商品电脑编号")};
// Widths in twips, matched by position with kCaptions, so a new column needs an entry in both.
// Zero hides the column: the item number is filled in but not seen.
constexpr int kWidths[] = {1800, 3500, 1000, 1000, 1000, 1000, 1000, 1000, 0};
// Integer division turns twips into pixels: 1800 gives 120, and 3500 gives 233.
constexpr int kTwipsPerPixel = 15;

// Computes a sales outbound voucher from the ticked categories, shows it, and saves it. The
// constructor builds the widgets and then calls open() to fill them. runQuery() puts its result in
// shown_, fillGrid() draws from shown_, and saveGrid() passes shown_ on, so the table cells are
// display only and are never read back.
class SalesOutboundForm : public QWidget {
public:
    SalesOutboundForm() {
        setObjectName(QStringLiteral("销售出库管理"));
        setWindowTitle(QStringLiteral("销售出库管理"));
        auto *layout = new QGridLayout(this);

        auto *fields = new QVBoxLayout;
        auto *roomRow = new QHBoxLayout;
        roomRow->addWidget(platform::NamedLabel(QStringLiteral("Label1"), QStringLiteral("库房"), this));
        roomNames_ = platform::NamedList(QStringLiteral("Combo1"), this);
        // Holds the storeroom keys in the same order as the names in Combo1, so one index picks
        // both. It stays hidden, yet its current text is what the query and the save use.
        roomKeys_ = platform::NamedList(QStringLiteral("Combo2"), this);
        roomKeys_->hide();
        roomRow->addWidget(roomNames_, 1);
        fields->addLayout(roomRow);
        auto *dateRow = new QHBoxLayout;
        dateRow->addWidget(platform::NamedLabel(QStringLiteral("Label3"), QStringLiteral("日期"), this));
        date_ = new QDateTimeEdit(this);
        date_->setObjectName(QStringLiteral("DTPicker5"));
        date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        date_->setCalendarPopup(true);
        dateRow->addWidget(date_, 1);
        fields->addLayout(dateRow);
        auto *handlerRow = new QHBoxLayout;
        handlerRow->addWidget(platform::NamedLabel(QStringLiteral("Label5"), QStringLiteral("经手人"), this));
        handler_ = platform::NamedBox(QStringLiteral("Text1"), this);
        // The voucher is stamped with the signed-in user; the box only shows who that is.
        handler_->setReadOnly(true);
        handlerRow->addWidget(handler_, 1);
        fields->addLayout(handlerRow);
        auto *remarkRow = new QHBoxLayout;
        remarkRow->addWidget(platform::NamedLabel(QStringLiteral("Label6"), QStringLiteral("备注"), this));
        remark_ = platform::NamedBox(QStringLiteral("Text2"), this);
        remarkRow->addWidget(remark_, 1);
        fields->addLayout(remarkRow);

        categories_ = new QTreeWidget(this);
        categories_->setObjectName(QStringLiteral("ListView1"));
        categories_->setRootIsDecorated(false);
        categories_->setColumnCount(1);
        categories_->setHeaderLabels({QStringLiteral("商品类别")});
        categories_->setColumnWidth(0, 2300 / kTwipsPerPixel);
        fields->addWidget(categories_, 1);
        all_ = new QCheckBox(QStringLiteral("全选"), this);
        all_->setObjectName(QStringLiteral("Check1"));
        fields->addWidget(all_);
        auto *buttons = new QHBoxLayout;
        auto *query = platform::NamedButton(QStringLiteral("Command1"), QStringLiteral("查询"), this);
        auto *save = platform::NamedButton(QStringLiteral("Command2"), QStringLiteral("保存"), this);
        auto *exit = platform::NamedButton(QStringLiteral("Command3"), QStringLiteral("退出"), this);
        for (QPushButton *b : {query, save, exit})
            buttons->addWidget(b);
        fields->addLayout(buttons);
        layout->addLayout(fields, 0, 1, 3, 1);

        count_ = platform::NamedLabel(QStringLiteral("Label2"), QStringLiteral("共 0 条"), this);
        layout->addWidget(count_, 0, 0);
        // Row 0 is an ordinary row holding the captions, as both real headers are hidden; data
        // starts at row 1.
        grid_ = new QTableWidget(1, kCaptions.size(), this);
        grid_->setObjectName(QStringLiteral("MSFlexGrid1"));
        grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid_->horizontalHeader()->hide();
        grid_->verticalHeader()->hide();
        layout->addWidget(grid_, 1, 0);
        auto *busyRow = new QHBoxLayout;
        busy_ =
            platform::NamedLabel(QStringLiteral("Label4"), QStringLiteral("系统正在操作，请稍候..."), this);
        busy_->hide();
        progress_ = new QProgressBar(this);
        progress_->setObjectName(QStringLiteral("ProgressBar1"));
        progress_->setRange(0, 100);
        progress_->hide();
        busyRow->addWidget(busy_);
        busyRow->addWidget(progress_, 1);
        layout->addLayout(busyRow, 2, 0);
        layout->setColumnStretch(0, 1);
        layout->setRowStretch(1, 1);
        writeHeading();

        // clicked fires for the user's clicks but not for setChecked(), which is why open() calls
        // tickAll() itself.
        connect(all_, &QCheckBox::clicked, this, [this] { tickAll(); });
        // activated fires only on a user's choice, so setting the other list's index here does not
        // bounce back and forth.
        connect(roomNames_, qOverload<int>(&QComboBox::activated), this,
                [this](int i) { roomKeys_->setCurrentIndex(i); });
        connect(roomKeys_, qOverload<int>(&QComboBox::activated), this,
                [this](int i) { roomNames_->setCurrentIndex(i); });
        connect(query, &QPushButton::clicked, this, [this] { runQuery(); });
        connect(save, &QPushButton::clicked, this, [this] { saveGrid(); });
        connect(exit, &QPushButton::clicked, this, [this] { platform::CloseForm(this); });
        // Must stay last: open() fills the boxes and lists created above.
        open();
    }

private:
    // Stops at the first failed read. If the categories fail, the storerooms are not read either
    // and both storeroom lists stay empty; if the storerooms fail, the categories are listed but
    // left unticked.
    void open() {
        handler_->setText(session::CurrentUser().name);
        date_->setDateTime(QDateTime::currentDateTime());
        QVector<stock::Choice> categories;
        if (platform::ShownFailure(ReadSalesCategories(&categories), this))
            return;
        for (const stock::Choice &c : categories) {
            auto *entry = new QTreeWidgetItem(categories_, {c.name});
            // The key rides on the entry behind the visible name; runQuery() collects it from
            // here.
            entry->setData(0, Qt::UserRole, c.key);
            entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
            entry->setCheckState(0, Qt::Unchecked);
        }
        QVector<stock::Choice> rooms;
        if (platform::ShownFailure(ReadUserSharedStorerooms(session::CurrentUser().key, &rooms), this))
            return;
        for (const stock::Choice &r : rooms) {
            // Names and keys are added in step, which keeps the shared index valid.
            roomNames_->addItem(r.name);
            roomKeys_->addItem(r.key);
        }
        if (!rooms.isEmpty()) {
            roomNames_->setCurrentIndex(0);
            roomKeys_->setCurrentIndex(0);
        }
        all_->setChecked(true);
        tickAll();
    }

    // Works one way only: unticking a single category afterwards leaves 全选 as it was.
    void tickAll() {
        const Qt::CheckState state = all_->isChecked() ? Qt::Checked : Qt::Unchecked;
        for (int i = 0; i < categories_->topLevelItemCount(); ++i)
            categories_->topLevelItem(i)->setCheckState(0, state);
    }

    // Resets the table to its caption row. Spans are cleared first, since those merged for an
    // earlier result would otherwise cover cells of the next one. shown_ and the count label are
    // not touched, so callers update them.
    void writeHeading() {
        grid_->clearSpans();
        grid_->setRowCount(1);
        for (int c = 0; c < kCaptions.size(); ++c) {
            grid_->setItem(0, c, new QTableWidgetItem(kCaptions[c]));
            grid_->setColumnWidth(c, kWidths[c] / kTwipsPerPixel);
            grid_->setColumnHidden(c, kWidths[c] == 0);
        }
    }

    // Checks the ticks, computes, and only then replaces what is shown. Just the day of the date
    // box goes into the query, whereas saveGrid() passes the time as well.
    void runQuery() {
        QStringList keys;
        for (int i = 0; i < categories_->topLevelItemCount(); ++i)
            if (categories_->topLevelItem(i)->checkState(0) == Qt::Checked)
                keys << categories_->topLevelItem(i)->data(0, Qt::UserRole).toString();
        if (keys.isEmpty()) {
            platform::ShowMessage(stock::kNoCategoryTicked);
            return;
        }
        // The result goes into a local first, so shown_ keeps matching the grid when the query
        // fails.
        stock::SalesOutboundGrid computed;
        grid_->hide();
        const QString status = ComputeSalesOutbound(roomKeys_->currentText(), date_->date(), keys, &computed);
        // Shown again before the status is examined, so each early return below leaves the grid
        // visible.
        grid_->show();
        // A failed query leaves the grid as it was.
        if (status == stock::kNoStoreroomChosen) {
            platform::ShowMessage(status);
            return;
        }
        if (platform::ShownFailure(status, this))
            return;
        shown_ = computed;
        fillGrid();
    }

    // Redraws the whole table from shown_: captions, one table row per result row, then the merged
    // category cells. The grid is hidden meanwhile and the busy label and progress bar take over;
    // all three are switched back at the end.
    void fillGrid() {
        grid_->hide();
        writeHeading();
        busy_->show();
        progress_->show();
        progress_->setValue(2);
        const int n = shown_.rows.size();
        grid_->setRowCount(n + 1);
        for (int i = 0; i < n; ++i) {
            const stock::SalesOutboundRow &row = shown_.rows[i];
            // Subtotal and total rows carry their caption in place of the category name.
            QString first = row.category;
            if (row.kind == stock::SalesRowKind::Subtotal)
                first = QStringLiteral("小计：");
            else if (row.kind == stock::SalesRowKind::Total)
                first = QStringLiteral("合计：");
            const QStringList cells{first,
                                    row.name,
                                    row.unit,
                                    row.shownQuantity(),
                                    row.shownPrice(),
                                    row.shownAmount(),
                                    row.unit2,
                                    row.shownQuantity2(),
                                    row.item};
            // The offset of one skips the caption row. The cells must keep the order of kCaptions.
            for (int c = 0; c < cells.size(); ++c)
                grid_->setItem(i + 1, c, new QTableWidgetItem(cells[c]));
            // Percentage of rows done: row 4 of 8 gives 50. With no rows the loop does not run, so
            // n is never a zero divisor here.
            progress_->setValue((i + 1) * 100 / n);
        }
        // Column 0 shows a category's name once beside its items.
        for (int i = 0; i < n;) {
            // j ends one past the run of item rows sharing row i's category. For items A, A, A, a
            // subtotal and an item B, i = 0 gives j = 3 and a span of three cells from table row
            // 1; the subtotal and B stand alone and get no span.
            int j = i + 1;
            if (shown_.rows[i].kind == stock::SalesRowKind::Item)
                while (j < n && shown_.rows[j].kind == stock::SalesRowKind::Item &&
                       shown_.rows[j].category == shown_.rows[i].category)
                    ++j;
            if (j - i > 1)
                grid_->setSpan(i + 1, 0, j - i, 1);
            i = j;
        }
        platform::WidenColumnsToTexts(grid_);
        busy_->hide();
        progress_->hide();
        // n counts the subtotal and total rows as well: three items with one subtotal and one
        // total read "共 5 条".
        count_->setText(QStringLiteral("共 %1 条").arg(n));
        grid_->show();
    }

    // Passes the computed rows with the storeroom, time and remark as the boxes stand now. A
    // refusal is shown as a plain message and other failures go through ShownFailure; both leave
    // shown_ and the grid in place, so the user can try again.
    void saveGrid() {
        const db::Outcome out = SaveSalesOutbound(
            shown_, {roomKeys_->currentText(), date_->dateTime(), remark_->text()}, session::CurrentUser());
        if (out.refused) {
            platform::ShowMessage(out.status);
            return;
        }
        if (platform::ShownFailure(out.status, this))
            return;
        platform::ShowMessage(QStringLiteral("保存成功！"));
        // Emptied so that pressing 保存 again does not hand over the same rows; grid and count are
        // reset to match.
        shown_ = {};
        writeHeading();
        count_->setText(QStringLiteral("共 0 条"));
    }

    // The widgets are created with the form as parent or placed in its layout, so Qt deletes them
    // with it and these pointers own nothing.
    QComboBox *roomNames_ = nullptr, *roomKeys_ = nullptr;
    QDateTimeEdit *date_ = nullptr;
    QLineEdit *handler_ = nullptr, *remark_ = nullptr;
    QTreeWidget *categories_ = nullptr;
    QCheckBox *all_ = nullptr;
    QLabel *count_ = nullptr, *busy_ = nullptr;
    QProgressBar *progress_ = nullptr;
    QTableWidget *grid_ = nullptr;
    stock::SalesOutboundGrid shown_; // the grid as the last query computed it, with its storeroom and day
};

} // namespace

// Created without a parent, so the caller takes charge of the window.
QWidget *MakeSalesOutboundForm() {
    return new SalesOutboundForm;
}

} // namespace lumora::storekeeper
