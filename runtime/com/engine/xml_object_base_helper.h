// XmlObjectBaseHelperCls: the shared helper that generated code and the engine call (one
// per thread, from Global). It holds no state: the facet checks, the choice and property
// guards, the namespace tests, the five serialisation entry points and the DOM helpers.
#pragma once

#include <cstdint>
#include <string>

#include "platform/com/dispatch_impl.h"
#include "platform/xml/dom.h"
#include "runtime/com/engine/primitive_restrictions.h"
#include "runtime/com/engine/xml_object_base.h"
#include "runtime/com/values/conversions.h"
#include "runtime/com/values/xml_text_writer.h"

namespace BvXmlComHelp5 {
class CDecimal;
class CBigInteger;
}  // namespace BvXmlComHelp5

namespace BvXmlComLib5 {

class BinaryData;
class DateTime;
class DateTimeSpan;

class XmlObjectBaseHelperCls : public bv::com::DispatchImpl<XmlObjectBaseHelperCls> {
public:
    using Node = bv::xml::Node;
    using DatePtr = bv::com::Ptr<DateTime>;
    using ObjectPtr = bv::com::Ptr<bv::com::Object>;

    // --- Facet checks. Lengths are 32-bit; string lengths count code points.
    void CheckRestriction(const std::string& sElementName, const bv::com::Variant& vVal, int32_t eDataType,
                          const PrimitiveRestrictions& primValues);
#define BV_FACET_ARGS                                                                                     \
    const std::string &pattern, int32_t iMinLen, int32_t iMaxLen, const std::string &sMinInclusive,        \
        const std::string &sMaxInclusive, const std::string &sMinExclusive, const std::string &sMaxExclusive, \
        int32_t iLen
    void CheckRestrictionForhexBinary(const std::string& ItemName, const bv::com::Ptr<BinaryData>& Value, BV_FACET_ARGS);
    void CheckRestrictionForbase64Binary(const std::string& ItemName, const bv::com::Ptr<BinaryData>& Value,
                                         BV_FACET_ARGS);
    void CheckRestrictionFori1(const std::string& ItemName, int16_t Value, BV_FACET_ARGS);
    void CheckRestrictionFori2(const std::string& ItemName, int16_t Value, BV_FACET_ARGS);
    void CheckRestrictionFori4(const std::string& ItemName, int32_t Value, BV_FACET_ARGS);
    void CheckRestrictionFori8(const std::string& ItemName, int32_t Value, BV_FACET_ARGS);
    void CheckRestrictionForui1(const std::string& ItemName, uint8_t Value, BV_FACET_ARGS);
    void CheckRestrictionForui2(const std::string& ItemName, int32_t Value, BV_FACET_ARGS);
    void CheckRestrictionForui4(const std::string& ItemName, int32_t Value, BV_FACET_ARGS);
    void CheckRestrictionForui8(const std::string& ItemName, int32_t Value, BV_FACET_ARGS);
    void CheckRestrictionForr4(const std::string& ItemName, float Value, BV_FACET_ARGS);
    void CheckRestrictionForr8(const std::string& ItemName, double Value, BV_FACET_ARGS);
    void CheckRestrictionForduration(const std::string& ItemName, const bv::com::Ptr<DateTimeSpan>& Value,
                                     BV_FACET_ARGS);
    void CheckRestrictionFormonthDay(const std::string& ItemName, const DatePtr& Value, BV_FACET_ARGS);
    void CheckRestrictionForyearMonth(const std::string& ItemName, const DatePtr& Value, BV_FACET_ARGS);
    void CheckRestrictionForyear(const std::string& ItemName, const DatePtr& Value, BV_FACET_ARGS);
    void CheckRestrictionFormonth(const std::string& ItemName, const DatePtr& Value, BV_FACET_ARGS);
    void CheckRestrictionForday(const std::string& ItemName, const DatePtr& Value, BV_FACET_ARGS);
    void CheckRestrictionFordate(const std::string& ItemName, const DatePtr& Value, BV_FACET_ARGS);
    void CheckRestrictionFordatetime(const std::string& ItemName, const DatePtr& Value, BV_FACET_ARGS);
    void CheckRestrictionFortime(const std::string& ItemName, const DatePtr& Value, BV_FACET_ARGS);
    void CheckRestrictionForstring(const std::string& ItemName, const std::string& Value, BV_FACET_ARGS);
    void CheckRestrictionForboolean(const std::string& ItemName, bool Value, BV_FACET_ARGS);
    void CheckRestrictionFordecimal(const std::string& ItemName, const bv::com::Ptr<BvXmlComHelp5::CDecimal>& Value,
                                    BV_FACET_ARGS);
    void CheckRestrictionForinteger(const std::string& ItemName,
                                    const bv::com::Ptr<BvXmlComHelp5::CBigInteger>& Value, BV_FACET_ARGS);
#undef BV_FACET_ARGS

