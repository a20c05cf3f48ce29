// The report grid's rows once filled (ReportGridModel): the merges of each level's groups and of equal
// neighbouring texts, each cell's text, typed value and colour as the view, the export and the print
// read them, and the snapshot a worker reads.
#include "report/reportgrid.h"

#include "report/gridcells.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace lumora::report {

// The merges: the merge columns of each level over each of its groups (its subtotal row not
// included), and equal neighbouring result texts in the other merging columns.
void ReportGridModel::takeMerges() {
    // The stores are read through const references: a snapshot may share them, and a write access
    // would copy them.
    const QVector<RowKind> &kinds = cells_.kinds;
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
    // The runs of equal neighbouring texts: as the fill took them, or read afresh where it took none.
    const QVector<QVector<int>> filled = std::exchange(filledRuns_, {});
    for (int c = 0; c < width; ++c) {
        if (!columns[c].merge || byLevel[c])
            continue;
        if (c < filled.size() && filled[c].size() == count) {
            runs_[c] = filled[c];
            continue;
        }
        const ReportColumn &column = columns[c];
        const int field = cells_.fields[c];
        MergeRuns runs;
        runs.reserve(count);
        for (int r = 0; r < count; ++r) {
            if (kinds[r] != RowKind::Data) {
                runs.addOther();
                continue;
            }
            // Read as the fill reads, the cells of the rows ahead fetched meanwhile.
            const int at = cells_.rowOf[r];
            db::RecordSet::Field f;
            cells_.source.fields(at, &field, 1, &f);
            runs.addResult(CompareCell(column, cells_.source, field, at, f), column);
        }
        runs_[c] = runs.take();
    }
}

GridSnapshot ReportGridModel::snapshot() const {
    GridSnapshot s;
    s.stores_ = cells_;
    return s;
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
    return parent.isValid() ? 0 : cells_.rows();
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
