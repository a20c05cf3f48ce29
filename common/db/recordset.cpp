#include "db/recordset.h"

#include "db/decimal.h"

#include <QHash>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace lumora::db {

namespace {

// What a cell holds; the value itself, or its place among the texts or the other values, in bits.
// A decimal (decimal::BoundDecimal, as a statements module writes an amount) keeps its units in bits
// and its scale in the kind: Decimal + scale; so does a decimal that reads as the real nearest to it
// (MariaDB's DECIMAL): DecimalReal + scale.
enum class Kind : quint8 { Null, Int, UInt, LongLong, ULongLong, Double, Bool, Text, Other, Decimal };
constexpr int kDecimalScales = 19; // the scales 0 to 18 a decimal of int64 units may have
constexpr int kDecimalReal = int(Kind::Decimal) + kDecimalScales;

bool IsDecimal(Kind kind) {
    return kind >= Kind::Decimal && int(kind) < kDecimalReal;
}

bool IsDecimalReal(Kind kind) {
    return int(kind) >= kDecimalReal && int(kind) < kDecimalReal + kDecimalScales;
}

// The scale of a decimal's kind, of either form.
int ScaleOf(Kind kind) {
    return IsDecimalReal(kind) ? int(kind) - kDecimalReal : int(kind) - int(Kind::Decimal);
}

struct [[gnu::packed]] Cell {
    quint64 bits;
    Kind kind;
};
static_assert(sizeof(Cell) == 9);

// Cells are kept in chunks of this many (a megabyte), so that a growing set never moves what it holds
// (a year of rows would otherwise need twice its memory while its one array grows), and a freed set
// gives its chunks back to the system at once, whichever thread later needs the memory.
constexpr qsizetype kChunk = qsizetype(1) << 17;

// How many rows ahead of its reading an arranged set's row is brought into the cache.
constexpr qsizetype kRowsAhead = 16;

// A column's texts are looked up among those met before while at least one in kRepeats of its first
// kTrial lookups found one.
constexpr int kTrial = 4096;
constexpr int kRepeats = 16;

// The texts and rows a set makes room for at once: those of a small read, which then grows no
// container while it is read.
constexpr qsizetype kFirstTexts = 64;
constexpr qsizetype kFirstRows = 16;

// The places of texts given as bytes, looked up by the bytes as given, without a key made for the
// look-up: a flat table of the bytes' hash and their entry, kept at most half full, the bytes of the
// entries one after another, so that a look-up compares the bytes of a text of the same hash alone.
class BytesPlaces {
public:
    // The place of a text of these bytes entered before, or -1 after entering them with place; *kept
    // is where the entry's bytes are kept (bytes(*kept) reads them).
    int findOrEnter(std::string_view bytes, int place, std::size_t *kept) {
        if (2 * (entries_.size() + 1) > slots_.size())
            grow();
        const std::size_t hash = std::hash<std::string_view>()(bytes);
        const auto tag = static_cast<std::uint32_t>(hash >> 32);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            Slot &slot = slots_[at];
            if (slot.entry < 0) {
                slot = {tag, static_cast<int>(entries_.size())};
                *kept = bytes_.size();
                entries_.push_back({bytes_.size(), bytes.size(), hash, place});
                bytes_.append(bytes);
                return -1;
            }
            const Entry &e = entries_[std::size_t(slot.entry)];
            if (slot.tag == tag && e.size == bytes.size() &&
                std::memcmp(bytes_.data() + e.offset, bytes.data(), bytes.size()) == 0) {
                *kept = e.offset;
                return e.place;
            }
        }
    }

    const char *bytes(std::size_t kept) const { return bytes_.data() + kept; }

private:
    struct Slot {
        std::uint32_t tag = 0; // the hash's high half
        int entry = -1;
    };
    struct Entry {
        std::size_t offset, size, hash;
        int place;
    };

    void grow() {
        // Room for the texts of a small read at once.
        if (slots_.empty()) {
            entries_.reserve(kFirstTexts);
            bytes_.reserve(16 * kFirstTexts);
        }
        std::vector<Slot> table(std::max<std::size_t>(2 * kFirstTexts, 2 * slots_.size()));
        const std::size_t mask = table.size() - 1;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            std::size_t at = entries_[i].hash & mask;
            while (table[at].entry >= 0)
                at = (at + 1) & mask;
            table[at] = {static_cast<std::uint32_t>(entries_[i].hash >> 32), static_cast<int>(i)};
        }
        slots_ = std::move(table);
    }

    std::vector<Slot> slots_;
    std::vector<Entry> entries_;
    std::string bytes_;
};

} // namespace

