// The report grid's fill (ReportGridModel::Filling): the result rows read once, from the first to
// the last, each row kept as its place in the set, each number read in fixed point into the running
// sums of every open group, closed into its subtotal row and the total row (the grid's own rows), and
// the rows that decide the columns' widths measured as they come; then taken over by the model in one
// reset.
#include "report/reportgrid.h"

#include "db/decimal.h"
#include "report/gridcells.h"
#include "report/reportrun.h"

#include <algorithm>
#include <climits>
#include <numeric>
#include <utility>
#include <vector>

namespace lumora::report {

namespace {

std::int64_t Stored(CellValue value) {
    return value.known ? value.units : kUnknown;
}

constexpr int kMeasuredEnds = 200; // as platform::FittedColumnWidth measures the ends of a column

int Digits(std::uint64_t v) {
    int n = 1;
    for (; v >= 10; v /= 10)
        ++n;
    return n;
}

// The length of UnitsText(column, units), without writing it.
qsizetype UnitsTextSize(const ReportColumn &column, std::int64_t units) {
    int scale = ScaleOf(column.kind);
    const int decimals = column.decimals;
    if (decimals >= 0 && decimals < scale) {
        units = db::decimal::DivideRounded(units, db::decimal::Pow10(scale - decimals),
                                           db::RoundMode::HalfAwayFromZero);
        scale = decimals;
    }
    const bool negative = units < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    const auto unit = static_cast<std::uint64_t>(db::decimal::Pow10(scale));
    const qsizetype whole = (negative ? 1 : 0) + Digits(magnitude / unit);
    if (decimals >= 0)
        return whole + (scale > 0 ? 1 + scale : 0) + std::max(0, decimals - scale);
    std::uint64_t fraction = magnitude % unit;
    if (scale == 0 || fraction == 0)
        return whole;
    int kept = scale;
    for (; fraction % 10 == 0; fraction /= 10)
        --kept;
    return whole + 1 + kept;
}

} // namespace

// A fill under way: the rows taken so far and the running sums, taken over by the model at its end.
struct ReportGridModel::Filling {
    GridLayout layout;
    db::RecordSet source, walker;
    int width = 0, count = 0, next = 0;
    bool closed = false;
    // A set of few rows, whose grid rows are all measured: its own rows' texts are kept as they come,
    // none looked up, and every column's measured rows are one list of every row, made at the end.
    bool few = false;
    // Per column: the field it reads (-1 for none), how it keeps its cells and, for a big fill, its
    // longest text measured.
    struct Column {
        int field = -1;
        Kept kept = Kept::Text;
        qsizetype longest = -1;
        std::int64_t sumLimit = 0; // SumLimit of its kind
    };
    std::vector<Column> columns;
    // Per level: the field of its key, the last row's key and its place in the source (-1 when it
    // was no text): a key met again is neither read nor compared.
    struct Key {
        int field = -1;
        qsizetype place = -1;
        QString text;
    };
    std::vector<Key> keys;
    int depth = 0;
    bool coloured = false, computed = false, anyUnits = false;
    // sums[k * width + c]: the open group's sum of level k in column c, every row's at k == depth;
    // sumRows[k] its rows.
    std::vector<std::int64_t> sums;
    std::vector<int> sumRows;
    // repeats[k * width + c]: whether a subtotal row of level k (the total row at depth) repeats column c
    // of the row above, a merge column of an outer level; empty when no row repeats one.
    std::vector<char> repeats;
    // For a column in its rows' units: the unit of each open group's rows, and whether they mix.
    QVector<QVector<int>> unitIndex;
    QVector<QVector<QString>> units;
    QVector<QVector<bool>> mixed;
    // What the model takes over: the stores (their set and fields, the rows' places, the own rows'
    // cells and texts), the rows' levels and colours, the measured rows.
    GridStores stores;
    QHash<QString, int> textAt; // every text of stores.texts but the empty one, by its place
    QVector<int> levelOf;
    QVector<QRgb> colours;
    QVector<QVector<int>> widthRows;
    // The own row being written: its number among the own rows, the place of its first cell in
    // stores.own, and its cells there.
    int ownRows = 0;
    qsizetype rowAt = 0;
    std::int64_t *cells = nullptr;
    // By a text's place in the source, its length (-1 until met): a text met again is not measured.
    std::vector<int> sizeAt;
    // The last real measured in a text column and its text's length.
    struct {
        double value = 0;
        int size = -1;
    } lastReal;
    // The fields a row reads, the columns' then the levels', and a row's fields read so.
    std::vector<int> rowColumns;
    std::vector<db::RecordSet::Field> row;
    // The runs of each column that merges equal neighbouring texts (and no level merges), taken as the
    // rows come, their fields read once for the widths and the runs (-1: the column takes none).
    std::vector<int> mergedAt;
    std::vector<MergeRuns> runs;
    QVector<QVector<int>> mergeRuns;

