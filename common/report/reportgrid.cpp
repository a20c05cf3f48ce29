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

namespace {

bool IsNumber(ColumnKind kind) {
    return kind == ColumnKind::Money || kind == ColumnKind::Quantity || kind == ColumnKind::Rate;
}

// The sum of one column, in the fixed-point type of its kind.
class ColumnSum {
public:
    // Adds the cell's value, read once, and answers its text.
    QString add(const ReportColumn &column, const QVariant &value) {
        switch (column.kind) {
        case ColumnKind::Money:
            return add(column, value, money_);
        case ColumnKind::Quantity:
            return add(column, value, quantity_);
        case ColumnKind::Rate:
            return add(column, value, rate_);
        default:
            return CellText(column, value);
        }
    }
    void add(const ColumnSum &other) {
        money_ += other.money_;
        quantity_ += other.quantity_;
        rate_ += other.rate_;
    }
    QString text(ColumnKind kind) const {
        switch (kind) {
        case ColumnKind::Money:
            return money_.text();
        case ColumnKind::Quantity:
            return quantity_.text();
        case ColumnKind::Rate:
            return rate_.text();
        default:
            return {};
        }
    }

private:
    template <class T> QString add(const ReportColumn &column, const QVariant &value, T &sum) {
        if (value.isNull())
            return column.nullText;
        const auto v = T::FromValue(value);
        if (!v)
            return value.toString();
        sum += *v;
        return v->text();
    }
    db::Money money_;
    db::Quantity quantity_;
    db::Rate rate_;
};

} // namespace

QString CellText(const ReportColumn &column, const QVariant &value) {
    if (value.isNull())
        return column.nullText;
    switch (column.kind) {
    case ColumnKind::Money:
        if (const auto v = db::Money::FromValue(value))
            return v->text();
        break;
    case ColumnKind::Quantity:
        if (const auto v = db::Quantity::FromValue(value))
            return v->text();
        break;
    case ColumnKind::Rate:
        if (const auto v = db::Rate::FromValue(value))
            return v->text();
        break;
    default:
        break;
    }
    return value.toString();
}

void ReportGridModel::clear(const GridLayout &layout) {
    beginResetModel();
    layout_ = layout;
    cells_.clear();
    kinds_.clear();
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
    for (int c = 0; c < width; ++c)
        if (!columns[c].value && !columns[c].field.isEmpty())
            fields[c] = source.fieldIndex(columns[c].field);
    const int groupField = layout_.groupField.isEmpty() ? -1 : source.fieldIndex(layout_.groupField);
    const bool groups = !layout_.groupField.isEmpty();
    const bool computed =
        std::any_of(columns.begin(), columns.end(), [](const ReportColumn &c) { return bool(c.value); });

    cells_.clear();
    kinds_.clear();
    cells_.reserve(qsizetype(count + 2) * width);
    kinds_.reserve(count + 2);
    QVector<ColumnSum> totals(width), groupSums(width);

    auto sumRow = [&](const QString &caption, const QVector<ColumnSum> &sums, bool empty) {
        for (int c = 0; c < width; ++c) {
            if (c == 0)
                cells_ << caption;
            else if (columns[c].total && IsNumber(columns[c].kind) && !empty)
                cells_ << sums[c].text(columns[c].kind);
            else
                cells_ << QString();
        }
    };

    // The sums of a group are taken per cell and added to the totals when the group closes.
    auto closeGroup = [&] {
        for (int c = 0; c < width; ++c)
            totals[c].add(groupSums[c]);
    };
    static const QVariant kNull;
    QVariant computedValue;
    // A copy is walked, so the caller's set keeps its position.
    db::RecordSet walker = computed ? source : db::RecordSet();
    const auto &rows = source.rows();
    QString previousGroup;
    for (int r = 0; r < count; ++r) {
        const QVariantList &row = rows[r];
        if (groups) {
            const QString group = row.value(groupField).toString();
            if (r > 0 && group != previousGroup) {
                closeGroup();
                sumRow(layout_.subtotalCaption, groupSums, false);
                kinds_ << RowKind::Subtotal;
                groupSums = QVector<ColumnSum>(width);
            }
            previousGroup = group;
        }
        if (computed)
            walker.moveTo(r);
        for (int c = 0; c < width; ++c) {
            const ReportColumn &column = columns[c];
            const QVariant *value = &kNull;
            if (column.value) {
                computedValue = column.value(walker);
                value = &computedValue;
            } else if (fields[c] >= 0 && fields[c] < row.size()) {
                value = &row[fields[c]];
            }
            cells_ << (column.total ? groupSums[c].add(column, *value) : CellText(column, *value));
        }
        kinds_ << RowKind::Data;
    }
    closeGroup();
    if (groups && count > 0) {
        sumRow(layout_.subtotalCaption, groupSums, false);
        kinds_ << RowKind::Subtotal;
    }
    if (layout_.totalRow) {
        sumRow(layout_.totalCaption, totals, count == 0 && !layout_.zeroTotalsWhenEmpty);
        kinds_ << RowKind::Total;
    }
    dataRows_ = count;
    endResetModel();
}

const QString &ReportGridModel::cell(int row, int column) const {
    static const QString none;
    const int width = columnCount();
    if (row < 0 || column < 0 || column >= width || row >= rowCount())
        return none;
    return cells_[qsizetype(row) * width + column];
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
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(layout_.columns[index.column()].alignment);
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

void ReportGrid::applyLayout(const GridLayout &layout) {
    for (int c = 0; c < layout.columns.size(); ++c)
        setColumnWidth(c, layout.columns[c].twips / platform::kTwipsPerPixel);
}

void ReportGrid::clear(const GridLayout &layout) {
    clearSpans();
    merges_.clear();
    model_->clear(layout);
    merges_.resize(layout.columns.size());
    applyLayout(layout);
}

void ReportGrid::fill(const GridLayout &layout, const db::RecordSet &rows) {
    setUpdatesEnabled(false);
    clearSpans();
    merges_.clear();
    model_->fill(layout, rows);
    applyLayout(layout);
    applyMerges();
    setUpdatesEnabled(true);
}

void ReportGrid::applyMerges() {
    const auto &columns = model_->layout().columns;
    const int count = model_->rowCount();
    merges_.resize(columns.size());
    for (int c = 0; c < columns.size(); ++c) {
        if (!columns[c].merge)
            continue;
        QVector<int> &runs = merges_[c];
        runs.fill(1, count);
        int top = 0;
        // A run: neighbouring result rows of one equal, non-empty text; other rows break it.
        for (int r = 1; r <= count; ++r) {
            const bool joins = r < count && model_->kind(r) == RowKind::Data &&
                               model_->kind(top) == RowKind::Data && !model_->cell(r, c).isEmpty() &&
                               model_->cell(r, c) == model_->cell(top, c);
            if (joins)
                continue;
            const int length = r - top;
            if (length > 1) {
                runs[top] = length;
                for (int i = top + 1; i < r; ++i)
                    runs[i] = 0;
                setSpan(top, c, length, 1);
            }
            top = r;
        }
    }
}

QString ReportGrid::text(int row, int column) const {
    if (row == 0)
        return column >= 0 && column < columns() ? model_->layout().columns[column].caption : QString();
    return model_->cell(row - 1, column);
}

int ReportGrid::mergedRows(int row, int column) const {
    if (row <= 0 || column < 0 || column >= merges_.size() || merges_[column].isEmpty())
        return row >= 0 && row < rows() ? 1 : 0;
    return merges_[column].value(row - 1, 0);
}

} // namespace lumora::report
