#pragma once
// What the storeroom's voucher query windows (入库查询 … 出库查询, 盘点查询, 倒推出库查询, 销售出库查询)
// share: the filter row (the window's own name lists, "单号" and "状态"), the period row with its four
// buttons, the listing "DataGrid1" with its count, the line grid "MSFlexGrid1" of the current voucher
// with its count, busy label and progress bar, the void and the print's head. A window adds its name
// lists, completes the filter, reads and shows the current voucher's lines and fills its workbook; the
// workbook is written off the interface thread behind the busy label and bar, and closing the window
// cancels it.
#include "platform/recordsetmodel.h"
#include "report/workbook.h"
#include "stock/catalogue.h"
#include "stock/voucherqueries.h"
#include "storekeeper/voucherqueryform.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <functional>

class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QGridLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTableView;
class QTableWidget;
class QTimeEdit;

namespace lumora::report {
class ExportDisplay;
}

namespace lumora::storekeeper {

// A visible list of names with its hidden list of keys, position for position.
struct ChoicePair {
    QComboBox *names = nullptr;
    QComboBox *keys = nullptr;
    // Both lists hold "--全部--" alone.
    void reset();
    void append(const QString &key, const QString &name);
    // Appends the choices and selects the first entry.
    void fill(const QVector<stock::Choice> &choices);
    void select(int i);
    bool empty() const;
    QString key() const;
};

class VoucherQueryWindow : public QWidget {
public:
    struct Look {
        QString type;                          // the vouchers' type
        QString caption;                       // object name and title
        stock::VoucherLayout layout;           // the listing's fields
        QVector<platform::GridColumn> columns; // the listing's, hidden ones with width 0
        QString busyLabel;                     // the busy label's object name
        // Where given, the window's one name list "库房" (Combo2, keys in Combo3) of the storerooms
        // this reads for the signed-in user, and the filter's storeroom.
        QString (*readRooms)(const QString &userKey, QVector<stock::Choice> *rooms) = nullptr;
    };
    // The line grid's captions and widths (in twips).
    struct LineGrid {
        QStringList captions;
        QVector<int> widths;
    };
    // What the void does of the type's own: 损耗 asks the later-vouchers question before it looks at
    // the state, 调拨 never asks it, 出库 and 销售出库 say so in their own words.
    struct VoidRule {
        bool asksLater = true;
        bool asksLaterFirst = false;
        QString voided = stock::kVoucherVoided;
    };
    // The head of the current voucher's print.
    struct PrintHead {
        QString companyName, key, at, handler;
        QDateTime printedAt;
    };

protected:
    // Begins the filter row: a subclass adds its name lists (addPair), then calls finish().
    explicit VoucherQueryWindow(Look look, QWidget *parent = nullptr);

    // A label and a name list with its hidden key list in the filter row; choosing a name selects
    // its key, runs chosen (when given) and then the query.
    ChoicePair addPair(const QString &label, const QString &caption, const QString &names,
                       const QString &keys, std::function<void()> chosen = {});
    // Builds the rest of the window and opens it: the remembered period, the name lists
    // (loadChoices), the state list and the first query.
    void finish();

    // Fills the window's name lists; false once it has shown a failure (no query then). Without
    // lists of its own a window has the storeroom list of its look.
    virtual bool loadChoices();
    // Puts the window's choices into the filter; false when a list has nothing to choose from.
    virtual bool completeFilter(stock::VoucherFilter *filter) const;
    virtual LineGrid lineGrid() const = 0;
    // Forgets the lines kept for the print.
    virtual void forgetLines() = 0;
    // Reads and keeps the voucher's lines and gives the grid's rows (the last one their totals) and
    // the count of lines; the status as the read gives it.
    virtual QString readLines(const QString &key, QVector<QStringList> *rows, int *count) = 0;
    // Merges cells once the rows are shown.
    virtual void spanLines(QTableWidget *grid, const QVector<QStringList> &rows, int count);
    virtual VoidRule voidRule() const { return {}; }
    // The type's workbook of the current voucher with its kept lines.
    virtual report::WorkbookFill workbook(const PrintHead &head) const = 0;

    // The current row's field of the listing; "" without a current row.
    QString current(const QString &field) const;
    void runQuery();

private:
    void open();
    void showLines();
    void voidCurrent();
    void printCurrent();

    const Look look_;
    ChoicePair rooms_; // the look's storeroom list
    QGridLayout *grid_ = nullptr;
    QHBoxLayout *filters_ = nullptr;
    QLineEdit *number_ = nullptr;
    QComboBox *state_ = nullptr;
    QDateEdit *startDate_ = nullptr, *endDate_ = nullptr;
    QTimeEdit *startTime_ = nullptr, *endTime_ = nullptr;
    QTableView *list_ = nullptr;
    platform::RecordSetModel *model_ = nullptr;
    QTableWidget *lines_ = nullptr;
    QLabel *listCount_ = nullptr, *lineCount_ = nullptr, *busy_ = nullptr;
    QProgressBar *progress_ = nullptr;
    report::ExportDisplay *exports_ = nullptr; // the print, off the interface thread
};

// A query window whose lines are the plain voucher lines (商品名称 … 辅助数量 with their totals row).
class VoucherLinesQueryWindow : public VoucherQueryWindow {
protected:
    using VoucherQueryWindow::VoucherQueryWindow;
    LineGrid lineGrid() const override;
    void forgetLines() override { lines_.clear(); }
    QString readLines(const QString &key, QVector<QStringList> *rows, int *count) override;
    // The print of the current voucher under type: the head, the names its listing has and the
    // kept lines.
    VoucherPrint printOf(const PrintHead &head, const QString &type) const;

    QVector<stock::VoucherLine> lines_; // the current voucher's, for the print
};

} // namespace lumora::storekeeper
