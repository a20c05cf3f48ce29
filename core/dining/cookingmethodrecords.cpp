/*
 * Looks up the cooking methods that can be offered for an item and writes the chosen one onto a
 * bill line. The lookups share ReadNames, and OfferedMethods falls back from the item's own
 * methods to the full list. WriteLineMethod changes data and therefore works in a transaction that
 * holds the bill first.
 */
#include "dining/cookingmethodrecords.h"

#include "db/connection.h"
#include "db/guardedrows.h"
#include "db/status.h"
#include "dining/billrecords.h"

namespace lumora::dining {

using namespace lumora::db;

namespace {

// Takes the name from the second column, so a statement passed in must select the sort order first
// and the name second.
QString ReadNames(const QString &statement, const QVariantList &values, QStringList *names) {
    names->clear();
    QString status;
    const auto rows = QueryRows(statement, values, &status);
    if (!rows)
        return status;
    for (const QVariantList &row : rows->rows())
        names->append(row.value(1).toString().trimmed());
    return kOk;
}

} // namespace

QString LineAlreadySaved(const QString &itemName) {
    return QStringLiteral("商品“") + itemName + QStringLiteral("”已经存单，不能更改做法！");
}

QString ItemMethods(const QString &itemKey, QStringList *names) {
    const QString item = itemKey.trimmed();
    // One set of (order, name): a method linked both ways, or twice, is listed once.
    return ReadNames(
        QStringLiteral("select distinct zf.zforder, zf.zfname from kovarin_zf zf where zf.zfrfnbr in "
                       "(select szzfnbr from kovarin_szrelation where szspnbr = ?) or zf.zfrfnbr in "
                       "(select pz.pzzfnbr from kovarin_pzrelation pz, kovarin_sp sp where "
                       "sp.sprfnbr = ? and pz.pzusnbr = sp.spusnbr) order by zf.zforder, zf.zfname"),
        {item, item}, names);
}

QString AllMethods(QStringList *names) {
    return ReadNames(QStringLiteral("select zforder, zfname from kovarin_zf order by zforder, zfname"), {},
                     names);
}

QString OfferedMethods(const QString &itemKey, QStringList *names) {
    const QString status = ItemMethods(itemKey, names);
    // The full list is used only after a successful lookup that found nothing; a failed one
    // returns its status.
    if (!IsOk(status) || !names->isEmpty())
        return status;
    return AllMethods(names);
}

QString LineItem(const QString &lineKey, QString *itemKey) {
    itemKey->clear();
    QString status;
    const auto rows = QueryRows(QStringLiteral("select despnbr from kovarin_detail where derfnbr = ?"),
                                {lineKey.trimmed()}, &status);
    if (!rows)
        return status;
    // An unknown line is no error: the status is OK and the item key stays empty.
    if (rows->recordCount() > 0)
        *itemKey = rows->rows()[0].value(0).toString().trimmed();
    return kOk;
}

// The update matches the line only while it is unsaved; otherwise the caller gets the
// LineAlreadySaved text, the one use made of itemName.
QString WriteLineMethod(const QString &lineKey, const QString &itemName, const QString &method) {
    const QString key = lineKey.trimmed();
    return RunTransaction([&]() -> QString {
        QString status;
        const auto rows =
            QueryRows(QStringLiteral("select deudnbr from kovarin_detail where derfnbr = ?"), {key}, &status);
        if (!rows)
            return status;
        if (rows->recordCount() == 0)
            return kRowGone;
        // The bill is held before the line's flag is tested, so it cannot be settled between the
        // two steps.
        const Outcome held = HoldOpenBill(rows->rows()[0].value(0).toString());
        if (!held.ok())
            return held.status;
        return GuardedWrite(
                   QStringLiteral("update kovarin_detail set dezuofa = ? where derfnbr = ? and decdflag = ?"),
                   {method, key, QStringLiteral("未存")}, LineAlreadySaved(itemName))
            .status;
    });
}

} // namespace lumora::dining
