/*
 * Builds the comma-separated lines of two daily text files, one of dishes sold, given away and
 * returned, the other of group sales and payments, and writes such lines to disk in GBK.
 * SalesLines() and CashierLines() take their time window from BusinessDayOf() and check names and
 * codes before joining them, since nothing in the format quotes a comma. Either one stops at the
 * first failed statement or unfit text, with the reason in status and the lines cleared, so a
 * partial day is not handed on. WriteDailyFile() sees only lines, so the caller has to look at
 * status first.
 */
#include "mallupload/dailyfiles.h"

#include "db/cashrule.h"
#include "db/connection.h"
#include "db/gbk.h"
#include "db/status.h"

#include <QFile>
#include <QSaveFile>

namespace lumora::mallupload {

using db::Money;
using db::Quantity;

namespace {

const QString kCheckedOut = QStringLiteral("完成");
const QString kNormalPayment = QStringLiteral("正常");
const QString kCash = QStringLiteral("现金");
const QString kTotal = QStringLiteral("合计");
// Closes the text of a refusal, and CashierLines() recognises a refusal by this ending. Refusal()
// must therefore keep it last.
const QString kRefusalEnd = QStringLiteral("，请修改后再上传！");

// Whether a two-byte GBK code lies in GB2312's rows: symbols A1-A9 and hanzi B0-F7, each with a
// second byte A1-FE, less the few places where GBK added characters GB2312 never had.
bool InGb2312(int code) {
    // Splits the code into its two bytes: 0xB0A1 gives B0 and A1 and is accepted, while 0x8140
    // fails at once on its second byte 40. That first test also gives the later ones their lower
    // bound, so "lo <= 0xAA" means A1 to AA.
    const int hi = code >> 8, lo = code & 0xFF;
    if (lo < 0xA1 || lo > 0xFE)
        return false;
    if (hi == 0xA2 && (lo <= 0xAA || lo == 0xE3 || lo == 0xE4))
        return false;
    if (hi == 0xA6 && lo >= 0xE0)
        return false;
    if (hi == 0xA8 && lo >= 0xBB && lo <= 0xC0)
        return false;
    return (hi >= 0xA1 && hi <= 0xA9) || (hi >= 0xB0 && hi <= 0xF7);
}

// The refusal of a name that cannot stand in the file: what it is, the name, which of its texts,
// and why.
QString Refusal(const QString &kind, const QString &name, const QString &field, const QString &reason) {
    return kind + QStringLiteral("“") + name + QStringLiteral("”的") + field + reason + kRefusalEnd;
}

// Checks the texts of one row: each pair is a field's caption and its value.
QString CheckTexts(const QString &kind, const QString &name,
                   const QList<std::pair<QString, QString>> &texts) {
    for (const auto &[field, value] : texts) {
        const QString reason = UnfitFieldReason(value);
        if (!reason.isEmpty())
            return Refusal(kind, name, field, reason);
    }
    return db::kOk;
}

// A value that does not convert becomes an empty field rather than a zero, and the line keeps its
// number of commas.
QString MoneyField(const QVariant &value) {
    const auto m = Money::FromValue(value);
    return m ? NumberText(*m) : QString();
}

QString QuantityField(const QVariant &value) {
    const auto q = Quantity::FromValue(value);
    return q ? NumberText(*q) : QString();
}

// One part of the sales file: the word that opens each of its lines and the SQL condition that
// selects its detail rows.
struct Section {
    QString word;
    QString condition;
};

} // namespace

// The day runs from 05:00:00 to 04:59:59 on the next date, both ends included. 2024-03-31 gives
// "2024-03-31 05:00:00" to "2024-04-01 04:59:59", so neighbouring days meet without sharing a
// second.
BusinessDay BusinessDayOf(const QDate &date) {
    return {date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 05:00:00"),
            date.addDays(1).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 04:59:59")};
}

// Store code "A01" on 2024-03-31 gives "xiaoshou_A01_20240331.txt". The code goes in unchanged, so
// it must be fit for a file name.
QString SalesFileName(const QString &storeCode, const QDate &date) {
    return QStringLiteral("xiaoshou_") + storeCode + QLatin1Char('_') +
           date.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".txt");
}

QString CashierFileName(const QString &storeCode, const QDate &date) {
    return QStringLiteral("shouyin_") + storeCode + QLatin1Char('_') +
           date.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".txt");
}