    // --- Choice bookkeeping and property guards.
    void Choice_SelectElement(const std::string& ChoiceItemName, const bv::com::Variant& SelectedObject,
                              std::string& CurrentlySelectedElement);
    void Choice_SetElementValid(bool bValid, const std::string& ElementName, std::string& CurrentlySelectedElement);
    void Choice_CollectionChanged(const std::string& PropteryName, int32_t ColCount,
                                  std::string& CurrentlySelectedElement);
    void Throw_IfPropertyIsNull(XmlObjectBase* obj, const std::string& ObjectName);
    void Throw_IfInvalidSubstitution(const ObjectPtr& obj, const std::string& BaseName);
    void Throw_IfElementNameDiffers(XmlObjectBase* CurrentElement, const std::string& ElementName);
    void Choice_Read_Collection(const ObjectPtr& col, const Node& oXmlElmParent, Node& oXmlElmChild,
                                int32_t& ElementsRead, const ContextPtr& oContext);

    // --- Namespace tests.
    void TestNamespace(const std::string& namespaceToTest, const std::string& namespaceRestriction,
                       const std::string& TargetNamespace);
    bool IsNamespaceValid(const std::string& namespaceToTest, const std::string& namespaceRestriction,
                          const std::string& TargetNamespace);

    // --- Entry points. Writes fill a null context with this thread's default one (the
    // caller's variable then holds it); reads use the default without changing anything.
    std::string ToXml(XmlObjectBase& xmlObj, bool includeDocHeader, XmlFormatting formatting, EOLType EOL,
                      ContextPtr& oContext);
    void ToXmlFile(XmlObjectBase& xmlObj, const std::string& filename, bool includeDocHeader,
                   XmlFormatting formatting, int32_t encoding, EOLType EOL, ContextPtr& oContext);
    bv::com::Variant ToXmlStream(XmlObjectBase& xmlObj, bool includeDocHeader, XmlFormatting formatting,
                                 int32_t encoding, EOLType EOL, ContextPtr& oContext);
    void FromXml(XmlObjectBase& xmlObj, const std::string& xmlIn, const ContextPtr& oContext);
    void FromXmlFile(XmlObjectBase& xmlObj, const std::string& filename, const ContextPtr& oContext);

    // --- DOM helpers.
    Node MoveNextSiblingElement(const Node& oElm);
    Node FindFirstSliblingElement(const Node& oElm);
    std::string GetElementText(const Node& oElm);
    std::string GetElementType(const Node& oElmParent);

    void ValidateCountHelper(const ContextPtr& oContext, const ObjectPtr& oCol, int32_t MinOccurs, int32_t maxOccurs,
                             const std::string& ElementName);

    static const bv::com::DispatchTable<XmlObjectBaseHelperCls>& Table();

private:
    // The text of the whole document, for the three writers.
    std::string WriteDocument(XmlObjectBase& xmlObj, bool includeDocHeader, XmlFormatting formatting,
                              int32_t headerEncoding, EOLType EOL, ContextPtr& oContext);
};

// Inside the library: parses text as the entry points do (103 "Failed to parse XML" with
// the reason, line and column, source "XmlObjectBase").
bv::com::Ptr<bv::xml::Document> ParseXmlText(const std::string& xmlIn);

// Inside the library (and tests): ToXmlFile's way of creating the temporary file, so that a
// test can make the folder refuse it. Returns the previous hook; null restores the default.
using TempFileHook = bool (*)(const std::string& tempPath);
TempFileHook SetToXmlFileTempHook(TempFileHook hook);

}  // namespace BvXmlComLib5
