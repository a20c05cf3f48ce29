// 结算管理: the month-end settlement of one storeroom, computed into a list that the user checks,
// trims, saves and prints.
#include "storekeeper/settlementform.h"

#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/recordsetmodel.h"
#include "report/company.h"
#include "report/workbookexport.h"
#include "session/session.h"
#include "stock/catalogue.h"
#include "stock/settlementrecords.h"
#include "storekeeper/settlementbook.h"
#include "storekeeper/stockfigures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

namespace lumora::storekeeper {

namespace {

// Twips per pixel at 96 dots per inch (1440 / 96). The division is an integer one: 2300 / 15 gives
// 153 pixels.
constexpr int kTwips = 15;
// The role under which column 0 of a row holds its key: the category's in categories_, the item's
// in list_.
constexpr int kKeyRole = Qt::UserRole;

// Keeps one computed settlement in two parallel forms: list_ for the user and lines_ for the
// print. computeList fills both, removeSelected takes a line out of both, saveList sends the item
// keys still in list_ and then empties both, and printList uses lines_. A change to one without
// the other would make the print differ from what is shown and saved.
class SettlementForm : public QWidget {
public:
    SettlementForm() {
        setObjectName(QStringLiteral("结算管理"));
        setWindowTitle(QStringLiteral("结算管理"));
        auto *layout = new QGridLayout(this);

        layout->addWidget(platform::NamedLabel(QStringLiteral("Label1"), QStringLiteral("库房"), this), 0, 0);
        rooms_ = platform::NamedList(QStringLiteral("Combo1"), this);
        // A hidden twin of rooms_: the entry at index i is the key of the storeroom named at index
        // i there. Whatever fills or moves one list must do the same to the other.
        roomKeys_ = platform::NamedList(QStringLiteral("Combo2"), this);
        roomKeys_->hide();
        layout->addWidget(rooms_, 0, 1);
        layout->addWidget(platform::NamedLabel(QStringLiteral("Label3"),
                                               QStringLiteral("结算日期（请选择合适的年和月份就可以了）"),
                                               this),
                          0, 2);
        // The box shows year and month only. The day is still carried along unseen, but
        // computeList reads just the year and the month.
        month_ = new QDateEdit(QDate::currentDate(), this);
        month_->setObjectName(QStringLiteral("DTPicker5"));
        month_->setDisplayFormat(QStringLiteral("yyyy-MM"));
        layout->addWidget(month_, 0, 3);
        layout->addWidget(platform::NamedLabel(QStringLiteral("Label5"), QStringLiteral("经手人"), this), 0,
                          4);
        operator_ = platform::NamedBox(QStringLiteral("Text1"), this);
        operator_->setReadOnly(true); // the settlement is stamped with the signed-in user
        operator_->setText(session::CurrentUser().name);
        layout->addWidget(operator_, 0, 5);

        categories_ = new QTreeWidget(this);
        categories_->setObjectName(QStringLiteral("ListView1"));
        categories_->setHeaderLabels({QStringLiteral("商品类别")});
        categories_->setColumnWidth(0, 2300 / kTwips);
        categories_->setRootIsDecorated(false);
        layout->addWidget(categories_, 1, 0, 2, 2);
        all_ = new QCheckBox(QStringLiteral("全选"), this);
        all_->setObjectName(QStringLiteral("Check1"));
        layout->addWidget(all_, 3, 0);

        list_ = new QTreeWidget(this);
        list_->setObjectName(QStringLiteral("ListView2"));
        list_->setHeaderLabels(SettlementLineCaptions());
        list_->setRootIsDecorated(false);
        list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
        for (int c = 0; c < 17; ++c)
            list_->setColumnWidth(c, SettlementLineWidth(c) / kTwips);
        layout->addWidget(list_, 1, 2, 2, 4);

        count_ = platform::NamedLabel(QStringLiteral("Label2"), QStringLiteral("共 0 条"), this);
        layout->addWidget(count_, 3, 2);
        busy_ =
            platform::NamedLabel(QStringLiteral("Label4"), QStringLiteral("系统正在操作，请稍候..."), this);
        busy_->hide();
        layout->addWidget(busy_, 3, 3);
        progress_ = new QProgressBar(this);
        progress_->setObjectName(QStringLiteral("ProgressBar1"));
        progress_->hide();
        layout->addWidget(progress_, 3, 4);

        auto *buttons = new QHBoxLayout;
        auto *compute = platform::NamedButton(QStringLiteral("Command1"), QStringLiteral("查询"), this);
        auto *save = platform::NamedButton(QStringLiteral("Command2"), QStringLiteral("保存"), this);
        auto *print = platform::NamedButton(QStringLiteral("Command4"), QStringLiteral("打印"), this);
        auto *remove = platform::NamedButton(QStringLiteral("Command5"), QStringLiteral("删除"), this);
        auto *exit = platform::NamedButton(QStringLiteral("Command3"), QStringLiteral("退出"), this);
        for (QPushButton *b : {compute, save, print, remove, exit})
            buttons->addWidget(b);
        buttons->addStretch(1);
        layout->addLayout(buttons, 4, 0, 1, 6);
        // The print off the interface thread behind the busy label and bar; closing cancels it.
        exports_ = new report::ExportDisplay(print, this);
        exports_->useWindowsBusyDisplay(busy_, progress_);
        exports_->setFailureTitle(QStringLiteral("错误信息"));
        layout->setColumnStretch(5, 1);
        layout->setRowStretch(2, 1);

        // clicked comes from the user alone, not from setChecked, so load() has to call tickAll
        // itself after it sets the box.
        connect(all_, &QCheckBox::clicked, this, [this](bool on) { tickAll(on); });
        // activated is likewise silent when code changes the index, which is why load() sets the
        // index of both lists.
        connect(rooms_, qOverload<int>(&QComboBox::activated), this,
                [this](int i) { roomKeys_->setCurrentIndex(i); });
        connect(compute, &QPushButton::clicked, this, [this] { computeList(); });
        connect(save, &QPushButton::clicked, this, [this] { saveList(); });
        connect(print, &QPushButton::clicked, this, [this] { printList(); });
        connect(remove, &QPushButton::clicked, this, [this] { removeSelected(); });
        connect(exit, &QPushButton::clicked, this, [this] { platform::CloseForm(this); });

        // Last, because it fills widgets created above and may show a message over the window.
        load();
    }

private:
    // Fills the categories first, then the storerooms. A failed category read returns before the
    // storerooms are tried, and a failed storeroom read leaves the categories unticked; in both
    // cases computeList stops at its check for a ticked category.
    void load() {
        QVector<stock::Choice> categories;
        if (platform::ShownFailure(ReadStockCategories(&categories), this))
            return;
        for (const stock::Choice &c : categories) {
            auto *row = new QTreeWidgetItem(categories_, {c.name});
            row->setData(0, kKeyRole, c.key);
            row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
            row->setCheckState(0, Qt::Unchecked);
        }
        QVector<stock::Choice> rooms;
        if (platform::ShownFailure(ReadUserStorerooms(session::CurrentUser().key, &rooms), this))
            return;
        for (const stock::Choice &r : rooms) {
            rooms_->addItem(r.name);
            roomKeys_->addItem(r.key);
        }
        // Without storerooms the index is -1 and currentText() is empty, so the month passed on by
        // computeList has an empty storeroom key.
        rooms_->setCurrentIndex(rooms.isEmpty() ? -1 : 0);
        roomKeys_->setCurrentIndex(rooms_->currentIndex());
        all_->setChecked(true);
        tickAll(true);
    }

