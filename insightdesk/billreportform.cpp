/*
 * Builds the one form behind the bill reports from a BillReportKind, and exports what it shows.
 * The constructor creates the filter boxes, registers the queries and the export, and then loads
 * the tick lists. BillFilterOf turns the boxes into a BillFilter, which the run and the export
 * both use. Kinds with a lines grid also read the lines of the current bill, and kinds with a
 * sheet print that bill where the others print the whole grid.
 */
#include "insightdesk/billreportform.h"

#include "db/connection.h"
#include "db/masterlists.h"
#include "db/status.h"
#include "insightdesk/salesfilter.h"
#include "platform/messages.h"

#include <QComboBox>
#include <QItemSelectionModel>

namespace lumora::insightdesk {

namespace {

// These names link two places: addFilters and BillFilterOf must use the same constant for a box,
// or its value is lost to the filter. The digits follow no order, so departments are ListView4 and
// tables ListView2.
const QString kState = QStringLiteral("Combo4");
const QString kType = QStringLiteral("Combo5");
const QString kRange = QStringLiteral("Combo10");
const QString kBill = QStringLiteral("Text1");
const QString kWaiter = QStringLiteral("Text2");
const QString kCashier = QStringLiteral("Text3");
const QString kTaker = QStringLiteral("Text4");
const QString kAreas = QStringLiteral("ListView1");
const QString kDepartments = QStringLiteral("ListView4");
const QString kTables = QStringLiteral("ListView2");

// The print of the bill the list stands on (the form prints only a bill the user picked), with the lines
// grid as shown.
QString BillSheetExport(const BillReportKind &kind, const report::ReportForm &form,
                        const report::ReportFilters &filters, report::WorkbookFill *fill) {
    const report::ReportGrid *grid = form.grid();
    // The model does not count the caption row, but the grid's text() and kind() do: model row 0
    // is grid row 1. With no current row, -1 is refused below.
    const int row = grid->currentIndex().isValid() ? grid->currentIndex().row() + 1 : -1;
    // The kind test also refuses rows that are no bill, such as a total row.
    if (row <= 0 || row >= grid->rows() || grid->kind(row) != report::RowKind::Data)
        return report::kNothingToPrint;
    // Always the summary heads, to match the summary print handed to the sheet below.
    report::ExportTake take = report::TakeExport(form, filters, BillHeads(kind, false));
    if (!take.ok())
        return take.status;
    BillOnSheet bill;
    // Hidden columns are copied too, since the sheet finds a field by its column number in the
    // list.
    for (int c = 0; c < grid->columns(); ++c)
        bill.fields << grid->text(row, c);
    if (const report::ReportGrid *lines = form.detailGrid()) {
        // Row 0 holds the captions. Here hidden columns are left out, so each row has as many
        // cells as the sheet has columns.
        for (int r = 1; r < lines->rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < lines->columns(); ++c)
                if (!lines->isColumnHidden(c))
                    cells << lines->text(r, c);
            bill.lines.push_back(cells);
        }
    }
    *fill = kind.sheet(BillPrintOf(kind, false), BillFilterOf(filters), std::move(take), bill);
    return QString(db::kOk);
}

} // namespace

// Returns kOk once fill is written; any other text is the reason for refusing, and fill is then
// unchanged.
QString BillExport(const BillReportKind &kind, const report::ReportForm &form,
                   const report::ReportFilters &filters, report::WorkbookFill *fill) {
    if (kind.sheet)
        return BillSheetExport(kind, form, filters, fill);
    const BillFilter filter = BillFilterOf(filters);
    // The heads and the workbook must get the same detail value, or the captions would belong to
    // another mode's columns.
    report::ExportTake take = report::TakeExport(form, filters, BillHeads(kind, filter.detail));
    if (!take.ok())
        return take.status;
    *fill = BillWorkbook(kind, filter, std::move(take));
    return QString(db::kOk);
}

