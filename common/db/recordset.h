#pragma once
// A result set read whole into memory: its row count is known at once, it moves freely (first,
// next, previous, last, before the first and after the last row), gives fields by position or by
// column name with a database NULL told apart from the empty text, searches forward, and stays
// readable after its connection has gone and after later statements.
//
// Values come back alike from both engines: date-times as the text "yyyy-mm-dd hh:mm:ss", dates as
// "yyyy-mm-dd", amounts and quantities as numbers, texts as texts, NULL as a null QVariant.
//
// The rows are kept compactly, a year of report lines being millions of fields: each field a small
// tagged cell (NULL, a whole number or a real as the driver gave it, a decimal a statements module
// wrote, or the server's DECIMAL, as its units and scale, a text as its place in the set's list of
// texts, where the texts of a read are each kept once). The cells never change once built:
// copies of a set share them, and a built set may be read from several threads at once. value(row,
// column) reads a field without moving; rows() gives every row as a list of values, made on its first
// call (the form for small results; the big ones read through value(row, column)).
//
// A set may also be arranged from others (Arranged): its rows are rows of those sets, in an order of
// its own, their cells shared rather than copied, so that a year of lines laid out in a report's
// order costs the memory of the order alone.
#include "db/decimal.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace lumora::db {

class RecordSet {
public:
    RecordSet() = default; // closed: a statement that yields no rows
    RecordSet(QStringList columns, QVector<QVariantList> rows);

    // Builds a set field by field, row after row, each row giving every column once.
    class Builder {
    public:
        explicit Builder(QStringList columns);
        ~Builder();
        Builder(const Builder &) = delete;
        Builder &operator=(const Builder &) = delete;
        // Room for so many rows ahead (the engine's row count, when it knows it).
        void reserve(qsizetype rows);
        // The next field. A text equal to one met before in this set is kept once.
        void add(const QVariant &value);
        // The next field, a whole number or a real as an engine gives it, as add(QVariant(value))
        // keeps it (value() gives a qlonglong, an int, a uint, a double), without a QVariant made for it.
        void addWhole(qint64 value);
        void addInt(int value);
        void addUInt(uint value);
        void addReal(double value);
        // The next field, a decimal of units of 10^-scale that an engine gives as the real nearest to it
        // (MariaDB's DECIMAL, as Qt's driver hands it on): value() gives that real, field() the units and
        // scale (Field::Decimal), so that a figure is read without the real. Of more than 2^53 units it
        // is kept as the real alone.
        void addDecimalReal(std::int64_t units, int scale);
        // The next field NULL, as add(QVariant()) keeps it.
        void addNull();
        // The next field, a text given as its UTF-8 bytes (size of them; never NULL, the empty text
        // when none), as an engine keeps it: a text equal to one met before in this set as bytes is
        // told by them, before a QString is made of it, and kept once.
        void addText(const char *utf8, qsizetype size);
        // The next field, a text or a decimal of units of 10^-scale, as add(QVariant(text)) and
        // add(decimal::Bound(units, scale)) keep them, without a QVariant made for it.
        void addText(const QString &text);
        void addDecimal(std::int64_t units, int scale);
        // The next field as from's field at (row, column), its text shared with from's.
        void copy(const RecordSet &from, int row, int column);
        // The set built (open, on its first row); the builder is then empty.
        RecordSet take();

    private:
        struct State;
        std::unique_ptr<State> d_;
    };

    // Row i of an arranged set is row picks[i].row of base (-1: none, its fields NULL), but for the
    // columns that side names too, which are those of row picks[i].side of side (-1: none, NULL). The
    // set has base's columns; base and side are shared, never changed, and may be arranged sets too.
    struct Pick {
        int row = -1;
        int side = -1;
    };
    static RecordSet Arranged(const RecordSet &base, const RecordSet &side, std::vector<Pick> picks);

