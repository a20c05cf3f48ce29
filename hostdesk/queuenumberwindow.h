#pragma once
// 排队序号, the queue numbers of waiting guests, modeless.
#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QWidget;

namespace lumora::platform {
class ListGrid;
}

namespace lumora::hostdesk {

struct QueuePeriod;

// Shows the queue-number window modeless over parent; one open already is closed first, so the
// window starts afresh (counter, period and list read again).
void ShowQueueNumbers(QWidget *parent);

// The window itself; ShowQueueNumbers keeps one of it.
class QueueNumberWindow : public QDialog {
public:
    explicit QueueNumberWindow(QWidget *parent = nullptr);

    void takeNumber();   // 打印
    void storeCounter(); // 设置
    void query();        // 查询
    void markDone();     // 完成
    void deleteEntry();  // 删除
    void clearWaiting(); // 清空

private:
    void load();
    QueuePeriod period() const;

    QLineEdit *current_;
    QLineEdit *party_;
    QLabel *count_;
    QLabel *people_;
    QComboBox *state_;
    QDateEdit *startDate_;
    QComboBox *startHour_;
    QComboBox *startMinute_;
    QDateEdit *endDate_;
    QComboBox *endHour_;
    QComboBox *endMinute_;
    platform::ListGrid *grid_;
};

} // namespace lumora::hostdesk
