// Byte <-> text conversions as the system's "ANSI" code page did. The ANSI code page is
// Windows-1252; text files the system read and wrote as ANSI are UTF-8 on Linux, so these
// are for the places that convert bytes explicitly. Other single-byte code pages go
// through iconv.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace bv::text {

// Windows-1252, as Windows converts it: 0x80-0x9F are the typographic characters (0x80 is
// the euro sign); the five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) map to the C1 controls of the same value and back, so every byte round-trips.
char32_t Cp1252ToCodePoint(uint8_t byte) noexcept;
// The byte for a code point; -1 when the code page has none.
int CodePointToCp1252(char32_t cp) noexcept;

std::string Cp1252ToUtf8(std::string_view bytes);
// Unmappable characters (and malformed UTF-8 bytes) become '?'; `lossless`, when given,
// tells whether there was none.
std::string Utf8ToCp1252(std::string_view text, bool* lossless = nullptr);
// Strict form: false (and `out` unspecified) at the first unmappable character.
bool TryUtf8ToCp1252(std::string_view text, std::string& out);

// As Windows converts to its ANSI code page without flags: a character that Windows-1252
// lacks becomes its best-fit character (Ā and ą are A and a, Ł is L, fullwidth Ａ is A, the
// hyphen U+2010 is "-") or '?' when it has none. `exact`, when given, tells whether every
// character had its own byte.
std::string Utf8ToCp1252BestFit(std::string_view text, bool* exact = nullptr);
// The byte, or the best-fit byte, for a code point; -1 when there is neither.
int BestFitCp1252(char32_t cp) noexcept;

// The iconv name of a Windows code page number (1252 -> "WINDOWS-1252", 28591 ->
// "ISO-8859-1", 437 -> "CP437", 65001 -> "UTF-8", ...).
std::string CodePageName(int codePage);

// Converts bytes in `charset` (an iconv name, e.g. "WINDOWS-1251", "ISO-8859-2") to UTF-8.
// Malformed or unmappable input becomes U+FFFD. False when iconv does not know the charset.
bool BytesToUtf8(std::string_view bytes, const std::string& charset, std::string& out);
// Converts UTF-8 text to `charset`. Unmappable characters (and malformed UTF-8 bytes)
// become '?' in the target's form when `replace`, else
// the call answers false. False too when iconv does not know the charset.
bool Utf8ToBytes(std::string_view text, const std::string& charset, std::string& out,
                 bool replace = true);

}  // namespace bv::text
