#pragma once
// 数据转移 (frmsjzy): moves bills, storeroom vouchers and beverage vouchers of a time window between
// the current tables and the history tables, logs each run, and lists what either set holds.
#include "masterdata/archive.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QProgressBar;
class QTableView;
class QTimeEdit;

namespace lumora::platform {
class RecordSetModel;
}

namespace lumora::masterdata {

class ArchiveForm : public QWidget {
    Q_OBJECT
public:
    explicit ArchiveForm(QWidget *parent = nullptr);

    // Runs the query of the query frame (Command8).
    void query();

private:
    void transfer(ArchiveKind kind, ArchiveDirection direction);
    QString windowOf(QDateEdit *date, QTimeEdit *time) const;

    QDateEdit *dates_[4]; // DTPicker1, 3 (transfer), 5, 7 (query)
    QTimeEdit *times_[4]; // DTPicker2, 4, 6, 8
    QComboBox *content_;  // Combo1
    QComboBox *range_;    // Combo2
    QTableView *grid_;    // DataGrid1
    platform::RecordSetModel *model_;
    QLabel *count_;          // Label6
    QProgressBar *progress_; // ProgressBar1
};

// The form as the main window shows it (menu item 数据转移, zy).
QWidget *OpenArchiveTransfer();

} // namespace lumora::masterdata
