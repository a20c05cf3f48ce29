#pragma once
// An amount as the database stores it: the value as the driver hands it over (a real on both
// engines, since the layer reads decimals as reals) must be the nearest real to the decimal, and the
// fixed-point type must read it back as that decimal.
#include "db/connection.h"
#include "db/decimal.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <gtest/gtest.h>

namespace lumora::testing {

inline void ExpectStoredMoney(const QString &select, const QVariantList &values, const QString &expected) {
    QString status;
    const auto rows = db::QueryRows(select, values, &status);
    ASSERT_TRUE(rows) << status.toStdString();
    const QVariant raw = rows->rows().value(0).value(0);
    if (raw.typeId() == QMetaType::Double || raw.typeId() == QMetaType::LongLong)
        EXPECT_EQ(raw.toDouble(), expected.toDouble())
            << QString::number(raw.toDouble(), 'g', 17).toStdString();
    else
        EXPECT_EQ(raw.toString(), expected);
    const auto read = db::Money::FromValue(raw);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->fixedText(), expected);
}

} // namespace lumora::testing
