#include "runtime/com/helpers/whitespace_utils.h"

#include "bvxmllib5/whitespace_utils.h"

namespace BvXmlComHelp5 {

using Rules = BvXmlLib5::CWhitespaceUtils;

const bv::com::DispatchTable<CWhitespaceUtils>& CWhitespaceUtils::Table() {
    static const bv::com::DispatchTable<CWhitespaceUtils> t =
        bv::com::DispatchTable<CWhitespaceUtils>("WhitespaceUtils")
            .Method("CollapseWhitespace", &CWhitespaceUtils::CollapseWhitespace)
            .Method("PreserveWhitespace", &CWhitespaceUtils::PreserveWhitespace)
            .Method("ReplaceWhitespace", &CWhitespaceUtils::ReplaceWhitespace);
    return t;
}

std::string CWhitespaceUtils::CollapseWhitespace(const std::string& str) const { return Rules::Collapse(str); }
std::string CWhitespaceUtils::PreserveWhitespace(const std::string& str) const { return Rules::Preserve(str); }
std::string CWhitespaceUtils::ReplaceWhitespace(const std::string& str) const { return Rules::Replace(str); }

std::string CWhitespaceUtils::ApplyRule(int32_t rule, const std::string& str) const {
    switch (rule) {
    case Rule_Collapse: return CollapseWhitespace(str);
    case Rule_Preserve: return PreserveWhitespace(str);
    case Rule_Replace: return ReplaceWhitespace(str);
    default: return str;
    }
}

}  // namespace BvXmlComHelp5
