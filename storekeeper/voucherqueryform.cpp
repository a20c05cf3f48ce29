// 入库查询, 调拨查询, 损耗查询, 退货查询 and 出库查询: one window over the vouchers of its type.
#include "storekeeper/voucherqueryform.h"

#include "platform/messages.h"
#include "session/session.h"
#include "stock/bookstock.h"
#include "stock/catalogue.h"
#include "stock/settlementrecords.h"
#include "storekeeper/voucherquerywindow.h"

#include <QComboBox>

namespace lumora::storekeeper {

namespace {

// A line without a price gives an empty cell, so its print differs from that of a line whose price
// is zero.
QString fixedOrEmpty(const std::optional<db::UnitCost> &value) {
    return value ? value->text() : QString();
}

// Transfers are told apart by type, the supplier vouchers by layout, and whatever is left (损耗 and
// 出库) shares the last set of columns. The result is positional: type, caption, layout, columns,
// busy label. It runs before the window exists, so it may depend on nothing but the type.
VoucherQueryWindow::Look LookOf(const QString &type) {
    using C = platform::GridColumn;
    const stock::VoucherLayout layout = stock::LayoutOf(type);
    if (type == stock::kTransfer)
        return {type,
                QStringLiteral("调拨查询"),
                layout,
                {C{"单号", 1500}, C{"起始库房", 1500}, C{"目的库房", 1500}, C{"日期", 2500},
                 C{"经手人", 1500}, C{"备注", 4700}, C{"状态", 650}, C{"", 0}, C{"", 0}},
                QStringLiteral("Label9")};
    if (layout == stock::VoucherLayout::Supplier)
        return {type,
                type + QStringLiteral("查询"),
                layout,
                {C{"单号", 1500}, C{"供应商", 2000}, C{"库房", 2000}, C{"日期", 2000}, C{"经手人", 1000},
                 C{"备注", type == stock::kReturn ? 4600 : 4500}, C{"状态", 800}, C{"", 0}, C{"", 0}},
                QStringLiteral("Label8")};
    return {type,
            type + QStringLiteral("查询"),
            layout,
            {C{"单号", 1500}, C{"库房", 2000}, C{"日期", 2000}, C{"经手人", 1000},
             C{"备注", type == stock::kOutbound ? 6550 : 6600}, C{"状态", 800}, C{"", 0}},
            QStringLiteral("Label9")};
}

class VoucherQueryForm final : public VoucherLinesQueryWindow {
public:
    // The pairs a layout lacks keep null name lists, and the methods below test for that instead
    // of asking the layout again. The base is built first from LookOf(type), then type_ is set,
    // and only then are the pairs added, in the order in which they stand in the filter row.
    explicit VoucherQueryForm(const QString &type) : VoucherLinesQueryWindow(LookOf(type)), type_(type) {
        const stock::VoucherLayout layout = stock::LayoutOf(type);
        if (layout == stock::VoucherLayout::Supplier) {
            // The callback runs before the query that follows a choice, so that query already sees
            // the supplier list of the new category.
            categories_ =
                addPair(QStringLiteral("Label9"), QStringLiteral("供应商类别"), QStringLiteral("Combo6"),
                        QStringLiteral("Combo7"), [this] { reloadSuppliers(); });
            suppliers_ = addPair(QStringLiteral("Label6"), QStringLiteral("供应商"), QStringLiteral("Combo2"),
                                 QStringLiteral("Combo4"));
            rooms_ = addPair(QStringLiteral("Label7"), QStringLiteral("库房"), QStringLiteral("Combo3"),
                             QStringLiteral("Combo5"));
        } else if (layout == stock::VoucherLayout::Transfer) {
            sources_ = addPair(QStringLiteral("Label6"), QStringLiteral("由"), QStringLiteral("Combo3"),
                               QStringLiteral("Combo5"));
            rooms_ = addPair(QStringLiteral("Label7"), QStringLiteral("调拨到"), QStringLiteral("Combo2"),
                             QStringLiteral("Combo4"));
        } else {
            rooms_ = addPair(QStringLiteral("Label6"), QStringLiteral("库房"), QStringLiteral("Combo2"),
                             QStringLiteral("Combo3"));
        }
        // This has to stay last. It loads the choices and runs the first query through virtual
        // methods, which need type_ and the pairs made above.
        finish();
    }

private:
    // Returning false makes open stop before it fills the state list and runs the first query. The
    // failure has been shown by then.
    bool loadChoices() override {
        // The supplier pair is left out here because reloadSuppliers resets it itself.
        for (ChoicePair *p : {&categories_, &sources_, &rooms_})
            if (p->names)
                p->reset();
        if (categories_.names) {
            QVector<stock::KeyedName> categories;
            if (platform::ShownFailure(ReadSupplierCategories(&categories), this))
                return false;
            for (const stock::KeyedName &c : categories)
                categories_.append(c.key, c.name);
            // The category must be selected before the suppliers are read, since reloadSuppliers
            // takes its category from the current key.
            categories_.select(0);
            reloadSuppliers();
        }
        // One read serves both ends of a transfer: source and target offer the same storerooms of
        // the signed-in user.
        QVector<stock::Choice> rooms;
        if (platform::ShownFailure(ReadUserStorerooms(session::CurrentUser().key, &rooms), this))
            return false;
        for (ChoicePair *p : {&sources_, &rooms_})
            if (p->names)
                p->fill(rooms);
        return true;
    }

