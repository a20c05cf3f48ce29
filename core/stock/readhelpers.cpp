// A list of keys as a bound condition, and the numbered texts of a read set (readhelpers.h).
#include "stock/readhelpers.h"

#include <algorithm>

namespace lumora::stock {

using namespace lumora::db;

void AppendKeyIn(QString *text, QStringView column, qsizetype keys) {
    if (keys == 0) {
        *text += QLatin1StringView(" and 1 = 0");
        return;
    }
    // Twelve is the fixed text, " and " (5), " in (?" (6) and ")" (1); three a key covers each ",
    // ?", a little over since the first mark is already counted.
    text->reserve(text->size() + column.size() + 12 + 3 * keys);
    *text += QLatin1StringView(" and ");
    *text += column;
    *text += QLatin1StringView(" in (?");
    for (qsizetype i = 1; i < keys; ++i)
        *text += QLatin1StringView(", ?");
    *text += QLatin1Char(')');
}

// The keys go behind whatever values already holds, in the order of their marks, so the caller has
// to place the returned text after every mark bound so far and before any bound later.
QString KeyIn(const QString &column, const QStringList &keys, QVariantList *values) {
    QString text;
    AppendKeyIn(&text, column, keys.size());
    values->reserve(values->size() + keys.size());
    for (const QString &key : keys)
        values->append(key);
    return text;
}

SetTexts::SetTexts(const RecordSet &rows) : rows_(rows), places_(std::size_t(rows.textPlaces()), nullptr) {}

// Numbers below places_.size() are places in the set, those from there on index others_. With 100
// places, the first text that is not a Text field gets 100 and the next distinct one 101. The
// place's pointer is kept here because text() reads through it.
int SetTexts::id(int row, int column, const RecordSet::Field &field) {
    if (field.kind == RecordSet::Field::Text) {
        places_[std::size_t(field.place)] = field.text;
        return static_cast<int>(field.place);
    }
    const QString text = rows_.value(row, column).toString().trimmed();
    auto found = otherAt_.constFind(text);
    if (found == otherAt_.cend()) {
        found = otherAt_.insert(text, static_cast<int>(others_.size()));
        others_.append(text);
    }
    return static_cast<int>(places_.size()) + found.value();
}

// Takes only a number that id() has handed out: a place not met yet still holds nullptr.
QStringView SetTexts::text(int id) const {
    if (std::size_t(id) < places_.size()) {
        // Most texts end in no blank, told by their ends alone: every character QChar::isSpace takes
        // is below 0x21 or from 0x80 to U+3000, where it asks the character tables.
        const QStringView text(*places_[std::size_t(id)]);
        const auto plain = [](QChar c) {
            return (c.unicode() > 0x20 && c.unicode() < 0x80) || c.unicode() > 0x3000;
        };
        return text.isEmpty() || (plain(text.front()) && plain(text.back())) ? text : text.trimmed();
    }
    return others_[id - static_cast<int>(places_.size())];
}

// Texts "b", "a", "b" under three numbers come out as ranks 1, 0, 1. Two numbers can share a text,
// since places are told apart by position and not by trimmed text, so equality is settled here.
std::vector<int> SetTexts::ranks(const std::vector<int> &ids) const {
    std::vector<int> rank(std::size_t(count()), -1);
    std::vector<std::pair<QStringView, int>> distinct;
    for (const int id : ids)
        if (rank[std::size_t(id)] < 0) {
            // Only marks the number as met, so that a repeated one is sorted once; the real rank
            // replaces it below.
            rank[std::size_t(id)] = 0;
            distinct.emplace_back(text(id), id);
        }
    std::sort(distinct.begin(), distinct.end(),
              [](const auto &a, const auto &b) { return a.first.compare(b.first) < 0; });
    int r = -1;
    for (std::size_t i = 0; i < distinct.size(); ++i) {
        if (i == 0 || distinct[i - 1].first != distinct[i].first)
            ++r;
        rank[std::size_t(distinct[i].second)] = r;
    }
    return rank;
}

} // namespace lumora::stock
