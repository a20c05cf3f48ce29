#pragma once
// The statements of 企业信息: the house's own particulars, the one row of kovarin_qyxx that the other
// programs head their reports and printed documents with. No widgets here.
#include <QString>
#include <QStringList>

namespace lumora::masterdata {

// The nine edited columns, in the order LoadCompany and SaveCompany give and take their values.
const QStringList &CompanyColumns();

// The first row's values, trimmed, NULL as the empty text; *values stays empty when the table
// has no row. Answers "OK" or the status text.
QString LoadCompany(QStringList *values);

// Writes the values (trimmed) into every row of the table; with no row there, inserts the one
// row under a newly drawn key. One transaction. Answers "OK" or the status text.
QString SaveCompany(const QStringList &values);

} // namespace lumora::masterdata
