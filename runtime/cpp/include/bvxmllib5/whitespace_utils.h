// The whitespace facet of XML Schema simple types (preserve, replace, collapse).
#ifndef BVXMLLIB5_WHITESPACE_UTILS_H
#define BVXMLLIB5_WHITESPACE_UTILS_H

#include "bvxmllib5/bv_char.h"
#include "bvxmllib5/bv_exception.h"

namespace BvXmlLib5 {

/// Whitespace rules, applied to a lexical value before it is parsed. Whitespace is space,
/// tab, carriage return and line feed; a carriage return (which reaches a value only as the
/// reference &#13;) is kept by preserve and is whitespace to replace and collapse.
class BVXML_API CWhitespaceUtils {
public:
    enum WhitespaceRule {
        WhitespaceRule_Preserve = 0,  // keep the text
        WhitespaceRule_Replace = 1,   // tab, line feed and carriage return become spaces
        WhitespaceRule_Collapse = 2   // runs of whitespace become one space, none at the ends
    };

    /// The text as it is.
    static BvString Preserve(const BvString& text);
    /// The first `count` characters of `text` (up to a NUL).
    static BvString Preserve(const BvChar* text, int count);
    /// Each tab, line feed and carriage return replaced by a space.
    static BvString Replace(const BvString& text);
    /// Runs of whitespace replaced by one space, none at the ends.
    static BvString Collapse(const BvString& text);
    /// Preserve, Replace or Collapse by `rule`; throws CBvException "Unknown WhitespaceRule"
    /// for another value.
    static BvString ApplyRule(WhitespaceRule rule, const BvString& text);
    /// True for space, tab, carriage return and line feed.
    static bool IsWhiteSpace(BvChar c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
};

}  // namespace BvXmlLib5

#endif
