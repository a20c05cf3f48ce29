/*
 * Queries the menu tables and turns the rows into entries of the item list. Category, house list
 * and search differ only in their conditions: they share one column list and pass their statement
 * to ReadEntries, which maps the columns by position. Results come back through the out parameter,
 * while the returned text is the status.
 */
#include "dining/itembrowser.h"

#include "db/connection.h"
#include "db/decimal.h"
#include "db/status.h"
#include "db/texthelpers.h"

namespace lumora::dining {

using namespace lumora::db;

namespace {

// ReadEntries takes these columns by position, 0 to 6, so a change of order here must be made
// there too. The statements must name the item table sp.
const QString kItemColumns =
    QStringLiteral("sp.sprfnbr, sp.spname_cn, sp.spunit, sp.spprice, sp.spyxnum, sp.spzjnum, sp.spunit2");
const QString kMenuCategory = QStringLiteral("商品类");
const QString kVisible = QStringLiteral("可见");

QString PriceText(const QVariant &value) {
    // A value Money cannot read is shown as its own trimmed text rather than dropped; a null gives
    // an empty price.
    if (const auto price = Money::FromValue(value))
        return price->text();
    return value.isNull() ? QString() : value.toString().trimmed();
}

QString ReadEntries(const QString &statement, const QVariantList &values, QVector<ItemEntry> *entries) {
    entries->clear();
    QString status;
    const auto rows = QueryRows(statement, values, &status);
    if (!rows)
        return status;
    for (const QVariantList &row : rows->rows()) {
        ItemEntry entry;
        entry.key = row.value(0).toString().trimmed();
        entry.name = row.value(1).toString().trimmed();
        entry.unit = row.value(2).toString().trimmed();
        entry.price = PriceText(row.value(3));
        entry.pinyin = row.value(4).toString();
        entry.code = row.value(5).toString();
        entry.unit2 = row.value(6).toString().trimmed();
        entries->append(entry);
    }
    return kOk;
}

} // namespace

QString LoadCategories(std::shared_ptr<RecordSet> *rows) {
    QString status;
    *rows = QueryRows(
        QStringLiteral("select usrfnbr, usname from kovarin_splb where ustype = ? order by usorder"),
        {kMenuCategory}, &status);
    // The caller gets an empty set instead of a null pointer, so a failure shows only in the
    // returned status.
    if (!*rows)
        *rows = std::make_shared<RecordSet>();
    return status;
}

QString CategoryItems(const QString &categoryKey, QVector<ItemEntry> *entries) {
    return ReadEntries(QStringLiteral("select ") + kItemColumns +
                           QStringLiteral(" from kovarin_sp sp where sp.spusnbr = ? and sp.spkjflag = ? "
                                          "order by sp.spzjnum"),
                       {categoryKey.trimmed(), kVisible}, entries);
}

QString HouseListItems(const QString &listName, QVector<ItemEntry> *entries) {
    return ReadEntries(
        QStringLiteral("select ") + kItemColumns +
            QStringLiteral(" from kovarin_sp sp, kovarin_dict dt where sp.sprfnbr = dt.dtnbr and "
                           "dt.dttype = ? and sp.spkjflag = ? order by sp.spzjnum"),
        {listName, kVisible}, entries);
}

QString SearchWordOf(const QString &typed) {
    // Trimmed before the cut, or a leading blank would give an empty word: "  ab cd" becomes "ab".
    const QString text = typed.trimmed();
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? text : text.left(blank);
}

QString SearchItems(const QString &typed, QVector<ItemEntry> *entries) {
    // Needed here because an empty word returns before ReadEntries would clear the list.
    entries->clear();
    const QString word = SearchWordOf(typed);
    if (word.isEmpty())
        return kOk;
    // LikeLiteral goes with the "escape '!'" of the statement. For the word "10" the patterns are
    // "%10%" and "10%": code 1023 is found, code 2103 is not, but a name containing 10 is.
    const QString part = QLatin1Char('%') + LikeLiteral(word) + QLatin1Char('%');
    const QString start = LikeLiteral(word) + QLatin1Char('%');
    // The values follow the question marks: visibility, category type, pinyin, code, name.
    // Swapping part and start would make the code match anywhere.
    return ReadEntries(
        QStringLiteral("select ") + kItemColumns +
            QStringLiteral(" from kovarin_sp sp, kovarin_splb lb where lb.usrfnbr = sp.spusnbr and "
                           "sp.spkjflag = ? and lb.ustype = ? and (sp.spyxnum like ? escape '!' or "
                           "sp.spzjnum like ? escape '!' or sp.spname_cn like ? escape '!') "
                           "order by sp.spzjnum"),
        {kVisible, kMenuCategory, part, start, part}, entries);
}

QString IsSoldOut(const QString &itemKey, bool *soldOut) {
    *soldOut = false;
    // On a failed read *soldOut stays false, so the status has to be looked at before the answer
    // is used.
    QString status;
    const auto rows =
        QueryRows(QStringLiteral("select dtnbr from kovarin_dict where dttype = ? and dtnbr = ?"),
                  {kSoldOutList, itemKey.trimmed()}, &status);
    if (!rows)
        return status;
    *soldOut = rows->recordCount() > 0;
    return kOk;
}

} // namespace lumora::dining
