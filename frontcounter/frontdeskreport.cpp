/*
 * Runs the cash desk's report windows from menu entry to printed slip. OpenFrontDeskReport builds
 * the form for an entry and hands it to RunFrontDeskReport, which puts it in a modal dialog sized
 * by DeskReportSize. A query turns the form's controls into a FrontDeskFilter through filterOf and
 * passes that to the run function of the report's kind. Printing goes through queueTicket, which
 * joins the rows of the last run with the filters it is handed, so a ticket needs a filled grid
 * first.
 */
#include "frontcounter/frontdeskreport.h"

#include "frontcounter/cashierdetail.h"
#include "frontcounter/cashiersummary.h"
#include "frontcounter/salessummary.h"
#include "platform/messages.h"
#include "platform/recordsetmodel.h"
#include "platform/windowroom.h"
#include "report/reportgrid.h"
#include "session/session.h"

#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace lumora::frontcounter {

namespace {

const QString kAreaList = QStringLiteral("ListView1");
const QString kCashierBox = QStringLiteral("Text1");

} // namespace

report::GridLayout FigureLayout(const QString &nameField, const QString &valueField,
                                const QString &valueCaption) {
    report::GridLayout layout;
    layout.columns = {report::TextColumn(nameField, QStringLiteral("项目名称"), 4400),
                      report::TextColumn(valueField, valueCaption, 2600)};
    layout.totalRow = false;
    return layout;
}

// The base class is initialised before kind_, so both uses of kind.formName read the name before
// kind is moved from. The body then reads kind_ alone.
FrontDeskReport::FrontDeskReport(FrontDeskReportKind kind, const QDateTime &clock, QWidget *parent)
    : report::ReportForm(kind.formName, kind.formName, parent), kind_(std::move(kind)) {
    report::FormFrame frame;
    frame.queryName = QStringLiteral("Command1");
    frame.exitName = QStringLiteral("Command2");
    frame.printName = QStringLiteral("Command3");
    frame.gridName = QStringLiteral("DataGrid1");
    frame.countName = QStringLiteral("Label5");
    // An empty ticketKind leaves out both the print button and, further down, the export function
    // behind it.
    frame.printButton = !kind_.ticketKind.isEmpty();
    setFrame(frame);
    openOnWindow(report::CurrentBusinessDay(clock));
    if (kind_.cashierBox)
        cashier_ = addStaffBox(kCashierBox, QStringLiteral("收银员"));
    areas_ = addTickList(QStringLiteral("区域"), kAreaList, QStringLiteral("Check2"),
                         QStringLiteral("区域名称"), 2000);
    // The outer function reads the controls' filters and the ini setting when a query is prepared.
    // The inner one holds copies of run and filter and so needs nothing of the form while it reads
    // the database.
    setQuery([this](const report::ReportFilters &f) {
        const FrontDeskFilter filter = filterOf(f);
        auto run = kind_.run;
        return report::ReportQuery{kind_.layout,
                                   [run, filter](const report::RunToken &) { return run(filter); }};
    });
    if (frame.printButton)
        setExport([](const report::ReportForm &form, const report::ReportFilters &filters) {
            return static_cast<const FrontDeskReport &>(form).queueTicket(filters);
        });
    QString status;
    const auto groups = ReadAreaGroups(&status);
    // groups is dereferenced only when the read reported no failure. After a failed one the form
    // still opens, with no areas to tick.
    if (!platform::ShownFailure(status, this))
        areas_->setRows(*groups, QStringLiteral("sfname"), QStringLiteral("sfrfnbr"));
    // Comes after the tick list is made, because it looks for the lists that already exist under
    // the form.
    FitTickListsToColumns(this);
}

// Without a cashier box the cashier stays empty, which the statements take as every cashier. The
// discount setting is read from the ini file each time a filter is built, so a change to it needs
// no new form.
FrontDeskFilter FrontDeskReport::filterOf(const report::ReportFilters &f) const {
    FrontDeskFilter filter;
    filter.window = f.window;
    filter.groups = f.tick(kAreaList).keys;
    filter.groupNames = f.tick(kAreaList).names;
    if (kind_.cashierBox)
        filter.cashier = f.text(kCashierBox).trimmed();
    if (!kind_.amountKey.isEmpty())
        filter.beforeDiscount = ReadsBeforeDiscount(kind_.amountKey);
    return filter;
}

QString FrontDeskReport::queueTicket(const report::ReportFilters &filters) const {
    const report::TickSelection areas = filters.tick(kAreaList);
    if (areas.none())
        return areas_->refusal();
    // filled() is asked first, so the last result's rows are touched only once a query has filled
    // the grid. A query that found nothing is refused with the same message.
    if (!filled() || lastResult().rows->recordCount() == 0)
        return kNoRecordToPrint;
    ReportTicket ticket;
    ticket.kind = kind_.ticketKind;
    if (kind_.operatorAsPerson) {
        ticket.person = session::CurrentUser().name;
    } else {
        ticket.person = filters.text(kCashierBox).trimmed();
        // A blank or all-space cashier box prints as "全部", matching the query, where an empty
        // cashier means no restriction.
        if (ticket.person.isEmpty())
            ticket.person = kEveryone;
    }
    ticket.areas = AreaText(areas);
    ticket.window = filters.window;
    TicketRows(*lastResult().rows, &ticket.names, &ticket.values);
    return QueueReportTicket(ticket);
}

