// A fake event sink that records every event of a parse, and a clock the test moves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "parser/xsd/parser_events.h"

namespace bv::parser::testing {

struct Progress {
    std::string stage;
    double value;
    CounterType type;
    bool operator==(const Progress&) const = default;
};

class RecordingSink : public ParserEvents {
public:
    std::vector<Progress> progress;
    std::vector<std::string> logs;
    std::vector<std::string> warnings;
    int polls = 0;
    int cancelAtPoll = 0;  // 1-based poll that answers "cancelled"; 0 never

    void UpdateProgress(const std::string& stage, double value, CounterType type) override {
        progress.push_back({stage, value, type});
    }
    void log(const std::string& text) override { logs.push_back(text); }
    void LogWarning(const std::string& text) override { warnings.push_back(text); }
    void OnCheckForCancelled(bool& cancelled) override {
        ++polls;
        if (cancelAtPoll != 0 && polls == cancelAtPoll) cancelled = true;
    }
};

struct FakeClock {
    uint32_t now = 1000;
    uint32_t operator()() const { return now; }
};

}  // namespace bv::parser::testing
