// The caller-ID sources: the line parsers of the call file and of the modem, the modem's lines as
// they arrive in pieces, a file that grows and a named pipe that its writers open and close.
#include "hostdesk/callerid.h"
#include "hostdesk/calllog.h"
#include "test_wait.h"

#include <QFile>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

using namespace lumora::hostdesk;

namespace {

// Appends text to the file at path.
void Append(const QString &path, const QByteArray &text) {
    // Append mode creates a missing file, so an empty text is enough to make one. The file closes
    // on return, so the whole text is on disk before the source reads again.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(text);
}

// line and number count only where call is true; the other rows carry placeholders.
struct FileLineCase {
    const char *text;
    bool call;
    int line;
    const char *number;
};

TEST(CallFileLines, OnlyTextWithADigitMakesACall) {
    const QString longNumber(200, QLatin1Char('9'));
    const FileLineCase cases[] = {
        {"13800138000", true, 1, "13800138000"},
        {"2:13800138000", true, 2, "13800138000"},
        {" 3 : 021-5555 \r", true, 3, "021-5555"},
        {"abc123", true, 1, "abc123"},            // letters are logged as received
        {"０２１-５５５５", true, 1, "021-5555"}, // full-width digits become ASCII
        {"4:１３８００１３８０００", true, 4, "13800138000"},
        {"0:123", true, 1, "0:123"},     // no line 0: all of it is the number
        {"12:34", true, 1, "12:34"},     // a line is one digit
        {"1380\a0138000", false, 0, ""}, // a control character inside
        {"1380\t0138000", false, 0, ""},
        {"13800138000\x7f", false, 0, ""},
        {"138\xe2\x80\x8b"
         "00138000",
         false, 0, ""}, // an invisible format character
        {"1380\xe2\x80\xa8"
         "0138000",
         false, 0, ""}, // a line separator
        {"\xff\xfe"
         "13800138000",
         false, 0, ""}, // bytes that are not text
        {"1380\xc3"
         "1",
         false, 0, ""},        // a character cut in half
        {"abc", false, 0, ""}, // no digit
        {"5:abc", false, 0, ""},
        {"", false, 0, ""},
        {"   \t ", false, 0, ""},
        {"\x01\x02", false, 0, ""},
        {"5:", false, 0, ""},
        {"5:   ", false, 0, ""},
    };
    for (const FileLineCase &c : cases) {
        // This entry takes raw bytes, since part of the rule is that bytes which are not valid
        // text make no call. ParseCallFileLine below takes text that is already decoded.
        const auto got = ParseCallFileBytes(QByteArray(c.text));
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

TEST(FileSource, RandomBytesAppendedMakeNoCallThatIsNotText) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("calls.txt"));
    // The file must exist before the start. A source starting on an existing file reads only what
    // is appended later, so the noise arrives as new data.
    Append(path, "");
    FileCallerIdSource source(path);
    QSignalSpy calls(&source, &CallerIdSource::called);
    source.start();
    // A fixed seed gives the same bytes on each run, so the limit on the number of calls below is
    // repeatable.
    std::mt19937 random(20270101);
    QByteArray noise(64 * 1024, Qt::Uninitialized);
    for (char &b : noise)
        b = static_cast<char>(random() & 0xff);
    // The leading line end closes whatever line the noise ended in, so the number stands alone. As
    // it is the last line, its call also shows that all the noise before it has been read.
    Append(path, noise + "\n13800138000\n");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !calls.isEmpty() && calls.last().at(1).toString() == QStringLiteral("13800138000"); },
        lumora::testing::kEventWaitMs));
    // What random bytes may still give is a short line of text with a digit, as a person could type.
    EXPECT_LT(calls.count(), 20);
    for (const QList<QVariant> &call : calls) {
        const QString number = call.at(1).toString();
        EXPECT_TRUE(std::any_of(number.cbegin(), number.cend(), [](QChar c) { return c.isDigit(); }));
        for (QChar c : number)
            EXPECT_TRUE(c.isPrint() && c != QChar::ReplacementCharacter) << number.toStdString();
    }
    source.stop();
}

TEST(ModemLines, OnlyANumberMakesACall) {
    // A null second field means that the line makes no call. The first three rows show that spaces
    // around the equals sign, upper or lower case and a trailing carriage return do not matter.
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
    // 80 digits and the prefix exceed the column, so the result has exactly its width. The prefix
    // is kept and the end of the number is lost.
    const QString cut = LoggedNumber(1, QString(80, QLatin1Char('8')));
    EXPECT_EQ(cut.size(), kLoggedNumberWidth);
    EXPECT_TRUE(cut.startsWith(QStringLiteral("线 1:8888")));
    // A character of two halves is never split at the column's end.
    const QString wide = QString(45, QLatin1Char('1')) + QString::fromUtf8("😀😀");
    // Lengths count UTF-16 units: 4 for the prefix, 45 digits and 2 for each emoji. One emoji
    // makes 51 and fits, both make 53 and do not, so the second is dropped whole.
    EXPECT_EQ(LoggedNumber(1, wide),
              QStringLiteral("线 1:") + QString(45, QLatin1Char('1')) + QString::fromUtf8("😀"));
    EXPECT_EQ(NumberOfLoggedCall(QStringLiteral("  线 1:13800138000  ")), QStringLiteral("13800138000"));
    // Only the prefix is removed, so a colon inside the number itself survives the way there and
    // back.
    EXPECT_EQ(NumberOfLoggedCall(LoggedNumber(3, "ab:c")), QStringLiteral("ab:c"));
}

