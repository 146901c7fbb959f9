/*
 * Rewrites a text one code point at a time from a table filled beforehand. AddReplacement sorts
 * each entry into the arrays or the map, and replaceString asks the arrays first, so the flag
 * decides which of the two holds the current entry.
 */
#include "schema/model/fast_text_replace.h"

#include "platform/text/utf8.h"
#include "schema/model/model_dispatch.h"
#include "schema/model/model_error.h"

namespace bv::schema {

namespace {
// Without a NUL, find returns npos and substr keeps the whole text.
std::string_view UpToNul(std::string_view s) { return s.substr(0, s.find('\0')); }
}  // namespace

void CFastTextReplace::AddReplacement(const com::NullableString& chr, const com::NullableString& replaceString) {
    if (chr.IsNull() || replaceString.IsNull()) ThrowModelError(kClassName, com::E_POINTER);
    // Counts characters, not bytes: "é" takes two bytes in UTF-8 and is accepted, while "ab" and
    // "" are refused.
    if (text::Utf8Length(chr.view()) != 1)
        ThrowModelError(kClassName, com::E_FAIL, "The char to replace must be just a single char");
    std::size_t pos = 0;
    const char32_t c = text::DecodeUtf8(chr.view(), pos);
    if (c < 256 && text::Utf8Length(replaceString.view()) == 1) {
        std::size_t rpos = 0;
        // An older entry for c may remain in texts_, but the flag hides it.
        flags_[c] = 1;
        single_[c] = text::DecodeUtf8(replaceString.view(), rpos);
        return;
    }
    texts_[c] = std::string(UpToNul(replaceString.view()));
    // Clears the flag of an earlier one-character replacement, which would otherwise win over the
    // text just stored.
    if (c < 256) flags_[c] = 0;
}

com::NullableString CFastTextReplace::replaceString(const com::NullableString& str) const {
    if (str.IsNull()) ThrowModelError(kClassName, com::E_POINTER);
    const std::string_view in = str.view();
    std::string out;
    out.reserve(in.size());
    std::size_t pos = 0;
    while (pos < in.size()) {
        const std::size_t start = pos;
        const char32_t c = text::DecodeUtf8(in, pos);
        // The range test must come first, as c indexes an array of 256.
        if (c < 256 && flags_[c]) {
            text::AppendUtf8(out, single_[c]);
            continue;
        }
        auto it = texts_.find(c);
        if (it != texts_.end()) {
            out += it->second;
            continue;
        }
        // Kept as it stands, byte for byte (a malformed byte is not re-encoded).
        out.append(in.substr(start, pos - start));
    }
    // The result ends at the first NUL, whether it came from the input or from a replacement:
    // "ab", NUL, "cd" gives "ab".
    return com::NullableString(std::string(UpToNul(out)));
}

const com::DispatchTable<CFastTextReplace>& CFastTextReplace::Table() {
    using T = CFastTextReplace;
    static const com::DispatchTable<T> t = com::DispatchTable<T>("FastTextReplace")
        .MethodRaw("AddReplacement", dispatch::StrMethod<T>(&T::AddReplacement))
        .MethodRaw("replaceString", dispatch::StrMethod<T>(&T::replaceString));
    return t;
}

}  // namespace bv::schema
