#pragma once
// The company record as the reports print it at the head of their workbooks.
#include <QString>

namespace lumora::report {

// uqname_cn of the company record (the first row by key), as stored; the empty text and *found false
// when the table has no row. Answers the status of the read.
QString ReadCompanyName(QString *name, bool *found = nullptr);

} // namespace lumora::report
