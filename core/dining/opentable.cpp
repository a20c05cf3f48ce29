/*
 * Reads what the open-table dialog needs and writes the opening itself. The readers hand their
 * results back through pointers and answer OK or a text to show. OpenTableBill does not rely on an
 * earlier check of the guests but parses them again, then in one transaction locks the table,
 * looks for a standing bill, marks the table, inserts the bill and adds the default items through
 * the line writer. That order matters: the lock keeps the standing-bill check true until the end,
 * and the lines need the bill's key.
 */
#include "dining/opentable.h"

#include "db/connection.h"
#include "db/decimal.h"
#include "db/keycodes.h"
#include "db/status.h"
#include "db/texthelpers.h"
#include "dining/billrecords.h"
#include "dining/linewriter.h"

#include <QVector>

namespace lumora::dining {

using namespace lumora::db;

namespace {

QString Field(const QVariantList &row, int column) {
    return row.value(column).toString().trimmed();
}

// An item row read as (sprfnbr, spname_cn, spprice, spunit, spunit2) from column `from` on.
NewLine ItemOf(const QVariantList &row, int from) {
    // The quantities are left for the caller to set, and the discount stays at NewLine's default
    // of 100.
    NewLine line;
    line.item = Field(row, from);
    line.name = Field(row, from + 1);
    line.price = Money::FromValueOrZero(row.value(from + 2));
    line.unit = Field(row, from + 3);
    line.unit2 = Field(row, from + 4);
    return line;
}

// The writer's answers, in the words of the open: a line's figures beyond their columns are a default
// item's ("默认商品：宫保鸡丁，“数量”超出范围，最大为 …！").
QString OpenAnswer(const QString &status) {
    // Only a refusal of figures starts with "商品：" and gets the prefix; kItemGone starts with "该商品"
    // and passes through unchanged, as do the other statuses.
    return status.startsWith(QStringLiteral("商品：")) ? QStringLiteral("默认") + status : status;
}

} // namespace

QString LoadTableDefaults(const QString &tableKey, TableDefaults *defaults) {
    *defaults = TableDefaults();
    QString status;
    const auto rows = QueryRows(
        QStringLiteral("select thrfnbr, thtainum, thwaiter, thzjmnum from kovarin_th where thrfnbr = ?"),
        {tableKey.trimmed()}, &status);
    if (!rows)
        return status;
    // A missing table still answers OK, with guests empty, so the caller has to look at found and
    // not only at the status.
    if (rows->recordCount() == 0)
        return kOk;
    defaults->found = true;
    const auto seats = decimal::ParseWhole(Field(rows->rows()[0], 3));
    defaults->guests = QString::number(seats.value_or(0));
    return kOk;
}

std::optional<int> ReadGuests(const QString &text) {
    const auto count = decimal::ParseWhole(text.trimmed(), 9);
    if (!count || *count < 0)
        return std::nullopt;
    return static_cast<int>(*count);
}

QString CheckGuests(const QString &text) {
    if (ReadGuests(text))
        return kOk;
    // The text is already refused; this second parse only picks the message. "-2" is a number
    // below 0 and gets kGuestsNegative, while "2.5", "abc" and an empty field get kGuestsRefused.
    const auto number = decimal::ParseUnits(text.trimmed(), 3, 15);
    return number && *number < 0 ? kGuestsNegative : kGuestsRefused;
}

QString CheckServerClock(ClockCheck *check) {
    *check = ClockCheck();
    QString status;
    // An empty time is the sign of failure; the reason is then in status.
    check->now = ServerNow(&status);
    if (check->now.isEmpty())
        return status;
    const auto rows =
        QueryRows(QStringLiteral("select date_format(max(udday), '%Y-%m-%d %H:%i:%s') from kovarin_dingdan"),
                  {}, &status);
    if (!rows)
        return status;
    // max() over an empty table still returns one row, holding NULL, which Field turns into "".
    // The test for no bills below is therefore on the text and not on the row count.
    if (rows->recordCount() > 0)
        check->newest = Field(rows->rows()[0], 0);
    // With no bill at all there is nothing the clock could be behind.
    check->behind = !check->newest.isEmpty() && check->now < check->newest;
    return kOk;
}

QString OpenTableBill(const OpeningRequest &request, QString *billKey) {
    billKey->clear();
    const auto guests = ReadGuests(request.guests);
    // ReadGuests has just failed on the same text, so CheckGuests cannot answer OK here.
    if (!guests)
        return CheckGuests(request.guests);
    const QString tableKey = request.tableKey.trimmed();
    const QString number = request.tableNumber.trimmed();
    // Takes the date part of "yyyy-MM-dd HH:mm:ss" and drops the hyphens, giving "yyyyMMdd" for
    // the bill key. The key's day and udday thus come from the same clock reading.
    const QString day = request.now.left(10).remove(QLatin1Char('-'));
    QString key;
    const QString status = RunTransaction([&]() -> QString {
        // Should the body run again, it starts without the key of the earlier run.
        key.clear();
        QString s = LockTable(tableKey);
        if (!IsOk(s))
            return s;
        QString standing;
        s = FindTableBill(tableKey, number, &standing);
        if (!IsOk(s))
            return s;
        if (!standing.isEmpty())
            return kTableAlreadyOpened;
        const Outcome marked = MarkTableInUse(tableKey);
        if (!marked.ok())
            return marked.status;
        // No row marked means the table's row is gone. This is found before the bill is inserted,
        // so no key is drawn for a table that does not exist.
        if (marked.rows == 0)
            return kTableGone;

        // As with the lines, the key for udrfnbr comes from InsertWithNewKey: 17 columns, 16
        // values in the list. The money columns start at zero and the discount at 100.
        const Outcome header = InsertWithNewKey(
            BillKeyFormat(day),
            QStringLiteral(
                "insert into kovarin_dingdan (udrfnbr, udtwh, udwaiter, udnumber, udday, uddesc, udflag, "
                "udysjine, udzhjine, uddazhe, udzkl, udssjine, udthtainum, udxkflag, uddcczy, udusnbr, "
                "udczflag) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {tableKey, StoredText(request.waiter), *guests, request.now, StoredText(request.remark),
             kBillOpened, Money().bound(), Money().bound(), kNo, Rate::Whole(100).bound(), Money().bound(),
             number, QStringLiteral("未消库"), request.opener.name, request.opener.key, kYes},
            &key);
        if (!header.ok())
            return header.status;

        // The join leaves out a default whose item is no longer on the menu, so such a leftover
        // does not stop the opening. Only an item deleted between this read and the locks below
        // ends in kItemGone.
        const auto defaults = QueryRows(
            QStringLiteral(
                "select ts.tsmany, ts.tsmany2, sp.sprfnbr, sp.spname_cn, sp.spprice, sp.spunit, "
                "sp.spunit2, sp.spusnbr from kovarin_tsrelation ts, kovarin_sp sp where ts.tsthnbr = ? "
                "and sp.sprfnbr = ts.tsspnbr order by ts.tsrfnbr"),
            {tableKey}, &s);
        if (!defaults)
            return s;
        QStringList items;
        for (const QVariantList &row : defaults->rows())
            items << Field(row, 2);
        // The locks for all default lines, components included, are taken at once before the first
        // line is written.
        s = LockLineItemsWithComponents(items);
        if (!IsOk(s))
            return s;
        for (const QVariantList &row : defaults->rows()) {
            NewLine line = ItemOf(row, 2);
            const Quantity times = Quantity::FromValueOrZero(row.value(0));
            const Quantity times2 = Quantity::FromValueOrZero(row.value(1));
            line.quantity = times;
            line.quantity2 = times2;
            const OrderTaker taker{request.opener.key, request.opener.name};
            QString lineKey;
            // The steps build on each other: the links need the key of the line just written, and
            // each step is skipped once one has failed, leaving a single check at the end.
            // InsertSetComponents is called for plain items too, as they simply have no component
            // rows.
            s = InsertNewLine(key, line, taker, &lineKey);
            if (IsOk(s))
                s = LinkLinePromotions(lineKey, Field(row, 7));
            // The set menu's components, each a line of its own without promotion links.
            if (IsOk(s))
                s = InsertSetComponents(key, line.item, times, times2, taker);
            if (!IsOk(s))
                return OpenAnswer(s);
        }
        return kOk;
    });
    // The key is handed out only after the whole transaction has succeeded, so the caller never
    // receives the key of a bill that was not kept.
    if (IsOk(status))
        *billKey = key;
    return status;
}

QString FindWaiter(const QString &typed, QString *name) {
    const QString text = typed.trimmed();
    // A blank text would become the pattern "%%", which matches every name that is not NULL, and
    // the first user would be picked.
    if (text.isEmpty())
        return kOk;
    // LikeLiteral goes with the escape '!' in the query, so a typed % or _ is searched for as a
    // plain character. Name and mnemonic match on any part, the staff number only as a whole.
    const QString part = QLatin1Char('%') + LikeLiteral(text) + QLatin1Char('%');
    QString status;
    const auto rows =
        QueryRows(QStringLiteral("select usname from kovarin_user where usname like ? escape '!' or "
                                 "trim(usgonghao) = ? or uspinyin like ? escape '!' order by usrfnbr"),
                  {part, text, part}, &status);
    if (!rows)
        return status;
    if (rows->recordCount() > 0)
        *name = Field(rows->rows()[0], 0);
    return kOk;
}

} // namespace lumora::dining
