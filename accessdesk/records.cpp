#include "accessdesk/records.h"

#include "db/connection.h"
#include "db/decimal.h"
#include "db/guardedrows.h"
#include "db/keycodes.h"
#include "db/secret.h"
#include "db/status.h"

#include <cmath>

namespace lumora::accessdesk {

using namespace lumora::db;

namespace {

const QString kLinks = QStringLiteral("kovarin_udrrrelation");

bool isLinkColumn(const QString &column) {
    static const QSet<QString> columns = {QStringLiteral("usnbr"), QStringLiteral("dpnbr"),
                                          QStringLiteral("rlnbr"), QStringLiteral("rtnbr")};
    return columns.contains(column);
}

QString refusedColumns(const QString &a, const QString &b) {
    return StatusText(-1, QStringLiteral("链接列不正确：%1, %2").arg(a, b));
}

// The pair's condition; each column names one of its own kind only.
QString pairCondition(const QString &subjectColumn, const QString &nodeColumn) {
    return QStringLiteral("%1 = ? and %2 = ?").arg(subjectColumn, nodeColumn);
}

QString trimmedText(const RecordSet &rs, const QString &column) {
    return rs.text(column).trimmed();
}

// A row of a tree as a write that names it holds it (its root is no row and holds nothing).
Reference treeRow(const TreeTable &t, const QString &key, const QString &refusal) {
    return {t.table, t.key, key.trimmed() == t.root ? QString() : key.trimmed(), refusal};
}

// The row a link column names.
Reference linkedRow(const QString &column, const QString &key);

} // namespace

const TreeTable &UnitTable() {
    static const TreeTable t{QStringLiteral("kovarin_department"),
                             QStringLiteral("dprfnbr"),
                             QStringLiteral("dppnbr"),
                             QStringLiteral("dpname"),
                             QStringLiteral("dpdesc"),
                             QStringLiteral("dp"),
                             QStringLiteral("dp00"),
                             QStringLiteral("dpnbr")};
    return t;
}

const TreeTable &GroupTable() {
    static const TreeTable t{QStringLiteral("kovarin_role"), QStringLiteral("rlrfnbr"),
                             QStringLiteral("rlpnbr"),       QStringLiteral("rlname"),
                             QStringLiteral("rldesc"),       QStringLiteral("rl"),
                             QStringLiteral("rl00"),         QStringLiteral("rlnbr")};
    return t;
}

namespace {

Reference linkedRow(const QString &column, const QString &key) {
    if (column == QLatin1String("usnbr"))
        return {QStringLiteral("kovarin_user"), QStringLiteral("usrfnbr"), key.trimmed(), kLinkedRowGone};
    for (const TreeTable *t : {&UnitTable(), &GroupTable(), &RightTable()})
        if (column == t->linkColumn)
            return treeRow(*t, key, kLinkedRowGone);
    return {};
}

} // namespace

const TreeTable &RightTable() {
    static const TreeTable t{QStringLiteral("kovarin_right"), QStringLiteral("rtrfnbr"),
                             QStringLiteral("rtpnbr"),        QStringLiteral("rtname"),
                             QStringLiteral("rtdesc"),        QStringLiteral("rt"),
                             QStringLiteral("rt00"),          QStringLiteral("rtnbr")};
    return t;
}

QString ReadTreeRows(const TreeTable &t, QVector<TreeRow> *rows) {
    rows->clear();
    QString status;
    const auto rs = QueryRows(
        QStringLiteral("select %1, %2, %3 from %4").arg(t.parent, t.key, t.name, t.table), {}, &status);
    if (!IsOk(status))
        return status;
    for (; !rs->eof(); rs->moveNext())
        rows->append({trimmedText(*rs, t.key), trimmedText(*rs, t.parent), trimmedText(*rs, t.name)});
    return status;
}

std::shared_ptr<RecordSet> ReadChildRows(const TreeTable &t, const QString &parentKey, QString *status) {
    return QueryRows(QStringLiteral("select %1, %2, %3, %4 from %5 where %4 = ?")
                         .arg(t.name, t.remark, t.key, t.parent, t.table),
                     {parentKey}, status);
}

QString CreateTreeRow(const TreeTable &t, const QString &parentKey, const QString &name,
                      const QString &remark, QString *newKey) {
    QString key;
    const QString status = RunTransaction([&] {
        key.clear();
        if (const Outcome held = HoldReferences({treeRow(t, parentKey, kParentGone)}); !held.ok())
            return held.status;
        return InsertWithNewKey({t.table, t.key, t.prefix, 6, {}},
                                QStringLiteral("insert into %1 (%2, %3, %4, %5) values (?, ?, ?, ?)")
                                    .arg(t.table, t.key, t.parent, t.name, t.remark),
                                {parentKey.trimmed(), name.trimmed(), remark.trimmed()}, &key)
            .status;
    });
    if (IsOk(status) && newKey)
        *newKey = key;
    return status;
}

QString RenameTreeRow(const TreeTable &t, const QString &key, const QString &name, const QString &remark) {
    // A row another station deleted meanwhile is not there to rename.
    return GuardedWrite(QStringLiteral("update %1 set %2 = ?, %3 = ? where %4 = ?")
                            .arg(t.table, t.name, t.remark, t.key),
                        {name.trimmed(), remark.trimmed(), key.trimmed()}, kRowGone)
        .status;
}

QString CountChildRows(const TreeTable &t, const QString &key, int *count) {
    QString status;
    const auto rs = QueryRows(QStringLiteral("select count(*) from %1 where %2 = ?").arg(t.table, t.parent),
                              {key}, &status);
    *count = IsOk(status) ? rs->value(0).toInt() : 0;
    return status;
}

QString CountLinkedUsers(const TreeTable &t, const QString &key, int *count) {
    QString status;
    const auto rs = QueryRows(QStringLiteral("select count(*) from %1 where %2 = ? and usnbr is not null")
                                  .arg(kLinks, t.linkColumn),
                              {key}, &status);
    *count = IsOk(status) ? rs->value(0).toInt() : 0;
    return status;
}

QString DeleteTreeRow(const TreeTable &t, const QString &key, const TreeRowUses &uses) {
    // The rows under it are read through a derived table: MariaDB refuses a delete whose condition
    // reads its own table.
    QVector<KeyUse> kept{
        {QStringLiteral("select 1 from (select %1 from %2 where %3 = ?) c").arg(t.key, t.table, t.parent),
         uses.children}};
    if (!uses.users.isEmpty())
        kept << KeyUse{QStringLiteral("select usnbr from %1 where %2 = ? and usnbr is not null")
                           .arg(kLinks, t.linkColumn),
                       uses.users};
    return RunTransaction([&] {
        // The row's write lock (DeleteUnused), which a new row under it and a link to it hold.
        const Outcome deleted = DeleteUnused(t.table, t.key, key, kept);
        if (!deleted.ok())
            return deleted.status;
        return RunSql(QStringLiteral("delete from %1 where %2 = ?").arg(kLinks, t.linkColumn),
                      {key.trimmed()});
    });
}

QString Link(const QString &subjectColumn, const QString &subjectKey, const QString &nodeColumn,
             const QString &nodeKey) {
    if (!isLinkColumn(subjectColumn) || !isLinkColumn(nodeColumn) || subjectColumn == nodeColumn)
        return refusedColumns(subjectColumn, nodeColumn);
    return RunTransaction([&] {
        // Two stations granting the same pair at once run one after the other: one row, not two.
        QStringList pair{subjectColumn + '=' + subjectKey, nodeColumn + '=' + nodeKey};
        pair.sort();
        QString status = LockForWrite(kLinks + QLatin1Char(':') + pair.join(QLatin1Char(',')));
        if (IsOk(status))
            status =
                HoldReferences({linkedRow(subjectColumn, subjectKey), linkedRow(nodeColumn, nodeKey)}).status;
        if (IsOk(status))
            status = Unlink(subjectColumn, subjectKey, nodeColumn, nodeKey);
        if (IsOk(status))
            status = RunSql(QStringLiteral("insert into %1 (%2, %3) values (?, ?)")
                                .arg(kLinks, subjectColumn, nodeColumn),
                            {subjectKey, nodeKey});
        return status;
    });
}

QString Unlink(const QString &subjectColumn, const QString &subjectKey, const QString &nodeColumn,
               const QString &nodeKey) {
    if (!isLinkColumn(subjectColumn) || !isLinkColumn(nodeColumn) || subjectColumn == nodeColumn)
        return refusedColumns(subjectColumn, nodeColumn);
    return RunSql(
        QStringLiteral("delete from %1 where %2").arg(kLinks, pairCondition(subjectColumn, nodeColumn)),
        {subjectKey, nodeKey});
}

QString LinkedKeys(const QString &subjectColumn, const QString &subjectKey, const QString &nodeColumn,
                   QSet<QString> *keys) {
    keys->clear();
    if (!isLinkColumn(subjectColumn) || !isLinkColumn(nodeColumn) || subjectColumn == nodeColumn)
        return refusedColumns(subjectColumn, nodeColumn);
    QString status;
    const auto rs = QueryRows(QStringLiteral("select %3 from %1 where %2 = ? and %3 is not null")
                                  .arg(kLinks, subjectColumn, nodeColumn),
                              {subjectKey}, &status);
    for (; IsOk(status) && !rs->eof(); rs->moveNext())
        keys->insert(trimmedText(*rs, nodeColumn));
    return status;
}

std::shared_ptr<RecordSet> ReadUnitUsers(const QString &unitKey, QString *status) {
    return QueryRows(
        QStringLiteral("select usname, uslogid, usflag, uszkl, usdesc, usrfnbr from kovarin_user "
                       "where usrfnbr in (select usnbr from kovarin_udrrrelation where dpnbr = ?) "
                       "and (uslogid is null or uslogid <> ?)"),
        {unitKey, kAdminLogin}, status);
}

QString ReadUsersByUnit(QVector<UnitUser> *users) {
    users->clear();
    QString status;
    const auto rs =
        QueryRows(QStringLiteral("select distinct r.dpnbr, u.usrfnbr, u.usname from kovarin_user u "
                                 "join kovarin_udrrrelation r on r.usnbr = u.usrfnbr "
                                 "where r.dpnbr is not null and (u.uslogid is null or u.uslogid <> ?)"),
                  {kAdminLogin}, &status);
    for (; IsOk(status) && !rs->eof(); rs->moveNext())
        users->append({trimmedText(*rs, QStringLiteral("dpnbr")), trimmedText(*rs, QStringLiteral("usrfnbr")),
                       trimmedText(*rs, QStringLiteral("usname"))});
    return status;
}

namespace {

QString loginIdTaken(const QString &loginId, const QString &ownKey, bool *taken) {
    QString status;
    const auto rs =
        QueryRows(QStringLiteral("select count(*) from kovarin_user where uslogid = ? and usrfnbr <> ?"),
                  {loginId, ownKey}, &status);
    *taken = IsOk(status) && rs->value(0).toInt() > 0;
    return status;
}

// What an empty box leaves to the stored row of a user: whether it holds no password (an empty
// password box then has nothing to keep) and whether it holds no lowest discount (no limit, which
// an empty discount box then keeps).
struct StoredUser {
    bool found = false, passwordMissing = false, noDiscountLimit = false;
};
QString readStoredUser(const QString &userKey, StoredUser *stored) {
    QString status;
    const auto rs = QueryRows(QStringLiteral("select uspwd, uszkl from kovarin_user where usrfnbr = ?"),
                              {userKey}, &status);
    if (!IsOk(status) || rs->recordCount() == 0)
        return status;
    stored->found = true;
    stored->passwordMissing = trimmedText(*rs, QStringLiteral("uspwd")).isEmpty();
    stored->noDiscountLimit = rs->value(QStringLiteral("uszkl")).isNull();
    return status;
}

} // namespace

QString SaveUser(const QString &userKey, const UserFields &f, const QString &unitKey, QString *createdKey) {
    const QString key = userKey.trimmed();
    const QString name = f.name.trimmed();
    const QString loginId = f.loginId.trimmed();
    const QString password = f.password.trimmed();
    const QString discountText = f.lowestDiscount.trimmed();
    if (name.isEmpty())
        return QStringLiteral("姓名不可为空！");
    if (loginId.isEmpty())
        return QStringLiteral("登录ID不可为空！");
    const QString notANumber = QStringLiteral("最低打折必须是数字！");
    QVariant discount;
    if (!discountText.isEmpty()) {
        const auto rate = Rate::ParseTyped(discountText);
        if (!rate)
            return notANumber;
        // A percent of the price: below 0 would lift the till's limit as 0 does, above 100 would
        // block every discount.
        if (*rate < Rate::Whole(0) || *rate > Rate::Whole(100))
            return QStringLiteral("最低打折必须在0到100之间！");
        discount = rate->bound();
    }
    StoredUser stored;
    if (!key.isEmpty()) {
        const QString status = readStoredUser(key, &stored);
        if (!IsOk(status))
            return status;
        if (!stored.found)
            return kRowGone; // another station deleted the user the boxes show
    }
    // An empty box is no number either: "no limit" is what a row from before already holds, and an
    // empty box keeps it there, but no box makes it by being cleared.
    const bool keepDiscount = discountText.isEmpty();
    if (keepDiscount && !(stored.found && stored.noDiscountLimit))
        return notANumber;
    if (password.isEmpty() && (key.isEmpty() || stored.passwordMissing))
        return QStringLiteral("密码不可为空！");

    QString hash;
    if (!password.isEmpty()) {
        hash = HashPassword(password);
        if (hash.isEmpty())
            return StatusText(-1, QStringLiteral("密码无法加密保存"));
    }

    // The uniqueness test and the write stand together: two stations saving one login id at once
    // run one after the other, and the second finds the first's user. One lock for every login id,
    // so that ids the server compares as equal (letter case) never slip past each other.
    QString newKey;
    const QString saved = RunTransaction([&] {
        newKey.clear();
        QString status = LockForWrite(QStringLiteral("kovarin_user.uslogid"));
        if (!IsOk(status))
            return status;
        bool taken = false;
        status = loginIdTaken(loginId, key, &taken);
        if (!IsOk(status))
            return status;
        if (taken)
            return QStringLiteral("登录ID已经存在！");
        if (!key.isEmpty()) {
            // Only what the boxes say is written: an empty password box and an empty discount box
            // leave their columns as they are stored.
            QString assignments = QStringLiteral("usname = ?, usdesc = ?, uslogid = ?, usflag = ?");
            QVariantList values{name, f.remark.trimmed(), loginId, f.state.trimmed()};
            if (!hash.isEmpty()) {
                assignments += QStringLiteral(", uspwd = ?");
                values << hash;
            }
            if (!keepDiscount) {
                assignments += QStringLiteral(", uszkl = ?");
                values << discount;
            }
            values << key;
            return GuardedWrite(QStringLiteral("update kovarin_user set ") + assignments +
                                    QStringLiteral(" where usrfnbr = ?"),
                                values, kRowGone)
                .status;
        }
        // A user and its first unit come together: a user linked to no unit would be in no list.
        const Outcome inserted = InsertWithNewKey(
            {QStringLiteral("kovarin_user"), QStringLiteral("usrfnbr"), QStringLiteral("us"), 6, {}},
            QStringLiteral(
                "insert into kovarin_user (usrfnbr, uslogid, uspwd, usname, usflag, usdesc, uszkl) "
                "values (?, ?, ?, ?, ?, ?, ?)"),
            {loginId, hash, name, f.state.trimmed(), f.remark.trimmed(), discount}, &newKey);
        if (!inserted.ok())
            return inserted.status;
        return Link(QStringLiteral("usnbr"), newKey, QStringLiteral("dpnbr"), unitKey.trimmed());
    });
    if (IsOk(saved) && createdKey)
        *createdKey = newKey;
    return saved;
}

QString DeleteUser(const QString &userKey) {
    const QString key = userKey.trimmed();
    Transaction transaction;
    if (!IsOk(transaction.status()))
        return transaction.status();
    // The lock a save that names the user holds (db::Reference): one under way ends first and its
    // rows go with the user, one after this finds the user gone.
    QString status = LockRowsForWrite(QStringLiteral("kovarin_user"), {key});
    if (!IsOk(status))
        return status;
    const auto rs =
        QueryRows(QStringLiteral("select uslogid from kovarin_user where usrfnbr = ?"), {key}, &status);
    if (!IsOk(status))
        return status;
    if (rs->recordCount() > 0 &&
        rs->text(QStringLiteral("uslogid")).trimmed().compare(kAdminLogin, Qt::CaseInsensitive) == 0)
        return QStringLiteral("系统管理员不可删除！");
    for (const QString &statement : {QStringLiteral("delete from kovarin_user where usrfnbr = ?"),
                                     QStringLiteral("delete from kovarin_udrrrelation where usnbr = ?"),
                                     QStringLiteral("delete from kovarin_ufrelation where ufusnbr = ?")})
        if (status = RunSql(statement, {key}); !IsOk(status))
            return status;
    return transaction.commit();
}

} // namespace lumora::accessdesk
