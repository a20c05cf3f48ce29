#include "frontcounter/frontdeskreport.h"

#include "frontcounter/cashierdetail.h"
#include "frontcounter/cashiersummary.h"
#include "frontcounter/salessummary.h"
#include "platform/messages.h"
#include "platform/recordsetmodel.h"
#include "report/reportgrid.h"
#include "session/session.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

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

FrontDeskReport::FrontDeskReport(FrontDeskReportKind kind, const QDateTime &clock, QWidget *parent)
    : report::ReportForm(kind.formName, kind.formName, parent), kind_(std::move(kind)) {
    report::FormFrame frame;
    frame.queryName = QStringLiteral("Command1");
    frame.exitName = QStringLiteral("Command2");
    frame.printName = QStringLiteral("Command3");
    frame.gridName = QStringLiteral("DataGrid1");
    frame.countName = QStringLiteral("Label5");
    frame.printButton = !kind_.ticketKind.isEmpty();
    setFrame(frame);
    openOnWindow(report::CurrentBusinessDay(clock));
    if (kind_.cashierBox)
        cashier_ = addStaffBox(kCashierBox, QStringLiteral("收银员"));
    areas_ = addTickList(QStringLiteral("区域"), kAreaList, QStringLiteral("Check2"),
                         QStringLiteral("区域名称"), 2000);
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
    if (!platform::ShownFailure(status, this))
        areas_->setRows(*groups, QStringLiteral("sfname"), QStringLiteral("sfrfnbr"));
}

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
    if (!filled() || lastResult().rows->recordCount() == 0)
        return kNoRecordToPrint;
    ReportTicket ticket;
    ticket.kind = kind_.ticketKind;
    if (kind_.operatorAsPerson) {
        ticket.person = session::CurrentUser().name;
    } else {
        ticket.person = filters.text(kCashierBox).trimmed();
        if (ticket.person.isEmpty())
            ticket.person = kEveryone;
    }
    ticket.areas = AreaText(areas);
    ticket.window = filters.window;
    TicketRows(*lastResult().rows, &ticket.names, &ticket.values);
    return QueueReportTicket(ticket);
}

void RunFrontDeskReport(FrontDeskReport *form, QWidget *parent) {
    QDialog dialog(parent);
    dialog.setWindowTitle(form->windowTitle());
    auto *layout = new QVBoxLayout(&dialog);
    form->setParent(&dialog);
    layout->addWidget(form);
    // The grid has no columns before the first query: the dialog opens wide enough for the report's
    // columns (the values beside their names), within the screen.
    report::ReportGrid *grid = form->grid();
    int columns =
        2 * grid->frameWidth() + grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    for (const report::ReportColumn &c : form->kind().layout.columns)
        columns += c.twips / platform::kTwipsPerPixel;
    grid->setMinimumWidth(columns);
    QSize size = dialog.sizeHint();
    grid->setMinimumWidth(0);
    if (const QScreen *screen = (parent ? parent->screen() : dialog.screen()))
        size = size.boundedTo(screen->availableGeometry().size());
    dialog.resize(size);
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
    if (!form)
        return false;
    RunFrontDeskReport(form, parent);
    return true;
}

} // namespace lumora::frontcounter
