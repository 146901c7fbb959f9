// The machine setting AlwaysUseNameOffset: HKEY_LOCAL_MACHINE
// "SOFTWARE\Brevant Technologies\BSW5", value "AlwaysUseNameOffset".
#pragma once

namespace bv::parser {

inline constexpr const char* kNameOffsetSection = "SOFTWARE\\Brevant Technologies\\BSW5";
inline constexpr const char* kNameOffsetValue = "AlwaysUseNameOffset";

// Reads the registry now: true when the value exists, whatever its type and data. A missing
// key or value, a denied access or any other failure gives false.
bool ReadAlwaysUseNameOffset() noexcept;

}  // namespace bv::parser