    // Rebuilds the supplier list for the current category, from loadChoices and after each choice
    // of a category. It uses both pairs without a null test, so it may be called only in the
    // supplier layout.
    void reloadSuppliers() {
        suppliers_.reset();
        QVector<stock::KeyedName> suppliers;
        if (platform::ShownFailure(ReadQuerySuppliers(categories_.key(), &suppliers), this)) {
            suppliers_.names->setCurrentIndex(-1);
            return;
        }
        for (const stock::KeyedName &s : suppliers)
            suppliers_.append(s.key, s.name);
        suppliers_.select(0);
    }

    // Refuses the query while a pair the window has holds no keys at all, the state before its
    // first reset. After a reset there is at least the entry for all. Filter fields of pairs the
    // layout lacks are left as they came.
    bool completeFilter(stock::VoucherFilter *filter) const override {
        for (const ChoicePair *p : {&suppliers_, &rooms_, &sources_})
            if (p->names && p->empty())
                return false;
        filter->storeroom = rooms_.key();
        if (sources_.names)
            filter->source = sources_.key();
        if (categories_.names) {
            filter->supplierCategory = categories_.key();
            filter->supplier = suppliers_.key();
        }
        return true;
    }

    // Sets how voidCurrent treats later vouchers. A transfer never asks about them. A loss asks
    // before it looks at whether the voucher is already void: for a void loss with a later valid
    // voucher the question comes first, and the notice follows only after Yes. The other types
    // give the notice at once.
    VoidRule voidRule() const override {
        VoidRule rule;
        rule.asksLater = type_ != stock::kTransfer;
        rule.asksLaterFirst = type_ == stock::kLoss;
        if (type_ == stock::kOutbound)
            rule.voided = stock::kOutboundVoided;
        return rule;
    }

    report::WorkbookFill workbook(const PrintHead &head) const override {
        return VoucherWorkbook(printOf(head, type_));
    }

