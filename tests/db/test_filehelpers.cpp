// The daily log, the amount format, the upload's text files and the volume serial.
#include "db/filehelpers.h"
#include "db/gbk.h"
#include "db/status.h"
#include "test_database.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace lumora::db;
using lumora::testing::FileBytes;
using lumora::testing::TempStation;

TEST(DailyLog, LinesOfADayGoToItsFileInCallingOrder) {
    TempStation station;
    ASSERT_TRUE(QDir(station.folder()).mkdir("log"));
    EXPECT_EQ(AppendLog("dd00000001 点菜单 OK"), kOk);
    EXPECT_EQ(AppendLog("dd00000002 结帐单 打印机不存在"), kOk);
    EXPECT_EQ(AppendLog("终端 3 登录", "dcjlog"), kOk);
    const QString day = QDate::currentDate().toString("yyyyMMdd");
    EXPECT_EQ(FileBytes(station.path("log/log" + day + ".txt")),
              EncodeGbk("dd00000001 点菜单 OK\r\ndd00000002 结帐单 打印机不存在\r\n"));
    EXPECT_EQ(FileBytes(station.path("log/dcjlog" + day + ".txt")), EncodeGbk("终端 3 登录\r\n"));
}

TEST(DailyLog, AMissingLogFolderIsReportedAndNotMade) {
    TempStation station;
    EXPECT_TRUE(AppendLog("x").startsWith("76: "));
    EXPECT_FALSE(QDir(station.path("log")).exists());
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
    for (const Case &c : cases)
        EXPECT_EQ(FormatAmount(Money::FromValueOrZero(c.amount)), c.text) << c.amount;
}

TEST(DriveSerial, StableForTheProgramFolderAndZeroWithoutOne) {
    TempStation station;
    const qint32 first = DriveSerial("c");
    EXPECT_EQ(DriveSerial("c"), first);
    qputenv("LUMORA_HOME", QFile::encodeName(station.path("gone")));
    EXPECT_EQ(DriveSerial("c"), 0);
}
