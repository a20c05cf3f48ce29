/*
 * Turns typed text into checked quantities and keeps the default items of a table, and also runs
 * the lookups an item picker needs. Reading and writing share two pairs of refusal texts, so a
 * quantity below 0 is refused in the same words at the typing and again just before the write.
 * Adding and changing go through one RowTable description, where an empty key asks for a new row
 * and a filled one names the row to change. Reads hand back a record set and report through
 * *status; writes answer with an Outcome.
 */
#include "masterdata/defaultitemtable.h"

#include "db/status.h"
#include "db/texthelpers.h"
#include "masterdata/floorrows.h"

#include <utility>

namespace lumora::masterdata::defaults {

using namespace lumora::db;

namespace {

// A typed quantity into *value; false (and *value untouched) for a text that is none.
bool ReadQuantity(const QString &text, Quantity *value) {
    const auto q = Quantity::ParseTyped(text);
    if (q)
        *value = *q;
    return q.has_value();
}

// A default item becomes a line of every bill opened on the table, and a line's quantities are never
// below 0: the refusals of the quantity and of the second-unit quantity, in the words of the quick
// entry and of the boxes of 修改数量.
using Refusals = std::pair<QString, QString>;
const Refusals kQuickEntryNegative{QStringLiteral("商品数量不能小于0！"),
                                   QStringLiteral("商品辅助数量不能小于0！")};
const Refusals kBoxesNegative{QStringLiteral("数量不能小于0！"), QStringLiteral("辅助数量不能小于0！")};

// The first quantity is tested before the second, so when both are below 0 only the first is
// named. Empty text means neither is negative. 0 passes here; the callers that refuse it test for
// it themselves.
QString NegativeRefusal(Quantity quantity, Quantity quantity2, const Refusals &refusals) {
    if (quantity.isNegative())
        return refusals.first;
    if (quantity2.isNegative())
        return refusals.second;
    return {};
}

// Built at the first call and shared from then on. WriteRow() is given its values in the order of
// these lists: tsmany, tsmany2, then tsthnbr, tsspnbr.
const db::RowTable &DefaultItems() {
    static const db::RowTable table{
        {QStringLiteral("kovarin_tsrelation"), QStringLiteral("tsrfnbr"), QStringLiteral("ts"), 8, {}},
        {QStringLiteral("tsmany"), QStringLiteral("tsmany2")},
        {QStringLiteral("tsthnbr"), QStringLiteral("tsspnbr")}};
    return table;
}

} // namespace

// The outputs get their defaults before the first check: "ab" gives 1 and 0, "ab 2" gives 2 and 0,
// "ab 2 3" gives 2 and 3. They may already be changed when a refusal comes back, so the answer has
// to be looked at first. Blank text passes with an empty word.
QString ReadQuickEntry(const QString &text, QString *word, Quantity *quantity, Quantity *quantity2) {
    const QStringList words = CollapseBlanks(text.trimmed()).split(QLatin1Char(' '));
    *quantity = Quantity::Whole(1);
    *quantity2 = Quantity();
    *word = words.value(0);
    if (words.size() > 3)
        return QStringLiteral("输入格式有误！");
    if (words.size() == 3 && !(ReadQuantity(words[1], quantity) && ReadQuantity(words[2], quantity2)))
        return QStringLiteral("商品数量或商品辅助数量不是数字！");
    if (words.size() == 2 && !ReadQuantity(words[1], quantity))
        return QStringLiteral("商品数量不是数字！");
    if (quantity->isZero())
        return QStringLiteral("商品数量不能为0！");
    return NegativeRefusal(*quantity, *quantity2, kQuickEntryNegative);
}

// The first box is checked to the end, sign included, before the second is looked at. *second is
// raised ahead of the second box's checks and lowered only on success, so every early return names
// the right box: "2" and "" answer "请输入辅助数量！" with *second true and *quantity already 2.
QString ReadQuantityBoxes(const QString &quantityText, const QString &quantity2Text, Quantity *quantity,
                          Quantity *quantity2, bool *second) {
    *second = false;
    if (quantityText.trimmed().isEmpty())
        return QStringLiteral("请输入数量！");
    if (!ReadQuantity(quantityText, quantity))
        return QStringLiteral("数量不是数字！");
    if (quantity->isNegative())
        return kBoxesNegative.first;
    *second = true;
    if (quantity2Text.trimmed().isEmpty())
        return QStringLiteral("请输入辅助数量！");
    if (!ReadQuantity(quantity2Text, quantity2))
        return QStringLiteral("辅助数量不是数字！");
    if (quantity2->isNegative())
        return kBoxesNegative.second;
    *second = false;
    return {};
}

std::shared_ptr<RecordSet> LoadDefaultItems(const QString &table, QString *status) {
    if (table.trimmed().isEmpty()) {
        *status = kOk;
        return std::make_shared<RecordSet>();
    }
    // An inner join: a default item whose row in kovarin_sp is gone is not listed.
    return QueryRows(
        QStringLiteral("select tsrfnbr, spname_cn, spunit, tsmany, spprice, spunit2, tsmany2 "
                       "from kovarin_tsrelation, kovarin_sp where sprfnbr = tsspnbr and tsthnbr = ?"),
        {table.trimmed()}, status);
}

Outcome AddDefaultItem(const QString &table, const QString &item, Quantity quantity, Quantity quantity2) {
    if (table.trimmed().isEmpty())
        return db::Refusal(QStringLiteral("请先选择台位！"));
    if (quantity.isZero())
        return db::Refusal(QStringLiteral("商品数量不能为0！"));
    if (const QString negative = NegativeRefusal(quantity, quantity2, kQuickEntryNegative);
        !negative.isEmpty())
        return db::Refusal(negative);
    // Another station may have deleted the table or the item since the window read them. The table,
    // which is not deleted while it has default items, is held against its delete meanwhile.
    const QVector<db::Guard> guards{{QStringLiteral("select sprfnbr from kovarin_sp where sprfnbr = ?"),
                                     {item.trimmed()},
                                     QStringLiteral("该商品已被删除，不能添加！"),
                                     true}};
    const QVector<db::Reference> tables{{QStringLiteral("kovarin_th"), QStringLiteral("thrfnbr"), table,
                                         QStringLiteral("该台位已被删除，不能添加默认商品！")}};
    return floorrows::WriteRow(DefaultItems(), QString(), {quantity.bound(), quantity2.bound()},
                               {table.trimmed(), item.trimmed()}, guards, tables)
        .out;
}

Outcome DeleteDefaultItem(const QString &key) {
    return Write(QStringLiteral("delete from kovarin_tsrelation where tsrfnbr = ?"), {key.trimmed()});
}

// An empty key has to stop here, because AddDefaultItem() uses it to ask WriteRow() for a new row.
// Only the two quantities are passed on, without a table or an item.
Outcome SetQuantities(const QString &key, Quantity quantity, Quantity quantity2) {
    if (key.trimmed().isEmpty())
        return db::Refusal(db::kRowGone);
    if (const QString negative = NegativeRefusal(quantity, quantity2, kBoxesNegative); !negative.isEmpty())
        return db::Refusal(negative);
    return floorrows::WriteRow(DefaultItems(), key, {quantity.bound(), quantity2.bound()}).out;
}

std::shared_ptr<RecordSet> LoadMenuCategoryGrid(QString *status) {
    return QueryRows(
        QStringLiteral("select usrfnbr, usname, usorder from kovarin_splb where ustype = ? order by usorder"),
        {QStringLiteral("商品类")}, status);
}

std::shared_ptr<RecordSet> LoadCategoryItems(const QString &category, QString *status) {
    return QueryRows(
        QStringLiteral(
            "select sprfnbr, spname_cn, spunit, spyxnum, spzjnum, spunit2 from kovarin_sp where spusnbr = ?"),
        {category.trimmed()}, status);
}

std::shared_ptr<RecordSet> SearchItems(const QString &text, QString *status) {
    const QString word = CollapseBlanks(text.trimmed()).section(QLatin1Char(' '), 0, 0);
    if (word.isEmpty()) {
        *status = kOk;
        return std::make_shared<RecordSet>();
    }
    // The word matches the beginning of a code or the name; its wildcards are taken literally.
    QString pattern = word;
    // "!" is doubled first; done later, it would also double the escapes put before "%" and "_".
    // The word "5%_!" becomes "5!%!_!!", and the "%" added last is the only wildcard left.
    pattern.replace(QLatin1String("!"), QLatin1String("!!"))
        .replace(QLatin1String("%"), QLatin1String("!%"))
        .replace(QLatin1String("_"), QLatin1String("!_"));
    pattern += QLatin1Char('%');
    // The join on ustype keeps out items of other kinds of category. LoadCategoryItems() has no
    // such test and lists whatever category it is given.
    return QueryRows(
        QStringLiteral("select sprfnbr, spname_cn, spunit, spyxnum, spzjnum, spunit2 "
                       "from kovarin_sp, kovarin_splb where usrfnbr = spusnbr and ustype = ? and "
                       "(spyxnum like ? escape '!' or spzjnum like ? escape '!' "
                       "or spname_cn like ? escape '!')"),
        {QStringLiteral("商品类"), pattern, pattern, pattern}, status);
}

} // namespace lumora::masterdata::defaults
