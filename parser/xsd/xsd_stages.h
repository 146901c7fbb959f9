// The stages of an XSD read, in the order the driver runs them, and which of them this
// build has. A stage whose switch is off is skipped by the driver: its heading, poll and
// progress stage still appear, its work does not. Each switch goes once its stage is in.
#pragma once

#include <optional>
#include <string_view>

namespace bv::parser {

namespace XsdStageSwitches {
inline constexpr bool kBaseClasses = true;          // pass 1: base classes and their interfaces
inline constexpr bool kSubstitutionGroups = true;   // pass 1: substitution-group classes
inline constexpr bool kPass2 = true;                // class processing
inline constexpr bool kCompaction = true;           // removing what no kept element reaches
inline constexpr bool kPostProcess = true;          // post-processing of the model
inline constexpr bool kSort = true;                 // class sort
inline constexpr bool kNaming = true;               // naming in the output language
inline constexpr bool kChecks = true;               // consistency checks
}  // namespace XsdStageSwitches

// Where a read may stop, in driver order: after pass 1, after pass 2, after compaction,
// at the end of pass 3 (names rationalised, post-processed), after the sort, after the
// naming stage, after the checks (the whole read).
enum class XsdStop { Pass1, Pass2, Compaction, Pass3, Sort, Naming, Checks };

// "pass1", "pass2", "compaction", "pass3", "sort", "naming", "checks".
std::optional<XsdStop> ParseXsdStop(std::string_view name);
std::string_view XsdStopName(XsdStop stop);
// Whether the stage a stop point ends is in this build (pass 1 and pass 3 always are).
bool XsdStageAvailable(XsdStop stop);

}  // namespace bv::parser
