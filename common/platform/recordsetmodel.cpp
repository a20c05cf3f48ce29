#include "platform/recordsetmodel.h"

#include "db/decimal.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QTreeView>
#include <algorithm>
#include <memory>
#include <vector>

namespace lumora::platform {

void RecordSetModel::setRecordSet(std::shared_ptr<db::RecordSet> rows) {
    beginResetModel();
    rows_ = rows ? std::move(rows) : std::make_shared<db::RecordSet>();
    endResetModel();
}

void RecordSetModel::setHeader(int column, const QString &text) {
    headers_[column] = text;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

int RecordSetModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : rows_->recordCount();
}

int RecordSetModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : rows_->fieldCount();
}

QVariant RecordSetModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const QVariant &v = rows_->rows().value(index.row()).value(index.column());
    // Numbers the driver read as reals show as the decimals they stand for, whole numbers without
    // a point, as the grids of the suite show them (12, 12.5, never 12.499999999999998).
    if (v.metaType().id() == QMetaType::Double) {
        if (const auto exact = db::UnitCost::FromValue(v))
            return exact->text();
    }
    return v;
}

QVariant RecordSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return headers_.contains(section) ? headers_.value(section) : rows_->fieldName(section);
}

void SetUpListGrid(QTableView *grid, QAbstractItemModel *model) {
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
}

void SetGridColumns(QTableView *grid, RecordSetModel *model, const QVector<GridColumn> &columns) {
    const int rows = model->rowCount();
    for (int c = 0; c < columns.size() && c < model->columnCount(); ++c) {
        model->setHeader(c, columns[c].header);
        grid->setColumnHidden(c, columns[c].twips == 0);
        if (columns[c].twips > 0)
            grid->setColumnWidth(
                c, FittedColumnWidth(grid, c, columns[c].twips / kTwipsPerPixel, rows, [model, c](int r) {
                    return model->data(model->index(r, c)).toString();
                }));
    }
}

namespace {

// The header over the columns of a table or a tree.
QHeaderView *ColumnHeader(const QAbstractItemView *view) {
    if (const auto *table = qobject_cast<const QTableView *>(view))
        return table->horizontalHeader();
    if (const auto *tree = qobject_cast<const QTreeView *>(view))
        return tree->header();
    return nullptr;
}

// An item view's text stands inside a margin at either side, and the grid line takes a pixel.
int CellMargin(const QAbstractItemView *view) {
    return 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
}

// The widths of texts in one font, as QFontMetrics::horizontalAdvance gives them, each distinct text
// measured once: a grid measures the same captions, names and units fill after fill, and the shaping
// of a text is the most of a small grid's fill. A font's widths are let go once they pass kKept (the
// keys of a year's list differ run by run).
class TextWidths {
public:
    explicit TextWidths(const QFont &font) : font_(font), metrics_(font) {}
    const QFont &font() const { return font_; }
    int of(const QString &text) {
        if (const auto known = widths_.constFind(text); known != widths_.cend())
            return *known;
        if (widths_.size() >= kKept)
            widths_.clear();
        return *widths_.insert(text, metrics_.horizontalAdvance(text));
    }

private:
    static constexpr qsizetype kKept = 1 << 15;
    QFont font_;
    QFontMetrics metrics_;
    QHash<QString, int> widths_;
};

// The widths kept for font: the views' few fonts (a grid's, its header's), on the interface thread.
TextWidths &WidthsIn(const QFont &font) {
    thread_local std::vector<std::unique_ptr<TextWidths>> fonts;
    for (const auto &widths : fonts)
        if (widths->font() == font)
            return *widths;
    return *fonts.emplace_back(std::make_unique<TextWidths>(font));
}

} // namespace

void WidenColumnsToTexts(QAbstractItemView *view) {
    QAbstractItemModel *model = view->model();
    QHeaderView *header = ColumnHeader(view);
    if (!model || !header)
        return;
    const int rows = model->rowCount();
    for (int c = 0; c < model->columnCount(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        // A check box or a picture in the column's first row stands before the text of every row.
        int before = 0;
        const QModelIndex first = model->index(0, c);
        if (first.data(Qt::CheckStateRole).isValid())
            before += view->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, view) + CellMargin(view);
        if (!first.data(Qt::DecorationRole).isNull())
            before += (view->iconSize().isValid()
                           ? view->iconSize().width()
                           : view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view)) +
                      CellMargin(view);
        const int texts = FittedColumnWidth(
            view, c, 0, rows, [model, c](int r) { return model->data(model->index(r, c)).toString(); });
        header->resizeSection(c, std::max(header->sectionSize(c), texts + before));
    }
}

int FittedColumnWidth(const QAbstractItemView *view, int column, int leastPixels, int rows,
                      const std::function<QString(int row)> &text) {
    constexpr int kMeasuredEnds = 200; // rows measured at each end, whatever their length
    const QStyle *style = view->style();
    const int cellMargin = CellMargin(view) + 2;
    const QHeaderView *header = ColumnHeader(view);
    const int headerMargin = 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 2;
    const QString caption =
        view->model() ? view->model()->headerData(column, Qt::Horizontal).toString() : QString();
    int widest = WidthsIn((header ? header : view)->font()).of(caption) + headerMargin;
    TextWidths &cells = WidthsIn(view->font());
    qsizetype longest = -1;
    for (int r = 0; r < rows; ++r) {
        const QString t = text(r);
        if (r < kMeasuredEnds || r >= rows - kMeasuredEnds || t.size() > longest) {
            longest = std::max(longest, t.size());
            widest = std::max(widest, cells.of(t) + cellMargin);
        }
    }
    return std::max(leastPixels, widest);
}

} // namespace lumora::platform
