#pragma once
// The bill restore form frmzhangdanhuifu ("帐单恢复"): the free tables of the area where a
// checked-out bill stood, the bill's own table chosen when it is free; "确认" (or a double click)
// asks and puts the bill back on the chosen table.
#include <QDialog>
#include <QString>

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace lumora::frontcounter {

class BillRestoreForm : public QDialog {
    Q_OBJECT
public:
    explicit BillRestoreForm(QWidget *parent = nullptr);

    // The bill to restore (zhangdanhao) and the table it stood on (yuantaiwei).
    void setBill(const QString &billKey, const QString &originalTable);
    // Fills the list with the area's free tables.
    void listtaiwei();

    const QString &chosenTableKey() const { return tableKey_; }
    const QString &chosenTableNumber() const { return tableNumber_; }
    bool restored() const { return restored_; }

private:
    void choose(QListWidgetItem *item);
    void Command2_Click();

    QString billKey_, originalTable_;
    QString tableKey_, tableNumber_;
    bool restored_ = false;
    QListWidget *tables_; // ListView1
    QPushButton *ok_;     // Command2
};

// Opens the form on the bill modally over parent; answers whether the bill was restored.
bool RunBillRestore(const QString &billKey, const QString &tableKey, QWidget *parent);

} // namespace lumora::frontcounter
