#pragma once
// A report's rows as its grid shows them, for a test to compare with a table of expected lines.
#include "report/reportgrid.h"
#include "report/reportrun.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace lumora::testing {

// The grid as shown below its caption row, each row's cells joined by "|"; shown >= 0 keeps only the
// first shown columns.
inline QStringList GridRows(const report::GridLayout &layout, const db::RecordSet &rows, int shown = -1) {
    report::ReportGridModel model;
    model.fill(layout, rows);
    QStringList out;
    const int width = shown < 0 ? model.columnCount() : shown;
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < width; ++c)
            cells << model.cell(r, c);
        out << cells.join('|');
    }
    return out;
}

// The rows of the grid a merged cell covers from its top row (1 when it is not merged, and in the
// caption row 0), 0 for a cell that a merge above covers: the spans the grid sets.
inline int MergedRows(const report::ReportGrid &grid, int row, int column) {
    return row == 0 ? 1 : grid.gridModel()->mergedRows(row - 1, column);
}

// The same of a run's result, which must have succeeded.
inline QStringList GridRows(const report::GridLayout &layout, const report::RunResult &result) {
    EXPECT_TRUE(result.ok()) << result.status.toStdString();
    return result.rows ? GridRows(layout, *result.rows) : QStringList();
}

} // namespace lumora::testing
