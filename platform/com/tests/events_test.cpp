// EventSource: raised in attach order; sinks may detach during a raise.
#include <gtest/gtest.h>

#include <string>

#include "platform/com/events.h"

namespace bv::com {
namespace {

class ProgressEvents {
public:
    virtual ~ProgressEvents() = default;
    virtual void OnProgress(int step) = 0;
};

class Worker {
public:
    EventSource<ProgressEvents> Events;
    void Run(int steps) {
        for (int i = 1; i <= steps; ++i) Events.Raise([i](ProgressEvents& s) { s.OnProgress(i); });
    }
};

struct Recorder : ProgressEvents {
    std::string name;
    std::string* log;
    Worker* worker = nullptr;
    Recorder* detachOnFirst = nullptr;  // detaches this sink (maybe itself) at step 1
    Recorder* attachOnFirst = nullptr;
    Recorder(std::string n, std::string* l) : name(std::move(n)), log(l) {}
    void OnProgress(int step) override {
        *log += name + std::to_string(step) + " ";
        if (step == 1 && detachOnFirst) worker->Events.Detach(detachOnFirst);
        if (step == 1 && attachOnFirst) worker->Events.Attach(attachOnFirst);
    }
};

TEST(EventSource, AttachOrderAndDetachDuringRaise) {
    std::string log;
    Worker w;
    Recorder a("a", &log), b("b", &log), c("c", &log), d("d", &log);
    for (Recorder* r : {&a, &b, &c}) {
        r->worker = &w;
        w.Events.Attach(r);
    }
    w.Events.Attach(&a);     // a second attach does not raise it twice
    a.detachOnFirst = &b;    // b is detached before its turn
    c.detachOnFirst = &c;    // c detaches itself
    c.attachOnFirst = &d;    // d hears only the later events
    w.Run(2);
    EXPECT_EQ(log, "a1 c1 a2 d2 ");
    w.Events.Detach(&a);
    w.Events.Detach(&d);
    EXPECT_FALSE(w.Events.HasSinks());
}

}  // namespace
}  // namespace bv::com
