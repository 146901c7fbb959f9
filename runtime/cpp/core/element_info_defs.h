// Definitions shared by the sources of the element descriptor family: the slot signatures
// and the constructors of each kind, spelled once.
#ifndef BVXMLLIB5_CORE_ELEMENT_INFO_DEFS_H
#define BVXMLLIB5_CORE_ELEMENT_INFO_DEFS_H

#include "bvxmllib5/bv_exception.h"
#include "bvxmllib5/element_info_family.h"
#include "bvxmllib5/xml_collection_base.h"
#include "bvxmllib5/xml_document.h"
#include "bvxmllib5/xml_element.h"
#include "bvxmllib5/xml_serialization_context.h"

// Supplies the method heads and constructor definitions of the descriptor classes, so that a
// source file gives the class name, its base and, for a head, the body. The write, read and
// validate macros stop before the opening brace, while the pseudo-attribute and constructor macros
// expand to complete definitions. The constructors pass name, namespace and property index down to
// the base and keep what is special to their kind, which the readers and writers use later.
#define BVXML_EI_WRITE_DEF(C)                                                                     \
    bool C::ElementToXml([[maybe_unused]] const CXmlSerializationContext& context,                \
                         [[maybe_unused]] const CXmlGeneratedClass* object,                       \
                         [[maybe_unused]] CXmlWriter* writer) const
// The body after this head uses these parameter names. `cursor` is in and out: a body moves
// `*cursor` past what it has consumed and leaves it alone otherwise.
#define BVXML_EI_READ_DEF(C)                                                                                   \
    bool C::ElementFromXml([[maybe_unused]] const CXmlSerializationContext& context,                          \
                           [[maybe_unused]] CXmlGeneratedClass* object, [[maybe_unused]] CXmlElement* parent, \
                           [[maybe_unused]] CXmlElement** cursor, [[maybe_unused]] const BvChar* parentNamespace, \
                           [[maybe_unused]] XmlElementType parentType)
#define BVXML_EI_VALIDATE_DEF(C)                                                                       \
    bool C::Validate([[maybe_unused]] const CXmlSerializationContext& context,                         \
                     [[maybe_unused]] const CXmlGeneratedClass* object, [[maybe_unused]] bool itemRead, \
                     [[maybe_unused]] bool throwIfInvalid) const
// Works just for a class that has `m_eElementType`, its own or inherited, because the expansion
// reads that member.
#define BVXML_EI_PSEUDO_DEF(C)                                                                           \
    void C::PseudoChildAttributeToXml(const CXmlSerializationContext& context,                           \
                                      const CXmlGeneratedClass* object, CXmlWriter* writer) const {      \
        PseudoChildAttributes(context, object, writer, m_eElementType);                                  \
    }

// Usable only inside a constructor whose parameter list comes from BVXML_EI_NAME_ARGS or
// BVXML_EI_PRIM_ARGS, which have to declare these three names.
#define BVXML_EI_BASE_NAME elementName, elementNamespace, propertyIndex
#define BVXML_EI_CTOR_NAME(C, B) \
    C::C(BVXML_EI_NAME_ARGS) : B(BVXML_EI_BASE_NAME) {}
// The base B must itself have a constructor with the four extra value arguments, as
// CElementInfoSeq does.
#define BVXML_EI_CTOR_PRIM(C, B) \
    C::C(BVXML_EI_PRIM_ARGS) : B(BVXML_EI_BASE_NAME, itemType, formatOverride, whitespaceRule, restrictions) {}
#define BVXML_EI_CTOR_ENUM(C, B)                                                       \
    C::C(BVXML_EI_NAME_ARGS, EnumToStringFn toString, EnumFromStringFn fromString)      \
        : B(BVXML_EI_BASE_NAME), m_pfnEnumToString(toString), m_pfnEnumFromString(fromString) {}
// The mandatory-elements flag matters for pseudo elements: it decides whether content that
// consumed nothing is a failure or an acceptable empty object.
#define BVXML_EI_CTOR_CLSMND(C, B)                                                                       \
    C::C(BVXML_EI_NAME_ARGS, XmlElementType elementType, CreateClassFn createClass, std::int32_t classTypeId, \
         bool doesClassContainMandatoryElements)                                                         \
        : B(BVXML_EI_BASE_NAME),                                                                        \
          m_eElementType(elementType),                                                                  \
          m_bDoesClassContainMandatoryElements(doesClassContainMandatoryElements),                      \
          m_pfnCreateClass(createClass),                                                                \
          m_nClassTypeID(classTypeId) {}
// Takes no mandatory-elements flag, since an optional reader drops an object that consumed nothing
// in either case.
#define BVXML_EI_CTOR_CLSOPT(C, B)                                                                        \
    C::C(BVXML_EI_NAME_ARGS, XmlElementType elementType, CreateClassFn createClass, std::int32_t classTypeId) \
        : B(BVXML_EI_BASE_NAME), m_eElementType(elementType), m_pfnCreateClass(createClass), m_nClassTypeID(classTypeId) {}
// Takes a factory in place of a creator and type id: the concrete class is chosen from the element
// found while reading.
#define BVXML_EI_CTOR_ABS(C, B)                                                          \
    C::C(BVXML_EI_NAME_ARGS, XmlElementType elementType, ClassFactoryFn classFactory)    \
        : B(BVXML_EI_BASE_NAME), m_eElementType(elementType), m_pfnClassFactory(classFactory) {}
#define BVXML_EI_CTOR_COL(C, B) \
    C::C(BVXML_EI_NAME_ARGS, XmlElementType elementType) : B(BVXML_EI_BASE_NAME), m_eElementType(elementType) {}
// A null argument is stored as empty text, because building a string from a null pointer is not
// allowed.
#define BVXML_EI_CTOR_UNTPD(C, B)                                                                   \
    C::C(BVXML_EI_NAME_ARGS, const BvChar* namespaceRestriction, const BvChar* targetNamespace)     \
        : B(BVXML_EI_BASE_NAME),                                                                   \
          m_strNamespaceRestriction(namespaceRestriction != nullptr ? namespaceRestriction : BV_T("")), \
          m_strTargetNamespace(targetNamespace != nullptr ? targetNamespace : BV_T("")) {}

#endif
