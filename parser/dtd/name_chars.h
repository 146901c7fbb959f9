// The character classes of XML 1.0 (second edition) Appendix B, which decide what is a
// name in a DTD.
#pragma once

namespace bv::dtd {

bool IsBaseChar(char32_t c) noexcept;
bool IsIdeographic(char32_t c) noexcept;
bool IsDigit(char32_t c) noexcept;
bool IsCombiningChar(char32_t c) noexcept;
bool IsExtender(char32_t c) noexcept;

// Letter (BaseChar or Ideographic), "_" or ":".
bool IsNameStartChar(char32_t c) noexcept;
// A name-start character, a Digit, ".", "-", a CombiningChar or an Extender.
bool IsNameChar(char32_t c) noexcept;

}  // namespace bv::dtd
