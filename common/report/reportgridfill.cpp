// The report grid's fill (ReportGridModel::Filling): the result rows read once, from the first to
// the last, into the model's compact stores, each cell's value read in fixed point, the running sums
// of every open group closed into its subtotal row and the total row, and the rows that decide the
// columns' widths measured as they come; then taken over by the model in one reset.
#include "report/reportgrid.h"

#include "db/decimal.h"
#include "report/gridcells.h"

#include <algorithm>
#include <climits>
#include <numeric>
#include <utility>

namespace lumora::report {

namespace {

// Money's integer digits, the widest; the kind's own limit is checked on the shown value.
constexpr int kSumDigits = 12;

// A value read at kSumScale that its kind shows as it is (most values): its typed value, with the
// value at kSumScale in *exact; not known for any other, which Read reads as the kind reads it.
template <class T> CellValue ReadExact(std::optional<std::int64_t> fine, std::int64_t *exact) {
    constexpr std::int64_t step = db::decimal::Pow10(kSumScale - T::kScale);
    if (!fine || *fine % step != 0)
        return {};
    const T shown = T::FromUnits(*fine / step);
    if (!shown.fits())
        return {};
    *exact = *fine;
    return {shown.units(), true};
}

// A number kind's value read once: its typed value and, when text is given, its text, and in *exact
// the value at kSumScale (left alone when it is not known). A value exact at the kind's scale is read
// once, at kSumScale.
template <class T> CellValue Read(const QVariant &value, QString *text, std::int64_t *exact) {
    constexpr std::int64_t step = db::decimal::Pow10(kSumScale - T::kScale);
    const auto fine = db::decimal::UnitsOfValue(value, kSumScale, kSumDigits);
    if (const CellValue typed = ReadExact<T>(fine, exact); typed.known) {
        if (text)
            *text = T::FromUnits(typed.units).text();
        return typed;
    }
    const auto v = T::FromValue(value);
    if (!v) {
        if (text)
            *text = value.toString();
        return {};
    }
    if (text)
        *text = v->text();
    *exact = fine ? *fine : v->units() * step;
    return {v->units(), true};
}

std::int64_t Stored(CellValue value) {
    return value.known ? value.units : kUnknown;
}

// A cell's typed value, and its text when text is given (a number kind's as ReadCell writes it).
CellValue ReadNumber(const ReportColumn &column, const QVariant &value, QString *text, std::int64_t *exact);

CellValue ReadCell(const ReportColumn &column, const QVariant &value, QString &text,
                   std::int64_t *exact = nullptr) {
    const CellValue typed = ReadNumber(column, value, &text, exact);
    if (typed.known && column.decimals >= 0 && IsNumber(column.kind))
        text = db::decimal::FixedText(typed.units, ScaleOf(column.kind), column.decimals);
    return typed;
}

CellValue ReadNumber(const ReportColumn &column, const QVariant &value, QString *text, std::int64_t *exact) {
    std::int64_t ignored = 0;
    if (!exact)
        exact = &ignored;
    if (value.isNull()) {
        if (text)
            *text = column.nullText;
        return {};
    }
    switch (column.kind) {
    case ColumnKind::Money:
        return Read<db::Money>(value, text, exact);
    case ColumnKind::Quantity:
        return Read<db::Quantity>(value, text, exact);
    case ColumnKind::Rate:
        return Read<db::Rate>(value, text, exact);
    default:
        if (text)
            *text = value.toString();
        return {};
    }
}

// A decimal's units of 10^-scale at kSumScale, as UnitsOfValue reads the decimal's text; nullopt
// for a decimal finer than kSumScale or of more integer digits than kSumDigits, which ReadNumber reads.
std::optional<std::int64_t> DecimalUnits(std::int64_t units, int scale) {
    if (scale < 0 || scale > kSumScale)
        return std::nullopt;
    const std::int64_t limit = db::decimal::Pow10(kSumDigits + scale);
    if (units >= limit || units <= -limit)
        return std::nullopt;
    return units * db::decimal::Pow10(kSumScale - scale);
}

// A real, a decimal or a text of the source as ReadNumber reads it, when its kind shows it as it is
// (most amounts); not known otherwise (and for any other field), and then ReadNumber reads it. A text
// is read as UnitsOfValue reads a text, by ParseUnits, without a QVariant made for it.
CellValue ReadFigure(ColumnKind kind, const db::RecordSet::Field &field, std::int64_t *exact) {
    using Field = db::RecordSet::Field;
    std::optional<std::int64_t> fine;
    if (field.kind == Field::Real)
        fine = db::decimal::UnitsOfReal(field.real, kSumScale, kSumDigits);
    else if (field.kind == Field::Decimal)
        fine = DecimalUnits(field.units, field.scale);
    else if (field.kind == Field::Text)
        fine = db::decimal::ParseUnits(*field.text, kSumScale, kSumDigits);
    else
        return {};
    switch (kind) {
    case ColumnKind::Money:
        return ReadExact<db::Money>(fine, exact);
    case ColumnKind::Quantity:
        return ReadExact<db::Quantity>(fine, exact);
    case ColumnKind::Rate:
        return ReadExact<db::Rate>(fine, exact);
    default:
        return {};
    }
}

constexpr int kMeasuredEnds = 200; // as platform::FittedColumnWidth measures the ends of a column

// A column's texts are looked up among those kept while at least one in kRepeats of its first kTrial
// look-ups found one.
constexpr int kTrial = 4096, kRepeats = 16;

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

// A fill under way: the rows written so far and the running sums, taken over by the model at its end.
struct ReportGridModel::Filling {
    GridLayout layout;
    db::RecordSet source, walker;
    int width = 0, count = 0, next = 0;
    bool closed = false;
    // A set of few rows, whose grid rows are all measured: its texts are kept as they come, none
    // looked up (the source's places tell a text of the set met again), and every column's measured
    // rows are one list of every row, made at the end.
    bool few = false;
    // Per column: the field it reads (-1 for none) and how it keeps its cells; for a big fill, its
    // longest text measured, the last text of a result row and its place (neighbouring rows often
    // share it), and the texts looked up among those kept and those found there (a column whose
    // texts hardly repeat, a line's key, keeps its texts without the look-up once its first rows
    // show it).
    struct Column {
        int field = -1;
        Kept kept = Kept::Text;
        qsizetype longest = -1;
        QString lastText;
        int lastPlace = 0, lookedUp = 0, found = 0;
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
    // What the model takes over.
    QVector<std::int64_t> held;
    QVector<QString> texts{QString()};
    QHash<QString, int> textAt; // every text of texts but the empty one, by its place
    QHash<qsizetype, int> ownTexts;
    QVector<RowKind> kinds;
    QVector<int> levelOf;
    QVector<QRgb> colours;
    QVector<QVector<int>> widthRows;
    // The row being written: the place of its first cell in held, and its cells there.
    qsizetype rowAt = 0;
    std::int64_t *cells = nullptr;
    // By a text's place in the source, its place in texts (-1 until met) and its length: a text met
    // again is neither read, compared nor looked up.
    struct Met {
        int place = -1;
        int size = 0;
    };
    std::vector<Met> sourcePlace;
    // The fields a row reads, the columns' then the levels', and a row's fields read so.
    std::vector<int> rowColumns;
    std::vector<db::RecordSet::Field> row;

