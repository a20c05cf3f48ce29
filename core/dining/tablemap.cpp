/*
 * Reads and stores what the table map needs, and decides what a click on a table leads to. The
 * loaders answer a status and fill the caller's structure; a row that is not found is mostly no
 * error but leaves defaults behind. PlanOpening looks at the table's open bills first and at its
 * reservations just when there are none, using ClockHoursBetween to judge how near the next one
 * is. Icon positions travel as twips between the database and the map, with PixelsOf and TwipsOf
 * converting at the edge.
 */
#include "dining/tablemap.h"

#include "db/connection.h"
#include "db/keycodes.h"
#include "db/status.h"
#include "db/texthelpers.h"
#include "dining/billrecords.h"

#include <QDateTime>

namespace lumora::dining {

using namespace lumora::db;

namespace {

QString field(const QVariantList &row, int column) {
    return ShownText(row.value(column));
}

} // namespace

// Halves round away from zero: 22 twips give 1 pixel, 22.5 give 2 and -22.5 give -2. Dividing the
// scaled units by the scaled pixel size avoids floating point.
int PixelsOf(Twips position) {
    return int(
        decimal::DivideRounded(position.units(), Twips::kUnit * kTwipsPerPixel, RoundMode::HalfAwayFromZero));
}

Twips TwipsOf(int pixels) {
    // Widened before multiplying, so a large pixel count does not overflow int. The result is a
    // whole multiple of 15 twips, so PixelsOf gives the same pixel back.
    return Twips::FromUnits(qint64(pixels) * kTwipsPerPixel * Twips::kUnit);
}

QString LoadSchemes(QVector<SchemeEntry> *schemes) {
    schemes->clear();
    QString status;
    const auto rows = QueryRows(
        QStringLiteral("select tprfnbr, tpname from kovarin_thposition order by tprfnbr"), {}, &status);
    if (!rows)
        return status;
    for (const QVariantList &row : rows->rows())
        schemes->append({field(row, 0), field(row, 1)});
    return kOk;
}

// A failed query leaves *look as it was, while an unknown scheme answers OK with a default look
// whose exists is false. The select list follows the field order of SchemeLook after exists,
// because the fields are filled by position.
QString LoadSchemeLook(const QString &schemeKey, SchemeLook *look) {
    QString status;
    const auto rows =
        QueryRows(QStringLiteral("select tpbdbj_color, tpct_color, tpbdfont_color, tpbkpicture, "
                                 "tptitle_color, tptitle_size, tptitle_font, tptwzy, tptwkt "
                                 "from kovarin_thposition where tprfnbr = ?"),
                  {schemeKey.trimmed()}, &status);
    if (!rows)
        return status;
    *look = SchemeLook();
    if (rows->recordCount() == 0)
        return kOk;
    const QVariantList &r = rows->rows()[0];
    *look = {true,        field(r, 0), field(r, 1), field(r, 2), field(r, 3),
             field(r, 4), field(r, 5), field(r, 6), field(r, 7), field(r, 8)};
    return kOk;
}

// A table in use with "4" seats gives "zhengyong_4" and one with "12" gives "zhengyong_10"; a free
// table with an empty count gives "kongtai_1".
QString PictureKey(const QString &state, const QString &seats) {
    const auto count = decimal::ParseWhole(seats.trimmed(), 9);
    const qint64 n = count ? qint64(*count) : 0;
    const qint64 picture = n <= 1 ? 1 : n >= 10 ? 10 : n;
    return (state.trimmed() == kTableInUse ? QStringLiteral("zhengyong_") : QStringLiteral("kongtai_")) +
           QString::number(picture);
}

QString LoadSchemeTables(const QString &schemeKey, QVector<MapTable> *tables) {
    tables->clear();
    QString status;
    // One row per table of the scheme; a table placed twice on one scheme shows once, at its first
    // stored position.
    const auto rows = QueryRows(QStringLiteral("select t.thrfnbr, t.thtainum, t.thtaiweiflag, t.thzjmnum, "
                                               "d.tdtop, d.tdleft from kovarin_th t join kovarin_thdetail d "
                                               "on d.tdthnbr = t.thrfnbr where d.tdtpnbr = ? "
                                               "order by t.thtainum, t.thrfnbr, d.tdrfnbr"),
                                {schemeKey.trimmed()}, &status);
    if (!rows)
        return status;
    QString last;
    for (const QVariantList &row : rows->rows()) {
        const QString key = field(row, 0);
        // Comparing with the previous key is enough because the query sorts by number, then table
        // key, which puts the placements of one table next to each other. Another sort order would
        // let duplicates through.
        if (key == last)
            continue;
        last = key;
        tables->append({key, field(row, 1), field(row, 2), PictureKey(field(row, 2), field(row, 3)),
                        Twips::FromValueOrZero(row.value(4)), Twips::FromValueOrZero(row.value(5))});
    }
    return kOk;
}

// The update matches table and scheme, not a single placement, so a table placed twice on the
// scheme gets the same position in both rows. An empty list writes nothing.
QString SaveIconPositions(const QString &schemeKey, const QVector<IconPosition> &positions) {
    return RunTransaction([&] {
        for (const IconPosition &p : positions) {
            const Outcome out =
                Write(QStringLiteral("update kovarin_thdetail set tdtop = ?, tdleft = ? "
                                     "where tdthnbr = ? and tdtpnbr = ?"),
                      {p.top.bound(), p.left.bound(), p.tableKey.trimmed(), schemeKey.trimmed()});
            // Answering the failed status ends the loop and the transaction, so positions written
            // earlier in the loop do not stay.
            if (!out.ok())
                return out.status;
        }
        return kOk;
    });
}

QString LoadTableSummary(const QString &tableKey, const QString &tableNumber, TableSummary *summary) {
    // Set before the lookups, so the table's number can be shown even when there is no bill or a
    // query fails.
    summary->text = QStringLiteral("当前台位：") + tableNumber;
    QString status = FindTableBill(tableKey, tableNumber, &summary->billKey);
    if (!IsOk(status) || summary->billKey.isEmpty())
        return status;
    // Returns and gifts count for nothing in the amounts.
    const auto rows = QueryRows(
        QStringLiteral(
            "select b.udnumber, (select sum(dejine) from kovarin_detail where deudnbr = b.udrfnbr and "
            "(deutnbr is null or deutnbr = '') and (dezsnbr is null or dezsnbr = '')), "
            "(select sum(dezhjine) from kovarin_detail where deudnbr = b.udrfnbr and "
            "(deutnbr is null or deutnbr = '') and (dezsnbr is null or dezsnbr = '')) "
            "from kovarin_dingdan b where b.udrfnbr = ?"),
        {summary->billKey}, &status);
    if (!rows)
        return status;
    // The bill can vanish between the two queries; the text then stays at the table number
    // although billKey is filled.
    if (rows->recordCount() == 0)
        return kOk;
    const QVariantList &r = rows->rows()[0];
    const auto amount = [&](int column) {
        // The sum over no rows is null and shows as blank, which sets a bill without countable
        // lines apart from one whose lines add up to 0.00.
        return r.value(column).isNull() ? QString() : Money::FromValueOrZero(r.value(column)).fixedText(2);
    };
    summary->text += QStringLiteral(" 人数：") + field(r, 0) + QStringLiteral(" 折前金额：") + amount(1) +
                     QStringLiteral(" 折后金额：") + amount(2);
    return kOk;
}

// Returned and gift lines are counted too, unlike in LoadTableSummary's amounts. A bill that no
// longer exists answers OK with zero lines, so the caller cannot tell it from an empty one by the
// status.
QString CheckBillForCheckout(const QString &billKey, BillCheck *check) {
    *check = BillCheck();
    QString status;
    const auto rows =
        QueryRows(QStringLiteral("select b.udczflag, (select count(*) from kovarin_detail where deudnbr = "
                                 "b.udrfnbr), (select count(*) from kovarin_detail where deudnbr = "
                                 "b.udrfnbr and decdflag = ?) from kovarin_dingdan b where b.udrfnbr = ?"),
                  {QStringLiteral("未存"), billKey.trimmed()}, &status);
    if (!rows)
        return status;
    if (rows->recordCount() == 0)
        return kOk;
    const QVariantList &r = rows->rows()[0];
    check->inUse = field(r, 0) == kYes;
    check->lines = r.value(1).toInt();
    check->unsaved = r.value(2).toInt();
    return kOk;
}

// Minutes are ignored: 10:59 to 11:00 is 1, 10:00 to 10:59 is 0, and 23:50 to 00:10 the next day
// is 24 + (0 - 23) = 1. An earlier end gives a negative count, and a time that cannot be parsed
// gives 0.
qint64 ClockHoursBetween(const QString &from, const QString &to) {
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    const QDateTime a = QDateTime::fromString(from.trimmed().left(19), format);
    const QDateTime b = QDateTime::fromString(to.trimmed().left(19), format);
    if (!a.isValid() || !b.isValid())
        return 0;
    return a.date().daysTo(b.date()) * 24 + (b.time().hour() - a.time().hour());
}

QString PlanOpening(const QString &tableKey, const QString &tableNumber, OpeningPlan *plan) {
    *plan = OpeningPlan();
    QString status;
    // Read before the bills, so without the server's time no plan is made, not even for a table
    // that has an open bill.
    const QString now = ServerNow(&status);
    if (now.isEmpty())
        return status;
    const auto open =
        QueryRows(QStringLiteral("select udrfnbr, udthtainum, udczflag from kovarin_dingdan where "
                                 "udtwh = ? and ") +
                      kOpenBillCondition + QStringLiteral(" order by udrfnbr"),
                  {tableKey.trimmed()}, &status);
    if (!open)
        return status;
    if (open->recordCount() == 0) {
        // Reservations already past are left out and the rest sorted by arrival, so the first row
        // is the next one due.
        const auto reserved =
            QueryRows(QStringLiteral("select udgjdate from kovarin_dingdan where udtwh = ? and "
                                     "udflag = ? and udgjdate >= ? order by udgjdate"),
                      {tableKey.trimmed(), kBillReserved, now}, &status);
        if (!reserved)
            return status;
        if (reserved->recordCount() > 0) {
            const QVariant when = reserved->rows()[0].value(0);
            // The column may arrive as a date-time or as text; both are brought to the 19
            // characters ClockHoursBetween parses, dropping fractions of a second.
            const QString text = when.typeId() == QMetaType::QDateTime
                                     ? when.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                     : field(reserved->rows()[0], 0).left(19);
            // At 18:05 a reservation for 22:55 counts 4 and is announced, while one for 23:00
            // counts 5 and is not. A time that cannot be parsed counts 0 and is therefore
            // announced.
            if (ClockHoursBetween(now, text) < 5)
                plan->reservationAhead = text;
        }
        return kOk;
    }
    const QVariantList &first = open->rows()[0];
    // A single bill is entered directly just when it stands under the table's own number. One bill
    // on seat "81" of table "8", or two bills anywhere on the table, leads to Share.
    if (open->recordCount() == 1 && field(first, 1) == tableNumber.trimmed()) {
        plan->kind = OpeningPlan::Kind::EnterBill;
        plan->billKey = field(first, 0);
        plan->billNumber = field(first, 1);
        plan->billInUse = field(first, 2) == kYes;
        return kOk;
    }
    plan->kind = OpeningPlan::Kind::Share;
    return kOk;
}

} // namespace lumora::dining
