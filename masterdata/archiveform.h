#pragma once
// 数据转移 (frmsjzy): moves bills, storeroom vouchers and beverage vouchers of a time window between
// the current tables and the history tables, logs each run, and lists what either set holds.
//
// A run goes on a worker thread with a connection of its own, so the window stays usable: the
// progress bar and the counts follow it, the transfer buttons wait until it is done, and closing the
// window lets the worker finish the set of units at hand and stop there (the run is logged).
#include "masterdata/archive.h"

#include <QWidget>
#include <atomic>

class QComboBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableView;
class QThread;
class QTimeEdit;

namespace lumora::platform {
class RecordSetModel;
}

namespace lumora::masterdata {

class ArchiveForm : public QWidget {
    Q_OBJECT
public:
    explicit ArchiveForm(QWidget *parent = nullptr);
    ~ArchiveForm() override;

    // Runs the query of the query frame (Command8).
    void query();

    // Whether a transfer is under way (its end not yet shown).
    bool transferRunning() const { return worker_ != nullptr; }

signals:
    // From the worker thread, received queued on the window's thread.
    void transferAdvanced(const lumora::masterdata::ArchiveResult &soFar);
    void transferEnded(const lumora::masterdata::ArchiveResult &result, const QString &logged);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void transfer(ArchiveKind kind, ArchiveDirection direction);
    void showProgress(const ArchiveResult &soFar);
    void showEnd(const ArchiveResult &result, const QString &logged);
    void stopTransfer();
    QString windowOf(QDateEdit *date, QTimeEdit *time) const;

    QDateEdit *dates_[4]; // DTPicker1, 3 (transfer), 5, 7 (query)
    QTimeEdit *times_[4]; // DTPicker2, 4, 6, 8
    QComboBox *content_;  // Combo1
    QComboBox *range_;    // Combo2
    QTableView *grid_;    // DataGrid1
    platform::RecordSetModel *model_;
    QLabel *count_;                        // Label6
    QProgressBar *progress_;               // ProgressBar1
    QLabel *moved_;                        // Label7: what the run moved
    QListWidget *report_;                  // List1: the units a run left where they were
    QList<QPushButton *> transferButtons_; // Command1, command3 to Command7

    QThread *worker_ = nullptr;
    std::atomic<bool> stop_{false};
    ArchiveKind runningKind_ = ArchiveKind::Front;
    bool closed_ = false; // closed while a run went on: its end is shown no more
};

// The form as the main window shows it (menu item 数据转移, zy).
QWidget *OpenArchiveTransfer();

} // namespace lumora::masterdata

Q_DECLARE_METATYPE(lumora::masterdata::ArchiveResult)
