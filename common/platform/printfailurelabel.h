#pragma once
// The desks' panel of failed tickets: a status-bar label "打印失败 N 张（printers）", read again at
// every refresh of the desk's map and hidden while no ticket failed, and the list a click on it
// opens (PrintFailureList: kind, printer, reason and time of every failed ticket, read afresh each
// time it opens). A refresh that cannot read the queue keeps what the label showed and asks nothing:
// it runs from the map's timer.
#include "db/printfailures.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>

class QStatusBar;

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
    const QVector<db::FailedTicket> &tickets() const { return tickets_; }

private:
    ListGrid *grid_;
    QVector<db::FailedTicket> tickets_;
};

class PrintFailureLabel : public QLabel {
    Q_OBJECT
public:
    explicit PrintFailureLabel(QWidget *parent = nullptr);

    // Reads the summary of the failed tickets and shows it, or hides the label when there is none.
    // A failed read changes nothing. Answers the status of the read.
    QString refresh();

    // Opens the list of the failed tickets (the one already open is read again and raised); nullptr
    // when its read failed.
    PrintFailureList *showList();
    PrintFailureList *list() const { return list_; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPointer<PrintFailureList> list_;
};

// A PrintFailureLabel as the last of a main window's own status-bar panels (before the date and the
// time), hidden until a refresh finds failed tickets.
PrintFailureLabel *AddPrintFailureLabel(QStatusBar *bar);

} // namespace lumora::platform
