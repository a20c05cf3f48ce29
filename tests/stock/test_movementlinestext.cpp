// The code of the movement lines' SQL: the shape LinesShape makes of a selection and the text
// LinesText makes of the shape read the code alike, whatever the lists hold (none, one, as many keys as
// a piece's own number), and the texts a thread keeps answer each shape as a text made afresh does.
#include "stock/movementlinestext.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>

using namespace lumora::stock;

namespace {

// The text with each placeholder replaced by its value in quotes, so that every condition shows what
// it is bound to; *paired is false when the text's placeholders and the values differ in number.
QString Bound(const QString &text, const QVariantList &values, bool *paired) {
    // Walks the text rather than the result, so a question mark inside a value is not taken for
    // another placeholder. Values are used up from left to right, as positional binding does.
    QString out;
    qsizetype next = 0;
    for (const QChar c : text) {
        if (c != u'?') {
            out += c;
            continue;
        }
        out += next < values.size() ? QLatin1Char('\'') + values[next].toString() + QLatin1Char('\'')
                                    : QStringLiteral("<none>");
        ++next;
    }
    *paired = next == values.size();
    return out;
}

// Counts from 1, so stem r and count 3 give r1, r2, r3.
QStringList Keys(const QString &stem, int count) {
    QStringList keys;
    for (int i = 1; i <= count; ++i)
        keys << stem + QString::number(i);
    return keys;
}

// The list of so many keys as its condition binds them: "('r1', 'r2', 'r3')".
QString Listed(const QStringList &keys) {
    // Meant for lists with at least one key. An empty list would give (''), while the SQL writes 1
    // = 0 for a list with nothing chosen.
    return QStringLiteral("('") + keys.join(QStringLiteral("', '")) + QStringLiteral("')");
}

// choose starts from a default MovementSelection and sets what the case is about. present is
// searched in sequence, so it also checks the order of the conditions; absent may not occur
// anywhere in the text.
struct Case {
    const char *name;
    std::function<void(MovementSelection &)> choose;
    QStringList present; // in the bound text, in this order
    QStringList absent;
};

std::vector<Case> Cases() {
    // The condition on valid vouchers is expected even when nothing else is chosen, so several
    // cases use it as their anchor.
    const QString valid = QStringLiteral("m.ylmaflag = '正常'");
    // Lists as long as a piece's own number: the number is read as a count, never as the next piece.
    const QStringList threeRooms = Keys(QStringLiteral("r"), kFromAt);
    // The lengths are taken from the enumerators themselves, so the lists keep matching the
    // pieces' numbers if those are renumbered.
    const QStringList fourRooms = Keys(QStringLiteral("r"), kUpToAt);
    const QStringList manyCategories = Keys(QStringLiteral("c"), kByItemGroup);
    const QStringList oneType{QStringLiteral("入库")};
    // The type list is written out by hand and cannot follow the enumerator, so renumbering it
    // stops the build here instead of quietly emptying the case of its point.
    static_assert(kByItemSelect == 1, "one type is as many keys as the grouped select's number");
    // In the first case 1 = 0 stands twice, once for the storerooms and once for the categories.
    // An empty list of types works the other way: it sets no condition.
    return {
        {"nothing chosen: no storeroom and no category give no line",
         [](MovementSelection &) {},
         {valid + QStringLiteral(" and 1 = 0 and 1 = 0")},
         {QStringLiteral(" in ("), QStringLiteral("group by")}},
        {"every storeroom and category: no condition on them",
         [](MovementSelection &s) {
             // Without these flags an empty list means nothing chosen and gives 1 = 0; with them
             // the condition is left out altogether.
             s.anyStoreroom = true;
             s.anyCategory = true;
         },
         {valid},
         {QStringLiteral("1 = 0"), QStringLiteral("m.ylmato in"), QStringLiteral("sp.spusnbr in")}},
        {"one key in each list",
         [](MovementSelection &s) {
             s.types = {QStringLiteral("入库")};
             s.storerooms = {QStringLiteral("fk01")};
             s.categories = {QStringLiteral("lb01")};
         },
         {QStringLiteral("m.ylmatype in ('入库')"), QStringLiteral("m.ylmato in ('fk01')"),
          QStringLiteral("sp.spusnbr in ('lb01')")},
         {QStringLiteral("1 = 0")}},
        {"lists as long as the pieces' numbers",
         [=](MovementSelection &s) {
             // The lambda holds copies of the lists, because it is called after Cases has returned
             // and its locals are gone. If a count were read as a piece, the date condition or the
             // group by would turn up in the text, and both are listed as absent.
             s.types = oneType;
             s.storerooms = threeRooms;
             s.categories = manyCategories;
         },
         {QStringLiteral("m.ylmatype in ('入库')"), QStringLiteral("m.ylmato in ") + Listed(threeRooms),
          QStringLiteral("sp.spusnbr in ") + Listed(manyCategories)},
         {QStringLiteral(" and m.ylmadate"), QStringLiteral("group by"), QStringLiteral("1 = 0")}},
        {"a list one key longer shapes a text of its own",
         [=](MovementSelection &s) {
             // One key more than in the case before, so a kept text with too few placeholders
             // would show at once.
             s.storerooms = fourRooms;
             s.anyCategory = true;
         },
         {QStringLiteral("m.ylmato in ") + Listed(fourRooms)},
         {QStringLiteral(" and m.ylmadate"), QStringLiteral("1 = 0")}},
        {"the window, the source, the item text, the handler and the voucher",
         [](MovementSelection &s) {
             // Both ends of the window are inclusive, as the >= and <= in the expected text show.
             s.from = QStringLiteral("2024-01-01 00:00:00");
             s.upTo = QStringLiteral("2024-01-31 23:59:59");
             s.storerooms = {QStringLiteral("fk01"), QStringLiteral("fk02")};
             s.bySource = true;
             s.source = QStringLiteral("fk09");
             s.anyCategory = true;
             // The typed % is escaped to 5!% and then wrapped in wildcards, which gives %5!%%. The
             // same value is bound three times, once for each column searched, so the list of
             // values grows by three here.
             s.itemText = QStringLiteral("5%");
             // Handler and voucher are compared for equality after trimming; the item text alone
             // is searched for as a part.
             s.handler = QStringLiteral(" 李四 ");
             s.voucher = QStringLiteral(" rk0001 ");
         },
         {QStringLiteral("m.ylmadate >= '2024-01-01 00:00:00'"),
          QStringLiteral("m.ylmadate <= '2024-01-31 23:59:59'"),
          QStringLiteral("m.ylmato in ('fk01', 'fk02')"), QStringLiteral("m.ylmastart = 'fk09'"),
          QStringLiteral("(sp.spname_cn like '%5!%%' escape '!' or sp.spyxnum like '%5!%%' escape '!' or "
                         "sp.spzjnum like '%5!%%' escape '!')"),
          QStringLiteral("m.ylmajsr = '李四'"), QStringLiteral("m.ylmarfnbr = 'rk0001'")},
         {}},
        {"blanks alone set no condition",
         [](MovementSelection &s) {
             s.anyStoreroom = s.anyCategory = true;
             s.itemText = QStringLiteral("  ");
             s.handler = QStringLiteral(" ");
             s.voucher = QStringLiteral("\t");
         },
         {valid},
         {QStringLiteral("like"), QStringLiteral(" and m.ylmajsr"), QStringLiteral(" and m.ylmarfnbr")}},
        {"supplier conditions without their types: every voucher passes them",
         [](MovementSelection &s) {
             // supplierTypes stays empty, and it decides whether the supplier conditions are
             // written at all: the category and the ticked supplier leave no trace in the text.
             s.anyStoreroom = s.anyCategory = true;
             s.supplierCategory = QStringLiteral("gl01");
             s.anySupplier = false;
             s.suppliers = {QStringLiteral("gys1")};
         },
         {valid},
         {QStringLiteral("ylmaghs")}},
        {"the supplier category and suppliers, for their types only",
         [](MovementSelection &s) {
             // The condition reads as: either the voucher is of another type, or it meets the
             // supplier conditions. A 损耗 voucher passes through the first half, a 入库 voucher has
             // to match gl01 and gys1. The 1 = 1 gives the conditions after it something to join
             // with and.
             s.anyStoreroom = s.anyCategory = true;
             s.supplierTypes = {QStringLiteral("入库"), QStringLiteral("退货")};
             s.supplierCategory = QStringLiteral("gl01");
             s.anySupplier = false;
             s.suppliers = {QStringLiteral("gys1")};
         },
         {QStringLiteral(" and (not (m.ylmatype in ('入库', '退货')) or (1 = 1 and m.ylmaghslb = 'gl01' and "
                         "m.ylmaghs in ('gys1')))")},
         {}},
        {"no supplier chosen: no supplier voucher",
         [](MovementSelection &s) {
             // An empty choice of suppliers turns the second half false, so 入库 vouchers drop out
             // while those of other types still pass.
             s.anyStoreroom = s.anyCategory = true;
             s.supplierTypes = {QStringLiteral("入库")};
             s.anySupplier = false;
         },
         {QStringLiteral(" and (not (m.ylmatype in ('入库')) or (1 = 1 and 1 = 0))")},
         {QStringLiteral("ylmaghslb")}},
        {"summed by item",
         [=](MovementSelection &s) {
             // The summed text fills the first four columns with empty strings and groups by item,
             // units and storeroom. The same type is bound twice, first as a type condition and
             // later inside the supplier condition.
             s.byItem = true;
             s.types = oneType;
             s.storerooms = threeRooms;
             s.anyCategory = true;
             s.supplierTypes = oneType;
             s.supplierCategory = QStringLiteral("gl01");
         },
         {QStringLiteral("select '', '', '', '', m.ylmato"), QStringLiteral("m.ylmatype in ('入库')"),
          QStringLiteral("m.ylmato in ") + Listed(threeRooms),
          QStringLiteral("(not (m.ylmatype in ('入库')) or (1 = 1 and m.ylmaghslb = 'gl01'))"),
          QStringLiteral(" group by d.yldespnbr, d.yldeunit, d.yldeunit2, m.ylmato")},
         {QStringLiteral("select m.ylmarfnbr")}},
    };
}

} // namespace

