// The texts and typed boxes that show whether a box's containment takes "%", "_" and "!" as the
// characters they are: each report test stores kLikeTexts where its box looks, types each case's
// text and expects exactly the texts of the case found.
#pragma once

#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace lumora::testing {

inline const QStringList kLikeTexts = {"5%off", "50off", "a_b", "axb", "c!d"};

struct LikeCase {
    const char *typed;
    QStringList found;
};

inline const std::vector<LikeCase> kLikeCases = {
    {"%", {"5%off"}},  {"5%", {"5%off"}},           {"_", {"a_b"}}, {"a_b", {"a_b"}}, {"!", {"c!d"}},
    {"%o", {"5%off"}}, {"off", {"5%off", "50off"}}, {"%%", {}},
};

// The texts in one order, whatever order an engine read them in (the engines order "_" and letters
// differently).
inline QStringList Sorted(QStringList texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
}

} // namespace lumora::testing
