// GUIDs: random (version 4), written as the system writes them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace bv::os {

using Guid = std::array<uint8_t, 16>;

// A new random GUID (RFC 4122 version 4) from the system's random source.
Guid NewGuid();
// The 38-character upper-case form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"; the first
// three groups are the little-endian fields, as the system stores them.
std::string GuidToString(const Guid& g);
// GuidToString(NewGuid()).
std::string NewGuidString();

}  // namespace bv::os
