// CXmlObjectBase: the base of every object that can be written to and read from XML.
#ifndef BVXMLLIB5_XML_OBJECT_BASE_H
#define BVXMLLIB5_XML_OBJECT_BASE_H

#include <cstdint>

#include "bvxmllib5/binary_data.h"
#include "bvxmllib5/bv_char.h"
#include "bvxmllib5/bv_enums.h"
#include "bvxmllib5/bv_exception.h"
#include "bvxmllib5/string_buffer.h"

namespace BvXmlLib5Data {
class CElementInfo;
class CAttributeInfo;
}  // namespace BvXmlLib5Data

namespace BvXmlLib5 {

class CXmlWriter;
class CXmlSerializationContext;
class CXmlElement;
class CXmlCollectionBase;
class CElement;

/// Whether `namespaceUri` is allowed by the namespace list of a schema wildcard: entries
/// separated by single blanks, each "##any", "##other" (not the target namespace),
/// "##local" (no namespace), "##targetNamespace", or a namespace URI. A URI entry, even an
/// empty one, and "##other" also accept the empty namespace, so that untyped content made
/// by name alone is accepted.
BVXML_API bool IsNamespaceInList(const BvChar* namespaceUri, const BvChar* namespaceList,
                                 const BvChar* targetNamespace);
/// IsNamespaceInList, throwing CBvInvalidNamespaceException when the namespace is refused.
BVXML_API void TestNamespaceInList(const BvChar* namespaceUri, const BvChar* namespaceList,
                                   const BvChar* targetNamespace);

/// An element name, an intrusive reference count and the serialisation protocol. A new
/// object has count 0; the first owner (normally a CSmartPtr) takes a reference, and the
/// Release that brings the count to 0 deletes the object. The count is a plain counter:
/// an object is used by one thread at a time.
class BVXML_API CXmlObjectBase {
public:
    /// Kinds of OnEvent notifications.
    enum MsgType {
        MsgType_CollectionChanged = 0  // the membership of a collection changed
    };

    /// The object itself as its CXmlObjectBase part.
    virtual CXmlObjectBase* GetBase() = 0;
    const CXmlObjectBase* GetBase() const { return const_cast<CXmlObjectBase*>(this)->GetBase(); }
    /// The namespace URI of the object's own content.
    virtual BvString GetNamespace() const = 0;

    // --- serialisation entry points ---
    // Writing changes nothing; every reader fills the object from the document element,
    // whatever that element is named (a generated class takes its name), and a failed read
    // leaves what was stored before the failure.

    /// The context of callers that pass none (CXmlSerializationContext::GetDefaultContext).
    static const CXmlSerializationContext& GetDefaultContext();

    /// The object as XML text; the declaration, when asked for, names no encoding.
    BvString ToXml(bool includeDeclaration = true, bool format = true, EOLType eol = EOLType_LF,
                   const CXmlSerializationContext& context = GetDefaultContext()) const;
    /// The object as XML bytes in `encoding` (the declaration names UTF-8 or UTF-16;
    /// XmlEncoding_UNICODE is UTF-16LE with a declaration naming none), compressed as asked.
    /// UTF-16 bytes carry no byte-order mark. XmlEncoding_NONE is refused.
    CBinaryData ToXmlStream(bool includeDeclaration = true, bool format = true,
                            XmlEncoding encoding = XmlEncoding_UTF8, EOLType eol = EOLType_LF,
                            const CXmlSerializationContext& context = GetDefaultContext(),
                            CompressionType compression = CompressionType_NONE) const;
    /// The bytes of ToXmlStream written to a file, which is replaced whole (never left half
    /// written): a UTF-16 file starts with FF FE, inside the gzip stream when compressed, so
    /// that the file inflates to the bytes of the uncompressed call. ZLIB is refused.
    void ToXmlFile(const BvChar* fileName, bool includeDeclaration = true, bool format = true,
                   XmlEncoding encoding = XmlEncoding_UTF8, EOLType eol = EOLType_LF,
                   const CXmlSerializationContext& context = GetDefaultContext(),
                   CompressionType compression = CompressionType_NONE) const;
    /// The object as a Fast Infoset document, compressed as asked.
    CBinaryData ToFastInfosetStream(FInfoDecl declaration = FInfoDecl_None,
                                    const CXmlSerializationContext& context = GetDefaultContext(),
                                    CompressionType compression = CompressionType_NONE) const;
    /// The octets of ToFastInfosetStream written to a file (replaced whole); ZLIB is refused.
    void ToFastInfosetFile(const BvChar* fileName, FInfoDecl declaration = FInfoDecl_None,
                           const CXmlSerializationContext& context = GetDefaultContext(),
                           CompressionType compression = CompressionType_NONE) const;