// Works from layouts, style metrics and size hints alone, so it can run before the window is shown
// or a query has filled the grid. The form must already be in window's layout, or the hint would
// not include it.
QSize DeskReportSize(QWidget *window, report::ReportForm *form, const QVector<report::GridLayout> &layouts,
                     const QSize &available) {
    // A column is as wide as its twips, its caption and, for a time, the time's text at least, as the
    // grid widens it when it fills.
    report::ReportGrid *grid = form->grid();
    const QHeaderView *header = grid->horizontalHeader();
    const QStyle *style = grid->style();
    const int captionMargin = 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 2;
    const int cellMargin = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 2;
    const int time =
        grid->fontMetrics().horizontalAdvance(QStringLiteral("2000-12-31 23:59:59")) + cellMargin;
    int widest = 0;
    for (const report::GridLayout &layout : layouts) {
        int width = 0;
        // Each column takes the largest of its needs, not their sum: with 90 pixels from its
        // twips, 70 for the caption and 130 for a time, a date column counts 130 and a text column
        // 90.
        for (const report::ReportColumn &c : layout.columns)
            width += std::max({c.twips / platform::kTwipsPerPixel,
                               header->fontMetrics().horizontalAdvance(c.caption) + captionMargin,
                               c.kind == report::ColumnKind::Date ? time : 0});
        widest = std::max(widest, width);
    }
    const int least =
        2 * grid->frameWidth() + style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid) + widest;
    // The grid's room is its hint, widened to least; the grid itself is left as it is (a minimum set on
    // it and taken back would stay in its window's layout until the window is shown, and widen it).
    QSize size = window->sizeHint();
    // Only the grid's shortfall is added. With a window hint of 500, a grid hint of 256 and least
    // at 700, the width becomes 500 + 444 = 944, which an available width of 800 then cuts to 800.
    // A grid already wide enough adds 0.
    size.rwidth() += std::max(0, least - std::max(grid->sizeHint().width(), grid->minimumWidth()));
    return available.isValid() ? size.boundedTo(available) : size;
}

QString TicketListRefusal(std::initializer_list<const report::TickList *> lists) {
    for (const report::TickList *list : lists)
        if (list->count() == 0 || list->selection().none())
            return list->refusal();
    return QString();
}

void FitTickListsToColumns(report::ReportForm *form) {
    for (report::TickList *tick : form->findChildren<report::TickList *>()) {
        QTreeWidget *list = tick->list();
        list->setFixedWidth(list->columnWidth(0) + 2 * list->frameWidth() +
                            list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list));
    }
}

QSize AvailableScreenSize(const QWidget *parent, const QWidget *window) {
    if (!parent) {
        const QScreen *screen = window->screen();
        // Without a screen the size is invalid, which DeskReportSize takes as no upper limit.
        return screen ? screen->availableGeometry().size() : QSize();
    }
    return platform::WindowRoom(parent).size();
}

void RunFrontDeskReport(FrontDeskReport *form, QWidget *parent) {
    QDialog dialog(parent);
    dialog.setWindowTitle(form->windowTitle());
    auto *layout = new QVBoxLayout(&dialog);
    // The dialog now owns the form and destroys it when this function returns. The form must
    // therefore come from new, and the caller's pointer is dead afterwards.
    form->setParent(&dialog);
    layout->addWidget(form);
    dialog.resize(DeskReportSize(&dialog, form, {form->kind().layout}, AvailableScreenSize(parent, &dialog)));
    // The exit button is found by the object name set in the form's frame. If there is none, the
    // dialog can still be closed by its own means.
    if (auto *exit = form->findChild<QPushButton *>(form->frame().exitName))
        QObject::connect(exit, &QPushButton::clicked, &dialog, &QDialog::reject);
    dialog.exec();
}

bool OpenFrontDeskReport(const QString &entry, QWidget *parent) {
    const QDateTime now = QDateTime::currentDateTime();
    FrontDeskReport *form = nullptr;
    if (entry == QLatin1String("syhuizong"))
        form = MakeCashierSummary(now);
    else if (entry == QLatin1String("symingxi"))
        form = MakeCashierDetail(now);
    else if (entry == QLatin1String("xshuizong"))
        form = MakeSalesSummary(now);
    // An unknown entry has built nothing, so the caller gets false without any window having
    // opened.
    if (!form)
        return false;
    RunFrontDeskReport(form, parent);
    return true;
}

} // namespace lumora::frontcounter