    // A field as the fill of a big grid reads it, without making a QVariant: NULL, a text (its place
    // among the set's texts, one place holding one text, though two places may hold equal texts,
    // and the text itself, valid while the set lives), a real as the driver gave it, a decimal (a
    // decimal::BoundDecimal given to a builder, or a decimal that reads as a real, addDecimalReal:
    // its units of 10^-scale), or another value (read it with value).
    struct Field {
        enum Kind { Null, Text, Real, Decimal, Other };
        Kind kind = Null;
        const QString *text = nullptr;
        qsizetype place = -1;
        double real = 0;
        std::int64_t units = 0;
        int scale = 0;
    };
    Field field(int row, int column) const;
    // The fields of row at columns[0], ... columns[count - 1] into out (a column of -1: NULL).
    void fields(int row, const int *columns, int count, Field *out) const;
    // The places of texts there are: every Field::place is less.
    qsizetype textPlaces() const;

    bool isOpen() const { return open_; }
    void close();

    int recordCount() const;
    int fieldCount() const { return static_cast<int>(columns_.size()); }
    QString fieldName(int index) const { return columns_.value(index); }
    // Column names are compared without regard to case, as the drivers do; -1 when there is none.
    int fieldIndex(const QString &name) const;

    // Position: -1 before the first row, recordCount() after the last; an open set with rows stands
    // on its first row.
    int position() const { return position_; }
    bool eof() const { return position_ >= recordCount() || recordCount() == 0; }
    void moveFirst() { position_ = 0; }
    void moveNext();
    void moveTo(int row);

    // The current row's field; a null QVariant when the field is NULL, the set stands on no row or
    // the column does not exist.
    QVariant value(int column) const { return value(position_, column); }
    QVariant value(const QString &column) const;
    bool isNull(const QString &column) const { return value(column).isNull(); }
    // The field as text; NULL gives the empty text.
    QString text(const QString &column) const { return value(column).toString(); }
    // The field of row at column, wherever the set stands; a null QVariant as value(column) gives.
    QVariant value(int row, int column) const;

    const QStringList &columns() const { return columns_; }
    // Every row as its list of values, made on the first call (from any thread) and kept.
    const QVector<QVariantList> &rows() const;

    struct Store;

private:
    RecordSet(QStringList columns, std::shared_ptr<Store> store);

    QStringList columns_;
    std::shared_ptr<Store> store_; // never changed once built, but for the rows() made on demand
    int position_ = -1;
    bool open_ = false;
};

// A figure of set's field at (row, column) as F::FromValue reads it, field being set.field(row, column)
// (or one of set.fields): NULL as none, a real as the driver gave it and a decimal as its units read
// without a QVariant made for them (a year's detail reads a few figures a line), any other value
// through its QVariant.
template <typename F>
std::optional<F> FigureOf(const RecordSet &set, int row, int column, const RecordSet::Field &field) {
    switch (field.kind) {
    case RecordSet::Field::Null:
        return std::nullopt;
    case RecordSet::Field::Real:
        if (const auto units = decimal::UnitsOfReal(field.real, F::kScale, F::kIntegerDigits))
            return F::FromUnits(*units);
        return std::nullopt;
    case RecordSet::Field::Decimal:
        if (field.scale >= 0 && field.scale <= F::kScale) {
            const std::int64_t factor = decimal::Pow10(F::kScale - field.scale), bound = F::kLimit / factor;
            if (field.units > -bound && field.units < bound)
                return F::FromUnits(field.units * factor);
        }
        break;
    default:
        break;
    }
    return F::FromValue(set.value(row, column));
}

// A figure (a db::Fixed) as a builder's next field, a decimal at its shortest scale (F::shortest): it
// reads as the figure's text ("12.5") and a grid takes its units without a text parsed; NULL for none.
template <typename F> void AddFigure(RecordSet::Builder &rows, const F &figure) {
    const decimal::BoundDecimal d = figure.shortest();
    rows.addDecimal(d.units, d.scale);
}

template <typename F> void AddFigure(RecordSet::Builder &rows, const std::optional<F> &figure) {
    if (figure)
        AddFigure(rows, *figure);
    else
        rows.addNull();
}

} // namespace lumora::db
