// The attribute descriptors, each called alone.
#include <gtest/gtest.h>

#include <memory>

#include "bvxmllib5/attribute_info.h"
#include "bvxmllib5/xml_attribute.h"
#include "bvxmllib5/xml_text_writer.h"
#include "runtime/cpp/core/tests/generated_class_fixture.h"

namespace BvXmlLib5 {
namespace {

using namespace BvXmlLib5Data;

constexpr auto kCollapse = CWhitespaceUtils::WhitespaceRule_Collapse;

// The attribute needs an open start tag to go into, hence the element "e" around the call; a
// descriptor that writes nothing leaves "<e/>". Exceptions from the descriptor pass through, which
// the failure tests rely on.
std::string WriteAttribute(const CAttributeInfo& d, const CFixture& object) {
    CXmlTextWriter writer;
    writer.SetFormat(false);
    writer.WriteStartElement(BV_T("e"), BV_T(""));
    d.AttributeToXml(CXmlSerializationContext(), &object, &writer);
    writer.WriteEndElement();
    return U8(writer.GetXml());
}

// The attributes of the document element, offered to one descriptor in turn.
struct Offered {
    // Owns the attributes that At hands out, so an Offered must outlive the pointers taken from
    // it.
    CXmlDocument doc;
    explicit Offered(const char* xml) { doc.LoadXml(xml); }
    // Namespace declarations do not count: in "<e xmlns:o='urn:o' o:n='3' o:c='blue'/>" index 0 is
    // o:n. The index is not checked.
    const CXmlAttribute* At(std::size_t i) { return doc.GetDocumentElement()->GetAttributes()[i]; }
};

// Only maxInclusive is in force: 10 passes and 11 is the smallest integer that breaks it.
const CPrimitiveRestrictions kAtMostTen(nullptr, -1, -1, nullptr, BV_T("10"), nullptr, nullptr, -1);

// Takes property 0 through three states, unset, 4 and 11, with two descriptors that differ in
// being optional and in their namespace.
TEST(AttributeInfo, PrimitiveWriting) {
    CSmartPtr<CFixture> object(new CFixture);
    CAttributeInfoPrimitive opt(BV_T("n"), BV_T(""), 0, true, ItemType_i4, nullptr, kCollapse, kAtMostTen);
    CAttributeInfoPrimitive req(BV_T("n"), BV_T("urn:a"), 0, false, ItemType_i4, nullptr, kCollapse, kAtMostTen);
    EXPECT_EQ(WriteAttribute(opt, *object), "<e/>");  // optional and unset
    EXPECT_EQ(FailureOf([&] { WriteAttribute(req, *object); }), "The required Attribute [n] has no value");
    object->m_props[0].SetI4(4);
    EXPECT_EQ(WriteAttribute(opt, *object), "<e n=\"4\"/>");
    // The descriptor has a namespace but no prefix, so the expected text has a generated prefix,
    // AA, and its declaration.
    EXPECT_EQ(WriteAttribute(req, *object), "<e xmlns:AA=\"urn:a\" AA:n=\"4\"/>");
    object->m_props[0].SetI4(11);
    EXPECT_THROW(WriteAttribute(opt, *object), CBvException);
    // The same facet is also enforced when the descriptor is asked directly, with no writer
    // involved.
    BvVariant eleven = object->m_props[0];
    EXPECT_THROW(opt.CheckRestriction(eleven), CBvException);
}

// Reading stores 11 although the facet allows at most 10; the test above shows that writing is
// where such a value throws. The blanks in ' 11 ' go under the collapse rule.
TEST(AttributeInfo, PrimitiveReadingTakesFacetBreakingValues) {
    CSmartPtr<CFixture> object(new CFixture);
    CAttributeInfoPrimitive d(BV_T("n"), BV_T(""), 0, false, ItemType_i4, nullptr, kCollapse, kAtMostTen);
    Offered offered("<e m='1' n=' 11 '/>");
    CXmlSerializationContext context;
    // Another attribute's name is answered with false, not an exception, so a caller can offer the
    // attribute to the next descriptor. Null gets the same answer below.
    EXPECT_FALSE(d.AttributeFromXml(context, object, const_cast<CXmlAttribute*>(offered.At(0))));
    EXPECT_TRUE(d.AttributeFromXml(context, object, const_cast<CXmlAttribute*>(offered.At(1))));
    EXPECT_EQ(Describe(object->m_props[0]), "11");
    EXPECT_FALSE(d.AttributeFromXml(context, object, nullptr));
}

// Both descriptors have an empty namespace while the attributes are in urn:o, so the names match
// and the namespaces do not. Only the context's setting decides the result.
TEST(AttributeInfo, IgnoreNamespacesForBothKinds) {
    CAttributeInfoPrimitive prim(BV_T("n"), BV_T(""), 0, true, ItemType_i4, nullptr, kCollapse,
                                 CPrimitiveRestrictions());
    CAttributeInfoEnum colour(BV_T("c"), BV_T(""), 1, true, ColourToString, ColourFromString);
    Offered offered("<e xmlns:o='urn:o' o:n='3' o:c='blue'/>");
    CXmlSerializationContext strict;
    CXmlSerializationContext lenient;
    lenient.SetIgnoreNamespaces(true);
    CSmartPtr<CFixture> object(new CFixture);
    auto* n = const_cast<CXmlAttribute*>(offered.At(0));
    auto* c = const_cast<CXmlAttribute*>(offered.At(1));
    EXPECT_FALSE(prim.AttributeFromXml(strict, object, n));
    EXPECT_FALSE(colour.AttributeFromXml(strict, object, c));
    EXPECT_TRUE(prim.AttributeFromXml(lenient, object, n));
    EXPECT_TRUE(colour.AttributeFromXml(lenient, object, c));
    EXPECT_EQ(Describe(object->m_props[0]), "3");
    // An enum property holds the number that ColourFromString gives, here 2 for "blue", not the
    // text.
    EXPECT_EQ(Describe(object->m_props[1]), "2");
}

TEST(AttributeInfo, EnumWritingAndValidate) {
    CSmartPtr<CFixture> object(new CFixture);
    CAttributeInfoEnum opt(BV_T("c"), BV_T(""), 1, true, ColourToString, ColourFromString);
    CAttributeInfoEnum req(BV_T("c"), BV_T(""), 1, false, ColourToString, ColourFromString);
    EXPECT_EQ(WriteAttribute(opt, *object), "<e/>");
    EXPECT_EQ(FailureOf([&] { WriteAttribute(req, *object); }), "The required Attribute [c] has no value");
    object->m_props[1].SetI4(1);
    EXPECT_EQ(WriteAttribute(req, *object), "<e c=\"green\"/>");

    CXmlSerializationContext context;
    // Validate receives no object: it fails here although property 1 was set and written above,
    // because no attribute has been read through this descriptor.
    EXPECT_EQ(FailureOf([&] { req.Validate(context, false); }), "Failed to find the required Attribute [c]");
    // With true as the second argument, the missing required attribute is accepted.
    EXPECT_NO_THROW(req.Validate(context, true));
    EXPECT_NO_THROW(opt.Validate(context, false));
    CAttributeInfoPrimitive prim(BV_T("n"), BV_T(""), 0, false, ItemType_i4, nullptr, kCollapse,
                                 CPrimitiveRestrictions());
    EXPECT_THROW(prim.Validate(context, false), CBvValidationException);
}

// The descriptor's list is "##other" with target urn:t, while the collection's own list is
// "##any". A refusal naming "##other" therefore comes from the descriptor.
TEST(AttributeInfo, Wildcard) {
    CSmartPtr<CFixture> object(new CFixture);
    CAttributeInfoAny any(BV_T(""), BV_T(""), 2, true, BV_T("##other"), BV_T("urn:t"));
    CSmartPtr<CAttributeCol> attributes(new CAttributeCol(BV_T(""), BV_T("##any"), BV_T("")));
    // The collection has to be in the property before reading, since the descriptor adds the
    // attribute to the one it finds there.
    object->m_props[2].SetXmlCollection(attributes);
    Offered offered("<e xmlns:o='urn:o' xmlns:t='urn:t' o:x='1' t:y='2'/>");
    CXmlSerializationContext context;
    EXPECT_TRUE(any.AttributeFromXml(context, object, const_cast<CXmlAttribute*>(offered.At(0))));
    EXPECT_EQ(attributes->GetCount(), 1);
    // A namespace outside the restriction throws instead of passing the attribute on.
    try {
        any.AttributeFromXml(context, object, const_cast<CXmlAttribute*>(offered.At(1)));
        ADD_FAILURE() << "nothing thrown";
    } catch (const CBvInvalidNamespaceException& e) {
        EXPECT_EQ(U8(e.GetFullMessage()),
                  "Invalid namespace [urn:t]. The namespace must be one of [##other] where the target namespace is "
                  "[urn:t]");
    }
    // Still 1: the refused attribute was not added before the exception.
    EXPECT_EQ(attributes->GetCount(), 1);
    // The source prefix "o" is not kept; the writer declares urn:o again under a generated one.
    EXPECT_EQ(WriteAttribute(any, *object), "<e xmlns:AA=\"urn:o\" AA:x=\"1\"/>");
    EXPECT_NO_THROW(any.Validate(context, false));

    // A property that holds another collection.
    CSmartPtr<CElementCol> elements(new CElementCol(BV_T(""), BV_T("##any"), BV_T(""), 0, -1));
    object->m_props[2].SetXmlCollection(elements);
    // Attribute 0 passed the namespace test earlier, so the type of the collection is all that can
    // make this call fail.
    EXPECT_EQ(FailureOf([&] { any.AttributeFromXml(context, object, const_cast<CXmlAttribute*>(offered.At(0))); }),
              "Serialization Data Error : The collection should be a CAttributeCol, it was not!");
}

// The descriptors are destroyed through CAttributeInfo pointers, which needs a virtual destructor
// in the base for the derived members, such as the facet and namespace texts, to be released. The
// cast confirms that the third keeps its own type.
TEST(AttributeInfo, EveryKindThroughTheBasePointer) {
    std::unique_ptr<CAttributeInfo> kinds[] = {
        std::make_unique<CAttributeInfoPrimitive>(BV_T("n"), BV_T("urn:a"), 0, true, ItemType_string, nullptr,
                                                  kCollapse, CPrimitiveRestrictions(BV_T("[a-z]+"), 1, 9, nullptr,
                                                                                    nullptr, nullptr, nullptr, -1)),
        std::make_unique<CAttributeInfoEnum>(BV_T("c"), BV_T(""), 1, false, ColourToString, ColourFromString),
        std::make_unique<CAttributeInfoAny>(BV_T(""), BV_T(""), 2, true, BV_T("##any urn:long:namespace:name"),
                                            BV_T("urn:long:target:namespace:name")),
    };
    EXPECT_NE(dynamic_cast<CAttributeInfoAny*>(kinds[2].get()), nullptr);
}

}  // namespace
}  // namespace BvXmlLib5
