#pragma once
// Two helpers of the storeroom's reads that know nothing of stock: a list of keys as a bound SQL
// condition, and the texts of a read set numbered so that a long read compares each distinct text once.
#include "db/recordset.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariantList>

#include <vector>

namespace lumora::stock {

// " and column in (?, ...)" for so many keys, " and 1 = 0" for none, appended to text.
void AppendKeyIn(QString *text, QStringView column, qsizetype keys);

// " and column in (?, ...)" with its keys bound; an empty list matches nothing.
QString KeyIn(const QString &column, const QStringList &keys, QVariantList *values);

// The texts of a read set's fields as the lines read them, trimmed, each known by a number: a text
// field by its place among the set's texts, any other field (NULL, a number) by a number of its own for
// its trimmed text (a NULL's the empty text). A 对帐 statement's detail reads tens of thousands of rows with
// a few thousand distinct texts; each distinct one is trimmed and compared rather than each field made
// a QString. The numbers stay valid while the set lives.
class SetTexts {
public:
    explicit SetTexts(const db::RecordSet &rows);
    // The number of the text of the field at row and column.
    int id(int row, int column, const db::RecordSet::Field &field);
    // The text of a number, trimmed (valid while the set and this live).
    QStringView text(int id) const;
    // How many numbers there are: every id() is less.
    int count() const { return static_cast<int>(places_.size() + others_.size()); }
    // Each number of ids as its rank among their texts (by characters, as QString::compare orders
    // them): equal texts have one rank, and ranks compare as their texts. A number not among ids keeps
    // no rank (-1).
    std::vector<int> ranks(const std::vector<int> &ids) const;

private:
    const db::RecordSet &rows_;
    std::vector<const QString *> places_; // the text of a place met, nullptr before
    QStringList others_;
    QHash<QString, int> otherAt_;
};

} // namespace lumora::stock
