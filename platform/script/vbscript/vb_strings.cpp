// The string functions: Left, Mid, InStr, Replace, Split, Join, Chr, Hex, Filter, ...
// Positions count characters from 1; a Null string gives Null where VBScript documents
// it, a bad position or count raises 5.
#include <algorithm>
#include <vector>

#include "platform/script/vbscript/vb_library.h"
#include "platform/text/case_fold.h"
#include "platform/text/code_page.h"
#include "platform/text/utf8.h"

namespace bv::script::vbs::lib {

namespace {

// Implements the string functions that scripts call, as plain functions listed in one table that
// StringBuiltins hands out. A call converts its arguments through Str, Count and Start, raises
// errors for bad ones, and wraps the result in a new Variant; nothing is kept between calls. Text
// is UTF-8, so work on characters goes through the text library, while trims and binary matches
// can work on bytes. Replace and Split drive a Finder from left to right, and Hex and Oct, the
// three trims, and Chr and String share helpers.
std::string Str(const Variant& v) { return com::CStr(Val(v)); }
bool IsNull(const Variant& v) { return Val(v).IsNull(); }
// A length or count argument: 5 below zero.
size_t Count(Args a, size_t i) {
    const int32_t n = com::CLng(Val(a[i]));
    // The check must come before the cast: -1 as a size_t would turn into a huge length.
    if (n < 0) BadArgument();
    return static_cast<size_t>(n);
}
// A 1-based start position: 5 below one.
size_t Start(const Variant& v) {
    const int32_t n = com::CLng(Val(v));
    if (n < 1) BadArgument();
    return static_cast<size_t>(n);
}

Variant FnLeft(Runtime&, Args a) {
    // The Null test comes first, so Left(Null, -1) gives Null and not error 5. Right and Mid keep
    // the same order.
    if (IsNull(a[0])) return Variant::Null();
    const size_t n = Count(a, 1);
    return Variant(text::Left(Str(a[0]), n));
}
Variant FnRight(Runtime&, Args a) {
    if (IsNull(a[0])) return Variant::Null();
    const size_t n = Count(a, 1);
    return Variant(text::Right(Str(a[0]), n));
}
Variant FnMid(Runtime&, Args a) {
    if (IsNull(a[0])) return Variant::Null();
    const size_t start = Start(a[1]);
    // Without a length, npos asks for the rest of the string. A length that is given goes through
    // Count, so a negative one raises 5.
    const size_t n = Given(a, 2) ? Count(a, 2) : text::npos;
    return Variant(text::Mid(Str(a[0]), start, n));
}

// InStr([start, ]string1, string2[, compare]): the start is there when three or more
// arguments are.
Variant FnInStr(Runtime&, Args a) {
    // i is the index of string1; string2 follows at i + 1 and compare at i + 2. With three
    // arguments the first is taken as the start, so a compare mode can only be passed together
    // with a start.
    size_t start = 1, i = 0;
    if (a.size() >= 3) {
        if (IsNull(a[0])) com::ThrowVbError(com::vb::InvalidUseOfNull);
        start = Start(a[0]);
        i = 1;
    } else if (a.size() < 2) {
        com::ThrowVbError(com::vb::WrongNumberOfArguments);
    }
    const bool text = TextCompareArg(a, i + 2);
    // Tested only after the start and compare arguments have been read, so a start of 0 raises 5
    // even when a string is Null.
    if (IsNull(a[i]) || IsNull(a[i + 1])) return Variant::Null();
    return Variant(static_cast<int32_t>(text::InStr(Str(a[i]), Str(a[i + 1]), start, text)));
}
Variant FnInStrRev(Runtime&, Args a) {
    const int32_t start = IntArg(a, 2, -1);
    // -1 is the default and means searching from the end, passed on as npos below. Zero and
    // anything under -1 are no positions.
    if (start == 0 || start < -1) BadArgument();
    const bool text = TextCompareArg(a, 3);
    if (IsNull(a[0]) || IsNull(a[1])) return Variant::Null();
    const size_t s = start == -1 ? text::npos : static_cast<size_t>(start);
    return Variant(static_cast<int32_t>(text::InStrRev(Str(a[0]), Str(a[1]), s, text)));
}

// The places of `find` in `s`, left to right and not overlapping, as byte ranges of `s`;
// with text compare, case folded character by character. Linear in the text: Split and
// Replace walk long strings once.
class Finder {
public:
    // Keeps references to both strings, so they must outlive the Finder; callers hold them in
    // locals. `find` must not be empty: an empty match would not move the caller forward, and both
    // callers return early for it.
    Finder(const std::string& s, const std::string& find, bool textMode) : s_(s), find_(find), text_(textMode) {
        if (!text_) return;
        // DecodeUtf8 advances pos, so each folded character is stored beside the byte where it
        // began. For "aÉb" the offsets are 0, 1 and 3, with the size 4 added after the loop.
        for (size_t pos = 0; pos < s.size();) {
            offsets_.push_back(pos);
            folded_.push_back(text::FoldCase(text::DecodeUtf8(s, pos)));
        }
        // One entry more than there are characters, so that a match at the very end still finds
        // its end offset in Next.
        offsets_.push_back(s.size());
        for (size_t pos = 0; pos < find.size();) needle_.push_back(text::FoldCase(text::DecodeUtf8(find, pos)));
    }
    // The next place at or after byte `from`: [begin, end); false when there is none.
    bool Next(size_t from, size_t& begin, size_t& end) {
        if (!text_) {
            // A byte search is enough here: in well-formed UTF-8 a whole character cannot match in
            // the middle of another.
            begin = s_.find(find_, from);
            if (begin == std::string::npos) return false;
            end = begin + find_.size();
            return true;
        }
        while (index_ < folded_.size() && offsets_[index_] < from) ++index_;
        // Matching runs over folded characters, and the offsets turn the result back into bytes of
        // the unfolded text. Finding "é" in "aÉb" hits index 1 and gives the range [1, 3).
        auto it = std::search(folded_.begin() + static_cast<std::ptrdiff_t>(index_), folded_.end(), needle_.begin(), needle_.end());
        if (it == folded_.end()) return false;
        const size_t i = static_cast<size_t>(it - folded_.begin());
        begin = offsets_[i];
        end = offsets_[i + needle_.size()];
        // The index only moves forward, which keeps the whole walk from rescanning. `from` must
        // therefore not go back between calls; callers pass the previous end.
        index_ = i + needle_.size();
        return true;
    }

private:
    const std::string& s_;
    const std::string& find_;
    bool text_;
    std::u32string folded_, needle_;
    std::vector<size_t> offsets_;
    size_t index_ = 0;
};

// Replace(expression, find, replacewith[, start[, count[, compare]]]): the result begins
// at `start`, as documented.
Variant FnReplace(Runtime&, Args a) {
    // Unlike Left or Mid, Replace raises an error for Null in any of its three required arguments.
    for (size_t i = 0; i < 3; ++i)
        if (IsNull(a[i])) com::ThrowVbError(com::vb::InvalidUseOfNull);
    const size_t start = Given(a, 3) ? Start(a[3]) : 1;
    const int32_t count = IntArg(a, 4, -1);
    if (count < -1) BadArgument();
    const bool textMode = TextCompareArg(a, 5);
    const std::string all = Str(a[0]);
    // What lies before `start` is dropped from the result, not just left unsearched:
    // Replace("aXbXc", "X", "-", 3) works on "bXc" and gives "b-c".
    const std::string s(text::Mid(all, start));
    const std::string find = Str(a[1]), with = Str(a[2]);
    if (find.empty() || count == 0) return Variant(s);
    Finder finder(s, find, textMode);
    std::string out;
    out.reserve(s.size());
    size_t pos = 0, b, e;
    // The count is tested before Next, so no search is made once enough places are replaced; -1
    // sets no limit. Each round copies the gap before the match, then the replacement. Searching
    // goes on in `s` after the match, so inserted text is never searched again.
    for (int32_t done = 0; (count < 0 || done < count) && finder.Next(pos, b, e); ++done) {
        out.append(s, pos, b - pos).append(with);
        pos = e;
    }
    out.append(s, pos, std::string::npos);
    return Variant(std::move(out));
}

Variant FnSplit(Runtime&, Args a) {
    if (IsNull(a[0])) com::ThrowVbError(com::vb::InvalidUseOfNull);
    const std::string s = Str(a[0]);
    const std::string delim = Given(a, 1) ? Str(a[1]) : std::string(" ");
    const int32_t count = IntArg(a, 2, -1);
    if (count < -1) BadArgument();
    const bool textMode = TextCompareArg(a, 3);
    com::VariantArray parts;
    // An empty text gives an array with no elements, not one holding an empty string. A count of 0
    // does the same.
    if (s.empty() || count == 0) return Variant(std::move(parts));
    if (delim.empty()) {
        parts.push_back(Variant(s));
        return Variant(std::move(parts));
    }
    Finder finder(s, delim, textMode);
    size_t pos = 0, b, e;
    // Stops one short of count, since the remainder becomes the last element: Split("a,b,c", ",",
    // 2) gives "a" and "b,c". With a count of 1 nothing is cut.
    while ((count < 0 || static_cast<int32_t>(parts.size()) < count - 1) && finder.Next(pos, b, e)) {
        parts.push_back(Variant(s.substr(pos, b - pos)));
        pos = e;
    }
    // Runs even when nothing is left, so "a," gives "a" and an empty string.
    parts.push_back(Variant(s.substr(pos)));
    return Variant(std::move(parts));
}

Variant FnJoin(Runtime&, Args a) {
    const Variant list = Val(a[0]);
    if (!list.IsArray()) com::ThrowVbError(com::vb::TypeMismatch);
    const std::string delim = Given(a, 1) ? Str(a[1]) : std::string(" ");
    std::string out;
    bool first = true;
    const size_t n = list.ArrayCount();
    // Only arrays whose elements are Variants are accepted; other element types raise a type
    // mismatch. The pointer looks into `list`, which lives until the function returns.
    const com::VariantArray* items = list.vt() == (com::VT_ARRAY | com::VT_VARIANT) ? &list.arrayVal() : nullptr;
    if (!items) com::ThrowVbError(com::vb::TypeMismatch);
    for (size_t i = 0; i < n; ++i) {
        if (!first) out += delim;
        first = false;
        const Variant v = Val((*items)[i]);
        if (v.IsNull()) com::ThrowVbError(com::vb::TypeMismatch);
        out += com::CStr(v);
    }
    return Variant(std::move(out));
}

Variant FnUCase(Runtime&, Args a) { return IsNull(a[0]) ? Variant::Null() : Variant(text::UCase(Str(a[0]))); }
Variant FnLCase(Runtime&, Args a) { return IsNull(a[0]) ? Variant::Null() : Variant(text::LCase(Str(a[0]))); }

// VBScript's trims remove blanks only (not tabs or line ends).
Variant Trimmed(const Variant& v, bool left, bool right) {
    if (IsNull(v)) return Variant::Null();
    const std::string s = Str(v);
    // Comparing bytes is enough, as a blank's byte does not occur inside a longer UTF-8 sequence.
    // For text that is all blanks, b reaches e, the second loop has nothing to do, and the result
    // is empty.
    size_t b = 0, e = s.size();
    if (left)
        while (b < e && s[b] == ' ') ++b;
    if (right)
        while (e > b && s[e - 1] == ' ') --e;
    return Variant(s.substr(b, e - b));
}
Variant FnTrim(Runtime&, Args a) { return Trimmed(a[0], true, true); }
Variant FnLTrim(Runtime&, Args a) { return Trimmed(a[0], true, false); }
Variant FnRTrim(Runtime&, Args a) { return Trimmed(a[0], false, true); }

Variant FnSpace(Runtime&, Args a) {
    if (IsNull(a[0])) com::ThrowVbError(com::vb::InvalidUseOfNull);
    return Variant(std::string(Count(a, 0), ' '));
}

std::string ChrOf(int32_t code) {
    if (code < 0 || code > 255) BadArgument();
    // The code is a Windows-1252 byte and the result is UTF-8, so one character may take several
    // bytes: 128 gives "€", which takes three.
    return text::Cp1252ToUtf8(std::string(1, static_cast<char>(code)));
}
std::string ChrWOf(int32_t code) {
    if (code < -32768 || code > 65535) BadArgument();
    // Negative codes are the signed 16-bit form that AscW returns: -223 becomes 65313, the
    // fullwidth A.
    if (code < 0) code += 65536;
    std::u16string u(1, static_cast<char16_t>(code));
    return text::Utf16ToUtf8(u);
}

// String(number, character): the character as a code or the first of a text.
Variant FnString(Runtime&, Args a) {
    if (IsNull(a[0])) com::ThrowVbError(com::vb::InvalidUseOfNull);
    const size_t n = Count(a, 0);
    const Variant c = Val(a[1]);
    if (c.IsNull()) return Variant::Null();
    std::string unit;
    if (c.IsString()) {
        if (c.strVal().empty()) BadArgument();
        // Takes the first character, not the first byte. The unit can thus be several bytes long,
        // which is why the result is built by appending it n times.
        unit = std::string(text::Utf8Substr(c.strVal(), 0, 1));
    } else {
        // Only the low byte counts, so ChrOf's range check cannot fail here: 321 is 256 + 65 and
        // gives "A".
        unit = ChrOf(com::CLng(c) & 0xFF);
    }
    std::string out;
    out.reserve(unit.size() * n);
    for (size_t i = 0; i < n; ++i) out += unit;
    return Variant(std::move(out));
}

Variant FnStrComp(Runtime&, Args a) {
    const bool text = TextCompareArg(a, 2);
    if (IsNull(a[0]) || IsNull(a[1])) return Variant::Null();
    // Both sides are passed on as strings, so numbers are compared by their text and not by value.
    return Variant(static_cast<int16_t>(com::CompareValues(Variant(Str(a[0])), Variant(Str(a[1])), text)));
}

Variant FnStrReverse(Runtime&, Args a) {
    if (IsNull(a[0])) com::ThrowVbError(com::vb::InvalidUseOfNull);
    // Reversing happens on code points; turning the UTF-8 bytes around would break characters
    // outside ASCII.
    std::u32string u = text::Utf8ToUtf32(Str(a[0]));
    std::reverse(u.begin(), u.end());
    return Variant(text::Utf32ToUtf8(u));
}

Variant FnChr(Runtime&, Args a) { return Variant(ChrOf(com::CLng(Val(a[0])))); }
Variant FnChrW(Runtime&, Args a) { return Variant(ChrWOf(com::CLng(Val(a[0])))); }

Variant FnAsc(Runtime&, Args a) {
    const std::string s = Str(a[0]);
    if (s.empty()) BadArgument();
    size_t pos = 0;
    const char32_t cp = text::DecodeUtf8(s, pos);
    int b = text::BestFitCp1252(cp);
    // A character with neither its own byte nor a best-fit one counts as a question mark, so Asc
    // gives 63.
    if (b < 0) b = '?';
    return Variant(static_cast<int16_t>(b));
}
Variant FnAscW(Runtime&, Args a) {
    const std::string s = Str(a[0]);
    if (s.empty()) BadArgument();
    const std::u16string u = text::Utf8ToUtf16(text::Utf8Substr(s, 0, 1));
    // Units from 0x8000 up come out negative: U+FF21 is 65313 and gives -223. For a character
    // beyond U+FFFF this is the first unit of its surrogate pair.
    return Variant(static_cast<int16_t>(u[0]));
}

// Hex and Oct: the number rounded to a whole one, negative ones in two's complement of
// their own width (Integer four hex digits, Long eight).
Variant Radix(const Variant& arg, int bits) {
    const Variant v = Val(arg);
    if (v.IsNull()) return Variant::Null();
    uint32_t u;
    if (v.vt() == com::VT_I2 || v.vt() == com::VT_UI1 || v.vt() == com::VT_BOOL) {
        // Going through uint16_t stops the sign from filling the upper half: an Integer -1 gives
        // FFFF, while a Long -1 below gives FFFFFFFF. True is -1 as well and also gives FFFF.
        u = static_cast<uint16_t>(com::CInt(v));
    } else {
        u = static_cast<uint32_t>(com::CLng(v));
    }
    std::string out;
    const uint32_t mask = (1u << bits) - 1;
    // Digits come out lowest first and are reversed afterwards: 26 yields "A", then "1", and ends
    // as "1A". The body runs once before the test so that 0 gives "0". As u is unsigned, the shift
    // brings in zeros and the loop ends.
    do {
        out += "0123456789ABCDEF"[u & mask];
        u >>= bits;
    } while (u);
    std::reverse(out.begin(), out.end());
    return Variant(std::move(out));
}
Variant FnHex(Runtime&, Args a) { return Radix(a[0], 4); }
Variant FnOct(Runtime&, Args a) { return Radix(a[0], 3); }

// Filter(strings, value[, include[, compare]]): the elements that hold `value` (or,
// with include False, those that do not).
Variant FnFilter(Runtime&, Args a) {
    const Variant list = Val(a[0]);
    if (list.IsNull()) com::ThrowVbError(com::vb::InvalidUseOfNull);
    if (list.vt() != (com::VT_ARRAY | com::VT_VARIANT) || list.ArrayDims() != 1) com::ThrowVbError(com::vb::TypeMismatch);
    if (IsNull(a[1])) com::ThrowVbError(com::vb::InvalidUseOfNull);
    const std::string value = Str(a[1]);
    const bool include = Given(a, 2) ? com::CBool(Val(a[2])) : true;
    const bool textMode = TextCompareArg(a, 3);
    com::VariantArray out;
    for (const Variant& item : list.arrayVal()) {
        const Variant v = Val(item);
        if (v.IsNull()) com::ThrowVbError(com::vb::TypeMismatch);
        std::string s = com::CStr(v);
        // An empty value counts as held by an empty element too, whatever InStr answers for that
        // pair.
        const bool holds = text::InStr(s, value, 1, textMode) != 0 || (value.empty() && s.empty());
        if (holds == include) out.push_back(Variant(std::move(s)));
    }
    return Variant(std::move(out));
}

// The numbers are the fewest and the most arguments. The functions index their required arguments
// without checking the size, so a minimum must not fall below what its function reads.
constexpr Builtin kStrings[] = {
    {"Left", FnLeft, 2, 2},
    {"Right", FnRight, 2, 2},
    {"Mid", FnMid, 2, 3},
    {"InStr", FnInStr, 2, 4},
    {"InStrRev", FnInStrRev, 2, 4},
    {"Replace", FnReplace, 3, 6},
    {"Split", FnSplit, 1, 4},
    {"Join", FnJoin, 1, 2},
    {"UCase", FnUCase, 1, 1},
    {"LCase", FnLCase, 1, 1},
    {"Trim", FnTrim, 1, 1},
    {"LTrim", FnLTrim, 1, 1},
    {"RTrim", FnRTrim, 1, 1},
    {"Space", FnSpace, 1, 1},
    {"String", FnString, 2, 2},
    {"StrComp", FnStrComp, 2, 3},
    {"StrReverse", FnStrReverse, 1, 1},
    {"Chr", FnChr, 1, 1},
    {"ChrW", FnChrW, 1, 1},
    {"Asc", FnAsc, 1, 1},
    {"AscW", FnAscW, 1, 1},
    {"Hex", FnHex, 1, 1},
    {"Oct", FnOct, 1, 1},
    {"Filter", FnFilter, 2, 4},
};

}  // namespace

// The span views a constant with static storage, so callers may keep it.
std::span<const Builtin> StringBuiltins() { return kStrings; }

}  // namespace bv::script::vbs::lib
