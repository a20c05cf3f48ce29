#pragma once
// The result grid of a report (MSFlexGrid1): one caption row, the result rows in the statement's
// order, a "小计：" row after each group when the report breaks on a group field, and a "合计：" row.
// A report describes its columns (ReportColumn) and the grid does the rest: captions, widths in
// twips, alignment, merging of equal neighbouring texts in the columns that merge, and the sums,
// which are taken in fixed point (a NULL counts as 0). The export reads every cell's own text.
#include "db/recordset.h"

#include <QAbstractTableModel>
#include <QTableView>
#include <QVector>
#include <functional>

namespace lumora::report {

enum class ColumnKind { Text, Money, Quantity, Rate, Date };

struct ReportColumn {
    QString field;   // the result's column; a computed column names none and gives value
    QString caption; // the caption row's text
    int twips = 1200;
    ColumnKind kind = ColumnKind::Text;
    bool merge = false; // equal texts of neighbouring result rows show once
    bool total = false; // summed into the "小计：" and "合计：" rows (number kinds only)
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QString nullText; // what a NULL shows
    // A computed value from the set standing on the row (when given, field is not read).
    std::function<QVariant(const db::RecordSet &)> value;
};

// The common columns: text (merged with its equal neighbours when merge is set), and money, right
// aligned and summed into the "小计：" and "合计：" rows. A NULL shows nullText.
ReportColumn TextColumn(const QString &field, const QString &caption, int twips, bool merge = false,
                        const QString &nullText = QString());
ReportColumn MoneyColumn(const QString &field, const QString &caption, int twips,
                         const QString &nullText = QString());

struct GridLayout {
    QVector<ReportColumn> columns;
    // The result field whose change of value closes a group with a "小计：" row; none when empty.
    QString groupField;
    bool totalRow = true;
    // An empty result shows its total row with "0" in the summed columns rather than nothing.
    bool zeroTotalsWhenEmpty = false;
    QString subtotalCaption = QStringLiteral("小计：");
    QString totalCaption = QStringLiteral("合计：");
};

enum class RowKind { Caption, Data, Subtotal, Total };

// A number kind's value as the grid shows it: the shortest text of the fixed-point value ("12.5",
// "3"); a text, date or unreadable number as the database gave it; NULL as the column's nullText.
QString CellText(const ReportColumn &column, const QVariant &value);

class ReportGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ReportGridModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    // Rebuilds every row from rows, read once from the first to the last.
    void fill(const GridLayout &layout, const db::RecordSet &rows);
    void clear(const GridLayout &layout);

    const GridLayout &layout() const { return layout_; }
    int dataRows() const { return dataRows_; }
    // Row i of the model (the caption row not counted).
    const QString &cell(int row, int column) const;
    RowKind kind(int row) const { return kinds_.value(row, RowKind::Data); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    GridLayout layout_;
    QVector<QString> cells_; // row-major, columns() wide
    QVector<RowKind> kinds_;
    int dataRows_ = 0;
};

class ReportGrid : public QTableView {
    Q_OBJECT
public:
    explicit ReportGrid(QWidget *parent = nullptr);

    // Shows rows under layout: captions, widths, the rows, subtotals, the total and the merges.
    void fill(const GridLayout &layout, const db::RecordSet &rows);
    // Captions and widths only, no row.
    void clear(const GridLayout &layout);

    // As the grid is shown: row 0 is the caption row, rows() counts it too.
    int rows() const { return model_->rowCount() + 1; }
    int columns() const { return model_->columnCount(); }
    QString text(int row, int column) const;
    RowKind kind(int row) const { return row == 0 ? RowKind::Caption : model_->kind(row - 1); }
    // Result rows only (no caption, subtotal or total row): the N of "共 N 条".
    int dataRowCount() const { return model_->dataRows(); }
    // The rows a merged cell covers from its top row (1 when it is not merged), 0 for a cell that a
    // merge above covers. Row 0 is the caption row.
    int mergedRows(int row, int column) const;
    const GridLayout &layout() const { return model_->layout(); }
    ReportGridModel *gridModel() const { return model_; }

private:
    void applyLayout(const GridLayout &layout);
    void applyMerges();
    ReportGridModel *model_;
    QVector<QVector<int>> merges_; // per column, per model row: the run length at its top, 0 inside
};

} // namespace lumora::report
