/*
 * Reads the departments or categories a pass can choose from, reads those already chosen, and adds
 * or removes choices in kovarin_hc. Both readers go through ReadEntries, and both writers run in
 * one transaction each and report through a status text.
 */
#include "passdesk/passchoice.h"

#include "db/guardedrows.h"
#include "db/status.h"

#include <QStringList>

#include <algorithm>

namespace lumora::passdesk {

QString ChoiceType(ChoiceKind kind) {
    // This text is stored in hctype and also compared with ustype when categories are read, so
    // changing it would cut off the rows already stored under it.
    return kind == ChoiceKind::Department ? QStringLiteral("库房") : QStringLiteral("商品类");
}

const db::KeyFormat &ChoiceKeyFormat() {
    static const db::KeyFormat format{
        QStringLiteral("kovarin_hc"), QStringLiteral("hcrfnbr"), QStringLiteral("hc"), 6, {}};
    return format;
}

namespace {

QString ReadEntries(const QString &sql, const QVariantList &values, QVector<ChoiceEntry> *entries) {
    // Cleared before the query, so a failure leaves an empty list. Keys are trimmed because
    // AddChosen compares them as text.
    entries->clear();
    QString status;
    const auto rows = db::QueryRows(sql, values, &status);
    if (!rows)
        return status;
    for (const QVariantList &r : rows->rows())
        entries->push_back({r.value(0).toString().trimmed(), r.value(1).toString().trimmed()});
    return db::kOk;
}

} // namespace

QString ReadCandidates(ChoiceKind kind, QVector<ChoiceEntry> *entries) {
    if (kind == ChoiceKind::Department)
        return ReadEntries(QStringLiteral("select fkrfnbr, fkname from kovarin_fkf order by fkrfnbr"), {},
                           entries);
    return ReadEntries(
        QStringLiteral("select usrfnbr, usname from kovarin_splb where ustype = ? order by usrfnbr"),
        {ChoiceType(ChoiceKind::Category)}, entries);
}

// The key of each entry is the choice row's own hcrfnbr, the one RemoveChosen deletes by, and not
// the department's or category's key that AddChosen takes.
QString ReadChosen(ChoiceKind kind, QVector<ChoiceEntry> *entries) {
    return ReadEntries(
        QStringLiteral("select hcrfnbr, hcname from kovarin_hc where hctype = ? order by hcrfnbr"),
        {ChoiceType(kind)}, entries);
}

QString AddChosen(ChoiceKind kind, const QVector<ChoiceEntry> &candidates, int *added) {
    int written = 0;
    const QString status = db::RunTransaction([&] {
        // Reset inside the body, so the count belongs to this run of it alone.
        written = 0;
        // Two passes choosing the same department at once: the second waits and then finds it.
        QString s = db::LockForWrite(QStringLiteral("kovarin_hc"));
        if (!db::IsOk(s))
            return s;
        // The candidates not chosen yet, each once.
        QVector<ChoiceEntry> fresh;
        for (const ChoiceEntry &c : candidates) {
            const QString id = c.key.trimmed();
            // Blank keys and repeats are skipped: from A, A, a blank and B, with B already in
            // kovarin_hc, only A is left to insert.
            if (id.isEmpty() || std::any_of(fresh.cbegin(), fresh.cend(),
                                            [&id](const ChoiceEntry &f) { return f.key == id; }))
                continue;
            const auto rows =
                db::QueryRows(QStringLiteral("select hcrfnbr from kovarin_hc where hcid = ?"), {id}, &s);
            if (!rows)
                return s;
            if (rows->recordCount() == 0)
                fresh.push_back({id, c.name.trimmed()});
        }
        // They were read when the dialog opened: each is held against its delete at another station
        // until it is chosen.
        QStringList keys;
        for (const ChoiceEntry &c : std::as_const(fresh))
            keys << c.key;
        const db::Outcome held =
            kind == ChoiceKind::Department
                ? db::HoldRows(QStringLiteral("kovarin_fkf"), QStringLiteral("fkrfnbr"), keys, kStoreroomGone)
                : db::HoldRows(QStringLiteral("kovarin_splb"), QStringLiteral("usrfnbr"), keys,
                               kCategoryGone);
        if (!held.ok())
            return held.status;
        for (const ChoiceEntry &c : std::as_const(fresh)) {
            // Four placeholders but three values: the new hcrfnbr is supplied by InsertWithNewKey
            // as the first.
            const db::Outcome out = db::InsertWithNewKey(
                ChoiceKeyFormat(),
                QStringLiteral("insert into kovarin_hc (hcrfnbr, hctype, hcid, hcname) values (?, ?, ?, ?)"),
                {ChoiceType(kind), c.key, c.name});
            if (!out.ok())
                return out.status;
            ++written;
        }
        return db::kOk;
    });
    // The caller may pass null. After a failure the count is 0 even if some inserts had gone
    // through, since they do not outlast the transaction.
    if (added)
        *added = db::IsOk(status) ? written : 0;
    return status;
}

// Stops at the first delete that fails and returns its status from the transaction; an empty list
// deletes nothing and gives kOk.
QString RemoveChosen(const QStringList &choiceKeys) {
    return db::RunTransaction([&] {
        for (const QString &key : choiceKeys) {
            const db::Outcome out =
                db::Write(QStringLiteral("delete from kovarin_hc where hcrfnbr = ?"), {key.trimmed()});
            if (!out.ok())
                return out.status;
        }
        return db::kOk;
    });
}

} // namespace lumora::passdesk
