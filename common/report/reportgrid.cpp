#include "report/reportgrid.h"

#include "db/decimal.h"
#include "platform/recordsetmodel.h"

#include <QHeaderView>
#include <algorithm>

namespace lumora::report {

ReportColumn TextColumn(const QString &field, const QString &caption, int twips, bool merge,
                        const QString &nullText) {
    ReportColumn c;
    c.field = field;
    c.caption = caption;
    c.twips = twips;
    c.merge = merge;
    c.nullText = nullText;
    return c;
}

ReportColumn MoneyColumn(const QString &field, const QString &caption, int twips, const QString &nullText) {
    ReportColumn c = TextColumn(field, caption, twips, false, nullText);
    c.kind = ColumnKind::Money;
    c.total = true;
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return c;
}

ReportColumn RankColumn(const QString &field, const QString &caption, int twips) {
    ReportColumn c = TextColumn(field, caption, twips);
    c.kind = ColumnKind::Rank;
    return c;
}

QVector<GroupLevel> GridLayout::groupLevels() const {
    if (!levels.isEmpty() || groupField.isEmpty())
        return levels;
    GroupLevel level;
    level.field = groupField;
    level.caption = subtotalCaption;
    return {level};
}

std::vector<WorkbookGroupLevel> WorkbookGroupLevels(const GridLayout &layout) {
    std::vector<WorkbookGroupLevel> out;
    for (const GroupLevel &level : layout.groupLevels()) {
        WorkbookGroupLevel w;
        w.captionColumn = level.captionColumn + 1;
        w.caption = level.caption;
        for (int c : level.mergeColumns)
            w.mergeColumns.push_back(c + 1);
        out.push_back(std::move(w));
    }
    return out;
}

namespace {

bool IsNumber(ColumnKind kind) {
    return kind == ColumnKind::Money || kind == ColumnKind::Quantity || kind == ColumnKind::Rate;
}

int ScaleOf(ColumnKind kind) {
    switch (kind) {
    case ColumnKind::Money:
        return db::Money::kScale;
    case ColumnKind::Quantity:
        return db::Quantity::kScale;
    case ColumnKind::Rate:
        return db::Rate::kScale;
    default:
        return 0;
    }
}

// The scale the sums are taken at, finer than any column's: a row may carry its figure unrounded
// (price × quantity), shows it rounded to its column's scale, and adds it exactly; each subtotal and
// total is rounded once. Rows that carry figures at their column's scale add up as they show.
constexpr int kSumScale = db::UnitCost::kScale;

// A number kind's value read once: its typed value and its text, and in *exact the value at kSumScale
// (left alone when it is not known). A value exact at the kind's scale is read once, at kSumScale.
template <class T> CellValue Read(const QVariant &value, QString &text, std::int64_t *exact) {
    constexpr std::int64_t step = db::decimal::Pow10(kSumScale - T::kScale);
    // Money's integer digits, the widest; the kind's own limit is checked on the shown value.
    const auto fine = db::decimal::UnitsOfValue(value, kSumScale, 12);
    if (fine && *fine % step == 0) {
        const T shown = T::FromUnits(*fine / step);
        if (shown.fits()) {
            text = shown.text();
            *exact = *fine;
            return {shown.units(), true};
        }
    }
    const auto v = T::FromValue(value);
    if (!v) {
        text = value.toString();
        return {};
    }
    text = v->text();
    *exact = fine ? *fine : v->units() * step;
    return {v->units(), true};
}

std::int64_t Stored(CellValue value) {
    return value.known ? value.units : kUnknown;
}

CellValue ReadNumber(const ReportColumn &column, const QVariant &value, QString &text, std::int64_t *exact);

CellValue ReadCell(const ReportColumn &column, const QVariant &value, QString &text,
                   std::int64_t *exact = nullptr) {
    const CellValue typed = ReadNumber(column, value, text, exact);
    if (typed.known && column.decimals >= 0 && IsNumber(column.kind))
        text = db::decimal::FixedText(typed.units, ScaleOf(column.kind), column.decimals);
    return typed;
}

CellValue ReadNumber(const ReportColumn &column, const QVariant &value, QString &text, std::int64_t *exact) {
    std::int64_t ignored = 0;
    if (!exact)
        exact = &ignored;
    if (value.isNull()) {
        text = column.nullText;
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
        text = value.toString();
        return {};
    }
}

QString UnitsText(const ReportColumn &column, std::int64_t units) {
    if (column.decimals >= 0)
        return db::decimal::FixedText(units, ScaleOf(column.kind), column.decimals);
    return db::decimal::ShortText(units, ScaleOf(column.kind));
}

// Units at one scale brought to another, rounded half away from zero.
std::int64_t Rescale(std::int64_t units, int from, int to) {
    if (to >= from)
        return units * db::decimal::Pow10(to - from);
    return db::decimal::DivideRounded(units, db::decimal::Pow10(from - to), db::RoundMode::HalfAwayFromZero);
}

} // namespace

int GroupSums::column(const QString &field) const {
    if (!columns_)
        return -1;
    for (int c = 0; c < columns_->size(); ++c)
        if ((*columns_)[c].field == field)
            return c;
    return -1;
}

db::UnitCost GroupSums::exact(int c) const {
    return db::UnitCost::FromUnits(columns_ && sums_ && c >= 0 && c < columns_->size() ? sums_[c] : 0);
}

std::int64_t GroupSums::units(int c) const {
    return Rescale(exact(c).units(), kSumScale, scale(c));
}

int GroupSums::scale(int c) const {
    return columns_ && c >= 0 && c < columns_->size() ? ScaleOf((*columns_)[c].kind) : 0;
}

db::Money GroupSums::money(const QString &field) const {
    return exact(column(field)).as<db::Money>();
}

db::Quantity GroupSums::quantity(const QString &field) const {
    return exact(column(field)).as<db::Quantity>();
}

std::function<QVariant(const GroupSums &)> RatioOfSums(const QString &numerator, const QString &denominator,
                                                       int factor) {
    return [numerator, denominator, factor](const GroupSums &sums) -> QVariant {
        const int n = sums.column(numerator), d = sums.column(denominator);
        if (n < 0 || d < 0)
            return {};
        // To six decimals; the column's kind rounds it to its own scale when it shows it.
        const auto ratio = db::Divide<db::UnitCost>(sums.exact(n) * factor, sums.exact(d));
        return ratio ? ratio->bound() : QVariant();
    };
}

std::function<QVariant(const GroupSums &)> SumPerRow(const QString &field) {
    return [field](const GroupSums &sums) -> QVariant {
        const int c = sums.column(field);
        if (c < 0)
            return {};
        const auto average = db::Divide<db::UnitCost>(sums.exact(c), db::Quantity::Whole(sums.rows()));
        return average ? average->bound() : QVariant();
    };
}

QString CellText(const ReportColumn &column, const QVariant &value) {
    QString text;
    ReadCell(column, value, text);
    return text;
}

std::function<QColor(const db::RecordSet &)> RedWhen(const QString &flagField) {
    return [flagField](const db::RecordSet &row) {
        return row.value(flagField).toBool() ? kWarningColour : QColor();
    };
}

std::function<QColor(const db::RecordSet &)> RankColour(const QString &rankField) {
    return [rankField](const db::RecordSet &row) {
        const QString rank = row.value(rankField).toString();
        if (rank.isEmpty())
            return QColor();
        return rank.startsWith(QStringLiteral("倒数")) ? kBottomRankColour : kTopRankColour;
    };
}

void ReportGridModel::clear(const GridLayout &layout) {
    beginResetModel();
    layout_ = layout;
    cells_.clear();
    values_.clear();
    colours_.clear();
    kinds_.clear();
    levelOf_.clear();
    runs_ = QVector<QVector<int>>(layout_.columns.size());
    dataRows_ = 0;
    endResetModel();
}

void ReportGridModel::fill(const GridLayout &layout, const db::RecordSet &source) {
    beginResetModel();
    layout_ = layout;
    const auto &columns = layout_.columns;
    const int width = static_cast<int>(columns.size());
    const int count = source.recordCount();
    QVector<int> fields(width, -1);
    QVector<bool> summed(width, false);
    for (int c = 0; c < width; ++c) {
        if (!columns[c].value && !columns[c].field.isEmpty())
            fields[c] = source.fieldIndex(columns[c].field);
        summed[c] = IsNumber(columns[c].kind);
    }
    const QVector<GroupLevel> levels = layout_.groupLevels();
    const int depth = static_cast<int>(levels.size());
    QVector<int> levelFields(depth);
    for (int k = 0; k < depth; ++k)
        levelFields[k] = source.fieldIndex(levels[k].field);
    const bool coloured =
        std::any_of(columns.begin(), columns.end(), [](const ReportColumn &c) { return bool(c.colour); });
    const bool computed = coloured || std::any_of(columns.begin(), columns.end(),
                                                  [](const ReportColumn &c) { return bool(c.value); });

    cells_.clear();
    values_.clear();
    colours_.clear();
    kinds_.clear();
    levelOf_.clear();
    if (coloured)
        colours_.reserve(qsizetype(count + 2) * width);
    cells_.reserve(qsizetype(count + 2) * width);
    values_.reserve(qsizetype(count + 2) * width);
    kinds_.reserve(count + 2);
    levelOf_.reserve(count + 2);

    // sums[k] are the open group's sums of level k, sums[depth] every row's; rows likewise.
    QVector<QVector<std::int64_t>> sums(depth + 1, QVector<std::int64_t>(width, 0));
    QVector<int> sumRows(depth + 1, 0);
    // For a column in its rows' units: the unit of each open group's rows, and whether they mix.
    QVector<QVector<int>> unitIndex(width);
    bool anyUnits = false;
    for (int c = 0; c < width; ++c) {
        for (const QString &u : columns[c].unitFields)
            unitIndex[c] << source.fieldIndex(u);
        anyUnits = anyUnits || !unitIndex[c].isEmpty();
    }
    QVector<QVector<QString>> units(depth + 1, QVector<QString>(width));
    QVector<QVector<bool>> mixed(depth + 1, QVector<bool>(width, false));
    // A group of rows (its sums when level is given, else a row's) taking unit into outer's units.
    auto takeUnit = [&](int outer, int c, const QString &unit, bool unitsMix, bool first) {
        if (first)
            units[outer][c] = unit;
        else if (unit != units[outer][c])
            mixed[outer][c] = true;
        if (unitsMix)
            mixed[outer][c] = true;
    };
    QVector<QString> previous(depth);

    auto sumRow = [&](const QString &caption, int captionColumn, int level, bool empty) {
        GroupSums group;
        group.columns_ = &layout_.columns;
        group.sums_ = sums[level].constData();
        group.rows_ = sumRows[level];
        const qsizetype last = cells_.size() - width; // the row above, for the outer merge columns
        if (coloured)
            colours_.insert(colours_.size(), width, QRgb(0));
        QVector<bool> repeated(width, false);
        for (int j = 0; j < level && j < depth; ++j)
            for (int c : levels[j].mergeColumns)
                if (c >= 0 && c < width)
                    repeated[c] = true;
        for (int c = 0; c < width; ++c) {
            const ReportColumn &column = columns[c];
            if (c == captionColumn) {
                cells_ << caption;
                values_ << kUnknown;
            } else if (repeated[c] && last >= 0) {
                cells_ << QString(cells_[last + c]);
                values_ << values_[last + c];
            } else if (empty || !column.total || !IsNumber(column.kind) || mixed[level][c]) {
                cells_ << QString();
                values_ << kUnknown;
            } else if (column.totalValue) {
                QString text;
                values_ << Stored(ReadCell(column, column.totalValue(group), text));
                cells_ << text;
            } else if (column.kind == ColumnKind::Rate) {
                cells_ << QString(); // a rate is never added up
                values_ << kUnknown;
            } else {
                const std::int64_t units = Rescale(sums[level][c], kSumScale, ScaleOf(column.kind));
                cells_ << UnitsText(column, units);
                values_ << units;
            }
        }
    };
    // Closes the groups of levels from (innermost) down to level, each with its subtotal row, and adds
    // their sums to the level outside. An empty group (of an empty result) shows no totals.
    auto closeLevels = [&](int level, bool empty) {
        for (int k = depth - 1; k >= level; --k) {
            sumRow(levels[k].caption, levels[k].captionColumn, k, empty);
            kinds_ << RowKind::Subtotal;
            levelOf_ << k;
            const int outside = k == 0 ? depth : k - 1;
            for (int c = 0; anyUnits && c < width; ++c) {
                if (!unitIndex[c].isEmpty() && sumRows[k] > 0)
                    takeUnit(outside, c, units[k][c], mixed[k][c], sumRows[outside] == 0);
                units[k][c].clear();
                mixed[k][c] = false;
            }
            for (int c = 0; c < width; ++c) {
                sums[outside][c] += sums[k][c];
                sums[k][c] = 0;
            }
            sumRows[outside] += sumRows[k];
            sumRows[k] = 0;
        }
    };

    static const QVariant kNull;
    QVariant computedValue;
    // A copy is walked, so the caller's set keeps its position.
    db::RecordSet walker = computed ? source : db::RecordSet();
    const auto &rows = source.rows();
    QString text;
    for (int r = 0; r < count; ++r) {
        const QVariantList &row = rows[r];
        if (depth > 0) {
            int changed = depth;
            for (int k = 0; k < depth; ++k) {
                QString key = row.value(levelFields[k]).toString();
                if (changed == depth && r > 0 && key != previous[k])
                    changed = k;
                previous[k] = std::move(key);
            }
            if (changed < depth)
                closeLevels(changed, false);
        }
        if (computed)
            walker.moveTo(r);
        // A result row adds to the innermost open group (to every row's sums when there are no groups).
        const int openLevel = depth > 0 ? depth - 1 : 0;
        std::int64_t *open = sums[openLevel].data();
        for (int c = 0; anyUnits && c < width; ++c) {
            const QVector<int> &fieldsOfUnit = unitIndex[c];
            if (fieldsOfUnit.isEmpty())
                continue;
            const QString unit = row.value(fieldsOfUnit[0]).toString();
            bool unitsMix = fieldsOfUnit[0] < 0 || unit.isEmpty(); // a row without a unit shares none
            for (int i = 1; i < fieldsOfUnit.size(); ++i)
                unitsMix = unitsMix || fieldsOfUnit[i] < 0 || row.value(fieldsOfUnit[i]).toString() != unit;
            takeUnit(openLevel, c, unit, unitsMix, sumRows[openLevel] == 0);
        }
        for (int c = 0; c < width; ++c) {
            const ReportColumn &column = columns[c];
            const QVariant *value = &kNull;
            if (column.value) {
                computedValue = column.value(walker);
                value = &computedValue;
            } else if (fields[c] >= 0 && fields[c] < row.size()) {
                value = &row[fields[c]];
            }
            std::int64_t exact = 0;
            CellValue typed = ReadCell(column, *value, text, &exact);
            if (column.kind == ColumnKind::Rank)
                typed = {r, true};
            else if (summed[c] && typed.known)
                open[c] += exact;
            cells_ << std::move(text);
            values_ << Stored(typed);
            if (coloured) {
                const QColor colour = column.colour ? column.colour(walker) : QColor();
                colours_ << (colour.isValid() ? colour.rgba() : QRgb(0));
            }
        }
        ++sumRows[depth > 0 ? depth - 1 : 0];
        kinds_ << RowKind::Data;
        levelOf_ << -1;
    }
    if (depth > 0 && (count > 0 || layout_.subtotalsWhenEmpty))
        closeLevels(0, count == 0);
    if (layout_.totalRow) {
        sumRow(layout_.totalCaption, 0, depth, count == 0 && !layout_.zeroTotalsWhenEmpty);
        kinds_ << RowKind::Total;
        levelOf_ << -1;
    }
    dataRows_ = count;
    takeMerges();
    endResetModel();
}

// The merges: the merge columns of each level over each of its groups (its subtotal row not
// included), and equal neighbouring result texts in the other merging columns.
void ReportGridModel::takeMerges() {
    const auto &columns = layout_.columns;
    const int width = static_cast<int>(columns.size());
    const int count = rowCount();
    const QVector<GroupLevel> levels = layout_.groupLevels();
    runs_ = QVector<QVector<int>>(width);
    auto mark = [&](int column, int top, int end) {
        QVector<int> &runs = runs_[column];
        if (runs.isEmpty())
            runs.fill(1, count);
        if (end - top < 2)
            return;
        runs[top] = end - top;
        for (int i = top + 1; i < end; ++i)
            runs[i] = 0;
    };
    QVector<bool> byLevel(width, false);
    for (int k = 0; k < levels.size(); ++k) {
        const QVector<int> &merged = levels[k].mergeColumns;
        if (merged.isEmpty())
            continue;
        int top = 0;
        for (int r = 0; r < count; ++r) {
            const RowKind rowKind = kinds_[r];
            // A subtotal of this level or an outer one, or the total, ends the group.
            const bool ends = rowKind == RowKind::Total || (rowKind == RowKind::Subtotal && levelOf_[r] <= k);
            if (!ends)
                continue;
            for (int c : merged)
                if (c >= 0 && c < width) {
                    byLevel[c] = true;
                    mark(c, top, r);
                }
            top = r + 1;
        }
        for (int c : merged)
            if (c >= 0 && c < width) {
                byLevel[c] = true;
                mark(c, top, count);
            }
    }
    for (int c = 0; c < width; ++c) {
        if (!columns[c].merge || byLevel[c])
            continue;
        mark(c, 0, 0);
        int top = 0;
        // A run: neighbouring result rows of one equal, non-empty text; other rows break it.
        for (int r = 1; r <= count; ++r) {
            const bool joins = r < count && kinds_[r] == RowKind::Data && kinds_[top] == RowKind::Data &&
                               !cell(r, c).isEmpty() && cell(r, c) == cell(top, c);
            if (joins)
                continue;
            mark(c, top, r);
            top = r;
        }
    }
}

void ReportGridModel::sortRows(int column, Qt::SortOrder order) {
    const int width = columnCount();
    if (column < 0 || column >= width)
        return;
    beginResetModel();
    const ColumnKind kind = layout_.columns[column].kind;
    const bool typed = IsNumber(kind) || kind == ColumnKind::Rank;
    const int count = rowCount();
    QVector<int> place(count);
    for (int r = 0; r < count; ++r)
        place[r] = r;
    auto less = [&](int a, int b) {
        if (typed) {
            // An unknown value (a NULL) is the least, before every number.
            return values_[qsizetype(a) * width + column] < values_[qsizetype(b) * width + column];
        }
        return cells_[qsizetype(a) * width + column] < cells_[qsizetype(b) * width + column];
    };
    for (int r = 0; r < count;) {
        if (kinds_[r] != RowKind::Data) {
            ++r;
            continue;
        }
        int end = r;
        while (end < count && kinds_[end] == RowKind::Data)
            ++end;
        if (order == Qt::AscendingOrder)
            std::stable_sort(place.begin() + r, place.begin() + end, less);
        else
            std::stable_sort(place.begin() + r, place.begin() + end,
                             [&](int a, int b) { return less(b, a); });
        r = end;
    }
    QVector<QString> cells;
    QVector<std::int64_t> values;
    cells.reserve(cells_.size());
    values.reserve(values_.size());
    for (int r = 0; r < count; ++r)
        for (int c = 0; c < width; ++c) {
            cells << std::move(cells_[qsizetype(place[r]) * width + c]);
            values << values_[qsizetype(place[r]) * width + c];
        }
    cells_ = std::move(cells);
    values_ = std::move(values);
    if (!colours_.isEmpty()) {
        QVector<QRgb> colours;
        colours.reserve(colours_.size());
        for (int r = 0; r < count; ++r)
            for (int c = 0; c < width; ++c)
                colours << colours_[qsizetype(place[r]) * width + c];
        colours_ = std::move(colours);
    }
    takeMerges();
    endResetModel();
}

const QString &ReportGridModel::cell(int row, int column) const {
    static const QString none;
    const int width = columnCount();
    if (row < 0 || column < 0 || column >= width || row >= rowCount())
        return none;
    return cells_[qsizetype(row) * width + column];
}

CellValue ReportGridModel::value(int row, int column) const {
    const int width = columnCount();
    if (row < 0 || column < 0 || column >= width || row >= rowCount())
        return {};
    const std::int64_t stored = values_[qsizetype(row) * width + column];
    return stored == kUnknown ? CellValue() : CellValue{stored, true};
}

QColor ReportGridModel::colour(int row, int column) const {
    const int width = columnCount();
    if (colours_.isEmpty() || row < 0 || column < 0 || column >= width || row >= rowCount())
        return {};
    const QRgb rgb = colours_[qsizetype(row) * width + column];
    return rgb == 0 ? QColor() : QColor::fromRgba(rgb);
}

int ReportGridModel::mergedRows(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return 0;
    const QVector<int> &runs = runs_[column];
    return runs.isEmpty() ? 1 : runs[row];
}

int ReportGridModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : static_cast<int>(kinds_.size());
}

int ReportGridModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : static_cast<int>(layout_.columns.size());
}

QVariant ReportGridModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return cell(index.row(), index.column());
    if (role == Qt::ForegroundRole) {
        const QColor c = colour(index.row(), index.column());
        return c.isValid() ? QVariant(c) : QVariant();
    }
    if (role == Qt::TextAlignmentRole) {
        const Qt::Alignment alignment = layout_.columns[index.column()].alignment;
        // A merged cell's text stands at the top of its span, where its rows begin.
        if (mergedRows(index.row(), index.column()) > 1)
            return QVariant::fromValue((alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
        return QVariant::fromValue(alignment);
    }
    return {};
}

QVariant ReportGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return layout_.columns[section].caption;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(layout_.columns[section].alignment);
    return {};
}

ReportGrid::ReportGrid(QWidget *parent) : QTableView(parent), model_(new ReportGridModel(this)) {
    setObjectName(QStringLiteral("MSFlexGrid1"));
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    setWordWrap(false);
}

// A column is as wide as its twips at least, and as wide as its caption and its widest text.
void ReportGrid::applyLayout(const GridLayout &layout) {
    const int rows = model_->rowCount();
    for (int c = 0; c < layout.columns.size(); ++c)
        setColumnWidth(c, platform::FittedColumnWidth(this, c,
                                                      layout.columns[c].twips / platform::kTwipsPerPixel,
                                                      rows, [this, c](int r) { return model_->cell(r, c); }));
}

