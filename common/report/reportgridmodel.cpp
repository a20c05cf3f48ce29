// The report grid's rows once filled (ReportGridModel): the merges of each level's groups and of equal
// neighbouring texts, the sort of the result rows within their groups, each cell's text, typed value
// and colour as the view, the export and the print read them, and the snapshot a worker reads.
#include "report/reportgrid.h"

#include "report/gridcells.h"

#include <algorithm>
#include <utility>

namespace lumora::report {

bool ReportGridModel::textKept(int column) const {
    return KeptOf(layout_.columns[column].kind) == Kept::Text;
}

// Whether cells a and b (places in slots_) of column show one text, read without writing it where
// their values tell.
bool ReportGridModel::sameText(qsizetype a, qsizetype b, int column) const {
    if (textKept(column))
        // Most texts stand once in texts_; those of a column whose texts hardly repeat, and those of a
        // fill of few rows, may stand twice.
        return slots_[a] == slots_[b] || texts_[slots_[a]] == texts_[slots_[b]];
    const bool own = !ownTexts_.isEmpty() && (ownTexts_.contains(a) || ownTexts_.contains(b));
    if (!own && slots_[a] != kUnknown && slots_[b] != kUnknown) {
        if (slots_[a] == slots_[b])
            return true;
        // Two values show two texts, unless they are rounded to fewer decimals than their kind keeps.
        const ReportColumn &c = layout_.columns[column];
        if (c.decimals < 0 || c.decimals >= ScaleOf(c.kind))
            return false;
    }
    const qsizetype width = columnCount();
    return cell(int(a / width), column) == cell(int(b / width), column);
}

bool ReportGridModel::textEmpty(qsizetype at, int column) const {
    if (textKept(column))
        return slots_[at] == 0;
    if (const auto own = ownTexts_.constFind(at); own != ownTexts_.constEnd())
        return texts_[*own].isEmpty();
    return slots_[at] == kUnknown && layout_.columns[column].nullText.isEmpty();
}

// The merges: the merge columns of each level over each of its groups (its subtotal row not
// included), and equal neighbouring result texts in the other merging columns.
void ReportGridModel::takeMerges() {
    // The stores are read through const references: a snapshot may share them, and a write access
    // would copy them.
    const QVector<RowKind> &kinds = kinds_;
    const QVector<int> &levelOf = levelOf_;
    const auto &columns = layout_.columns;
    const int width = static_cast<int>(columns.size());
    const int count = rowCount();
    const QVector<GroupLevel> levels = layout_.levels;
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
            const RowKind rowKind = kinds[r];
            // A subtotal of this level or an outer one, or the total, ends the group.
            const bool ends = rowKind == RowKind::Total || (rowKind == RowKind::Subtotal && levelOf[r] <= k);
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
            const qsizetype at = qsizetype(r) * width + c, topAt = qsizetype(top) * width + c;
            const bool joins = r < count && kinds[r] == RowKind::Data && kinds[top] == RowKind::Data &&
                               !textEmpty(at, c) && sameText(at, topAt, c);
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
    // Read through const references (as in takeMerges); the sorted rows go into new stores.
    const QVector<std::int64_t> &stored = slots_;
    const QVector<QString> &texts = texts_;
    const QVector<RowKind> &kinds = kinds_;
    const QVector<QRgb> &colours = colours_;
    const bool typed = !textKept(column);
    const int count = rowCount();
    QVector<int> place(count);
    for (int r = 0; r < count; ++r)
        place[r] = r;
    auto less = [&](int a, int b) {
        const std::int64_t x = stored[qsizetype(a) * width + column],
                           y = stored[qsizetype(b) * width + column];
        // An unknown value (a NULL) is the least, before every number.
        return typed ? x < y : texts[x] < texts[y];
    };
    for (int r = 0; r < count;) {
        if (kinds[r] != RowKind::Data) {
            ++r;
            continue;
        }
        int end = r;
        while (end < count && kinds[end] == RowKind::Data)
            ++end;
        if (order == Qt::AscendingOrder)
            std::stable_sort(place.begin() + r, place.begin() + end, less);
        else
            std::stable_sort(place.begin() + r, place.begin() + end,
                             [&](int a, int b) { return less(b, a); });
        r = end;
    }
    QVector<std::int64_t> held;
    QHash<qsizetype, int> ownTexts;
    held.reserve(stored.size());
    for (int r = 0; r < count; ++r)
        for (int c = 0; c < width; ++c) {
            const qsizetype from = qsizetype(place[r]) * width + c;
            if (const auto own = ownTexts_.constFind(from); own != ownTexts_.constEnd())
                ownTexts.insert(held.size(), *own);
            held << stored[from];
        }
    slots_ = std::move(held);
    ownTexts_ = std::move(ownTexts);
    if (!colours.isEmpty()) {
        QVector<QRgb> sorted;
        sorted.reserve(colours.size());
        for (int r = 0; r < count; ++r)
            for (int c = 0; c < width; ++c)
                sorted << colours[qsizetype(place[r]) * width + c];
        colours_ = std::move(sorted);
    }
    takeMerges();
    endResetModel();
}

QString ReportGridModel::cell(int row, int column) const {
    const int width = columnCount();
    if (row < 0 || column < 0 || column >= width || row >= rowCount())
        return {};
    return CellOf(layout_.columns[column], slots_, texts_, ownTexts_, qsizetype(row) * width + column);
}

GridSnapshot ReportGridModel::snapshot() const {
    GridSnapshot s;
    s.columns_ = layout_.columns;
    s.slots_ = slots_;
    s.texts_ = texts_;
    s.ownTexts_ = ownTexts_;
    s.kinds_ = kinds_;
    return s;
}

QString GridSnapshot::cell(int row, int column) const {
    const int width = columns();
    if (row < 0 || column < 0 || column >= width || row >= rows())
        return {};
    return CellOf(columns_[column], slots_, texts_, ownTexts_, qsizetype(row) * width + column);
}

CellValue ReportGridModel::value(int row, int column) const {
    const int width = columnCount();
    if (row < 0 || column < 0 || column >= width || row >= rowCount() || textKept(column))
        return {};
    const std::int64_t stored = slots_[qsizetype(row) * width + column];
    return stored == kUnknown ? CellValue() : CellValue{stored, true};
}

const QVector<int> &ReportGridModel::widthRows(int column) const {
    static const QVector<int> none;
    return column >= 0 && column < widthRows_.size() ? widthRows_[column] : none;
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

} // namespace lumora::report
