// The whitespace facet of XML Schema simple types (preserve, replace, collapse).
#ifndef BVXMLLIB5_WHITESPACE_UTILS_H
#define BVXMLLIB5_WHITESPACE_UTILS_H

#include "bvxmllib5/bv_char.h"
#include "bvxmllib5/bv_exception.h"

namespace BvXmlLib5 {

/// Whitespace rules, applied to a lexical value before it is parsed. Whitespace is space,
/// tab, carriage return and line feed; a carriage return is removed under every rule.
class BVXML_API CWhitespaceUtils {
public:
    enum WhitespaceRule {
        WhitespaceRule_Preserve = 0,  // keep the text, less carriage returns
        WhitespaceRule_Replace = 1,   // tab and line feed become spaces
        WhitespaceRule_Collapse = 2   // runs of whitespace become one space, none at the ends
    };

    /// The text without its carriage returns.
    static BvString Preserve(const BvString& text);
    /// The first `count` characters of `text` without their carriage returns.
    static BvString Preserve(const BvChar* text, int count);
    /// Carriage returns removed, each tab and line feed replaced by a space.
    static BvString Replace(const BvString& text);
    /// Carriage returns removed, runs of whitespace replaced by one space, none at the ends.
    static BvString Collapse(const BvString& text);
    /// Preserve, Replace or Collapse by `rule`; throws CBvException "Unknown WhitespaceRule"
    /// for another value.
    static BvString ApplyRule(WhitespaceRule rule, const BvString& text);
    /// True for space, tab, carriage return and line feed.
    static bool IsWhiteSpace(BvChar c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
};

}  // namespace BvXmlLib5

#endif
