// SchemaLogging: how every stage of the parser library reports to its caller: log lines,
// warnings, throttled progress and the cancel question. A ParseLog belongs to one Parser;
// while that Parser runs a parse, its ParseLog is the thread's current one (ActiveParseLog),
// and the procedures of the SchemaLogging namespace report through it. So each parse
// reports to the Parser it runs in, and two Parsers never hear each other's events.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "parser/xsd/parser_events.h"
#include "platform/com/events.h"

namespace bv::parser {

// A millisecond tick count; it may wrap around (elapsed time is taken modulo 2^32).
using TickClock = std::function<uint32_t()>;
// The monotonic clock in milliseconds.
uint32_t MonotonicTickCount();

class ParseLog {
public:
    static constexpr uint32_t kThrottleMs = 200;

    explicit ParseLog(com::EventSource<ParserEvents>& events) : events_(events) {}

    // Tests put a clock of their own here.
    void SetClock(TickClock clock) { clock_ = std::move(clock); }

    void SetEnableLog(bool on) { enableLog_ = on; }
    bool EnableLog() const { return enableLog_; }

    void Log(const std::string& text, int32_t level);
    void LogWarning(const std::string& text);
    void StartPercentageStage(const std::string& name, int32_t total);
    int32_t GetPercentagePosition() const { return percentagePosition_; }
    void SetPercentagePosition(int32_t position);
    void StartCounterStage(const std::string& name);
    int32_t GetCounterPosition() const { return counterPosition_; }
    void SetCounterPosition(int32_t count);
    void CheckCancelled(bool& cancelled);

private:
    uint32_t Now() const { return clock_ ? clock_() : MonotonicTickCount(); }
    bool Due() const { return static_cast<uint32_t>(Now() - lastTick_) > kThrottleMs; }
    void RaiseProgress(double progress, CounterType type);

    com::EventSource<ParserEvents>& events_;
    TickClock clock_;
    bool enableLog_ = false;
    std::string stage_;
    int32_t percentageTotal_ = 0;
    int32_t percentagePosition_ = 0;
    int32_t counterPosition_ = 0;
    uint32_t lastTick_ = 0;
};

// Makes `log` the thread's current ParseLog for its lifetime; the previous one comes back
// afterwards (a parse started from inside an event handler reports to its own Parser).
class ActiveParseLog {
public:
    explicit ActiveParseLog(ParseLog& log);
    ~ActiveParseLog();
    ActiveParseLog(const ActiveParseLog&) = delete;
    ActiveParseLog& operator=(const ActiveParseLog&) = delete;

private:
    ParseLog* previous_;
};

// The reporting procedures the stages call. Outside a parse (no current ParseLog) they do
// nothing and CheckCancelled leaves the flag alone, so a stage can be run on its own in a test.
namespace SchemaLogging {
ParseLog* Current();
void SetEnableLog(bool on);
void Log(const std::string& text, int32_t level = 0);
void LogWarning(const std::string& text);
void StartPercentageStage(const std::string& name, int32_t total);
int32_t GetPercentagePosition();
void SetPercentagePosition(int32_t position);
void StartCounterStage(const std::string& name);
int32_t GetCounterPosition();
void SetCounterPosition(int32_t count);
void CheckCancelled(bool& cancelled);
}  // namespace SchemaLogging

}  // namespace bv::parser
