#pragma once
// The result grid of a report (MSFlexGrid1): one caption row (headed by a row of group captions where
// the layout groups its columns), the result rows in the statement's order, a subtotal row after each group
// of each group level (innermost first, as the groups close) and a "合计：" row. A report describes its
// columns (ReportColumn) and its levels (GroupLevel) and the grid does the rest: captions, widths (the twips
// given at least, and wide enough for every text shown), alignment, merging, and the totals, which are sums
// taken in fixed point (a NULL counts as 0) or, for a column that declares it, computed from the group's sums
// of other columns. A number cell shows its value rounded to its kind's scale, and adds the value as the row
// carries it (up to six decimals): a row may carry a figure unrounded (price × quantity), and each subtotal
// and total is the exact sum rounded once. The grid shows a result row's cells where they stand in the result
// it was filled from and keeps only its subtotal and total rows of its own; it reads each cell's typed value
// (the number in fixed point, a rank's position) and writes its text from it when the cell is painted or
// read, so that a total never reads a shown text back. The export reads every cell's own text; a
// merged cell shows its text at the top of its span.
#include "db/decimal.h"
#include "db/recordset.h"
#include "report/reportrun.h"
#include "report/workbook.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QTableView>
#include <QVector>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lumora::report {

// Rank: a text the report's own module gives per row ("第1名"); its typed value is the row's position
// in the result. A rank is never totalled.
enum class ColumnKind { Text, Money, Quantity, Rate, Date, Rank };

struct ReportColumn;

// The sums of one group (or of every row, for the "合计：" row) that a computed total reads.
class GroupSums {
public:
    // Result rows of the group.
    int rows() const { return rows_; }
    // The sum of the grid column showing field (readable values only; 0 for a field not shown or
    // not a number kind), rounded once to the fixed-point type asked for.
    db::Money money(const QString &field) const;
    db::Quantity quantity(const QString &field) const;
    // The exact sum of grid column c: its rows' values as they carry them, not as they show them.
    db::UnitCost exact(int column) const;
    // The grid column showing field, -1 for none.
    int column(const QString &field) const;

private:
    friend class ReportGridModel;
    const QVector<ReportColumn> *columns_ = nullptr;
    const std::int64_t *sums_ = nullptr;
    int rows_ = 0;
};

// The two alignments of the grid's cells: texts and dates stand left, figures right.
inline constexpr Qt::Alignment kLeftAligned = Qt::AlignLeft | Qt::AlignVCenter;
inline constexpr Qt::Alignment kRightAligned = Qt::AlignRight | Qt::AlignVCenter;

struct ReportColumn {
    QString field;   // the result's column; a computed column names none and gives value
    QString caption; // the caption row's text
    int twips = 1200;
    ColumnKind kind = ColumnKind::Text;
    bool merge = false; // equal texts of neighbouring result rows show once
    // Shown in the subtotal and "合计：" rows (number kinds only): the column's sum, or totalValue when
    // given. A Rate column is never added up: without totalValue its total cells stay empty.
    bool total = false;
    Qt::Alignment alignment = kLeftAligned;
    QString nullText; // what a NULL shows
    // A number kind shown with exactly this many decimals in every row ("#0.00" is 2), its subtotals
    // and totals too; -1: the shortest text of the value ("12.5", "3").
    int decimals = -1;
    // A computed value from the set standing on the row (when given, field is not read).
    std::function<QVariant(const db::RecordSet &)> value;
    // A quantity in the rows' own units: the result fields naming a row's unit (one, or the least and
    // the greatest unit of a row that folds lines). A subtotal or total shows the column's sum only
    // when every row under it names one and the same unit; where units mix, or a row names none, it
    // stays empty.
    QStringList unitFields;
    // A total that is not a sum (a rate as a ratio of sums, an average): computed from the group's sums
    // and shown as the column's kind shows a value (NULL as nullText).
    std::function<QVariant(const GroupSums &)> totalValue;
    // The text colour of the column's cell in a result row, from the set standing on the row; an
    // invalid colour (or none given) is the grid's standard. Subtotal and total rows keep the standard.
    std::function<QColor(const db::RecordSet &)> colour;

