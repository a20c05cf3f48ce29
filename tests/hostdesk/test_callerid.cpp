// The caller-ID sources: the line parsers of the call file and of the modem, the modem's lines as
// they arrive in pieces, a file that grows and a named pipe that its writers open and close.
#include "hostdesk/callerid.h"
#include "hostdesk/calllog.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace lumora::hostdesk;

namespace {

struct FileLineCase {
    const char *text;
    bool call;
    int line;
    const char *number;
};

TEST(CallFileLines, ParseIntoCalls) {
    const QString longNumber(200, QLatin1Char('9'));
    const FileLineCase cases[] = {
        {"13800138000", true, 1, "13800138000"},
        {"2:13800138000", true, 2, "13800138000"},
        {" 3 : 021-5555 \r", true, 3, "021-5555"},
        {"abc123", true, 1, "abc123"},               // letters are logged as received
        {"1380\a0138\t000", true, 1, "13800138000"}, // control characters out
        {"0:123", true, 1, "0:123"},                 // no line 0: all of it is the number
        {"12:34", true, 1, "12:34"},                 // a line is one digit
        {"", false, 0, ""},
        {"   \t ", false, 0, ""},
        {"\x01\x02", false, 0, ""},
        {"5:", false, 0, ""},
        {"5:   ", false, 0, ""},
    };
    for (const FileLineCase &c : cases) {
        const auto got = ParseCallFileLine(QString::fromUtf8(c.text));
        ASSERT_EQ(got.has_value(), c.call) << c.text;
        if (!c.call)
            continue;
        EXPECT_EQ(got->line, c.line) << c.text;
        EXPECT_EQ(got->number, QString::fromUtf8(c.number)) << c.text;
    }
    const auto longCall = ParseCallFileLine(longNumber);
    ASSERT_TRUE(longCall.has_value());
    EXPECT_EQ(longCall->number, longNumber) << "the source cuts nothing; the log cuts to its column";
}

TEST(ModemLines, OnlyANumberMakesACall) {
    const QPair<const char *, const char *> cases[] = {
        {"NMBR = 13800138000", "13800138000"},
        {"NMBR=13800138000", "13800138000"},
        {"  nmbr =  010-1234 \r", "010-1234"},
        {"NMBR = 8613800138000555", "8613800138000555"},
        {"NMBR = O", nullptr}, // out of area
        {"NMBR = P", nullptr}, // private
        {"NMBR = ", nullptr},
        {"DATE = 0101", nullptr},
        {"TIME = 1200", nullptr},
        {"NAME = ZHANG SAN", nullptr},
        {"RING", nullptr},
        {"OK", nullptr},
        {"", nullptr},
    };
    for (const auto &c : cases) {
        const auto got = ParseModemLine(QString::fromLatin1(c.first));
        if (!c.second) {
            EXPECT_FALSE(got.has_value()) << c.first;
            continue;
        }
        ASSERT_TRUE(got.has_value()) << c.first;
        EXPECT_EQ(*got, QString::fromLatin1(c.second)) << c.first;
    }
}

TEST(LoggedNumbers, PrefixTheLineAndFitTheColumn) {
    EXPECT_EQ(LoggedNumber(1, " 13800138000\n"), QStringLiteral("线 1:13800138000"));
    EXPECT_EQ(LoggedNumber(2, "abc"), QStringLiteral("线 2:abc"));
    EXPECT_EQ(LinePrefix(-1), QStringLiteral("线-1:"));
    const QString cut = LoggedNumber(1, QString(80, QLatin1Char('8')));
    EXPECT_EQ(cut.size(), kLoggedNumberWidth);
    EXPECT_TRUE(cut.startsWith(QStringLiteral("线 1:8888")));
    // A character of two halves is never split at the column's end.
    const QString wide = QString(45, QLatin1Char('1')) + QString::fromUtf8("😀😀");
    EXPECT_EQ(LoggedNumber(1, wide),
              QStringLiteral("线 1:") + QString(45, QLatin1Char('1')) + QString::fromUtf8("😀"));
    EXPECT_EQ(NumberOfLoggedCall(QStringLiteral("  线 1:13800138000  ")), QStringLiteral("13800138000"));
    EXPECT_EQ(NumberOfLoggedCall(LoggedNumber(3, "ab:c")), QStringLiteral("ab:c"));
}

TEST(SerialSource, ReadsNumbersFromPiecesAndSaysOnceThatTheDeviceIsMissing) {
    SerialCallerIdSource modem(QStringLiteral("/dev/lumora-no-such-modem"), 9600, kDefaultModemSetup);
    QSignalSpy calls(&modem, &CallerIdSource::called);
    QSignalSpy failures(&modem, &CallerIdSource::failed);
    modem.feed("RING\r\n\r\nDATE = 0101\r\nTIME = 1200\r\nNMBR = 1380");
    EXPECT_EQ(calls.count(), 0) << "half a line is no call yet";
    modem.feed("0138000\r\nNAME = ZHANG\r\nRING\r\nNMBR = P\r\nNMBR=021-5555\n");
    ASSERT_EQ(calls.count(), 2);
    EXPECT_EQ(calls.at(0).at(0).toInt(), 1);
    EXPECT_EQ(calls.at(0).at(1).toString(), QStringLiteral("13800138000"));
    EXPECT_EQ(calls.at(1).at(1).toString(), QStringLiteral("021-5555"));

    modem.start();
    modem.start(); // the next try, as the retry timer makes it
    ASSERT_EQ(failures.count(), 1);
    EXPECT_TRUE(failures.at(0).at(0).toString().contains(QStringLiteral("/dev/lumora-no-such-modem")));
    modem.stop();
}

// Appends text to the file at path.
void Append(const QString &path, const QByteArray &text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(text);
}

TEST(FileSource, ReadsWhatIsAppendedAfterItStarted) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("calls.txt"));
    Append(path, "13900000000\n");
    FileCallerIdSource source(path);
    QSignalSpy calls(&source, &CallerIdSource::called);
    QSignalSpy failures(&source, &CallerIdSource::failed);
    source.start();
    Append(path, "2:13800138000\n\nabc");
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls.count() == 1; }, 3000));
    Append(path, "def\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls.count() == 2; }, 3000));
    ASSERT_EQ(calls.count(), 2) << "the line from before the start is not read";
    EXPECT_EQ(calls.at(0).at(0).toInt(), 2);
    EXPECT_EQ(calls.at(0).at(1).toString(), QStringLiteral("13800138000"));
    EXPECT_EQ(calls.at(1).at(1).toString(), QStringLiteral("abcdef")) << "a line written in two goes";
    EXPECT_EQ(failures.count(), 0);
    source.stop();
}

