#pragma once
// MDIForm1, the main window of hostdesk, the reception desk: the table map of a layout scheme, rebuilt
// from the database by timer and by every window that changes a table or a bill (shuaxin), and the
// commands of the desk: the caller-ID log, the queue numbers, the reservation records and, by a
// double-click on a table, the reservation form 预订单 for it. The status bar shows the failed
// tickets of the print queue, read with every rebuild of the map. It polls the caller-ID source and
// installs the desk's calls (dining/deskcalls.h) through which the cash desk's dialogs and
// the reception bill window reach it.
#include "session/programframe.h"

#include <QString>

class QComboBox;
class QTimer;

namespace lumora::frontcounter {
class TableMapView;
}
namespace lumora::platform {
class PrintFailureLabel;
}

namespace lumora::hostdesk {

class CallerIdPoll;

class MainWindow : public session::ProgramFrame {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Rebuilds the map of the chosen scheme from the database (tables, states, pictures).
    void shuaxin();
    // Fills the scheme lists and chooses the first scheme.
    void buju();

    // The key (tprfnbr) of the scheme the map shows; "" when there is none.
    QString chosenScheme() const;
    frontcounter::TableMapView *map() const { return map_; }
    QTimer *refreshTimer() const { return timer_; }
    platform::PrintFailureLabel *printFailures() const { return printFailures_; }

    // The commands.
    void clickTable(int index);
    void reserveTable(int index); // a double-click: 预订单 for that table
    void showCallLog();           // "来电显示"
    void showQueueNumbers();      // "排队序号"
    void showReservations();      // "预定查询"
    void signOut();               // "退出系统"

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void loadSchemePictures();

    frontcounter::TableMapView *map_;
    QComboBox *schemeNames_; // Combo7
    QComboBox *schemeKeys_;  // Combo6 (hidden)
    QTimer *timer_;          // Timer10
    CallerIdPoll *poll_;
    platform::PrintFailureLabel *printFailures_;
    QString tableKey_, tableNumber_;
};

} // namespace lumora::hostdesk