struct RecordSet::Store {
    int width = 0;
    qsizetype rows = 0;
    std::vector<std::unique_ptr<Cell[]>> chunks; // each of kChunk cells, but for a first one alone
    QVector<QString> texts;                      // each text of a read once
    QVector<QVariant> others;                    // the values of any other type, as given
    std::once_flag listed;
    QVector<QVariantList> list; // rows(), made on demand
    // An arranged set: its rows picked from base and side, whose cells it reads; per column the
    // column of side it takes, -1 for base's. Its text places are base's, then side's after them.
    std::shared_ptr<const Store> base, side;
    std::vector<int> sideColumn;
    std::vector<Pick> picks;
    qsizetype places = 0; // the text places, of this store or of base and side

    const Cell &cell(qsizetype at) const {
        return chunks[std::size_t(at / kChunk)][std::size_t(at % kChunk)];
    }

    // Where the field at row, column is kept: the store holding its cell (none for a NULL that an
    // arranged set makes) and the first of that store's text places among this set's.
    struct Located {
        const Store *store = nullptr;
        const Cell *cell = nullptr;
        qsizetype offset = 0;
    };
    Located locate(qsizetype row, int column) const {
        if (!base)
            return {this, &cell(row * width + column), 0};
        const Pick &pick = picks[std::size_t(row)];
        if (const int from = sideColumn[std::size_t(column)]; from >= 0) {
            if (pick.side < 0)
                return {};
            Located at = side->locate(pick.side, from);
            at.offset += base->places;
            return at;
        }
        return pick.row < 0 ? Located{} : base->locate(pick.row, column);
    }

    // Brings the cells of row into the cache ahead of their reading, for an arranged set over one
    // that is not.
    void prefetch(qsizetype row) const {
        if (!base || base->base || row >= rows)
            return;
        const int from = picks[std::size_t(row)].row;
        if (from < 0)
            return;
        // A cache line of 64 bytes holds seven cells at least.
        const qsizetype first = qsizetype(from) * base->width, last = first + base->width - 1;
        for (qsizetype at = first; at < last; at += 7)
            __builtin_prefetch(&base->cell(at));
        __builtin_prefetch(&base->cell(last));
    }

    QVariant value(const Cell &c) const {
        const quint64 bits = c.bits;
        switch (c.kind) {
        case Kind::Null:
            return {};
        case Kind::Int:
            return QVariant(static_cast<int>(static_cast<qint64>(bits)));
        case Kind::UInt:
            return QVariant(static_cast<uint>(bits));
        case Kind::LongLong:
            return QVariant(static_cast<qlonglong>(bits));
        case Kind::ULongLong:
            return QVariant(static_cast<qulonglong>(bits));
        case Kind::Double:
            return QVariant(std::bit_cast<double>(bits));
        case Kind::Bool:
            return QVariant(bits != 0);
        case Kind::Text:
            return QVariant(texts[qsizetype(bits)]);
        case Kind::Other:
            return others[qsizetype(bits)];
        default:
            if (IsDecimal(c.kind))
                return decimal::Bound(static_cast<std::int64_t>(bits), ScaleOf(c.kind));
            if (IsDecimalReal(c.kind))
                return QVariant(static_cast<double>(static_cast<std::int64_t>(bits)) /
                                static_cast<double>(decimal::Pow10(ScaleOf(c.kind))));
        }
        return {};
    }

    QVariant value(qsizetype row, int column) const {
        const Located at = locate(row, column);
        return at.store ? at.store->value(*at.cell) : QVariant();
    }
};

