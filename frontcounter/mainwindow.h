#pragma once
// MDIForm1, the main window of frontcounter, the cash desk: the table map of a layout scheme, rebuilt
// from the database by timer and by every dialog that changes a table or a bill (shuaxin), the
// current table with its summary in the status bar, the failed tickets of the print queue beside it
// (read with every rebuild), the table menu, the button row and the report menus. It installs the desk's
// calls (deskcalls.h) through which the dialogs reach it.
#include "dining/tablemap.h"
#include "session/programframe.h"

#include <QHash>
#include <QPixmap>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;

namespace lumora::platform {
class PrintFailureLabel;
}

namespace lumora::frontcounter {

class TableMapView;

class MainWindow : public session::ProgramFrame {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Rebuilds the map of the chosen scheme (look, tables, positions, selection).
    void shuaxin();
    // Fills the scheme lists and chooses the first scheme.
    void buju();

    // The current table as the last click made it.
    const QString &currentTableNumber() const { return tableNumber_; }
    const QString &currentBillKey() const { return billKey_; }
    QString chosenScheme() const;
    TableMapView *map() const { return map_; }
    platform::PrintFailureLabel *printFailures() const { return printFailures_; }

    // The commands, as the menu entries and buttons run them.
    void clickTable(int index);
    void openCurrentTable();
    void checkout();
    void printPreBill();
    void printOrderList();
    void quickPreBills();
    void wholeBillNotice(bool hurry);
    void share();
    void merge();
    void move();
    void switchDragging();
    void saveIcons();
    void switchRefresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildMenus();
    void loadSchemeIcons();
    void applyLook(const dining::SchemeLook &look);
    void startTimer();
    QPushButton *button(const QString &name, const QString &caption);

    TableMapView *map_;
    QComboBox *schemeNames_; // Combo7
    QComboBox *schemeKeys_;  // Combo6 (hidden)
    QLabel *tablePanel_;
    platform::PrintFailureLabel *printFailures_;
    QMenu *tableMenu_, *cashierReports_, *salesReports_;
    QAction *dragAction_, *refreshAction_;
    QTimer *timer_;
    QVector<QPushButton *> buttons_;
    QString tableKey_, tableNumber_, billKey_;
    bool refreshOn_ = true; // the entry "刷新台位" is checked
};

} // namespace lumora::frontcounter