TEST(SerialSource, ReadsNumbersFromPiecesAndSaysOnceThatTheDeviceIsMissing) {
    SerialCallerIdSource modem(QStringLiteral("/dev/lumora-no-such-modem"), 9600, kDefaultModemSetup);
    QSignalSpy calls(&modem, &CallerIdSource::called);
    QSignalSpy failures(&modem, &CallerIdSource::failed);
    // feed() takes bytes as they would come from the port, so splitting into lines is tested with
    // no device open. "NMBR = 1380" has no line end yet and must be kept until the next piece.
    modem.feed("RING\r\n\r\nDATE = 0101\r\nTIME = 1200\r\nNMBR = 1380");
    EXPECT_EQ(calls.count(), 0) << "half a line is no call yet";
    // The first bytes complete the number kept from before, giving 13800138000. The withheld
    // number P makes no call, and the last line shows that a bare line feed ends a line too.
    modem.feed("0138000\r\nNAME = ZHANG\r\nRING\r\nNMBR = P\r\nNMBR=021-5555\n");
    ASSERT_EQ(calls.count(), 2);
    EXPECT_EQ(calls.at(0).at(0).toInt(), 1);
    EXPECT_EQ(calls.at(0).at(1).toString(), QStringLiteral("13800138000"));
    EXPECT_EQ(calls.at(1).at(1).toString(), QStringLiteral("021-5555"));

    modem.start();
    modem.start(); // the next try, as the retry timer makes it
    // Two failed starts but one report: the same outage is not announced again at each retry.
    ASSERT_EQ(failures.count(), 1);
    const QString message = failures.at(0).at(0).toString();
    EXPECT_TRUE(message.contains(QStringLiteral("/dev/lumora-no-such-modem")));
    EXPECT_TRUE(message.contains(QStringLiteral("设备不存在"))) << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("No such"))) << "the system's text goes to the log only";
    modem.stop();
}

TEST(SerialSource, NamesTheCauseOfAFailure) {
    QTemporaryDir dir;
    const QString locked = dir.filePath(QStringLiteral("locked"));
    Append(locked, "");
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0), 0);
    // Asks the system whether mode 0 really keeps this process out. Root may read and write the
    // file all the same, and then the check at the end cannot hold.
    const bool rightsHold = ::access(QFile::encodeName(locked).constData(), R_OK | W_OK) != 0;
    // A file this process may read and write, so a permission error on it cannot come from missing
    // rights.
    const QString free = dir.filePath(QStringLiteral("free"));
    Append(free, "");
    // wasOpen says whether the port had been opened before the error came. It decides, for
    // instance, whether a resource error reads as "not available for now" or as "disconnected".
    struct Case {
        QSerialPort::SerialPortError error;
        bool wasOpen;
        QString device;
        const char *cause;
    };
    const Case cases[] = {
        {QSerialPort::DeviceNotFoundError, false, free, "设备不存在"},
        {QSerialPort::PermissionError, false, free, "设备暂时不可用（可能正被其他程序占用）"},
        {QSerialPort::ResourceError, false, free, "设备暂时不可用"},
        {QSerialPort::ResourceError, true, free, "设备已断开"},
        {QSerialPort::ReadError, true, free, "设备已断开"},
        {QSerialPort::UnsupportedOperationError, false, free, "设备不是串口"},
        {QSerialPort::UnknownError, false, free, "设备无法使用"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SerialFailureCause(c.error, c.wasOpen, c.device), QString::fromUtf8(c.cause))
            << c.error << " " << c.wasOpen;
    if (rightsHold) { // not when the tests run with every right
        // The same error code as in the second row above, but a different cause: here the rights
        // on the device itself are missing.
        EXPECT_EQ(SerialFailureCause(QSerialPort::PermissionError, false, locked),
                  QStringLiteral("没有权限打开设备"));
    }
}

// A pseudo-terminal standing in for the modem: the source reads its far end through a link, as a
// desk names /dev/ttyUSB0.
struct Terminal {
    // The modem's side, which the test writes to. -1 means not open, for both ends, and the
    // destructor goes by it.
    int master = -1;
    int slave = -1; // held open as another program would hold the device
    QString name;
    // Opens both ends and keeps the path of the slave, which is what a link has to point to.
    bool open() {
        if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
            return false;
        name = QString::fromLocal8Bit(::ttyname(slave));
        return true;
    }
    // Has to write the whole text in one go, since a partial write would leave a line without its
    // end.
    void say(const QByteArray &text) const {
        ASSERT_EQ(::write(master, text.constData(), text.size()), text.size());
    }
    void cut() {
        ::close(master);
        // Marks the end as closed, so the destructor does not close a descriptor number that may
        // belong to something else by then.
        master = -1;
    }
    ~Terminal() {
        if (master >= 0)
            ::close(master);
        if (slave >= 0)
            ::close(slave);
    }
};