    // Works in one direction: ticking or unticking a single category does not change the 全选 box.
    void tickAll(bool on) {
        for (int i = 0; i < categories_->topLevelItemCount(); ++i)
            categories_->topLevelItem(i)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    }

    // The names in list order. computeList only asks whether there is at least one, since the
    // computation itself takes just the storeroom and month; printList puts them in the condition
    // text.
    QStringList tickedNames() const {
        QStringList names;
        for (int i = 0; i < categories_->topLevelItemCount(); ++i)
            if (categories_->topLevelItem(i)->checkState(0) == Qt::Checked)
                names << categories_->topLevelItem(i)->text(0);
        return names;
    }

    // The same label and bar that exports_ was given for the print.
    void setBusy(bool busy) {
        busy_->setVisible(busy);
        progress_->setVisible(busy);
    }

    // Checks, asks, computes, and only then replaces the list. Each early return, the user's No
    // included, leaves the earlier list, its lines and computed_ as they were, so they still
    // belong together and can be saved.
    void computeList() {
        if (tickedNames().isEmpty()) {
            platform::ShowMessage(stock::kNoCategoryTicked, QStringLiteral("信息"), this);
            return;
        }
        // The storeroom goes in by its key from the hidden list, not by the name the user sees.
        stock::SettlementMonth month{roomKeys_->currentText(), month_->date().year(), month_->date().month()};
        stock::PreviousSettlement previous;
        // With an empty key there is no earlier settlement to look up, so the question is skipped
        // and the key goes to ComputeSettlement as it is.
        if (!month.storeroom.isEmpty()) {
            if (platform::ShownFailure(ReadPreviousSettlement(month.storeroom, &previous), this))
                return;
            // Asked whenever an earlier settlement exists, whichever month is chosen. left(7) cuts
            // a time such as "2024-03-31 23:59:59" to "2024-03", the form in which the chosen
            // month is shown beside it.
            if (previous.found &&
                platform::AskQuestion(
                    QStringLiteral("上一次结算的时间是：") + previous.at.left(7) +
                        QStringLiteral("；本次的时间是：") + month_->date().toString("yyyy-MM") +
                        QStringLiteral("！请您确认时间，继续吗？"),
                    QMessageBox::Yes | QMessageBox::No, QStringLiteral("信息"), this) != QMessageBox::Yes)
                return;
        }
        stock::SettlementResult result;
        setBusy(true);
        const db::Outcome outcome = ComputeSettlement(month, &result);
        setBusy(false);
        if (platform::ShownFailure(outcome.status, this))
            return;
        // Remembered only after success. The user may change the storeroom or month afterwards,
        // and saveList must still book what the list was computed for.
        computed_ = month;
        roomName_ = rooms_->currentText();
        list_->clear();
        for (const stock::SettlementLine &line : result.lines) {
            auto *row = new QTreeWidgetItem(list_, SettlementCells(stock::AsStored(line)));
            // removeSelected and saveList find the item by this key; the visible cells are only
            // text.
            row->setData(0, kKeyRole, line.item);
            // Columns 0 to 3 hold category, name and the two units and stay left-aligned; 4 to 16
            // are quantities, amounts and the unit price.
            for (int c = 4; c < 17; ++c)
                row->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        }
        platform::WidenColumnsToTexts(list_);
        lines_.clear();
        // Same source and same order as the rows above, which keeps the print in the order of the
        // list.
        for (const stock::SettlementLine &line : result.lines)
            lines_.append(stock::AsStored(line));
        count_->setText(QStringLiteral("共 %1 条").arg(result.lines.size()));
    }

