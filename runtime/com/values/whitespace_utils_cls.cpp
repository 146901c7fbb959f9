#include "runtime/com/values/whitespace_utils_cls.h"

#include "runtime/com/helpers/whitespace_utils.h"
#include "runtime/com/values/lib_error.h"

namespace BvXmlComLib5 {

namespace {
// The helper object shared by every WhitespaceUtilsCls of the thread, made on first use.
const BvXmlComHelp5::CWhitespaceUtils& Helper() {
    thread_local const bv::com::Ptr<BvXmlComHelp5::CWhitespaceUtils> helper =
        bv::com::MakePtr<BvXmlComHelp5::CWhitespaceUtils>();
    return *helper;
}
}  // namespace

const bv::com::DispatchTable<WhitespaceUtilsCls>& WhitespaceUtilsCls::Table() {
    using W = WhitespaceUtilsCls;
    static const bv::com::DispatchTable<W> t = bv::com::DispatchTable<W>("WhitespaceUtilsCls")
                                                   .Method("CollapseWhitespace", &W::CollapseWhitespace)
                                                   .Method("PreserveWhitespace", &W::PreserveWhitespace)
                                                   .Method("ReplaceWhitespace", &W::ReplaceWhitespace)
                                                   .Method("ApplyRule", &W::ApplyRule);
    return t;
}

std::string WhitespaceUtilsCls::CollapseWhitespace(const std::string& s) const { return Helper().CollapseWhitespace(s); }
std::string WhitespaceUtilsCls::PreserveWhitespace(const std::string& s) const { return Helper().PreserveWhitespace(s); }
std::string WhitespaceUtilsCls::ReplaceWhitespace(const std::string& s) const { return Helper().ReplaceWhitespace(s); }

std::string WhitespaceUtilsCls::ApplyRule(WhitespaceRule rule, const std::string& value) const {
    switch (rule) {
    case WhitespaceRule_Collapse: return CollapseWhitespace(value);
    // The parser has already turned every line end into LF, so a CR that reaches a value came
    // from a character reference (what the writer makes of a CR): the rule keeps it.
    case WhitespaceRule_Preserve: return value;
    case WhitespaceRule_Replace: return ReplaceWhitespace(value);
    }
    Raise(1, "WhitespaceUtilsCls.ApplyRule", "Unknown WhitespaceRule " + std::to_string(static_cast<int32_t>(rule)));
}

bv::com::Ptr<WhitespaceUtilsCls> SharedWhitespaceUtilsPtr() {
    thread_local const bv::com::Ptr<WhitespaceUtilsCls> shared = bv::com::MakePtr<WhitespaceUtilsCls>();
    return shared;
}

WhitespaceUtilsCls& SharedWhitespaceUtils() { return *SharedWhitespaceUtilsPtr(); }

}  // namespace BvXmlComLib5
