// Unicode general categories of code points, as far as identifier rules of programming
// languages need them (C# and Java accept letters, digits and connector punctuation in
// names). From ICU's character database; a value that is no code point is in none.
#pragma once

namespace bv::text {

bool IsLetter(char32_t cp) noexcept;                // Lu, Ll, Lt, Lm, Lo
bool IsLetterNumber(char32_t cp) noexcept;          // Nl (Roman numerals and the like)
bool IsDecimalDigit(char32_t cp) noexcept;          // Nd
bool IsConnectorPunctuation(char32_t cp) noexcept;  // Pc ("_" and its kin)
bool IsCombiningMark(char32_t cp) noexcept;         // Mn, Mc
bool IsCurrencySymbol(char32_t cp) noexcept;        // Sc

}  // namespace bv::text
