// CProgressReporter: turns the stage-relative values of a Parse into absolute percentages
// for the parser's events, dropping rises of 5 or less within a stage.
#pragma once

#include "parser/dtd/dtd_parser_events.h"
#include "parser/dtd/progress_reporter.h"
#include "platform/com/events.h"

namespace bv::dtd {

class CProgressReporter final : public IProgressReporter {
public:
    explicit CProgressReporter(com::EventSource<DTDParserEvents>& events) : m_events(events) {}

    // A new stage at `value`: raised as it is.
    void Start(int value);
    // `value` relative to the stage: raised (as base + value) only when it rose by more than 5.
    void Report(int value) override;

private:
    void Fire(int progress);

    com::EventSource<DTDParserEvents>& m_events;
    int m_base = 0;
    int m_last = 0;
};

}  // namespace bv::dtd