    // The options of a column, each chained after its maker below and answering the column:
    // MoneyColumn("dejine", "金额", 1200).nullAs("0").fixed(2).
    ReportColumn merged(bool on = true) &&;      // equal neighbouring texts show once
    ReportColumn nullAs(const QString &text) &&; // a NULL shows text
    ReportColumn totalled(bool on = true) &&;    // the subtotal and total rows show the sum, or none
    ReportColumn fixed(int decimals) &&;         // every row, subtotal and total with these decimals
    ReportColumn aligned(Qt::Alignment alignment) &&;
    ReportColumn inUnits(const QStringList &fields) &&; // a quantity in the rows' own units
    // A total that is not a sum (the column totals): see totalValue.
    ReportColumn totalledAs(std::function<QVariant(const GroupSums &)> value) &&;
    // The text of each row from the set standing on it, in place of the field's (see value).
    ReportColumn computedBy(std::function<QVariant(const db::RecordSet &)> valueOf) &&;
};

// The makers of a column: field, caption and width, the kind and its alignment (text, date and rank
// left, a number right), a money or quantity column summed into the "小计：" and "合计：" rows; a NULL
// shows nothing. Anything else is an option chained after the maker.
ReportColumn TextColumn(const QString &field, const QString &caption, int twips);
ReportColumn DateColumn(const QString &field, const QString &caption, int twips);
ReportColumn MoneyColumn(const QString &field, const QString &caption, int twips);
ReportColumn QuantityColumn(const QString &field, const QString &caption, int twips);
ReportColumn RateColumn(const QString &field, const QString &caption, int twips); // never summed
// A rank column: its text is the field the report's own module fills ("第1名", "倒数第2名").
ReportColumn RankColumn(const QString &field, const QString &caption, int twips);
// A column that reads no field: its text is value of the row, right-aligned; never totalled.
ReportColumn ComputedColumn(const QString &caption, int twips,
                            std::function<QVariant(const db::RecordSet &)> value);

// A computed total: numerator's sum × factor ÷ denominator's sum, at the scale of the column's kind.
// A zero denominator gives NULL, which the column shows as its nullText.
std::function<QVariant(const GroupSums &)> RatioOfSums(const QString &numerator, const QString &denominator,
                                                       int factor = 1);

// Cell colours: red where the row's flag field is true (a warning row), and the ranked name's colour
// by the row's rank text: green for a top rank ("第1名"), red for a bottom rank ("倒数第1名").
inline const QColor kWarningColour{255, 0, 0};
inline const QColor kTopRankColour{0, 255, 0};
inline const QColor kBottomRankColour{255, 0, 0};
std::function<QColor(const db::RecordSet &)> RedWhen(const QString &flagField);
std::function<QColor(const db::RecordSet &)> RankColour(const QString &rankField);

// One level of groups: a change of field's value (or of any outer level's) closes the group with a
// subtotal row carrying caption in captionColumn and the group's totals in the columns that total.
// The columns of mergeColumns show once over each group's rows (inner subtotal rows included, its
// own subtotal row not); an inner level's subtotal row repeats the outer levels' merge columns.
struct GroupLevel {
    QString field;
    QString caption = QStringLiteral("小计：");
    int captionColumn = 0;
    QVector<int> mergeColumns;
};

// A caption over neighbouring columns, first to last (grid columns, from 0): the grid's heading then
// stands in two rows, the group's caption across its columns above their own captions, and the caption
// of a column in no group down both rows.
struct ColumnGroup {
    QString caption;
    int first = 0;
    int last = 0;
};

struct GridLayout {
    QVector<ReportColumn> columns;
    // The groups of columns under a caption of their own, left to right; none: one caption row.
    QVector<ColumnGroup> groups;
    // The group levels, outermost first; none: no subtotal row.
    QVector<GroupLevel> levels;
    bool totalRow = true;
    // An empty result shows its total row with "0" in the summed columns rather than nothing.
    bool zeroTotalsWhenEmpty = false;
    // An empty result shows one subtotal row per level (innermost first, as the groups close), with
    // its caption and empty totals, above the total row; without it an empty result has no subtotal.
    bool subtotalsWhenEmpty = false;
    // Those subtotal rows show "0" in the summed columns, as zeroTotalsWhenEmpty's total row does.
    bool zeroSubtotalsWhenEmpty = false;
    QString totalCaption = QStringLiteral("合计：");
    // An empty row under the total row, counted in "共 N 条" as a row below the captions.
    bool blankRowBelowTotal = false;
    // "共 N 条" counts the result rows only, not the subtotal and total rows.
    bool countResultRowsOnly = false;
};