struct RecordSet::Builder::State {
    QStringList columns;
    std::shared_ptr<Store> store = std::make_shared<Store>();
    qsizetype cells = 0;
    int column = 0;           // of the next cell
    qsizetype firstChunk = 0; // the cells the first chunk is made for
    // Where the next cell goes in the last chunk, and that chunk's end.
    Cell *next = nullptr, *end = nullptr;
    QHash<QString, int> textAt;
    // The texts given as UTF-8 (addText), by their bytes.
    BytesPlaces bytesAt;
    // Per column: the bytes of the text last given there as UTF-8 (where bytesAt keeps them, or a copy
    // of their own once the column is no longer looked up), its place and the cell below that text's
    // (-1: none), where the same text again is the one above; and the texts looked up and those
    // found: a column of texts that hardly repeat (a key, a time) is no longer looked up once its
    // first texts show it.
    struct Column {
        std::size_t lastKept = 0; // in bytesAt, unless ownBytes
        qsizetype lastSize = 0;
        bool ownBytes = false;
        std::string lastBytes;
        int lastPlace = -1;
        qsizetype below = -1;
        int lookedUp = 0, found = 0;

        const char *last(const BytesPlaces &places) const {
            return ownBytes ? lastBytes.data() : places.bytes(lastKept);
        }
    };
    std::vector<Column> perColumn;
    // Per store copied from, the places of its texts in this set's texts (-1: not copied yet), or
    // the same places when this set took that store's texts over whole (the first copied from, into a
    // set of no texts yet).
    struct Mapping {
        const Store *from = nullptr;
        std::shared_ptr<const Store> held; // holds from, so that its place is no other store's meanwhile
        bool same = false;
        std::vector<int> places;
    };
    std::vector<Mapping> mappings;
    Mapping *mapping = nullptr; // the last used

    Mapping &mappingOf(const Store *from, const std::shared_ptr<Store> &holder) {
        if (mapping && mapping->from == from)
            return *mapping;
        for (Mapping &m : mappings)
            if (m.from == from)
                return *(mapping = &m);
        Mapping m;
        m.from = from;
        m.held = holder;
        m.same = mappings.empty() && store->texts.isEmpty();
        if (m.same)
            store->texts = from->texts;
        else
            m.places.assign(std::size_t(from->texts.size()), -1);
        mappings.push_back(std::move(m));
        return *(mapping = &mappings.back());
    }

    void push(quint64 bits, Kind kind) {
        if (next == end)
            room();
        *next++ = Cell{bits, kind};
        ++cells;
        if (++column >= store->width)
            column = 0;
    }

    // Room for the next cell: the first chunk made for firstChunk cells and grown (moved while it is
    // the only one) eightfold, to kChunk once that is less than four times more, then one chunk more
    // every kChunk cells. A set of a few rows keeps no more than a few, and one of many moves a
    // tenth of a chunk's cells at most while its first chunk grows.
    void room() {
        auto &chunks = store->chunks;
        const qsizetype held = chunks.size() == 1 ? cells : 0; // the cells a growing first chunk moves
        const bool grows = chunks.size() == 1 && held < kChunk;
        const qsizetype size = chunks.empty()          ? std::max<qsizetype>(firstChunk, 1)
                               : !grows                ? kChunk
                               : 8 * held > kChunk / 4 ? kChunk
                                                       : 8 * held;
        auto chunk = std::make_unique_for_overwrite<Cell[]>(std::size_t(size));
        if (grows) {
            std::memcpy(chunk.get(), chunks.back().get(), std::size_t(held) * sizeof(Cell));
            chunks.back() = std::move(chunk);
        } else {
            chunks.push_back(std::move(chunk));
        }
        next = chunks.back().get() + (grows ? held : 0);
        end = chunks.back().get() + size;
    }

    int placeOfText(const QString &text) {
        // A text equal to the one above it (the cashier, the method, the area of sorted rows) is found
        // there; others are looked up.
        const int width = store->width;
        if (cells >= width && width > 0) {
            const Cell &above = store->cell(cells - width);
            if (above.kind == Kind::Text && store->texts[qsizetype(above.bits)] == text)
                return static_cast<int>(above.bits);
        }
        const int place = static_cast<int>(store->texts.size());
        Column &c = perColumn[std::size_t(column)];
        if (looksUp(c)) {
            // One look-up: a text not met yet is entered, then given its place.
            const qsizetype before = textAt.size();
            int &at = textAt[text];
            if (textAt.size() == before) {
                ++c.found;
                return at;
            }
            at = place;
        }
        store->texts.push_back(text);
        return place;
    }

    // Whether the column's texts are still looked up among those met before (one look-up more).
    static bool looksUp(Column &c) {
        if (c.lookedUp >= kTrial && c.found * kRepeats < c.lookedUp)
            return false;
        ++c.lookedUp;
        return true;
    }

