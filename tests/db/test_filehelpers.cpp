// The daily log, the amount format, the upload's text files and the volume serial.
#include "db/filehelpers.h"
#include "db/gbk.h"
#include "db/status.h"
#include "test_database.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <gtest/gtest.h>

using namespace lumora::db;
using lumora::testing::FileBytes;
using lumora::testing::TempStation;

// Checks the helpers around files against a temporary station folder: the daily log, the wording
// of file errors, amounts as text and the drive serial. The log and serial tests depend on what
// that folder holds, so each makes its own station first. Results are compared as exact bytes or
// texts, because both the encoding and the wording matter.
TEST(DailyLog, LinesOfADayGoToItsFileInCallingOrder) {
    TempStation station;
    // The test makes the folder itself, since AppendLog does not.
    ASSERT_TRUE(QDir(station.folder()).mkdir("log"));
    EXPECT_EQ(AppendLog("dd00000001 点菜单 OK"), kOk);
    EXPECT_EQ(AppendLog("dd00000002 结帐单 打印机不存在"), kOk);
    EXPECT_EQ(AppendLog("终端 3 登录", "dcjlog"), kOk);
    const QString day = QDate::currentDate().toString("yyyyMMdd");
    // Raw bytes are compared, so this covers the GBK encoding, the CRLF after each line and that
    // the second call adds to the file instead of replacing it.
    EXPECT_EQ(FileBytes(station.path("log/log" + day + ".txt")),
              EncodeGbk("dd00000001 点菜单 OK\r\ndd00000002 结帐单 打印机不存在\r\n"));
    // The second argument replaces the start of the file's name, so this line must not appear in
    // the file above.
    EXPECT_EQ(FileBytes(station.path("log/dcjlog" + day + ".txt")), EncodeGbk("终端 3 登录\r\n"));
}

TEST(DailyLog, AMissingLogFolderIsReportedAndNotMade) {
    TempStation station;
    EXPECT_TRUE(AppendLog("x").startsWith("76: "));
    EXPECT_FALSE(QDir(station.path("log")).exists());
}

// A refusal of the file system reads in Chinese and says what to do, whether the failed call left its
// errno or Qt told it by the system's text; no number gives the system's English.
TEST(FileFailures, EveryRefusalReadsInChineseWithWhatToDo) {
    // Error 0 gets the same words as a full disk. EXDEV stands for any number without words of its
    // own: the text then quotes the number, 18 on Linux.
    const struct {
        int error;
        const char *words;
    } cases[] = {
        {0, "磁盘空间已满，请通知管理员"},
        {ENOSPC, "磁盘空间已满，请通知管理员"},
        {EDQUOT, "磁盘空间已满，请通知管理员"},
        {EFBIG, "文件超过了磁盘允许的大小，请通知管理员"},
        {EIO, "读写磁盘出错，请通知管理员"},
        {EROFS, "磁盘只能读，不能写入，请通知管理员"},
        {EACCES, "没有读写的权限，请通知管理员"},
        {EPERM, "没有读写的权限，请通知管理员"},
        {ENOENT, "文件或文件夹不存在，请通知管理员"},
        {ENOTDIR, "路径中有一段不是文件夹，请通知管理员"},
        {EISDIR, "这是一个文件夹，不是文件，请通知管理员"},
        {ENAMETOOLONG, "文件名太长，请通知管理员"},
        {EMFILE, "打开的文件太多，请关闭一些程序后再试"},
        {ENOLCK, "系统无法再锁住文件，请通知管理员"},
        {ETXTBSY, "文件正被另一个程序使用，请稍后再试"},
        {EXDEV, "文件操作失败（系统错误 18），请通知管理员"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FileFailureText(c.error), QString::fromUtf8(c.words)) << c.error;

    // Through Qt: a file that is not there, a folder opened as a file, a disk that is full.
    TempStation station;
    // The parent folder is missing as well, which the system also reports as ENOENT.
    QFile missing(station.path("no/such.txt"));
    EXPECT_FALSE(missing.open(QIODevice::ReadOnly));
    EXPECT_EQ(FileFailureText(missing), FileFailureText(ENOENT)) << missing.errorString().toStdString();
    QFile folder(station.folder());
    EXPECT_FALSE(folder.open(QIODevice::ReadOnly));
    EXPECT_EQ(FileFailureText(folder), FileFailureText(EISDIR)) << folder.errorString().toStdString();
    // On Linux this device opens normally but fails each write with ENOSPC. Unbuffered matters:
    // with a buffer, write() would accept the byte and the failure would come only at a flush.
    QFile full(QStringLiteral("/dev/full"));
    ASSERT_TRUE(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    EXPECT_EQ(full.write("x"), -1);
    EXPECT_EQ(FileFailureText(full), FileFailureText(ENOSPC)) << full.errorString().toStdString();
}

TEST(FormatAmount, WholeNumbersPlainOthersWithUpToTwoDecimals) {
    struct Case {
        double amount;
        const char *text;
    } cases[] = {
        {12, "12"},          {100, "100"},    {0, "0"},        {-3, "-3"},
        {0.5, "0.5"},        {7.10, "7.1"},   {12.5, "12.5"},  {3.456, "3.46"},
        {1.0 / 3, "0.33"},   {1.005, "1.01"}, {2.675, "2.68"}, {-0.5, "-0.5"},
        {-12.345, "-12.35"}, {2.999, "3"},    {0.001, "0"},    {123456789.12, "123456789.12"},
    };
    // The real becomes Money first, so rounding to the fen happens before the text is made: 2.999
    // is 3.00 and shows as 3, and 0.001 shows as 0.
    for (const Case &c : cases)
        EXPECT_EQ(FormatAmount(Money::FromValueOrZero(c.amount)), c.text) << c.amount;
}

TEST(DriveSerial, StableForTheProgramFolderAndZeroWithoutOne) {
    TempStation station;
    const qint32 first = DriveSerial("c");
    EXPECT_EQ(DriveSerial("c"), first);
    // Points the program folder at a path that was never made; the serial is then 0 instead of the
    // earlier value.
    qputenv("LUMORA_HOME", QFile::encodeName(station.path("gone")));
    EXPECT_EQ(DriveSerial("c"), 0);
}
