#pragma once
// The desks' panel of failed tickets: a status-bar label "打印失败 N 张（printers）", read on a timer
// of its own (every kPrintFailureRefreshMs, whatever the desk's map does) and at every refresh of the
// desk's map, hidden while no ticket failed, and the list a click on it opens (PrintFailureList:
// kind, printer, reason and time of every failed ticket, read afresh each time it opens). A refresh
// that cannot read the queue keeps what the label showed and asks nothing: it runs from a timer.
#include "db/printfailures.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>

class QStatusBar;
class QTimer;

namespace lumora::platform {

class ListGrid;

class PrintFailureList : public QDialog {
    Q_OBJECT
public:
    explicit PrintFailureList(QWidget *parent = nullptr);

    // Reads the failed tickets and shows them; a failed read is shown in a message box and leaves
    // the list as it was. Answers the status of the read.
    QString load();

    ListGrid *grid() const { return grid_; }

private:
    ListGrid *grid_;
    QVector<db::FailedTicket> tickets_;
};

// Milliseconds from the end of one of the label's own reads to the next: one grouped statement.
inline constexpr int kPrintFailureRefreshMs = 10000;

class PrintFailureLabel : public QLabel {
    Q_OBJECT
public:
    explicit PrintFailureLabel(QWidget *parent = nullptr);

    // Reads the summary of the failed tickets and shows it, or hides the label when there is none.
    // A failed read changes nothing. Answers the status of the read. The label's timer waits while
    // a read runs and starts again once it ended, so a slow read never has the next one queued
    // behind it.
    QString refresh();
    // The label's own timer (single-shot, restarted by every refresh); a test shortens its interval.
    QTimer *refreshTimer() const { return timer_; }

    // Opens the list of the failed tickets (the one already open is read again and raised); nullptr
    // when its read failed.
    PrintFailureList *showList();
    PrintFailureList *list() const { return list_; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPointer<PrintFailureList> list_;
    QTimer *timer_;
};

// A PrintFailureLabel as the last of a main window's own status-bar panels (before the date and the
// time), hidden until a refresh (its own timer's or the desk's) finds failed tickets.
PrintFailureLabel *AddPrintFailureLabel(QStatusBar *bar);

} // namespace lumora::platform
