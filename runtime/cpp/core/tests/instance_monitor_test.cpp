/*
 * Checks the per-class instance counters by comparing the whole text of DumpState with an expected
 * string, and checks how Trace cuts formatted text into pieces for a sink. The counters and the
 * sink are shared state behind static and free functions, so the fixtures reset them around their
 * tests. Counting, tracing and the report at unload are tested only when BVXML_DEBUG is defined;
 * otherwise one test shows that the monitor base adds no storage.
 */
#include "bvxmllib5/instance_monitor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "bvxmllib5/bv_debug.h"
#include "runtime/cpp/base/functions.h"

namespace BvXmlLib5 {
namespace {

struct Widget : CInstanceMonitor {
    Widget() : CInstanceMonitor(BV_T("Widget")) {}
};
struct Gadget : CInstanceMonitor {
    Gadget() : CInstanceMonitor(BV_T("Gadget")) {}
};
// Its name differs from that of Widget in case alone, so a lookup that ignored case would merge
// the two counters.
struct LowerWidget : CInstanceMonitor {
    LowerWidget() : CInstanceMonitor(BV_T("widget")) {}
};

#if defined(BVXML_DEBUG)

const BvString kHeading =
    BV_T("Instances of classes still in existance/Total Number of instances created\n");

// Each test starts from an empty list (no monitored object exists between tests).
class InstanceMonitorTest : public ::testing::Test {
protected:
    void SetUp() override { CInstanceMonitor::Cleanup(); }
    void TearDown() override { CInstanceMonitor::Cleanup(); }
};

TEST_F(InstanceMonitorTest, LiveAndTotalCountsAndMarker) {
    {
        auto a = std::make_unique<Widget>();
        Widget b, c;
        // Three constructed and one destroyed gives 2/3. The arrow marks a class that still has
        // live objects, so it disappears at 0/3 while the line itself stays.
        a.reset();
        EXPECT_EQ(CInstanceMonitor::DumpState(), kHeading + BV_T("--> Widget = 2/3"));
    }
    EXPECT_EQ(CInstanceMonitor::DumpState(), kHeading + BV_T("    Widget = 0/3"));
}

TEST_F(InstanceMonitorTest, ClassesInOrderOfFirstConstructionAndCaseSensitive) {
    Gadget g;
    { Widget w; }
    Gadget g2;
    LowerWidget lw;
    EXPECT_EQ(CInstanceMonitor::DumpState(),
              kHeading + BV_T("--> Gadget = 2/2\n    Widget = 0/1\n--> widget = 1/1"));
}

TEST_F(InstanceMonitorTest, CopyCountsAssignmentDoesNot) {
    Widget a;
    Gadget g;
    {
        Widget copy(a);
        EXPECT_EQ(CInstanceMonitor::DumpState(), kHeading + BV_T("--> Widget = 2/2\n--> Gadget = 1/1"));
        // The casts reach the assignment of the monitor base, since Widget and Gadget cannot be
        // assigned to each other. If the class identity were assigned too, destroying the copy
        // would lower the Gadget count instead of giving Widget = 1/2.
        static_cast<CInstanceMonitor&>(copy) = static_cast<const CInstanceMonitor&>(g);
        EXPECT_EQ(CInstanceMonitor::DumpState(), kHeading + BV_T("--> Widget = 2/2\n--> Gadget = 1/1"));
    }
    EXPECT_EQ(CInstanceMonitor::DumpState(), kHeading + BV_T("--> Widget = 1/2\n--> Gadget = 1/1"));
}

TEST_F(InstanceMonitorTest, EmptyReportIsTheHeading) {
    EXPECT_EQ(CInstanceMonitor::DumpState(), kHeading);
}

struct SinkRecord {
    std::vector<BvString> pieces;
    // Static because the sink is a plain function pointer; the record comes back through the
    // context argument.
    static void Receive(const BvChar* text, std::size_t length, void* context) {
        static_cast<SinkRecord*>(context)->pieces.emplace_back(text, length);
    }
};

class TraceTest : public ::testing::Test {
protected:
    void SetUp() override { SetTraceSink(&SinkRecord::Receive, &record); }
    // Unsets the sink before the record is destroyed, as the sink would otherwise keep a dangling
    // pointer.
    void TearDown() override { SetTraceSink(nullptr, nullptr); }
    SinkRecord record;
};

TEST_F(TraceTest, SendsPiecesOfAtMost128Characters) {
    BvString text(200, BvChar('t'));
    Trace(BV_T("%s"), text.c_str());
    ASSERT_EQ(record.pieces.size(), 2u);
    EXPECT_EQ(record.pieces[0].size(), 128u);
    EXPECT_EQ(record.pieces[1].size(), 72u);
    EXPECT_EQ(record.pieces[0] + record.pieces[1], text);
}

TEST_F(TraceTest, TextThatDoesNotFitTheBufferIsNotSent) {
    // One character less than the buffer is the longest text that is sent, and the terminator
    // takes the last place. The expected number of pieces is the length divided by 128, rounded
    // up.
    BvString fits(TRACE_BUFFER_LEN - 1, BvChar('a'));
    Trace(BV_T("%s"), fits.c_str());
    EXPECT_EQ(record.pieces.size(), (fits.size() + 127) / 128);
    record.pieces.clear();
    BvString tooLong(TRACE_BUFFER_LEN, BvChar('a'));
    Trace(BV_T("%s"), tooLong.c_str());
    EXPECT_TRUE(record.pieces.empty());
}

// The library reports at unload what is still alive, on stderr unless a sink is set.
TEST(InstanceMonitorUnload, ReportsLiveObjectsWhenTheLibraryUnloads) {
    // EXPECT_EXIT runs the block in a child process, so std::exit and the report that follows it
    // do not end the test run.
    EXPECT_EXIT(
        {
            CInstanceMonitor::Cleanup();
            static Widget* kept = new Widget;  // still reachable at exit, so not a leak
            (void)kept;
            { Gadget gone; }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0),
        "Dumping Class instances\nInstances of classes still in existance/Total Number of instances "
        "created\n--> Widget = 1/1\n    Gadget = 0/1\n");
}

#else

TEST(InstanceMonitorRelease, IsAnEmptyShell) {
    // An empty struct has size 1 in C++, so any data field in the base would make this fail.
    static_assert(sizeof(Widget) == 1, "the release monitor has no field");
    Widget w;
    Widget copy(w);
    copy = w;
    SUCCEED();
}

#endif

}  // namespace
}  // namespace BvXmlLib5
