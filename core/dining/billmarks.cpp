/*
 * Changes the hold, call-up and no-print marks of chosen lines and sorts out which lines may be
 * hurried. The three functions that write go through Guarded, which holds the bill open and runs
 * their body in the same transaction. HoldLines and NoKitchenPrintLines put the state test into
 * the update and refuse line by line; CallUpLines reads all states first and takes the whole
 * choice or none. A refusal of single lines is reported in the out parameters while the status
 * stays OK, so callers must look at both.
 */
#include "dining/billmarks.h"

#include "db/connection.h"
#include "db/status.h"
#include "db/texthelpers.h"
#include "dining/billrecords.h"

#include <QHash>

namespace lumora::dining {

using namespace lumora::db;

namespace {

struct LineState {
    QString held;    // deqcflag
    QString saved;   // decdflag
    QString printed; // dechuda
};

// The states of the chosen lines that are still on the bill, by key.
QString ReadStates(const QString &billKey, const QVector<ChosenLine> &rows,
                   QHash<QString, LineState> *states) {
    // Only lines found on this bill get an entry, so callers must treat a missing key as a line
    // that is gone.
    states->clear();
    QVariantList values{billKey.trimmed()};
    for (const ChosenLine &row : rows)
        values << row.lineKey.trimmed();
    // Returns before the query is built, since an empty "in ()" list is not valid SQL in common
    // databases.
    if (rows.isEmpty())
        return kOk;
    QString status;
    // One placeholder for each row, after the one for the bill. A line chosen twice is bound
    // twice, which keeps the counts equal, and still gives one entry.
    const auto found =
        QueryRows(QStringLiteral("select derfnbr, deqcflag, decdflag, dechuda from kovarin_detail "
                                 "where deudnbr = ? and derfnbr in (") +
                      db::Placeholders(rows.size()) + QStringLiteral(")"),
                  values, &status);
    if (!found)
        return status;
    for (const QVariantList &row : found->rows())
        states->insert(row.value(0).toString().trimmed(),
                       {row.value(1).toString().trimmed(), row.value(2).toString().trimmed(),
                        row.value(3).toString().trimmed()});
    return kOk;
}

QString About(const ChosenLine &row, const QString &rest) {
    return QStringLiteral("商品“") + row.itemName + QStringLiteral("”") + rest;
}

// Runs body behind the bill's state guard, in one transaction.
QString Guarded(const QString &billKey, const std::function<QString()> &body) {
    // If the bill cannot be held, body never runs, and a *marks that body would have reset keeps
    // what the caller passed in.
    return RunTransaction([&] {
        const Outcome hold = HoldOpenBill(billKey);
        if (!hold.ok())
            return hold.status;
        return body();
    });
}

} // namespace

QString HoldLines(const QString &billKey, const QVector<ChosenLine> &rows, LineMarks *marks) {
    return Guarded(billKey, [&] {
        *marks = {};
        for (const ChosenLine &row : rows) {
            // Test and change are one statement, so a line saved at another station just before is
            // not overwritten; no row changed means the line is refused and the walk goes on.
            const Outcome held = Write(
                QStringLiteral("update kovarin_detail set deqcflag = ? where derfnbr = ? and deudnbr = ? "
                               "and decdflag = ?"),
                {kLineHeld, row.lineKey.trimmed(), billKey.trimmed(), kLineUnsaved});
            if (!held.ok())
                return held.status;
            if (held.rows == 0)
                marks->refusals << About(row, QStringLiteral("已经存单，不能等叫！"));
            else
                ++marks->marked;
        }
        return kOk;
    });
}

QString CallUpLines(const QString &billKey, const QString &tableKey, const QVector<ChosenLine> &rows,
                    const session::User &op, LineMarks *marks) {
    return Guarded(billKey, [&] {
        *marks = {};
        QHash<QString, LineState> states;
        QString status = ReadStates(billKey, rows, &states);
        if (!IsOk(status))
            return status;
        // The whole choice first: one line that is not held stops the call-up before any write.
        for (const ChosenLine &row : rows) {
            // A line no longer on the bill has no state and is refused like one that is not held.
            const auto state = states.constFind(row.lineKey.trimmed());
            if (state == states.constEnd() || state->held != kLineHeld)
                return About(row, QStringLiteral("不是等叫状态，不能叫起！"));
        }
        for (const ChosenLine &row : rows) {
            const QString key = row.lineKey.trimmed();
            const Outcome fired = Write(
                QStringLiteral("update kovarin_detail set deqcflag = ? where derfnbr = ? and deudnbr = ?"),
                {kLineCalledUp, key, billKey.trimmed()});
            if (!fired.ok())
                return fired.status;
            ++marks->marked;
            // Unsaved lines are called up too but get no ticket here. Of three held lines with two
            // saved, marked is 3 and callUpKeys has 2 keys. The contains test keeps a line chosen
            // twice from being on the ticket twice.
            if (states.value(key).saved == kLineSaved && !marks->callUpKeys.contains(key))
                marks->callUpKeys << key;
        }
        if (marks->callUpKeys.isEmpty())
            return kOk;
        // The ticket's status becomes the result of the transaction, so this call has to stay
        // inside the body for a failure to take back the marks set above.
        return SendLineTickets(kCallUpTicketKind, billKey, tableKey, marks->callUpKeys,
                               KitchenReach::Everywhere, op, &marks->tickets);
    });
}

QString NoKitchenPrintLines(const QString &billKey, const QVector<ChosenLine> &rows, LineMarks *marks) {
    return Guarded(billKey, [&] {
        *marks = {};
        for (const ChosenLine &row : rows) {
            // The last condition lets only an unprinted line change. A line chosen twice is
            // therefore marked once and refused the second time, as its mark is no longer
            // kLineUnprinted.
            const Outcome kept = Write(
                QStringLiteral("update kovarin_detail set dechuda = ? where derfnbr = ? and deudnbr = ? "
                               "and dechuda = ?"),
                {kLineNoPrint, row.lineKey.trimmed(), billKey.trimmed(), kLineUnprinted});
            if (!kept.ok())
                return kept.status;
            if (kept.rows == 0)
                marks->refusals << About(row, QStringLiteral("不能免送厨！"));
            else
                ++marks->marked;
        }
        return kOk;
    });
}

// Uses one plain read without Guarded, so the keys reflect the states at that moment and hold
// nothing for a later step.
QString HurryChoice(const QString &billKey, const QVector<ChosenLine> &rows, QStringList *keys,
                    QStringList *refusals) {
    keys->clear();
    refusals->clear();
    QHash<QString, LineState> states;
    const QString status = ReadStates(billKey, rows, &states);
    if (!IsOk(status))
        return status;
    for (const ChosenLine &row : rows) {
        const QString key = row.lineKey.trimmed();
        const auto state = states.constFind(key);
        if (state == states.constEnd())
            continue; // removed meanwhile: nothing to hurry
        // The call-up is tested before the save, so a line that is neither called up nor saved
        // gets only the first message. A line chosen twice gives one key but can give two
        // refusals.
        if (state->held != kLineCalledUp)
            *refusals << About(row, QStringLiteral("没有叫起，不能催菜，可以保存帐单，直接打印到后厨！"));
        else if (state->saved != kLineSaved)
            *refusals << About(row, QStringLiteral("没有存单，不能催菜，可以保存帐单，直接打印到后厨！"));
        else if (!keys->contains(key))
            *keys << key;
    }
    return kOk;
}

} // namespace lumora::dining
