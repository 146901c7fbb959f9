// The namespace-list test of schema wildcards and the element name test.
#include <string_view>

#include "bvxmllib5/xml_document.h"
#include "bvxmllib5/xml_object_base.h"
#include "bvxmllib5/xml_serialization_context.h"

namespace BvXmlLib5 {

namespace {
using View = std::basic_string_view<BvChar>;

// Null and "" both give an empty view, so the comparisons below treat them alike as "no
// namespace". The view only points at the caller's text, which must stay alive while it is used.
View ViewOf(const BvChar* text) { return text != nullptr ? View(text) : View(); }

// The four ## words are tested before an entry is taken as a URI. With target "urn:t", "##other"
// accepts "urn:o" and also an empty URI, and refuses "urn:t"; with an empty target,
// "##targetNamespace" accepts just the empty URI.
bool EntryAccepts(View entry, View uri, View target) {
    if (entry == BV_T("##any")) return true;
    if (entry == BV_T("##other")) return uri != target;
    if (entry == BV_T("##local")) return uri.empty();
    if (entry == BV_T("##targetNamespace")) return uri == target;
    // A plain URI entry also lets an empty URI through, so "urn:a" accepts both "urn:a" and no
    // namespace. An empty entry accepts the empty URI alone.
    return uri == entry || uri.empty();
}
}  // namespace

bool IsNamespaceInList(const BvChar* namespaceUri, const BvChar* namespaceList, const BvChar* targetNamespace) {
    const View uri = ViewOf(namespaceUri);
    const View list = ViewOf(namespaceList);
    const View target = ViewOf(targetNamespace);
    // Every blank ends an entry: two blanks in a row give an empty entry, an empty list
    // one empty entry.
    std::size_t start = 0;
    // For URI "urn:a" and list "##local urn:a", the blank at 7 ends "##local", which refuses;
    // start becomes 8 and "urn:a" accepts. After a trailing blank, start equals the list size,
    // which substr still allows, giving one last empty entry.
    for (;;) {
        const std::size_t blank = list.find(BV_T(' '), start);
        const View entry = list.substr(start, blank == View::npos ? View::npos : blank - start);
        if (EntryAccepts(entry, uri, target)) return true;
        if (blank == View::npos) return false;
        start = blank + 1;
    }
}

void TestNamespaceInList(const BvChar* namespaceUri, const BvChar* namespaceList, const BvChar* targetNamespace) {
    if (IsNamespaceInList(namespaceUri, namespaceList, targetNamespace)) return;
    // The message is formatted with %s, so null arguments are shown as empty brackets instead of
    // being passed on.
    const BvChar* const empty = BV_T("");
    throw CBvInvalidNamespaceException(
        FormatString(BV_T("Invalid namespace [%s]. The namespace must be one of [%s] where the target namespace is [%s]"),
                     namespaceUri != nullptr ? namespaceUri : empty, namespaceList != nullptr ? namespaceList : empty,
                     targetNamespace != nullptr ? targetNamespace : empty));
}

bool CXmlObjectBase::IsNamespaceValid(const BvChar* namespaceUri, const BvChar* namespaceList,
                                      const BvChar* targetNamespace) const {
    return IsNamespaceInList(namespaceUri, namespaceList, targetNamespace);
}

void CXmlObjectBase::TestNamespace(const BvChar* namespaceUri, const BvChar* namespaceList,
                                   const BvChar* targetNamespace) const {
    TestNamespaceInList(namespaceUri, namespaceList, targetNamespace);
}

bool CXmlObjectBase::DoesElementNameMatch(const CXmlSerializationContext& context, const CXmlElement* element,
                                          const BvChar* name, const BvChar* namespaceUri) const {
    // The local name must match even when the context ignores namespaces; that setting skips just
    // the URI comparison. The element is dereferenced at once and must not be null.
    if (element->GetLocalName() != ViewOf(name)) return false;
    return context.GetIgnoreNamespaces() || element->GetNamespaceURI() == ViewOf(namespaceUri);
}

}  // namespace BvXmlLib5
