/*
 * Builds the flat list of searchable values and does the text matching for find and replace. Build
 * walks the tree, looks up each tagged object's type name in a fixed table and adds one entry per
 * property found there; an entry fetches or writes its value through the object's dispatch
 * interface only when asked. FindText and ReplaceInPlace work on plain strings and know nothing of
 * the index. Entries hold raw pointers to nodes and objects, so the index must be built again
 * before use once nodes have been removed.
 */
#include "wizard/app/core/mapping/search_index.h"

#include <algorithm>
#include <array>
#include <typeindex>
#include <typeinfo>

#include "platform/com/conversions.h"
#include "platform/com/dispatch.h"
#include "platform/text/case_fold.h"
#include "platform/text/utf8.h"

namespace bv::wizard::mapping {
namespace {

using P = SearchProperty;

// Indexed by the number of the SearchProperty, so the order must be that of the enum. A name left
// out in the middle shifts the later ones and still compiles, with an empty name at the end.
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
    // The order inside a list is the order of the entries of one node, and so the order in which a
    // search meets them.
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

// Lists the exceptions: a property added to the enum counts as a mapped name unless it is named
// here.
bool IsMappedName(SearchProperty p) noexcept {
    return p != P::NamespacePrefix && p != P::Description && p != P::Remarks && p != P::DefaultValue;
}

// Straight to the object's dispatch table: the index keeps the object and the member, so
// neither the tag's checks, a lookup by name nor a second copy of the value are paid per entry.
std::string SearchItem::Value() const {
    const com::Variant v = member_ >= 0 ? object_->InvokeMember(member_, com::DISPATCH_PROPERTYGET, {})
                                        : object_->Invoke(PropertyName(), com::DISPATCH_PROPERTYGET, {});
    // A value that is not a string is converted to text, so callers can search it like the others.
    return v.vt() == com::VT_BSTR ? v.strVal() : com::CStr(v);
}

void SearchItem::SetValue(std::string value) const {
    com::Variant arg(std::move(value));
    const std::span<com::Variant> args(&arg, 1);
    if (member_ >= 0) object_->InvokeMember(member_, com::DISPATCH_PROPERTYPUT, args);
    else object_->Invoke(PropertyName(), com::DISPATCH_PROPERTYPUT, args);
}

void SearchIndex::Build(const ui::TreeView& tree) {
    items_.clear();
    // The properties' members of each class met so far: member numbers hold per C++ class,
    // the properties per type name.
    struct Resolved {
        std::type_index cls;
        std::string type;
        const KindProperties* kind;  // null for a class that is searched for nothing
        std::vector<int> members;
    };
    std::vector<Resolved> resolved;
    const auto& table = Table();
    for (long i = 1; i <= tree.Count(); ++i) {
        ui::TreeViewNode* node = tree.Item(i);
        // Nodes without an object, or whose object has no dispatch interface, add no entries.
        if (!node->Tag().IsObject()) continue;
        auto* object = dynamic_cast<com::Dispatch*>(node->Tag().objVal().get());
        if (!object) continue;
        const std::type_index cls(typeid(*object));
        std::string type = object->TypeName();
        auto r = std::find_if(resolved.begin(), resolved.end(),
                              [&](const Resolved& x) { return x.cls == cls && x.type == type; });
        if (r == resolved.end()) {
            // The name is moved into x here, so the table below must be compared with x.type;
            // `type` no longer holds it.
            Resolved x{cls, std::move(type), nullptr, {}};
            for (const KindProperties& k : table)
                if (k.typeName == x.type) {
                    x.kind = &k;
                    break;
                }
            if (x.kind)
                for (P p : x.kind->properties) x.members.push_back(object->MemberId(PropertyName(p)));
            // Types missing from the table are remembered too, with a null kind, so the table is
            // scanned once for them and not at every node.
            resolved.push_back(std::move(x));
            // push_back may move the vector's elements, so the iterator is taken anew.
            r = resolved.end() - 1;
        }
        if (!r->kind) continue;
        for (size_t k = 0; k < r->kind->properties.size(); ++k)
            items_.emplace_back(node, object, r->kind->properties[k], r->members[k]);
    }
}

namespace {

// The code points, folded when the case does not count.
void Points(std::string_view s, bool fold, std::u32string& out) {
    // The capacity survives clear(), which is what makes the buffers FindText keeps worth reusing.
    out.clear();
    for (size_t pos = 0; pos < s.size();) {
        // DecodeUtf8 moves pos past the code point it read; the loop has no other step.
        const char32_t c = text::DecodeUtf8(s, pos);
        out.push_back(fold ? text::FoldCase(c) : c);
    }
}
std::u32string Points(std::string_view s, bool fold) {
    std::u32string out;
    Points(s, fold, out);
    return out;
}

bool IsAscii(std::string_view s) noexcept {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

constexpr unsigned char LowerAscii(unsigned char c) noexcept {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c;
}

}  // namespace

int64_t FindText(std::string_view text, std::string_view find, bool matchCase) {
    if (matchCase) {
        const size_t at = text.find(find);
        // The byte position becomes a count of code points: "b" in "Äb" is found at byte 2 and
        // reported as 1.
        return at == std::string_view::npos ? -1 : static_cast<int64_t>(text::Utf8Length(text.substr(0, at)));
    }
    // Both must be ASCII: only then is the byte index returned below also the code-point index.
    if (IsAscii(find) && IsAscii(text)) {
        // The usual names: ASCII folding on the bytes, no conversion.
        if (find.size() > text.size()) return -1;
        // An empty find matches at 0 at once, even in an empty text; ReplaceInPlace treats it as
        // no hit.
        for (size_t i = 0; i + find.size() <= text.size(); ++i) {
            size_t k = 0;
            while (k < find.size() && LowerAscii(static_cast<unsigned char>(text[i + k])) ==
                                          LowerAscii(static_cast<unsigned char>(find[k])))
                ++k;
            if (k == find.size()) return static_cast<int64_t>(i);
        }
        return -1;
    }
    // Buffers kept between calls: a search runs over a million entries.
    thread_local std::u32string t, f;
    Points(text, true, t);
    Points(find, true, f);
    const size_t at = t.find(f);
    return at == std::u32string::npos ? -1 : static_cast<int64_t>(at);
}

bool ReplaceInPlace(std::string& text, std::string_view find, std::string_view replacement, bool matchCase) {
    // An empty find must stop here: in the loops below it would match at the same position for
    // ever.
    if (find.empty() || text.empty()) return false;
    if (matchCase) {
        // Byte search is exact for well-formed UTF-8 (no code point's form starts inside another).
        size_t at = text.find(find);
        if (at == std::string::npos) return false;
        std::string out;
        size_t from = 0;
        // The search goes on behind the hit in the old text, so inserted text is not searched
        // again and hits do not overlap: "aa" to "x" turns "aaa" into "xa".
        for (; at != std::string::npos; from = at + find.size(), at = text.find(find, from)) {
            out.append(text, from, at - from);
            out.append(replacement);
        }
        out.append(text, from);
        text = std::move(out);
        return true;
    }
    // Hits are looked up in the folded copy but cut from the original, so the text around them
    // keeps its case: "b" to "x" turns "ABC" into "AxC". This needs folding to map one code point
    // to one, or the positions would drift apart.
    const std::u32string original = text::Utf8ToUtf32(text);
    const std::u32string folded = Points(text, true), f = Points(find, true);
    size_t at = folded.find(f);
    if (at == std::u32string::npos) return false;
    const std::u32string r = text::Utf8ToUtf32(replacement);
    std::u32string out;
    size_t from = 0;
    for (; at != std::u32string::npos; from = at + f.size(), at = folded.find(f, from)) {
        out.append(original, from, at - from);
        out.append(r);
    }
    out.append(original, from);
    text = text::Utf32ToUtf8(out);
    return true;
}

std::string ReplaceText(std::string_view text, std::string_view find, std::string_view replacement, bool matchCase) {
    std::string out(text);
    ReplaceInPlace(out, find, replacement, matchCase);
    return out;
}

}  // namespace bv::wizard::mapping
