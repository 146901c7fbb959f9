// The serialisation context: how lenient a read is, what kind of schema the generated
// classes came from and what the writer adds around the document element.
#ifndef BVXMLLIB5_XML_SERIALIZATION_CONTEXT_H
#define BVXMLLIB5_XML_SERIALIZATION_CONTEXT_H

#include <cstdint>
#include <map>
#include <vector>

#include "bvxmllib5/bv_char.h"
#include "bvxmllib5/bv_exception.h"
#include "bvxmllib5/smart_ptr.h"
#include "bvxmllib5/xml_attribute.h"

namespace BvXmlLib5 {

/// The kind of schema that generated classes were built from.
enum SchemaType {
    SchemaType_XSD = 0,  // W3C XML Schema: namespaces are significant
    SchemaType_XDR = 1,  // XDR schema: namespaces are significant
    SchemaType_DTD = 2   // DTD: namespaces are ignored; documents are read without namespace processing
};

/// The namespaces the writer declares on the document element, each with its prefix. A
/// namespace has at most one alias; several namespaces may share one. Kept in ascending
/// order of namespace URI (plain character order), which is the order of the declarations.
class BVXML_API CNamespaceAliasMap {
public:
    CNamespaceAliasMap() = default;

    /// Records `alias` for the namespace, replacing an alias it had.
    void Add(const BvChar* alias, const BvChar* namespaceUri);
    /// Forgets the namespace; an unknown namespace is ignored.
    void RemoveNamespace(const BvChar* namespaceUri);
    /// The namespace's alias; empty when it has none (nothing is recorded then).
    BvString GetAliasFromNamespace(const BvChar* namespaceUri) const;
    /// The first namespace (in URI order) with this alias; throws CBvException "Namespace
    /// alias [%s] not found" when none has it.
    BvString GetNamespaceFromAlias(const BvChar* alias) const;
    bool DoesNamespaceExist(const BvChar* namespaceUri) const;
    bool DoesAliasExist(const BvChar* alias) const;
    std::int32_t GetNamespaceCount() const;
    /// The namespace URI at `index` (0-based, URI order); throws CBvInvalidParamException
    /// "Index %d is out of range, use 0 - %d" outside 0 to count - 1.
    BvString GetNamespaceAt(std::int32_t index) const;

private:
    std::map<BvString, BvString> m_map;  // namespace URI -> alias
};

/// Steers one write or read: six leniency flags, the schema kind, and what the writer puts
/// before and onto the document element. A plain value: writes and reads take it by const
/// reference and never change it.
class BVXML_API CXmlSerializationContext {
public:
    /// Every flag false, SchemaType_XSD, all texts and lists empty.
    CXmlSerializationContext();

    bool GetIgnoreUnknownAttributes() const { return m_bIgnoreUnknownAttributes; }
    void SetIgnoreUnknownAttributes(bool value) { m_bIgnoreUnknownAttributes = value; }
    bool GetIgnoreUnknownElements() const { return m_bIgnoreUnknownElements; }
    /// Refuses true while IgnoreMissingMandatoryElements is set (CBvInvalidStateException),
    /// leaving the flag as it was.
    void SetIgnoreUnknownElements(bool value);
    bool GetIgnoreMissingMandatoryElements() const { return m_bIgnoreMissingMandatoryElements; }
    /// Refuses true while IgnoreUnknownElements is set (CBvInvalidStateException), leaving
    /// the flag as it was.
    void SetIgnoreMissingMandatoryElements(bool value);
    bool GetIgnoreMissingChoice() const { return m_bIgnoreMissingChoice; }
    void SetIgnoreMissingChoice(bool value) { m_bIgnoreMissingChoice = value; }
    bool GetIgnoreInvalidCollectionCounts() const { return m_bIgnoreInvalidCollectionCounts; }
    void SetIgnoreInvalidCollectionCounts(bool value) { m_bIgnoreInvalidCollectionCounts = value; }
    /// True when the flag is set or the schema is a DTD.
    bool GetIgnoreNamespaces() const { return m_bIgnoreNamespaces || m_schemaType == SchemaType_DTD; }
    /// Sets the flag alone.
    void SetIgnoreNamespaces(bool value) { m_bIgnoreNamespaces = value; }

    BvString GetDefaultNamespaceURI() const { return m_strDefaultNamespaceURI; }
    void SetDefaultNamespaceURI(const BvChar* namespaceUri);
    SchemaType GetSchemaType() const { return m_schemaType; }
    void SetSchemaType(SchemaType type) { m_schemaType = type; }

    /// How deeply generated objects may nest in one write or read (default 1,000). Each
    /// level costs several stack frames, so the bound keeps a deep document or a cyclic
    /// object graph from overflowing the stack; one level more fails with a validation error.
    std::int32_t GetMaxBindingDepth() const { return m_nMaxBindingDepth; }
    /// Refuses a bound below 1 (CBvInvalidParamException).
    void SetMaxBindingDepth(std::int32_t depth);

    /// The prefixes declared on the document element; register aliases through the
    /// non-const overload.
    const CNamespaceAliasMap& GetNamespaceAliases() const { return m_namespaceAliases; }
    CNamespaceAliasMap& GetNamespaceAliases() { return m_namespaceAliases; }
    /// Texts written, in order, as processing instructions before the document element.
    const std::vector<BvString>& GetProcessingInstructions() const { return m_processingInstructions; }
    std::vector<BvString>& GetProcessingInstructions() { return m_processingInstructions; }
    /// Written verbatim inside the document element's start tag, after its attributes.
    BvString GetInLineSchema() const { return m_strInLineSchema; }
    void SetInLineSchema(const BvChar* schema);

    /// The attributes the writer adds to the document element. The collection (any
    /// namespace admitted) is made on the first request and then shared by every copy of
    /// the context; add attributes through the returned pointer.
    /// Several threads may make the first request at once.
    CSmartPtr<CAttributeCol> GetAdditionalRootAttributes() const;
    /// The collection if a request made it, else nullptr: neither makes it nor takes a
    /// reference, so writers on several threads may read one context at once.
    CAttributeCol* FindAdditionalRootAttributes() const { return m_additionalRootAttributes; }

    /// The process-wide context of callers that build none. Shared without a lock: change
    /// it only while no other thread serialises.
    static CXmlSerializationContext& GetDefaultContext();

private:
    BvString m_strDefaultNamespaceURI;
    CNamespaceAliasMap m_namespaceAliases;
    std::vector<BvString> m_processingInstructions;
    BvString m_strInLineSchema;
    mutable CSmartPtr<CAttributeCol> m_additionalRootAttributes;  // made on first request
    std::int32_t m_nMaxBindingDepth;
    bool m_bIgnoreInvalidCollectionCounts;
    bool m_bIgnoreMissingChoice;
    bool m_bIgnoreMissingMandatoryElements;
    bool m_bIgnoreUnknownElements;
    bool m_bIgnoreUnknownAttributes;
    bool m_bIgnoreNamespaces;
    SchemaType m_schemaType;

    static CXmlSerializationContext m_defaultContext;
};

}  // namespace BvXmlLib5

#endif
