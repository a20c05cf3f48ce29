/*
 * Loads the header of a bill and the discount levels, applies a discount to a whole bill, and
 * stores its guests, waiter and remark. The methods that reach the database answer with kOk or a
 * message, and hand data out through pointers. A write runs in a transaction that makes sure the
 * bill is still open: the discount by its own state test and a guarded update, the single header
 * columns by WriteHeader, which holds the bill first. A typed waiter passes through FindStaff
 * before it is stored.
 */
#include "dining/billheader.h"

#include "db/connection.h"
#include "db/status.h"
#include "db/texthelpers.h"
#include "dining/billrecords.h"
#include "dining/opentable.h"

namespace lumora::dining {

using namespace lumora::db;

namespace {

QString Field(const QVariantList &row, int column) {
    return row.value(column).toString().trimmed();
}

// Full-width digits, point, signs and blank as an input method types them, read as their own.
QChar Plain(QChar c) {
    const char16_t u = c.unicode();
    if (u >= 0xFF10 && u <= 0xFF19)
        return QChar(u'0' + (u - 0xFF10));
    switch (u) {
    case 0xFF0E:
        return QLatin1Char('.');
    case 0xFF0D:
        return QLatin1Char('-');
    case 0xFF0B:
        return QLatin1Char('+');
    case 0x3000:
        return QLatin1Char(' ');
    default:
        return c;
    }
}

// The rate as typed with room above the column's width, so that 1000000 reads as a rate out of
// range rather than as no number.
std::optional<std::int64_t> RateUnits(const QString &text) {
    return decimal::ParseUnits(text, Rate::kScale, 12);
}

// A rate is the percentage still to be paid: 100 gives no discount, 80 takes a fifth off, and 1 is
// the largest discount.
const Rate kLowestRate = Rate::Whole(1);
const Rate kHighestRate = Rate::Whole(100);

} // namespace

QString LoadDiscountLevels(QVector<DiscountLevel> *levels) {
    levels->clear();
    QString status;
    const auto rows = QueryRows(
        QStringLiteral("select zkrfnbr, zkbigname, zksmallname from kovarin_zkl order by zksx, zkrfnbr"), {},
        &status);
    if (!rows)
        return status;
    for (const QVariantList &row : rows->rows())
        levels->append({Field(row, 0), Field(row, 1), Field(row, 2)});
    return kOk;
}

// A bill that does not exist is no error: the answer is OK with found left false, so callers must
// look at found before they use the other fields.
QString LoadBillHeader(const QString &billKey, BillHeaderFields *header) {
    *header = BillHeaderFields();
    QString status;
    const auto rows = QueryRows(QStringLiteral("select udwaiter, udnumber, uddesc, "
                                               "date_format(udday, '%H:%i:%s'), uddcczy, udzkl "
                                               "from kovarin_dingdan where udrfnbr = ?"),
                                {billKey.trimmed()}, &status);
    if (!rows)
        return status;
    if (rows->recordCount() == 0)
        return kOk;
    const QVariantList &row = rows->rows()[0];
    header->found = true;
    header->waiter = Field(row, 0);
    header->guests = ShownText(row.value(1));
    header->remark = Field(row, 2);
    header->openedAt = Field(row, 3);
    header->opener = Field(row, 4);
    header->rate = ShownText(row.value(5));
    return kOk;
}

// Reads just the start of the text, up to the first character that cannot belong to a number. "-5"
// and "0.00" give false, and so does "abc", where no digit is reached; "0.5x" gives true because
// of the 5. Whether the whole text is a number is left to RateUnits.
bool LeadsWithPositiveNumber(const QString &text) {
    int i = 0;
    const int n = text.size();
    auto skipBlanks = [&] {
        while (i < n && Plain(text.at(i)).isSpace())
            ++i;
    };
    skipBlanks();
    bool negative = false;
    if (i < n && (Plain(text.at(i)) == QLatin1Char('-') || Plain(text.at(i)) == QLatin1Char('+'))) {
        negative = Plain(text.at(i)) == QLatin1Char('-');
        ++i;
    }
    bool point = false, nonZero = false;
    for (; i < n; ++i) {
        const QChar c = Plain(text.at(i));
        if (c.isSpace())
            continue; // blanks inside the number are passed over, as the leading number is read
        if (c == QLatin1Char('.') && !point) {
            point = true;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        nonZero = nonZero || c != QLatin1Char('0');
    }
    return nonZero && !negative;
}

std::optional<Rate> ReadRate(const QString &text) {
    const auto units = decimal::ParseUnits(text, Rate::kScale, 5);
    return units ? std::optional<Rate>(Rate::FromUnits(*units)) : std::nullopt;
}

QString LowestRateOf(const QString &userKey, std::optional<Rate> *lowest) {
    lowest->reset();
    QString status;
    const auto rows =
        QueryRows(QStringLiteral("select uszkl from kovarin_user where usrfnbr = ? and usflag = ?"),
                  {userKey.trimmed(), QStringLiteral("正常")}, &status);
    if (!rows)
        return status;
    if (rows->recordCount() > 0)
        *lowest = Rate::FromValue(rows->rows()[0].value(0));
    return kOk;
}

QString ApplyBillDiscount(const QString &billKey, const QString &typed, const QString &userKey) {
    if (!LeadsWithPositiveNumber(typed))
        return kDiscountZero;
    const QString key = billKey.trimmed();
    return RunTransaction([&]() -> QString {
        QString status;
        const auto bill = QueryRows(
            QStringLiteral("select udflag, udzkl from kovarin_dingdan where udrfnbr = ?"), {key}, &status);
        if (!bill)
            return status;
        const QString state = bill->recordCount() > 0 ? Field(bill->rows()[0], 0) : QString();
        // A missing bill has an empty state and is refused here too, which is why rows()[0] can be
        // read further down. A reservation is neither of the two states and gets no discount.
        if (state != kBillOpened && state != kBillSaved)
            return kBillNoLongerOpen;
        const auto units = RateUnits(typed);
        if (!units)
            return kDiscountNotNumber;
        if (*units < kLowestRate.units() || *units > kHighestRate.units())
            return kDiscountOutOfRange;
        const Rate rate = Rate::FromUnits(*units);
        // The limit is on the discount the user gives: the bill's own rate, as a reload writes it
        // back into the box, gives none.
        if (Rate::FromValue(bill->rows()[0].value(1)) != rate) {
            std::optional<Rate> lowest;
            status = LowestRateOf(userKey, &lowest);
            if (!IsOk(status))
                return status;
            // A smaller rate is a bigger discount: with a lowest rate of 80, 75 is refused while
            // 80 and 85 pass.
            if (lowest && rate < *lowest)
                return kDiscountBeyondRight;
        }
        // The open condition is repeated in the update, since another station may have closed the
        // bill after its state was read.
        const Outcome header =
            GuardedWrite(QStringLiteral("update kovarin_dingdan set udzkl = ? where udrfnbr = ? and ") +
                             kOpenBillCondition,
                         {rate.bound(), key}, kBillNoLongerOpen);
        if (!header.ok())
            return header.status;
        // Takes the lines with both deutnbr and dezsnbr null whose item belongs to a category
        // listed for kBillDiscountPromotion; the other lines keep their rate and amount.
        const auto lines = QueryRows(
            QStringLiteral("select d.derfnbr, d.dejine from kovarin_detail d where d.deudnbr = ? and "
                           "d.deutnbr is null and d.dezsnbr is null and exists (select s.sprfnbr from "
                           "kovarin_sp s, kovarin_cxspgl c where s.sprfnbr = d.despnbr and c.ucusnbr = "
                           "s.spusnbr and c.uccxnbr = ?) order by d.derfnbr"),
            {key, kBillDiscountPromotion}, &status);
        if (!lines)
            return status;
        for (const QVariantList &line : lines->rows()) {
            // The amount rule on the line's own amount: after = before × rate ÷ 100, to the fen.
            const Money before = Money::FromValueOrZero(line.value(1));
            // Worked from dejine, which is not written here, so a second discount replaces the
            // first: 100.00 at 90 gives 90.00, and then at 80 gives 80.00, not 72.00. With a
            // quantity of 1 the line's amount can take the place of a unit price.
            const Money after = AmountsOf(Quantity::Whole(1), before, Money(), rate).after;
            const Outcome written = Write(
                QStringLiteral("update kovarin_detail set dezkl = ?, dezhjine = ? where derfnbr = ? and "
                               "deudnbr = ? and deutnbr is null and dezsnbr is null"),
                {rate.bound(), after.bound(), Field(line, 0), key});
            if (!written.ok())
                return written.status;
        }
        return kOk;
    });
}

// *name is written only when someone matches; otherwise it keeps what the caller put there.
// usgonghao has to equal the typed text, the other three columns need only contain it, and of
// several matches the first by usrfnbr is taken.
QString FindStaff(const QString &typed, QString *name) {
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return kOk;
    const QString part = QLatin1Char('%') + LikeLiteral(text) + QLatin1Char('%');
    QString status;
    const auto rows =
        QueryRows(QStringLiteral("select usname from kovarin_user where usname like ? escape '!' or "
                                 "trim(usgonghao) = ? or uspinyin like ? escape '!' or uslogid "
                                 "like ? escape '!' order by usrfnbr"),
                  {part, text, part, part}, &status);
    if (!rows)
        return status;
    if (rows->recordCount() > 0)
        *name = Field(rows->rows()[0], 0);
    return kOk;
}

namespace {

// One header column of a bill that is still open (or a reservation), behind the state guard.
QString WriteHeader(const QString &billKey, const QString &column, const QVariant &value) {
    const QString key = billKey.trimmed();
    return RunTransaction([&]() -> QString {
        // Held in the same transaction as the update, so that the bill cannot be closed between
        // the check and the write.
        const Outcome held = HoldOpenBill(key);
        if (!held.ok())
            return held.status;
        // column becomes part of the SQL text, so it must be a fixed name, as the callers below
        // pass it; the typed value is bound.
        return Write(QStringLiteral("update kovarin_dingdan set ") + column +
                         QStringLiteral(" = ? where udrfnbr = ?"),
                     {value, key})
            .status;
    });
}

} // namespace

QString CheckSeatedGuests(const QString &typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty() || !Quantity::Parse(text))
        return kGuestsRefused;
    const auto guests = ReadGuests(text);
    if (!guests || *guests <= 0)
        return kGuestsNotPositive;
    return kOk;
}

QString SaveGuests(const QString &billKey, const QString &typed) {
    const auto guests = ReadGuests(typed);
    if (!guests)
        return CheckGuests(typed);
    return WriteHeader(billKey, QStringLiteral("udnumber"), *guests);
}

QString SaveWaiter(const QString &billKey, const QString &typed, QString *stored) {
    stored->clear();
    if (typed.trimmed().isEmpty())
        return kOk;
    // Starts as the typed text, because FindStaff leaves it alone when nobody matches: an unknown
    // name is then stored as typed.
    QString name = typed;
    const QString status = FindStaff(typed, &name);
    if (!IsOk(status))
        return status;
    *stored = StoredText(name);
    return WriteHeader(billKey, QStringLiteral("udwaiter"), *stored);
}

QString SaveRemark(const QString &billKey, const QString &typed) {
    // A blank box writes nothing, so the stored remark stays.
    if (typed.trimmed().isEmpty())
        return kOk;
    return WriteHeader(billKey, QStringLiteral("uddesc"), StoredText(typed));
}

QString CompleteOrderTaker(const QString &billKey, const QString &typed, QString *name) {
    if (typed.trimmed().isEmpty())
        return kOk;
    // Nothing is written here; the check keeps a name from being completed for a bill that is no
    // longer open.
    const QString open = CheckBillOpen(billKey);
    if (!IsOk(open))
        return open;
    return FindStaff(typed, name);
}

} // namespace lumora::dining
