#include "bvxmllib5/whitespace_utils.h"

#include "bvxmllib5/bv_exception.h"

namespace BvXmlLib5 {

// Rebuilt results are NUL-terminated texts: they end at the first NUL of the input, as
// every caller that hands a lexical value on expects.
namespace {
std::size_t UpToNul(const BvString& text) {
    std::size_t nul = text.find(BvChar(0));
    return nul == BvString::npos ? text.size() : nul;
}
}  // namespace

// A carriage return reaches a value only as the reference &#13; (XML readers turn every line
// end into a line feed): preserve keeps it, replace and collapse treat it as the whitespace
// XML Schema says it is.
BvString CWhitespaceUtils::Preserve(const BvString& text) { return text; }

BvString CWhitespaceUtils::Preserve(const BvChar* text, int count) {
    BvString out;
    if (text == nullptr || count <= 0) return out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count && text[i] != 0; ++i) out.push_back(text[i]);
    return out;
}

BvString CWhitespaceUtils::Replace(const BvString& text) {
    if (text.find_first_of(BV_T("\r\t\n")) == BvString::npos) return text;
    BvString out;
    const std::size_t end = UpToNul(text);
    out.reserve(end);
    for (std::size_t i = 0; i < end; ++i) {
        BvChar c = text[i];
        out.push_back(c == '\t' || c == '\n' || c == '\r' ? BvChar(' ') : c);
    }
    return out;
}

BvString CWhitespaceUtils::Collapse(const BvString& text) {
    BvString out;
    const std::size_t end = UpToNul(text);
    out.reserve(end);
    bool lastWasSpace = true;  // drops leading whitespace
    for (std::size_t i = 0; i < end; ++i) {
        BvChar c = text[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            if (!lastWasSpace) out.push_back(' ');
            lastWasSpace = true;
        } else {
            out.push_back(c);
            lastWasSpace = false;
        }
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

BvString CWhitespaceUtils::ApplyRule(WhitespaceRule rule, const BvString& text) {
    switch (rule) {
    case WhitespaceRule_Preserve: return Preserve(text);
    case WhitespaceRule_Replace: return Replace(text);
    case WhitespaceRule_Collapse: return Collapse(text);
    }
    throw CBvException(FormatString(BV_T("Unknown WhitespaceRule")));
}

}  // namespace BvXmlLib5
