// MySQL's functions on SQLite. Every statement of the tables runs on a raw SQLite connection (through
// ToSqliteDialect, with RegisterMysqlFunctions) and, when LUMORA_TEST_MYSQL_HOST, _PORT, _USER and
// _PASSWORD name a MariaDB server, on MariaDB
// too: both must give the expected text. Results are read as the suite reads them: numbers as doubles
// (so 3, 3.0 and DECIMAL 3.00 all read "3"), NULL as "(null)".
#include "db/sqlite_dialect.h"
#include "test_database.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>

namespace lumora::db {
namespace {

// Both engines return this text for SQL NULL, and expectCases() expects it wherever the table
// holds kNullResult. A statement that really yields the text "(null)" would look the same, so no
// case should rely on telling the two apart.
const QString kNull = QStringLiteral("(null)");
// A null pointer rather than a text, so that a case can expect an empty string ("") and NULL as
// two different results.
constexpr const char *kNullResult = nullptr;

// Shared by two tables with different meanings of the second field. In kCases it is the value the
// statement gives; in kRewrites it is the rewritten statement itself. Only kCases may hold
// kNullResult, since the rewrite test compares the pointer directly as a text.
struct Case {
    const char *sql;
    const char *expected; // kNullResult: NULL
};

// Statements as the suite writes them, with MariaDB 10.11's answers (utf8mb4_general_ci).
const Case kCases[] = {
    // date_format: every specifier, the date-time forms the suite stores, texts that are no date
    {"select date_format('2024-01-05 09:05:07', '%Y|%y|%m|%c|%d|%e|%H|%k|%h|%I|%l|%i|%s|%S|%p')",
     "2024|24|01|1|05|5|09|9|09|09|9|05|07|07|AM"},
    {"select date_format('2024-12-31 23:59:59.123', '%T|%r|%j|%w|%W|%a|%M|%b|%f|%%|%q|%')",
     "23:59:59|11:59:59 PM|366|2|Tuesday|Tue|December|Dec|123000|%|q|%"},
    {"select date_format('2024-07-14 00:30:00', '%h %l %p %r')", "12 12 AM 12:30:00 AM"},
    {"select date_format('2024-07-14 12:30:00', '%h %l %p %r')", "12 12 PM 12:30:00 PM"},
    {"select date_format('2024-01-05 9:05:00', '%T')", "09:05:00"},
    {"select date_format('2024-01-05', '%T.%f')", "00:00:00.000000"},
    {"select date_format('2024-01-05T10:11:12', '%T')", "10:11:12"},
    {"select date_format(20240105, '%Y-%m-%d')", "2024-01-05"},
    {"select date_format('2024-1-1', '%D %D %D %D 中%Y年')", "1st 1st 1st 1st 中2024年"},
    {"select concat_ws(' ', date_format('2024-01-02', '%D'), date_format('2024-01-03', '%D'), "
     "date_format('2024-01-11', '%D'), date_format('2024-01-22', '%D'))",
     "2nd 3rd 11th 22nd"},
    // Weeks around New Year: from Sundays (%U, %V with its year %X), from Mondays (%u, %v with %x).
    {"select date_format('2024-01-05', '%U %u %V %v %X %x')", "00 01 53 01 2023 2024"},
    {"select date_format('2024-12-30', '%U %u %V %v %X %x')", "52 53 52 01 2024 2025"},
    {"select date_format('2021-01-03', '%U %u %V %v %X %x')", "01 00 01 53 2021 2020"},
    {"select date_format('2027-01-01', '%U %u %V %v %X %x')", "00 00 52 53 2026 2026"},
    {"select date_format('2024-02-30', '%Y')", kNullResult},
    {"select date_format('2024-01-05 25:00:00', '%Y')", kNullResult},
    {"select date_format('garbage', '%Y')", kNullResult},
    {"select date_format('2024-01-05', '')", kNullResult},

    // date parts
    {"select date('2024-01-05 09:05:07')", "2024-01-05"},
    {"select date('2024-01-05 9:05:00')", "2024-01-05"},
    {"select date('2024-02-30')", kNullResult},
    {"select concat_ws(',', year('2024-01-05 09:05:07'), month('2024-01-05'), day('2024-1-5'), "
     "dayofmonth('2024-01-05'))",
     "2024,1,5,5"},
    {"select concat_ws(',', hour('2024-01-05 9:05:07'), minute('2024-01-05 09:05:07'), "
     "second('2024-01-05 09:05:07.5'))",
     "9,5,7"},
    // hour(), minute() and second() read times too; a bare date is midnight
    {"select concat_ws(',', hour('09:05:00'), minute('10:11'), hour('100:00:00'), minute(101112), "
     "hour('2024-01-05'))",
     "9,11,100,11,0"},
    {"select hour('2024-01-05 25:00:00')", kNullResult},
    {"select concat_ws(',', dayofweek('2024-01-07'), dayofweek('2024-01-06'), weekday('2024-01-07'), "
     "weekday('2024-01-08'))",
     "1,7,6,0"},
    {"select concat_ws(',', dayofyear('2024-12-31'), dayofyear('2023-12-31'), dayofyear('2024-03-01'))",
     "366,365,61"},
    {"select dayofweek('2024-00-05')", kNullResult},

    // day arithmetic
    {"select datediff('2024-03-01', '2024-02-28')", "2"},
    {"select datediff('2024-01-05 23:59:59', '2024-01-06 00:00:01')", "-1"},
    {"select datediff('2025-01-01', '2024-01-01')", "366"},
    {"select adddate('2024-01-31', 1)", "2024-02-01"},
    {"select adddate('2024-12-31 23:59:59', 1)", "2025-01-01 23:59:59"},
    {"select subdate('2024-03-01 9:05:00', 1)", "2024-02-29 09:05:00"},
    {"select subdate('2023-03-01', 1)", "2023-02-28"},
    {"select adddate('2024-01-05', -5)", "2023-12-31"},
    {"select adddate('2024-01-05', 1.5)", "2024-01-07"},
    {"select adddate('2024-01-05 10:00:00.5', 1)", "2024-01-06 10:00:00.5"},
    {"select adddate('1900-02-28', 1)", "1900-03-01"},
    {"select adddate('9999-12-31', 1)", kNullResult},
    {"select to_days('2024-01-05')", "739255"},
    {"select concat_ws(',', to_days('2000-03-01') - to_days('2000-02-28'), "
     "to_days('1900-03-01') - to_days('1900-02-28'))",
     "2,1"},
    {"select unix_timestamp('2024-01-05 09:05:07') - unix_timestamp('2024-01-05')", "32707"},
    {"select unix_timestamp('2024-01-05 09:05:07.25') - unix_timestamp('2024-01-05 09:05:07')", "0.25"},
    // outside MariaDB's TIMESTAMP range (1970 to 2038-01-19 03:14:07 UTC) in every time zone
    {"select concat(coalesce(unix_timestamp('1969-12-31'), '-'), coalesce(unix_timestamp('2038-01-20'), "
     "'-'))",
     "--"},

    // str_to_date
    {"select str_to_date('05/01/2024', '%d/%m/%Y')", "2024-01-05"},
    {"select str_to_date('2024-1-5 9:05', '%Y-%c-%e %k:%i')", "2024-01-05 09:05:00"},
    {"select str_to_date('2024-01-05 09:05:07', '%Y-%m-%d %H:%i:%s')", "2024-01-05 09:05:07"},
    {"select str_to_date('12:34:56', '%H:%i:%s')", "12:34:56"},
    {"select str_to_date('2024-01-05', '%Y-%m-%d %H:%i:%s')", "2024-01-05 00:00:00"},
    {"select str_to_date('2024 - 01 - 05 junk', '%Y-%m-%d')", "2024-01-05"},
    {"select str_to_date('24-01-05', '%Y-%m-%d')", "2024-01-05"},
    {"select str_to_date('2024-01-05', '%Y/%m/%d')", kNullResult},
    {"select str_to_date('2024-01-05 25:00', '%Y-%m-%d %H:%i')", kNullResult},
    {"select str_to_date('2024-x1-05', '%Y-%m-%d')", kNullResult},

    // texts
    {"select concat('a', 1, 2.5, 3e0)", "a12.53"},
    {"select concat('a', NULL)", kNullResult},
    {"select concat_ws('-', 'a', NULL, 'b', '')", "a-b-"},
    {"select concat_ws(NULL, 'a')", kNullResult},
    {"select concat(if(0.5, 'y', 'n'), if('0.0', 'y', 'n'), if(NULL, 'y', 'n'), if('1abc', 'y', 'n'), "
     "if('', 'y', 'n'))",
     "ynnyn"},
    {"select left('héllo中文', 3)", "hél"},
    {"select right('héllo中文', 3)", "o中文"},
    {"select LEFT ('abc', 2.5)", "abc"},
    {"select concat('[', left('abc', -1), right('abc', 0), ']')", "[]"},
    {"select char_length('héllo中文')", "7"},
    {"select concat_ws(',', lpad('ab', 5, 'xy'), lpad('abcdef', 3, 'x'), rpad('中', 4, '文字'), lpad(5, 3, "
     "0), "
     "rpad('ab', 4))",
     "xyxab,abc,中文字文,005,ab  "},
    {"select lpad('ab', 5, '')", kNullResult},
    {"select rpad('ab', -1, 'x')", kNullResult},
    {"select concat_ws(',', locate('B', 'abcb'), locate('b', 'abcb', 3), locate('文', '中文中文', 3), "
     "locate('x', 'abc'))",
     "2,4,4,0"},
    {"select concat_ws(',', locate('', 'abc'), locate('', 'abc', 3), locate('', 'abc', 4), locate('b', "
     "'abc', 0))",
     "1,3,0,0"},
    {"select instr('café', 'É')", "4"},
    {"select concat_ws(',', substring_index('a.b.c', '.', 2), substring_index('a.b.c', '.', -2), "
     "substring_index('a.b.c', '.', 5), substring_index('中,文,字', ',', -1))",
     "a.b,b.c,a.b.c,字"},
    {"select substring_index('aXbxc', 'x', 1)", "aXb"},
    // MariaDB finds the delimiters from the left even when counting from the right
    {"select substring_index('aaaaa', 'aa', -2)", "aaa"},
    {"select concat(lcase('ÀBC中'), ucase('àbcß'), upper('é'), lower('ÉΣ'))", "àbc中ÀBCßÉéσ"},
    {"select concat_ws(',', substr('héllo', 2, 3), substring('abc', -3, 2), substring('abc', 2.5))",
     "éll,ab,c"},
    {"select concat('[', substring('héllo', 0), substr('abc', 2, -1), substring('abc', -5), substr('abc', "
     "4), ']')",
     "[]"},
    {"select concat(ifnull(NULL, 'x'), replace('中文中', '中', '字'), replace('aAa', 'a', 'b'), trim('  a  "
     "'))",
     "x字文字bAba"},

    // comparisons: numbers as numbers once one side is a number, texts without regard to case
    {"select concat_ws(',', greatest('a', 'B'), least('a', 'B'), greatest(10, '9'), greatest('10', '9'), "
     "greatest(1, 2.5))",
     "B,a,10,9,2.5"},
    {"select least('2024-01-05', '2024-01-04 10:00:00')", "2024-01-04 10:00:00"},
    {"select least('x', 5, 3)", "0"},
    {"select greatest('10', '9', 1)", "10"},
    {"select greatest(1, NULL)", kNullResult},
    {"select nullif('a', 'A')", kNullResult},
    {"select nullif(1, 2)", "1"},
    {"select coalesce(NULL)", kNullResult},

    // numbers: a decimal (here a literal, on SQLite a REAL) rounds half away from zero, a text as a double
    {"select round(2.5)", "3"},
    {"select round(-2.5)", "-3"},
    {"select round(1.005, 2)", "1.01"},
    {"select round(2.675, 2)", "2.68"},
    {"select round(125, -1)", "130"},
    {"select round(15.5, -1)", "20"},
    {"select round(1234.5678, -2)", "1200"},
    {"select round('2.5')", "2"},
    {"select truncate(1.239, 2)", "1.23"},
    {"select truncate(-1.239, 2)", "-1.23"},
    {"select truncate(0.29, 2)", "0.29"},
    {"select truncate(123.4, -1)", "120"},
    {"select truncate('0.29', 2)", "0.28"},
    // SQLite's own math functions, which must be in the library
    {"select concat_ws(',', floor(2.5), ceil(2.1), ceiling(-2.1), mod(-7, 3), mod(7.5, 2), pow(2, 10), "
     "power(2, -1), sign(-2.5))",
     "2,3,-2,-1,1.5,1024,0.5,-1"},
    {"select mod(5, 0)", kNullResult},

    // NULL in, NULL out: a "-" for each NULL
    {"select concat(coalesce(date_format(NULL, '%Y'), '-'), coalesce(str_to_date(NULL, '%Y'), '-'), "
     "coalesce(year(NULL), '-'), coalesce(hour(NULL), '-'), coalesce(datediff(NULL, '2024-01-01'), '-'), "
     "coalesce(adddate('2024-01-05', NULL), '-'), coalesce(to_days(NULL), '-'), "
     "coalesce(unix_timestamp(NULL), '-'))",
     "--------"},
    {"select concat(coalesce(left(NULL, 1), '-'), coalesce(right('a', NULL), '-'), "
     "coalesce(char_length(NULL), '-'), "
     "coalesce(lpad('a', 2, NULL), '-'), coalesce(locate('a', NULL), '-'), "
     "coalesce(substring_index('a.b', NULL, 1), '-'), coalesce(ucase(NULL), '-'), coalesce(substr(NULL, 1), "
     "'-'))",
     "--------"},
    {"select concat(coalesce(round(NULL, 2), '-'), coalesce(truncate(1.5, NULL), '-'), "
     "coalesce(least(NULL, 1), '-'))",
     "---"},
};

// ToSqliteDialect: what is rewritten and what must stay as it is.
const Case kRewrites[] = {
    {"select left(name, 2), RIGHT (code,1), Left\t(x, 3) from t",
     "select mysql_left(name, 2), mysql_right (code,1), "
     "mysql_left\t(x, 3) from t"},
    {"select a.x from a LEFT JOIN b on a.x = b.x left outer join c on 1 right join d on 1",
     "select a.x from a LEFT JOIN b on a.x = b.x left outer join c on 1 right join d on 1"},
    {"select leftover, right_side(x), myleft(1), t.left(2), 中left(3), `left`(4) from t",
     "select leftover, right_side(x), myleft(1), t.left(2), 中left(3), `left`(4) from t"},
    // quoted texts and comments stay; on SQLite a backslash escapes nothing (texts keep it single)
    {"select 'it''s left(', \"right(\", 'C:\\', left(a, 1) -- left(\n, /* right( */ right(b, 1)",
     "select 'it''s left(', \"right(\", 'C:\\', mysql_left(a, 1) -- left(\n, /* right( */ mysql_right(b, 1)"},
    // keywords to SQLite, which takes them only without parentheses
    {"select current_timestamp(), CURRENT_DATE (), current_time(3), current_timestamp",
     "select now(), curdate (), curtime(3), current_timestamp"},
};

// ---------------------------------------------------------------------------------------------
// The engines, each giving a statement's first value as text.

QString realText(double d) {
    // Negative zero compares equal to 0, so the condition replaces it with plain zero and no sign
    // can get into the text. Fifteen significant digits hide the last binary digits of a double:
    // 0.1 + 0.2 reads "0.3", and 3.0 reads "3" because 'g' drops trailing zeros.
    return QString::number(d == 0 ? 0.0 : d, 'g', 15);
}

using Sqlite = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;

// Every call opens a separate, empty in-memory database, which vanishes when the returned pointer
// closes it. sqlite3_close() refuses to close while a statement is still open, so whoever prepares
// one on this connection must finalize it first.
Sqlite openSqlite() {
    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    return Sqlite(db, &sqlite3_close);
}

// Never fails the test by itself: an SQL error comes back as "error: " with SQLite's message. The
// comparison in the caller then fails and prints that message next to the expected value.
QString runOnSqlite(sqlite3 *db, const QString &mysqlStatement) {
    // Kept in a variable because the prepare call below reads the bytes through a pointer. The
    // length passed there is counted in UTF-8 bytes, not characters: 中 counts as three.
    const QByteArray sql = ToSqliteDialect(mysqlStatement).toUtf8();
    sqlite3_stmt *st = nullptr;
    // When preparing fails, SQLite sets the statement pointer to null, so this early return has
    // nothing to finalize.
    if (sqlite3_prepare_v2(db, sql.constData(), static_cast<int>(sql.size()), &st, nullptr) != SQLITE_OK)
        return QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db));
    // Filled from the first column of the first row only. A statement that gives no row also ends
    // in the error branch. The column type is asked before the value is read as text, because such
    // a read may convert the value. Integers take the last branch, where SQLite turns 3 into "3",
    // the same text realText() gives for 3.0.
    QString text;
    if (sqlite3_step(st) != SQLITE_ROW)
        text = QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db));
    else if (sqlite3_column_type(st, 0) == SQLITE_NULL)
        text = kNull;
    else if (sqlite3_column_type(st, 0) == SQLITE_FLOAT)
        text = realText(sqlite3_column_double(st, 0));
    else
        text = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)),
                                 sqlite3_column_bytes(st, 0));
    // Must come after the text is built: the pointers SQLite returns for column values die with
    // the statement, while the QString holds its own copy.
    sqlite3_finalize(st);
    return text;
}

