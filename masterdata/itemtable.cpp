/*
 * Reads and writes the menu items of kovarin_sp, reads their categories and units, and describes
 * their links to cooking methods. Typed values go through CheckItemValues, which names the field
 * at fault, and then through SaveItem, which compares them with the stored items and writes. Saves
 * and deletes run in a transaction that takes its locks before it looks up names, codes or uses,
 * so that what was found still holds at the write. Results come back as a status text, with a
 * separate refusal where the caller has to react to the reason.
 */
#include "masterdata/itemtable.h"

#include "db/connection.h"
#include "db/status.h"
#include "db/texthelpers.h"
#include "masterdata/categorytable.h"
#include "masterdata/listtable.h"

#include <QSet>
#include <limits>
#include <utility>

namespace lumora::masterdata {

using namespace lumora::db;

namespace {

const KeyFormat kItemKeys{
    QStringLiteral("kovarin_sp"), QStringLiteral("sprfnbr"), QStringLiteral("sp"), 6, {}};

// The write lock of a name or a code: the lock's own key column compares texts as the item's
// columns do, so two spellings the database takes for one name meet at one lock. A name too long
// for the lock's column is cut: saves of two such names then wait for each other, nothing worse.
QString lockName(const QString &what, const QString &value) {
    // The prefix "kovarin_sp.spname_cn:" takes 21 of the 120 characters, so two names that agree
    // in their first 99 share a lock.
    constexpr int kLockNameWidth = 120;
    return (QStringLiteral("kovarin_sp.") + what + QLatin1Char(':') + value).left(kLockNameWidth);
}

// Every row that names an item: a bill line makes it a sold item; the others keep it in a set menu
// or in the storerooms' books.
struct ItemUse {
    const char *table, *column;
    const QString &refusal;
};
const ItemUse kItemUses[] = {
    {"kovarin_detail", "despnbr", kItemSold},       {"kovarin_detail1", "despnbr", kItemSold},
    {"kovarin_tcmx", "tcspnbr", kItemInUse},        {"kovarin_tcmx", "tcmxnbr", kItemInUse},
    {"kovarin_yldetail", "yldespnbr", kItemInUse},  {"kovarin_yldetail1", "yldespnbr", kItemInUse},
    {"kovarin_temp", "temp_yldespnbr", kItemInUse}, {"kovarin_kfpddetail", "yldespnbr", kItemInUse},
    {"js_detail", "yldespnbr", kItemInUse},         {"js_detail1", "yldespnbr", kItemInUse},
};

const QVector<KeyUse> &itemUses() {
    static const QVector<KeyUse> uses = [] {
        QVector<KeyUse> out;
        // The first entry gives "select despnbr from kovarin_detail where despnbr = ?". Table and
        // column names come from the constants above; the item key is left to the placeholder.
        for (const ItemUse &use : kItemUses)
            out.append({QStringLiteral("select %2 from %1 where %2 = ?")
                            .arg(QLatin1String(use.table), QLatin1String(use.column)),
                        use.refusal});
        return out;
    }();
    return uses;
}

// The category an item is written into, as the write holds it against the category's delete.
Reference categoryOf(const QString &category) {
    return {QStringLiteral("kovarin_splb"), QStringLiteral("usrfnbr"), category, kCategoryGone};
}

// The first name, unit or code, in the form's order, that holds a control character.
ItemCheck controlCharacters(const ItemValues &v) {
    using Field = ItemCheck::Field;
    // The texts are tested trimmed because SaveItem stores them trimmed: a line break at the end
    // is cut off before the test, while one inside the text reaches it. Kind and state are not
    // tested here.
    const struct {
        const QString &text;
        Field field;
        TextKind kind;
    } texts[] = {{v.name, Field::Name, TextKind::Name},     {v.nameEn, Field::NameEn, TextKind::Name},
                 {v.unit, Field::Unit, TextKind::Name},     {v.unit2, Field::Unit2, TextKind::Name},
                 {v.pinyin, Field::Pinyin, TextKind::Code}, {v.code, Field::Code, TextKind::Code}};
    for (const auto &t : texts)
        if (const QString refusal = ControlCharacterRefusal(t.text.trimmed(), t.kind); !refusal.isEmpty())
            return {t.field, refusal};
    return {};
}

} // namespace

QVector<ItemCategory> LoadMenuCategories(bool byOrder, QString *status) {
    QVector<ItemCategory> out;
    const auto rows = category::LoadMenuCategories(byOrder, status);
    if (!rows)
        return out;
    for (const QVariantList &row : rows->rows())
        out.append({ShownText(row.value(0)), ShownText(row.value(1))});
    return out;
}

QStringList LoadUnitNames(QString *status) {
    QStringList out;
    const auto rows = QueryRows(QStringLiteral("select uuname from kovarin_unit"), {}, status);
    if (!rows)
        return out;
    for (const QVariantList &row : rows->rows())
        out << ShownText(row.value(0));
    return out;
}

std::shared_ptr<RecordSet> LoadCategoryItems(const QString &category, QString *status) {
    // The rows are read by position, so the order of these columns has to agree with ItemColumn
    // and with ItemListColumns.
    return QueryRows(
        QStringLiteral(
            "select spname_cn,spunit,spprice,spunit2,spyxnum,spzjnum,sprfnbr,sptype,spkjflag,spname_en "
            "from kovarin_sp where spusnbr = ? order by sptype desc,spkjflag desc,spzjnum"),
        {category}, status);
}

int FindItemRow(const RecordSet &items, const QString &text) {
    // One column is searched through all rows before the next, so a code found in the last row
    // wins over a name in the first. With an empty text row 0 would match, so the caller has to
    // exclude it.
    for (int column : {int(kCode), int(kPinyin), int(kName)})
        for (int r = 0; r < items.recordCount(); ++r)
            if (items.rows()[r].value(column).toString().contains(text, Qt::CaseInsensitive))
                return r;
    return -1;
}

QString NextNumberCode(const QString &code) {
    const auto n = decimal::ParseWhole(code, 10);
    // A text that is not a whole number is answered unchanged, and so is the largest 32-bit value:
    // 2147483646 becomes 2147483647, which then stays as it is.
    if (!n || *n < std::numeric_limits<qint32>::min() || *n >= std::numeric_limits<qint32>::max())
        return code;
    return QString::number(*n + 1);
}

QString NextFreeNumberCode(const QString &code, QString *status) {
    const auto rows = QueryRows(QStringLiteral("select spzjnum from kovarin_sp"), {}, status);
    if (!rows)
        return {};
    QSet<QString> taken;
    for (const QVariantList &row : rows->rows())
        taken.insert(ShownText(row.value(0)));
    // At most one code more than there are items, so the count ends.
    QString next = NextNumberCode(code);
    // From 7, with 8 and 9 taken, the loop passes over both and 10 is answered. Comparing with
    // last ends the loop when NextNumberCode cannot count on and gives the same text back; that
    // text is answered even if it is taken, and SaveItem then refuses it.
    for (QString last = code.trimmed(); next != last && taken.contains(next); next = NextNumberCode(next))
        last = next;
    return next;
}

ItemCheck CheckItemValues(const ItemValues &v) {
    using Field = ItemCheck::Field;
    const auto price = Money::ParseTyped(v.price);
    // The whole table is built before the loop looks at it, so the later price rows have to ask
    // for price again: without that they would read an empty optional. The order of the rows
    // decides which of several mistakes is reported.
    const struct {
        bool failed;
        Field field;
        QString message;
    } tests[] = {{v.name.trimmed().isEmpty(), Field::Name, QStringLiteral("名称不可为空！")},
                 {v.unit.trimmed().isEmpty(), Field::Unit, QStringLiteral("单位不可为空！")},
                 {!price, Field::Price, kItemPriceRefused},
                 {price && price->isNegative(), Field::Price, kItemPriceNegative},
                 {price && !price->fits(), Field::Price,
                  price ? db::FigureRefusal(kItemPriceField, *price) : QString()},
                 {v.unit2.trimmed().isEmpty(), Field::Unit2, QStringLiteral("辅助单位不可为空！")},
                 {v.pinyin.trimmed().isEmpty(), Field::Pinyin, QStringLiteral("拼音码不可为空！")},
                 {v.code.trimmed().isEmpty(), Field::Code, QStringLiteral("编码不可为空！")}};
    for (const auto &t : tests)
        if (t.failed)
            return {t.field, t.message};
    return controlCharacters(v);
}

ItemSave SaveItem(const QString &key, const QString &category, const ItemValues &v) {
    ItemSave out;
    const QString name = v.name.trimmed(), code = v.code.trimmed(), ownKey = key.trimmed();
    // The price and the control characters are tested here as well, so these rules hold for a
    // caller that skipped CheckItemValues. Empty texts are not refused here; that is left to
    // CheckItemValues.
    const auto price = Money::ParseTyped(v.price);
    if (!price || price->isNegative() || !price->fits()) {
        out.refusal = ItemSave::Refusal::Price;
        out.status = !price                ? kItemPriceRefused
                     : price->isNegative() ? kItemPriceNegative
                                           : db::FigureRefusal(kItemPriceField, *price);
        return out;
    }
    if (const ItemCheck check = controlCharacters(v); check.field != ItemCheck::Field::None) {
        out.refusal = ItemSave::Refusal::Text;
        out.status = check.message;
        return out;
    }
    // The nine columns and the nine values below are paired by position, so a new column needs its
    // value at the same place. The category stands in the second list, apart from what an update
    // writes.
    const RowTable items{kItemKeys,
                         {QStringLiteral("spyxnum"), QStringLiteral("spzjnum"), QStringLiteral("spname_cn"),
                          QStringLiteral("spunit"), QStringLiteral("spprice"), QStringLiteral("spunit2"),
                          QStringLiteral("sptype"), QStringLiteral("spname_en"), QStringLiteral("spkjflag")},
                         {QStringLiteral("spusnbr"), QStringLiteral("spsctime")}};
    const QVariantList values{
        v.pinyin.trimmed(), code,   name, v.unit.trimmed(), price->bound(), v.unit2.trimmed(), v.kind,
        v.nameEn.trimmed(), v.state};
    // A rerun after a deadlock starts the tests afresh.
    out.status = RunTransaction([&] {
        out.refusal = ItemSave::Refusal::None;
        out.key.clear();
        // Name before code, on every station: two saves never hold one lock each and wait for the other.
        QString status = LockForWrite(lockName(QStringLiteral("spname_cn"), name));
        // Both locks are held before the two lookups. Otherwise two stations could each find the
        // same name or code free and both write it.
        if (IsOk(status))
            status = LockForWrite(lockName(QStringLiteral("spzjnum"), code));
        if (!IsOk(status))
            return status;
        const auto sameName = QueryRows(
            QStringLiteral("select sprfnbr, spname_cn from kovarin_sp where spname_cn = ?"), {name}, &status);
        if (!sameName)
            return status;
        const auto sameCode = QueryRows(
            QStringLiteral("select sprfnbr, spname_cn from kovarin_sp where spzjnum = ?"), {code}, &status);
        if (!sameCode)
            return status;
        // An updated item finds its own row here and has to pass over it; a new item has no key,
        // so the first row found refuses it. When name and code are both taken, the name is
        // reported.
        for (const QVariantList &other : sameName->rows())
            if (ownKey.isEmpty() || ShownText(other.value(0)) != ownKey) {
                out.refusal = ItemSave::Refusal::Name;
                return kItemNameTaken;
            }
        for (const QVariantList &other : sameCode->rows())
            if (ownKey.isEmpty() || ShownText(other.value(0)) != ownKey) {
                out.refusal = ItemSave::Refusal::Code;
                return QStringLiteral("已有重复编码的商品（") + ShownText(other.value(1)) +
                       QStringLiteral("）存在，请重新输入编码！");
            }
        // An update leaves the item in its category; a new item names its category.
        const QVector<Reference> named{categoryOf(ownKey.isEmpty() ? category : QString())};
        const Outcome saved = db::SaveRow(items, ownKey, values, {category, 0}, {}, &out.key, named);
        // The status text is what tells the two refusals apart, so kCategoryGone has to differ
        // from the text for an item that is gone.
        if (saved.refused)
            out.refusal =
                saved.status == kCategoryGone ? ItemSave::Refusal::CategoryGone : ItemSave::Refusal::Gone;
        return saved.status;
    });
    // SaveRow gets out.key to fill before the transaction has ended. If the save fails after that,
    // the caller must not receive the key of an item that was not stored.
    if (!IsOk(out.status))
        out.key.clear();
    return out;
}

QString LockItems(QStringList keys) {
    return LockRowsForWrite(kItemKeys.table, std::move(keys));
}

QString DeleteItem(const QString &key, bool *refused) {
    Outcome deleted;
    const QString status = RunTransaction([&] {
        // The item is locked before its uses are looked up, so a writer that takes the same lock
        // cannot add a use between the lookup and the delete.
        const QString locked = LockItems({key});
        if (!IsOk(locked))
            return locked;
        deleted = DeleteUnused(kItemKeys.table, kItemKeys.column, key, itemUses());
        // A refusal ends the transaction as OK, and its text is taken from deleted afterwards. The
        // result below also asks IsOk(status), because a rerun that fails at the lock leaves the
        // earlier run's refusal in deleted.
        return deleted.refused ? kOk : deleted.status; // a refusal deleted nothing
    });
    *refused = IsOk(status) && deleted.refused;
    return *refused ? deleted.status : status;
}

QString MoveItemToCategory(const QString &item, const QString &category) {
    return RunTransaction([&] {
        // The category is held in the same transaction that writes its key, so it cannot be
        // deleted between this test and the update.
        if (const Outcome held = HoldReferences({categoryOf(category)}); !held.ok())
            return held.status;
        return GuardedWrite(QStringLiteral("update kovarin_sp set spusnbr = ? where sprfnbr = ?"),
                            {category.trimmed(), item.trimmed()}, kRowGone)
            .status;
    });
}

LinkTable ItemMethodLinks() {
    // The members are filled by position, and most are plain texts, so their order matters. The
    // query's join leaves out a link whose method has no row in kovarin_zf.
    return {QStringLiteral("kovarin_szrelation"),
            QStringLiteral("szspnbr"),
            QStringLiteral("szzfnbr"),
            QStringLiteral("szrfnbr"),
            QStringLiteral("sz"),
            6,
            QStringLiteral("select zfrfnbr, zfname, zforder from kovarin_zf, kovarin_szrelation "
                           "where zfrfnbr = szzfnbr and szspnbr = ? order by zforder")};
}

} // namespace lumora::masterdata
