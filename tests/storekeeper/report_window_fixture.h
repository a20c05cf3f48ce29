#pragma once
// What the storeroom's report window tests set up alike: the fixture's rows with the signed-in user
// (arrange), the templates the windows print on written to the station's model/, an opener that
// records each workbook written instead of opening it, the message recorder, the button that waits
// for the report's workers and the grid's rows.
#include "report/businessday.h"
#include "report/reportform.h"
#include "report/reportgrid.h"
#include "report/reportrun.h"
#include "report/workbook.h"
#include "report/workbooktemplates.h"
#include "session/session.h"
#include "test_database.h"
#include "test_messages.h"

#include <QDir>
#include <QPushButton>
#include <QStringList>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace lumora::stock::fixture {

// The tick list whose list bears the object name.
inline report::TickList *TickListNamed(const report::ReportForm *form, const char *name) {
    for (report::TickList *list : form->findChildren<report::TickList *>())
        if (list->list()->objectName() == name)
            return list;
    return nullptr;
}

// After a run of the form, the lists named unticked one after the other, then "打印": the refusal
// shown, no workbook written in temp or opened.
inline void ExpectPrintRefused(report::ReportForm *form, const QStringList &unticked, const QString &refusal,
                               lumora::testing::MessageRecorder &messages, const QStringList &opened,
                               const QString &tempFolder) {
    auto click = [form](const char *button) {
        form->findChild<QPushButton *>(button)->click();
        return report::WaitForReportWorkers();
    };
    ASSERT_TRUE(click("Command1"));
    ASSERT_TRUE(form->filled()) << messages.shown.join("; ").toStdString();
    for (const QString &name : unticked) {
        report::TickList *list = TickListNamed(form, name.toLatin1().constData());
        ASSERT_NE(list, nullptr);
        ASSERT_GT(list->count(), 0);
        list->tickAll(false);
    }
    messages.shown.clear();
    ASSERT_TRUE(click("Command3"));
    EXPECT_EQ(messages.shown, QStringList{refusal});
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(QDir(tempFolder).entryList(QDir::Files | QDir::Hidden), QStringList());
    messages.shown.clear();
}

class ReportWindowTest : public lumora::testing::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        arrange();
        QDir().mkpath(station().path("model"));
        for (const QString &name : templates()) {
            const auto *description = report::FindWorkbookTemplate(name);
            ASSERT_NE(description, nullptr) << name.toStdString();
            ASSERT_EQ(report::WriteTemplate(*description,
                                            station().path("model/" + report::TemplateFileName(name))),
                      "OK");
        }
        previous_ = report::SetWorkbookOpener([this](const QString &path) {
            opened << path;
            return true;
        });
    }
    void TearDown() override {
        report::SetWorkbookOpener(previous_);
        session::ClearCurrentUser();
        DatabaseTest::TearDown();
    }
    // The test's rows in the database and its user signed in.
    virtual void arrange() = 0;
    // The names of the templates the windows print on.
    virtual QStringList templates() const = 0;

    static void Click(QWidget *form, const char *button) {
        form->findChild<QPushButton *>(button)->click();
        ASSERT_TRUE(report::WaitForReportWorkers());
    }
    // The grid's rows below the caption row, cells joined by "|".
    static QStringList Rows(const report::ReportForm *form) {
        QStringList rows;
        for (int r = 1; r < form->grid()->rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < form->grid()->columns(); ++c)
                cells << form->grid()->text(r, c);
            rows << cells.join('|');
        }
        return rows;
    }

    lumora::testing::MessageRecorder messages;
    QStringList opened; // the workbooks written, in order
    report::WorkbookOpener previous_;
};

} // namespace lumora::stock::fixture