// Brings the driver's typed values into the forms SQLite gives. SQLite has no date or time types,
// so its functions answer with texts such as "2024-01-05", whereas MariaDB's may arrive as QDate,
// QTime or QDateTime.
QString variantText(const QVariant &v) {
    // Checked before the type, because a NULL can still carry a type such as QDate and would then
    // be formatted as an empty text instead of kNull.
    if (v.isNull())
        return kNull;
    switch (v.typeId()) {
    case QMetaType::Double:
        return realText(v.toDouble());
    // The fraction is written only when there is one: 10:00:00 stays "10:00:00", while half a
    // second later reads "10:00:00.500". Without the distinction, whole-second results would end
    // in ".000" and miss their expected texts.
    case QMetaType::QDateTime: {
        const QDateTime t = v.toDateTime();
        return t.toString(t.time().msec() ? QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")
                                          : QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    // Integers and texts end here, including dates that the server returns as character data;
    // those keep exactly the form the server gave them.
    default:
        return v.toString();
    }
}

// The counterpart of runOnSqlite(), with the same "error: " convention. The statement is sent as
// it stands, without ToSqliteDialect(), so each case must also be valid for MariaDB.
QString runOnMariadb(const QSqlDatabase &db, const QString &statement) {
    QSqlQuery q(db);
    // Only the first row is read, so the result never has to support moving backwards.
    q.setForwardOnly(true);
    // Has to be set before exec(). It makes DECIMAL values arrive as doubles, which variantText()
    // passes to realText(): DECIMAL 3.00 reads "3". As a text it would stay "3.00" and differ from
    // SQLite's answer.
    q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble); // as the suite reads
    if (!q.exec(statement) || !q.next())
        return QStringLiteral("error: ") + q.lastError().text();
    return variantText(q.value(0));
}

using Engine = std::function<QString(const QString &)>;

// Takes the engine as a function so that SQLite and MariaDB are held to one and the same table.
// EXPECT rather than ASSERT lets the loop go on after a mismatch, and one run reports every
// differing statement.
void expectCases(const Engine &run) {
    for (const Case &c : kCases) {
        // The pointer is tested first because fromUtf8() of a null pointer gives an empty string,
        // which would make NULL and '' the same expectation.
        const QString expected = c.expected ? QString::fromUtf8(c.expected) : kNull;
        EXPECT_EQ(run(QString::fromUtf8(c.sql)).toStdString(), expected.toStdString()) << c.sql;
    }
}

// ---------------------------------------------------------------------------------------------
// The clock: the right form, and within a few seconds of this machine's clock.

enum class Clock { DateTime, Date, Time, Epoch };

// The pattern fixes the exact form of the text, and the kind selects how nearMachineClock() reads
// it. The two have to fit each other: a Date pattern with Clock::DateTime could never pass.
struct ClockCase {
    const char *sql;
    Clock kind;
    const char *pattern;
};

// Has no place for a fraction, and expectClock() matches the whole text, so a now() that added
// milliseconds would fail.
const char *const kDateTimePattern = R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)";