    const QString type_;
    ChoicePair categories_, suppliers_, rooms_, sources_;
};

} // namespace

// Builds the fill from the print data alone, without touching the window or the database. Header
// entries are row, column, text.
report::WorkbookFill VoucherWorkbook(const VoucherPrint &print) {
    const QString &type = print.type;
    report::WorkbookFill fill;
    fill.templateBaseName = type;
    fill.outputPrefix = type;
    const bool transfer = type == stock::kTransfer;
    const bool supplier = stock::LayoutOf(type) == stock::VoucherLayout::Supplier;
    // Number and date share one cell, so the leading spaces of the label are what separates them.
    // 入库 puts six spaces before "入库时间：", 调拨 eight and 退货 three.
    QString dateLabel = QStringLiteral("      ") + type + QStringLiteral("时间：");
    if (transfer)
        dateLabel = QStringLiteral("        调拨时间：");
    else if (type == stock::kReturn)
        dateLabel = QStringLiteral("   退货时间：");
    // The condition covers both types: 调拨 and 出库 put the print time in column 4, the others in
    // column 5. 损耗 therefore uses 5 although it has no supplier.
    const int printColumn = transfer || type == stock::kOutbound ? 4 : 5;
    fill.header.push_back({1, 1, print.companyName + QStringLiteral("--") + type + QStringLiteral("单")});
    fill.header.push_back({2, 1, QStringLiteral("单号：") + print.key + dateLabel + print.at});
    fill.header.push_back(
        {2, printColumn, QStringLiteral("打印时间：") + print.printedAt.toString(stock::kStockTimeFormat)});
    if (transfer) {
        fill.header.push_back({3, 1, QStringLiteral("起始库房：") + print.startName});
        fill.header.push_back({3, 4, QStringLiteral("目的库房：") + print.toName});
    } else if (supplier) {
        fill.header.push_back({3, 1, QStringLiteral("供应商：") + print.supplierName});
        fill.header.push_back({3, 5, QStringLiteral("库房：") + print.roomName});
    } else {
        fill.header.push_back({3, 1, QStringLiteral("库房：") + print.roomName});
    }
    // Nothing here writes to row 4; the header entries end in row 3.
    fill.firstDataRow = 5;
    fill.tableWidth = 7;

    // The totals: 入库 counts its amount from 0, 退货 its quantity; every other total has a value only
    // once a line gave it one (and a transfer's second quantity loses it at a line without one).
    struct Total {
        bool has = false;
        db::UnitCost sum;
        // Adding marks the total as present even when the value is zero.
        void add(db::UnitCost value) {
            has = true;
            sum += value;
        }
        QString text() const { return has ? sum.text() : QString(); }
    };
    Total quantity, amount, quantity2;
    // These two settings matter only for a voucher without lines, because each line marks all
    // three totals. An empty 入库 prints an amount total and a blank quantity, an empty 退货 the
    // reverse.
    amount.has = type == stock::kInbound;
    quantity.has = type == stock::kReturn;
    bool secondLost = false;
    for (const stock::VoucherLine &l : print.lines) {
        // A missing quantity enters the sum as a default value, while its own cell below stays
        // blank.
        const db::UnitCost q = l.quantity ? l.quantity->as<db::UnitCost>() : db::UnitCost();
        const db::UnitCost q2 = l.quantity2 ? l.quantity2->as<db::UnitCost>() : db::UnitCost();
        QString secondQuantity = q2.text();
        // Only a transfer leaves the cell blank for a missing second quantity; the other types
        // print the text of the default value. With second quantities 2, none and 3, a transfer
        // prints 2, a blank and 3, and its total is blank instead of 5.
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
    // This waits until the loop is over, since the next line's add would mark the total as present
    // again.
    if (secondLost)
        quantity2.has = false;
    // The totals are one more data row directly after the lines: with three lines from row 5 they
    // land in row 8, and the signature two rows further down in row 10.
    fill.rows.push_back({QStringLiteral("合计:"), QString(), quantity.text(), QString(), amount.text(),
                         QString(), quantity2.text()});
    fill.signatureFirstColumn = 6;
    fill.signatureLastColumn = 7;
    fill.signatureRowsBelow = 2;
    fill.signature = QStringLiteral("经手人：") + print.handler;
    fill.filterBlock = false;
    return fill;
}

// The window is created without a parent, so the caller has to take ownership. The same holds for
// the four functions below.
QWidget *MakeInboundQueryForm() {
    return new VoucherQueryForm(stock::kInbound);
}
QWidget *MakeTransferQueryForm() {
    return new VoucherQueryForm(stock::kTransfer);
}
QWidget *MakeLossQueryForm() {
    return new VoucherQueryForm(stock::kLoss);
}
QWidget *MakeReturnQueryForm() {
    return new VoucherQueryForm(stock::kReturn);
}
QWidget *MakeOutboundQueryForm() {
    return new VoucherQueryForm(stock::kOutbound);
}

} // namespace lumora::storekeeper
