// The report grid's view (ReportGrid, MSFlexGrid1): the fill cut into slices for the window's events,
// the columns' widths, the spans of the merged cells, and the rows as a report reads them, caption row
// first.
#include "report/reportgrid.h"

#include "platform/recordsetmodel.h"

#include <QElapsedTimer>
#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionHeader>
#include <climits>

namespace lumora::report {

namespace {

// The caption row, under a row of group captions where the layout groups columns: a group's caption
// across its columns above their own, the caption of a column in no group down both rows. Each
// caption's size is measured once per text (in the header's font), as the view asks for every
// caption's size whenever the rows are set anew, and the shaping of the captions' texts was the most
// of a small grid's fill. A caption is its text alone (no icon, no sort indicator).
class GridHeader : public QHeaderView {
public:
    GridHeader(const ReportGridModel *model, QWidget *parent)
        : QHeaderView(Qt::Horizontal, parent), model_(model) {}

    QSize sizeHint() const override {
        QSize size = QHeaderView::sizeHint();
        if (!model_->layout().groups.isEmpty())
            size.setHeight(size.height() * 2);
        return size;
    }

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override {
        if (font() != font_) {
            sizes_.clear();
            font_ = font();
        }
        const QString caption =
            model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
        auto known = sizes_.constFind(caption);
        if (known == sizes_.cend())
            known = sizes_.insert(caption, QHeaderView::sectionSizeFromContents(logicalIndex));
        return *known;
    }

    void paintSection(QPainter *painter, const QRect &rect, int logical) const override {
        const ColumnGroup *group = groupOf(logical);
        if (!group) {
            QHeaderView::paintSection(painter, rect, logical);
            return;
        }
        // The group's cell spans its shown columns; each of them paints it whole, so that it stands
        // whichever of them a repaint reaches.
        int left = rect.left(), right = rect.right();
        for (int c = group->first; c <= group->last; ++c) {
            if (isSectionHidden(c))
                continue;
            const int at = sectionViewportPosition(c);
            left = std::min(left, at);
            right = std::max(right, at + sectionSize(c) - 1);
        }
        const int half = rect.height() / 2;
        paintCell(painter, QRect(QPoint(left, rect.top()), QPoint(right, rect.top() + half - 1)), logical,
                  group->caption);
        paintCell(painter, QRect(QPoint(rect.left(), rect.top() + half), rect.bottomRight()), logical,
                  model_->headerData(logical, Qt::Horizontal).toString());
    }

private:
    const ColumnGroup *groupOf(int column) const {
        for (const ColumnGroup &g : model_->layout().groups)
            if (column >= g.first && column <= g.last)
                return &g;
        return nullptr;
    }

    void paintCell(QPainter *painter, const QRect &rect, int logical, const QString &text) const {
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = rect;
        option.section = logical;
        option.text = text;
        option.textAlignment = Qt::AlignCenter;
        painter->save();
        style()->drawControl(QStyle::CE_Header, &option, painter, this);
        painter->restore();
    }

    const ReportGridModel *model_;
    mutable QFont font_;
    mutable QHash<QString, QSize> sizes_;
};

} // namespace

ReportGrid::ReportGrid(QWidget *parent) : QTableView(parent), model_(new ReportGridModel(this)) {
    setObjectName(QStringLiteral("MSFlexGrid1"));
    setHorizontalHeader(new GridHeader(model_, this));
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

namespace {

constexpr qint64 kSliceMilliseconds = 30;
constexpr int kRowsPerLook = 256; // rows written between two looks at the clock

} // namespace

// A column is as wide as its twips at least, and as wide as its caption and its widest text (of the
// rows that can be widest, which the model names).
bool ReportGrid::applyLayout(const GridLayout &layout, const FillYield &yield) {
    QElapsedTimer slice;
    slice.start();
    for (int c = 0; c < layout.columns.size(); ++c) {
        const QVector<int> &measured = model_->widthRows(c);
        setColumnWidth(c, platform::FittedColumnWidth(
                              this, c, layout.columns[c].twips / platform::kTwipsPerPixel,
                              static_cast<int>(measured.size()),
                              [this, c, &measured](int i) { return model_->cell(measured[i], c); }));
        if (yield && slice.elapsed() >= kSliceMilliseconds) {
            if (!yield(100))
                return false;
            slice.restart();
        }
    }
    return true;
}

void ReportGrid::clear(const GridLayout &layout) {
    LetGoOnWorker(clearTakingRows(layout));
}

UnshownRows ReportGrid::clearTakingRows(const GridLayout &layout) {
    clearSpans();
    UnshownRows rows = model_->clearTakingRows(layout);
    applyLayout(layout);
    return rows;
}

bool ReportGrid::fill(const GridLayout &layout, const db::RecordSet &rows, const FillYield &yield) {
    const QPointer<ReportGrid> self(this);
    // Stopped: the captions alone, when the grid is still there.
    const auto stopped = [&self, &layout] {
        if (self) {
            self->clear(layout);
            self->setUpdatesEnabled(true);
        }
        return false;
    };
    if (yield)
        clear(layout);
    model_->beginFill(layout, rows);
    QElapsedTimer slice;
    slice.start();
    while (!model_->fillSome(yield ? kRowsPerLook : INT_MAX)) {
        if (slice.elapsed() < kSliceMilliseconds)
            continue;
        if (!yield(model_->fillPercent()))
            return stopped();
        slice.restart();
    }
    // The window's events run between the last rows, the swap, the merges and the spans.
    const auto step = [&] { return !yield || yield(100); };
    if (!step())
        return stopped();
    setUpdatesEnabled(false);
    clearSpans();
    model_->endFill();
    if (!step())
        return stopped();
    model_->takeMerges();
    if (!step())
        return stopped();
    if (!applyLayout(layout, yield) || !step() || !applyMerges(yield))
        return stopped();
    scrollToTop();
    setUpdatesEnabled(true);
    return true;
}

bool ReportGrid::applyMerges(const FillYield &yield) {
    QElapsedTimer slice;
    slice.start();
    const int count = model_->rowCount();
    for (int c = 0; c < model_->columnCount(); ++c)
        for (int r = 0; model_->merges(c) && r < count; ++r) {
            const int length = model_->mergedRows(r, c);
            if (length > 1) {
                setSpan(r, c, length, 1);
                r += length - 1;
                // A span over many rows takes its time: the clock is read after each.
                if (yield && slice.elapsed() >= kSliceMilliseconds) {
                    if (!yield(100))
                        return false;
                    slice.restart();
                }
            }
        }
    return true;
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

} // namespace lumora::report
