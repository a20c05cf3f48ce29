// The drill's judgement of a failed operation: a station logs the moment its answer was settled, and
// the check excuses a lost connection only in the outage of the server.
#include "drill.h"

#include <gtest/gtest.h>

namespace lumora::drill {
namespace {

// A refusal that came back just before the server was killed, on the connection the operation began
// on: the probe after it waits on the dying server and finds the connection gone. The answer is
// logged as lost, at the moment the probe answered, so it falls in the server's outage.
TEST(DrillSettledAnswers, ARefusalWhoseProbeMetTheKillIsExcused) {
    qint64 clock = 1'000'000;
    const Outage outage{clock + 120, clock + 4000}; // the kill 120 ms after the answer
    qint64 connection = 17;
    const SettledAnswer answer = SettleAnswer(
        QStringLiteral("该帐单已经结帐！"), &connection,
        [&] {
            clock = outage.from + 30; // the probe is answered once the server is gone
            return qint64(0);
        },
        [&] { return clock; });
    EXPECT_EQ(answer.outcome, QStringLiteral("failed"));
    EXPECT_EQ(answer.message, kAnswerAfterLostConnection + QStringLiteral("该帐单已经结帐！"));
    EXPECT_EQ(answer.at, outage.from + 30);
    EXPECT_EQ(connection, 0);
    OperationRecord op;
    op.outcome = answer.outcome;
    op.message = answer.message;
    op.endedAt = answer.at;
    EXPECT_TRUE(ExcusedByOutage(op, {outage}));
}

TEST(DrillSettledAnswers, AnAnswerOnTheSameConnectionStaysAsItCame) {
    qint64 connection = 17;
    const auto probe = [] { return qint64(17); };
    const auto clock = [] { return qint64(5); };
    const SettledAnswer refused = SettleAnswer(QStringLiteral("该帐单已经结帐！"), &connection, probe, clock);
    EXPECT_EQ(refused.outcome, QStringLiteral("refused"));
    EXPECT_EQ(refused.message, QStringLiteral("该帐单已经结帐！"));
    const SettledAnswer done = SettleAnswer(QStringLiteral("OK"), &connection, probe, clock);
    EXPECT_EQ(done.outcome, QStringLiteral("ok"));
    EXPECT_TRUE(done.message.isEmpty());
    // SQLite: no probe, no connection to compare.
    const SettledAnswer embedded =
        SettleAnswer(QStringLiteral("该帐单已经结帐！"), &connection, nullptr, clock);
    EXPECT_EQ(embedded.outcome, QStringLiteral("refused"));
    EXPECT_EQ(embedded.at, 5);
}

TEST(DrillSettledAnswers, OnlyALostConnectionInAnOutageIsExcused) {
    const QVector<Outage> outages{{10'000, 14'000}};
    struct Case {
        const char *what;
        QString message;
        qint64 at;
        bool excused;
    };
    const Case cases[] = {
        {"lost, in the outage", QStringLiteral("2013: Lost connection"), 12'000, true},
        {"lost, while the station noticed", QStringLiteral("2006: gone away"), 14'000 + 15'000, true},
        {"lost, before the outage", kAnswerAfterLostConnection + QStringLiteral("x"), 9'999, false},
        {"lost, long after", QStringLiteral("2013: Lost connection"), 14'000 + 15'001, false},
        {"a failure of the database in the outage", QStringLiteral("1205: Lock wait timeout"), 12'000, false},
    };
    for (const Case &c : cases) {
        OperationRecord op;
        op.outcome = QStringLiteral("failed");
        op.message = c.message;
        op.endedAt = c.at;
        EXPECT_EQ(ExcusedByOutage(op, outages), c.excused) << c.what;
    }
}

} // namespace
} // namespace lumora::drill