// Only the exact text "折前" selects the amounts before discount; another setting, an empty one
// included, means after discount.
AmountBasis AmountBasisOf(const QString &setting) {
    return setting == QStringLiteral("折前") ? AmountBasis::BeforeDiscount : AmountBasis::AfterDiscount;
}

// Answers why a text cannot stand in a field, or an empty string when it can; an empty text
// passes. The first offending character decides the reason. A comma would split the field and a
// line break the line.
QString UnfitFieldReason(const QString &text) {
    // Going by code points keeps a character outside the basic plane whole, where QChar would give
    // two surrogate halves.
    for (const char32_t c : text.toUcs4()) {
        if (c == U',')
            return QStringLiteral("含有逗号");
        if (c == U'\r' || c == U'\n')
            return QStringLiteral("含有换行");
        if (c < 0x80)
            continue;
        const int code = db::GbkCode(c);
        if (code < 0 || !InGb2312(code))
            return QStringLiteral("含有GB2312以外的字符");
    }
    return {};
}

QString NumberText(Money amount) {
    return amount.text();
}

QString NumberText(Quantity quantity) {
    return quantity.text();
}

DailyLines SalesLines(const QDate &date) {
    const BusinessDay day = BusinessDayOf(date);
    // The three conditions divide the detail rows without overlap. A row with both deutnbr and
    // dezsnbr set counts as returned, because deutnbr is decisive. The order here is the order of
    // the sections in the file.
    const QList<Section> sections = {
        {kSoldSection, QStringLiteral("deutnbr is null and dezsnbr is null")},
        {kGivenSection, QStringLiteral("deutnbr is null and dezsnbr is not null")},
        {kReturnedSection, QStringLiteral("deutnbr is not null")},
    };
    DailyLines out;
    for (const Section &section : sections) {
        // The condition is one of the fixed texts above; every value is bound.
        const QString sql =
            QStringLiteral(
                "select * from (select usname,usorder,spname_cn,spzjnum,spunit,spunit2,"
                "sum(demany) as shl,sum(demany2) as shl2,sum(dejine) as jine,sum(dezhjine) as zhjine "
                "from kovarin_dingdan,kovarin_detail,kovarin_sp,kovarin_splb "
                "where udrfnbr=deudnbr and despnbr=sprfnbr and spusnbr=usrfnbr and %1 "
                "and udflag=? and udjztime>=? and udjztime<=? "
                "group by usname,usorder,spname_cn,spzjnum,spunit,spunit2)tmp order by usorder,spzjnum")
                .arg(section.condition);
        QString status;
        // The values are bound by position, so they must follow the question marks: flag, start,
        // end.
        const auto rs = db::QueryRows(sql, {kCheckedOut, day.start, day.end}, &status);
        if (!db::IsOk(status)) {
            out.status = status;
            out.lines.clear();
            return out;
        }
        for (const QVariantList &row : rs->rows()) {
            // Reads a column by its name in the select list, so an alias changed there must be
            // changed in the calls below as well.
            auto field = [&](const char *name) { return row.value(rs->fieldIndex(QLatin1String(name))); };
            const QString dish = field("spname_cn").toString();
            const QString category = field("usname").toString();
            QString refusal = CheckTexts(QStringLiteral("菜品"), dish,
                                         {{QStringLiteral("名称"), dish},
                                          {QStringLiteral("编码"), field("spzjnum").toString()},
                                          {QStringLiteral("单位"), field("spunit").toString()},
                                          {QStringLiteral("第二单位"), field("spunit2").toString()}});
            // The category is checked only once the dish has passed, so that the refusal names the
            // first problem found.
            if (db::IsOk(refusal))
                refusal =
                    CheckTexts(QStringLiteral("菜品类别"), category, {{QStringLiteral("名称"), category}});
            if (!db::IsOk(refusal)) {
                out.status = refusal;
                out.refused = true;
                out.lines.clear();
                return out;
            }
            // The order of these eleven values is the line's layout. Texts go in as they are,
            // which the checks above make possible; numbers pass through the field helpers.
            const QStringList fields = {section.word,
                                        category,
                                        QuantityField(field("usorder")),
                                        dish,
                                        field("spzjnum").toString(),
                                        field("spunit").toString(),
                                        field("spunit2").toString(),
                                        QuantityField(field("shl")),
                                        QuantityField(field("shl2")),
                                        MoneyField(field("jine")),
                                        MoneyField(field("zhjine"))};
            out.lines << fields.join(QLatin1Char(','));
        }
    }
    return out;
}

