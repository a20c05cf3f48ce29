#include "db/recordset.h"

namespace lumora::db {

RecordSet::RecordSet(QStringList columns, QVector<QVariantList> rows)
    : columns_(std::move(columns)), rows_(std::move(rows)), position_(0), open_(true) {}

void RecordSet::close() {
    open_ = false;
    columns_.clear();
    rows_.clear();
    position_ = -1;
}

int RecordSet::fieldIndex(const QString &name) const {
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void RecordSet::moveNext() {
    if (position_ < recordCount())
        ++position_;
}

void RecordSet::movePrevious() {
    if (position_ >= 0)
        --position_;
}

void RecordSet::moveTo(int row) {
    position_ = qBound(-1, row, recordCount());
}

QVariant RecordSet::value(int column) const {
    if (position_ < 0 || position_ >= recordCount() || column < 0 || column >= fieldCount())
        return {};
    return rows_[position_][column];
}

QVariant RecordSet::value(const QString &column) const {
    return value(fieldIndex(column));
}

bool RecordSet::findForward(const QString &column, const QString &criterion, Match match,
                            Qt::CaseSensitivity cs) {
    const int c = fieldIndex(column);
    for (int row = qMax(position_, 0); c >= 0 && row < recordCount(); ++row) {
        const QVariant &v = rows_[row][c];
        if (v.isNull())
            continue;
        const QString t = v.toString();
        const bool hit = match == Match::Equals       ? t.compare(criterion, cs) == 0
                         : match == Match::StartsWith ? t.startsWith(criterion, cs)
                                                      : t.contains(criterion, cs);
        if (hit) {
            position_ = row;
            return true;
        }
    }
    position_ = recordCount();
    return false;
}

} // namespace lumora::db
