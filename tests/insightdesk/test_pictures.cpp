// The picture of the department report's 二级汇总 over the days of the demo restaurant, every figure
// whole. scripts/screenshots takes it on the demo of a year (LUMORA_PICTURE_DAYS=365); the tests take
// it on a week.
#include "db/status.h"
#include "demo.h"
#include "insightdesk/salesbyplace.h"
#include "platform/screenshot.h"
#include "report/businessday.h"
#include "test_database.h"
#include "test_messages.h"
#include "test_wait.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::insightdesk;

class Pictures : public lumora::testing::DatabaseTest {};

TEST_P(Pictures, TheDepartmentReportOverTheDemoShowsEveryFigureWhole) {
    if (onMysql())
        GTEST_SKIP() << "pictures are taken once, on the embedded database";
    const int days = qEnvironmentVariableIntValue("LUMORA_PICTURE_DAYS") > 0
                         ? qEnvironmentVariableIntValue("LUMORA_PICTURE_DAYS")
                         : 7;
    setup::DemoOptions demo;
    demo.days = days;
    demo.lastDay = QDate(2026, 12, 31);
    ASSERT_EQ(setup::WriteDemo(demo), db::kOk);
    lumora::testing::MessageRecorder messages;

    std::unique_ptr<QWidget> widget(MakeSalesByDepartmentForm());
    auto *form = qobject_cast<SalesReportForm *>(widget.get());
    ASSERT_NE(form, nullptr);
    form->setWindow({report::BusinessDayWindow(demo.lastDay.addDays(1 - days)).start,
                     report::BusinessDayWindow(demo.lastDay).end});
    form->findChild<QComboBox *>("Combo9")->setCurrentText("二级汇总");
    form->resize(1366, 768);
    form->show();
    form->findChild<QPushButton *>("Command2")->click();
    ASSERT_TRUE(report::WaitForReportWorkers(lumora::testing::kEventWaitMs));
    EXPECT_EQ(messages.shown, QStringList{});
    EXPECT_NE(form->countLabel()->text(), "共 0 条");

    // Each shown column is as wide as its caption and what the grid's cells need to paint whole.
    const QAbstractItemView *grid = form->grid();
    const QHeaderView *header = form->grid()->horizontalHeader();
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        EXPECT_GE(header->sectionSize(c), grid->sizeHintForColumn(c)) << c;
        EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c)) << c;
    }
#ifdef LUMORA_SCREENSHOT_DIR
    QDir().mkpath(LUMORA_SCREENSHOT_DIR);
    EXPECT_TRUE(platform::SaveWindowPicture(
        form, QString(LUMORA_SCREENSHOT_DIR) + QString("/insightdesk-department-%1days.png").arg(days)));
#endif
}

LUMORA_ON_BOTH_ENGINES(Pictures);
