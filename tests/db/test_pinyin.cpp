// Pinyin initials by GBK code.
#include "db/pinyin.h"

#include "test_database.h"

#include <gtest/gtest.h>

using namespace lumora::db;

TEST(Pinyin, InitialsOfNames) {
    struct Case {
        const char *text, *initials;
    } cases[] = {
        {"宫保鸡丁", "gbjd"},
        {"啊", "a"}, // first of the table
        {"座", "z"},
        {"压", "y"}, // the first of y
        {"迅", "x"}, // the last of x, just below 压
        {"匝", "z"},
        {"A套餐", "tc"}, // Latin letters, digits and blanks add nothing
        {"12 号 桌", "hz"},
        {"Ａ餐", "c"}, // a full-width letter adds nothing
        {"驫", "z"},   // F351, the last code with a letter
        {"驲", ""},    // F352
        {"鱻", ""},    // GBK, far above F351
        {"亍", "z"},   // GB2312 level two (D8A1): z by the table
        {"𠮷", ""},    // outside GBK
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PinyinInitials(QString::fromUtf8(c.text)), c.initials) << c.text;
}