// The now(3) case is cast to char so that variantText() sees a text: as a date-time it would lose
// its fraction whenever the milliseconds happened to be 000, and miss the pattern. The last case
// sends now() back through unix_timestamp(), which only meets the machine's epoch time if both use
// the same time zone.
const ClockCase kClockCases[] = {
    {"select now()", Clock::DateTime, kDateTimePattern},
    {"select sysdate()", Clock::DateTime, kDateTimePattern},
    {"select current_timestamp()", Clock::DateTime, kDateTimePattern},
    {"select cast(now(3) as char)", Clock::DateTime, R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3})"},
    {"select curdate()", Clock::Date, R"(\d{4}-\d\d-\d\d)"},
    {"select current_date()", Clock::Date, R"(\d{4}-\d\d-\d\d)"},
    {"select curtime()", Clock::Time, R"(\d\d:\d\d:\d\d)"},
    {"select current_time()", Clock::Time, R"(\d\d:\d\d:\d\d)"},
    {"select unix_timestamp()", Clock::Epoch, R"(\d+)"},
    {"select unix_timestamp(now())", Clock::Epoch, R"(\d+)"},
};

// Covers the time between running the statement and reading the clock here, and a small difference
// between this machine's clock and a database server's.
constexpr qint64 kClockSlack = 5; // seconds

