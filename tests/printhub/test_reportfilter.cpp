// The report filters carried in a print request: every value comes back as it was written, whatever
// separators a name holds, and a text that is not a filter of its kind (an old request holding a
// select statement, a damaged or foreign text) is refused.
#include "db/reportfilter.h"
#include "test_database.h"

#include <gtest/gtest.h>

using namespace lumora;
using db::FrontConsumptionFilter;
using db::SalesDataKind;
using db::SalesDetailFilter;

namespace {

// Names that hold every separator a packed text could be cut at, and escapes of this form itself.
const QStringList kAwkwardNames = {"a=b",       "x\ny",    "back\\slash", "\\n",
                                   "###",       "a#b,c;d", "tab\there",   "cr\rlf",
                                   "kind=销售", "",        " 两端空格 ",  "report-filter sales-detail 1"};

} // namespace

// A filter has to come back equal after encoding and decoding, and its text must be refused by the
// decoder of the other kind, so a request cannot be read as the wrong report.
TEST(ReportFilter, SalesDetailRoundTripsEveryValue) {
    struct Case {
        const char *name;
        SalesDetailFilter filter;
    };
    SalesDetailFilter plain;
    plain.categories = {"lb000001", "lb000002"};
    plain.areaGroups = {"sf000001"};
    plain.departments = {"fk000001"};
    plain.paymentNames = {"现金", "会员卡"};
    plain.itemText = "gbjd";
    // Separators, line breaks and escapes inside the values. A waiter of two blanks must not be
    // trimmed to nothing, and the item=a inside the item text must not be taken for a line of its
    // own.
    SalesDetailFilter awkward;
    awkward.dataKind = SalesDataKind::SalesAndGifts;
    awkward.history = true;
    awkward.orderTaker = "王=五\n";
    awkward.waiter = "  ";
    awkward.cashier = "李\\四#";
    awkward.itemText = "item=a\nb\\";
    awkward.categories = kAwkwardNames;
    // Two empty names are two entries, different from an empty list.
    awkward.areaGroups = {"", ""};
    awkward.paymentNames = kAwkwardNames;
    std::vector<Case> cases = {{"plain", plain}, {"awkward", awkward}, {"empty lists", SalesDetailFilter{}}};
    // The plain filter again under each data kind, as the kind is written as a word of its own.
    for (SalesDataKind kind : {SalesDataKind::Sales, SalesDataKind::Gifts, SalesDataKind::Cancelled,
                               SalesDataKind::SalesAndGifts}) {
        SalesDetailFilter f = plain;
        f.dataKind = kind;
        cases.push_back({"kind", f});
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = db::EncodeSalesDetailFilter(c.filter);
        SalesDetailFilter back;
        ASSERT_TRUE(db::DecodeSalesDetailFilter(text, &back)) << text.toStdString();
        EXPECT_EQ(back, c.filter);
        EXPECT_EQ(back.categories.size(), c.filter.categories.size());
        FrontConsumptionFilter other;
        EXPECT_FALSE(db::DecodeFrontConsumptionFilter(text, &other)) << "a filter of the other kind";
    }
}

// The same two demands for the other filter; the last of the three has every field empty.
TEST(ReportFilter, FrontConsumptionRoundTripsEveryValue) {
    for (const FrontConsumptionFilter &f :
         {FrontConsumptionFilter{"欧阳", {"sf000001", "sf000002"}, {"现金"}},
          FrontConsumptionFilter{"a=b\n\\#,", kAwkwardNames, kAwkwardNames}, FrontConsumptionFilter{}}) {
        const QString text = db::EncodeFrontConsumptionFilter(f);
        FrontConsumptionFilter back;
        ASSERT_TRUE(db::DecodeFrontConsumptionFilter(text, &back)) << text.toStdString();
        EXPECT_EQ(back, f);
        SalesDetailFilter other;
        EXPECT_FALSE(db::DecodeSalesDetailFilter(text, &other));
    }
}

