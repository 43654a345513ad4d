// The platform timer's rules, on the test clock.
#include "forms/timers.h"
#include "navfixture.h"
#include "rtl/exceptions.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vey;

namespace {

// Each test counts from 0 on the test clock, which moves by the amounts given to Advance().
// TearDown resets the timer limit as well, since both settings live outside the fixture and would
// reach later tests.
class TimerTest : public ::testing::Test {
protected:
    void SetUp() override { timerseam::UseTestClock(true); }
    void TearDown() override {
        timerseam::SetTimerLimit(-1);
        timerseam::UseTestClock(false);
    }
    std::vector<qint64> ticks;
    void record(TTimer& t) {
        t.OnTimer = [this](TObject*) { ticks.push_back(timerseam::Now()); };
    }
};

TEST_F(TimerTest, NewTimerIsEnabledAtOneSecondAndTicksOnlyOnceItHasAHandler) {
    TTimer t;
    EXPECT_TRUE(t.Enabled());
    EXPECT_EQ(t.Interval(), 1000);
    timerseam::Advance(1500);
    EXPECT_FALSE(t.Running());
    record(t);  // at 1500
    // The clock ends at 3600. Counted from the handler's arrival at 1500, the ticks fall at 2500
    // and 3500; counted from the timer's creation they would fall at 2000 and 3000.
    timerseam::Advance(2100);
    EXPECT_EQ(ticks, (std::vector<qint64>{2500, 3500}));
}

TEST_F(TimerTest, NoTicksWhileDisabledOrWithIntervalZero) {
    TTimer t;
    record(t);
    t.SetInterval(0);
    timerseam::Advance(5000);
    t.SetInterval(100);
    // No time passes between the new interval and this call, so the timer gets no chance to tick
    // at 5100.
    t.SetEnabled(false);
    timerseam::Advance(5000);
    EXPECT_TRUE(ticks.empty());
    t.SetEnabled(true);  // at 10000
    timerseam::Advance(250);
    EXPECT_EQ(ticks, (std::vector<qint64>{10100, 10200}));
}

TEST_F(TimerTest, HandlerAndChangedSettingsRestartTheCountdownSameValuesDoNot) {
    TTimer t;
    t.SetInterval(400);
    record(t);  // due at 400
    timerseam::Advance(300);
    t.SetInterval(400);  // unchanged: still due at 400
    timerseam::Advance(150);
    EXPECT_EQ(ticks, (std::vector<qint64>{400}));
    ticks.clear();
    // Storing a handler restarts the countdown even when the new one does the same: the next tick
    // moves from 800 to 850.
    record(t);  // at 450, due at 850
    timerseam::Advance(300);
    t.SetInterval(100);  // at 750, due at 850 again, then every 100
    // The clock ends at 1000. The tick at 950 proves the new interval, because 850 was due under
    // the old one too.
    timerseam::Advance(250);
    EXPECT_EQ(ticks, (std::vector<qint64>{850, 950}));
}

TEST_F(TimerTest, ExceptionFromHandlerIsShownByTheApplicationAndTicksGoOn) {
    navtest::Boxes boxes;
    TTimer t;
    t.SetInterval(100);
    t.OnTimer = [](TObject*) { throw Exception(QStringLiteral("tick failed")); };
    timerseam::Advance(250);
    // The ticks at 100 and 200 each throw, so the second box shows that the first exception did
    // not stop the timer.
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("tick failed."));
}

TEST_F(TimerTest, StartingBeyondTheLimitRaisesNotEnoughTimers) {
    TTimer running;
    record(running);
    timerseam::SetTimerLimit(1);
    TTimer t;
    try {
        // Storing the handler is what starts the timer, so the error comes out of this assignment.
        record(t);
        FAIL() << "no error";
    } catch (const EOutOfResources& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Not enough timers available"));
    }
    EXPECT_FALSE(t.Running());
    running.SetEnabled(false);
    // With a place free again, changing the interval starts the timer. It runs without a new
    // handler being stored, so the failed start has kept the old one.
    EXPECT_NO_THROW(t.SetInterval(50));
    EXPECT_TRUE(t.Running());
}

}  // namespace
