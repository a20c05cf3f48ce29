// 入库查询, 调拨查询, 损耗查询, 退货查询 and 出库查询: one window over the vouchers of its type.
#include "storekeeper/voucherqueryform.h"

#include "db/settings.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/recordsetmodel.h"
#include "report/company.h"
#include "session/session.h"
#include "stock/bookstock.h"
#include "stock/catalogue.h"
#include "stock/settlementrecords.h"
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
const QStringList kLineCaptions{
    QStringLiteral("商品名称"), QStringLiteral("单位"),     QStringLiteral("数量"),    QStringLiteral("单价"),
    QStringLiteral("金额"),     QStringLiteral("辅助单位"), QStringLiteral("辅助数量")};
constexpr int kLineWidths[] = {5100, 1500, 1500, 1500, 1500, 1500, 1500};

QString fixedOrEmpty(const std::optional<db::UnitCost> &value) {
    return value ? value->text() : QString();
}

// What each type's window has of its own.
struct Member {
    QString type, caption;
    QVector<platform::GridColumn> columns; // the listing's, hidden ones with width 0
    QString busyLabel;
};

Member memberOf(const QString &type) {
    using C = platform::GridColumn;
    if (type == kTransfer)
        return {type,
                QStringLiteral("调拨查询"),
                {C{"单号", 1500}, C{"起始库房", 1500}, C{"目的库房", 1500}, C{"日期", 2500},
                 C{"经手人", 1500}, C{"备注", 4700}, C{"状态", 650}, C{"", 0}, C{"", 0}},
                QStringLiteral("Label9")};
    if (LayoutOf(type) == VoucherLayout::Supplier)
        return {type,
                type + QStringLiteral("查询"),
                {C{"单号", 1500}, C{"供应商", 2000}, C{"库房", 2000}, C{"日期", 2000}, C{"经手人", 1000},
                 C{"备注", type == kReturn ? 4600 : 4500}, C{"状态", 800}, C{"", 0}, C{"", 0}},
                QStringLiteral("Label8")};
    return {type,
            type + QStringLiteral("查询"),
            {C{"单号", 1500}, C{"库房", 2000}, C{"日期", 2000}, C{"经手人", 1000},
             C{"备注", type == kOutbound ? 6550 : 6600}, C{"状态", 800}, C{"", 0}},
            QStringLiteral("Label9")};
}

// A visible list of names with its hidden list of keys, position for position.
struct Pair {
    QComboBox *names = nullptr;
    QComboBox *keys = nullptr;
    void reset() {
        names->clear();
        keys->clear();
        names->addItem(kAllChoice);
        keys->addItem(kAllChoice);
    }
    void append(const QString &key, const QString &name) {
        names->addItem(name);
        keys->addItem(key);
    }
    void select(int i) {
        names->setCurrentIndex(i);
        keys->setCurrentIndex(i);
    }
    bool empty() const { return keys->count() == 0; }
    QString key() const { return keys->currentText(); }
};

