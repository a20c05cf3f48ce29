#include "db/pinyin.h"

#include "db/gbk.h"

#include <QList>

#include <array>

namespace lumora::db {

namespace {

struct Range {
    int from;
    char letter;
};

// First code of each letter; a letter runs up to the next letter's first code minus one.
constexpr std::array<Range, 23> kRanges{{
    {45217, 'a'}, {45253, 'b'}, {45761, 'c'}, {46318, 'd'}, {46826, 'e'}, {47010, 'f'},
    {47297, 'g'}, {47614, 'h'}, {48119, 'j'}, {49062, 'k'}, {49324, 'l'}, {49896, 'm'},
    {50371, 'n'}, {50614, 'o'}, {50622, 'p'}, {50906, 'q'}, {51387, 'r'}, {51446, 's'},
    {52218, 't'}, {52698, 'w'}, {52980, 'x'}, {53689, 'y'}, {54481, 'z'},
}};
constexpr int kLastCode = 62289; // F351

char initialOf(char32_t character) {
    const int code = GbkCode(character);
    if (code < kRanges.front().from || code > kLastCode)
        return 0;
    char letter = 0;
    for (const Range &r : kRanges) {
        if (code < r.from)
            break;
        letter = r.letter;
    }
    return letter;
}

} // namespace

QString PinyinInitials(const QString &text) {
    QString out;
    for (char32_t c : text.toUcs4())
        if (const char letter = initialOf(c))
            out += QLatin1Char(letter);
    return out;
}

} // namespace lumora::db