namespace {

// Blocks 1 and 2 (sold) or 3 and 4 (given away): one line per sales group with lines of that kind,
// then the total line. Answers "OK", a failed statement's status or a refusal.
QString GroupBlock(const BusinessDay &day, AmountBasis basis, bool given, DailyLines &out) {
    QString status;
    const auto groups = db::QueryRows(
        QStringLiteral("select szrfnbr,szname,szorder from kovarin_splbfz order by szorder"), {}, &status);
    if (!db::IsOk(status))
        return status;
    // The basis picks the column to sum and the given flag picks the rows. Both are fixed texts
    // put into the statement, while the values are bound.
    const QString amount =
        basis == AmountBasis::BeforeDiscount ? QStringLiteral("dejine") : QStringLiteral("dezhjine");
    const QString gift = given ? QStringLiteral("dezsnbr is not null") : QStringLiteral("dezsnbr is null");
    const QString word = given ? kGivenSection : kSoldSection;
    // Returned rows are left out by "deutnbr is null". The statement runs once per sales group and
    // reaches the group's dishes through the categories linked to it.
    const QString sql = QStringLiteral("select sum(%1) from kovarin_detail,kovarin_dingdan "
                                       "where udjztime>=? and udjztime<=? and udflag=? "
                                       "and udrfnbr=deudnbr and deutnbr is null and %2 "
                                       "and despnbr in(select sprfnbr from kovarin_sp where spusnbr in"
                                       "(select ssusnbr from kovarin_ssrelation where sssznbr=?))")
                            .arg(amount, gift);
    Money total;
    for (const QVariantList &group : groups->rows()) {
        // Here the window comes before the flag and the group key comes last, unlike the order in
        // SalesLines().
        const auto sum = db::QueryRows(sql, {day.start, day.end, kCheckedOut, group.value(0)}, &status);
        if (!db::IsOk(status))
            return status;
        // An SQL sum over no rows is null, which is how a group without such lines is told from
        // one whose lines add up to zero; the latter still gets its line.
        const auto value = Money::FromValue(sum->rows().value(0).value(0));
        if (!value)
            continue; // no such line in this group
        const QString name = group.value(1).toString();
        const QString refusal =
            CheckTexts(QStringLiteral("菜品分组"), name, {{QStringLiteral("名称"), name}});
        if (!db::IsOk(refusal))
            return refusal;
        out.lines << QStringList{word, name, QuantityField(group.value(2)), NumberText(*value)}.join(
            QLatin1Char(','));
        total += *value;
    }
    // The total adds up the group lines just written: 120 and 30.5 give 150.5. It is written even
    // when no group had a line, with 0 where the others carry their order.
    out.lines << word + QLatin1Char(',') + kTotal + QStringLiteral(",0,") + NumberText(total);
    return db::kOk;
}

// A payment method as it will be written. The amount is held apart from the query row because the
// cash line's is replaced before anything is output.
struct MethodLine {
    QVariant order;
    QString name;
    Money amount;
};

} // namespace