    int placeOfBytes(const char *utf8, qsizetype size) {
        Column &c = perColumn[std::size_t(column)];
        // The one above it, as bytes: the text last given in this column, when its cell is the one
        // above. Keys and times that differ there tell it by their last byte, before all are compared.
        if (c.below == cells && c.lastSize == size) {
            const char *last = c.last(bytesAt);
            if (size == 0 ||
                (utf8[size - 1] == last[size - 1] && std::memcmp(last, utf8, std::size_t(size)) == 0)) {
                c.below = cells + store->width;
                return c.lastPlace;
            }
        }
        c.below = cells + store->width;
        c.lastSize = size;
        c.lastPlace = static_cast<int>(store->texts.size());
        c.ownBytes = !looksUp(c);
        if (c.ownBytes) {
            c.lastBytes.assign(utf8, std::size_t(size));
        } else if (const int known = bytesAt.findOrEnter(std::string_view(utf8, std::size_t(size)),
                                                         c.lastPlace, &c.lastKept);
                   known >= 0) {
            ++c.found;
            return c.lastPlace = known;
        }
        if (store->texts.isEmpty())
            store->texts.reserve(kFirstTexts);
        store->texts.push_back(QString::fromUtf8(utf8, size));
        return c.lastPlace;
    }
};

RecordSet::Builder::Builder(QStringList columns) : d_(std::make_unique<State>()) {
    d_->store->width = static_cast<int>(columns.size());
    d_->firstChunk = std::min<qsizetype>(kFirstRows * columns.size(), kChunk);
    d_->perColumn.resize(std::max<std::size_t>(std::size_t(columns.size()), 1));
    d_->columns = std::move(columns);
}

RecordSet::Builder::~Builder() = default;

void RecordSet::Builder::reserve(qsizetype rows) {
    // The rows known: the first chunk is made for them alone.
    d_->firstChunk = std::clamp<qsizetype>(rows * d_->store->width, std::max(d_->store->width, 1), kChunk);
}

void RecordSet::Builder::add(const QVariant &value) {
    State &s = *d_;
    switch (value.typeId()) {
    case QMetaType::Int:
        s.push(static_cast<quint64>(static_cast<qint64>(*static_cast<const int *>(value.constData()))),
               Kind::Int);
        return;
    case QMetaType::UInt:
        s.push(*static_cast<const uint *>(value.constData()), Kind::UInt);
        return;
    case QMetaType::LongLong:
        s.push(static_cast<quint64>(*static_cast<const qlonglong *>(value.constData())), Kind::LongLong);
        return;
    case QMetaType::ULongLong:
        s.push(*static_cast<const qulonglong *>(value.constData()), Kind::ULongLong);
        return;
    case QMetaType::Double:
        s.push(std::bit_cast<quint64>(*static_cast<const double *>(value.constData())), Kind::Double);
        return;
    case QMetaType::Bool:
        s.push(*static_cast<const bool *>(value.constData()) ? 1 : 0, Kind::Bool);
        return;
    case QMetaType::QString: {
        // A null QString is kept as given, apart from the empty text it would equal.
        const QString &text = *static_cast<const QString *>(value.constData());
        if (!text.isNull()) {
            s.push(quint64(s.placeOfText(text)), Kind::Text);
            return;
        }
        break;
    }
    default:
        if (!value.isValid()) {
            s.push(0, Kind::Null);
            return;
        }
        if (value.metaType() == QMetaType::fromType<decimal::BoundDecimal>()) {
            const auto &d = *static_cast<const decimal::BoundDecimal *>(value.constData());
            if (d.scale >= 0 && d.scale < kDecimalScales) {
                s.push(static_cast<quint64>(d.units), Kind(int(Kind::Decimal) + d.scale));
                return;
            }
        }
        break;
    }
    s.push(quint64(s.store->others.size()), Kind::Other);
    s.store->others.push_back(value);
}

void RecordSet::Builder::addWhole(qint64 value) {
    d_->push(static_cast<quint64>(value), Kind::LongLong);
}

void RecordSet::Builder::addInt(int value) {
    d_->push(static_cast<quint64>(static_cast<qint64>(value)), Kind::Int);
}

void RecordSet::Builder::addUInt(uint value) {
    d_->push(value, Kind::UInt);
}

