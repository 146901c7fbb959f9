// The element descriptor family: one class per group (Seq, Choice, All), kind of content
// (Cls, AbsCls, Prim, Enum, Untpd) and cardinality (Mnd, Opt, Col). The classes stay distinct
// types: the driver tells the All descriptors and the Choice collections apart by dynamic cast.
#ifndef BVXMLLIB5_ELEMENT_INFO_FAMILY_H
#define BVXMLLIB5_ELEMENT_INFO_FAMILY_H

#include "bvxmllib5/element_info.h"

// The overrides, spelled once.
#define BVXML_EI_WRITE                                                                         \
    bool ElementToXml(const CXmlSerializationContext& context, const CXmlGeneratedClass* object, \
                      CXmlWriter* writer) const override
#define BVXML_EI_READ                                                                            \
    bool ElementFromXml(const CXmlSerializationContext& context, CXmlGeneratedClass* object,       \
                        CXmlElement* parent, CXmlElement** cursor, const BvChar* parentNamespace, \
                        XmlElementType parentType) override
#define BVXML_EI_VALIDATE                                                                      \
    bool Validate(const CXmlSerializationContext& context, const CXmlGeneratedClass* object,   \
                  bool itemRead, bool throwIfInvalid) const override
#define BVXML_EI_PSEUDO                                                                           \
    void PseudoChildAttributeToXml(const CXmlSerializationContext& context,                       \
                                   const CXmlGeneratedClass* object, CXmlWriter* writer) const override