    Filling(const GridLayout &l, const db::RecordSet &rows);
    int place(const QString &text);
    int placeInColumn(int c, const QString &text);
    void measure(int c, qsizetype size);
    void measureUnits(int c, std::int64_t units);
    // The next grid row's cells (and its colours, the standard), written in place.
    void beginRow();
    // A cell of a subtotal or total row (or any slow path): its typed value and its text.
    void put(int c, std::int64_t stored, const QString &text);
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
    for (int c = 0; c < width; ++c) {
        const ReportColumn &column = layoutColumns[c];
        if (!column.value && !column.field.isEmpty())
            columns[c].field = source.fieldIndex(column.field);
        columns[c].kept = KeptOf(column.kind);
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
    held.reserve(rowsAhead * width);
    // Room for the texts of each text column's trial, so that the look-ups do not grow the table.
    if (few)
        texts.reserve(rowsAhead * width + 1);
    else
        textAt.reserve(qsizetype(std::min(count, kTrial)) *
                       std::count_if(columns.begin(), columns.end(),
                                     [](const Column &c) { return c.kept == Kept::Text; }));
    kinds.reserve(rowsAhead);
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
    // The first kMeasuredEnds rows of a big set are measured, and its texts looked up while they
    // repeat (a few rows' are all measured and kept as they come).
    if (!few) {
        widthRows = QVector<QVector<int>>(width);
        for (QVector<int> &measured : widthRows)
            measured.reserve(kMeasuredEnds);
    }
    sourcePlace.assign(std::size_t(source.textPlaces()), Met());
    rowColumns.reserve(std::size_t(width + depth));
    for (const Column &column : columns)
        rowColumns.push_back(column.field);
    for (const Key &key : keys)
        rowColumns.push_back(key.field);
    row.resize(rowColumns.size());
}

int ReportGridModel::Filling::place(const QString &text) {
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

int ReportGridModel::Filling::placeInColumn(int c, const QString &text) {
    if (few)
        return place(text);
    Column &column = columns[c];
    if (text.size() == column.lastText.size() && text == column.lastText)
        return column.lastPlace;
    column.lastText = text;
    if (column.lookedUp >= kTrial && column.found * kRepeats < column.lookedUp) {
        texts << text;
        return column.lastPlace = static_cast<int>(texts.size()) - 1;
    }
    ++column.lookedUp;
    const qsizetype before = texts.size();
    column.lastPlace = place(text);
    if (texts.size() == before)
        ++column.found;
    return column.lastPlace;
}

// The rows FittedColumnWidth would measure, but for the last ones, taken at the end.
void ReportGridModel::Filling::measure(int c, qsizetype size) {
    if (few)
        return;
    const int at = static_cast<int>(kinds.size());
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

void ReportGridModel::Filling::beginRow() {
    rowAt = held.size();
    held.resize(rowAt + width);
    if (coloured)
        colours.resize(rowAt + width); // 0: the standard
    cells = held.data() + rowAt;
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
        ownTexts.insert(rowAt + c, place(text));
    measure(c, text.size());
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
    beginRow();
    // The outer levels' merge columns repeat the row above (none for a level 0 row or no merges).
    const char *repeated = repeats.empty() ? nullptr : repeats.data() + std::size_t(level) * width;
    const std::int64_t *above = rowAt >= width ? cells - width : nullptr;
    for (int c = 0; c < width; ++c) {
        const ReportColumn &column = layoutColumns[c];
        if (c == captionColumn) {
            put(c, kUnknown, caption);
        } else if (repeated && repeated[c] && above) {
            cells[c] = above[c];
            qsizetype size = 0;
            if (const auto own = ownTexts.constFind(rowAt - width + c); own != ownTexts.constEnd()) {
                ownTexts.insert(rowAt + c, *own);
                size = texts[*own].size();
            } else if (columns[c].kept == Kept::Text) {
                size = texts[cells[c]].size();
            } else {
                size = cells[c] == kUnknown ? column.nullText.size() : UnitsTextSize(column, cells[c]);
            }
            measure(c, size);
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
        kinds << RowKind::Subtotal;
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
            outer[c] += inner[c];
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
    beginRow();
    for (int c = 0; c < width; ++c) {
        const ReportColumn &column = layoutColumns[c];
        const Kept kept = columns[c].kept;
        const Field &f = row[std::size_t(c)];
        const bool plain = !column.value;
        std::int64_t exact = 0;
        CellValue typed;
        if (plain && f.kind == Field::Text && kept == Kept::Text) {
            // Most text cells: a text met before is neither compared nor looked up again.
            Met &met = sourcePlace[std::size_t(f.place)];
            if (met.place < 0)
                met = {placeInColumn(c, *f.text), static_cast<int>(f.text->size())};
            cells[c] = met.place;
            measure(c, met.size);
        } else if (plain && kept == Kept::Number && (typed = ReadFigure(column.kind, f, &exact)).known) {
            open[c] += exact;
            cells[c] = typed.units;
            measureUnits(c, typed.units);
        } else {
            const QVariant value = !plain                  ? column.value(walker)
                                   : f.kind == Field::Null ? QVariant()
                                                           : source.value(r, columns[c].field);
            switch (kept) {
            case Kept::Text: {
                const QString shown = value.isNull() ? column.nullText : value.toString();
                cells[c] = placeInColumn(c, shown);
                measure(c, shown.size());
                break;
            }
            case Kept::Rank:
                put(c, r, value.isNull() ? column.nullText : value.toString());
                break;
            case Kept::Number:
                typed = ReadNumber(column, value, nullptr, &exact);
                if (typed.known) {
                    open[c] += exact;
                    cells[c] = typed.units;
                    measureUnits(c, typed.units);
                } else {
                    put(c, kUnknown, value.isNull() ? column.nullText : value.toString());
                }
                break;
            }
        }
        if (coloured && column.colour) {
            const QColor colour = column.colour(walker);
            colours[rowAt + c] = colour.isValid() ? colour.rgba() : QRgb(0);
        }
    }
    ++sumRows[openLevel];
    kinds << RowKind::Data;
    levelOf << -1;
}

void ReportGridModel::Filling::close() {
    if (depth > 0 && (count > 0 || layout.subtotalsWhenEmpty))
        closeLevels(0, count == 0 && !layout.zeroSubtotalsWhenEmpty);
    if (layout.totalRow) {
        sumRow(layout.totalCaption, 0, depth, count == 0 && !layout.zeroTotalsWhenEmpty);
        kinds << RowKind::Total;
        levelOf << -1;
    }
    // The last rows of every column are measured, whatever their length (a small set's rows are all
    // measured already); a few rows' columns share the one list of every row.
    const int rows = static_cast<int>(kinds.size());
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

void ReportGridModel::clear(const GridLayout &layout) {
    beginResetModel();
    filling_.reset();
    layout_ = layout;
    // New stores, never cleared in place: a snapshot may share the old ones.
    slots_ = {};
    texts_ = {QString()};
    ownTexts_ = {};
    colours_ = {};
    kinds_ = {};
    levelOf_ = {};
    runs_ = QVector<QVector<int>>(layout_.columns.size());
    widthRows_ = QVector<QVector<int>>(layout_.columns.size());
    dataRows_ = 0;
    endResetModel();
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
    layout_ = std::move(f.layout);
    slots_ = std::move(f.held);
    texts_ = std::move(f.texts);
    ownTexts_ = std::move(f.ownTexts);
    kinds_ = std::move(f.kinds);
    levelOf_ = std::move(f.levelOf);
    colours_ = std::move(f.colours);
    widthRows_ = std::move(f.widthRows);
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
