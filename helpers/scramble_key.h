// The key of scrambled template files: an 80-byte table and a one-byte mask. Scrambling
// only keeps shipped templates from being plain text; it protects nothing, since the key
// ships with the library. A build-specific key may be set under the product's machine key
// (HKEY_LOCAL_MACHINE "SOFTWARE\Brevant Technologies\BSW5"): the REG_BINARY value
// "TemplateScrambleTable" (exactly 80 bytes) and the REG_DWORD value "TemplateScrambleMask"
// (0 to 255) replace the built-in table and mask; files scrambled with one key read
// back only with the same key.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace bv::helpers {

// The product's machine key (below HKEY_LOCAL_MACHINE) and the two value names.
inline constexpr const char* kProductMachineKey = "SOFTWARE\\Brevant Technologies\\BSW5";
inline constexpr const char* kScrambleTableValue = "TemplateScrambleTable";
inline constexpr const char* kScrambleMaskValue = "TemplateScrambleMask";

struct ScrambleKey {
    std::array<uint8_t, 80> table{};
    uint8_t mask = 0;
};

// The table and mask this library ships with.
const ScrambleKey& BuiltInScrambleKey() noexcept;

// The key in force: the registry's values where they are set, else the built-in ones.
// A value of the wrong type or size is an error (ComError naming the value), not ignored.
ScrambleKey CurrentScrambleKey();

// Scrambles or unscrambles `bytes` in place (the same operation both ways): byte i becomes
// byte i XOR table[(n + i) mod 80] XOR mask, n being the length of the whole buffer.
void Scramble(std::span<uint8_t> bytes, const ScrambleKey& key) noexcept;

}  // namespace bv::helpers
