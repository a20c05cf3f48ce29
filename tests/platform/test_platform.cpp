// Message boxes that tests answer, the database layer's notices in them, and the first-window
// picture of an offscreen run.
#include "db/notice.h"
#include "platform/messages.h"
#include "platform/screenshot.h"
#include "test_database.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

using namespace lumora::platform;

TEST(Messages, AnAnswererSeesTheTextAndChoosesTheButton) {
    std::vector<ShownMessage> shown;
    const MessageAnswerer previous = SetMessageAnswerer([&](const ShownMessage &m) {
        shown.push_back(m);
        return QMessageBox::No;
    });
    ShowMessage("保存成功");
    EXPECT_EQ(AskQuestion("您确认要删除吗？"), QMessageBox::No);
    InstallDatabaseNotices();
    lumora::db::ShowNotice("3706: 无法连接");
    SetMessageAnswerer(previous);
    lumora::db::SetNoticeHandler({});
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].title, "信息");
    EXPECT_EQ(shown[0].buttons, QMessageBox::Ok);
    EXPECT_EQ(shown[1].buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(shown[2].text, "3706: 无法连接");
    EXPECT_EQ(shown[2].title, "信息");
}

TEST(Screenshot, TheFirstWindowIsSavedOnceItHasPainted) {
    lumora::testing::TempStation station;
    const QString path = station.path("shots/first.png");
    qputenv("LUMORA_SCREENSHOT", QFile::encodeName(path));
    InstallFirstWindowScreenshot();
    qunsetenv("LUMORA_SCREENSHOT");
    QLabel window("Lumora餐饮管理软件");
    window.resize(320, 200);
    window.show();
    QElapsedTimer clock;
    clock.start();
    while (!QFileInfo::exists(path) && clock.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(QImage(path).size(), QSize(320, 200));
}
