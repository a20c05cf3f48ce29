/*
 * Opens a bill on a dining table and answers the small lookups the opening form needs: the seat
 * count, the server clock and a waiter's name. Helpers turn item rows into bill lines and insert
 * them, working out each amount on the way. The opening itself runs in one transaction: the table
 * is locked, checked for a standing bill and marked, then the header, the table's default items
 * and their set menu components are written. Failures travel up as status texts, and results come
 * back through pointers.
 */
#include "frontcounter/opentable.h"

#include "db/connection.h"
#include "db/decimal.h"
#include "db/keycodes.h"
#include "db/status.h"
#include "db/texthelpers.h"
#include "frontcounter/billrecords.h"

#include <QVector>

namespace lumora::frontcounter {

using namespace lumora::db;

namespace {

// A null column, or one past the end of the row, gives an empty text, so callers need no null test
// of their own.
QString Field(const QVariantList &row, int column) {
    return row.value(column).toString().trimmed();
}

// One line as the open writes it: the item's own columns and the quantities; the rest is the same
// for every line of a new bill.
struct NewLine {
    // The second quantity and unit are carried beside the first pair; the amount of a line comes
    // from quantity and price alone.
    QString item, name, unit, unit2;
    Money price;
    Quantity quantity, quantity2;
};

// An item row read as (sprfnbr, spname_cn, spprice, spunit, spunit2) from column `from` on.
NewLine ItemOf(const QVariantList &row, int from) {
    // The select must list these five columns in this order without a gap; a price that cannot be
    // read becomes zero.
    NewLine line;
    line.item = Field(row, from);
    line.name = Field(row, from + 1);
    line.price = Money::FromValueOrZero(row.value(from + 2));
    line.unit = Field(row, from + 3);
    line.unit2 = Field(row, from + 4);
    return line;
}

// Inserts the line under a key of the bill; *lineKey receives it.
QString InsertLine(const QString &billKey, const NewLine &line, const session::User &opener,
                   QString *lineKey) {
    // A quantity of 2 at a price of 12.50 gives 25.00. The range test comes before the insert, and
    // it is also the only one for the component quantities multiplied in OpenTableBill, which
    // arrive here untested.
    const Money amount = Multiply<Money>(line.quantity, line.price);
    if (!amount.fits() || !line.quantity.fits() || !line.quantity2.fits())
        return kAmountOutOfRange;
    // The statement has 21 placeholders and the list binds 20 values: the key that
    // InsertWithNewKey makes fills the first. The amount is bound twice, to dejine and dezhjine,
    // which agree because a new line starts at a rate of 100.
    const Outcome out = InsertWithNewKey(
        LineKeyFormat(billKey),
        QStringLiteral(
            "insert into kovarin_detail (derfnbr, deudnbr, despnbr, despname, dekouwei, dezuofa, "
            "dejiajia, demany, deprice, dejine, deunit, dechuda, dezhjine, deqcflag, dezkl, decdflag, "
            "deczyid, deczyname, dehcnum, demany2, deunit2) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {billKey,
         line.item,
         line.name,
         QString(),
         QString(),
         Money().bound(),
         line.quantity.bound(),
         line.price.bound(),
         amount.bound(),
         line.unit,
         QStringLiteral("未打印"),
         amount.bound(),
         QStringLiteral("叫起"),
         Rate::Whole(100).bound(),
         QStringLiteral("未存"),
         opener.key,
         opener.name,
         1,
         line.quantity2.bound(),
         line.unit2},
        lineKey);
    return out.status;
}

} // namespace

// An unknown table is no failure: the answer is kOk with found left false, so the caller must test
// found before using guests.
QString LoadTableDefaults(const QString &tableKey, TableDefaults *defaults) {
    *defaults = TableDefaults();
    QString status;
    const auto rows = QueryRows(
        QStringLiteral("select thrfnbr, thtainum, thwaiter, thzjmnum from kovarin_th where thrfnbr = ?"),
        {tableKey.trimmed()}, &status);
    if (!rows)
        return status;
    if (rows->recordCount() == 0)
        return kOk;
    defaults->found = true;
    // A seat count that is empty or not a whole number becomes 0, which ReadGuests accepts.
    const auto seats = decimal::ParseWhole(Field(rows->rows()[0], 3));
    defaults->guests = QString::number(seats.value_or(0));
    return kOk;
}

// Zero guests pass; a negative number or a text that is no whole number gives nullopt, which makes
// OpenTableBill refuse before it touches the database.
std::optional<int> ReadGuests(const QString &text) {
    const auto count = decimal::ParseWhole(text.trimmed(), 9);
    if (!count || *count < 0)
        return std::nullopt;
    return static_cast<int>(*count);
}

// The clock counts as behind when the newest bill carries a later time than the server reports
// now. Both are compared as texts, which is right only while they share one zero-padded layout
// from year down to second: 09:59 then sorts before 10:00.
QString CheckServerClock(ClockCheck *check) {
    *check = ClockCheck();
    check->now = ServerNow();
    if (check->now.isEmpty())
        return QString();
    QString status;
    const auto rows =
        QueryRows(QStringLiteral("select date_format(max(udday), '%Y-%m-%d %H:%i:%s') from kovarin_dingdan"),
                  {}, &status);
    if (!rows)
        return status;
    // max() without grouping yields a row even over an empty table; its null arrives here as an
    // empty text and leaves behind false.
    if (rows->recordCount() > 0)
        check->newest = Field(rows->rows()[0], 0);
    // With no bill at all there is nothing the clock could be behind.
    check->behind = !check->newest.isEmpty() && check->now < check->newest;
    return kOk;
}

// The out key is emptied first and set only after the whole transaction has succeeded, so a caller
// never receives the key of a bill that was not kept.
QString OpenTableBill(const OpeningRequest &request, QString *billKey) {
    billKey->clear();
    const auto guests = ReadGuests(request.guests);
    if (!guests)
        return kGuestsRefused;
    const QString tableKey = request.tableKey.trimmed();
    const QString number = request.tableNumber.trimmed();
    // The first ten characters of the time, yyyy-mm-dd, lose their dashes and give the yyyymmdd
    // that BillKeyFormat takes.
    const QString day = request.now.left(10).remove(QLatin1Char('-'));
    QString key;
    const QString status = RunTransaction([&]() -> QString {
        // Clearing inside the body keeps a key from an earlier run of it from surviving into the
        // next.
        key.clear();
        // The lock must come before the search for a standing bill; the other way round, two tills
        // could both find none and both open the table.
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
        // The update succeeded but touched no row, so there is no table to put a bill on and the
        // opening stops before the header is written.
        if (marked.rows == 0)
            return kTableGone;

        // The header comes before the lines because they carry its key in deudnbr. Its money
        // columns start at zero; no total is added up here from the default lines inserted below.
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

        // The items set up for this table, in the order of their keys. The join leaves out an
        // entry whose item no longer exists. Columns 0 and 1 are the quantities, 2 to 6 are what
        // ItemOf reads, and 7 selects the promotion links.
        const auto defaults = QueryRows(
            QStringLiteral(
                "select ts.tsmany, ts.tsmany2, sp.sprfnbr, sp.spname_cn, sp.spprice, sp.spunit, "
                "sp.spunit2, sp.spusnbr from kovarin_tsrelation ts, kovarin_sp sp where ts.tsthnbr = ? "
                "and sp.sprfnbr = ts.tsspnbr order by ts.tsrfnbr"),
            {tableKey}, &s);
        if (!defaults)
            return s;
        for (const QVariantList &row : defaults->rows()) {
            NewLine line = ItemOf(row, 2);
            const Quantity times = Quantity::FromValueOrZero(row.value(0));
            const Quantity times2 = Quantity::FromValueOrZero(row.value(1));
            line.quantity = times;
            line.quantity2 = times2;
            QString lineKey;
            s = InsertLine(key, line, request.opener, &lineKey);
            if (!IsOk(s))
                return s;
            // Copies one link for each kovarin_cxspgl row matching the item's spusnbr. An item
            // without any inserts nothing and still passes, since only failure is tested and not
            // the row count.
            const Outcome links =
                Write(QStringLiteral("insert into kovarin_screlation (scdenbr, sccxnbr) select ?, "
                                     "uccxnbr from kovarin_cxspgl where ucusnbr = ?"),
                      {lineKey, Field(row, 7)});
            if (!links.ok())
                return links.status;

            // The set menu's components, each a line of its own without promotion links; the
            // amount is the line's own quantity times the component's price, rounded once.
            const auto parts = QueryRows(
                QStringLiteral("select c.tcmany, c.tcmany2, sp.sprfnbr, sp.spname_cn, sp.spprice, sp.spunit, "
                               "sp.spunit2 from kovarin_tcmx c, kovarin_sp sp where c.tcspnbr = ? and "
                               "sp.sprfnbr = c.tcmxnbr order by c.tcrfnbr"),
                {line.item}, &s);
            if (!parts)
                return s;
            // An item that is no set menu has no parts and the loop does nothing. Components are
            // not searched for parts of their own, so a set menu inside another is not unfolded.
            for (const QVariantList &part : parts->rows()) {
                NewLine component = ItemOf(part, 2);
                // Two set menus with 3 of a component each give 6; at a price of 1.50 InsertLine
                // then makes 9.00 of it.
                component.quantity = Multiply<Quantity>(times, Quantity::FromValueOrZero(part.value(0)));
                component.quantity2 = Multiply<Quantity>(times2, Quantity::FromValueOrZero(part.value(1)));
                QString componentKey;
                s = InsertLine(key, component, request.opener, &componentKey);
                if (!IsOk(s))
                    return s;
            }
        }
        return kOk;
    });
    if (IsOk(status))
        *billKey = key;
    return status;
}

// Finds a waiter by any part of the name or pinyin, or by the whole staff number. *name is written
// only on a match, so the caller should fill it beforehand with what is to stand otherwise.
QString FindWaiter(const QString &typed, QString *name) {
    const QString text = typed.trimmed();
    // Without this return the pattern would be %%, which matches every name, and the first user
    // would be taken for an empty box.
    if (text.isEmpty())
        return kOk;
    // LikeLiteral keeps a typed % or _ from acting as a wildcard; the escape character named in
    // the statement has to be the one it uses.
    const QString part = QLatin1Char('%') + LikeLiteral(text) + QLatin1Char('%');
    QString status;
    const auto rows =
        QueryRows(QStringLiteral("select usname from kovarin_user where usname like ? escape '!' or "
                                 "trim(usgonghao) = ? or uspinyin like ? escape '!' order by usrfnbr"),
                  {part, text, part}, &status);
    if (!rows)
        return status;
    // Several matches are no error: the one with the lowest usrfnbr wins.
    if (rows->recordCount() > 0)
        *name = Field(rows->rows()[0], 0);
    return kOk;
}

} // namespace lumora::frontcounter
