/*
 * Raises progress events in jumps: after Start(10), Report(5) raises nothing, Report(6) raises 16,
 * and the next to count is 12.
 */
#include "parser/dtd/dtd_progress.h"

namespace bv::dtd {

void CProgressReporter::Start(int value) {
    m_base = value;
    m_last = 0;
    Fire(value);
}

void CProgressReporter::Report(int value) {
    if (m_last + 5 < value) {
        m_last = value;
        Fire(m_base + value);
    }
}

void CProgressReporter::Fire(int progress) {
    m_events.Raise([&](DTDParserEvents& sink) { sink.UpdateProgress(progress); });
}

}  // namespace bv::dtd
