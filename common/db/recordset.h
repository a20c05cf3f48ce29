#pragma once
// A result set read whole into memory: its row count is known at once, it moves freely (first,
// next, previous, last, before the first and after the last row), gives fields by position or by
// column name with a database NULL told apart from the empty text, searches forward, and stays
// readable after its connection has gone and after later statements.
//
// Values come back alike from both engines: date-times as the text "yyyy-mm-dd hh:mm:ss", dates as
// "yyyy-mm-dd", amounts and quantities as numbers, texts as texts, NULL as a null QVariant.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace lumora::db {

class RecordSet {
public:
    enum class Match { Equals, StartsWith, Contains };

    RecordSet() = default; // closed: a statement that yields no rows
    RecordSet(QStringList columns, QVector<QVariantList> rows);

    bool isOpen() const { return open_; }
    void close();

    int recordCount() const { return static_cast<int>(rows_.size()); }
    int fieldCount() const { return static_cast<int>(columns_.size()); }
    QString fieldName(int index) const { return columns_.value(index); }
    // Column names are compared without regard to case, as the drivers do; -1 when there is none.
    int fieldIndex(const QString &name) const;

    // Position: -1 before the first row, recordCount() after the last; an open set with rows stands
    // on its first row.
    int position() const { return position_; }
    bool bof() const { return position_ < 0 || rows_.isEmpty(); }
    bool eof() const { return position_ >= recordCount() || rows_.isEmpty(); }
    void moveFirst() { position_ = 0; }
    void moveLast() { position_ = recordCount() - 1; }
    void moveNext();
    void movePrevious();
    void moveTo(int row);

    // The current row's field; a null QVariant when the field is NULL, the set stands on no row or
    // the column does not exist.
    QVariant value(int column) const;
    QVariant value(const QString &column) const;
    bool isNull(const QString &column) const { return value(column).isNull(); }
    // The field as text; NULL gives the empty text.
    QString text(const QString &column) const { return value(column).toString(); }

    // From the current row on, the first row whose column matches; the set then stands on it.
    // Without a match it stands after the last row and the answer is false.
    bool findForward(const QString &column, const QString &criterion, Match match = Match::Contains,
                     Qt::CaseSensitivity cs = Qt::CaseInsensitive);

    const QStringList &columns() const { return columns_; }
    const QVector<QVariantList> &rows() const { return rows_; }

private:
    QStringList columns_;
    QVector<QVariantList> rows_;
    int position_ = -1;
    bool open_ = false;
};

} // namespace lumora::db
