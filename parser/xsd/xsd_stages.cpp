/*
 * Translates stop points to and from their names through one table, and tells from the
 * compile-time switches whether the stage behind a stop point is built in.
 */
#include "parser/xsd/xsd_stages.h"

#include <array>
#include <utility>

namespace bv::parser {

namespace {
// A new stop point needs a row here, and the array size raised with it; without one its name comes
// back empty.
constexpr std::array<std::pair<std::string_view, XsdStop>, 7> kStops = {{
    {"pass1", XsdStop::Pass1},
    {"pass2", XsdStop::Pass2},
    {"compaction", XsdStop::Compaction},
    {"pass3", XsdStop::Pass3},
    {"sort", XsdStop::Sort},
    {"naming", XsdStop::Naming},
    {"checks", XsdStop::Checks},
}};
}  // namespace

// The match is exact, case included: "Pass1" gives nullopt.
std::optional<XsdStop> ParseXsdStop(std::string_view name) {
    for (const auto& [n, s] : kStops)
        if (n == name) return s;
    return std::nullopt;
}

std::string_view XsdStopName(XsdStop stop) {
    for (const auto& [n, s] : kStops)
        if (s == stop) return n;
    return {};
}

bool XsdStageAvailable(XsdStop stop) {
    namespace S = XsdStageSwitches;
    switch (stop) {
    // Pass 1 has two switches and counts as available only when both are on.
    case XsdStop::Pass1: return S::kBaseClasses && S::kSubstitutionGroups;
    case XsdStop::Pass2: return S::kPass2;
    case XsdStop::Compaction: return S::kCompaction;
    case XsdStop::Pass3: return S::kPostProcess;
    case XsdStop::Sort: return S::kSort;
    case XsdStop::Naming: return S::kNaming;
    case XsdStop::Checks: return S::kChecks;
    }
    return false;
}

}  // namespace bv::parser
