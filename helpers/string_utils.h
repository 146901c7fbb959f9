// StringUtils: turns text into plain ASCII for identifiers. Creatable as
// "BVHelperLib5.StringUtils".
#pragma once

#include <string>
#include <string_view>

#include "platform/com/dispatch_impl.h"

namespace bv::helpers {

// The transliteration itself. Each character goes to the Western (1252) code page, a
// character the code page lacks to the code page's best-fit character
// (text::BestFitCp1252: Ǎ is A, Ơ is O, fullwidth Ａ is A) or "?"; then
// every byte from 127 up becomes its ASCII replacement (an accented letter its base
// letter, a ligature two letters, anything else "_"). ASCII up to 126 is kept; the result
// ends at the first NUL.
std::string CollapseUnicodeString(std::string_view text);

class StringUtils : public com::DispatchImpl<StringUtils> {
public:
    static constexpr const char* kSource = "BVHelperLib5.StringUtils.1";
    static const com::DispatchTable<StringUtils>& Table();

    std::string CollapseUnicodeString(const std::string& text) const { return helpers::CollapseUnicodeString(text); }
};

}  // namespace bv::helpers
