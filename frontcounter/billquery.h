#pragma once
// The bill query frmzhangdanchaxun ("帐单查询"): the checked-out bills of a window of checkout times
// (the business day at opening, queried at once), the lines of the bill the list points at below,
// "重印单" that queues a reprint for printhub and "恢复" that hands the bill to the bill restore and
// closes when that closes.
#include "frontcounter/billquerystatements.h"
#include "report/reportform.h"

#include <QDateTime>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

namespace lumora::frontcounter {

inline const QString kBillQueryForm = QStringLiteral("frmzhangdanchaxun");

class BillQueryForm : public report::ReportForm {
public:
    explicit BillQueryForm(const QDateTime &clock, QWidget *parent = nullptr);

    QComboBox *groups() const { return groups_; }
    QComboBox *tables() const { return tables_; }
    QLabel *linesLabel() const { return lines_; }
    // The filters of a run as the statement takes them (the lists' keys as they stand now).
    BillQueryFilter filterOf(const report::ReportFilters &filters) const;
    // The current bill's key and table key; false without one.
    bool currentBill(QString *billKey, QString *tableKey) const;
    // "重印单" and "恢复" as the buttons run them.
    void reprint();
    void restore();

    // The hand-over to the bill restore (RunBillRestore unless a test says otherwise).
    using RestoreCall = std::function<void(const QString &billKey, const QString &tableKey, QWidget *parent)>;
    void setRestoreCall(RestoreCall call) { restoreCall_ = std::move(call); }

private:
    void fillTables();
    QComboBox *groups_, *tables_;
    QLabel *lines_;
    RestoreCall restoreCall_;
};

// The grid's layout of the bill list.
report::GridLayout BillListLayout();

// Opens the form modally over parent.
void RunBillQuery(QWidget *parent);

} // namespace lumora::frontcounter
