#pragma once
// The floor forms that route kitchen tickets: 打印机 (the ticket printers, kovarin_printer), 部门管理
// (the kitchen departments with their printers, kovarin_fkf) and 单据打印 (the print settings of
// each ticket kind, kovarin_dfcrelation). Each is a list form: a read-only grid, the boxes of the
// current row, and "保存" that updates that row or adds one under a new key.
//
// A printer or a department that another row still names is not deleted: the rows that name it
// would point at nothing.
#include "db/recordset.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace lumora::platform {
class RecordSetModel;
}

namespace lumora::masterdata {

// The statements live in a namespace of their own, beside the other floor forms' statements.
namespace routing {

// The entry of the printer lists that stands for no printer, stored as key and name alike.
inline const QString kNoPrinter = QStringLiteral("--无打印机--");

// ---- Statements -------------------------------------------------------------------------------

// prname, prrfnbr of every printer; nullptr and the status text on failure.
std::shared_ptr<db::RecordSet> LoadPrinters(QString *status);
// Renames the printer of key, or adds one under a new "pr" key when key is empty. "OK" or the text
// to show; *newKey gets the drawn key.
QString SavePrinter(const QString &key, const QString &name, QString *newKey = nullptr);
// "" when nothing names the printer, the refusal when a department, an area or a pass station
// does, or the status text of a failed look.
QString RefusePrinterDelete(const QString &key);
QString DeletePrinter(const QString &key);

struct DepartmentValues {
    QString name;
    qint64 order = 0;
    QString printerKey;  // kNoPrinter when none
    QString printerName; // kNoPrinter when none
    QString remark;
};
// fkrfnbr, fkname, fkorder, fkprname, fkdesc, fkprnbr of every department.
std::shared_ptr<db::RecordSet> LoadDepartments(QString *status);
QString SaveDepartment(const QString &key, const DepartmentValues &values, QString *newKey = nullptr);
// "" when the department may go; the refusal while a valid stock voucher, a category, an area or
// a pass station names it; or the status text of a failed look.
QString RefuseDepartmentDelete(const QString &key);
QString DeleteDepartment(const QString &key);

// The nine settings of a ticket kind, in the order of the form's lists Combo1..Combo9.
inline const QStringList kTicketSettingColumns = {
    QStringLiteral("dfcchuda"), QStringLiteral("dfcccbda"), QStringLiteral("dfcorder"),
    QStringLiteral("dfclang"),  QStringLiteral("dfccount"), QStringLiteral("dfcdesc"),
    QStringLiteral("dfcdyd"),   QStringLiteral("dfcbddy"),  QStringLiteral("dfccx")};
// dfcrfnbr, dfcdjname and the nine settings of every ticket kind, by dfcrfnbr.
std::shared_ptr<db::RecordSet> LoadTicketSettings(QString *status);
// Writes the nine settings of the kind of key in one update.
QString SaveTicketSettings(const QString &key, const QStringList &settings);

} // namespace routing

// ---- Forms ------------------------------------------------------------------------------------

// 打印机 (menu item dyj1).
class PrinterForm : public QWidget {
    Q_OBJECT
public:
    explicit PrinterForm(QWidget *parent = nullptr);
    void refreshList();

private:
    void copyRow(int row);
    void save();
    void remove();

    QTableView *grid_;
    platform::RecordSetModel *model_;
    QLabel *count_;
    QLineEdit *name_;
    QLineEdit *key_;
};

// 部门管理 (menu item fkf). With no printer at all it says "请先维护打印机" and closes itself.
class DepartmentForm : public QWidget {
    Q_OBJECT
public:
    explicit DepartmentForm(QWidget *parent = nullptr);
    void refreshList();
    // Whether the form refused to open for want of a printer (it closes itself then).
    bool refusedForNoPrinter() const { return refused_; }

private:
    bool loadPrinters();
    void copyRow(int row);
    void newRow();
    void save();
    void remove();
    void closeForm();

    QTableView *grid_;
    platform::RecordSetModel *model_;
    QLabel *count_;
    QLineEdit *name_, *order_, *remark_, *key_;
    QComboBox *printerNames_, *printerKeys_;
    bool refused_ = false;
};

// 单据打印, caption "单据设置" (menu item djdy).
class TicketPrintForm : public QWidget {
    Q_OBJECT
public:
    explicit TicketPrintForm(QWidget *parent = nullptr);
    void refreshList();

private:
    void copyRow(int row);
    void save();

    QTableView *grid_;
    platform::RecordSetModel *model_;
    QLabel *count_;
    QLineEdit *name_, *key_;
    QVector<QComboBox *> settings_;
};

// The factories of the menu items.
QWidget *MakePrinterForm();
QWidget *MakeDepartmentForm();
QWidget *MakeTicketPrintForm();

} // namespace lumora::masterdata
