/*
 * Answers whether a user holds a right by widening both sides: the right to itself and its
 * ancestors, the user to their groups and the groups beneath, until a grant row joins the two.
 * CheckRight tries the user's own grants first and walks the groups only when those do not settle
 * it. The rows of each query are fetched with GetRecordset before the next RunSql. RightRefusal
 * turns the result into the text a guard shows.
 */
#include "session/rights.h"

#include "db/connection.h"
#include "db/status.h"

#include <QSet>
#include <QStringList>

namespace lumora::session {

using namespace lumora::db;

namespace {

const QString kRightRoot = QStringLiteral("rt00");

// n = 3 gives ?,?,? to match three bound values. n = 0 would leave an empty in (), which SQL does
// not accept, so the calls below are reached with non-empty lists only.
QString placeholders(qsizetype n) {
    return QStringList(n, QStringLiteral("?")).join(',');
}

QVariantList values(const QStringList &keys) {
    QVariantList v;
    for (const QString &k : keys)
        v << k;
    return v;
}

// The right and every right above it, up to the root. A cycle or a missing row ends the walk.
QString rightAndAncestors(const QString &right, QStringList *chain) {
    QString current = right;
    QSet<QString> seen;
    // The root never joins the chain, so a grant naming it opens nothing. For X under Y under the
    // root, chain ends up as X, Y.
    while (!current.isEmpty() && current != kRightRoot && !seen.contains(current)) {
        seen.insert(current);
        *chain << current;
        if (const QString status =
                RunSql(QStringLiteral("select rtpnbr from kovarin_right where rtrfnbr = ?"), {current});
            !IsOk(status))
            return status;
        const auto rs = GetRecordset();
        current = rs->recordCount() > 0 ? rs->text(QStringLiteral("rtpnbr")).trimmed() : QString();
    }
    return kOk;
}

// The user's groups and every group below them; each group is visited once, so a cycle in the
// group tree cannot hold the check up.
QString groupsOf(const QString &userKey, QStringList *groups) {
    QString status =
        RunSql(QStringLiteral("select rlnbr from kovarin_udrrrelation where usnbr = ? and rlnbr is not null"),
               {userKey});
    if (!IsOk(status))
        return status;
    QStringList frontier;
    QSet<QString> seen;
    for (auto rs = GetRecordset(); !rs->eof(); rs->moveNext()) {
        const QString group = rs->text(QStringLiteral("rlnbr")).trimmed();
        if (!group.isEmpty() && !seen.contains(group)) {
            seen.insert(group);
            frontier << group;
        }
    }
    // One statement per level, not per group. If G1 has the children G2 and G3, the first pass
    // asks about G1 and the second about G2 and G3 together. A pass that finds no new group leaves
    // frontier empty and ends the loop.
    while (!frontier.isEmpty()) {
        *groups << frontier;
        status = RunSql(QStringLiteral("select rlrfnbr from kovarin_role where rlpnbr in (%1)")
                            .arg(placeholders(frontier.size())),
                        values(frontier));
        if (!IsOk(status))
            return status;
        frontier.clear();
        for (auto rs = GetRecordset(); !rs->eof(); rs->moveNext()) {
            const QString child = rs->text(QStringLiteral("rlrfnbr")).trimmed();
            if (!child.isEmpty() && !seen.contains(child)) {
                seen.insert(child);
                frontier << child;
            }
        }
    }
    return kOk;
}

// Whether one of holders (in holderColumn) is granted one of rights, into *granted.
QString anyGrant(const QString &holderColumn, const QStringList &holders, const QStringList &rights,
                 bool *granted) {
    *granted = false;
    if (holders.isEmpty())
        return kOk;
    // The column name comes from the calls in CheckRight; the keys are bound as values, holders
    // before rights, in the order of the placeholders.
    const QString sql =
        QStringLiteral("select count(*) from kovarin_udrrrelation where %1 in (%2) and rtnbr in (%3)")
            .arg(holderColumn, placeholders(holders.size()), placeholders(rights.size()));
    const QString status = RunSql(sql, values(holders) + values(rights));
    if (IsOk(status))
        *granted = GetRecordset()->value(0).toInt() > 0;
    return status;
}

} // namespace

RightCheck CheckRight(const QString &userKey, const QString &rightCode) {
    const QString user = userKey.trimmed(), right = rightCode.trimmed();
    RightCheck check;
    // A blank user, a blank code or the root itself returns held false with status OK, so it reads
    // as not held and not as a failed read. This also guarantees rights at least one entry below.
    if (user.isEmpty() || right.isEmpty() || right == kRightRoot)
        return check;
    QStringList rights;
    check.status = rightAndAncestors(right, &rights);
    if (!IsOk(check.status))
        return check;
    check.status = anyGrant(QStringLiteral("usnbr"), {user}, rights, &check.held);
    if (!IsOk(check.status) || check.held)
        return check;
    QStringList groups;
    check.status = groupsOf(user, &groups);
    if (IsOk(check.status))
        check.status = anyGrant(QStringLiteral("rlnbr"), groups, rights, &check.held);
    return check;
}

QString RightRefusal(const QString &userKey, const QString &rightCode, const QString &refusal) {
    const RightCheck check = CheckRight(userKey, rightCode);
    // Empty text means allowed, so refusal must not be empty: a right not held would then look
    // granted.
    if (check.held)
        return {};
    return IsOk(check.status) ? refusal : check.status;
}

} // namespace lumora::session