    Filling(const GridLayout &l, const db::RecordSet &rows);
    int place(const QString &text);
    void measure(int c, qsizetype size);
    void measureUnits(int c, std::int64_t units);
    int rowsTaken() const { return static_cast<int>(stores.kinds.size()); }
    // The next own row's cells (and its colours, the standard), written in place.
    void beginOwnRow();
    // A cell of a subtotal or total row: its typed value and its text.
    void put(int c, std::int64_t stored, const QString &text);
    // A cell of a subtotal row that repeats the cell above it, of the row at (taken before).
    void repeat(int c, int at);
    void takeUnit(int outer, int c, const QString &unit, bool unitsMix, bool first);
    void sumRow(const QString &caption, int captionColumn, int level, bool empty);
    void closeLevels(int level, bool empty);
    void addRow(int r);
    void close();
};

ReportGridModel::Filling::Filling(const GridLayout &l, const db::RecordSet &rows) : layout(l), source(rows) {
    // Read through const references: the layout shares its columns and levels with the caller's.
    const auto &layoutColumns = std::as_const(layout.columns);
    const auto &levels = std::as_const(layout.levels);
    width = static_cast<int>(layoutColumns.size());
    count = source.recordCount();
    depth = static_cast<int>(levels.size());
    columns.resize(std::size_t(width));
    stores.columns = layout.columns;
    stores.source = source;
    stores.fields = QVector<int>(width, -1);
    stores.texts = {QString()};
    for (int c = 0; c < width; ++c) {
        const ReportColumn &column = layoutColumns[c];
        if (!column.value && !column.field.isEmpty())
            columns[c].field = source.fieldIndex(column.field);
        columns[c].kept = KeptOf(column.kind);
        columns[c].sumLimit = SumLimit(column.kind);
        stores.fields[c] = columns[c].field;
    }
    keys.resize(std::size_t(depth));
    for (int k = 0; k < depth; ++k)
        keys[k].field = source.fieldIndex(levels[k].field);
    // At most a subtotal row per level after each result row, and the total row.
    few = qint64(count + 1) * (depth + 1) <= kMeasuredEnds;
    coloured = std::any_of(layoutColumns.begin(), layoutColumns.end(),
                           [](const ReportColumn &c) { return bool(c.colour); });
    computed = coloured || std::any_of(layoutColumns.begin(), layoutColumns.end(),
                                       [](const ReportColumn &c) { return bool(c.value); });
    // A copy is walked, so the caller's set keeps its position.
    if (computed)
        walker = source;
    // The rows of a few are known at most; a big fill's grow past its result rows only where it has
    // groups.
    const qsizetype rowsAhead = few ? qsizetype(count + 1) * (depth + 1) : qsizetype(count) + 2;
    if (coloured)
        colours.reserve(rowsAhead * width);
    stores.rowOf.reserve(rowsAhead);
    stores.kinds.reserve(rowsAhead);
    levelOf.reserve(rowsAhead);
    sums.assign(std::size_t(depth + 1) * width, 0);
    sumRows.assign(std::size_t(depth + 1), 0);
    for (int k = 1; k <= depth; ++k)
        for (int j = 0; j < k; ++j)
            for (int c : levels[j].mergeColumns)
                if (c >= 0 && c < width) {
                    if (repeats.empty())
                        repeats.assign(std::size_t(depth + 1) * width, 0);
                    repeats[std::size_t(k) * width + c] = 1;
                }
    // The units of open groups only where a column reads them.
    for (int c = 0; c < width; ++c)
        for (const QString &u : layoutColumns[c].unitFields) {
            if (unitIndex.isEmpty())
                unitIndex = QVector<QVector<int>>(width);
            unitIndex[c] << source.fieldIndex(u);
        }
    anyUnits = !unitIndex.isEmpty();
    if (anyUnits) {
        units = QVector<QVector<QString>>(depth + 1, QVector<QString>(width));
        mixed = QVector<QVector<bool>>(depth + 1, QVector<bool>(width, false));
    }
    // The first kMeasuredEnds rows of a big set are measured (a few rows' are all measured).
    if (!few) {
        widthRows = QVector<QVector<int>>(width);
        for (QVector<int> &measured : widthRows)
            measured.reserve(kMeasuredEnds);
    }
    sizeAt.assign(std::size_t(source.textPlaces()), -1);
    mergedAt.assign(std::size_t(width), -1);
    for (int c = 0; c < width; ++c) {
        const auto inLevel = [c](const GroupLevel &level) { return level.mergeColumns.contains(c); };
        if (layoutColumns[c].merge && std::none_of(levels.begin(), levels.end(), inLevel)) {
            mergedAt[std::size_t(c)] = static_cast<int>(runs.size());
            runs.emplace_back().reserve(rowsAhead);
        }
    }
    rowColumns.reserve(std::size_t(width + depth));
    for (const Column &column : columns)
        rowColumns.push_back(column.field);
    for (const Key &key : keys)
        rowColumns.push_back(key.field);
    row.resize(rowColumns.size());
}

int ReportGridModel::Filling::place(const QString &text) {
    QVector<QString> &texts = stores.texts;
    if (text.isEmpty())
        return 0;
    if (few) {
        texts << text;
        return static_cast<int>(texts.size()) - 1;
    }
    // One look-up: a text not met yet is entered, then given its place.
    const qsizetype before = textAt.size();
    int &p = textAt[text];
    if (textAt.size() != before) {
        p = static_cast<int>(texts.size());
        texts << text;
    }
    return p;
}

// The rows FittedColumnWidth would measure, but for the last ones, taken at the end.
void ReportGridModel::Filling::measure(int c, qsizetype size) {
    if (few)
        return;
    const int at = rowsTaken();
    Column &column = columns[c];
    if (at < kMeasuredEnds || size > column.longest) {
        widthRows[c] << at;
        column.longest = std::max(column.longest, size);
    }
}

void ReportGridModel::Filling::measureUnits(int c, std::int64_t units) {
    if (!few)
        measure(c, UnitsTextSize(layout.columns.at(c), units));
}

void ReportGridModel::Filling::beginOwnRow() {
    for (MergeRuns &column : runs)
        column.addOther();
    rowAt = stores.own.size();
    stores.rowOf << -1 - ownRows++;
    stores.own.resize(rowAt + width);
    if (coloured)
        colours.resize(colours.size() + width); // 0: the standard
    cells = stores.own.data() + rowAt;
}

void ReportGridModel::Filling::put(int c, std::int64_t stored, const QString &text) {
    const ReportColumn &column = layout.columns.at(c); // read, the columns not copied
    if (columns[c].kept == Kept::Text) {
        cells[c] = place(text);
        measure(c, text.size());
        return;
    }
    cells[c] = stored;
    const bool shown = columns[c].kept == Kept::Number &&
                       (stored == kUnknown ? text == column.nullText
                                           : text.size() == UnitsTextSize(column, stored) &&
                                                 text == UnitsText(column, stored));
    if (!shown)
        stores.ownTexts.insert(rowAt + c, place(text));
    measure(c, text.size());
}

void ReportGridModel::Filling::repeat(int c, int at) {
    const ReportColumn &column = layout.columns.at(c);
    if (const int r = stores.rowOf[at]; r >= 0) {
        // A result row: its cell as it shows, kept as the grid's own.
        const int field = columns[c].field;
        const db::RecordSet::Field f = source.field(r, field);
        const QString text = ResultText(column, source, field, r, f);
        std::int64_t exact = 0;
        const std::int64_t stored = columns[c].kept == Kept::Rank ? std::int64_t(r)
                                    : columns[c].kept == Kept::Number
                                        ? Stored(ResultNumber(column, source, field, r, f, &exact))
                                        : kUnknown;
        put(c, stored, text);
        return;
    }
    const qsizetype from = qsizetype(-1 - stores.rowOf[at]) * width + c;
    cells[c] = stores.own[from];
    qsizetype size = 0;
    if (const auto own = stores.ownTexts.constFind(from); own != stores.ownTexts.constEnd()) {
        stores.ownTexts.insert(rowAt + c, *own);
        size = stores.texts[*own].size();
    } else if (columns[c].kept == Kept::Text) {
        size = stores.texts[cells[c]].size();
    } else {
        size = cells[c] == kUnknown ? column.nullText.size() : UnitsTextSize(column, cells[c]);
    }
    measure(c, size);
}

void ReportGridModel::Filling::takeUnit(int outer, int c, const QString &unit, bool unitsMix, bool first) {
    if (first)
        units[outer][c] = unit;
    else if (unit != units[outer][c])
        mixed[outer][c] = true;
    if (unitsMix)
        mixed[outer][c] = true;
}

void ReportGridModel::Filling::sumRow(const QString &caption, int captionColumn, int level, bool empty) {
    const auto &layoutColumns = std::as_const(layout.columns);
    GroupSums group;
    group.columns_ = &layout.columns;
    group.sums_ = sums.data() + std::size_t(level) * width;
    group.rows_ = sumRows[level];
    // The outer levels' merge columns repeat the row above (none for a level 0 row or no merges).
    const char *repeated = repeats.empty() ? nullptr : repeats.data() + std::size_t(level) * width;
    const int above = rowsTaken() - 1;
    beginOwnRow();
    for (int c = 0; c < width; ++c) {
        const ReportColumn &column = layoutColumns[c];
        if (c == captionColumn) {
            put(c, kUnknown, caption);
        } else if (repeated && repeated[c] && above >= 0) {
            repeat(c, above);
        } else if (empty || !column.total || !IsNumber(column.kind) || (anyUnits && mixed[level][c])) {
            if (columns[c].kept == Kept::Text) {
                cells[c] = 0; // the empty text
                measure(c, 0);
            } else {
                put(c, kUnknown, QString());
            }
        } else if (column.totalValue) {
            QString text;
            const std::int64_t stored = Stored(ReadCell(column, column.totalValue(group), text));
            put(c, stored, text);
        } else if (column.kind == ColumnKind::Rate) {
            put(c, kUnknown, QString()); // a rate is never added up
        } else if (group.sums_[c] == kBeyondSum) {
            put(c, kUnknown, BeyondSumText(column));
        } else {
            const std::int64_t units = Rescale(group.sums_[c], kSumScale, ScaleOf(column.kind));
            cells[c] = units;
            measureUnits(c, units);
        }
    }
}

// Closes the groups of levels from (innermost) down to level, each with its subtotal row, and adds
// their sums to the level outside. An empty group (of an empty result) shows no totals.
void ReportGridModel::Filling::closeLevels(int level, bool empty) {
    const auto &levels = std::as_const(layout.levels);
    for (int k = depth - 1; k >= level; --k) {
        sumRow(levels[k].caption, levels[k].captionColumn, k, empty);
        stores.kinds << RowKind::Subtotal;
        levelOf << k;
        const int outside = k == 0 ? depth : k - 1;
        for (int c = 0; anyUnits && c < width; ++c) {
            if (!unitIndex[c].isEmpty() && sumRows[k] > 0)
                takeUnit(outside, c, units[k][c], mixed[k][c], sumRows[outside] == 0);
            units[k][c].clear();
            mixed[k][c] = false;
        }
        std::int64_t *inner = sums.data() + std::size_t(k) * width,
                     *outer = sums.data() + std::size_t(outside) * width;
        for (int c = 0; c < width; ++c) {
            AddToSum(outer[c], inner[c], columns[c].sumLimit);
            inner[c] = 0;
        }
        sumRows[outside] += sumRows[k];
        sumRows[k] = 0;
    }
}

void ReportGridModel::Filling::addRow(int r) {
    using Field = db::RecordSet::Field;
    const auto &layoutColumns = std::as_const(layout.columns);
    // The row's fields, read at once without a QVariant; the others are read as values below.
    source.fields(r, rowColumns.data(), static_cast<int>(rowColumns.size()), row.data());
    if (depth > 0) {
        int changed = depth;
        for (int k = 0; k < depth; ++k) {
            Key &key = keys[k];
            const Field &f = row[std::size_t(width + k)];
            const bool text = f.kind == Field::Text;
            if (text && f.place == key.place && r > 0)
                continue; // the key of the row above
            QString now = text ? *f.text : source.value(r, key.field).toString();
            if (changed == depth && r > 0 && now != key.text)
                changed = k;
            key.text = std::move(now);
            key.place = text ? f.place : -1;
        }
        if (changed < depth)
            closeLevels(changed, false);
    }
    if (computed)
        walker.moveTo(r);
    // A result row adds to the innermost open group (to every row's sums when there are no groups).
    const int openLevel = depth > 0 ? depth - 1 : 0;
    std::int64_t *open = sums.data() + std::size_t(openLevel) * width;
    for (int c = 0; anyUnits && c < width; ++c) {
        const QVector<int> &fieldsOfUnit = unitIndex[c];
        if (fieldsOfUnit.isEmpty())
            continue;
        const QString unit = source.value(r, fieldsOfUnit[0]).toString();
        bool unitsMix = fieldsOfUnit[0] < 0 || unit.isEmpty(); // a row without a unit shares none
        for (int i = 1; i < fieldsOfUnit.size(); ++i)
            unitsMix = unitsMix || fieldsOfUnit[i] < 0 || source.value(r, fieldsOfUnit[i]).toString() != unit;
        takeUnit(openLevel, c, unit, unitsMix, sumRows[openLevel] == 0);
    }
    // The row is its place in the set; its cells are read for the sums and the widths only.
    const qsizetype colourAt = colours.size();
    if (coloured)
        colours.resize(colourAt + width); // 0: the standard
    for (int c = 0; c < width; ++c) {
        const ReportColumn &column = layoutColumns[c];
        const Kept kept = columns[c].kept;
        const Field &f = row[std::size_t(c)];
        const bool plain = !column.value;
        std::int64_t exact = 0;
        CellValue typed;
        if (plain && f.kind == Field::Text && kept != Kept::Number) {
            // Most text cells: a text met before is not measured again.
            int &size = sizeAt[std::size_t(f.place)];
            if (size < 0)
                size = static_cast<int>(f.text->size());
            measure(c, size);
        } else if (plain && f.kind == Field::Real && kept != Kept::Number) {
            // A real in a text column, as the set gives it; a row's amounts are often one.
            if (!few) {
                if (f.real != lastReal.value || lastReal.size < 0)
                    lastReal = {f.real, static_cast<int>(db::decimal::RealTextLength(f.real))};
                measure(c, lastReal.size);
            }
        } else if (plain && kept == Kept::Number && (typed = ReadFigure(column.kind, f, &exact)).known) {
            AddToSum(open[c], exact, columns[c].sumLimit);
            measureUnits(c, typed.units);
        } else {
            const QVariant value =
                !plain ? column.value(walker) : ResultValue(column, source, columns[c].field, r, f);
            if (kept == Kept::Number && (typed = ReadNumber(column, value, nullptr, &exact)).known) {
                AddToSum(open[c], exact, columns[c].sumLimit);
                measureUnits(c, typed.units);
            } else {
                measure(c, (value.isNull() ? column.nullText : value.toString()).size());
            }
        }
        if (coloured && column.colour) {
            const QColor colour = column.colour(walker);
            colours[colourAt + c] = colour.isValid() ? colour.rgba() : QRgb(0);
        }
        if (const int merged = mergedAt[std::size_t(c)]; merged >= 0)
            runs[std::size_t(merged)].addResult(CompareCell(column, source, columns[c].field, r, f), column);
    }
    ++sumRows[openLevel];
    stores.rowOf << r;
    stores.kinds << RowKind::Data;
    levelOf << -1;
}

void ReportGridModel::Filling::close() {
    if (depth > 0 && (count > 0 || layout.subtotalsWhenEmpty))
        closeLevels(0, count == 0 && !layout.zeroSubtotalsWhenEmpty);
    if (layout.totalRow) {
        sumRow(layout.totalCaption, 0, depth, count == 0 && !layout.zeroTotalsWhenEmpty);
        stores.kinds << RowKind::Total;
        levelOf << -1;
    }
    if (layout.blankRowBelowTotal) { // a row of no text, closing the grid as the total row does
        sumRow(QString(), 0, depth, true);
        stores.kinds << RowKind::Total;
        levelOf << -1;
    }
    mergeRuns = QVector<QVector<int>>(width);
    for (int c = 0; c < width; ++c)
        if (const int merged = mergedAt[std::size_t(c)]; merged >= 0)
            mergeRuns[c] = runs[std::size_t(merged)].take();
    // The last rows of every column are measured, whatever their length (a small set's rows are all
    // measured already); a few rows' columns share the one list of every row.
    const int rows = rowsTaken();
    if (few) {
        QVector<int> every(rows);
        std::iota(every.begin(), every.end(), 0);
        widthRows = QVector<QVector<int>>(width, every);
        closed = true;
        return;
    }
    const int firstOfEnd = std::max(0, rows - kMeasuredEnds);
    for (QVector<int> &measured : widthRows) {
        if (rows <= kMeasuredEnds && measured.size() == rows)
            continue;
        while (!measured.isEmpty() && measured.constLast() >= firstOfEnd)
            measured.removeLast();
        for (int r = firstOfEnd; r < rows; ++r)
            measured << r;
    }
    closed = true;
}

ReportGridModel::ReportGridModel(QObject *parent) : QAbstractTableModel(parent) {}

ReportGridModel::~ReportGridModel() = default;

namespace {

// What a grid held of its rows once another fill or a clear takes their place.
struct HeldRows {
    GridStores cells;
    QVector<int> levelOf;
    QVector<QRgb> colours;
    QVector<QVector<int>> runs, widthRows, filledRuns;
};

} // namespace

UnshownRows ReportGridModel::takeRows() {
    // Never cleared in place, a snapshot may share them: the stores are given up whole, with their set
    // (which the form that ran it may still hold: whichever lets it go last frees it).
    const qint64 cells = qint64(cells_.rows()) * cells_.columns.size();
    UnshownRows rows;
    rows.add(
        std::make_shared<HeldRows>(HeldRows{std::move(cells_), std::move(levelOf_), std::move(colours_),
                                            std::move(runs_), std::move(widthRows_), std::move(filledRuns_)}),
        cells);
    cells_ = {};
    levelOf_ = {};
    colours_ = {};
    runs_ = {};
    widthRows_ = {};
    filledRuns_ = {};
    return rows;
}

UnshownRows ReportGridModel::clearTakingRows(const GridLayout &layout) {
    beginResetModel();
    filling_.reset();
    UnshownRows rows = takeRows();
    layout_ = layout;
    cells_.columns = layout_.columns;
    cells_.fields = QVector<int>(layout_.columns.size(), -1);
    cells_.texts = {QString()};
    runs_ = QVector<QVector<int>>(layout_.columns.size());
    widthRows_ = QVector<QVector<int>>(layout_.columns.size());
    dataRows_ = 0;
    endResetModel();
    return rows;
}

void ReportGridModel::beginFill(const GridLayout &layout, const db::RecordSet &rows) {
    filling_ = std::make_unique<Filling>(layout, rows);
}

bool ReportGridModel::fillSome(int rows) {
    Filling &f = *filling_;
    const int end = rows >= f.count - f.next ? f.count : f.next + rows;
    for (; f.next < end; ++f.next)
        f.addRow(f.next);
    if (f.next < f.count)
        return false;
    if (!f.closed)
        f.close();
    return true;
}

int ReportGridModel::fillPercent() const {
    return filling_ && filling_->count > 0 ? int(qint64(filling_->next) * 100 / filling_->count) : 100;
}

void ReportGridModel::endFill() {
    while (!fillSome(INT_MAX)) {
    }
    beginResetModel();
    Filling &f = *filling_;
    LetGoOnWorker(takeRows());
    layout_ = std::move(f.layout);
    cells_ = std::move(f.stores);
    levelOf_ = std::move(f.levelOf);
    colours_ = std::move(f.colours);
    widthRows_ = std::move(f.widthRows);
    filledRuns_ = std::move(f.mergeRuns);
    dataRows_ = f.count;
    filling_.reset();
    runs_ = QVector<QVector<int>>(layout_.columns.size()); // no merge until takeMerges
    endResetModel();
}

void ReportGridModel::fill(const GridLayout &layout, const db::RecordSet &rows) {
    beginFill(layout, rows);
    endFill();
    takeMerges();
}

} // namespace lumora::report
