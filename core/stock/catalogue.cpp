#include "stock/catalogue.h"

#include "db/decimal.h"
#include "db/guardedrows.h"
#include "db/keycodes.h"
#include "db/status.h"
#include "stock/bookstock.h"

#include <QSet>

namespace lumora::stock {

using namespace lumora::db;

namespace {

const QString kAdminLogin = QStringLiteral("admin");

QString readChoices(const QString &statement, const QVariantList &values, QVector<Choice> *out) {
    out->clear();
    QString status;
    const auto rs = QueryRows(statement, values, &status);
    if (!IsOk(status))
        return status;
    for (; !rs->eof(); rs->moveNext()) {
        const QVariant name = rs->value(1);
        out->append({rs->value(0).toString().trimmed(),
                     name.isNull() ? QStringLiteral("无") : name.toString().trimmed()});
    }
    return status;
}

// Every key once, trimmed, in the order given; empty keys dropped.
QStringList distinctKeys(const QStringList &keys) {
    QStringList out;
    QSet<QString> seen;
    for (const QString &k : keys) {
        const QString key = k.trimmed();
        if (!key.isEmpty() && !seen.contains(key)) {
            seen.insert(key);
            out << key;
        }
    }
    return out;
}

// The rows of a kovarin_dict list replaced by keys, the rows of table they name held meanwhile.
QString replaceList(const QString &list, const QStringList &keys, const QString &table,
                    const QString &keyColumn, const QString &refusal) {
    return RunTransaction([&] {
        QString status = LockForWrite(QStringLiteral("kovarin_dict:") + list);
        if (IsOk(status))
            status = HoldRows(table, keyColumn, distinctKeys(keys), refusal).status;
        if (!IsOk(status))
            return status;
        status = Write(QStringLiteral("delete from kovarin_dict where dttype = ?"), {list}).status;
        for (const QString &key : distinctKeys(keys)) {
            if (!IsOk(status))
                break;
            status =
                Write(QStringLiteral("insert into kovarin_dict (dttype, dtnbr) values (?, ?)"), {list, key})
                    .status;
        }
        return status;
    });
}

// The category an item is written into, held against the category's delete.
Reference categoryOf(const QString &category, const QString &refusal) {
    return {QStringLiteral("kovarin_splb"), QStringLiteral("usrfnbr"), category, refusal};
}

// The rows that keep an item in the storeroom's books. `items` is the condition on the item key
// column of each statement, taking `keys` placeholders.
QVector<KeyUse> itemUses(const QString &items, const QString &refusal) {
    const QString voucherLines =
        QStringLiteral("select d.yldemanbr from %1 d join %2 m on m.ylmarfnbr = d.yldemanbr "
                       "where d.yldespnbr %3 and m.ylmaflag = ?");
    return {
        {voucherLines.arg(QStringLiteral("kovarin_yldetail"), QStringLiteral("kovarin_ylmaster"), items),
         refusal,
         1,
         {kValid}},
        {voucherLines.arg(QStringLiteral("kovarin_yldetail1"), QStringLiteral("kovarin_ylmaster1"), items),
         refusal,
         1,
         {kValid}},
        {QStringLiteral("select yldemanbr from kovarin_kfpddetail where yldespnbr %1").arg(items), refusal},
        {QStringLiteral("select temp_ylderfnbr from kovarin_temp where temp_yldespnbr %1").arg(items),
         refusal},
    };
}

} // namespace

// ---- Storerooms ------------------------------------------------------------------------------------

QString ReadUserStorerooms(const QString &userKey, QVector<Choice> *rooms) {
    return readChoices(
        QStringLiteral("select f.fkrfnbr, f.fkname from kovarin_fkf f join kovarin_ufrelation u "
                       "on u.uffknbr = f.fkrfnbr where u.ufusnbr = ? order by f.fkorder, f.fkrfnbr"),
        {userKey.trimmed()}, rooms);
}

QString ReadUserSharedStorerooms(const QString &userKey, QVector<Choice> *rooms) {
    return readChoices(
        QStringLiteral(
            "select f.fkrfnbr, f.fkname from kovarin_fkf f join kovarin_ufrelation u "
            "on u.uffknbr = f.fkrfnbr where u.ufusnbr = ? and exists (select dtnbr from kovarin_dict "
            "where dttype = ? and dtnbr = f.fkrfnbr) order by f.fkorder, f.fkrfnbr"),
        {userKey.trimmed(), kSharedStoreroomList}, rooms);
}

QString ReadAllStorerooms(QVector<Choice> *rooms) {
    return readChoices(QStringLiteral("select fkrfnbr, fkname from kovarin_fkf order by fkorder, fkrfnbr"),
                       {}, rooms);
}

QString ReadSharedStorerooms(QVector<Choice> *rooms) {
    return readChoices(
        QStringLiteral("select f.fkrfnbr, f.fkname from kovarin_fkf f where exists (select dtnbr "
                       "from kovarin_dict where dttype = ? and dtnbr = f.fkrfnbr) "
                       "order by f.fkorder, f.fkrfnbr"),
        {kSharedStoreroomList}, rooms);
}

std::shared_ptr<RecordSet> ReadStoreroomUsers(QString *status) {
    return QueryRows(QStringLiteral("select usname, uslogid, usrfnbr from kovarin_user "
                                    "where uslogid is null or uslogid <> ? order by uslogid, usname"),
                     {kAdminLogin}, status);
}

QString SaveUserStorerooms(const QString &userKey, const QStringList &roomKeys) {
    const QString user = userKey.trimmed();
    return RunTransaction([&] {
        QString status = LockForWrite(QStringLiteral("kovarin_ufrelation:") + user);
        if (!IsOk(status))
            return status;
        // The user and the storerooms, held against their delete at another station meanwhile.
        QVector<Reference> held{
            {QStringLiteral("kovarin_user"), QStringLiteral("usrfnbr"), user, kChosenUserGone}};
        for (const QString &room : distinctKeys(roomKeys))
            held << Reference{QStringLiteral("kovarin_fkf"), QStringLiteral("fkrfnbr"), room,
                              kChosenStoreroomGone};
        status = HoldReferences(held).status;
        if (!IsOk(status))
            return status;
        status = Write(QStringLiteral("delete from kovarin_ufrelation where ufusnbr = ?"), {user}).status;
        for (const QString &room : distinctKeys(roomKeys)) {
            if (!IsOk(status))
                break;
            status = Write(QStringLiteral("insert into kovarin_ufrelation (ufusnbr, uffknbr) values (?, ?)"),
                           {user, room})
                         .status;
        }
        return status;
    });
}

QString SaveSharedStorerooms(const QStringList &roomKeys) {
    return replaceList(kSharedStoreroomList, roomKeys, QStringLiteral("kovarin_fkf"),
                       QStringLiteral("fkrfnbr"), kChosenStoreroomGone);
}

// ---- Item categories -------------------------------------------------------------------------------

std::shared_ptr<RecordSet> ReadStoreCategories(QString *status) {
    return QueryRows(QStringLiteral("select usname, usrfnbr, usorder from kovarin_splb where ustype = ? "
                                    "order by usorder, usrfnbr"),
                     {kStoreCategoryKind}, status);
}

QString ReadMenuCategories(QVector<Choice> *categories) {
    return readChoices(QStringLiteral("select usrfnbr, usname from kovarin_splb where ustype = ? "
                                      "order by usorder, usrfnbr"),
                       {kMenuCategoryKind}, categories);
}

QString ReadSharedCategories(QVector<Choice> *categories) {
    return readChoices(
        QStringLiteral("select l.usrfnbr, l.usname from kovarin_splb l where exists (select dtnbr "
                       "from kovarin_dict where dttype = ? and dtnbr = l.usrfnbr) "
                       "order by l.usorder, l.usrfnbr"),
        {kSharedCategoryList}, categories);
}

QString ReadStockCategories(QVector<Choice> *categories) {
    return readChoices(
        QStringLiteral("select l.usrfnbr, l.usname from kovarin_splb l where l.ustype = ? or "
                       "exists (select dtnbr from kovarin_dict where dttype = ? and dtnbr = l.usrfnbr) "
                       "order by l.usorder, l.usrfnbr"),
        {kStoreCategoryKind, kSharedCategoryList}, categories);
}

QString SaveSharedCategories(const QStringList &keys) {
    return replaceList(kSharedCategoryList, keys, QStringLiteral("kovarin_splb"), QStringLiteral("usrfnbr"),
                       kChosenCategoryGone);
}

QString CategoryNameInUse(const QString &name, bool *inUse) {
    *inUse = false;
    QString status;
    const auto rs = QueryRows(QStringLiteral("select usrfnbr from kovarin_splb where usname = ?"),
                              {name.trimmed()}, &status);
    if (IsOk(status))
        *inUse = rs->recordCount() > 0;
    return status;
}

Outcome SaveStoreCategory(const QString &key, const QString &name, const QString &code, QString *writtenKey) {
    const QString n = name.trimmed();
    if (n.isEmpty())
        return Refusal(kCategoryNameEmpty);
    QVariant order;
    if (!code.trimmed().isEmpty()) {
        const auto number = Quantity::Parse(code);
        if (!number)
            return Refusal(kCodeNotNumber);
        order = number->bound();
    }
    static const RowTable table{
        {QStringLiteral("kovarin_splb"), QStringLiteral("usrfnbr"), QStringLiteral("lb"), 6, {}},
        {QStringLiteral("usname"), QStringLiteral("usorder")},
        {QStringLiteral("ustype")}};
    // Only a storeroom category is edited here.
    const Outcome out = key.trimmed().isEmpty()
                            ? SaveRow(table, {}, {n, order}, {kStoreCategoryKind}, {}, writtenKey)
                            : GuardedWrite(QStringLiteral("update kovarin_splb set usname = ?, usorder = ? "
                                                          "where usrfnbr = ? and ustype = ?"),
                                           {n, order, key.trimmed(), kStoreCategoryKind}, kRowGone);
    if (out.ok() && writtenKey && !key.trimmed().isEmpty())
        *writtenKey = key.trimmed();
    return out;
}

Outcome DeleteStoreCategory(const QString &key) {
    const QString k = key.trimmed();
    const QVector<KeyUse> uses =
        itemUses(QStringLiteral("in (select sprfnbr from kovarin_sp where spusnbr = ?)"), kCategoryInUse);
    const QVector<Guard> guards = GuardsOf(uses, k);
    Outcome result;
    const QString status = RunTransaction([&] {
        // The lock an item's save into the category holds (categoryOf).
        if (const QString locked = LockRowsForWrite(QStringLiteral("kovarin_splb"), {k}); !IsOk(locked))
            return locked;
        // Then the lock of each of its items, which a line staged for one holds (LineItem): a line
        // being staged either stops the delete or finds its item gone. No item comes into the
        // category while its lock is held.
        QString look;
        const auto items =
            QueryRows(QStringLiteral("select sprfnbr from kovarin_sp where spusnbr = ?"), {k}, &look);
        if (!items)
            return look;
        QStringList itemKeys;
        for (const QVariantList &row : items->rows())
            itemKeys << row.value(0).toString();
        if (const QString locked = LockRowsForWrite(QStringLiteral("kovarin_sp"), itemKeys); !IsOk(locked))
            return locked;
        QVariantList values{k, kStoreCategoryKind};
        QStringList conditions;
        for (const Guard &g : guards) {
            conditions << QStringLiteral("not exists (") + g.rows + QLatin1Char(')');
            values += g.values;
        }
        result = Write(QStringLiteral("delete from kovarin_splb where usrfnbr = ? and ustype = ? and ") +
                           conditions.join(QStringLiteral(" and ")),
                       values);
        if (!result.ok() || result.rows == 0)
            return result.status;
        // The question said so: the category's items go with it.
        return Write(QStringLiteral("delete from kovarin_sp where spusnbr = ?"), {k}).status;
    });
    if (!IsOk(status))
        return Outcome{status};
    if (result.rows == 0) {
        // Gone already, or one of its items is still in the books.
        QString look;
        const QString refusal = FirstRefusal(guards, &look);
        if (!IsOk(look))
            return Outcome{look};
        if (!refusal.isEmpty())
            return Refusal(refusal);
    }
    return result;
}

QString NextCodeText(const QString &code, qint64 maxCode) {
    const auto number = Quantity::Parse(code);
    if (!number)
        return code;
    const qint64 units = number->units();
    qint64 whole = units / Quantity::kUnit;
    const qint64 rest = units % Quantity::kUnit;
    const qint64 half = Quantity::kUnit / 2;
    if (rest > half || (rest == half && whole % 2 != 0))
        ++whole;
    else if (rest < -half || (rest == -half && whole % 2 != 0))
        --whole;
    if (whole + 1 > maxCode)
        return code;
    return QString::number(whole + 1);
}

// ---- Items -----------------------------------------------------------------------------------------

std::shared_ptr<RecordSet> ReadItems(const QString &categoryKey, QString *status) {
    return QueryRows(QStringLiteral("select spname_cn, spunit, spunit2, spticheng, spyxnum, spzjnum, sprfnbr "
                                    "from kovarin_sp where spusnbr = ? order by sprfnbr"),
                     {categoryKey.trimmed()}, status);
}

QString ReadUnits(QStringList *units) {
    units->clear();
    QString status;
    const auto rs =
        QueryRows(QStringLiteral("select uuname from kovarin_unit order by uurfnbr"), {}, &status);
    if (IsOk(status))
        for (; !rs->eof(); rs->moveNext())
            *units << rs->text(QStringLiteral("uuname")).trimmed();
    return status;
}

Outcome SaveItem(const QString &key, const QString &categoryKey, const ItemFields &f, QString *writtenKey,
                 ItemBox *focus) {
    ItemBox ignored;
    ItemBox &box = focus ? *focus : ignored;
    box = ItemBox::None;
    const QString k = key.trimmed(), category = categoryKey.trimmed();
    if (k.isEmpty() && category.isEmpty())
        return Refusal(kNoStoreCategory);
    const struct {
        QString text;
        const char *refusal;
        ItemBox box;
    } required[] = {
        {f.name, "名称不可为空！", ItemBox::Name},
        {f.unit, "单位不可为空！", ItemBox::Unit},
        {f.unit2, "辅助单位不可为空！", ItemBox::Unit2},
        {f.pinyin, "拼音码不可为空！", ItemBox::Pinyin},
        {f.code, "编码不可为空！", ItemBox::Code},
        {f.warning, "库存预警值不可为空！", ItemBox::Warning},
    };
    for (const auto &r : required)
        if (r.text.trimmed().isEmpty()) {
            box = r.box;
            return Refusal(QString::fromUtf8(r.refusal));
        }
    const auto warning = Quantity::ParseTyped(f.warning);
    if (!warning || warning->isNegative()) {
        box = ItemBox::Warning;
        return Refusal(warning ? kWarningNegative : kWarningNotNumber);
    }
    static const RowTable table{
        {QStringLiteral("kovarin_sp"), QStringLiteral("sprfnbr"), QStringLiteral("sp"), 6, {}},
        {QStringLiteral("spyxnum"), QStringLiteral("spzjnum"), QStringLiteral("spname_cn"),
         QStringLiteral("spunit"), QStringLiteral("spticheng"), QStringLiteral("spunit2")},
        {QStringLiteral("spusnbr")}};
    const QString code = f.code.trimmed();
    QVector<Guard> guards{
        {QStringLiteral("select x.sprfnbr from (select s.sprfnbr from kovarin_sp s join kovarin_splb l on "
                        "s.spusnbr = l.usrfnbr where l.ustype = ? and s.spzjnum = ? and s.sprfnbr <> ?) x"),
         {kStoreCategoryKind, code, k},
         kItemCodeTaken}};
    if (k.isEmpty())
        guards << Guard{QStringLiteral("select usrfnbr from kovarin_splb where usrfnbr = ? and ustype = ?"),
                        {category, kStoreCategoryKind},
                        kNoStoreCategory,
                        true};
    Outcome out;
    const QString status = RunTransaction([&] {
        // Two stations saving one code: the second one waits and then sees the first one's row.
        const QString locked = LockForWrite(QStringLiteral("kovarin_sp:spzjnum"));
        if (!IsOk(locked))
            return locked;
        out = SaveRow(table, k,
                      {f.pinyin.trimmed(), code, f.name.trimmed(), f.unit.trimmed(), warning->bound(),
                       f.unit2.trimmed()},
                      {category}, guards, writtenKey,
                      {categoryOf(k.isEmpty() ? category : QString(), kNoStoreCategory)});
        return out.refused ? kOk : out.status;
    });
    if (out.refused && out.status == kItemCodeTaken)
        box = ItemBox::Code;
    if (!IsOk(status) && out.ok())
        out = Outcome{status};
    return out;
}

Outcome DeleteItem(const QString &key) {
    return DeleteUnused(QStringLiteral("kovarin_sp"), QStringLiteral("sprfnbr"), key,
                        itemUses(QStringLiteral("= ?"), kItemInUse));
}

Outcome MoveItem(const QString &key, const QString &categoryKey) {
    Outcome out;
    const QString status = RunTransaction([&] {
        out = HoldReferences({categoryOf(categoryKey, kItemMoveGone)});
        if (out.ok())
            out = GuardedWrite(
                QStringLiteral("update kovarin_sp set spusnbr = ? where sprfnbr = ? and exists "
                               "(select usrfnbr from kovarin_splb where usrfnbr = ? and ustype = ?)"),
                {categoryKey.trimmed(), key.trimmed(), categoryKey.trimmed(), kStoreCategoryKind},
                kItemMoveGone);
        return out.status;
    });
    return out.refused || IsOk(status) ? out : Outcome{status};
}

} // namespace lumora::stock
