#pragma once
// The frame of the cash desk's reports: the business day the clock stands in (not remembered), the
// tick list of the area groups, a cashier box with the staff lookup where the report has one, the
// grid of the last query with its count, and "打印", which leaves a report ticket for printhub of the
// grid's rows under the window, the areas and the person as the controls stand at the click. Every
// desk report opens sized by DeskReportSize, its tick lists as wide as their column.
#include "frontcounter/frontdeskstatements.h"
#include "report/reportform.h"

#include <QDateTime>
#include <QSize>
#include <QVector>
#include <functional>
#include <initializer_list>

class QLineEdit;

namespace lumora::frontcounter {

struct FrontDeskReportKind {
    QString formName; // object name and caption
    bool cashierBox = true;
    QString ticketKind;            // empty: no print button
    bool operatorAsPerson = false; // the ticket's person: the signed-in user, not the cashier box
    QString amountKey;             // the [设置] key choosing amounts before discount; empty: none
    report::GridLayout layout;
    std::function<report::RunResult(const FrontDeskFilter &)> run;
};

// A grid of two text columns for the summaries' label and value rows.
report::GridLayout FigureLayout(const QString &nameField, const QString &valueField,
                                const QString &valueCaption);

class FrontDeskReport : public report::ReportForm {
public:
    FrontDeskReport(FrontDeskReportKind kind, const QDateTime &clock, QWidget *parent = nullptr);

    report::TickList *areas() const { return areas_; }
    const FrontDeskReportKind &kind() const { return kind_; }

    // The filters of a run as the report's statements take them.
    FrontDeskFilter filterOf(const report::ReportFilters &filters) const;
    // "打印": the ticket of the shown rows under filters (the controls at the click); "OK" or the message
    // to show.
    QString queueTicket(const report::ReportFilters &filters) const;

private:
    FrontDeskReportKind kind_;
    report::TickList *areas_;
    QLineEdit *cashier_ = nullptr;
};

} // namespace lumora::frontcounter

namespace lumora::frontcounter {

// The size a desk report opens at in window (the form's dialog, or the form as a window of its own):
// the filters at their natural widths, the grid wide enough for the columns of the widest of layouts
// (captions whole) beside the tick lists, and no larger than available, the available geometry of the
// screen it opens on. The grid has no columns before the first query, so the layouts are the report's.
QSize DeskReportSize(QWidget *window, report::ReportForm *form, const QVector<report::GridLayout> &layouts,
                     const QSize &available);
// What a report ticket's tick lists refuse at the click, looked at in the order given: the first list
// with nothing ticked, or with no entry at all (the ticket would select nothing by it), answers its
// message ("请选择区域！"); "" when each list has a choice.
QString TicketListRefusal(std::initializer_list<const report::TickList *> lists);
// Each tick list of form as wide as its column and the room of its frame and scroll bar, no wider: the
// grid beside takes the rest.
void FitTickListsToColumns(report::ReportForm *form);
// The room a window over parent has on parent's screen, its frame left out (platform::WindowRoom; the
// available geometry of window's own screen without a parent).
QSize AvailableScreenSize(const QWidget *parent, const QWidget *window);

// Shows the form modally over parent (the form is the dialog's; "退出" closes it) and deletes it.
void RunFrontDeskReport(FrontDeskReport *form, QWidget *parent);
// The main window's report menus: opens the report of the menu entry (syhuizong, symingxi, xshuizong)
// on today's business day; false for an entry that is not one of these.
bool OpenFrontDeskReport(const QString &entry, QWidget *parent);

} // namespace lumora::frontcounter
