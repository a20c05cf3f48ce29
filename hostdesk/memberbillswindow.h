#pragma once
// 消费记录 (frmzhangdanchaxun): a member's completed bills and their lines, modal.
#include <QDialog>
#include <QString>

class QDateEdit;
class QLabel;
class QLineEdit;
class QTimeEdit;
class QWidget;

namespace lumora::platform {
class ListGrid;
}

namespace lumora::hostdesk {

// Shows the bill history of the member memberKey modally over parent.
void RunMemberBillHistory(const QString &memberKey, QWidget *parent);

// The window; it opens on the preset period of today and queries at once.
class MemberBillHistoryDialog : public QDialog {
public:
    MemberBillHistoryDialog(const QString &memberKey, const QString &memberName, QWidget *parent = nullptr);

    void query(); // 查询

private:
    void showLines(int billRow);

    QString memberKey_;
    QLineEdit *name_;
    QDateEdit *startDate_;
    QTimeEdit *startTime_;
    QDateEdit *endDate_;
    QTimeEdit *endTime_;
    QLabel *billCount_;
    QLabel *lineCount_;
    platform::ListGrid *bills_;
    platform::ListGrid *lines_;
};

} // namespace lumora::hostdesk
