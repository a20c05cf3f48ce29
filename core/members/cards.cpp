#include "members/cards.h"

#include "db/columnwidths.h"
#include "db/guardedrows.h"
#include "db/keycodes.h"
#include "db/secret.h"
#include "db/texthelpers.h"
#include "members/members.h"

namespace lumora::members {

using namespace lumora::db;

const QStringList &CardStates() {
    static const QStringList states = {kCardNormal, QStringLiteral("暂停"), QStringLiteral("挂失"),
                                       kCardVoid};
    return states;
}

QString ReadCards(const QString &memberKey, std::shared_ptr<RecordSet> *rows) {
    QString status;
    auto found = QueryRows(QStringLiteral("select hycardno, hydate, hyflag, hydesc, hyrfnbr, hyhgnbr "
                                          "from kovarin_hyk where hyhgnbr = ?"),
                           {memberKey.trimmed()}, &status);
    if (!found)
        return status;
    *rows = std::move(found);
    return kOk;
}

namespace {

const QString kCards = QStringLiteral("kovarin_hyk");
const QString kCardNumberColumn = QStringLiteral("hycardno");

// Numbers compare without regard to the case of Latin letters, so the lock does the same.
QString numberLock(const QString &number) {
    return QStringLiteral("kovarin_hyk:") + number.toLower();
}

} // namespace

Outcome SaveCard(const CardFields &card, QString *writtenKey) {
    // One form for a number however it was typed: the duplicate check and the stored card see ASCII.
    const QString number = NarrowedText(card.number.trimmed());
    if (number.isEmpty())
        return Refusal(kEmptyCardNumber);
    if (const QString refusal = ControlCharacterRefusal(number, TextKind::CardNumber); !refusal.isEmpty())
        return Refusal(refusal);
    if (!FitsTextColumn(kCards, kCardNumberColumn, number))
        return Refusal(
            QStringLiteral("卡号最多 %1 个字符！").arg(TextColumnWidth(kCards, kCardNumberColumn)));
    const QString state = card.state.trimmed();
    if (!CardStates().contains(state))
        return Refusal(kCardStateUnknown);
    const QString key = card.key.trimmed();
    const QString memberKey = card.memberKey.trimmed();
    const QString password = card.password.trimmed();
    QString stored;
    if (!password.isEmpty()) {
        stored = HashPassword(password);
        if (stored.isEmpty())
            return Outcome{StatusText(-1, QStringLiteral("无法保存卡密码"))};
    }

    RowTable table{
        {kCards, QStringLiteral("hyrfnbr"), QStringLiteral("hy"), 6, {}},
        {kCardNumberColumn, QStringLiteral("hyflag"), QStringLiteral("hydesc"), QStringLiteral("hydate")}};
    QVariantList values{number, state, card.remark.trimmed(),
                        card.issued.isValid() ? card.issued.toString(QStringLiteral("yyyy-MM-dd"))
                                              : QString()};
    QVariantList insertValues;
    if (key.isEmpty()) {
        table.insertColumns = {QStringLiteral("hyhgnbr"), QStringLiteral("hypwd")};
        insertValues = {memberKey, stored};
    } else if (!password.isEmpty()) {
        table.columns << QStringLiteral("hypwd");
        values << stored;
    }

    QVector<Guard> guards;
    if (state != kCardVoid)
        // Read through a derived table: MariaDB refuses an update whose condition reads its own table.
        guards << Guard{
            QStringLiteral("select 1 from (select hyrfnbr from kovarin_hyk where hycardno = ? and "
                           "coalesce(hyflag, '') <> ? and hyrfnbr <> ?) taken"),
            {number, kCardVoid, key},
            kCardNumberTaken};
    guards << Guard{
        QStringLiteral("select 1 from kovarin_hygl where hgrfnbr = ?"), {memberKey}, kMemberGone, true};

    Outcome out;
    const QString status = RunTransaction([&] {
        // The member first, then the number: the member's delete takes the member's lock alone, so a
        // card cannot come back to life under a member that is being deleted.
        if (const QString locked = LockForWrite(MemberLock(memberKey)); !IsOk(locked))
            return locked;
        if (const QString locked = LockForWrite(numberLock(number)); !IsOk(locked))
            return locked;
        out = SaveRow(table, key, values, insertValues, guards, writtenKey);
        return out.status;
    });
    if (!IsOk(status) && !out.refused) {
        out.status = status;
        out.rows = 0;
    }
    if (out.refused && out.status == kRowGone)
        out.status = kCardGone;
    return out;
}

Outcome DeleteCard(const QString &key) {
    return Write(QStringLiteral("delete from kovarin_hyk where hyrfnbr = ?"), {key.trimmed()});
}

} // namespace lumora::members
