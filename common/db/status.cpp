#include "db/status.h"

namespace lumora::db {

QString StatusText(qint64 number, const QString &description) {
    return QString::number(number) + QStringLiteral(": ") + description;
}

} // namespace lumora::db
