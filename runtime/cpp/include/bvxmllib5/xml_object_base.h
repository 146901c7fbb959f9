// CXmlObjectBase: the base of every object that can be written to and read from XML.
#ifndef BVXMLLIB5_XML_OBJECT_BASE_H
#define BVXMLLIB5_XML_OBJECT_BASE_H

#include <cstdint>

#include "bvxmllib5/bv_char.h"
#include "bvxmllib5/bv_exception.h"

namespace BvXmlLib5Data {
class CElementInfo;
class CAttributeInfo;
}  // namespace BvXmlLib5Data

namespace BvXmlLib5 {

class CXmlWriter;
class CXmlSerializationContext;
class CXmlElement;
class CXmlCollectionBase;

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
