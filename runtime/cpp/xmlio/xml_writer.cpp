/*
 * Keeps the namespace scopes of an XML writer as a stack of contexts linked through m_pParent,
 * with m_pContext at the top. A child context borrows its parent's prefix map and default
 * namespace, and copies them only when it declares something itself. Until the first context
 * exists, declarations are stored in the writer's own members; after that they go to the top
 * context. PrefixInScope looks a namespace up there and declares a generated prefix if none is
 * known.
 */
#include "bvxmllib5/xml_writer.h"

#include <set>

#include "bvxmllib5/bv_exception.h"
#include "runtime/cpp/base/functions.h"

namespace BvXmlLib5 {

namespace {

// A static object, because GetNamespaceMapValue returns a reference that must outlive the call
// even when nothing was found.
const BvString& EmptyString() {
    static const BvString empty;
    return empty;
}

}  // namespace

// --- CXmlWriterContext ---------------------------------------------------------------

CXmlWriter::CXmlWriterContext::CXmlWriterContext(const BvString& name, const BvString& namespaceUri,
                                                 CXmlWriterContext* parent)
    : CInstanceMonitor(BV_T("CXmlWriterContext")),
      m_nDepth(parent != nullptr ? parent->m_nDepth + 1 : 0),
      m_strNamespace(namespaceUri),
      m_strName(name),
      m_pParent(parent),
      m_pEffectiveDefault(parent != nullptr ? parent->m_pEffectiveDefault : &m_strDefaultNamespace),
      m_pNamespaceMap(parent != nullptr ? parent->m_pNamespaceMap : nullptr),
      m_bInheritsScope(parent != nullptr),
      m_bOwnsNamespaceMap(false) {
    // The outermost context has nobody to borrow from, so it starts with an empty map of its own.
    if (parent == nullptr) {
        m_pNamespaceMap = new NamespaceMap();
        m_bOwnsNamespaceMap = true;
    }
}

// Starts from the given default and a private copy of the map instead of the parent's scope. Depth
// restarts at 0 even when a parent is linked.
CXmlWriter::CXmlWriterContext::CXmlWriterContext(const BvString& name, const BvString& namespaceUri,
                                                 const BvString& defaultNamespace, const NamespaceMap& map,
                                                 CXmlWriterContext* parent)
    : CInstanceMonitor(BV_T("CXmlWriterContext")),
      m_nDepth(0),
      m_strNamespace(namespaceUri),
      m_strName(name),
      m_pParent(parent),
      m_strDefaultNamespace(defaultNamespace),
      m_pEffectiveDefault(&m_strDefaultNamespace),
      m_pNamespaceMap(new NamespaceMap(map)),
      m_bInheritsScope(false),
      m_bOwnsNamespaceMap(true) {}

CXmlWriter::CXmlWriterContext::~CXmlWriterContext() {
    // A borrowed map belongs to an ancestor, so only an owner may delete it.
    if (m_bOwnsNamespaceMap) delete m_pNamespaceMap;
    // The parent chain goes too, one context after another (deep documents would
    // otherwise recurse once per level).
    CXmlWriterContext* parent = m_pParent;
    while (parent != nullptr) {
        CXmlWriterContext* next = parent->m_pParent;
        // Cut the link first; otherwise the parent's destructor would walk and delete the same
        // chain that this loop still holds in next.
        parent->m_pParent = nullptr;
        delete parent;
        parent = next;
    }
}

// An empty result means either that the URI is not mapped or that it is mapped to an empty prefix;
// callers cannot tell the two apart.
const BvString& CXmlWriter::CXmlWriterContext::GetNamespaceMapValue(const BvString& namespaceUri) const {
    auto it = m_pNamespaceMap->find(namespaceUri);
    return it != m_pNamespaceMap->end() ? it->second : EmptyString();
}

const BvString& CXmlWriter::CXmlWriterContext::GetNamespaceMapValue(const BvChar* namespaceUri) const {
    return GetNamespaceMapValue(BvString(namespaceUri != nullptr ? namespaceUri : BV_T("")));
}

// Copy on write: must run before any change to the scope, or the change would show in the ancestor
// that owns the borrowed map. Does nothing once the context has its own scope.
void CXmlWriter::CXmlWriterContext::MakeOwnScope() {
    if (!m_bInheritsScope) return;
    m_pNamespaceMap = new NamespaceMap(*m_pNamespaceMap);
    m_bOwnsNamespaceMap = true;
    // Read the inherited default before the pointer is turned to this object's own string, or the
    // inherited value would be lost.
    m_strDefaultNamespace = *m_pEffectiveDefault;
    m_pEffectiveDefault = &m_strDefaultNamespace;
    m_bInheritsScope = false;
}

void CXmlWriter::CXmlWriterContext::SetDefaultNamespace(const BvString& namespaceUri) {
    MakeOwnScope();
    m_strDefaultNamespace = namespaceUri;
}

// The map is keyed by URI, so a second prefix for the same URI replaces the first within this
// scope.
void CXmlWriter::CXmlWriterContext::AddNamespace(const BvString& namespaceUri, const BvString& prefix) {
    MakeOwnScope();
    (*m_pNamespaceMap)[namespaceUri] = prefix;
}

// --- CXmlWriter ----------------------------------------------------------------------

CXmlWriter::CXmlWriter(const BvChar* className) : CInstanceMonitor(className) {}

// Deleting the top context also deletes the contexts below it.
CXmlWriter::~CXmlWriter() { delete m_pContext; }

void CXmlWriter::SetDefaultNamespace(const BvString& namespaceUri) {
    if (m_pContext == nullptr)
        m_strDefaultNamespace = namespaceUri;
    else
        m_pContext->SetDefaultNamespace(namespaceUri);
}

void CXmlWriter::AddNamespace(const BvString& prefix, const BvString& namespaceUri) {
    if (m_pContext == nullptr)
        m_mapNamespaces[namespaceUri] = prefix;
    else
        m_pContext->AddNamespace(namespaceUri, prefix);
}

void CXmlWriter::WriteEndDocument() {
    // A context still on the stack stands for an element that was not ended.
    if (m_pContext != nullptr) throw CBvException(BV_T("An Element has not been closed."));
}

// Negative input counts as 0. Two letters cover 0 to 675: 0 gives AA, 27 gives BB, 675 gives ZZ.
BvString CXmlWriter::NsIntToString(int n) {
    if (n < 0) n = 0;
    if (n < 26 * 26) {
        const BvChar text[] = {static_cast<BvChar>('A' + n / 26), static_cast<BvChar>('A' + n % 26), 0};
        return text;
    }
    // Past ZZ: three letters (AAA ... ZZZ), then four, and so on, so prefixes stay names.
    n -= 26 * 26;
    std::size_t letters = 3;
    // Takes off each full block of longer names: 676 has become 0 here and gives AAA, while 18252
    // has become 17576, loses that block and gives AAAA. The 64-bit block keeps the multiplication
    // from overflowing for large n.
    for (long long block = 26LL * 26 * 26; n >= block; block *= 26, ++letters) n -= static_cast<int>(block);
    BvString text(letters, BvChar('A'));
    for (std::size_t i = letters; i-- > 0; n /= 26) text[i] = static_cast<BvChar>('A' + n % 26);
    return text;
}

// Returns the first generated name that no entry uses as its prefix: with AA and AC taken, the
// answer is AB.
BvString CXmlWriter::GetUniquePrefix(const NamespaceMap& map) {
    std::set<BvString> used;
    for (const auto& entry : map) used.insert(entry.second);
    for (int n = 0;; ++n) {
        BvString candidate = NsIntToString(n);
        if (used.count(candidate) == 0) return candidate;
    }
}

// Needs an open context. A URI mapped to an empty prefix is treated as unknown and gets a
// generated one; invented then tells the caller that the declaration is new.
BvString CXmlWriter::PrefixInScope(const BvString& namespaceUri, bool& invented) {
    invented = false;
    const BvString& known = m_pContext->GetNamespaceMapValue(namespaceUri);
    if (!known.empty()) return known;
    BvString prefix = GetUniquePrefix(m_pContext->GetNamespaceMap());
    m_pContext->AddNamespace(namespaceUri, prefix);
    invented = true;
    return prefix;
}

void CXmlWriter::PopContext() {
    CXmlWriterContext* context = m_pContext;
    m_pContext = context->m_pParent;
    // Without this the destructor would delete the remaining stack along with the popped context.
    context->m_pParent = nullptr;
    delete context;
}

void CXmlWriter::KeepContentAsWritten() {
    // A writer that keeps no scopes of its own here (Fast Infoset) adds no layout anyway.
    if (m_pContext != nullptr) m_pContext->m_bAsWritten = true;
}

}  // namespace BvXmlLib5