    void removeSelected() {
        // selectedItems() returns its own list of pointers, so deleting a row inside the loop does
        // not disturb the iteration.
        for (QTreeWidgetItem *row : list_->selectedItems()) {
            const QString item = row->data(0, kKeyRole).toString();
            // Matched by item key, not by row number, because each deletion shifts the rows behind
            // it. The break ends the search at the first match, before the shortened lines_ is
            // indexed again.
            for (int i = 0; i < lines_.size(); ++i)
                if (lines_[i].item == item) {
                    lines_.remove(i);
                    break;
                }
            // Deleting a tree item also takes it out of list_.
            delete row;
        }
    }

    // Sends the month of the computation and the keys of the remaining rows, not the figures
    // shown. On failure the list stays, so the user can try again; on success it is emptied, and a
    // second click meets the message that there is nothing to save.
    void saveList() {
        if (list_->topLevelItemCount() == 0) {
            platform::ShowMessage(stock::kNothingToSave, QStringLiteral("信息"), this);
            return;
        }
        QStringList items;
        for (int i = 0; i < list_->topLevelItemCount(); ++i)
            items << list_->topLevelItem(i)->data(0, kKeyRole).toString();
        // The storeroom and month of the computation, whatever the controls show now.
        QString key;
        const db::Outcome outcome =
            SaveSettlement(computed_, items, session::CurrentUser().key, session::CurrentUser().name, &key);
        if (platform::ShownFailure(outcome.status, this))
            return;
        platform::ShowMessage(stock::kSettlementSaved, QStringLiteral("信息"), this);
        list_->clear();
        lines_.clear();
    }