namespace BvXmlLib5Data {

#define BVXML_EI_NAME_ARGS const BvChar *elementName, const BvChar *elementNamespace, std::int32_t propertyIndex
#define BVXML_EI_PRIM_ARGS                                                                                \
    BVXML_EI_NAME_ARGS, ItemType itemType, const BvChar *formatOverride, WhitespaceRule whitespaceRule, \
        const CPrimitiveRestrictions &restrictions

// --- group bases ---

class BVXML_API CElementInfoSeq : public CElementInfo {
public:
    CElementInfoSeq(BVXML_EI_NAME_ARGS);
    CElementInfoSeq(BVXML_EI_PRIM_ARGS);
    /// Only the All group checks after reading.
    BVXML_EI_VALIDATE;
};

class BVXML_API CElementInfoChoice : public CElementInfo {
public:
    CElementInfoChoice(BVXML_EI_NAME_ARGS);
    CElementInfoChoice(BVXML_EI_PRIM_ARGS);
    BVXML_EI_VALIDATE;
};

class BVXML_API CElementInfoAll : public CElementInfo {
protected:
    CElementInfoAll(BVXML_EI_NAME_ARGS);
    CElementInfoAll(BVXML_EI_PRIM_ARGS);
};

// --- collection bases: the property holds a collection that reads the run of its elements ---

class BVXML_API CElementInfoSeqCol : public CElementInfoSeq {
public:
    CElementInfoSeqCol(BVXML_EI_NAME_ARGS);
    BVXML_EI_WRITE;
    BVXML_EI_READ;
};

class BVXML_API CElementInfoChoiceCol : public CElementInfoChoice {
public:
    CElementInfoChoiceCol(BVXML_EI_NAME_ARGS);
    BVXML_EI_WRITE;
    BVXML_EI_READ;
};

/// Collects its elements in every round of the all reader; the count is checked by Validate.
class BVXML_API CElementInfoAllCol : public CElementInfoAll {
public:
    CElementInfoAllCol(BVXML_EI_NAME_ARGS);
    BVXML_EI_WRITE;
    BVXML_EI_READ;
    BVXML_EI_VALIDATE;
};

class BVXML_API CElementInfoSeqNonCol : public CElementInfoSeq {
public:
    CElementInfoSeqNonCol(BVXML_EI_NAME_ARGS);
};

class BVXML_API CElementInfoAllNonCol : public CElementInfoAll {
public:
    CElementInfoAllNonCol(BVXML_EI_NAME_ARGS);
};

// --- sequence ---

class BVXML_API CElementInfoSeqClsMnd : public CElementInfoSeq {
public:
    CElementInfoSeqClsMnd(BVXML_EI_NAME_ARGS, XmlElementType elementType, CreateClassFn createClass, std::int32_t classTypeId,
        bool doesClassContainMandatoryElements);
    BVXML_EI_WRITE;
    BVXML_EI_READ;
    BVXML_EI_PSEUDO;

protected:
    XmlElementType m_eElementType;
    bool m_bDoesClassContainMandatoryElements;
    CreateClassFn m_pfnCreateClass;
    std::int32_t m_nClassTypeID;
};

class BVXML_API CElementInfoSeqClsOpt : public CElementInfoSeq {
public:
    CElementInfoSeqClsOpt(BVXML_EI_NAME_ARGS, XmlElementType elementType, CreateClassFn createClass, std::int32_t classTypeId);
    BVXML_EI_WRITE;
    BVXML_EI_READ;
    BVXML_EI_PSEUDO;

protected:
    XmlElementType m_eElementType;
    CreateClassFn m_pfnCreateClass;
    std::int32_t m_nClassTypeID;
};

class BVXML_API CElementInfoSeqClsCol : public CElementInfoSeqCol {
public:
    CElementInfoSeqClsCol(BVXML_EI_NAME_ARGS, XmlElementType elementType);
    BVXML_EI_PSEUDO;

protected:
    XmlElementType m_eElementType;
};

class BVXML_API CElementInfoSeqAbsClsMnd : public CElementInfoSeq {
public:
    CElementInfoSeqAbsClsMnd(BVXML_EI_NAME_ARGS, XmlElementType elementType, ClassFactoryFn classFactory);
    BVXML_EI_WRITE;
    BVXML_EI_READ;
    BVXML_EI_PSEUDO;

protected:
    XmlElementType m_eElementType;
    ClassFactoryFn m_pfnClassFactory;
};

class BVXML_API CElementInfoSeqAbsClsOpt : public CElementInfoSeq {
public:
    CElementInfoSeqAbsClsOpt(BVXML_EI_NAME_ARGS, XmlElementType elementType, ClassFactoryFn classFactory);
    BVXML_EI_WRITE;
    BVXML_EI_READ;
    BVXML_EI_PSEUDO;

protected:
    XmlElementType m_eElementType;
    ClassFactoryFn m_pfnClassFactory;
};

class BVXML_API CElementInfoSeqAbsClsCol : public CElementInfoSeqCol {
public:
    CElementInfoSeqAbsClsCol(BVXML_EI_NAME_ARGS, XmlElementType elementType);
    BVXML_EI_PSEUDO;

protected:
    XmlElementType m_eElementType;
};

class BVXML_API CElementInfoSeqPrimMnd : public CElementInfoSeq {
public:
    CElementInfoSeqPrimMnd(BVXML_EI_PRIM_ARGS);
    BVXML_EI_WRITE;
    BVXML_EI_READ;
};

class BVXML_API CElementInfoSeqPrimOpt : public CElementInfoSeq {
public:
    CElementInfoSeqPrimOpt(BVXML_EI_PRIM_ARGS);
    BVXML_EI_WRITE;
    BVXML_EI_READ;
};

class BVXML_API CElementInfoSeqPrimCol : public CElementInfoSeqCol {
public:
    CElementInfoSeqPrimCol(BVXML_EI_NAME_ARGS);
};

class BVXML_API CElementInfoSeqEnumMnd : public CElementInfoSeq {
public:
    CElementInfoSeqEnumMnd(BVXML_EI_NAME_ARGS, EnumToStringFn toString, EnumFromStringFn fromString);
    BVXML_EI_WRITE;
    BVXML_EI_READ;

protected:
    EnumToStringFn m_pfnEnumToString;
    EnumFromStringFn m_pfnEnumFromString;
};

class BVXML_API CElementInfoSeqEnumOpt : public CElementInfoSeq {
public:
    CElementInfoSeqEnumOpt(BVXML_EI_NAME_ARGS, EnumToStringFn toString, EnumFromStringFn fromString);
    BVXML_EI_WRITE;
    BVXML_EI_READ;

protected:
    EnumToStringFn m_pfnEnumToString;
    EnumFromStringFn m_pfnEnumFromString;
};

class BVXML_API CElementInfoSeqEnumCol : public CElementInfoSeqCol {
public:
    CElementInfoSeqEnumCol(BVXML_EI_NAME_ARGS);
};

class BVXML_API CElementInfoSeqUntpdMnd : public CElementInfoSeq {
public:
    CElementInfoSeqUntpdMnd(BVXML_EI_NAME_ARGS, const BvChar *namespaceRestriction, const BvChar *targetNamespace);
    BVXML_EI_WRITE;
    BVXML_EI_READ;

protected:
    BvString m_strNamespaceRestriction;
    BvString m_strTargetNamespace;
};

class BVXML_API CElementInfoSeqUntpdOpt : public CElementInfoSeq {
public:
    CElementInfoSeqUntpdOpt(BVXML_EI_NAME_ARGS, const BvChar *namespaceRestriction, const BvChar *targetNamespace);
    BVXML_EI_WRITE;
    BVXML_EI_READ;

protected:
    BvString m_strNamespaceRestriction;
    BvString m_strTargetNamespace;
};

class BVXML_API CElementInfoSeqUntpdCol : public CElementInfoSeqCol {
public:
    CElementInfoSeqUntpdCol(BVXML_EI_NAME_ARGS);
    BVXML_EI_READ;
};

// --- choice ---

class BVXML_API CElementInfoChoiceClsOpt : public CElementInfoChoice {
public:
    CElementInfoChoiceClsOpt(BVXML_EI_NAME_ARGS, XmlElementType elementType, CreateClassFn createClass, std::int32_t classTypeId);
    BVXML_EI_WRITE;
    BVXML_EI_READ;
    BVXML_EI_PSEUDO;

protected:
    XmlElementType m_eElementType;
    CreateClassFn m_pfnCreateClass;
    std::int32_t m_nClassTypeID;
};

class BVXML_API CElementInfoChoiceClsCol : public CElementInfoChoiceCol {
public:
    CElementInfoChoiceClsCol(BVXML_EI_NAME_ARGS, XmlElementType elementType);
    BVXML_EI_PSEUDO;

protected:
    XmlElementType m_eElementType;
};

class BVXML_API CElementInfoChoiceAbsClsOpt : public CElementInfoChoice {
public:
    CElementInfoChoiceAbsClsOpt(BVXML_EI_NAME_ARGS, XmlElementType elementType, ClassFactoryFn classFactory);
    BVXML_EI_WRITE;
    BVXML_EI_READ;
    BVXML_EI_PSEUDO;

protected:
    XmlElementType m_eElementType;
    ClassFactoryFn m_pfnClassFactory;
};

class BVXML_API CElementInfoChoiceAbsClsCol : public CElementInfoChoiceCol {
public:
    CElementInfoChoiceAbsClsCol(BVXML_EI_NAME_ARGS, XmlElementType elementType);
    BVXML_EI_PSEUDO;

protected:
    XmlElementType m_eElementType;
};

class BVXML_API CElementInfoChoicePrimOpt : public CElementInfoChoice {
public:
    CElementInfoChoicePrimOpt(BVXML_EI_PRIM_ARGS);
    BVXML_EI_WRITE;
    BVXML_EI_READ;
};

class BVXML_API CElementInfoChoicePrimCol : public CElementInfoChoiceCol {
public:
    CElementInfoChoicePrimCol(BVXML_EI_NAME_ARGS);
};

class BVXML_API CElementInfoChoiceEnumOpt : public CElementInfoChoice {
public:
    CElementInfoChoiceEnumOpt(BVXML_EI_NAME_ARGS, EnumToStringFn toString, EnumFromStringFn fromString);
    BVXML_EI_WRITE;
    BVXML_EI_READ;

protected:
    EnumToStringFn m_pfnEnumToString;
    EnumFromStringFn m_pfnEnumFromString;
};

class BVXML_API CElementInfoChoiceEnumCol : public CElementInfoChoiceCol {
public:
    CElementInfoChoiceEnumCol(BVXML_EI_NAME_ARGS);
};

class BVXML_API CElementInfoChoiceUntpdOpt : public CElementInfoChoice {
public:
    CElementInfoChoiceUntpdOpt(BVXML_EI_NAME_ARGS, const BvChar *namespaceRestriction, const BvChar *targetNamespace);
    BVXML_EI_WRITE;
    BVXML_EI_READ;

protected:
    BvString m_strNamespaceRestriction;
    BvString m_strTargetNamespace;
};

class BVXML_API CElementInfoChoiceUntpdCol : public CElementInfoChoiceCol {
public:
    CElementInfoChoiceUntpdCol(BVXML_EI_NAME_ARGS);
    BVXML_EI_READ;
};

// --- all ---

class BVXML_API CElementInfoAllClsMnd : public CElementInfoAll {
public:
    CElementInfoAllClsMnd(BVXML_EI_NAME_ARGS, XmlElementType elementType, CreateClassFn createClass, std::int32_t classTypeId,
        bool doesClassContainMandatoryElements);
    BVXML_EI_WRITE;
    BVXML_EI_READ;
    BVXML_EI_VALIDATE;
    BVXML_EI_PSEUDO;

protected:
    XmlElementType m_eElementType;
    bool m_bDoesClassContainMandatoryElements;
    CreateClassFn m_pfnCreateClass;
    std::int32_t m_nClassTypeID;
};

class BVXML_API CElementInfoAllClsOpt : public CElementInfoAll {
public:
    CElementInfoAllClsOpt(BVXML_EI_NAME_ARGS, XmlElementType elementType, CreateClassFn createClass, std::int32_t classTypeId);
    BVXML_EI_WRITE;
    BVXML_EI_READ;
    BVXML_EI_VALIDATE;
    BVXML_EI_PSEUDO;

protected:
    XmlElementType m_eElementType;
    CreateClassFn m_pfnCreateClass;
    std::int32_t m_nClassTypeID;
};

class BVXML_API CElementInfoAllClsCol : public CElementInfoAllCol {
public:
    CElementInfoAllClsCol(BVXML_EI_NAME_ARGS, XmlElementType elementType);
    BVXML_EI_PSEUDO;

protected:
    XmlElementType m_eElementType;
};

class BVXML_API CElementInfoAllAbsClsMnd : public CElementInfoAll {
public:
    CElementInfoAllAbsClsMnd(BVXML_EI_NAME_ARGS, XmlElementType elementType, ClassFactoryFn classFactory, std::int32_t unused);
    BVXML_EI_WRITE;
    BVXML_EI_READ;
    BVXML_EI_VALIDATE;
    BVXML_EI_PSEUDO;

protected:
    XmlElementType m_eElementType;
    ClassFactoryFn m_pfnClassFactory;
    std::int32_t m_nUnused;
};

class BVXML_API CElementInfoAllAbsClsOpt : public CElementInfoAll {
public:
    CElementInfoAllAbsClsOpt(BVXML_EI_NAME_ARGS, XmlElementType elementType, ClassFactoryFn classFactory);
    BVXML_EI_WRITE;
    BVXML_EI_READ;
    BVXML_EI_VALIDATE;
    BVXML_EI_PSEUDO;

protected:
    XmlElementType m_eElementType;
    ClassFactoryFn m_pfnClassFactory;
};

class BVXML_API CElementInfoAllAbsClsCol : public CElementInfoAllCol {
public:
    CElementInfoAllAbsClsCol(BVXML_EI_NAME_ARGS, XmlElementType elementType);
    BVXML_EI_PSEUDO;

protected:
    XmlElementType m_eElementType;
};

class BVXML_API CElementInfoAllPrimMnd : public CElementInfoAll {
public:
    CElementInfoAllPrimMnd(BVXML_EI_PRIM_ARGS);
    BVXML_EI_WRITE;
    BVXML_EI_READ;
    BVXML_EI_VALIDATE;
};

class BVXML_API CElementInfoAllPrimOpt : public CElementInfoAll {
public:
    CElementInfoAllPrimOpt(BVXML_EI_PRIM_ARGS);
    BVXML_EI_WRITE;
    BVXML_EI_READ;
    BVXML_EI_VALIDATE;
};

class BVXML_API CElementInfoAllPrimCol : public CElementInfoAllCol {
public:
    CElementInfoAllPrimCol(BVXML_EI_NAME_ARGS);
};

class BVXML_API CElementInfoAllEnumMnd : public CElementInfoAll {
public:
    CElementInfoAllEnumMnd(BVXML_EI_NAME_ARGS, EnumToStringFn toString, EnumFromStringFn fromString);
    BVXML_EI_WRITE;
    BVXML_EI_READ;
    BVXML_EI_VALIDATE;

protected:
    EnumToStringFn m_pfnEnumToString;
    EnumFromStringFn m_pfnEnumFromString;
};

class BVXML_API CElementInfoAllEnumOpt : public CElementInfoAll {
public:
    CElementInfoAllEnumOpt(BVXML_EI_NAME_ARGS, EnumToStringFn toString, EnumFromStringFn fromString);
    BVXML_EI_WRITE;
    BVXML_EI_READ;
    BVXML_EI_VALIDATE;

protected:
    EnumToStringFn m_pfnEnumToString;
    EnumFromStringFn m_pfnEnumFromString;
};

class BVXML_API CElementInfoAllEnumCol : public CElementInfoAllCol {
public:
    CElementInfoAllEnumCol(BVXML_EI_NAME_ARGS);
};

class BVXML_API CElementInfoAllUntpdMnd : public CElementInfoAll {
public:
    CElementInfoAllUntpdMnd(BVXML_EI_NAME_ARGS, const BvChar *namespaceRestriction, const BvChar *targetNamespace);
    BVXML_EI_WRITE;
    BVXML_EI_READ;
    BVXML_EI_VALIDATE;

protected:
    BvString m_strNamespaceRestriction;
    BvString m_strTargetNamespace;
};

class BVXML_API CElementInfoAllUntpdOpt : public CElementInfoAll {
public:
    CElementInfoAllUntpdOpt(BVXML_EI_NAME_ARGS, const BvChar *namespaceRestriction, const BvChar *targetNamespace);
    BVXML_EI_WRITE;
    BVXML_EI_READ;
    BVXML_EI_VALIDATE;

protected:
    BvString m_strNamespaceRestriction;
    BvString m_strTargetNamespace;
};

class BVXML_API CElementInfoAllUntpdCol : public CElementInfoAllCol {
public:
    CElementInfoAllUntpdCol(BVXML_EI_NAME_ARGS);
};

}  // namespace BvXmlLib5Data

#endif
