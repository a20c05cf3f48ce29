/*
 * Turns the lines of the pass into ready-made cell texts and colours for a grid. setLines works
 * out every row once, and data only hands out what was stored, so a countdown stands still until
 * the next setLines. The vectors lines_ and rows_ run in parallel: the same index means the same
 * dish in both, through filling and sorting alike.
 */
#include "passdesk/passmodel.h"

#include <QBrush>
#include <algorithm>
#include <numeric>

namespace lumora::passdesk {

// The order here is the order of the cells built in setLines, and their number is the 9 in
// columnCount; the three change together.
QVector<PassColumn> PassColumns(bool crossed) {
    return {{QStringLiteral("流水号"), 2300},
            {QStringLiteral("商品"), 3800},
            {QStringLiteral("数量"), 1000},
            {QStringLiteral("台位"), 1200},
            {QStringLiteral("档口"), 1200},
            {QStringLiteral("存单时间"), 2100},
            crossed ? PassColumn{QStringLiteral("划菜时间"), 2100}
                    : PassColumn{QStringLiteral("倒记时"), 1300},
            {QStringLiteral("等叫状态"), 1500},
            {QStringLiteral("整单备注"), 3000}};
}

QColor UrgencyColour(Urgency urgency) {
    switch (urgency) {
    case Urgency::Red:
        return QColor(255, 0, 0);
    case Urgency::Yellow:
        return QColor(255, 255, 0);
    case Urgency::Green:
        return QColor(0, 255, 0);
    case Urgency::None:
        break;
    }
    return {};
}

// "2024-05-01 12:30:45" becomes "05-01 12:30:45".
QString ShortTime(const QString &dateTime) {
    const QString text = dateTime.trimmed();
    QDate date;
    QTime time;
    return ReadStamp(text, &date, &time) ? text.mid(5, 5) + QLatin1Char(' ') + text.mid(11, 8) : dateTime;
}

void PassListModel::setLines(QVector<PassLine> lines, bool crossed, const QDateTime &now) {
    beginResetModel();
    lines_ = std::move(lines);
    crossed_ = crossed;
    rows_.clear();
    rows_.reserve(lines_.size());
    for (const PassLine &line : lines_) {
        Row row;
        const std::optional<qint64> elapsed = ElapsedSeconds(line.savedAt, now);
        QString seventh;
        if (crossed)
            seventh = ShortTime(line.crossedAt);
        else if (elapsed)
            seventh = Countdown(line.standard, *elapsed);
        // A saved time that cannot be read gives the row no urgency and leaves its countdown
        // empty.
        row.urgency = elapsed ? UrgencyOf(line.standard, *elapsed) : Urgency::None;
        row.cells = QStringList{line.serial(), line.shownName(), line.quantity.text(),
                                line.table,    line.department,  ShortTime(line.savedAt),
                                seventh,       line.hold,        line.billNote};
        rows_.push_back(std::move(row));
    }
    endResetModel();
}

// Compares the shown texts, so numbers sort as text and "10" comes before "9". An index list is
// sorted first and then applied to both vectors, which keeps them in step; rows with equal texts
// stay in their present order.
void PassListModel::sortByText(int column, bool ascending) {
    if (column < 0 || column >= columnCount())
        return;
    QVector<int> order(rows_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = QString::localeAwareCompare(rows_[a].cells.value(column), rows_[b].cells.value(column));
        return ascending ? c < 0 : c > 0;
    });
    // A reset makes attached views drop their selection and current row, so a caller that needs
    // them must set them again by line key.
    beginResetModel();
    QVector<PassLine> lines;
    QVector<Row> rows;
    for (int i : order) {
        lines.push_back(lines_[i]);
        rows.push_back(rows_[i]);
    }
    lines_ = std::move(lines);
    rows_ = std::move(rows);
    endResetModel();
}

// A valid parent is a cell of this flat table, and cells have no children.
int PassListModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int PassListModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : 9;
}

QVariant PassListModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const Row &row = rows_[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return row.cells.value(index.column());
    case Qt::ForegroundRole: {
        const QColor colour = UrgencyColour(row.urgency);
        // Without a value for this role the view paints in its own text colour.
        return colour.isValid() ? QVariant(QBrush(colour)) : QVariant();
    }
    case kLineKeyRole:
        return lines_[index.row()].lineKey;
    default:
        return {};
    }
}

QVariant PassListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return PassColumns(crossed_).value(section).header;
}

} // namespace lumora::passdesk