TEST(MovementLinesText, ShapeAndTextReadTheCodeAlike) {
    // Built once for both passes, so the second pass asks for the very same shapes as the first.
    const std::vector<Case> cases = Cases();
    // Twice over: the second time every text comes from this thread's kept texts, which must answer
    // each shape as a text made afresh does.
    for (int pass = 0; pass < 2; ++pass)
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (pass ? " (kept)" : ""));
            MovementSelection s;
            c.choose(s);
            QVariantList values;
            // The shape holds the numbers that decide the text, and the values go out separately.
            // LinesText is given the shape alone, so selections that differ only in their values
            // share one text.
            const QList<int> shape = LinesShape(s, &values);
            const QString text = LinesText(shape);
            bool paired = false;
            const QString bound = Bound(text, values, &paired);
            EXPECT_TRUE(paired) << "placeholders and values differ: " << bound.toStdString();
            EXPECT_TRUE(bound.startsWith(QLatin1String("select "))) << bound.toStdString();
            // Moves past each part found, so the next one has to follow it. A part that is not
            // found leaves the position alone, and the parts after it are still checked.
            qsizetype at = 0;
            for (const QString &part : c.present) {
                const qsizetype found = bound.indexOf(part, at);
                EXPECT_GE(found, 0) << "missing in order: " << part.toStdString() << "\n in "
                                    << bound.toStdString();
                if (found >= 0)
                    at = found + part.size();
            }
            for (const QString &part : c.absent)
                EXPECT_FALSE(bound.contains(part)) << part.toStdString() << "\n in " << bound.toStdString();

            QVariantList kept;
            // The one-step call has to give the text and the values, in the same order, that the
            // two steps above gave.
            EXPECT_EQ(MovementLinesSql(s, &kept), text);
            EXPECT_EQ(kept, values);
        }
}
