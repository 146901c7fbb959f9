// CNamespaceAliasMap: namespace URI to prefix, in URI order.
#include "bvxmllib5/xml_serialization_context.h"

namespace BvXmlLib5 {

namespace {
// A string cannot be built from a null pointer, so null becomes the empty text. Null and ""
// therefore name the same map key.
BvString Text(const BvChar* text) { return text != nullptr ? BvString(text) : BvString(); }
}  // namespace

void CNamespaceAliasMap::Add(const BvChar* alias, const BvChar* namespaceUri) {
    // The URI is the key: adding it again replaces its alias. Nothing stops two URIs from sharing
    // one alias.
    m_map[Text(namespaceUri)] = Text(alias);
}

void CNamespaceAliasMap::RemoveNamespace(const BvChar* namespaceUri) { m_map.erase(Text(namespaceUri)); }

BvString CNamespaceAliasMap::GetAliasFromNamespace(const BvChar* namespaceUri) const {
    const auto found = m_map.find(Text(namespaceUri));
    // An empty result means either an unknown URI or one stored with an empty alias;
    // DoesNamespaceExist tells the two apart.
    return found != m_map.end() ? found->second : BvString();
}

BvString CNamespaceAliasMap::GetNamespaceFromAlias(const BvChar* alias) const {
    const BvString wanted = Text(alias);
    // Aliases are not indexed, so this scans the entries in URI order. If "urn:a" and "urn:b" both
    // have alias "p", the answer is "urn:a". An unknown alias throws, unlike the lookup in the
    // other direction.
    for (const auto& [uri, entryAlias] : m_map)
        if (entryAlias == wanted) return uri;
    throw CBvException(FormatString(BV_T("Namespace alias [%s] not found"), wanted.c_str()));
}

bool CNamespaceAliasMap::DoesNamespaceExist(const BvChar* namespaceUri) const {
    return m_map.find(Text(namespaceUri)) != m_map.end();
}

bool CNamespaceAliasMap::DoesAliasExist(const BvChar* alias) const {
    const BvString wanted = Text(alias);
    for (const auto& entry : m_map)
        if (entry.second == wanted) return true;
    return false;
}

std::int32_t CNamespaceAliasMap::GetNamespaceCount() const { return static_cast<std::int32_t>(m_map.size()); }

BvString CNamespaceAliasMap::GetNamespaceAt(std::int32_t index) const {
    const std::int32_t count = GetNamespaceCount();
    if (index < 0 || index >= count)
        throw CBvInvalidParamException(FormatString(BV_T("Index %d is out of range, use 0 - %d"), index, count - 1));
    // The index is a position in URI order, not in order of adding, so adding or removing a
    // namespace can shift the positions of others.
    auto it = m_map.begin();
    std::advance(it, index);
    return it->first;
}

}  // namespace BvXmlLib5
