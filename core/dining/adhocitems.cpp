/*
 * Reads the lists the dialog shows and writes one menu row at a time to kovarin_sp. The save
 * checks the typed boxes before its transaction starts, then looks for duplicates and writes under
 * the table lock. The delete locks the item, looks for uses of it, and repeats the same conditions
 * in its statement. Both keep their Outcome in a variable outside the transaction body, because
 * the body can hand back only a status text.
 */
#include "dining/adhocitems.h"

#include "db/decimal.h"
#include "db/guardedrows.h"
#include "db/keycodes.h"
#include "db/status.h"
#include "dining/linewriter.h"

#include <limits>

namespace lumora::dining {

using namespace lumora::db;

namespace {

const KeyFormat kItemKey{
    QStringLiteral("kovarin_sp"), QStringLiteral("sprfnbr"), QStringLiteral("sp"), 6, {}};
const QString kVisible = QStringLiteral("可见");
const QString kMenuCategory = QStringLiteral("商品类");

// Queries that find a use of the item, each with the message that refuses the delete.
// DeleteAdHocItem runs them through FirstUse and turns them into "not exists" conditions through
// GuardsOf, so a further kind of use has to be added only here. The 2 goes with the two
// placeholders of its query.
const QVector<KeyUse> kItemUses = {
    {QStringLiteral("select derfnbr from kovarin_detail where despnbr = ?"), kItemSold},
    {QStringLiteral("select derfnbr from kovarin_detail1 where despnbr = ?"), kItemSold},
    // A dish of a category the storeroom shares, or a set menu's component.
    {QStringLiteral("select tcrfnbr from kovarin_tcmx where tcspnbr = ? or tcmxnbr = ?"), kAdHocItemInUse, 2},
    {QStringLiteral("select ylderfnbr from kovarin_yldetail where yldespnbr = ?"), kAdHocItemInUse},
    {QStringLiteral("select ylderfnbr from kovarin_yldetail1 where yldespnbr = ?"), kAdHocItemInUse},
    {QStringLiteral("select temp_ylderfnbr from kovarin_temp where temp_yldespnbr = ?"), kAdHocItemInUse},
    {QStringLiteral("select ylderfnbr from kovarin_kfpddetail where yldespnbr = ?"), kAdHocItemInUse},
    {QStringLiteral("select ylderfnbr from js_detail where yldespnbr = ?"), kAdHocItemInUse},
    {QStringLiteral("select ylderfnbr from js_detail1 where yldespnbr = ?"), kAdHocItemInUse},
};

Outcome refuse(const QString &message, AdHocBox at, AdHocBox *box) {
    *box = at;
    return Refusal(message);
}

} // namespace

QString ReadMenuCategories(QVector<MenuCategory> *categories) {
    categories->clear();
    QString status;
    const auto rows = QueryRows(
        QStringLiteral("select usrfnbr, usname from kovarin_splb where ustype = ? order by usorder"),
        {kMenuCategory}, &status);
    if (!rows)
        return status;
    for (const QVariantList &r : rows->rows())
        categories->append({r.value(0).toString().trimmed(), r.value(1).toString().trimmed()});
    return kOk;
}

QString ReadUnitNames(QStringList *names) {
    names->clear();
    QString status;
    const auto rows = QueryRows(QStringLiteral("select uuname from kovarin_unit"), {}, &status);
    if (!rows)
        return status;
    for (const QVariantList &r : rows->rows())
        names->append(r.value(0).toString());
    return kOk;
}

// *rows is replaced only on success: after a failed query the caller still holds the record set it
// had before.
QString ReadAdHocItems(const QString &categoryKey, std::shared_ptr<RecordSet> *rows) {
    QString status;
    auto found =
        QueryRows(QStringLiteral("select spname_cn, spunit, spprice, spunit2, spyxnum, spzjnum, sprfnbr, "
                                 "spname_en from kovarin_sp where spusnbr = ? and sptype = ? and "
                                 "spkjflag = ?"),
                  {categoryKey.trimmed(), kAdHocKind, kVisible}, &status);
    if (!found)
        return status;
    *rows = found;
    return kOk;
}

Outcome SaveAdHocItem(const AdHocItem &item, AdHocBox *box, QString *writtenKey) {
    *box = AdHocBox::None;
    if (item.categoryKey.trimmed().isEmpty())
        return refuse(QStringLiteral("请先维护商品类别后再维护商品！"), AdHocBox::None, box);
    const QString name = item.name.trimmed();
    if (name.isEmpty())
        return refuse(QStringLiteral("名称不可为空！"), AdHocBox::Name, box);
    if (item.unit.trimmed().isEmpty())
        return refuse(QStringLiteral("单位不可为空！"), AdHocBox::Unit, box);
    const auto price = Money::ParseTyped(item.price);
    if (!price)
        return refuse(QStringLiteral("价格不可为空或价格内容不是数字！"), AdHocBox::Price, box);
    if (const QString beyond = FigureRefusal(QStringLiteral("价格"), *price); !beyond.isEmpty())
        return refuse(beyond, AdHocBox::Price, box);
    if (item.pinyin.trimmed().isEmpty())
        return refuse(QStringLiteral("拼音码不可为空！"), AdHocBox::Pinyin, box);
    const QString code = item.code.trimmed();
    if (code.isEmpty())
        return refuse(QStringLiteral("编码不可为空！"), AdHocBox::Code, box);

    const QString key = item.key.trimmed();
    Outcome result;
    const QString status = RunTransaction([&]() -> QString {
        // Two stations saving items wait for each other, so that the look for a name or a code
        // and the write see the same menu.
        QString s = LockForWrite(QStringLiteral("kovarin_sp"));
        if (!IsOk(s))
            return (result = Outcome{s}).status;
        // A new item names its category: held against its delete at another station until written.
        if (key.isEmpty()) {
            result = HoldReferences({{QStringLiteral("kovarin_splb"), QStringLiteral("usrfnbr"),
                                      item.categoryKey.trimmed(), kAdHocCategoryGone}});
            if (!result.ok())
                return result.status;
        }
        // The item's own key is left out, so saving it again under its old name is no duplicate. A
        // new item has an empty key and is compared with the whole menu. Kind and visibility are
        // not in the condition, so a hidden dish blocks the name too.
        const auto names =
            QueryRows(QStringLiteral("select sprfnbr from kovarin_sp where spname_cn = ? and sprfnbr <> ?"),
                      {name, key}, &s);
        if (!names)
            return (result = Outcome{s}).status;
        if (names->recordCount() > 0) {
            result = refuse(QStringLiteral("已有重名的商品存在，请重新输入商品名称！"), AdHocBox::Name, box);
            return result.status;
        }
        // Fetches the other item's name, not its key, because the message tells the user which
        // item carries the code.
        const auto codes =
            QueryRows(QStringLiteral("select spname_cn from kovarin_sp where spzjnum = ? and sprfnbr <> ?"),
                      {code, key}, &s);
        if (!codes)
            return (result = Outcome{s}).status;
        if (codes->recordCount() > 0) {
            result = refuse(QStringLiteral("已有重复编码的商品（") + codes->rows()[0].value(0).toString() +
                                QStringLiteral("）存在，请重新输入编码！"),
                            AdHocBox::Code, box);
            return result.status;
        }
        // The values below match these columns by position: eight shared ones, and five that go
        // with insertValues. The category is among the five, so changing an existing item leaves
        // it in its category whatever item.categoryKey says.
        const RowTable table{
            kItemKey,
            {QStringLiteral("spyxnum"), QStringLiteral("spzjnum"), QStringLiteral("spname_cn"),
             QStringLiteral("spname_en"), QStringLiteral("spunit"), QStringLiteral("spprice"),
             QStringLiteral("spsctime"), QStringLiteral("spunit2")},
            {QStringLiteral("spusnbr"), QStringLiteral("spticheng"), QStringLiteral("spdazhe"),
             QStringLiteral("sptype"), QStringLiteral("spkjflag")}};
        const QVariantList values{
            item.pinyin.trimmed(), code,           name, item.nameEn.trimmed(),
            item.unit.trimmed(),   price->bound(), 0,    key.isEmpty() ? item.unit2 : item.unit2.trimmed()};
        const QVariantList insertValues{item.categoryKey.trimmed(), 0, QString(), kAdHocKind, kVisible};
        // Only an ad-hoc item is changed here.
        const QVector<Guard> guards{
            {QStringLiteral("select sprfnbr from kovarin_sp where sprfnbr = ? and sptype = ?"),
             {key, kAdHocKind},
             kRowGone,
             true}};
        // A new item goes without the guards: they look for an existing row under key, which is
        // empty then, and would refuse the insert.
        result =
            SaveRow(table, key, values, insertValues, key.isEmpty() ? QVector<Guard>{} : guards, writtenKey);
        return result.status;
    });
    // result can still be ok when the transaction itself failed, for instance at the commit; the
    // status then takes its place, so that the caller is not told of a save that did not last.
    if (!IsOk(status) && result.ok())
        result = Outcome{status};
    return result;
}

Outcome DeleteAdHocItem(const QString &key) {
    const QString k = key.trimmed();
    Outcome result;
    const QString status = RunTransaction([&]() -> QString {
        // The lock every writer of a line takes on its item: a line being ordered is seen here.
        QString s = LockLineItems({k});
        if (!IsOk(s))
            return (result = Outcome{s}).status;
        // FirstUse gives the message of a use it found, or nothing. s has to be tested before the
        // answer, because an empty one after a failed query would pass for an unused item.
        const QString used = FirstUse(kItemUses, k, &s);
        if (!IsOk(s))
            return (result = Outcome{s}).status;
        if (!used.isEmpty())
            return (result = Refusal(used)).status;
        // The same conditions in the delete itself: a line ordered meanwhile still stops it.
        QString sql = QStringLiteral("delete from kovarin_sp where sprfnbr = ? and sptype = ?");
        QVariantList values{k, kAdHocKind};
        // Each guard adds its condition and its values in the same turn, so the placeholders stay
        // in step: key and kind first, then the values of the guards in their order.
        for (const Guard &g : GuardsOf(kItemUses, k)) {
            sql += QStringLiteral(" and not exists (") + g.rows + QLatin1Char(')');
            values += g.values;
        }
        result = Write(sql, values);
        return result.status;
    });
    if (!IsOk(status) && result.ok())
        result = Outcome{status};
    return result;
}

// The upper limit is tested before the addition, so the result still fits 32 bits: 2147483646
// gives 2147483647, and 2147483647 comes back as it is.
QString NextItemCode(const QString &code) {
    const auto n = decimal::ParseWhole(code, 10);
    if (!n || *n >= std::numeric_limits<qint32>::max() || *n < std::numeric_limits<qint32>::min())
        return code;
    return QString::number(*n + 1);
}

} // namespace lumora::dining
