#pragma once
// The master lists that many windows offer as they are (the dining areas, the payment methods), read
// by one statement each, so that every list of them shows the same entries in the same order: the
// cash desk's checkout, the reports' tick lists and combos, masterdata's link candidates.
#include "db/recordset.h"

#include <QString>
#include <memory>

namespace lumora::db {

// The dining areas (kovarin_sy): syrfnbr, syname and syorder, by syorder, then by key. Null on failure
// (*status says why).
std::shared_ptr<RecordSet> ReadAreaList(QString *status);

// The payment methods (kovarin_jsfs): ujrfnbr, ujname and ujsx, by ujsx, then by key. Null on failure.
std::shared_ptr<RecordSet> ReadPaymentMethodList(QString *status);

} // namespace lumora::db