TEST(FileSource, WaitsForAMissingFileAndSaysSoOnce) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("later.txt"));
    FileCallerIdSource source(path);
    QSignalSpy calls(&source, &CallerIdSource::called);
    QSignalSpy failures(&source, &CallerIdSource::failed);
    source.start();
    QTest::qWait(3 * kFilePollMilliseconds);
    EXPECT_EQ(failures.count(), 1);
    Append(path, "13800138000\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls.count() == 1; }, 3000))
        << "a file made later is read from its beginning";
    EXPECT_EQ(failures.count(), 1);
    source.stop();
}

TEST(FileSource, ReadsANamedPipeAcrossItsWriters) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("calls.fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    FileCallerIdSource source(path);
    QSignalSpy calls(&source, &CallerIdSource::called);
    source.start();
    // Each writer opens the pipe once the source has it open, writes and closes it.
    const auto write = [&](const QByteArray &text) {
        int fd = -1;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK)) >= 0; },
            3000));
        ASSERT_EQ(::write(fd, text.constData(), text.size()), text.size());
        ::close(fd);
    };
    write("1:13800138000\n3:021-5555\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls.count() == 2; }, 3000));
    write("13900139000"); // no line end before the writer closes
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls.count() == 3; }, 3000));
    ASSERT_EQ(calls.count(), 3);
    EXPECT_EQ(calls.at(1).at(0).toInt(), 3);
    EXPECT_EQ(calls.at(1).at(1).toString(), QStringLiteral("021-5555"));
    EXPECT_EQ(calls.at(2).at(1).toString(), QStringLiteral("13900139000"));
    source.stop();
}

} // namespace
