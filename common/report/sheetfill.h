#pragma once
// The sheet of a copy filled: the template's model rows, the table's rows with their merges, and the
// lines below the table. Only the workbook layer includes it.
#include "report/templateread.h"
#include "report/workbook.h"

#include <QIODevice>

namespace lumora::report::xlsx {

// Writes the filled sheet (the template's, in sheet, with its styles) to out: "OK",
// kWorkbookCancelled, the reason the template cannot be filled, or nothing when out could not be
// written, *writeError then holding errno as the refused write left it (db::FileFailureText).
QString FillSheet(const WorkbookFill &fill, pugi::xml_document &sheet, Styles &styles, QIODevice &out,
                  int *writeError);

} // namespace lumora::report::xlsx