    /// Reads a file: XML or Fast Infoset, plain, gzip or zlib.
    void FromXmlFile(const BvChar* fileName, const CXmlSerializationContext& context = GetDefaultContext());
    /// Reads 8-bit XML text (never inflated, never Fast Infoset).
    void FromXml(const char* text, const CXmlSerializationContext& context = GetDefaultContext());
    /// Reads UTF-16 XML text.
    void FromXml(const char16_t* text, const CXmlSerializationContext& context = GetDefaultContext());
#if defined(BVXML_UNICODE)
    /// Reads the wide text that ToXml returns (converted to UTF-8).
    void FromXml(const wchar_t* text, const CXmlSerializationContext& context = GetDefaultContext());
#endif
    /// Reads bytes: XML or Fast Infoset, plain, gzip or zlib.
    void FromXmlStream(const CBinaryData& data, const CXmlSerializationContext& context = GetDefaultContext());
    void FromXmlStream(const std::uint8_t* data, std::uint32_t length,
                       const CXmlSerializationContext& context = GetDefaultContext());
    /// Reads from an element of a reading tree, which stays the caller's and unchanged.
    void FromXmlElement(const CXmlElement* element, const CXmlSerializationContext& context = GetDefaultContext());
    /// Reads from an untyped element, through its XML text.
    void FromXmlElement(const CElement* element, const CXmlSerializationContext& context = GetDefaultContext());

    /// Adds a reference; returns the new count.
    std::int32_t AddRef();
    /// Drops a reference; at 0 the object deletes itself and 0 is returned.
    std::int32_t Release();

protected:
    CXmlObjectBase();
    /// A copy has the element name of its source and no owner yet (count 0).
    CXmlObjectBase(const CXmlObjectBase& other);
    /// Copies the element name; the count belongs to the object and stays.
    CXmlObjectBase& operator=(const CXmlObjectBase& other);
    /// Objects are destroyed only through Release.
    virtual ~CXmlObjectBase();

    /// The target namespace of the object's schema.
    virtual BvString GetTargetNamespace() const = 0;
    /// A notification from an object this one listens to; does nothing here.
    virtual void OnEvent(CXmlObjectBase* sender, MsgType kind, void* data);
    /// Writes the attributes onto the element the writer has open; writes nothing here.
    virtual void AttributesToXml_Int(CXmlWriter* writer, const CXmlSerializationContext& context) const;
    /// Writes the object as one element (or as content only, for a pseudo-element).
    virtual void ToXml_Int(CXmlWriter* writer, bool registerNamespaces, const BvChar* namespaceUri,
                           const CXmlSerializationContext& context, bool optionalChoice) const = 0;
    /// Reads the object from `element`; returns the cursor after the children consumed.
    virtual CXmlElement* FromXml_Int(CXmlElement* element, CXmlElement* cursor,
                                     const CXmlSerializationContext& context, bool optionalChoice) = 0;

    BvString GetElementName() const;
    /// The element name without a copy, for loops that compare or format it per item.
    const BvString& ElementNameRef() const { return m_elementName; }
    void SetElementName(const BvChar* name);
    static void SetElementName(CXmlObjectBase* object, const BvChar* name);

    // Forwarders that let descriptors, collections and the context call the protected
    // operations of another object.
    static void AttributesToXml_Int(const CXmlObjectBase* object, CXmlWriter* writer,
                                    const CXmlSerializationContext& context);
    static void ToXml_Int(const CXmlObjectBase* object, CXmlWriter* writer, bool registerNamespaces,
                          const BvChar* namespaceUri, const CXmlSerializationContext& context,
                          bool optionalChoice);
    /// Calls the object's FromXml_Int with the optional-choice flag false.
    static CXmlElement* FromXml_Int(CXmlObjectBase* object, CXmlElement* element, CXmlElement* cursor,
                                    const CXmlSerializationContext& context);

    /// Tells `listener` that `collection` changed (sender: the collection's GetBase).
    static void FireOnCollectionChangeEvent(CXmlObjectBase* listener, CXmlCollectionBase* collection);

    // Choice bookkeeping of generated property setters; `selected` names the selected
    // alternative of the class's choice, empty when none is.
    void Choice_SelectElement(const BvChar* name, const CXmlObjectBase* value, BvString& selected);
    void Choice_CollectionChanged(const BvChar* name, std::int32_t count, BvString& selected);
    void Choice_SetElementValid(bool valid, const BvChar* name, BvString& selected);
    /// Reads a collection that is one alternative of a choice, unless one was read already.
    void Choice_Read_Collection(CXmlCollectionBase* collection, CXmlElement* parent, CXmlElement*& cursor,
                                std::int32_t& count, const CXmlSerializationContext& context);
    /// Refuses a null value of a mandatory property (CBvInvalidParamException).
    void Throw_IfPropertyIsNull(const CXmlObjectBase* value, const BvChar* name);
    /// Refuses an object whose element name is not `name` (CBvInvalidParamException).
    void Throw_IfElementNameDiffers(const CXmlObjectBase* value, const BvChar* name);

    // Name tests of generated code.
    /// IsNamespaceInList.
    bool IsNamespaceValid(const BvChar* namespaceUri, const BvChar* namespaceList,
                          const BvChar* targetNamespace) const;
    /// TestNamespaceInList.
    void TestNamespace(const BvChar* namespaceUri, const BvChar* namespaceList, const BvChar* targetNamespace) const;
    /// Whether `element` is named `name` in `namespaceUri`; the namespace is not compared
    /// when the context ignores namespaces (always for a DTD).
    bool DoesElementNameMatch(const CXmlSerializationContext& context, const CXmlElement* element,
                              const BvChar* name, const BvChar* namespaceUri) const;

private:
    // The descriptors call the serialisation slots of the objects they hold.
    friend class BvXmlLib5Data::CElementInfo;
    friend class BvXmlLib5Data::CAttributeInfo;

    BvString m_elementName;
    std::int32_t m_refCount;
};

}  // namespace BvXmlLib5

#endif