// The workbook's group levels of a layout: each level's caption and merge columns, as the grid merges.
std::vector<WorkbookGroupLevel> WorkbookGroupLevels(const GridLayout &layout);

enum class RowKind { Caption, Data, Subtotal, Total };

// A cell's typed value: a number kind's value in units of its scale, a rank's position; absent for a
// NULL, a text, a date and a number that could not be read.
struct CellValue {
    std::int64_t units = 0;
    bool known = false;
};
inline constexpr std::int64_t kUnknown = INT64_MIN; // how the grid stores a value not known

// Between two slices of a grid's fill, with the share of the result rows written (0 to 100): the
// window's events may run here. Answers false to stop the fill; the grid then shows its captions alone
// (when it is still there: an answer of false is the last touch of the grid, whose form may be gone).
using FillYield = std::function<bool(int percent)>;

// How the grid keeps its rows (ReportGridModel, and a GridSnapshot of them): a result row as its place
// in the set the grid was filled from, whose cells are read where they stand when the row is shown or
// read (the set is shared, never copied, and never changes); a subtotal or total row in stores of the
// grid's own, compactly: a number or rank cell as its value (formatted when shown), a text cell as its
// place in one list of the grid's texts, and a cell whose text its value does not give (a caption in a
// number column) with its text beside.
struct GridStores {
    QVector<ReportColumn> columns;
    db::RecordSet source;
    QVector<int> fields; // per column: the source's field it shows, -1 for none
    // Per row (the caption row not counted): its row in source, or -1 - k for the grid's own row k.
    QVector<int> rowOf;
    // The own rows' cells, row-major, columns wide: a number or rank cell's CellValue::units (kUnknown
    // when not known), a text or date cell's place in texts.
    QVector<std::int64_t> own;
    QVector<QString> texts;         // every text of the own rows once; texts[0] is the empty text
    QHash<qsizetype, int> ownTexts; // by cell of own: the place in texts of a text its value does not show
    QVector<RowKind> kinds;

    int rows() const { return static_cast<int>(kinds.size()); }
    // As ReportGridModel::cell and ReportGridModel::value.
    QString cell(int row, int column) const;
    CellValue value(int row, int column) const;
};

// The cells of a grid's rows as they stood when it was taken (ReportGridModel::snapshot), in their
// order then: taken in constant time, as the grid shares its stores and never writes into a shared
// one (a fill puts new ones in their place), and read on any thread while the grid fills anew.
class GridSnapshot {
public:
    // Rows of the model (the caption row not counted) and columns.
    int rows() const { return stores_.rows(); }
    int columns() const { return static_cast<int>(stores_.columns.size()); }
    // As ReportGridModel::cell.
    QString cell(int row, int column) const { return stores_.cell(row, column); }

private:
    friend class ReportGridModel;
    GridStores stores_;
};