// Compares with local time, read after the statement has run. A result in UTC or another zone is
// therefore off by the zone difference and fails, except for Epoch, which does not depend on a
// zone.
bool nearMachineClock(Clock kind, const QString &text) {
    const QDateTime now = QDateTime::currentDateTime();
    switch (kind) {
    case Clock::DateTime: {
        // The first 19 characters are the date and time to the second, so "2024-01-05
        // 09:05:07.123" is read without its fraction. The validity check below is needed because
        // secsTo() gives 0 for an invalid date-time, which would count as a perfect match.
        const QDateTime t = QDateTime::fromString(text.left(19), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        return t.isValid() && qAbs(t.secsTo(now)) <= kClockSlack;
    }
    case Clock::Date: {
        const QDate d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
        // Allows for midnight passing between the statement and the clock reading. A date taken at
        // 23:59:59 and checked at 00:00:01 is yesterday's, which is also the date five seconds
        // before now.
        return d == now.date() || d == now.addSecs(-kClockSlack).date();
    }
    case Clock::Time: {
        // A time carries no date, so two moments on either side of midnight seem almost a day
        // apart: 23:59:58 and 00:00:01 give 86397 seconds. The second condition below accepts
        // this, as it is at least 86400 - 5 = 86395.
        const qint64 apart = qAbs(QTime::fromString(text, QStringLiteral("hh:mm:ss")).secsTo(now.time()));
        return apart <= kClockSlack || apart >= 86400 - kClockSlack;
    }
    case Clock::Epoch:
        // A text that is no number converts to 0, which is decades away from now and so fails.
        return qAbs(text.toLongLong() - now.toSecsSinceEpoch()) <= kClockSlack;
    }
    // Each Clock value returns inside the switch; this line only gives the function a result for
    // the path after it.
    return false;
}

// Runs each statement once and applies both checks to the same text, so a wrong form and a wrong
// time are reported separately.
void expectClock(const Engine &run) {
    for (const ClockCase &c : kClockCases) {
        const QString text = run(QString::fromUtf8(c.sql));
        // Anchored to the whole text. Otherwise the curtime() pattern would also be found inside a
        // full date and time, and a result of the wrong kind would have the right form.
        const QRegularExpression form(QRegularExpression::anchoredPattern(QString::fromUtf8(c.pattern)));
        EXPECT_TRUE(form.match(text).hasMatch()) << c.sql << " gave " << text.toStdString();
        EXPECT_TRUE(nearMachineClock(c.kind, text)) << c.sql << " gave " << text.toStdString() << " at "
                                                    << QDateTime::currentDateTime().toString().toStdString();
    }
}

// ---------------------------------------------------------------------------------------------

class SqliteDialectTest : public ::testing::Test {
protected:
    // The connection is already open here, as it is made by the member initializer below.
    // GoogleTest builds a new fixture for each test, so the functions must be registered each
    // time; if that fails, the ASSERT keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(RegisterMysqlFunctions(db.get())); }

    // The returned function holds a pointer to this fixture and uses its connection, so it must
    // not outlive the test that asked for it.
    Engine engine() {
        return [this](const QString &sql) { return runOnSqlite(db.get(), sql); };
    }

    Sqlite db = openSqlite();
};

TEST_F(SqliteDialectTest, GivesMysqlAnswers) {
    expectCases(engine());
}

TEST_F(SqliteDialectTest, ReadsTheMachineClock) {
    expectClock(engine());
}

// SQLite refuses functions that are not marked deterministic in index expressions.
TEST_F(SqliteDialectTest, OnlyClockFunctionsAreNonDeterministic) {
    // The table stays empty, so creating an index never computes a value. Whether it succeeds
    // depends on SQLite accepting the expression, not on any data.
    ASSERT_EQ(sqlite3_exec(db.get(), "create table t(d text)", nullptr, nullptr, nullptr), SQLITE_OK);
    // These go to SQLite directly and not through ToSqliteDialect(), which is why the list says
    // mysql_left and not left. unix_timestamp() must be refused with an argument as well as
    // without one.
    const struct {
        const char *expression;
        bool deterministic;
    } kExpressions[] = {
        {"now()", false},
        {"sysdate()", false},
        {"curdate()", false},
        {"curtime()", false},
        {"unix_timestamp()", false},
        {"unix_timestamp(d)", false},
        {"date_format(d, '%Y')", true},
        {"mysql_left(d, 4)", true},
        {"concat(d, 'x')", true},
        {"round(d, 1)", true},
    };
    // Gives each index its own name (i0, i1 and so on). With a repeated name the second statement
    // would fail for that reason and look like a refused function.
    int n = 0;
    for (const auto &e : kExpressions) {
        const std::string sql = "create index i" + std::to_string(n++) + " on t(" + e.expression + ")";
        // Any error counts as a refusal, so a row marked false has to name a registered function
        // with a number of arguments it takes.
        EXPECT_EQ(sqlite3_exec(db.get(), sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK,
                  e.deterministic)
            << sql;
    }
}

// Needs no database, as only the texts are compared, and they must agree to the last blank:
// "Left\t(x, 3)" becomes "mysql_left\t(x, 3)" with its tab kept. An opening parenthesis after the
// word decides, so LEFT JOIN stays, and so do names that merely contain the word and t.left(2),
// where a dot precedes it.
TEST(SqliteDialectRewrite, RewritesOnlyWhatSqliteCannotParse) {
    for (const Case &c : kRewrites)
        EXPECT_EQ(ToSqliteDialect(QString::fromUtf8(c.sql)).toStdString(), c.expected) << c.sql;
}

TEST(SqliteDialectSplit, SplitsAtSemicolonsOutsideQuotesAndComments) {
    const struct {
        const char *text;
        QStringList statements;
    } cases[] = {
        {"select 1", {"select 1"}},
        {" select 1 ;\n select 2; ", {"select 1", "select 2"}},
        {"insert into t values ('a;b', 'it''s;'); select \"x;y\", `p;q` from t",
         {"insert into t values ('a;b', 'it''s;')", "select \"x;y\", `p;q` from t"}},
        {"select 1 -- one; two\n; /* ; */ ;; -- the end;", {"select 1 -- one; two"}},
        {"select '' ; ''", {"select ''", "''"}},
        {"create trigger t_x after insert on t begin select 1; select ';'; end; select 3",
         {"create trigger t_x after insert on t begin select 1; select ';'; end", "select 3"}},
        {" ; -- nothing", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SplitStatements(QString::fromUtf8(c.text)), c.statements) << c.text;
}

// ---------------------------------------------------------------------------------------------
// The same statements on MariaDB.

class MariadbTest : public ::testing::Test {
protected:
    // Without a server the test is skipped, or fails if LUMORA_REQUIRE_MYSQL is "1". Both macros
    // return from SetUp(), so no connection is made, and the test body does not run.
    void SetUp() override {
        const auto server = lumora::testing::MysqlFromEnvironment();
        if (!server) {
            const char *message =
                "\n*** MariaDB half NOT RUN: set LUMORA_TEST_MYSQL_HOST, LUMORA_TEST_MYSQL_PORT, "
                "LUMORA_TEST_MYSQL_USER and LUMORA_TEST_MYSQL_PASSWORD to compare with MariaDB ***\n";
            // Exactly "1" turns the skip into a failure, so a run that has to include the
            // comparison cannot succeed without it.
            if (qEnvironmentVariable("LUMORA_REQUIRE_MYSQL") == QLatin1String("1"))
                FAIL() << message << "LUMORA_REQUIRE_MYSQL=1 requires it.";
            GTEST_SKIP() << message;
        }
        // A name of its own keeps this connection apart from Qt's default one. TearDown() must
        // remove the same name, since the next test adds it again.
        db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("dialect-test"));
        db.setHostName(server->host);
        db.setPort(server->port);
        db.setUserName(server->user);
        db.setPassword(server->password);
        // The database must exist on the server for open() to succeed, though the statements of
        // both tables name no table in it.
        db.setDatabaseName(QStringLiteral("canyin"));
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
    }

    // The order matters: removeDatabase() expects that no QSqlDatabase object still refers to the
    // connection, so the member is replaced by an empty one first. The queries are local to
    // runOnMariadb() and gone by now. GoogleTest also calls this after a skip in SetUp(), when the
    // member is still empty and the name was never added.
    void TearDown() override {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("dialect-test"));
    }

    Engine engine() {
        // Captures the fixture and not a copy of db; a copy kept in the function could still refer
        // to the connection when TearDown() removes it.
        return [this](const QString &sql) { return runOnMariadb(db, sql); };
    }

    // Not a usable connection until SetUp() assigns it.
    QSqlDatabase db;
};

// Checks the expected values themselves: a case that passes on SQLite but fails here has a wrong
// expectation, or one that does not hold for this server.
TEST_F(MariadbTest, GivesTheSameAnswers) {
    expectCases(engine());
}

// The server's time zone has to give the same local time as this machine, and its clock must be
// within kClockSlack, or all kinds but Epoch can fail on a correct server.
TEST_F(MariadbTest, ReadsTheMachineClock) {
    expectClock(engine());
}

} // namespace
} // namespace lumora::db
