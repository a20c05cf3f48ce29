#include "db/masterlists.h"

#include "db/connection.h"

namespace lumora::db {

std::shared_ptr<RecordSet> ReadAreaList(QString *status) {
    return QueryRows(
        QStringLiteral("select syrfnbr, syname, syorder from kovarin_sy order by syorder, syrfnbr"), {},
        status);
}

std::shared_ptr<RecordSet> ReadPaymentMethodList(QString *status) {
    return QueryRows(QStringLiteral("select ujrfnbr, ujname, ujsx from kovarin_jsfs order by ujsx, ujrfnbr"),
                     {}, status);
}

} // namespace lumora::db
