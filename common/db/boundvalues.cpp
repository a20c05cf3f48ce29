/*
 * Prepares QVariants for SQLite and MariaDB in two steps. BindableValue() first reduces a value to
 * a form the chosen engine stores, using NormalisedValue() for dates and times; BindOnSqlite() or
 * ClientBinds then picks the native bind call or buffer type from the variant's type. SQLite
 * copies texts and blobs while binding, whereas ClientBinds keeps the buffers itself and must
 * outlive the statement's execution.
 */
#include "db/boundvalues.h"

#include "db/decimal.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <mysql.h>
#include <sqlite3.h>

namespace lumora::db {

// Fractions of a second are dropped by the text formats.
QVariant NormalisedValue(const QVariant &v) {
    if (v.isNull())
        return {};
    switch (v.metaType().id()) {
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    default:
        return v;
    }
}

QVariant BindableValue(const QVariant &v, bool sqlite) {
    if (v.isNull())
        return QVariant(QMetaType::fromType<QString>());
    // Tested before the switch because a custom type has no built-in id to serve as a case label.
    // With units 1250 and scale 2, SQLite gets 1250 / 100 = 12.5 as a real, while MariaDB gets the
    // decimal as text.
    if (v.metaType() == QMetaType::fromType<decimal::BoundDecimal>()) {
        const auto d = v.value<decimal::BoundDecimal>();
        if (sqlite) // both exact, so the quotient is the real nearest to the decimal
            return static_cast<double>(d.units) / static_cast<double>(decimal::Pow10(d.scale));
        return decimal::FixedText(d.units, d.scale, d.scale);
    }
    switch (v.metaType().id()) {
    case QMetaType::QString:
        // In a non-null QVariant a null QString still has to reach the engine as text; passed on
        // unchanged, BindOnSqlite() would bind it as NULL.
        return v.toString().isNull() ? QVariant(QStringLiteral("")) : v;
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    default:
        return NormalisedValue(v);
    }
}

int BindOnSqlite(sqlite3_stmt *statement, int index, const QVariant &v) {
    if (v.isNull())
        return sqlite3_bind_null(statement, index);
    switch (v.typeId()) {
    case QMetaType::QByteArray: {
        const QByteArray &bytes = *static_cast<const QByteArray *>(v.constData());
        if (bytes.isNull())
            return sqlite3_bind_null(statement, index);
        // SQLITE_TRANSIENT makes SQLite take its own copy before returning, so the bytes need not
        // outlive this call.
        return sqlite3_bind_blob(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(statement, index, v.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(statement, index, v.toDouble());
    // Goes through 64 bits because an unsigned 4294967295 does not fit the int that
    // sqlite3_bind_int takes.
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(statement, index, v.toLongLong());
    default: {
        const QString text = v.toString();
        if (text.isNull())
            return sqlite3_bind_null(statement, index);
        // The length is in bytes, not characters: three UTF-16 units give 6. The copy is essential
        // here, as text is a local.
        return sqlite3_bind_text16(statement, index, text.utf16(), int(text.size() * sizeof(char16_t)),
                                   SQLITE_TRANSIENT);
    }
    }
}

// All four vectors get their full size up front and must never grow, because each bind points into
// an element of the others. The binds start zeroed, so fields not set below stay zero.
ClientBinds::ClientBinds(const QVariantList &values)
    : binds(std::size_t(values.size())), texts(std::size_t(values.size())),
      wholes(std::size_t(values.size())), reals(std::size_t(values.size())) {
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QVariant &v = values[i];
        const std::size_t k = std::size_t(i);
        MYSQL_BIND &b = binds[k];
        if (v.isNull()) {
            b.buffer_type = MYSQL_TYPE_NULL;
            continue;
        }
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::Bool:
            wholes[k] = v.toLongLong();
            b.buffer_type = MYSQL_TYPE_LONGLONG;
            b.buffer = &wholes[k];
            break;
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::UShort:
        case QMetaType::UChar:
            // The bits are kept and is_unsigned tells the client how to read them:
            // 18446744073709551615 is stored as -1 and still sent as the large number.
            wholes[k] = static_cast<long long>(v.toULongLong());
            b.buffer_type = MYSQL_TYPE_LONGLONG;
            b.buffer = &wholes[k];
            b.is_unsigned = 1;
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            reals[k] = v.toDouble();
            b.buffer_type = MYSQL_TYPE_DOUBLE;
            b.buffer = &reals[k];
            break;
        case QMetaType::QByteArray:
            texts[k] = v.toByteArray();
            b.buffer_type = MYSQL_TYPE_BLOB;
            // The non-const data() detaches the array from the caller's variant, so the buffer
            // belongs to this object alone.
            b.buffer = texts[k].data();
            b.buffer_length = static_cast<unsigned long>(texts[k].size());
            break;
        default:
            texts[k] = v.toString().toUtf8();
            b.buffer_type = MYSQL_TYPE_STRING;
            b.buffer = texts[k].data();
            b.buffer_length = static_cast<unsigned long>(texts[k].size());
            break;
        }
    }
}

// Defined here because the header only forward-declares st_mysql_bind, and destroying the vector
// needs the complete type.
ClientBinds::~ClientBinds() = default;

st_mysql_bind *ClientBinds::data() {
    return binds.data();
}

} // namespace lumora::db
