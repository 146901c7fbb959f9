// The letters that tell duplicate names apart, and the machine setting that decides
// whether the first duplicate number already gets a letter.
#pragma once

#include <cstdint>
#include <string>

namespace bv::parser {

// The suffix for duplicate number n (0, 1, 2, ...): with the offset off, "" for 0, then
// "A" to "Z", "[", "BB", ...; with it on the same sequence starts at 0 with "A". Past the
// two-letter range (k = n - 1, or n, above 676) the answer is "". A negative n gives "".
std::string DuplicateSuffix(int32_t n, bool alwaysUseNameOffset);

// True when the machine-wide value AlwaysUseNameOffset exists (its data is never read).
// Read at the first call in the process and kept; any failure of the read means false.
bool LoadAlwaysUseNameOffset();

// DuplicateSuffix with the machine setting.
std::string GetDuplicateSuffix(int32_t n);

// What a caller puts between a name and its suffix for duplicate number n: the letters of
// GetDuplicateSuffix, or, once they have run out (n above 677), the decimal number n, so
// that a caller trying n = 0, 1, 2, ... always meets new candidates.
std::string DuplicateSuffixOrNumber(int32_t n);

}  // namespace bv::parser