void RecordSet::Builder::addDecimalReal(std::int64_t units, int scale) {
    if (scale < 0 || scale >= kDecimalScales || units > (std::int64_t(1) << 53) ||
        units < -(std::int64_t(1) << 53)) {
        addReal(static_cast<double>(units) / std::pow(10.0, scale));
        return;
    }
    d_->push(static_cast<quint64>(units), Kind(kDecimalReal + scale));
}

void RecordSet::Builder::addReal(double value) {
    d_->push(std::bit_cast<quint64>(value), Kind::Double);
}

void RecordSet::Builder::addNull() {
    d_->push(0, Kind::Null);
}

void RecordSet::Builder::addText(const char *utf8, qsizetype size) {
    // Bytes from nowhere are the empty text, never a null QString.
    static const char none = 0;
    State &s = *d_;
    s.push(quint64(s.placeOfBytes(utf8 ? utf8 : &none, utf8 ? size : 0)), Kind::Text);
}

void RecordSet::Builder::addText(const QString &text) {
    State &s = *d_;
    if (text.isNull()) {
        add(QVariant(text));
        return;
    }
    s.push(quint64(s.placeOfText(text)), Kind::Text);
}

void RecordSet::Builder::addDecimal(std::int64_t units, int scale) {
    if (scale < 0 || scale >= kDecimalScales) {
        add(decimal::Bound(units, scale));
        return;
    }
    d_->push(static_cast<quint64>(units), Kind(int(Kind::Decimal) + scale));
}

void RecordSet::Builder::copy(const RecordSet &from, int row, int column) {
    State &s = *d_;
    const Store *source = from.store_.get();
    if (!source || row < 0 || row >= source->rows || column < 0 || column >= source->width) {
        s.push(0, Kind::Null);
        return;
    }
    const Store::Located at = source->locate(row, column);
    if (!at.store) {
        s.push(0, Kind::Null);
        return;
    }
    const Cell &c = *at.cell;
    if (c.kind == Kind::Text) {
        State::Mapping &m = s.mappingOf(at.store, from.store_);
        int place = static_cast<int>(c.bits);
        if (!m.same) {
            int &mapped = m.places[std::size_t(c.bits)];
            if (mapped < 0) {
                mapped = static_cast<int>(s.store->texts.size());
                s.store->texts.push_back(at.store->texts[qsizetype(c.bits)]);
            }
            place = mapped;
        }
        s.push(quint64(place), Kind::Text);
    } else if (c.kind == Kind::Other) {
        s.push(quint64(s.store->others.size()), Kind::Other);
        s.store->others.push_back(at.store->others[qsizetype(c.bits)]);
    } else {
        s.push(c.bits, c.kind);
    }
}

RecordSet RecordSet::Builder::take() {
    State &s = *d_;
    s.store->rows = s.store->width > 0 ? s.cells / s.store->width : 0;
    s.store->places = s.store->texts.size();
    RecordSet built(std::move(s.columns), std::move(s.store));
    d_ = std::make_unique<State>();
    return built;
}

RecordSet::RecordSet(QStringList columns, std::shared_ptr<Store> store)
    : columns_(std::move(columns)), store_(std::move(store)), position_(0), open_(true) {}

RecordSet::RecordSet(QStringList columns, QVector<QVariantList> rows) {
    const qsizetype width = columns.size();
    Builder built(columns);
    built.reserve(rows.size());
    bool even = true;
    for (const QVariantList &row : std::as_const(rows)) {
        even = even && row.size() == width;
        for (qsizetype c = 0; c < width; ++c)
            built.add(c < row.size() ? row[c] : QVariant());
    }
    *this = built.take();
    store_->rows = rows.size();
    // Rows of another width than the columns are given back by rows() as they came.
    if (!even)
        std::call_once(store_->listed, [&] { store_->list = std::move(rows); });
}

void RecordSet::close() {
    open_ = false;
    columns_.clear();
    store_.reset();
    position_ = -1;
}

int RecordSet::recordCount() const {
    return store_ ? static_cast<int>(store_->rows) : 0;
}