class VoucherQueryForm : public QWidget {
public:
    explicit VoucherQueryForm(const QString &type) : member_(memberOf(type)), layout_(LayoutOf(type)) {
        setObjectName(member_.caption);
        setWindowTitle(member_.caption);
        auto *grid = new QGridLayout(this);
        auto *filters = new QHBoxLayout;
        if (layout_ == VoucherLayout::Supplier) {
            categories_ = pair(QStringLiteral("Label9"), QStringLiteral("供应商类别"),
                               QStringLiteral("Combo6"), QStringLiteral("Combo7"), filters);
            suppliers_ = pair(QStringLiteral("Label6"), QStringLiteral("供应商"), QStringLiteral("Combo2"),
                              QStringLiteral("Combo4"), filters);
            rooms_ = pair(QStringLiteral("Label7"), QStringLiteral("库房"), QStringLiteral("Combo3"),
                          QStringLiteral("Combo5"), filters);
        } else if (layout_ == VoucherLayout::Transfer) {
            sources_ = pair(QStringLiteral("Label6"), QStringLiteral("由"), QStringLiteral("Combo3"),
                            QStringLiteral("Combo5"), filters);
            rooms_ = pair(QStringLiteral("Label7"), QStringLiteral("调拨到"), QStringLiteral("Combo2"),
                          QStringLiteral("Combo4"), filters);
        } else {
            rooms_ = pair(QStringLiteral("Label6"), QStringLiteral("库房"), QStringLiteral("Combo2"),
                          QStringLiteral("Combo3"), filters);
        }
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
        busy_ = platform::NamedLabel(member_.busyLabel, QStringLiteral("系统正在操作，请稍候..."), this);
        busy_->hide();
        progress_ = new QProgressBar(this);
        progress_->setObjectName(QStringLiteral("ProgressBar1"));
        progress_->setRange(0, 100);
        progress_->hide();
        auto *busyRow = new QHBoxLayout;
        busyRow->addWidget(busy_);
        busyRow->addWidget(progress_);
        grid->addLayout(busyRow, 4, 1);
        lines_ = new QTableWidget(2, 2, this);
        lines_->setObjectName(QStringLiteral("MSFlexGrid1"));
        lines_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->addWidget(lines_, 5, 0, 1, 2);
        grid->setRowStretch(3, 1);
        grid->setRowStretch(5, 1);

        connect(query, &QPushButton::clicked, this, [this] { runQuery(); });
        connect(voidIt, &QPushButton::clicked, this, [this] { voidCurrent(); });
        connect(print, &QPushButton::clicked, this, [this] { printCurrent(); });
        connect(exit, &QPushButton::clicked, this, [this] { platform::CloseForm(this); });
        if (categories_.names)
            connect(categories_.names, qOverload<int>(&QComboBox::activated), this, [this](int i) {
                categories_.keys->setCurrentIndex(i);
                reloadSuppliers();
                runQuery();
            });
        for (Pair *p : {&suppliers_, &rooms_, &sources_})
            if (p->names)
                connect(p->names, qOverload<int>(&QComboBox::activated), this, [this, p](int i) {
                    p->keys->setCurrentIndex(i);
                    runQuery();
                });
        connect(state_, qOverload<int>(&QComboBox::activated), this, [this](int) { runQuery(); });
        connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex &, const QModelIndex &) { showLines(); });

        open();
    }

