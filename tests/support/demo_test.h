#pragma once
// A test over a few days of the demo house: the database of DatabaseTest holding the demo's bills of
// `days` days up to `lastDay`, `billsPerDay` a day, and with `stockVouchersPerDay` the storerooms'
// vouchers of those days, written before each test.
#include "demo.h"
#include "test_database.h"

#include <QDate>
#include <gtest/gtest.h>

namespace lumora::testing {

class DemoTest : public DatabaseTest {
protected:
    DemoTest(int days, int billsPerDay, QDate lastDay, int stockVouchersPerDay = 0) {
        demo_.days = days;
        demo_.billsPerDay = billsPerDay;
        demo_.lastDay = lastDay;
        demo_.stockVouchersPerDay = stockVouchersPerDay;
    }
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(setup::WriteDemo(demo_), db::kOk);
    }

private:
    setup::DemoOptions demo_;
};

} // namespace lumora::testing
