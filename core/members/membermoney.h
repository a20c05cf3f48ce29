#pragma once
// A member's stored value and points as the membership desk moves them: top-ups and repayments
// (kovarin_chuzhi, added to hgmany) and point exchanges (kovarin_jfdh, taken off hgjifen), their
// lists and their voids. No widgets here; the two windows (memberdesk/moneyforms.h) show what these calls
// answer.
//
// The balance and the points change only together with a row of their own: the row's insert and
// the member's relative update run in one transaction under the member's lock, and the update must
// change the member's row, or nothing stays. An exchange never takes the points below zero (the
// condition is part of the update). A void turns a row from "正常" to "作废" in a guarded update and
// gives its amount back in the same transaction, so a row is given back once, however many desks
// void it; a top-up already spent below the member's limit is not voided.
#include "db/connection.h"
#include "db/decimal.h"
#include "db/recordset.h"
#include "session/session.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <memory>

namespace lumora::members {

inline const QString kEntryNormal = QStringLiteral("正常");
inline const QString kEntryVoid = QStringLiteral("作废");

inline const QString kEmptyAmount = QStringLiteral("请输入充值/还款金额！");
inline const QString kAmountNotNumber = QStringLiteral("充值/还款金额不是数字！");
inline const QString kAmountNotPositive = QStringLiteral("充值/还款金额必须大于零！");
// The boxes' fields, as a figure beyond what they take is refused by them ("“充值/还款金额”超出范围，最大为
// 999999999999.99！").
inline const QString kAmountField = QStringLiteral("充值/还款金额");
inline const QString kPointsField = QStringLiteral("扣减积分");
inline const QString kEmptyPoints = QStringLiteral("请输入扣减的积分！");
inline const QString kPointsNotWhole = QStringLiteral("扣减积分必须是整数！");
inline const QString kPointsNotPositive = QStringLiteral("扣减积分必须大于零！");
inline const QString kPointsShort = QStringLiteral("该会员的积分不足！");
inline const QString kEntryAlreadyVoid = QStringLiteral("该记录已经作废！");
inline const QString kTopUpSpent = QStringLiteral("该充值已被消费，作废后余额将低于挂帐额度，不能作废！");

// The amount box of a top-up: "" and *amount set when it holds an amount above zero, else the
// message for the box.
QString CheckAmount(const QString &typed, db::Money *amount);
// The points box of an exchange: "" and *points set when it holds a whole number above zero
// ("10" and "10.00" alike), else the message for the box.
QString CheckPoints(const QString &typed, db::Money *points);

struct TopUp {
    QString memberKey;
    QString amount; // as typed
    QDate day;
    QString remark;
};

struct Exchange {
    QString memberKey;
    QString typeKey, typeName; // empty when no type was chosen
    QString points;            // as typed
    QDate day;
    QString remark;
};

// Records the top-up under a new key ("cz" and 8 digits, *key), op's name stamped as its operator
// (czjsr), and adds it to the member's balance. Refusals: the messages of CheckAmount, kMemberGone.
db::Outcome SaveTopUp(const TopUp &topUp, const session::User &op, QString *key = nullptr);
// Records the exchange under a new key ("jd" and 8 digits, *key), op's name stamped as its operator
// (jdjsr), and takes its points off the member. Refusals: the messages of CheckPoints, kPointsShort,
// kMemberGone.
db::Outcome SaveExchange(const Exchange &exchange, const session::User &op, QString *key = nullptr);

// Voids the valid row of key and gives its stored amount or points back to its member. Refusals:
// kEntryAlreadyVoid (voided meanwhile, or no such row), kMemberGone; a top-up also kTopUpSpent
// when taking it back would leave the balance below the member's limit (hgmany + hggz < 0), as the
// till refuses such a debit.
db::Outcome VoidTopUp(const QString &key);
db::Outcome VoidExchange(const QString &key);

// The member's valid rows, newest day first.
// Top-ups: czmany, czjsr, czdate, czdesc, czrfnbr, czhgnbr.
QString ReadTopUps(const QString &memberKey, std::shared_ptr<db::RecordSet> *rows);
// Exchanges: jdjtname, jdmany, jdjsr, jddate, jddesc, jdrfnbr, jdhgnbr, jdjtnbr.
QString ReadExchanges(const QString &memberKey, std::shared_ptr<db::RecordSet> *rows);

struct ExchangeType {
    QString key, name, points; // points as a box shows them
};
// kovarin_jfdhtype, unsorted.
QString LoadExchangeTypes(QVector<ExchangeType> *types);

} // namespace lumora::members