private:
    Pair pair(const QString &label, const QString &caption, const QString &names, const QString &keys,
              QHBoxLayout *into) {
        into->addWidget(platform::NamedLabel(label, caption, this));
        Pair p{platform::NamedList(names, this), platform::NamedList(keys, this)};
        p.keys->hide();
        into->addWidget(p.names);
        return p;
    }
    void open() {
        const QDate today = QDate::currentDate();
        const QDateTime start = RememberedTime(kStartKey, QDateTime(today, QTime(0, 0)));
        const QDateTime end = RememberedTime(kEndKey, QDateTime(today, QTime(23, 59, 59)));
        startDate_->setDate(start.date());
        startTime_->setTime(start.time());
        endDate_->setDate(end.date());
        endTime_->setTime(end.time());
        for (Pair *p : {&categories_, &sources_, &rooms_})
            if (p->names)
                p->reset();
        if (categories_.names) {
            QVector<KeyedName> categories;
            if (platform::ShownFailure(ReadSupplierCategories(&categories), this))
                return;
            for (const KeyedName &c : categories)
                categories_.append(c.key, c.name);
            categories_.select(0);
            reloadSuppliers();
        }
        QVector<Choice> rooms;
        if (platform::ShownFailure(ReadUserStorerooms(session::CurrentUser().key, &rooms), this))
            return;
        for (Pair *p : {&sources_, &rooms_})
            if (p->names) {
                for (const Choice &r : rooms)
                    p->append(r.key, r.name);
                p->select(0);
            }
        state_->addItems({kAllChoice, kValid, kVoid});
        state_->setCurrentIndex(1);
        runQuery();
    }

    void reloadSuppliers() {
        suppliers_.reset();
        QVector<KeyedName> suppliers;
        if (platform::ShownFailure(ReadQuerySuppliers(categories_.key(), &suppliers), this)) {
            suppliers_.names->setCurrentIndex(-1);
            return;
        }
        for (const KeyedName &s : suppliers)
            suppliers_.append(s.key, s.name);
        suppliers_.select(0);
    }

    void runQuery() {
        VoucherFilter filter;
        filter.type = member_.type;
        filter.start = QDateTime(startDate_->date(), startTime_->time()).toString(kStockTimeFormat);
        filter.end = QDateTime(endDate_->date(), endTime_->time()).toString(kStockTimeFormat);
        db::WriteIni(kSection, kStartKey, filter.start);
        db::WriteIni(kSection, kEndKey, filter.end);
        list_->hide();
        for (const Pair *p : {&suppliers_, &rooms_, &sources_})
            if (p->names && p->empty())
                return;
        filter.storeroom = rooms_.key();
        if (sources_.names)
            filter.source = sources_.key();
        if (categories_.names) {
            filter.supplierCategory = categories_.key();
            filter.supplier = suppliers_.key();
        }
        filter.number = number_->text();
        filter.state = state_->currentText();
        QString status;
        auto rows = QueryVouchers(filter, session::CurrentUser().key, &status);
        if (platform::ShownFailure(status, this))
            return;
        model_->setRecordSet(rows);
        platform::SetGridColumns(list_, model_, member_.columns);
        list_->show();
        listCount_->setText(QStringLiteral("共 %1 条").arg(rows->recordCount()));
        if (rows->recordCount() > 0) {
            list_->selectRow(0);
            showLines();
        }
    }

    // The current row's field of the listing; "" without a current row.
    QString current(const QString &field) const {
        const QModelIndex index = list_->currentIndex();
        const int column = ListingFields(layout_).indexOf(field);
        if (!index.isValid() || model_->rowCount() == 0 || column < 0)
            return {};
        return model_->data(model_->index(index.row(), column)).toString().trimmed();
    }

    void showLines() {
        const QString key = current(QStringLiteral("ylmarfnbr"));
        if (key.isEmpty())
            return;
        // The old voucher's lines go first, so that nothing, a print least of all, can take them for
        // this voucher's when the read fails.
        shownLines_.clear();
        lines_->clear();
        lines_->setColumnCount(7);
        lines_->setRowCount(0);
        lines_->setHorizontalHeaderLabels(kLineCaptions);
        for (int c = 0; c < 7; ++c)
            lines_->setColumnWidth(c, kLineWidths[c] / platform::kTwipsPerPixel);
        lineCount_->setText(QStringLiteral("共 0 条"));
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
                if (r + 1 < rows.size())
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
        if (platform::AskQuestion(kVoidVoucherQuestion, QMessageBox::Ok | QMessageBox::Cancel,
                                  QStringLiteral("信息"), this) != QMessageBox::Ok)
            return;
        bool isVoid = false;
        if (platform::ShownFailure(VoidLockRefusal(key, user, &isVoid).status, this))
            return;
        const bool askFirst = member_.type == kLoss; // 损耗 asks before it looks at the state
        if (!askFirst && isVoid) {
            platform::ShowMessage(kVoucherAlreadyVoid, QStringLiteral("信息"), this);
            return;
        }
        if (member_.type != kTransfer) {
            bool later = false;
            if (platform::ShownFailure(LaterValidVoucherExists(key, &later), this))
                return;
            if (later && platform::AskQuestion(kLaterVouchersQuestion, QMessageBox::Yes | QMessageBox::No,
                                               QStringLiteral("信息"), this) != QMessageBox::Yes)
                return;
        }
        if (askFirst && isVoid) {
            platform::ShowMessage(kVoucherAlreadyVoid, QStringLiteral("信息"), this);
            return;
        }
        if (platform::ShownFailure(VoidVoucher(key, user).status, this))
            return;
        platform::ShowMessage(member_.type == kOutbound ? kOutboundVoided : kVoucherVoided,
                              QStringLiteral("信息"), this);
        runQuery();
    }

    void printCurrent() {
        const QString key = current(QStringLiteral("ylmarfnbr"));
        if (key.isEmpty()) {
            platform::ShowMessage(kChooseRecordToPrint, QStringLiteral("错误信息"), this);
            return;
        }
        VoucherPrint print;
        print.type = member_.type;
        if (platform::ShownFailure(report::ReadCompanyName(&print.companyName), this))
            return;
        print.key = key;
        print.at = QDateTime::fromString(current(QStringLiteral("ylmadate")), Qt::ISODate).isValid()
                       ? QDateTime::fromString(current(QStringLiteral("ylmadate")), Qt::ISODate)
                             .toString(kStockTimeFormat)
                       : current(QStringLiteral("ylmadate"));
        print.handler = current(QStringLiteral("ylmajsr"));
        print.supplierName = current(QStringLiteral("hgname"));
        print.roomName = current(QStringLiteral("fkname"));
        print.startName = current(QStringLiteral("startname"));
        print.toName = current(QStringLiteral("toname"));
        print.printedAt = QDateTime::currentDateTime();
        print.lines = shownLines_;
        const QString exported = report::ExportWorkbook(VoucherWorkbook(print));
        if (exported != QLatin1String("OK"))
            platform::ShowMessage(exported, QStringLiteral("错误信息"), this);
    }

    const Member member_;
    const VoucherLayout layout_;
    Pair categories_, suppliers_, rooms_, sources_;
    QLineEdit *number_;
    QComboBox *state_;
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