int RecordSet::fieldIndex(const QString &name) const {
    // Names of other lengths are never equal without regard to case (each character folds to one), so
    // only those of name's length are compared: a grid's fill looks up every field of its layout.
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].size() == name.size() &&
            (std::memcmp(columns_[i].constData(), name.constData(),
                         sizeof(QChar) * std::size_t(name.size())) == 0 ||
             columns_[i].compare(name, Qt::CaseInsensitive) == 0))
            return i;
    return -1;
}

void RecordSet::moveNext() {
    if (position_ < recordCount())
        ++position_;
}

void RecordSet::moveTo(int row) {
    position_ = qBound(-1, row, recordCount());
}

QVariant RecordSet::value(int row, int column) const {
    if (!store_ || row < 0 || row >= store_->rows || column < 0 || column >= store_->width)
        return {};
    return store_->value(row, column);
}

RecordSet RecordSet::Arranged(const RecordSet &base, const RecordSet &side, std::vector<Pick> picks) {
    auto store = std::make_shared<Store>();
    store->width = static_cast<int>(base.columns_.size());
    store->rows = static_cast<qsizetype>(picks.size());
    // A set closed or of no rows gives NULL fields.
    static const std::shared_ptr<const Store> none = std::make_shared<Store>();
    store->base = base.store_ ? base.store_ : none;
    store->side = side.store_ ? side.store_ : none;
    for (const QString &column : base.columns_)
        store->sideColumn.push_back(side.fieldIndex(column));
    for (Pick &pick : picks) {
        if (pick.row >= store->base->rows)
            pick.row = -1;
        if (pick.side >= store->side->rows)
            pick.side = -1;
    }
    store->picks = std::move(picks);
    store->places = store->base->places + store->side->places;
    return RecordSet(base.columns_, std::move(store));
}

namespace {

RecordSet::Field FieldAt(const QVector<QString> *texts, const Cell *cell, qsizetype offset) {
    if (!cell || cell->kind == Kind::Null)
        return {};
    if (cell->kind == Kind::Double)
        return {RecordSet::Field::Real, nullptr, -1, std::bit_cast<double>(cell->bits)};
    if (IsDecimal(cell->kind) || IsDecimalReal(cell->kind))
        return {RecordSet::Field::Decimal, nullptr, -1, 0, static_cast<std::int64_t>(cell->bits),
                ScaleOf(cell->kind)};
    if (cell->kind != Kind::Text)
        return {RecordSet::Field::Other, nullptr, -1, 0};
    const qsizetype place = qsizetype(cell->bits);
    return {RecordSet::Field::Text, &(*texts)[place], offset + place, 0};
}

} // namespace

RecordSet::Field RecordSet::field(int row, int column) const {
    if (!store_ || row < 0 || row >= store_->rows || column < 0 || column >= store_->width)
        return {};
    const Store::Located at = store_->locate(row, column);
    return at.store ? FieldAt(&at.store->texts, at.cell, at.offset) : Field();
}

void RecordSet::fields(int row, const int *columns, int count, Field *out) const {
    const bool rowKnown = store_ && row >= 0 && row < store_->rows;
    // A fill walks an arranged set's rows in their order, which skips about its base's rows, where
    // the processor cannot guess the next ones: the cells of a row some rows ahead are asked for now,
    // so that they are at hand when that row is read.
    if (rowKnown)
        store_->prefetch(row + kRowsAhead);
    for (int i = 0; i < count; ++i) {
        const int column = columns[i];
        if (!rowKnown || column < 0 || column >= store_->width) {
            out[i] = Field();
            continue;
        }
        const Store::Located at = store_->locate(row, column);
        out[i] = at.store ? FieldAt(&at.store->texts, at.cell, at.offset) : Field();
    }
}

qsizetype RecordSet::textPlaces() const {
    return store_ ? store_->places : 0;
}

QVariant RecordSet::value(const QString &column) const {
    return value(fieldIndex(column));
}

const QVector<QVariantList> &RecordSet::rows() const {
    static const QVector<QVariantList> none;
    if (!store_)
        return none;
    Store &s = *store_;
    std::call_once(s.listed, [&s] {
        s.list.reserve(s.rows);
        for (qsizetype r = 0; r < s.rows; ++r) {
            QVariantList row;
            row.reserve(s.width);
            for (qsizetype c = 0; c < s.width; ++c)
                row.push_back(s.value(r, int(c)));
            s.list.push_back(std::move(row));
        }
    });
    return s.list;
}

} // namespace lumora::db
