// The search index of the mapping editor: one entry per (tree node, searchable property),
// in tree order. Entries hold a node and a property number, never a copy of a text; their
// values are read and written late-bound, through the member the property's name resolves
// to once per class (by name where the class gives no member numbers).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/dispatch.h"
#include "platform/ui/tree_view.h"

namespace bv::wizard::mapping {

// The searchable properties of every kind of model object.
enum class SearchProperty : uint8_t {
    NamespacePrefix,
    ClassNamespace,
    MappedClassName,
    MappedClassColName,
    Description,
    Remarks,
    MappedGetterName,
    MappedSetterName,
    MappedIsValidName,
    MappedSetValidName,
    MappedMemberName,
    MappedIsValidMember,
    DefaultValue,
    MappedDisplayName,
    MappedEnumName,
    MappedEnumColName,
    MappedValue,
};

// The name an editor registers the property's box under ("defaultValue" for the default).
std::string_view PropertyName(SearchProperty p) noexcept;
// A mapped name (shown in a "name" box, which refuses to become empty).
bool IsMappedName(SearchProperty p) noexcept;

class SearchItem {
public:
    SearchItem(ui::TreeViewNode* node, com::Dispatch* object, SearchProperty property, int member = -1)
        : node_(node), object_(object), member_(member), property_(property) {}
    ui::TreeViewNode* TreeNode() const noexcept { return node_; }
    SearchProperty Property() const noexcept { return property_; }
    std::string_view PropertyName() const noexcept { return mapping::PropertyName(property_); }
    // The property of the node's model object, by name, without regard to case.
    std::string Value() const;
    void SetValue(std::string value) const;

private:
    ui::TreeViewNode* node_;  // owned by the tree, which outlives the index
    com::Dispatch* object_;   // the node's tag, which the node holds
    int member_;              // the object's MemberId of the property's name, or -1
    SearchProperty property_;
};

class SearchIndex {
public:
    // Rebuilds from the tree's nodes in the order they were added.
    void Build(const ui::TreeView& tree);
    void Clear() { items_.clear(); }
    // 1-based, as the commands count.
    int32_t Count() const noexcept { return static_cast<int32_t>(items_.size()); }
    const SearchItem& Item(int32_t index) const { return items_.at(static_cast<size_t>(index - 1)); }
    const std::vector<SearchItem>& Items() const noexcept { return items_; }

private:
    std::vector<SearchItem> items_;
};

// Case-sensitive or case-blind (the one-to-one folding) search and replace, counting code
// points. The 0-based code-point position of the first occurrence, or -1.
int64_t FindText(std::string_view text, std::string_view find, bool matchCase);
// Every occurrence from the first character on replaced; an empty find replaces nothing.
// False (and the text untouched) when there is none.
bool ReplaceInPlace(std::string& text, std::string_view find, std::string_view replacement, bool matchCase);
std::string ReplaceText(std::string_view text, std::string_view find, std::string_view replacement, bool matchCase);

}  // namespace bv::wizard::mapping