report::WorkbookFill VoucherWorkbook(const VoucherPrint &print) {
    const QString &type = print.type;
    report::WorkbookFill fill;
    fill.templateBaseName = type;
    fill.outputPrefix = type;
    const bool transfer = type == kTransfer;
    const bool supplier = LayoutOf(type) == VoucherLayout::Supplier;
    QString dateLabel = QStringLiteral("      ") + type + QStringLiteral("时间：");
    if (transfer)
        dateLabel = QStringLiteral("        调拨时间：");
    else if (type == kReturn)
        dateLabel = QStringLiteral("   退货时间：");
    const int printColumn = transfer || type == kOutbound ? 4 : 5;
    fill.header.push_back({1, 1, print.companyName + QStringLiteral("--") + type + QStringLiteral("单")});
    fill.header.push_back({2, 1, QStringLiteral("单号：") + print.key + dateLabel + print.at});
    fill.header.push_back(
        {2, printColumn, QStringLiteral("打印时间：") + print.printedAt.toString(kStockTimeFormat)});
    if (transfer) {
        fill.header.push_back({3, 1, QStringLiteral("起始库房：") + print.startName});
        fill.header.push_back({3, 4, QStringLiteral("目的库房：") + print.toName});
    } else if (supplier) {
        fill.header.push_back({3, 1, QStringLiteral("供应商：") + print.supplierName});
        fill.header.push_back({3, 5, QStringLiteral("库房：") + print.roomName});
    } else {
        fill.header.push_back({3, 1, QStringLiteral("库房：") + print.roomName});
    }
    fill.firstDataRow = 5;
    fill.tableWidth = 7;

    // The totals: 入库 counts its amount from 0, 退货 its quantity; every other total has a value only
    // once a line gave it one (and a transfer's second quantity loses it at a line without one).
    struct Total {
        bool has = false;
        db::UnitCost sum;
        void add(db::UnitCost value) {
            has = true;
            sum += value;
        }
        QString text() const { return has ? sum.text() : QString(); }
    };
    Total quantity, amount, quantity2;
    amount.has = type == kInbound;
    quantity.has = type == kReturn;
    bool secondLost = false;
    for (const VoucherLine &l : print.lines) {
        const db::UnitCost q = l.quantity ? l.quantity->as<db::UnitCost>() : db::UnitCost();
        const db::UnitCost q2 = l.quantity2 ? l.quantity2->as<db::UnitCost>() : db::UnitCost();
        QString secondQuantity = q2.text();
        if (transfer && !l.quantity2) {
            secondQuantity.clear();
            secondLost = true;
        }
        fill.rows.push_back({l.name, l.unit, l.quantity ? q.text() : QString(), fixedOrEmpty(l.price),
                             l.amount().text(), l.unit2, secondQuantity});
        quantity.add(q);
        amount.add(l.amount());
        quantity2.add(q2);
    }
    if (secondLost)
        quantity2.has = false;
    fill.rows.push_back({QStringLiteral("合计:"), QString(), quantity.text(), QString(), amount.text(),
                         QString(), quantity2.text()});
    fill.signatureFirstColumn = 6;
    fill.signatureLastColumn = 7;
    fill.signatureRowsBelow = 2;
    fill.signature = QStringLiteral("经手人：") + print.handler;
    fill.filterBlock = false;
    return fill;
}

QWidget *MakeInboundQueryForm() {
    return new VoucherQueryForm(kInbound);
}
QWidget *MakeTransferQueryForm() {
    return new VoucherQueryForm(kTransfer);
}
QWidget *MakeLossQueryForm() {
    return new VoucherQueryForm(kLoss);
}
QWidget *MakeReturnQueryForm() {
    return new VoucherQueryForm(kReturn);
}
QWidget *MakeOutboundQueryForm() {
    return new VoucherQueryForm(kOutbound);
}

} // namespace lumora::storekeeper