// symlink() fails if the name is taken, so the old link goes first; remove() deletes the link
// itself and not its target.
void PointLink(const QString &link, const QString &target) {
    QFile::remove(link);
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
}

TEST(SerialSource, ADeviceThatGoesAwayIsClosedSaidOnceAndOpenedAgainWhenItComesBack) {
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("modem"));
    Terminal first;
    ASSERT_TRUE(first.open());
    PointLink(link, first.name);

    SerialCallerIdSource modem(link, 9600, QStringLiteral("-"));
    // Short waits between tries to reopen, so that several fit into the pause below and the test
    // stays quick.
    modem.setReopenWaits(50, 200);
    QSignalSpy calls(&modem, &CallerIdSource::called);
    QSignalSpy failures(&modem, &CallerIdSource::failed);
    modem.start();
    ASSERT_TRUE(modem.isOpen()) << failures.value(0).value(0).toString().toStdString();
    first.say("RING\r\nNMBR = 13800138000\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls.count() == 1; }, lumora::testing::kEventWaitMs));

    // Closing the master hangs up the terminal, which the source sees as a device that has gone
    // away while open.
    first.cut();
    ASSERT_TRUE(QTest::qWaitFor([&] { return failures.count() == 1; }, lumora::testing::kEventWaitMs));
    EXPECT_FALSE(modem.isOpen()) << "a dead device is not read on";
    EXPECT_TRUE(failures.at(0).at(0).toString().contains(QStringLiteral("设备")))
        << failures.at(0).at(0).toString().toStdString();
    // That something does not happen can only be checked by letting a fixed time pass.
    QTest::qWait(600); // several tries at the dead device
    EXPECT_EQ(failures.count(), 1) << "one outage is said once";

    Terminal second;
    ASSERT_TRUE(second.open());
    // The source was given the path of the link, so pointing it elsewhere is enough: the next try
    // opens the new terminal without a restart.
    PointLink(link, second.name);
    ASSERT_TRUE(QTest::qWaitFor([&] { return modem.isOpen(); }, lumora::testing::kEventWaitMs));
    second.say("NMBR=021-5555\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls.count() == 2; }, lumora::testing::kEventWaitMs));
    EXPECT_EQ(calls.at(1).at(1).toString(), QStringLiteral("021-5555"));
    // Coming back is not reported as a failure, so the count stays at the one outage.
    EXPECT_EQ(failures.count(), 1);
    modem.stop();
}

TEST(FileSource, ReadsWhatIsAppendedAfterItStarted) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("calls.txt"));
    Append(path, "13900000000\n");
    FileCallerIdSource source(path);
    QSignalSpy calls(&source, &CallerIdSource::called);
    QSignalSpy failures(&source, &CallerIdSource::failed);
    source.start();
    Append(path, "2:13800138000\n\n010-");
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls.count() == 1; }, lumora::testing::kEventWaitMs));
    // Completes the piece left over from the last write to 010-1234, which has no line prefix.
    Append(path, "1234\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls.count() == 2; }, lumora::testing::kEventWaitMs));
    ASSERT_EQ(calls.count(), 2) << "the line from before the start is not read";
    EXPECT_EQ(calls.at(0).at(0).toInt(), 2);
    EXPECT_EQ(calls.at(0).at(1).toString(), QStringLiteral("13800138000"));
    EXPECT_EQ(calls.at(1).at(1).toString(), QStringLiteral("010-1234")) << "a line written in two goes";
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
    // Several polls find no file, but only the first may report it.
    QTest::qWait(3 * kFilePollMilliseconds);
    EXPECT_EQ(failures.count(), 1);
    Append(path, "13800138000\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls.count() == 1; }, lumora::testing::kEventWaitMs))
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
        // A non-blocking open for writing fails as long as nobody reads the pipe, so it is tried
        // again until the source has opened it. A blocking open would stop this thread, whose
        // event loop the source needs to get that far.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK)) >= 0; },
            lumora::testing::kEventWaitMs));
        ASSERT_EQ(::write(fd, text.constData(), text.size()), text.size());
        ::close(fd);
    };
    // Two lines from one writer make two calls, and the second carries its own line number 3.
    write("1:13800138000\n3:021-5555\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls.count() == 2; }, lumora::testing::kEventWaitMs));
    // The closing of the pipe has to end the line here. Otherwise the number would be held back
    // and could run together with the next writer's text.
    write("13900139000"); // no line end before the writer closes
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls.count() == 3; }, lumora::testing::kEventWaitMs));
    // Fatal, because the checks below read the third call by its index.
    ASSERT_EQ(calls.count(), 3);
    EXPECT_EQ(calls.at(1).at(0).toInt(), 3);
    EXPECT_EQ(calls.at(1).at(1).toString(), QStringLiteral("021-5555"));
    EXPECT_EQ(calls.at(2).at(1).toString(), QStringLiteral("13900139000"));
    source.stop();
}

} // namespace
