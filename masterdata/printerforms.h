#pragma once
// The floor forms that route kitchen tickets: 打印机 (the ticket printers), 部门管理 (the kitchen
// departments with their printers) and 单据打印 (the print settings of each ticket kind). Each is a
// list form: a read-only grid, the boxes of the current row, and "保存" that updates that row or
// adds one under a new key. The statements are in printertable.h; these windows only wire their
// controls to them. Each constructor builds its window and calls load() last.
#include "masterdata/printertable.h"

#include <QString>
#include <QVector>
#include <QWidget>

class QComboBox;
class QLineEdit;

namespace lumora::masterdata {

class FloorList;
class PrinterChoice;

// 打印机 (menu item dyj1).
class PrinterForm : public QWidget {
    Q_OBJECT
public:
    explicit PrinterForm(QWidget *parent = nullptr);
    void load();
    void refreshList();

private:
    void newRow();
    void save();
    void remove();

    FloorList *list_;
    QLineEdit *name_, *key_;
};

// 部门管理 (menu item fkf). With no printer at all it says "请先维护打印机" and closes itself.
class DepartmentForm : public QWidget {
    Q_OBJECT
public:
    explicit DepartmentForm(QWidget *parent = nullptr);
    // The printers, then the list.
    void load();
    void refreshList();
    // Whether the form refused to open for want of a printer (it closes itself then).
    bool refusedForNoPrinter() const { return refused_; }

private:
    void newRow();
    void save();
    void remove();

    FloorList *list_;
    QLineEdit *name_, *order_, *remark_, *key_;
    PrinterChoice *printer_;
    bool refused_ = false;
};

// 单据打印, caption "单据设置" (menu item djdy).
class TicketPrintForm : public QWidget {
    Q_OBJECT
public:
    explicit TicketPrintForm(QWidget *parent = nullptr);
    void load();
    void refreshList();

private:
    void save();

    FloorList *list_;
    QLineEdit *name_, *key_;
    QVector<QComboBox *> settings_;
};

// The factories of the menu items.
QWidget *MakePrinterForm();
QWidget *MakeDepartmentForm();
QWidget *MakeTicketPrintForm();

} // namespace lumora::masterdata
