/*
 * Carries the reports of a running parse to the sinks on its event source, holding back progress
 * that comes too soon after the last report. The free procedures forward to the ParseLog that
 * tCurrent names on the calling thread; when it is null they do nothing or return 0.
 * ActiveParseLog sets that pointer and puts the old one back, so its objects must nest like scopes
 * on the thread that parses. A stage has to be started before its position is set, because the
 * start stores the name and total that later reports use.
 */
#include "parser/xsd/schema_logging.h"

#include <chrono>

namespace bv::parser {

namespace {
thread_local ParseLog* tCurrent = nullptr;
const std::string kCrLf = "\r\n";
}  // namespace

uint32_t MonotonicTickCount() {
    using namespace std::chrono;
    // The cast keeps the low 32 bits. Due subtracts in uint32_t too, so a wrap does no harm: 0x10
    // - 0xFFFFFF00 is 272 ms.
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void ParseLog::Log(const std::string& text, int32_t level) {
    if (!enableLog_) return;
    // A negative level counts as 0, since the cast would turn it into a huge length. Level 2
    // indents by 8 spaces.
    std::string line(static_cast<std::size_t>(level > 0 ? level : 0) * 4, ' ');
    line += text;
    line += kCrLf;
    events_.Raise([&](ParserEvents& s) { s.log(line); });
}

void ParseLog::LogWarning(const std::string& text) {
    const std::string frame(80, '!');
    Log(frame, 0);
    Log("!   " + text, 0);
    Log(frame, 0);
    const std::string warning = text + kCrLf;
    // Raised even with the log switched off, which silences only the framed lines above.
    events_.Raise([&](ParserEvents& s) { s.LogWarning(warning); });
}

void ParseLog::RaiseProgress(double progress, CounterType type) {
    events_.Raise([&](ParserEvents& s) { s.UpdateProgress(stage_, progress, type); });
    // Read after the handlers return, so their own running time does not use up the throttle
    // interval.
    lastTick_ = Now();
}

void ParseLog::StartPercentageStage(const std::string& name, int32_t total) {
    percentageTotal_ = total;
    stage_ = name;
    percentagePosition_ = 0;
    RaiseProgress(0.0, Percentage);
}

void ParseLog::SetPercentagePosition(int32_t position) {
    percentagePosition_ = position;
    // The final position passes the throttle, so a stage that reaches its total ends on 1.0.
    if (!Due() && position != percentageTotal_) return;
    // A stage of total 0 reports its start only; no step can divide by it.
    const double progress = percentageTotal_ == 0 ? 1.0 : static_cast<double>(position) / percentageTotal_;
    RaiseProgress(progress, Percentage);
}

void ParseLog::StartCounterStage(const std::string& name) {
    counterPosition_ = 0;
    stage_ = name;
    if (Due()) RaiseProgress(0.0, Counter);
}

void ParseLog::SetCounterPosition(int32_t count) {
    counterPosition_ = count;
    if (Due()) RaiseProgress(static_cast<double>(count), Counter);
}

void ParseLog::CheckCancelled(bool& cancelled) {
    events_.Raise([&](ParserEvents& s) { s.OnCheckForCancelled(cancelled); });
}

ActiveParseLog::ActiveParseLog(ParseLog& log) : previous_(tCurrent) { tCurrent = &log; }
ActiveParseLog::~ActiveParseLog() { tCurrent = previous_; }

namespace SchemaLogging {
ParseLog* Current() { return tCurrent; }
void SetEnableLog(bool on) { if (tCurrent) tCurrent->SetEnableLog(on); }
void Log(const std::string& text, int32_t level) { if (tCurrent) tCurrent->Log(text, level); }
void LogWarning(const std::string& text) { if (tCurrent) tCurrent->LogWarning(text); }
void StartPercentageStage(const std::string& name, int32_t total) {
    if (tCurrent) tCurrent->StartPercentageStage(name, total);
}
int32_t GetPercentagePosition() { return tCurrent ? tCurrent->GetPercentagePosition() : 0; }
void SetPercentagePosition(int32_t position) { if (tCurrent) tCurrent->SetPercentagePosition(position); }
void StartCounterStage(const std::string& name) { if (tCurrent) tCurrent->StartCounterStage(name); }
int32_t GetCounterPosition() { return tCurrent ? tCurrent->GetCounterPosition() : 0; }
void SetCounterPosition(int32_t count) { if (tCurrent) tCurrent->SetCounterPosition(count); }
void CheckCancelled(bool& cancelled) { if (tCurrent) tCurrent->CheckCancelled(cancelled); }
}  // namespace SchemaLogging

}  // namespace bv::parser
