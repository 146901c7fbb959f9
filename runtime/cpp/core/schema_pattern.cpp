#include "runtime/cpp/core/schema_pattern.h"

#include "runtime/cpp/core/functions.h"

namespace BvXmlLib5 {

BvString TranslateSchemaPatternEscapes(const BvString& pattern) {
    // U+0001 cannot occur in XML text, so it can stand for an escaped backslash meanwhile.
    const BvString mark(1, BvChar(1));
    BvString text = pattern;
    ReplaceAll(text, BV_T("\\\\"), mark);
    ReplaceAll(text, BV_T("\\i"), BV_T("([^\\W\\d]|:)"));
    ReplaceAll(text, BV_T("\\I"), BV_T("([\\W\\d])"));
    ReplaceAll(text, BV_T("\\c"), BV_T("(\\w|\\.|-|:)"));
    ReplaceAll(text, BV_T("\\C"), BV_T("([^\\w\\.\\-\\:])"));
    ReplaceAll(text, mark, BV_T("\\\\"));
    return text;
}

}  // namespace BvXmlLib5