void ReportGrid::clear(const GridLayout &layout) {
    clearSpans();
    model_->clear(layout);
    applyLayout(layout);
}

void ReportGrid::fill(const GridLayout &layout, const db::RecordSet &rows) {
    setUpdatesEnabled(false);
    clearSpans();
    model_->fill(layout, rows);
    applyLayout(layout);
    applyMerges();
    scrollToTop();
    setUpdatesEnabled(true);
}

void ReportGrid::sortRows(int column, Qt::SortOrder order) {
    setUpdatesEnabled(false);
    clearSpans();
    model_->sortRows(column, order);
    applyMerges();
    setUpdatesEnabled(true);
}

void ReportGrid::applyMerges() {
    const int count = model_->rowCount();
    for (int c = 0; c < model_->columnCount(); ++c)
        for (int r = 0; model_->merges(c) && r < count; ++r) {
            const int length = model_->mergedRows(r, c);
            if (length > 1) {
                setSpan(r, c, length, 1);
                r += length - 1;
            }
        }
}

QString ReportGrid::text(int row, int column) const {
    if (row == 0)
        return column >= 0 && column < columns() ? model_->layout().columns[column].caption : QString();
    return model_->cell(row - 1, column);
}

int ReportGrid::countedRows() const {
    const int count = model_->rowCount();
    if (layout().countResultRowsOnly)
        return model_->dataRows();
    const bool blankLast =
        count > 0 && model_->kind(count - 1) == RowKind::Total && layout().totalCaption.isEmpty();
    return blankLast ? count - 1 : count;
}

int ReportGrid::mergedRows(int row, int column) const {
    if (row == 0)
        return column >= 0 && column < columns() ? 1 : 0;
    return model_->mergedRows(row - 1, column);
}

} // namespace lumora::report