DailyLines CashierLines(const QDate &date, AmountBasis basis) {
    const BusinessDay day = BusinessDayOf(date);
    DailyLines out;
    // The common way out on failure: it keeps the status, tells a refusal from a failed statement
    // by the text's ending, and drops the lines GroupBlock() may already have added.
    auto fail = [&out](const QString &status) {
        out.status = status;
        out.refused = status.endsWith(kRefusalEnd);
        out.lines.clear();
        return out;
    };
    // The sold block comes first and the given-away block second, both appended to the same lines;
    // the second runs only when the first succeeded.
    QString status = GroupBlock(day, basis, false, out);
    if (db::IsOk(status))
        status = GroupBlock(day, basis, true, out);
    if (!db::IsOk(status))
        return fail(status);

    // One window and flag serve the three payment queries below, so that their figures cover the
    // same payments. They go by sytime, whereas the group blocks go by the bill's udjztime.
    const QVariantList paid = {day.start, day.end, kNormalPayment};
    const QString paidCondition = QStringLiteral(" where sytime>=? and sytime<=? and syflag=?");
    const auto sums = db::QueryRows(QStringLiteral("select sum(syys) as syys,sum(syzhjine) as syzhjine,"
                                                   "sum(syss) as syss,sum(syml) as syml "
                                                   "from kovarin_sybb") +
                                        paidCondition,
                                    paid, &status);
    if (!db::IsOk(status))
        return fail(status);
    auto sumOf = [&sums](const char *name) {
        return Money::FromValueOrZero(sums->value(QLatin1String(name)));
    };
    const Money due = sumOf("syys"), discounted = sumOf("syzhjine"), taken = sumOf("syss"),
                rounding = sumOf("syml");

    // Each method name once, even where the method list holds a name twice: a plain join would count
    // the payments of such a method twice.
    const auto methods = db::QueryRows(
        QStringLiteral("select j.ujsx,syfkfs,sum(syfkjine) as syfkjine from kovarin_sybb,"
                       "(select ujname,min(ujsx) as ujsx from kovarin_jsfs group by ujname) j") +
            paidCondition + QStringLiteral(" and syfkfs=j.ujname group by j.ujsx,syfkfs order by j.ujsx"),
        paid, &status);
    if (!db::IsOk(status))
        return fail(status);
    // Cash net of change by the cashier reports' one rule: each bill with a cash row sets its change
    // against its cash, wherever the change stands; a bill without one sets none.
    QVariantList cashValues;
    const auto cashNet = db::QueryRows(
        db::CashNetStatement(QStringLiteral("kovarin_sybb"),
                             QStringLiteral(" where s.sytime>=? and s.sytime<=? and s.syflag=?"), paid,
                             &cashValues),
        cashValues, &status);
    if (!db::IsOk(status))
        return fail(status);
    QList<MethodLine> lines;
    for (const QVariantList &row : methods->rows()) {
        MethodLine line{row.value(0), row.value(1).toString(), Money::FromValueOrZero(row.value(2))};
        // The cash sum from the join is replaced by the net figure, so 100 in cash with 20 of
        // change counts as 80. This has to happen before the total is added up.
        if (line.name == kCash)
            line.amount = Money::FromValueOrZero(cashNet->rows().value(0).value(0));
        lines << line;
    }
    Money methodTotal;
    for (const MethodLine &line : lines) {
        const QString refusal =
            CheckTexts(QStringLiteral("结算方式"), line.name, {{QStringLiteral("名称"), line.name}});
        if (!db::IsOk(refusal))
            return fail(refusal);
        out.lines << QStringList{kTakingsSection, line.name, line.order.toString(), NumberText(line.amount)}
                         .join(QLatin1Char(','));
        // Adds the amounts as written, cash already net, so that the total line agrees with the
        // method lines above it.
        methodTotal += line.amount;
    }
    out.lines << kTakingsSection + QLatin1Char(',') + kTotal + QStringLiteral(",0,") +
                     NumberText(methodTotal);

    const QString summary = kSummarySection + QLatin1Char(',');
    out.lines << summary + QStringLiteral("应收金额,1,") + NumberText(due);
    out.lines << summary + QStringLiteral("抹零金额,2,") + NumberText(rounding);
    // The discount is what was taken off the due amount plus the rounding: due 100, discounted 90
    // and rounding 0.5 give 10.5.
    out.lines << summary + QStringLiteral("优惠金额,3,") + NumberText(due - discounted + rounding);
    out.lines << summary + QStringLiteral("实收金额,4,") + NumberText(taken);
    return out;
}

// Puts the whole file together in memory, each line ended by CR LF, the last one too. The file is
// opened without text mode, so these bytes are written as they are.
QString WriteDailyFile(const QString &path, const QStringList &lines) {
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += db::EncodeGbk(line);
        bytes += "\r\n";
    }
    // QSaveFile writes to a temporary file and puts it in place of the target only on commit().
    // After a failure an earlier file at this path therefore stays as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("不能写文件 ") + path + QStringLiteral("：") + db::FileFailureText(file);
    // A short write skips commit(), and the temporary file is then discarded when the object goes
    // out of scope.
    if (file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("不能写文件 ") + path + QStringLiteral("：") + db::FileFailureText(file);
    return db::kOk;
}

} // namespace lumora::mallupload
