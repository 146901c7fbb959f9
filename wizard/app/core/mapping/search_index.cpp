#include "wizard/app/core/mapping/search_index.h"

#include <array>

#include "platform/com/conversions.h"
#include "platform/com/dispatch.h"
#include "platform/text/case_fold.h"
#include "platform/text/utf8.h"

namespace bv::wizard::mapping {
namespace {

using P = SearchProperty;

constexpr std::array<std::string_view, 17> kNames = {
    "NamespacePrefix",    "ClassNamespace",   "MappedClassName",     "MappedClassColName", "Description",
    "Remarks",            "MappedGetterName", "MappedSetterName",    "MappedIsValidName",  "MappedSetValidName",
    "MappedMemberName",   "MappedIsValidMember", "defaultValue",     "MappedDisplayName",  "MappedEnumName",
    "MappedEnumColName",  "MappedValue",
};

struct KindProperties {
    std::string_view typeName;
    std::vector<P> properties;
};

const std::vector<KindProperties>& Table() {
    static const std::vector<P> attribute = {P::MappedGetterName, P::MappedSetterName, P::MappedIsValidName,
                                             P::MappedSetValidName, P::Description,    P::Remarks,
                                             P::MappedMemberName, P::MappedIsValidMember, P::DefaultValue,
                                             P::MappedDisplayName};
    static const std::vector<KindProperties> table = {
        {"Schema", {P::NamespacePrefix}},
        {"Namespace", {P::ClassNamespace}},
        {"DefClass", {P::MappedClassName, P::MappedClassColName, P::Description, P::Remarks}},
        {"AttributeClass", attribute},
        {"AttributePrimitive", attribute},
        {"AttributeEnum", attribute},
        {"AttributeAny", attribute},
        {"DefEnum", {P::MappedEnumName, P::MappedEnumColName}},
        {"DefEnumValue", {P::MappedValue}},
    };
    return table;
}

}  // namespace

std::string_view PropertyName(SearchProperty p) noexcept { return kNames[static_cast<size_t>(p)]; }

bool IsMappedName(SearchProperty p) noexcept {
    return p != P::NamespacePrefix && p != P::Description && p != P::Remarks && p != P::DefaultValue;
}

std::string SearchItem::Value() const { return com::CStr(com::GetProperty(node_->Tag(), PropertyName())); }

void SearchItem::SetValue(const std::string& value) const {
    com::LetProperty(node_->Tag(), PropertyName(), com::Variant(value));
}

void SearchIndex::Build(const ui::TreeView& tree) {
    items_.clear();
    const auto& table = Table();
    for (long i = 1; i <= tree.Count(); ++i) {
        ui::TreeViewNode* node = tree.Item(i);
        if (!node->Tag().IsObject()) continue;
        const std::string type = com::TypeName(node->Tag());
        for (const KindProperties& k : table) {
            if (k.typeName != type) continue;
            for (P p : k.properties) items_.emplace_back(node, p);
            break;
        }
    }
}

namespace {

// The code points, folded when the case does not count.
std::u32string Points(std::string_view s, bool fold) {
    std::u32string out = text::Utf8ToUtf32(s);
    if (fold)
        for (char32_t& c : out) c = text::FoldCase(c);
    return out;
}

}  // namespace

int64_t FindText(std::string_view text, std::string_view find, bool matchCase) {
    const std::u32string t = Points(text, !matchCase), f = Points(find, !matchCase);
    const size_t at = t.find(f);
    return at == std::u32string::npos ? -1 : static_cast<int64_t>(at);
}

std::string ReplaceText(std::string_view text, std::string_view find, std::string_view replacement, bool matchCase) {
    if (find.empty() || text.empty()) return std::string(text);
    if (matchCase) {
        // Byte search is exact for well-formed UTF-8 (no code point's form starts inside another).
        std::string out;
        size_t from = 0;
        for (size_t at; (at = text.find(find, from)) != std::string_view::npos; from = at + find.size()) {
            out.append(text, from, at - from);
            out.append(replacement);
        }
        if (from == 0) return std::string(text);
        out.append(text.substr(from));
        return out;
    }
    const std::u32string original = text::Utf8ToUtf32(text);
    const std::u32string folded = Points(text, true), f = Points(find, true);
    const std::u32string r = text::Utf8ToUtf32(replacement);
    std::u32string out;
    size_t from = 0;
    for (size_t at; (at = folded.find(f, from)) != std::u32string::npos; from = at + f.size()) {
        out.append(original, from, at - from);
        out.append(r);
    }
    if (from == 0) return std::string(text);
    out.append(original, from);
    return text::Utf32ToUtf8(out);
}

}  // namespace bv::wizard::mapping