// The order matters at both ends: addFilters sets the lists_ pointers that load fills, so load
// comes last.
BillReportForm::BillReportForm(const BillReportKind &kind, QWidget *parent)
    : report::ReportForm(kind.name, kind.caption, parent), kind_(kind) {
    addFilters();
    setQuery([this](const report::ReportFilters &f) {
        const BillFilter filter = BillFilterOf(f);
        // The run function and the filter are copied into the inner lambda, which thus does not
        // reach back into the form.
        const BillRun run = kind_.run;
        return report::ReportQuery{kind_.layout(filter.detail),
                                   [run, filter](const report::RunToken &) { return run(filter); }};
    });
    if (kind_.lines.run) {
        // The lines come from the line table of the run that listed the bills.
        setDetailQuery([this](const report::ReportGrid &grid, int row, const report::ReportFilters &f) {
            // Relies on every kind with a lines grid having the bill key as the first column of
            // its list.
            const QString bill = grid.text(row, 0);
            const bool history = f.history;
            const auto run = kind_.lines.run;
            return report::DetailQuery{kind_.lines.layout(), [run, history, bill](const report::RunToken &) {
                                           return run(history, bill);
                                       }};
        });
        setHiddenFields({kind_.lines.key});
        // A new result stands on its first bill, whose lines follow; a result without a bill shows the
        // lines grid of none, its "合计：" row alone.
        connect(this, &report::ReportForm::runFinished, this, [this](bool filled) {
            // After a failed run this handler leaves both grids as they are.
            if (!filled)
                return;
            if (grid()->dataRowCount() > 0) {
                grid()->setCurrentIndex(grid()->model()->index(0, 0));
                return;
            }
            // The empty record set still needs the layout's field names, so that the columns find
            // their fields. For the journal that is eleven names and no rows.
            const report::GridLayout lines = kind_.lines.layout();
            QStringList fields;
            for (const report::ReportColumn &column : lines.columns)
                fields << column.field;
            detailGrid()->fill(lines, db::RecordSet(fields, QVector<QVariantList>{}));
            // Hidden again because the fill above used the full layout, key column included.
            setHiddenFields({kind_.lines.key});
        });
    }
    // For the journal this is udrfnbr. The summary layout is asked, as the sheet prints in that
    // mode.
    if (kind_.sheet) // the bill the user picked, known by its key in the list's first column
        setPrintsPickedRow(kind_.layout(false).columns.value(0).field);
    setWorkbookExport([this](const report::ReportForm &form, const report::ReportFilters &filters,
                             report::WorkbookFill *fill) { return BillExport(kind_, form, filters, fill); });
    load();
}

// The state starts on 完成 and not on "--全部--", so a fresh form lists finished bills only. The type
// box exists just for kinds that have the two modes.
void BillReportForm::addFilters() {
    QComboBox *state = addFilterCombo(kState, QStringLiteral("状态"));
    state->addItems(kBillStates);
    state->setCurrentText(kBillStates.first());
    if (kind_.typeCombo)
        addTypeCombo(kType);
    addRangeCombo(kRange);
    addTextBox(kBill, QStringLiteral("帐单号"));
    addStaffBox(kWaiter, QStringLiteral("服务员"));
    addStaffBox(kTaker, QStringLiteral("开单人"));
    addStaffBox(kCashier, QStringLiteral("收银员"));
    lists_.areas =
        addTickList(QStringLiteral("区域"), kAreas, QStringLiteral("Check2"), QStringLiteral("区域名称"));
    lists_.departments = addTickList(QStringLiteral("部门"), kDepartments, QStringLiteral("Check3"),
                                     QStringLiteral("部门名称"));
    lists_.tables =
        addTickList(QStringLiteral("台位"), kTables, QStringLiteral("Check1"), QStringLiteral("台位名称"));
}

// Sets the window from the current time, then reads the three lists in turn. The first failure
// ends the loading, so later lists stay empty and none is ticked here.
void BillReportForm::load() {
    loadWindow(QDateTime::currentDateTime());
    // The lists the sales reports read, from their statements module.
    struct List {
        // The name field is the entry's text and the key field is what the conditions compare:
        // thrfnbr with udtwh, syrfnbr with thsynbr, fkrfnbr with syffknbr.
        report::TickList *list;
        std::shared_ptr<db::RecordSet> (*read)(QString *);
        const char *name, *key;
    };
    const List reads[] = {
        {lists_.areas, db::ReadAreaList, "syname", "syrfnbr"},
        {lists_.departments, ReadSalesDepartments, "fkname", "fkrfnbr"},
        {lists_.tables, ReadSalesTables, "thtainum", "thrfnbr"},
    };
    for (const List &read : reads) {
        QString status;
        // The rows may be used only after the status check that follows.
        const auto rows = read.read(&status);
        if (platform::ShownFailure(status, this))
            return;
        read.list->setRows(*rows, QString::fromLatin1(read.name), QString::fromLatin1(read.key));
    }
    // Ticking comes after all lists have their rows. All ticked means no condition, so bills whose
    // table is missing from the lists are found as well.
    for (report::TickList *list : {lists_.areas, lists_.departments, lists_.tables})
        list->tickAll(true);
}

// Copies the form's values into a plain struct that the run can keep. The state box is read twice:
// state becomes a condition, while stateText is what the filter line prints.
BillFilter BillFilterOf(const report::ReportFilters &f) {
    BillFilter filter;
    filter.window = f.window;
    filter.history = f.history;
    filter.detail = f.detail;
    filter.state = f.text(kState);
    filter.bill = f.text(kBill);
    filter.waiter = f.text(kWaiter);
    filter.taker = f.text(kTaker);
    filter.cashier = f.text(kCashier);
    filter.areas = f.tick(kAreas);
    filter.departments = f.tick(kDepartments);
    filter.tables = f.tick(kTables);
    filter.stateText = f.text(kState);
    filter.rangeText = f.text(kRange);
    filter.typeText = f.text(kType);
    return filter;
}

// Nothing here keeps or deletes the form, so the caller takes charge of it.
QWidget *MakeBillReportForm(const BillReportKind &kind) {
    return new BillReportForm(kind);
}

} // namespace lumora::insightdesk
