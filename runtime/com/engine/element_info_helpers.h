// ElementInfoHelpers: what the element descriptors share: the name test of a DOM element,
// the namespace given to new wildcard content, the two ways of making a child object, and
// the writers of a child element from a property. Generated objects are reached only by
// member name (get, let, set, method); a property that holds Nothing where an object is
// needed raises 91.
#pragma once

#include <string>

#include "platform/com/dispatch.h"
#include "platform/xml/dom.h"
#include "runtime/com/engine/element_info.h"
#include "runtime/com/engine/primitive_restrictions.h"
#include "runtime/com/engine/xml_object_base.h"
#include "runtime/com/values/conversions.h"

namespace BvXmlComLib5 {

class XmlSerializationContext;

namespace ElementInfoHelpers {

using ObjectPtr = bv::com::Ptr<bv::com::Dispatch>;

// The context a call was given, or the library's default one for none.
const XmlSerializationContext& ContextOf(const ContextPtr& context);

// By member name: read a property, assign one (set for an object, let otherwise), call a
// method. An unknown member is 438.
bv::com::Variant GetByName(const ObjectPtr& obj, const std::string& name);
void AssignByName(const ObjectPtr& obj, const std::string& name, const bv::com::Variant& value);
bv::com::Variant CallByName(const ObjectPtr& obj, const std::string& name, std::span<bv::com::Variant> args);
// The object a property holds; Nothing (or no object) raises 91 naming the property.
ObjectPtr ObjectProperty(const ObjectPtr& obj, const std::string& name);

bool DoesElementNameMatch(const XmlSerializationContext& context, const bv::xml::Node& element,
                          const std::string& elementName, const std::string& namespaceUri);
std::string ResolveAnyNamespace(const std::string& namespaceRestriction, const std::string& parentNamespace,
                                const std::string& targetNamespace);
ObjectPtr CreateNamedClassByFactory(const std::string& elementName, int32_t classTypeId, const ObjectPtr& factory);
ObjectPtr CallCreatorMethod(const std::string& methodName, const bv::xml::Node& element, const ObjectPtr& factory);

bool ClassElementToXml(const ContextPtr& context, const ObjectPtr& obj, const WriterPtr& out,
                       const std::string& propertyName, const std::string& elementName, const std::string& namespaceUri,
                       bool isOptionalChoice);
bool ClassCollectionToXml(const ContextPtr& context, const ObjectPtr& obj, const WriterPtr& out,
                          const std::string& propertyName, const std::string& elementName,
                          const std::string& namespaceUri);
bool OptionalPrimitiveElementToXml(const ContextPtr& context, const ObjectPtr& obj, const WriterPtr& out,
                                   const std::string& propertyName, const std::string& isValidName,
                                   const std::string& elementName, const std::string& namespaceUri,
                                   XmlDataType dataType, const std::string& formatOverride,
                                   const PrimitiveRestrictions& restrictions);
bool PrimitiveElementToXml(const ContextPtr& context, const ObjectPtr& obj, const WriterPtr& out,
                           const std::string& propertyName, const std::string& elementName,
                           const std::string& namespaceUri, XmlDataType dataType, const std::string& formatOverride,
                           const PrimitiveRestrictions& restrictions);
bool OptionalEnumElementToXml(const ContextPtr& context, const ObjectPtr& obj, const WriterPtr& out,
                              const std::string& propertyName, const std::string& isValidName,
                              const std::string& elementName, const std::string& namespaceUri,
                              const std::string& toStringMethod);
bool EnumElementToXml(const ContextPtr& context, const ObjectPtr& obj, const WriterPtr& out,
                      const std::string& propertyName, const std::string& elementName, const std::string& namespaceUri,
                      const std::string& toStringMethod);

// The class factory of the object's class, and its enumeration converter (91 when there
// is none).
ObjectPtr ClassFactoryOf(const ObjectPtr& obj);
ObjectPtr EnumConverterOf(const ObjectPtr& obj);

// The collection descriptors of every kind: the collection held in `propertyName` reads
// the run of its items from `child` on. A Sequence moves past the run and checks the count
// (unless the context ignores counts); a Choice that took nothing answers False unchecked;
// an All group moves past the run and answers False, its count left to
// ValidateCollectionCount.
bool CollectionFromXml(XmlGroupType group, const ContextPtr& context, const ObjectPtr& obj,
                       const std::string& propertyName, const bv::xml::Node& parent, bv::xml::Node& child);
// The All group's check of that collection: True when the count holds or counts are
// ignored; a failed count raises when `throwIfInvalid`, else answers False.
bool ValidateCollectionCount(const ContextPtr& context, const ObjectPtr& obj, const std::string& propertyName,
                             bool throwIfInvalid);

}  // namespace ElementInfoHelpers
}  // namespace BvXmlComLib5