// The decoder has to take all of a text or none of it: a refused one may not leave some of its
// fields in the target.
TEST(ReportFilter, RefusesWhatIsNoFilterAndLeavesTheTargetAlone) {
    // The empty filter encodes to a head line followed by name=value lines, among them kind=销售,
    // history=0 and an empty waiter. Several cases replace or remove one of these. Should the
    // encoding change so that a replacement finds nothing, the text would still be good and the
    // case would fail, not pass unnoticed.
    const QString good = db::EncodeSalesDetailFilter(SalesDetailFilter{});
    const QString head = good.section('\n', 0, 0);
    struct Case {
        const char *name;
        QString text;
    };
    for (const Case &c : {
             Case{"old select statement", "select * from (select d.usrfnbr, d.usorder, d.usname from "
                                          "kovarin_splb d) tmp order by usorder"},
             Case{"statement after the head", head + "\nselect 1"},
             Case{"empty", ""},
             Case{"head only", head},
             Case{"unknown field", good + "\nsql=select 1"},
             Case{"unknown data kind", QString(good).replace("kind=销售", "kind=全部")},
             Case{"kind twice", good + "\nkind=赠送"},
             Case{"history not 0 or 1", QString(good).replace("history=0", "history=yes")},
             Case{"staff field missing", QString(good).remove("\nwaiter=")},
             Case{"item text twice", good + "\nitem=a"},
             Case{"unknown escape", good + "\ncategory=a\\x"},
             Case{"escape at the end", good + "\ncategory=a\\"},
             Case{"line without a name", good + "\n=a"},
             Case{"another form", QString(good).replace(head, head + "0")},
             Case{"blank before the head", " " + good},
         }) {
        SCOPED_TRACE(c.name);
        SalesDetailFilter untouched;
        // A value that differs from the default, so a decoder that resets its target before
        // refusing is caught too.
        untouched.waiter = "unchanged";
        SalesDetailFilter f = untouched;
        EXPECT_FALSE(db::DecodeSalesDetailFilter(c.text, &f));
        EXPECT_EQ(f, untouched);
    }
    SalesDetailFilter f;
    EXPECT_TRUE(db::DecodeSalesDetailFilter(good + "\n", &f)) << "one closing line break is read";
    // A missing item line is accepted and reads as an empty item text. The missing waiter line
    // above and the missing member line below are refused.
    SalesDetailFilter older;
    older.itemText = "gbjd";
    f = SalesDetailFilter{};
    ASSERT_TRUE(db::DecodeSalesDetailFilter(db::EncodeSalesDetailFilter(older).remove("\nitem=gbjd"), &f))
        << "a request written before the item text was carried";
    EXPECT_EQ(f, SalesDetailFilter{});
    FrontConsumptionFilter fc;
    EXPECT_FALSE(db::DecodeFrontConsumptionFilter("select syhuiyuanname from kovarin_sybb", &fc));
    EXPECT_FALSE(
        db::DecodeFrontConsumptionFilter(db::EncodeFrontConsumptionFilter({}).remove("\nmember="), &fc))
        << "the member field is always written";
}

// Each data kind has two texts: the word carried in the filter and the choice offered for the
// report. Each lookup takes its own text alone: 销售数据 is a choice and no word, and a leading blank
// is not trimmed away. A failed lookup leaves k as it was.
TEST(ReportFilter, DataKindWordsAndReportChoices) {
    struct Case {
        QString word, choice;
        SalesDataKind kind;
    };
    for (const Case &c :
         {Case{"销售", "销售数据", SalesDataKind::Sales}, Case{"赠送", "赠送数据", SalesDataKind::Gifts},
          Case{"退菜", "取消数据", SalesDataKind::Cancelled},
          Case{"销售和赠送", "销售+赠送数据", SalesDataKind::SalesAndGifts}}) {
        EXPECT_EQ(db::SalesDataKindText(c.kind), c.word);
        SalesDataKind k = SalesDataKind::Sales;
        ASSERT_TRUE(db::SalesDataKindOfText(c.word, &k));
        EXPECT_EQ(k, c.kind);
        // Reset so that the second lookup cannot pass on the result left by the first.
        k = SalesDataKind::Sales;
        ASSERT_TRUE(db::SalesDataKindOfChoice(c.choice, &k));
        EXPECT_EQ(k, c.kind);
    }
    SalesDataKind k = SalesDataKind::Gifts;
    EXPECT_FALSE(db::SalesDataKindOfText("销售数据", &k));
    EXPECT_FALSE(db::SalesDataKindOfChoice(" 销售数据", &k));
    EXPECT_EQ(k, SalesDataKind::Gifts);
}
