#pragma once
// The record windows of one member (积分兑换记录 frmjfdhjl, 消费记录 frmxfjl, 积分记录 frmjfjl,
// 充值/还款记录 frmcz) and the member's bill details (消费明细 frmmx): a period of two date and two
// time pickers, a list, and a print button that queues the list's ticket. The statements are in
// memberrecords.h. None of them changes a member or a bill.
#include "members/memberrecords.h"
#include "platform/recordsetmodel.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class QVBoxLayout;

namespace lumora::platform {
class ListGrid;
}

namespace lumora::memberdesk {

// The period boxes shared by the windows: start = DTPicker1's day at DTPicker2's time, end =
// DTPicker3's day at DTPicker4's time.
class PeriodDialog : public QDialog {
    Q_OBJECT
public:
    QString hgrfnbr, hgname; // the member, set by the opener

    members::Period period() const;
    void setPeriod(const members::Period &period);

protected:
    explicit PeriodDialog(QWidget *parent);
    // The member's name box, the two period rows and their labels, in the dialog's layout.
    void addPeriodRows(QVBoxLayout *layout, const QString &nameLabel);

    QLineEdit *name_ = nullptr;
    QDateEdit *startDay_ = nullptr, *endDay_ = nullptr;
    QTimeEdit *startTime_ = nullptr, *endTime_ = nullptr;
};

// What a record window shows of its kind: its object name, its title, the message after a queued
// ticket and the grid's columns in twips, one per column of ReadRecords (no caption: carried hidden).
struct RecordWindow {
    QString objectName, caption, doneMessage;
    QVector<platform::GridColumn> columns;
};
const RecordWindow &RecordWindowOf(members::RecordKind kind);

class RecordForm : public PeriodDialog {
    Q_OBJECT
public:
    // Opens with the default period and no list.
    explicit RecordForm(members::RecordKind kind, QWidget *parent = nullptr);

    // Lists the member's rows of the period ("查询").
    void frmload();

private:
    void print();
    void openDetails();

    members::RecordKind kind_;
    const RecordWindow &window_;
    platform::ListGrid *grid_;
    QLabel *count_;
};

class BillDetailsForm : public PeriodDialog {
    Q_OBJECT
public:
    // Opens with the period last queried here or in the member reports.
    explicit BillDetailsForm(QWidget *parent = nullptr);

    // Lists the member's bills of the period ("查询") and remembers the period; the first bill's
    // lines follow.
    void frmload();

    platform::ListGrid *bills() const { return bills_; }
    platform::ListGrid *lines() const { return lines_; }

private:
    void showLines(int row);
    void print();

    platform::ListGrid *bills_, *lines_;
    QLabel *billCount_, *lineCount_;
};

// Opens the record window of the kind for the member, modal, as the member window's buttons do.
void OpenRecordForm(members::RecordKind kind, const QString &memberKey, const QString &memberName,
                    QWidget *parent);

} // namespace lumora::memberdesk
