// The picture names of the table-layout schemes as every table map reads them: the stored form
// with backslashes and a leading "\" is a name inside the program folder; absolute names, drive
// letters and ".." are refused.
#include "db/program.h"
#include "platform/picturepath.h"
#include "test_database.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace lumora::platform;

TEST(PictureNames, TheStoredFormIsAcceptedAndEscapesAreRefused) {
    const QString absolute =
        "背景图片必须是程序文件夹中的相对路径（如 \\pictures\\hall.jpg），不能是绝对路径或带盘符！";
    const QString climbs = "背景图片不能含有“..”！";
    const struct {
        const char *name;
        QString refusal;
    } cases[] = {
        {"", ""},
        {"   ", ""},
        {"\\pictures\\hall.jpg", ""},
        {" \\pictures\\hall.jpg ", ""},
        {"pictures\\hall.jpg", ""},
        {"hall.jpg", ""},
        {"\\tables\\busy", ""},
        {"maps/free", ""},
        {".\\hall.jpg", ""},
        {"..hall.jpg", ""},
        {"/etc/passwd", absolute},
        {"\\\\server\\share\\a.bmp", absolute},
        {"//server/share/a.bmp", absolute},
        {"C:\\pictures\\a.bmp", absolute},
        {"d:a.bmp", absolute},
        {"..\\a.bmp", climbs},
        {"\\pictures\\..\\hall.jpg", climbs},
        {"maps/../../a.bmp", climbs},
        {"\\pictures\\..", climbs},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RefusePictureName("背景图片", QString::fromUtf8(c.name)), c.refusal) << c.name;
}

TEST(PictureNames, ANameIsAFileOfTheProgramFolder) {
    lumora::testing::TempStation station;
    const QString folder = lumora::db::ProgramFolder();
    ASSERT_EQ(folder, QDir::cleanPath(station.folder()));
    EXPECT_EQ(PicturePath("\\pictures\\hall.jpg"), folder + "/pictures/hall.jpg");
    EXPECT_EQ(PicturePath(" pictures\\hall.jpg "), folder + "/pictures/hall.jpg");
    EXPECT_EQ(PicturePath("\\.\\maps//floor.bmp"), folder + "/maps/floor.bmp");
    EXPECT_EQ(TablePicturePath("\\tables\\busy", 3), folder + "/tables/busy_3.bmp");
    EXPECT_EQ(TablePicturePath("\\tables\\free", 10), folder + "/tables/free_10.bmp");
    // Nothing for no picture and for a name that would leave the folder.
    for (const char *refused : {"", "..\\hall.jpg", "C:\\hall.jpg", "/etc/passwd"})
        EXPECT_EQ(PicturePath(refused), "") << refused;
    EXPECT_EQ(TablePicturePath(" ", 1), "");
    EXPECT_EQ(TablePicturePath("\\..\\busy", 1), "");
}

TEST(PictureNames, TheCaseOfTheLettersIsTheFileSystemsAsItHasThem) {
    // The house typed the names on Windows, where "Hall.JPG" and "hall.jpg" are one file.
    lumora::testing::TempStation station;
    const QString folder = lumora::db::ProgramFolder();
    ASSERT_TRUE(QDir(folder).mkpath("Pictures/Tables"));
    for (const char *file : {"Pictures/Hall.JPG", "Pictures/Tables/busy_1.bmp"}) {
        QFile f(folder + "/" + file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(PicturePath("\\pictures\\hall.jpg"), folder + "/Pictures/Hall.JPG");
    EXPECT_EQ(TablePicturePath("\\PICTURES\\tables\\BUSY", 1), folder + "/Pictures/Tables/busy_1.bmp");
    // A file that is not there keeps the name's own letters below the folders that are.
    EXPECT_EQ(PicturePath("\\pictures\\tables\\free_1.bmp"), folder + "/Pictures/Tables/free_1.bmp");
}
