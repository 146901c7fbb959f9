/*
 * Checks how the static SchemaLogging calls become progress, log and warning events. The fixture
 * builds a ParseLog on an event source, makes it current through ActiveParseLog and attaches a
 * RecordingSink, so whatever a test calls ends up in the sink's lists. Time comes from a FakeClock
 * that tests move by hand, which makes the throttling exact to the millisecond. The last test
 * works without the fixture and nests two logs of its own.
 */
#include "parser/xsd/schema_logging.h"

#include <gtest/gtest.h>

#include "parser/xsd/tests/recording_sink.h"

namespace bv::parser {
namespace {

using testing::FakeClock;
using testing::Progress;
using testing::RecordingSink;

class SchemaLoggingTest : public ::testing::Test {
protected:
    SchemaLoggingTest() : log(events), active(log) {
        events.Attach(&sink);
        // The lambda reads clock.now at each call, so a test moves time simply by changing the
        // field.
        log.SetClock([this] { return clock.now; });
    }
    ~SchemaLoggingTest() override { events.Detach(&sink); }

    // The order of these members matters: log is built on events and active on log, and
    // destruction runs the other way, so the scope ends before its log goes.
    com::EventSource<ParserEvents> events;
    ParseLog log;
    ActiveParseLog active;
    RecordingSink sink;
    FakeClock clock;
};

TEST_F(SchemaLoggingTest, PercentageStageReportsStartAndLastStepWhenStepsComeFast) {
    SchemaLogging::StartPercentageStage("Processing Classes", 3);
    // All three steps fall within 30 ms, so the first two are throttled. The third reaches the
    // total and is reported regardless of time, as 3/3 = 1.0.
    for (int i = 1; i <= 3; ++i) {
        clock.now += 10;
        SchemaLogging::SetPercentagePosition(SchemaLogging::GetPercentagePosition() + 1);
    }
    EXPECT_EQ(sink.progress, (std::vector<Progress>{{"Processing Classes", 0.0, Percentage},
                                                    {"Processing Classes", 1.0, Percentage}}));
}

TEST_F(SchemaLoggingTest, PercentageStepAfterTheIntervalIsReported) {
    SchemaLogging::StartPercentageStage("S", 4);
    clock.now += 200;  // not more than 200 ms: throttled
    SchemaLogging::SetPercentagePosition(1);
    clock.now += 1;
    SchemaLogging::SetPercentagePosition(2);
    // The second step comes 201 ms after the start event, just past the interval, and reports 2 of
    // 4.
    ASSERT_EQ(sink.progress.size(), 2u);
    EXPECT_DOUBLE_EQ(sink.progress[1].value, 0.5);
}

TEST_F(SchemaLoggingTest, EmptyPercentageStageRaisesOneEventAndNeverDividesByZero) {
    SchemaLogging::StartPercentageStage("Empty", 0);
    EXPECT_EQ(sink.progress, (std::vector<Progress>{{"Empty", 0.0, Percentage}}));
    SchemaLogging::SetPercentagePosition(0);  // position equals total: reported, finite
    ASSERT_EQ(sink.progress.size(), 2u);
    EXPECT_DOUBLE_EQ(sink.progress[1].value, 1.0);
}

TEST_F(SchemaLoggingTest, CounterStageIsThrottledFromItsStart) {
    SchemaLogging::StartPercentageStage("P", 1);
    clock.now += 50;
    // Starting a counter stage raises no event, so the single event counted below is the one from
    // stage P.
    SchemaLogging::StartCounterStage("Finding Namespaces");
    SchemaLogging::SetCounterPosition(1);
    EXPECT_EQ(sink.progress.size(), 1u);
    // This makes 201 ms since the event of P but only 151 since the counter stage began, so the
    // interval runs from the last event. A counter reports the raw position, 7, not a fraction.
    clock.now += 151;
    SchemaLogging::SetCounterPosition(7);
    EXPECT_EQ(sink.progress.back(), (Progress{"Finding Namespaces", 7.0, Counter}));
}

TEST_F(SchemaLoggingTest, ThrottleSurvivesTheTickCounterWrappingAround) {
    // The clock starts 16 ticks before uint32_t wraps. Elapsed time has to be an unsigned
    // difference: 0x10 - 0xFFFFFFF0 gives 32, and 0x100 - 0xFFFFFFF0 gives 272.
    clock.now = 0xFFFFFFF0u;
    SchemaLogging::StartPercentageStage("W", 10);
    clock.now = 0x10u;  // 32 ms later
    SchemaLogging::SetPercentagePosition(1);
    EXPECT_EQ(sink.progress.size(), 1u);
    clock.now = 0x100u;  // 272 ms after the start
    SchemaLogging::SetPercentagePosition(2);
    EXPECT_EQ(sink.progress.size(), 2u);
}

TEST_F(SchemaLoggingTest, LogIndentsFourBlanksPerLevelOnlyWhenEnabled) {
    SchemaLogging::Log("off", 2);
    EXPECT_TRUE(sink.logs.empty());
    SchemaLogging::SetEnableLog(true);
    SchemaLogging::Log("text", 2);
    EXPECT_EQ(sink.logs, (std::vector<std::string>{"        text\r\n"}));
}

TEST_F(SchemaLoggingTest, WarningIsRaisedWithLoggingOffAndFramedWithLoggingOn) {
    SchemaLogging::LogWarning("Warning : w");
    EXPECT_TRUE(sink.logs.empty());
    EXPECT_EQ(sink.warnings, (std::vector<std::string>{"Warning : w\r\n"}));

    SchemaLogging::SetEnableLog(true);
    SchemaLogging::LogWarning("Warning : w");
    const std::string frame = std::string(80, '!') + "\r\n";
    EXPECT_EQ(sink.logs, (std::vector<std::string>{frame, "!   Warning : w\r\n", frame}));
    // The enable switch governs only the log lines; the warning event is raised both times,
    // without the frame.
    EXPECT_EQ(sink.warnings.size(), 2u);
}

TEST_F(SchemaLoggingTest, CheckCancelledHandsTheHandlersAnswerBack) {
    // The sink sets the flag on the second poll and leaves it alone on the first, so the first
    // false is the caller's own value.
    sink.cancelAtPoll = 2;
    bool cancelled = false;
    SchemaLogging::CheckCancelled(cancelled);
    EXPECT_FALSE(cancelled);
    SchemaLogging::CheckCancelled(cancelled);
    EXPECT_TRUE(cancelled);
}

TEST(SchemaLoggingScope, OutsideAParseNothingIsRaisedAndTheInnerScopeWins) {
    EXPECT_EQ(SchemaLogging::Current(), nullptr);
    bool cancelled = false;
    SchemaLogging::CheckCancelled(cancelled);  // no parser: no event, no failure
    SchemaLogging::LogWarning("nobody hears this");
    EXPECT_FALSE(cancelled);

    com::EventSource<ParserEvents> outerEvents, innerEvents;
    RecordingSink outerSink, innerSink;
    outerEvents.Attach(&outerSink);
    innerEvents.Attach(&innerSink);
    ParseLog outer(outerEvents), inner(innerEvents);
    {
        // Each scope makes its log the current one and gives the place back when it ends. A
        // warning goes to the current log alone, so "inner" never reaches the outer sink.
        ActiveParseLog a(outer);
        {
            ActiveParseLog b(inner);
            SchemaLogging::LogWarning("inner");
        }
        SchemaLogging::LogWarning("outer");
    }
    EXPECT_EQ(outerSink.warnings, (std::vector<std::string>{"outer\r\n"}));
    EXPECT_EQ(innerSink.warnings, (std::vector<std::string>{"inner\r\n"}));
    outerEvents.Detach(&outerSink);
    innerEvents.Detach(&innerSink);
}

}  // namespace
}  // namespace bv::parser