// The grid's rows over the set it was filled from: its result rows shown where they stand in the set,
// its subtotal and total rows of its own (GridStores). The model keeps the set until its next fill or
// clear: a fill lets it go with the rows' stores, on a worker when they are big (report::LetGoOnWorker),
// a clear hands them to its caller.
class ReportGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ReportGridModel(QObject *parent = nullptr);
    ~ReportGridModel() override;

    // Rebuilds every row over rows, read once from the first to the last, and keeps rows.
    void fill(const GridLayout &layout, const db::RecordSet &rows);
    // No row under layout; the rows it showed are handed to the caller, to let go where it chooses.
    UnshownRows clearTakingRows(const GridLayout &layout);
    // The same fill in steps: beginFill, then fillSome until it answers true (each call takes up to
    // rows result rows), then endFill, which shows the new rows in place of the old ones in one reset,
    // and takeMerges. The model shows its old rows until endFill. Between endFill and takeMerges no cell
    // is merged.
    void beginFill(const GridLayout &layout, const db::RecordSet &rows);
    bool fillSome(int rows);
    int fillPercent() const; // of the fill begun
    void endFill();
    void takeMerges();

    const GridLayout &layout() const { return layout_; }
    int dataRows() const { return dataRows_; }
    // The rows' cells as they stand now, which a later fill leaves as they are.
    GridSnapshot snapshot() const;
    // Row i of the model (the caption row not counted).
    QString cell(int row, int column) const { return cells_.cell(row, column); }
    CellValue value(int row, int column) const { return cells_.value(row, column); }
    RowKind kind(int row) const { return cells_.kinds.value(row, RowKind::Data); }
    // Rows of the model (caption row not counted) a merged cell covers from its top row, 1 when not
    // merged, 0 for a cell that a merge above covers.
    int mergedRows(int row, int column) const;
    // A result cell's text colour (invalid: the grid's standard).
    QColor colour(int row, int column) const;
    // Whether any cell of the column is merged or may be.
    bool merges(int column) const { return column >= 0 && column < runs_.size() && !runs_[column].isEmpty(); }
    // The rows whose texts decide the column's width, in order: the first and the last 200 and every
    // row whose text is longer than all above it (platform::FittedColumnWidth measures no others).
    const QVector<int> &widthRows(int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Filling;
    // Gives up the rows' stores (to be put anew).
    UnshownRows takeRows();
    GridLayout layout_;
    GridStores cells_;
    QVector<int> levelOf_;       // per row: a subtotal row's level, -1 otherwise
    QVector<QRgb> colours_;      // per row and column when a column colours its cells: 0 for the standard
    QVector<QVector<int>> runs_; // per column (empty when it never merges), per row as mergedRows
    // The runs of the columns that merge equal neighbouring texts, as the fill took them (empty for a
    // column it did not), until takeMerges takes them over.
    QVector<QVector<int>> filledRuns_;
    QVector<QVector<int>> widthRows_;
    int dataRows_ = 0;
    std::unique_ptr<Filling> filling_;
};

// The grid as a view: its caption row (a header that measures each caption once per text) over the
// model's rows.
class ReportGrid : public QTableView {
    Q_OBJECT
public:
    explicit ReportGrid(QWidget *parent = nullptr);

    // Shows rows under layout: captions, widths, the rows, subtotals, the total and the merges. With a
    // yield, the fill is cut into slices of some 30 ms and yield runs between them, the grid showing its
    // captions alone until the rows are in; false when yield stopped it.
    bool fill(const GridLayout &layout, const db::RecordSet &rows, const FillYield &yield = {});
    // Captions and widths only, no row.
    void clear(const GridLayout &layout);
    // As clear, the rows it showed handed to the caller, to let go where it chooses (a run lets them
    // go on its worker before it reads), rather than on a worker of their own.
    UnshownRows clearTakingRows(const GridLayout &layout);

    // As the grid is shown: row 0 is the caption row, rows() counts it too.
    int rows() const { return model_->rowCount() + 1; }
    int columns() const { return model_->columnCount(); }
    QString text(int row, int column) const;
    QColor colour(int row, int column) const { return row <= 0 ? QColor() : model_->colour(row - 1, column); }
    RowKind kind(int row) const { return row == 0 ? RowKind::Caption : model_->kind(row - 1); }
    // Result rows only (no caption, subtotal or total row).
    int dataRowCount() const { return model_->dataRows(); }
    // The N of "共 N 条": every row below the caption row (result, subtotal and total rows), but for a
    // total row without a caption, which is a blank row under a list rather than a total; the result
    // rows alone under a layout that counts them only.
    int countedRows() const;
    CellValue value(int row, int column) const {
        return row <= 0 ? CellValue() : model_->value(row - 1, column);
    }
    const GridLayout &layout() const { return model_->layout(); }
    ReportGridModel *gridModel() const { return model_; }

private:
    bool applyLayout(const GridLayout &layout, const FillYield &yield = {});
    bool applyMerges(const FillYield &yield = {});
    ReportGridModel *model_;
};

} // namespace lumora::report
