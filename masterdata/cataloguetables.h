#pragma once
// The statements of the catalogue's plain lists: cooking methods (kovarin_zf), units
// (kovarin_unit) and promotion types (kovarin_cxlb). No widgets here.
#include "masterdata/linktable.h"
#include "masterdata/listtable.h"

namespace lumora::masterdata {

// zfrfnbr, zfname, zforder by zforder; the name and the code (an OrderNumber) are edited. Nothing
// keeps a method from its delete: its links to items and categories stay and show nowhere, and its
// key is never drawn again.
ListTable CookingMethodsTable();

// uurfnbr, uuname by key; unit keys carry the prefix "zf", counted in kovarin_unit alone.
ListTable UnitsTable();

// cxrfnbr, cxname by key. A type keeps its delete off while categories are assigned to it: the
// tills apply an assignment by the type's key alone, and once the type is gone no form shows it.
ListTable PromotionTypesTable();

// Every cooking method as a candidate of the link editors (zfrfnbr, zfname), by zforder.
QVector<LinkRow> LoadCookingMethodCandidates(QString *status);

} // namespace lumora::masterdata
