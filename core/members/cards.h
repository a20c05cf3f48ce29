#pragma once
// The cards of one member (kovarin_hyk): the list, the issue and change of a card, and its delete.
// No widgets here; the card window (memberdesk/cardform.h) shows what these calls answer.
//
// A card number is taken by at most one card that is not void ("作废"): the till finds a member by
// the number alone. A number is stored, checked and locked in one form, full-width digits as ASCII
// (db::NarrowedText), so "８８０１" and "8801" are one number. The check runs inside the write, under a lock
// on the number, so two desks that issue one number at the same moment cannot both succeed. A password is
// kept only in its one-way form; a card issued without one keeps none (the empty text), and the till then
// asks for none.
#include "db/connection.h"
#include "db/recordset.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>

namespace lumora::members {

inline const QString kCardNormal = QStringLiteral("正常");
inline const QString kCardVoid = QStringLiteral("作废");
// The states a card may be given, in the order the state list offers them.
const QStringList &CardStates();

inline const QString kEmptyCardNumber = QStringLiteral("请输入卡号！");
inline const QString kCardNumberTaken = QStringLiteral("该卡号已被使用！");
inline const QString kCardStateUnknown = QStringLiteral("卡状态不正确！");
inline const QString kCardGone = QStringLiteral("该会员卡已被删除！");

// The member's cards: hycardno, hydate, hyflag, hydesc, hyrfnbr, hyhgnbr (never the password).
QString ReadCards(const QString &memberKey, std::shared_ptr<db::RecordSet> *rows);

struct CardFields {
    QString key;       // empty: a new card
    QString memberKey; // the holder (a card never changes hands)
    QString number;
    QString password; // as typed; empty keeps the stored one (a new card then has none)
    QString state;    // one of CardStates()
    QDate issued;
    QString remark;
};

// Issues the card (under a key "hy" and 6 digits, *writtenKey) or changes it. Refusals: an empty
// number, one with a control character (db::kControlInCardNumber), one longer than its column
// ("卡号最多 50 个字符！"), an unknown state, a number that another card that is not void holds (unless this
// one is void), a member or a card that is gone.
db::Outcome SaveCard(const CardFields &card, QString *writtenKey = nullptr);

// Deletes the card of key; a card already gone is no failure.
db::Outcome DeleteCard(const QString &key);

} // namespace lumora::members
