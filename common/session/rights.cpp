#include "session/rights.h"

#include "db/connection.h"
#include "db/status.h"

#include <QSet>
#include <QStringList>

namespace lumora::session {

using namespace lumora::db;

namespace {

const QString kRightRoot = QStringLiteral("rt00");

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
void rightAndAncestors(const QString &right, QStringList *chain) {
    QString current = right;
    QSet<QString> seen;
    while (!current.isEmpty() && current != kRightRoot && !seen.contains(current)) {
        seen.insert(current);
        *chain << current;
        if (!IsOk(RunSql(QStringLiteral("select rtpnbr from kovarin_right where rtrfnbr = ?"), {current})))
            return;
        const auto rs = GetRecordset();
        current = rs->recordCount() > 0 ? rs->text(QStringLiteral("rtpnbr")).trimmed() : QString();
    }
}

// The user's groups and every group below them; each group is visited once, so a cycle in the
// group tree cannot hold the check up.
bool groupsOf(const QString &userKey, QStringList *groups) {
    if (!IsOk(RunSql(
            QStringLiteral("select rlnbr from kovarin_udrrrelation where usnbr = ? and rlnbr is not null"),
            {userKey})))
        return false;
    QStringList frontier;
    QSet<QString> seen;
    for (auto rs = GetRecordset(); !rs->eof(); rs->moveNext()) {
        const QString group = rs->text(QStringLiteral("rlnbr")).trimmed();
        if (!group.isEmpty() && !seen.contains(group)) {
            seen.insert(group);
            frontier << group;
        }
    }
    while (!frontier.isEmpty()) {
        *groups << frontier;
        if (!IsOk(RunSql(QStringLiteral("select rlrfnbr from kovarin_role where rlpnbr in (%1)")
                             .arg(placeholders(frontier.size())),
                         values(frontier))))
            return false;
        frontier.clear();
        for (auto rs = GetRecordset(); !rs->eof(); rs->moveNext()) {
            const QString child = rs->text(QStringLiteral("rlrfnbr")).trimmed();
            if (!child.isEmpty() && !seen.contains(child)) {
                seen.insert(child);
                frontier << child;
            }
        }
    }
    return true;
}

bool anyGrant(const QString &holderColumn, const QStringList &holders, const QStringList &rights) {
    if (holders.isEmpty())
        return false;
    const QString sql =
        QStringLiteral("select count(*) from kovarin_udrrrelation where %1 in (%2) and rtnbr in (%3)")
            .arg(holderColumn, placeholders(holders.size()), placeholders(rights.size()));
    if (!IsOk(RunSql(sql, values(holders) + values(rights))))
        return false;
    return GetRecordset()->value(0).toInt() > 0;
}

} // namespace

bool HasRight(const QString &userKey, const QString &rightCode) {
    const QString right = rightCode.trimmed();
    if (userKey.trimmed().isEmpty() || right.isEmpty() || right == kRightRoot)
        return false;
    // A walk that fails half-way keeps what it found: those rights still count.
    QStringList rights;
    rightAndAncestors(right, &rights);
    if (rights.isEmpty())
        return false;
    if (anyGrant(QStringLiteral("usnbr"), {userKey.trimmed()}, rights))
        return true;
    QStringList groups;
    groupsOf(userKey.trimmed(), &groups);
    return anyGrant(QStringLiteral("rlnbr"), groups, rights);
}

} // namespace lumora::session
