/*
 * Answers read-only questions about schema items and string collections, keeping no state between
 * calls. The wildcard search takes items off a stack, filters and tests them with the two private
 * helpers, and ends at the first owner found. The string functions work independently of it and
 * return an empty string for an empty collection.
 */
#include "parser/xsd/xsd_misc.h"

#include <unordered_set>

#include "platform/xsd/som_constants.h"

namespace bv::parser::XsdMisc {

using com::Ptr;

namespace {

// The attribute wildcard an item declares itself, or null.
bool HasOwnAnyAttribute(const Ptr<xsd::SchemaItem>& item) {
    // Callers must have passed the item through IsWildcardHolder, since whatever is not an
    // attribute group is cast to a complex type unchecked.
    if (item->itemType() == xsd::SOMITEM_ATTRIBUTEGROUP)
        return static_cast<xsd::SchemaAttributeGroup*>(item.get())->anyAttribute() != nullptr;
    return static_cast<xsd::SchemaComplexType*>(item.get())->anyAttribute() != nullptr;
}

bool IsWildcardHolder(int32_t t) {
    return t == xsd::SOMITEM_ATTRIBUTEGROUP || t == xsd::SOMITEM_COMPLEXTYPE || t == xsd::SOMITEM_ANYTYPE;
}

}  // namespace

Ptr<xsd::SchemaItem> FindAnyAttributeOwner(const Ptr<xsd::SchemaItem>& item) {
    // Depth first over base types, in order, with an explicit stack: derivation chains
    // can be long.
    std::vector<Ptr<xsd::SchemaItem>> stack{item};
    std::unordered_set<const void*> seen;
    while (!stack.empty()) {
        Ptr<xsd::SchemaItem> x = stack.back();
        stack.pop_back();
        if (!x || !seen.insert(x->component()).second) continue;
        if (!IsWildcardHolder(x->itemType())) continue;
        if (x->itemType() == xsd::SOMITEM_ATTRIBUTEGROUP) {
            if (HasOwnAnyAttribute(x)) return x;
            continue;  // an attribute group has no base types
        }
        const auto* type = static_cast<xsd::SchemaType*>(x.get());
        const auto bases = type->baseTypes();
        // Neither the restricted type's own wildcard nor its bases are considered, but items still
        // on the stack are. A restriction without bases is tested like other types.
        if (type->derivedBy() == xsd::SCHEMADERIVATION_RESTRICTION && bases->length() > 0) continue;
        if (HasOwnAnyAttribute(x)) return x;
        // Reversed so that the first base is popped first.
        for (int32_t i = bases->length() - 1; i >= 0; --i) stack.push_back(bases->item(i));
    }
    return nullptr;
}

std::string JoinStringCollection(const Ptr<xsd::SchemaStringCollection>& strings) {
    std::string out;
    const int32_t n = strings->length();
    for (int32_t i = 0; i < n; ++i) {
        out += strings->item(i);
        if (i != strings->length() - 1) out += ' ';
    }
    return out;
}

std::string FirstString(const Ptr<xsd::SchemaStringCollection>& strings) {
    return strings->length() > 0 ? strings->item(0) : std::string();
}

}  // namespace bv::parser::XsdMisc
