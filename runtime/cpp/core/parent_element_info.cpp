// CParentElementInfo: the class-level meta-data record of a generated class.
#include "bvxmllib5/xml_generated_class.h"

namespace BvXmlLib5Data {

// Null names are stored as empty text, so a reader of the record cannot tell null from "". The
// remaining arguments are stored as given, with no check of the text property index or of how the
// values fit together.
CParentElementInfo::CParentElementInfo(XmlElementGroupType groupType, XmlElementType elementType,
                                       const BvChar* elementName, const BvChar* elementNamespace,
                                       std::int32_t textPropertyIndex, bool failIfAttributeUnknown,
                                       bool hasBaseClasses)
    : m_groupType(groupType),
      m_elementType(elementType),
      m_strElementName(elementName != nullptr ? elementName : BV_T("")),
      m_strElementNamespace(elementNamespace != nullptr ? elementNamespace : BV_T("")),
      m_nTextPropertyIndex(textPropertyIndex),
      m_bFailIfAttributeUnknown(failIfAttributeUnknown),
      m_bHasBaseClasses(hasBaseClasses) {}

CParentElementInfo::~CParentElementInfo() = default;

}  // namespace BvXmlLib5Data
