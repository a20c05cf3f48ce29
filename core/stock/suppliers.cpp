#include "stock/suppliers.h"

#include "db/guardedrows.h"
#include "db/keycodes.h"
#include "db/status.h"
#include "db/texthelpers.h"
#include "stock/bookstock.h"

namespace lumora::stock {

using namespace lumora::db;

namespace {

const KeyFormat kSupplierKey{
    QStringLiteral("kovarin_ghs"), QStringLiteral("hgrfnbr"), QStringLiteral("hg"), 6, {}};
const KeyFormat kCategoryKey{
    QStringLiteral("kovarin_gyslb"), QStringLiteral("ugrfnbr"), QStringLiteral("ug"), 6, {}};

// The columns a supplier's save writes, hgyfye never among them.
const RowTable kSupplierTable{kSupplierKey,
                              {QStringLiteral("hgname"), QStringLiteral("hgugnbr"), QStringLiteral("hglink"),
                               QStringLiteral("hgtel"), QStringLiteral("hgtex"), QStringLiteral("hgmobile"),
                               QStringLiteral("hgemail"), QStringLiteral("hgaddress"), QStringLiteral("hgyb"),
                               QStringLiteral("hgdate"), QStringLiteral("hgdesc")}};

const RowTable kCategoryTable{kCategoryKey, {QStringLiteral("ugname")}};

// A valid stock voucher naming the supplier keeps it, also one the archive moved to the history
// table (as an item's use there keeps the item); a supplier of the category keeps that.
const QVector<KeyUse> kSupplierUses{
    {QStringLiteral("select ylmarfnbr from kovarin_ylmaster where ylmaghs = ? and ylmaflag = ?"),
     kSupplierInUse,
     1,
     {kValid}},
    {QStringLiteral("select ylmarfnbr from kovarin_ylmaster1 where ylmaghs = ? and ylmaflag = ?"),
     kSupplierInUse,
     1,
     {kValid}}};
const QVector<KeyUse> kCategoryUses{
    {QStringLiteral("select hgrfnbr from kovarin_ghs where hgugnbr = ?"), kSupplierCategoryInUse}};

QVariantList SupplierValues(const SupplierFields &f) {
    return {f.name.trimmed(),
            f.category.trimmed(),
            f.contact.trimmed(),
            f.phone.trimmed(),
            f.fax.trimmed(),
            f.mobile.trimmed(),
            f.email.trimmed(),
            f.address.trimmed(),
            f.postcode.trimmed(),
            f.date.isValid() ? QVariant(f.date.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant(),
            f.remark.trimmed()};
}

// The category the save gives the supplier, held against its delete at another station until the
// save ends (none chosen, when there is none).
QVector<Reference> HeldCategory(const SupplierFields &f) {
    return {Reference{QStringLiteral("kovarin_gyslb"), QStringLiteral("ugrfnbr"), f.category.trimmed(),
                      kSupplierCategoryGone}};
}

// What a write's transaction ended in: its failure, unless the write's own outcome refused it.
Outcome Ended(const QString &status, const Outcome &result) {
    return !result.refused && !IsOk(status) ? Outcome{status} : result;
}

// The look and the guarded delete in one transaction, under the row's lock from before the look (the
// one a save that names the row holds): the look gives the refusal, the delete's own condition keeps
// a row another station wrote after the look from being orphaned.
Outcome DeleteWhileUnused(const QString &table, const QString &keyColumn, const QString &key,
                          const QVector<KeyUse> &uses) {
    Outcome result;
    const QString status = RunTransaction([&] {
        if (const QString locked = LockRowsForWrite(table, {key}); !IsOk(locked)) {
            result = Outcome{locked};
            return locked;
        }
        QString looked;
        const QString refusal = FirstUse(uses, key, &looked);
        if (!IsOk(looked)) {
            result = Outcome{looked};
            return looked;
        }
        result = refusal.isEmpty() ? DeleteUnused(table, keyColumn, key, uses) : Refusal(refusal);
        return result.status;
    });
    result = Ended(status, result);
    if (result.ok() && result.rows == 0) {
        // Nothing deleted and nothing in the way inside the transaction: on a server the transaction
        // looked at the rows as they were at its start, so a row written since stopped the delete
        // unseen. A fresh look tells a row gone from one in use.
        QString looked;
        const QString refusal = FirstUse(uses, key, &looked);
        if (!IsOk(looked))
            return Outcome{looked};
        if (!refusal.isEmpty())
            return Refusal(refusal);
    }
    return result;
}

} // namespace

// ---- Supplier categories ---------------------------------------------------------------------------

QString ReadSupplierCategories(QVector<Choice> *categories) {
    categories->clear();
    QString status;
    const auto rs =
        QueryRows(QStringLiteral("select ugrfnbr, ugname from kovarin_gyslb order by ugrfnbr"), {}, &status);
    if (!IsOk(status))
        return status;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        categories->append({rs->value(0).toString().trimmed(), rs->value(1).toString().trimmed()});
    return status;
}

std::shared_ptr<RecordSet> ReadSupplierCategoryList(QString *status) {
    return QueryRows(QStringLiteral("select ugname, ugrfnbr from kovarin_gyslb order by ugrfnbr"), {},
                     status);
}

Outcome SaveSupplierCategory(const QString &key, const QString &name, QString *writtenKey) {
    const QString n = name.trimmed();
    if (n.isEmpty())
        return Refusal(kSupplierCategoryNameEmpty);
    return SaveRow(kCategoryTable, key, {n}, {}, {}, writtenKey);
}

Outcome DeleteSupplierCategory(const QString &key) {
    return DeleteWhileUnused(QStringLiteral("kovarin_gyslb"), QStringLiteral("ugrfnbr"), key, kCategoryUses);
}

// ---- Suppliers ---------------------------------------------------------------------------------------

std::shared_ptr<RecordSet> SearchSuppliers(const SupplierFilter &filter, QString *status) {
    QStringList conditions;
    QVariantList values;
    if (!filter.category.isEmpty()) {
        conditions << QStringLiteral("hgugnbr = ?");
        values << filter.category.trimmed();
    }
    if (!filter.name.isEmpty()) {
        conditions << QStringLiteral("hgname like ?") + kLikeEscape;
        values << LikeContains(filter.name.trimmed());
    }
    if (!filter.minBalance.isEmpty()) {
        const auto bound = Money::Parse(filter.minBalance);
        if (!bound) {
            *status = kBalanceFilterNotNumber;
            return nullptr;
        }
        conditions << QStringLiteral("hgyfye >= ?");
        values << bound->bound();
    }
    QString statement = QStringLiteral("select hgname, hgyfye, hglink, hgtel, hgtex, hgmobile, hgemail, "
                                       "hgaddress, hgyb, hgdate, hgdesc, hgrfnbr from kovarin_ghs");
    if (!conditions.isEmpty())
        statement += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    return QueryRows(statement + QStringLiteral(" order by hgrfnbr"), values, status);
}

QString ReadSupplier(const QString &key, SupplierFields *fields, bool *found) {
    *found = false;
    QString status;
    const auto rs = QueryRows(
        QStringLiteral("select g.hgname, g.hgdesc, g.hgaddress, g.hgtel, g.hgmobile, g.hglink, c.ugname, "
                       "g.hgugnbr, g.hgyfye, g.hgyb, g.hgtex, g.hgemail, g.hgdate from kovarin_ghs g "
                       "join kovarin_gyslb c on c.ugrfnbr = g.hgugnbr where g.hgrfnbr = ?"),
        {key.trimmed()}, &status);
    if (!IsOk(status) || rs->recordCount() == 0)
        return status;
    rs->moveFirst();
    const auto text = [&](int column) { return rs->value(column).toString().trimmed(); };
    fields->name = text(0);
    fields->remark = text(1);
    fields->address = text(2);
    fields->phone = text(3);
    fields->mobile = text(4);
    fields->contact = text(5);
    fields->categoryName = text(6);
    fields->category = text(7);
    fields->balance = Money::FromValueOrZero(rs->value(8)).text();
    fields->postcode = text(9);
    fields->fax = text(10);
    fields->email = text(11);
    const QVariant date = rs->value(12);
    fields->date = date.typeId() == QMetaType::QDateTime || date.typeId() == QMetaType::QDate
                       ? date.toDate()
                       : QDate::fromString(date.toString().left(10), QStringLiteral("yyyy-MM-dd"));
    *found = true;
    return status;
}

std::optional<Money> TypedBalance(const QString &text) {
    if (text.trimmed().isEmpty())
        return Money();
    return Money::Parse(text);
}

namespace {

// The supplier's typed balance, or the refusal of a nameless supplier or of a balance that is no
// number.
Outcome CheckSupplier(const SupplierFields &fields, Money *balance) {
    if (fields.name.trimmed().isEmpty())
        return Refusal(kSupplierNameEmpty);
    const auto typed = TypedBalance(fields.balance);
    if (!typed)
        return Refusal(kSupplierBalanceNotNumber);
    *balance = *typed;
    return {};
}

} // namespace

Outcome AddSupplier(const SupplierFields &fields, QString *writtenKey) {
    Money balance;
    if (const Outcome checked = CheckSupplier(fields, &balance); !checked.ok())
        return checked;
    Outcome result;
    QString key;
    const QString status = RunTransaction([&] {
        result = SaveRow(kSupplierTable, {}, SupplierValues(fields), {}, {}, &key, HeldCategory(fields));
        if (!result.ok())
            return result.status;
        result = GuardedWrite(QStringLiteral("update kovarin_ghs set hgyfye = ? where hgrfnbr = ?"),
                              {balance.bound(), key}, kRowGone);
        return result.status;
    });
    const Outcome ended = Ended(status, result);
    if (ended.ok() && writtenKey)
        *writtenKey = key;
    return ended;
}

Outcome EditSupplier(const QString &key, const SupplierFields &fields, Money shownBalance) {
    const QString k = key.trimmed();
    Money balance;
    if (const Outcome checked = CheckSupplier(fields, &balance); !checked.ok())
        return checked;
    Outcome result;
    const QString status = RunTransaction([&] {
        result = SaveRow(kSupplierTable, k, SupplierValues(fields), {}, {}, nullptr, HeldCategory(fields));
        if (!result.ok() || balance == shownBalance)
            return result.status;
        // The balance the user typed replaces the one the dialog showed, never one moved since.
        result = GuardedWrite(QStringLiteral("update kovarin_ghs set hgyfye = ? where hgrfnbr = ? and "
                                             "round(coalesce(hgyfye, 0), 2) = round(?, 2)"),
                              {balance.bound(), k, shownBalance.bound()}, kSupplierBalanceMoved);
        return result.status;
    });
    return Ended(status, result);
}

Outcome DeleteSupplier(const QString &key) {
    return DeleteWhileUnused(QStringLiteral("kovarin_ghs"), QStringLiteral("hgrfnbr"), key, kSupplierUses);
}

} // namespace lumora::stock
