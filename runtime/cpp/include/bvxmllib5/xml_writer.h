// CXmlWriter: the abstract sink through which every serialisable object writes itself,
// with one namespace scope per open element.
#ifndef BVXMLLIB5_XML_WRITER_H
#define BVXMLLIB5_XML_WRITER_H

#include <cstdint>
#include <map>

#include "bvxmllib5/bv_char.h"
#include "bvxmllib5/instance_monitor.h"

namespace BvXmlLib5 {

class BVXML_API CXmlWriter : public CInstanceMonitor {
public:
    /// Namespace URI to prefix, ordered by URI.
    using NamespaceMap = std::map<BvString, BvString>;

    /// The state of one open element: its name, its start tag, and its namespace scope,
    /// which reads its parent's until it changes (copy on first write).
    class BVXML_API CXmlWriterContext : public CInstanceMonitor {
    public:
        /// A child scope over `parent`.
        CXmlWriterContext(const BvString& name, const BvString& namespaceUri, CXmlWriterContext* parent);
        /// A root scope with its own copy of the default namespace and the map.
        CXmlWriterContext(const BvString& name, const BvString& namespaceUri, const BvString& defaultNamespace,
                          const NamespaceMap& map, CXmlWriterContext* parent);
        CXmlWriterContext(const CXmlWriterContext&) = delete;
        CXmlWriterContext& operator=(const CXmlWriterContext&) = delete;
        /// Frees its own map, then the whole parent chain (without recursion).
        ~CXmlWriterContext();

        /// The default namespace in effect.
        const BvString& GetDefaultNamespace() const { return *m_pEffectiveDefault; }
        /// The namespace map in effect.
        const NamespaceMap& GetNamespaceMap() const { return *m_pNamespaceMap; }
        /// The prefix in effect for the URI, or an empty string.
        const BvString& GetNamespaceMapValue(const BvString& namespaceUri) const;
        const BvString& GetNamespaceMapValue(const BvChar* namespaceUri) const;
        void SetDefaultNamespace(const BvString& namespaceUri);
        /// Records `prefix` for the URI in this scope (note: URI first).
        void AddNamespace(const BvString& namespaceUri, const BvString& prefix);

        std::int32_t m_nChildCount = 0;
        bool m_bStartTagOpen = true;
        std::int32_t m_nDepth;
        BvString m_strNamespace;
        BvString m_strName;
        CXmlWriterContext* m_pParent;
        bool m_bHasAttributes = false;  // kept by the Fast Infoset writer
        bool m_bAsWritten = false;      // content without the writer's own layout (inherited)

    private:
        void MakeOwnScope();

        BvString m_strDefaultNamespace;
        const BvString* m_pEffectiveDefault;  // this scope's own, or the parent's in effect
        NamespaceMap* m_pNamespaceMap;
        bool m_bInheritsScope;
        bool m_bOwnsNamespaceMap;
    };

    explicit CXmlWriter(const BvChar* className);
    CXmlWriter(const CXmlWriter&) = delete;
    CXmlWriter& operator=(const CXmlWriter&) = delete;
    virtual ~CXmlWriter();

    /// Before the root element: the default namespace that the root declares; inside an
    /// element: the default namespace of the innermost scope.
    virtual void SetDefaultNamespace(const BvString& namespaceUri);
    /// Before the root element: a prefix that the root declares for the URI; inside an
    /// element: a prefix of the innermost scope.
    virtual void AddNamespace(const BvString& prefix, const BvString& namespaceUri);
    /// Throws CBvException "An Element has not been closed." while an element is open.
    virtual void WriteEndDocument();
    virtual void WriteComment(const BvString& text) = 0;
    virtual void WriteProcessingInstruction(const BvString& text) = 0;
    virtual void WriteRawBlock(const BvString& text) = 0;
    virtual void WriteStartElement(const BvString& localName, const BvString& namespaceUri) = 0;
    virtual void WriteString(const BvString& text) = 0;
    virtual void WriteEndElement() = 0;
    virtual void WriteAttributeNsString(const BvString& localName, const BvString& namespaceUri,
                                        const BvString& value) = 0;
    virtual void WriteAttributeType(const BvString& typeNamespaceUri, const BvString& typeName) = 0;
    /// The content of the open element, descendants included, is written exactly as given:
    /// the writer adds no indentation and no line ends inside it (content whose whitespace
    /// is part of its text, such as untyped elements).
    void KeepContentAsWritten();
    /// With false (documents of a DTD, which has no namespaces), element names are written
    /// whole, as they are, without a prefix or namespace declarations of their own, and may
    /// hold colons; before the first element. Default true.
    void SetNamespaceProcessing(bool on) { m_bNamespaces = on; }

protected:
    /// The first of AA, AB, ..., ZZ (then AAA, ...) that is no prefix of `map`.
    static BvString GetUniquePrefix(const NamespaceMap& map);
    /// Two capital letters for n = 0 to 675 (AA, AB, ..., ZZ), three or more beyond.
    static BvString NsIntToString(int n);
    /// The prefix of the URI in the innermost scope; when it has none, one is invented and
    /// recorded there, and `invented` is set.
    BvString PrefixInScope(const BvString& namespaceUri, bool& invented);
    /// Makes the parent of the innermost context current and deletes the innermost one.
    void PopContext();

    BvString m_strDefaultNamespace;
    CXmlWriterContext* m_pContext = nullptr;
    NamespaceMap m_mapNamespaces;
    bool m_bNamespaces = true;
};

}  // namespace BvXmlLib5

#endif