    void printList() {
        const QStringList ticked = tickedNames();
        if (ticked.isEmpty()) {
            platform::ShowMessage(stock::kNoCategoryTicked, QStringLiteral("信息"), this);
            return;
        }
        SettlementListPrint print;
        if (platform::ShownFailure(report::ReadCompanyName(&print.companyName), this))
            return;
        // While rows are listed the name is that of the storeroom they were computed for, even if
        // another has been chosen since. With an empty list there is no such tie, and the current
        // choice is printed.
        print.storeroomName = list_->topLevelItemCount() ? roomName_ : rooms_->currentText();
        print.operatorName = operator_->text();
        print.userName = session::CurrentUser().name;
        print.categories = stock::TickedCategoriesText(ticked, categories_->topLevelItemCount());
        print.printedAt = QDateTime::currentDateTime();
        // A copy, from which the fill is built before the export starts, so rows removed while it
        // runs do not change that print.
        print.lines = lines_;
        exports_->start(SettlementListWorkbook(print));
    }

    QComboBox *rooms_, *roomKeys_;
    QDateEdit *month_;
    QLineEdit *operator_;
    QTreeWidget *categories_, *list_;
    QCheckBox *all_;
    QLabel *count_, *busy_;
    QProgressBar *progress_;
    report::ExportDisplay *exports_;
    // Set by a successful computeList only. Before that it has no meaning; saveList reads it only
    // after finding rows in list_.
    stock::SettlementMonth computed_;
    // The storeroom's name at the time of the computation, the companion of computed_ for the
    // print.
    QString roomName_;
    QVector<stock::StoredSettlementLine> lines_; // the list's rows in order, as shown
};

} // namespace

// Built on the first call and then shared by reference. The order of the 17 captions is that of
// the widths below and of the cells both windows show, so a column added here must be added there
// and in the loops that count to 17.
const QStringList &SettlementLineCaptions() {
    static const QStringList captions{
        QStringLiteral("商品类别"),     QStringLiteral("商品名称"), QStringLiteral("单位"),
        QStringLiteral("辅助单位"),     QStringLiteral("期初数量"), QStringLiteral("期初金额"),
        QStringLiteral("期初辅助数量"), QStringLiteral("入库数量"), QStringLiteral("入库金额"),
        QStringLiteral("入库辅助数量"), QStringLiteral("出库数量"), QStringLiteral("出库金额"),
        QStringLiteral("出库辅助数量"), QStringLiteral("期末数量"), QStringLiteral("期末金额"),
        QStringLiteral("期末辅助数量"), QStringLiteral("期末单价")};
    return captions;
}

// Widths are in twips; the callers divide. A column outside 0 to 16 gets 1000 rather than reading
// past the table: column 1 gives 2500, column 17 gives 1000.
int SettlementLineWidth(int column) {
    static const int widths[17] = {1500, 2500, 600,  900,  1000, 1000, 1300, 1000, 1000,
                                   1300, 1000, 1000, 1300, 1000, 1000, 1300, 1000};
    return column >= 0 && column < 17 ? widths[column] : 1000;
}

// Created without a parent, so the caller takes charge of its lifetime.
QWidget *MakeSettlementForm() {
    return new SettlementForm;
}

} // namespace lumora::storekeeper
