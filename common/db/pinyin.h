#pragma once
// Search codes from the pinyin initials of Chinese names: 宫保鸡丁 gives gbjd. The initial of a
// character follows its two-byte GBK code through the ranges of GB2312's pinyin order; characters
// without such a code (Latin letters, digits, blanks, punctuation) add nothing. GB2312's second
// level, ordered by radical and not by sound, all comes out as "z" up to F351 and nothing above it:
// stored search codes rely on this, so it stays.
#include <QString>

namespace lumora::db {

// The initials of every character, in order.
QString PinyinInitials(const QString &text);

} // namespace lumora::db
