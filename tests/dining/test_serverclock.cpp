// Every step of the front of house that stamps the server's time answers why, when the clock cannot
// be read, for its window to show, and writes nothing.
#include "db/status.h"
#include "dining/billsave.h"
#include "dining/checkoutcommit.h"
#include "dining/opentable.h"
#include "dining/reservations.h"
#include "dining/tablemap.h"
#include "test_database.h"

#include <functional>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::dining;
using lumora::testing::DatabaseTest;

class ServerClockOutOfReach : public DatabaseTest {};

// The failure must come back as the step's own answer, because that text is what the caller can
// show.
TEST_P(ServerClockOutOfReach, EveryStepAnswersTheFailure) {
    exec("insert into kovarin_th (thrfnbr, thtainum, thtaiweiflag) values ('th000001', '8', '空台')");
    // A reservation on a free table: taking it would be allowed if the clock could be read, so the
    // refusal can't come from the floor.
    exec("insert into kovarin_dingdan (udrfnbr, udtwh, udthtainum, udflag) values ('B1', 'th000001', '8', "
         "'预定')");
    // The steps are stored as functions, so that none runs before the loop has put the server out
    // of reach.
    const struct {
        const char *step;
        std::function<QString()> run;
    } steps[] = {
        {"PlanOpening",
         [] {
             OpeningPlan plan;
             return PlanOpening("th000001", "8", &plan);
         }},
        {"CheckServerClock",
         [] {
             ClockCheck check;
             return CheckServerClock(&check);
         }},
        {"TakeReservationToTable", [] { return TakeReservationToTable("B1", "th000001"); }},
        {"SaveBill",
         [] {
             SaveResult result;
             return SaveBill("B1", std::nullopt, {"us000001", "收银员"}, &result);
         }},
        {"CommitCheckout",
         [] {
             CheckoutEntry entry;
             entry.billKey = "B1";
             entry.tableKey = "th000001";
             return CommitCheckout(entry, nullptr);
         }},
    };
    for (const auto &s : steps) {
        QString status;
        {
            // Lives for the inner block only. The status is declared outside it, so the answer
            // outlasts the outage and the query after the loop can reach the database again.
            lumora::testing::ServerOutOfReach away;
            status = s.run();
        }
        // Only the code at the start is compared, as the text after it may differ between engines.
        EXPECT_TRUE(status.startsWith("3706: ")) << s.step << ": " << status.toStdString();
    }
    // The join has no condition, but with one bill and one table it gives a single row holding
    // both states.
    EXPECT_EQ(scalar("select concat(udflag, '/', thtaiweiflag) from kovarin_dingdan, kovarin_th"),
              "预定/空台");
}

LUMORA_ON_BOTH_ENGINES(ServerClockOutOfReach);
