#pragma once
// The prints of the storeroom's windows that write their workbooks off the interface thread behind the
// busy display: a click starts the export, which ends (written and opened, or refused) on the worker's
// delivery; closing the window on the way stops it.
#include "report/reportrun.h"
#include "report/workbook.h"
#include "test_wait.h"

#include <QDir>
#include <QPushButton>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace lumora::stock::fixture {

// Clicks print and waits for its export to end; answers the copy opened ("" when none).
inline QString PrintedWorkbook(QPushButton *print) {
    QString opened;
    const auto previous = report::SetWorkbookOpener([&](const QString &path) {
        opened = path;
        return true;
    });
    print->click();
    EXPECT_TRUE(report::WaitForReportWorkers(lumora::testing::kEventWaitMs)) << "the export ends";
    report::SetWorkbookOpener(previous);
    return opened;
}

// Clicks print and, while its export goes (print disabled), closes the window by close: the print is
// enabled again, nothing is opened and the folder temp holds what it held before.
inline void ExpectCloseStopsThePrint(QPushButton *print, const std::function<void()> &close,
                                     const QString &temp) {
    const QDir folder(temp);
    const QStringList before = folder.entryList(QDir::Files | QDir::Hidden);
    QStringList opened;
    const auto previous = report::SetWorkbookOpener([&](const QString &path) {
        opened << path;
        return true;
    });
    print->click();
    EXPECT_FALSE(print->isEnabled()) << "the export goes";
    close();
    EXPECT_TRUE(print->isEnabled());
    EXPECT_TRUE(report::WaitForReportWorkers(lumora::testing::kEventWaitMs));
    report::SetWorkbookOpener(previous);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden), before);
}

} // namespace lumora::stock::fixture
