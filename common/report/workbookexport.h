#pragma once
// A workbook export off the interface thread, for the report forms and for every window that prints a
// workbook. The fill is built on the interface thread (the rows as the window shows them: a report
// form's as a snapshot of its grid, whose rows' texts are made on the worker); start() fills and
// writes it on a report worker, posting its progress back at most once per per cent.
// cancel() (or deleting the export) stops the fill where it stands and leaves no file in temp/; a
// cancelled export reports nothing. A written copy is opened on the interface thread.
//
// ExportDisplay is the busy display of a window that is no report form: "系统正在操作，请稍候..." and
// a bar following the copied rows, shown while its export goes, the window's print buttons disabled
// meanwhile. It cancels its export when its window closes, and shows what went wrong. A window with a
// busy label and bar of its own has the display show those in place of its own.
#include "report/workbook.h"

#include <QObject>
#include <QString>
#include <QWidget>
#include <memory>

class QLabel;
class QProgressBar;

namespace lumora::report {

class WorkbookExport : public QObject {
    Q_OBJECT
public:
    explicit WorkbookExport(QObject *parent = nullptr);
    ~WorkbookExport() override;

    // Fills fill on a worker (its progress and cancelled are set here); false while another export goes.
    bool start(WorkbookFill fill);
    // Drops the export at hand: nothing of it is left in temp/, finished is not emitted.
    void cancel();
    bool running() const { return state_ != nullptr; }

signals:
    void progressed(int percent);
    // The export ended: written tells whether the copy was written; shown is "OK" or what to show
    // (why nothing was written, or why the copy written did not open).
    void finished(bool written, const QString &shown);

private:
    struct State;
    void finish(const std::shared_ptr<State> &state, const WorkbookOutcome &outcome);
    std::shared_ptr<State> state_;
};

class ExportDisplay : public QWidget {
    Q_OBJECT
public:
    // printButton is disabled while an export goes; the display cancels its export when window
    // closes.
    ExportDisplay(QWidget *printButton, QWidget *window);

    // Another button disabled while an export goes.
    void addPrintButton(QWidget *button);
    // The window's own busy label and bar, shown (and the bar following the rows) in place of the
    // display's, which then stays hidden.
    void useWindowsBusyDisplay(QLabel *busy, QProgressBar *bar);
    // The title of what went wrong ("信息" unless given).
    void setFailureTitle(const QString &title) { failureTitle_ = title; }

    // Exports fill behind the display; false (and nothing started) while another export goes.
    bool start(WorkbookFill fill);
    void cancel();

signals:
    void finished(bool written);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void settle();
    void showBusy(bool busy);

    QList<QWidget *> printButtons_;
    QLabel *busy_;
    QProgressBar *bar_;
    QLabel *windowsBusy_ = nullptr; // the window's own, when given
    QProgressBar *windowsBar_ = nullptr;
    WorkbookExport *export_;
    QString failureTitle_ = QStringLiteral("信息");
};

} // namespace lumora::report
