// The settlement lock as the storeroom's forms apply it (storekeeper/lockcheck.h): a date at or before
// the last valid settlement shows the refusal, a date after it shows nothing.
#include "../stock/stock_values.h"
#include "storekeeper/lockcheck.h"
#include "test_messages.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::storekeeper;
using namespace lumora::stock;
using fixture::At;

namespace {

class LockCheck : public fixture::StoreroomTest {
protected:
    // 干货库 settled up to the end of February.
    void arrange() override {
        addStorerooms();
        exec("insert into kovarin_kfpdmaster (ylmarfnbr, ylmatype, ylmadate, ylmaflag, ylmato) values "
             "('202402001', '结算单', '2024-02-29 23:59:59', ?, 'fk000001')",
             {kValid});
    }
};

} // namespace

TEST_P(LockCheck, ARefusedDateIsShownAndAPassingOneShowsNothing) {
    lumora::testing::MessageRecorder recorder;
    EXPECT_FALSE(CheckSettlementLock("fk000001", At("2024-02-29 23:59:59"), kLockLoss));
    EXPECT_TRUE(CheckSettlementLock("fk000001", At("2024-03-01 00:00:00"), kLockLoss));
    EXPECT_EQ(recorder.shown, QStringList({kLockLoss}));
}

LUMORA_ON_BOTH_ENGINES(LockCheck);
