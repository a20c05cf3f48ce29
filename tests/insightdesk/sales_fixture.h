// The set-up the report tests of insightdesk share: the business day they run over, the grid as
// shown, tick lists as the forms give them, a house of emptied tables with its name, and a signed-in
// export session whose workbooks are caught instead of opened.
#pragma once

#include "report/reportgrid.h"
#include "report/workbooktemplates.h"
#include "session/session.h"
#include "test_database.h"

#include <QDir>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

namespace lumora::testing {

// 2026-12-26's business day: from 05:00:00 to the next day's 04:59:59.
inline const report::TimeWindow kDay{QDateTime(QDate(2026, 12, 26), QTime(5, 0, 0)),
                                     QDateTime(QDate(2026, 12, 27), QTime(4, 59, 59))};

// The grid as shown below its caption row: each row's cells joined by "|", and its kind.
struct ShownGrid {
    QStringList rows;
    std::vector<report::RowKind> kinds;
};

// The columns shown(c) keeps (every column without it).
inline ShownGrid ShowGrid(const report::GridLayout &layout, const db::RecordSet &rows,
                          const std::function<bool(int column)> &shown = {}) {
    report::ReportGridModel model;
    model.fill(layout, rows);
    ShownGrid out;
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model.columnCount(); ++c)
            if (!shown || shown(c))
                cells << model.cell(r, c);
        out.rows << cells.join('|');
        out.kinds.push_back(model.kind(r));
    }
    return out;
}

inline QStringList GridRows(const report::GridLayout &layout, const db::RecordSet &rows,
                            const std::function<bool(int column)> &shown = {}) {
    return ShowGrid(layout, rows, shown).rows;
}

// A tick list with only the given entries ticked; their names are their keys unless given.
inline report::TickSelection Ticked(const QStringList &keys, const QStringList &names = {}) {
    return report::TickSelection{keys, names.isEmpty() ? keys : names, false};
}

// Every entry ticked, as the form gives it: the keys and names in list order.
inline report::TickSelection AllTicked(const QStringList &keys, const QStringList &names) {
    return report::TickSelection{keys, names, true};
}

// A database test whose house starts from the given tables emptied and is named 金湖酒楼.
class ReportHouseTest : public DatabaseTest {
protected:
    // False when the test is skipped or its database failed to open.
    bool openHouse(std::initializer_list<const char *> tables) {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return false;
        for (const char *table : tables)
            exec(QStringLiteral("delete from ") + QString::fromLatin1(table));
        exec("delete from kovarin_qyxx");
        exec("insert into kovarin_qyxx (uqrfnbr, uqname_cn) values ('uq000001', '金湖酒楼')");
        return true;
    }
};

// 张三 signed in, the station's model folder made, and every workbook a form would open caught in
// `opened`; all undone when it goes.
class ExportSession {
public:
    explicit ExportSession(const TempStation &station) : station_(station) {
        session::SetCurrentUser({"us01", "张三"});
        QDir().mkpath(station_.path("model"));
        previous_ = report::SetWorkbookOpener([this](const QString &path) {
            opened << path;
            return true;
        });
    }
    ~ExportSession() {
        report::SetWorkbookOpener(previous_);
        session::ClearCurrentUser();
    }
    ExportSession(const ExportSession &) = delete;
    ExportSession &operator=(const ExportSession &) = delete;

    // Writes each named workbook's template into the model folder.
    ::testing::AssertionResult writeTemplates(const QStringList &names) const {
        for (const QString &name : names) {
            const report::WorkbookDescription *description = report::FindWorkbookTemplate(name);
            if (!description)
                return ::testing::AssertionFailure() << "no template " << name.toStdString();
            const QString written =
                report::WriteTemplate(*description, station_.path("model/" + report::TemplateFileName(name)));
            if (written != "OK")
                return ::testing::AssertionFailure() << name.toStdString() << ": " << written.toStdString();
        }
        return ::testing::AssertionSuccess();
    }

    QStringList opened;

private:
    const TempStation &station_;
    report::WorkbookOpener previous_;
};

} // namespace lumora::testing
