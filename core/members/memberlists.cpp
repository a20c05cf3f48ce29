/*
 * Reads, checks, saves and deletes rows of three small tables with one set of functions, driven by
 * a constant description of the table. That description supplies the table and column names, the
 * messages, the number boxes and the order of their checks. A save runs the same check a window
 * can call beforehand, then turns the typed numbers into bound values and hands the row to the
 * shared row writer. A delete first gathers the member columns that may still name the key.
 */
#include "members/memberlists.h"

#include "db/decimal.h"
#include "db/guardedrows.h"
#include "db/keycodes.h"
#include "db/texthelpers.h"

namespace lumora::members {

using namespace lumora::db;

// The descriptions are function-local statics, so the returned reference stays valid for the rest
// of the program. Their names go straight into SQL text, which is why they must stay constants and
// never come from typed input.
const ListMaster &ListMasterOf(MemberList list) {
    static const ListMaster categories{
        QStringLiteral("kovarin_hytype"),
        QStringLiteral("htrfnbr"),
        QStringLiteral("ht"),
        QStringLiteral("htname"),
        QStringLiteral("htdesc"),
        QStringLiteral("会员类型不可为空！"),
        {},
        {},
        {QStringLiteral("htname"), QStringLiteral("htdesc"), QStringLiteral("htrfnbr")}};
    // Three orders live here side by side: numbers follows the window's boxes, checkOrder {0, 2,
    // 1} checks hkjifen, then hkgz, then hkzkl, and listColumns is the order of the grid. With
    // both hkgz and hkzkl wrong, the message is the one for hkgz. A number added here needs its
    // position in checkOrder too, because the save relies on all of them having been checked.
    static const ListMaster cardTypes{
        QStringLiteral("kovarin_hyktype"),
        QStringLiteral("hkrfnbr"),
        QStringLiteral("hk"),
        QStringLiteral("hkname"),
        QStringLiteral("hkdesc"),
        QStringLiteral("会员卡类型不可为空！"),
        {{QStringLiteral("hkjifen"), QStringLiteral("0"), QStringLiteral("积分标准不可为空或内容不是数字！"),
          false, QStringLiteral("积分标准不能小于0！")},
         {QStringLiteral("hkzkl"), QStringLiteral("100"), QStringLiteral("折扣率不可为空或内容不是数字！"),
          true},
         {QStringLiteral("hkgz"), QStringLiteral("0"), QStringLiteral("挂帐最大额度不可为空或内容不是数字！"),
          false, QStringLiteral("挂帐最大额度不能小于0！")}},
        {0, 2, 1},
        {QStringLiteral("hkname"), QStringLiteral("hkjifen"), QStringLiteral("hkgz"), QStringLiteral("hkzkl"),
         QStringLiteral("hkdesc"), QStringLiteral("hkrfnbr")}};
    static const ListMaster exchangeTypes{
        QStringLiteral("kovarin_jfdhtype"),
        QStringLiteral("jtrfnbr"),
        QStringLiteral("jt"),
        QStringLiteral("jtname"),
        QStringLiteral("jtdesc"),
        QStringLiteral("兑换类型不可为空！"),
        {{QStringLiteral("jtmany"), QStringLiteral("0"), QStringLiteral("积分不可为空或内容不是数字！"),
          false, QStringLiteral("扣减积分不能小于0！")}},
        {0},
        {QStringLiteral("jtname"), QStringLiteral("jtmany"), QStringLiteral("jtdesc"),
         QStringLiteral("jtrfnbr")}};
    switch (list) {
    case MemberList::Categories:
        return categories;
    case MemberList::CardTypes:
        return cardTypes;
    case MemberList::ExchangeTypes:
        break;
    }
    return exchangeTypes;
}

// On failure *rows is left as it was, so a caller keeps the list it already had.
QString ReadListMaster(MemberList list, std::shared_ptr<RecordSet> *rows) {
    const ListMaster &m = ListMasterOf(list);
    QString status;
    auto found =
        QueryRows(QStringLiteral("select %1 from %2").arg(m.listColumns.join(QStringLiteral(", ")), m.table),
                  {}, &status);
    if (!found)
        return status;
    *rows = std::move(found);
    return kOk;
}

namespace {

// The value a number box binds; nullopt, with the message in *refusal, when it holds no number, a
// rate outside 1 to 100 or a value below 0 that the number refuses.
std::optional<QVariant> numberValue(const ListNumber &n, const QString &text, QString *refusal) {
    *refusal = n.badMessage;
    // The message is set before parsing, so *refusal holds text even when a value is returned.
    // Callers must judge by the optional, not by the message.
    if (n.rate) {
        const auto rate = Rate::ParseTyped(text);
        if (!rate)
            return std::nullopt;
        // Both ends are allowed: 1 and 100 pass, 0 and 101 are refused with the range message
        // instead of the "no number" one.
        if (*rate < Rate::Whole(1) || *rate > Rate::Whole(100)) {
            *refusal = kRateOutOfRange;
            return std::nullopt;
        }
        return rate->bound();
    }
    const auto amount = Money::ParseTyped(text);
    if (!amount)
        return std::nullopt;
    if (amount->isNegative() && !n.negativeMessage.isEmpty()) {
        *refusal = n.negativeMessage;
        return std::nullopt;
    }
    return amount->bound();
}

} // namespace

QString CheckListRow(MemberList list, const ListRow &row, QString *badColumn) {
    const ListMaster &m = ListMasterOf(list);
    QString column;
    QString message;
    if (row.name.trimmed().isEmpty()) {
        column = m.nameColumn;
        message = m.emptyNameMessage;
    } else if (const QString refusal = ControlCharacterRefusal(row.name.trimmed(), TextKind::Name);
               !refusal.isEmpty()) {
        column = m.nameColumn;
        message = refusal;
    } else {
        // The first failing box ends the loop. value(i) gives an empty text when the row carries
        // fewer numbers than the list has, where at(i) would read out of range.
        for (int i : m.checkOrder) {
            const ListNumber &n = m.numbers.at(i);
            QString refusal;
            if (!numberValue(n, row.numbers.value(i), &refusal)) {
                column = n.column;
                message = refusal;
                break;
            }
        }
    }
    if (badColumn)
        *badColumn = column;
    return message;
}

Outcome SaveListRow(MemberList list, const ListRow &row, QString *writtenKey) {
    if (const QString refusal = CheckListRow(list, row); !refusal.isEmpty())
        return Refusal(refusal);
    const ListMaster &m = ListMasterOf(list);
    RowTable table{{m.table, m.keyColumn, m.prefix, 6, {}}, {m.nameColumn, m.remarkColumn}, {}};
    QVariantList values{row.name.trimmed(), row.remark.trimmed()};
    // Column and value are appended in the same pass, so they stay paired by position after the
    // name and the remark.
    for (int i = 0; i < m.numbers.size(); ++i) {
        QString refusal;
        table.columns << m.numbers.at(i).column;
        // The dereference without a test holds because CheckListRow has just accepted the same
        // texts, and checkOrder names each position in numbers.
        values << *numberValue(m.numbers.at(i), row.numbers.value(i), &refusal);
    }
    return SaveRow(table, row.key, values, {}, {}, writtenKey);
}

// Exchange types get no use check. An exchange stores the type's name in its own row (jdjtname),
// and the list of exchanges reads it from there, so it still shows after the type is deleted.
Outcome DeleteListRow(MemberList list, const QString &key) {
    const ListMaster &m = ListMasterOf(list);
    QVector<KeyUse> uses;
    if (list == MemberList::Categories)
        uses << KeyUse{QStringLiteral("select 1 from kovarin_hygl where hghtnbr = ?"), kCategoryInUse};
    else if (list == MemberList::CardTypes)
        uses << KeyUse{QStringLiteral("select 1 from kovarin_hygl where hghknbr = ?"), kCardTypeInUse};
    return DeleteUnused(m.table, m.keyColumn, key, uses);
}

} // namespace lumora::members
