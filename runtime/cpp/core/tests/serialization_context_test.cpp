/*
 * Checks the options that steer reading and writing XML, and the map from namespaces to aliases
 * that a context carries. The context tests cover the initial values, the way the schema type
 * affects the namespace option, the pair of options that exclude each other, and copying. The map
 * tests show that entries are keyed and ordered by URI, and which lookups throw and which just
 * return an empty result.
 */
#include "bvxmllib5/xml_serialization_context.h"

#include <gtest/gtest.h>

#include "runtime/cpp/xmlio/tests/xml_test_util.h"

namespace BvXmlLib5 {
namespace {

TEST(SerializationContext, NewContextHasTheInitialValues) {
    const CXmlSerializationContext context;
    EXPECT_FALSE(context.GetIgnoreUnknownAttributes());
    EXPECT_FALSE(context.GetIgnoreUnknownElements());
    EXPECT_FALSE(context.GetIgnoreMissingMandatoryElements());
    EXPECT_FALSE(context.GetIgnoreMissingChoice());
    EXPECT_FALSE(context.GetIgnoreInvalidCollectionCounts());
    EXPECT_FALSE(context.GetIgnoreNamespaces());
    EXPECT_EQ(context.GetSchemaType(), SchemaType_XSD);
    EXPECT_TRUE(context.GetDefaultNamespaceURI().empty());
    EXPECT_EQ(context.GetNamespaceAliases().GetNamespaceCount(), 0);
    EXPECT_TRUE(context.GetProcessingInstructions().empty());
    EXPECT_TRUE(context.GetInLineSchema().empty());
    // The shared default context is handed out as a const reference, and it must agree with a new
    // context in these values.
    const CXmlSerializationContext& shared = CXmlSerializationContext::GetDefaultContext();
    EXPECT_EQ(shared.GetSchemaType(), SchemaType_XSD);
    EXPECT_FALSE(shared.GetIgnoreNamespaces());
}

// The getter combines two things: it is true when the flag is set or when the schema type is DTD.
// Clearing the flag under DTD therefore changes nothing visible until the type is switched back.
TEST(SerializationContext, DtdIgnoresNamespacesWithoutSettingTheFlag) {
    CXmlSerializationContext context;
    context.SetSchemaType(SchemaType_DTD);
    EXPECT_TRUE(context.GetIgnoreNamespaces());
    context.SetIgnoreNamespaces(false);
    EXPECT_TRUE(context.GetIgnoreNamespaces());
    context.SetSchemaType(SchemaType_XSD);
    EXPECT_FALSE(context.GetIgnoreNamespaces());  // the flag itself stayed false
    // XDR follows the flag just as XSD does; only DTD overrides it.
    context.SetSchemaType(SchemaType_XDR);
    EXPECT_FALSE(context.GetIgnoreNamespaces());
    context.SetIgnoreNamespaces(true);
    EXPECT_TRUE(context.GetIgnoreNamespaces());
}

TEST(SerializationContext, ExclusiveSettersRefuseTheSecondFlagAndKeepIt) {
    const std::string prefix =
        "The parser can only ignore additional elements, or ignore the fact that some required ones are missing, "
        "you can not ignore both\n";
    // Pointers to members let one loop try the pair in both orders: whichever option is set first
    // must block the other.
    struct Case {
        void (CXmlSerializationContext::*setFirst)(bool);
        void (CXmlSerializationContext::*setSecond)(bool);
        bool (CXmlSerializationContext::*getSecond)() const;
        const char* message;
    };
    const Case cases[] = {
        {&CXmlSerializationContext::SetIgnoreMissingMandatoryElements,
         &CXmlSerializationContext::SetIgnoreUnknownElements, &CXmlSerializationContext::GetIgnoreUnknownElements,
         "Set IgnoreMissingMandatoryElements to false before setting IgnoreUnknownElements to true"},
        {&CXmlSerializationContext::SetIgnoreUnknownElements,
         &CXmlSerializationContext::SetIgnoreMissingMandatoryElements,
         &CXmlSerializationContext::GetIgnoreMissingMandatoryElements,
         "Set IgnoreUnknownElements to false before setting IgnoreMissingMandatoryElements to true"},
    };
    for (const Case& c : cases) {
        CXmlSerializationContext context;
        (context.*c.setFirst)(true);
        EXPECT_THROW((context.*c.setSecond)(true), CBvInvalidStateException) << c.message;
        // Calling the refused setter again must fail in the same way, so the first refusal has not
        // changed the state.
        EXPECT_EQ(FailureOf([&] { (context.*c.setSecond)(true); }), prefix + c.message);
        // The refusal has to come before the value is stored, or the context would hold both
        // options at once.
        EXPECT_FALSE((context.*c.getSecond)());
        (context.*c.setSecond)(false);  // clearing always succeeds
        EXPECT_FALSE((context.*c.getSecond)());
        (context.*c.setFirst)(false);
        (context.*c.setSecond)(true);  // allowed once the other flag is clear
        EXPECT_TRUE((context.*c.getSecond)());
    }
}

// The namespace is the key. Adding urn:x with alias a and then with b leaves one entry, and alias
// a is gone with the pair it belonged to.
TEST(NamespaceAliasMap, SecondAliasReplacesTheFirstAndUrisAreOrdered) {
    CNamespaceAliasMap map;
    map.Add(BV_T("a"), BV_T("urn:x"));
    map.Add(BV_T("b"), BV_T("urn:x"));
    EXPECT_EQ(map.GetNamespaceCount(), 1);
    EXPECT_EQ(map.GetAliasFromNamespace(BV_T("urn:x")), BV_T("b"));
    EXPECT_FALSE(map.DoesAliasExist(BV_T("a")));

    CNamespaceAliasMap ordered;
    ordered.Add(BV_T("pb"), BV_T("urn:b"));
    ordered.Add(BV_T("pa"), BV_T("urn:a"));
    ordered.Add(BV_T("pa"), BV_T("urn:c"));  // two namespaces may share an alias
    // The entries were added as urn:b, urn:a, urn:c but are indexed in URI order, so an index does
    // not tell when an entry was added.
    EXPECT_EQ(ordered.GetNamespaceAt(0), BV_T("urn:a"));
    EXPECT_EQ(ordered.GetNamespaceAt(1), BV_T("urn:b"));
    EXPECT_EQ(ordered.GetNamespaceAt(2), BV_T("urn:c"));
    EXPECT_EQ(ordered.GetNamespaceFromAlias(BV_T("pa")), BV_T("urn:a"));  // first in URI order
    EXPECT_TRUE(ordered.DoesNamespaceExist(BV_T("urn:b")));
    EXPECT_FALSE(ordered.DoesNamespaceExist(BV_T("urn:d")));

    // An unknown namespace gives an empty alias, whereas an unknown alias throws. The lookup must
    // not insert an entry, which the unchanged count confirms.
    EXPECT_TRUE(ordered.GetAliasFromNamespace(BV_T("urn:d")).empty());
    EXPECT_EQ(ordered.GetNamespaceCount(), 3);  // asking records nothing
    // Removing a namespace that is not in the map is accepted and has no effect.
    ordered.RemoveNamespace(BV_T("urn:d"));
    EXPECT_EQ(ordered.GetNamespaceCount(), 3);
    ordered.RemoveNamespace(BV_T("urn:b"));
    EXPECT_EQ(ordered.GetNamespaceCount(), 2);
    // With urn:b removed, urn:c moves from index 2 to index 1, so indexes do not stay valid across
    // a removal.
    EXPECT_EQ(ordered.GetNamespaceAt(1), BV_T("urn:c"));
}

TEST(NamespaceAliasMap, UnknownAliasAndIndexOutOfRangeThrow) {
    CNamespaceAliasMap map;
    map.Add(BV_T("p"), BV_T("urn:p"));
    map.Add(BV_T("q"), BV_T("urn:q"));
    EXPECT_EQ(FailureOf([&] { map.GetNamespaceFromAlias(BV_T("zz")); }), "Namespace alias [zz] not found");
    // With two entries the valid indexes are 0 and 1, so -1 and 2 are the nearest wrong values on
    // either side.
    for (const std::int32_t index : {-1, 2, 100}) {
        EXPECT_THROW(map.GetNamespaceAt(index), CBvInvalidParamException) << index;
        EXPECT_EQ(FailureOf([&] { map.GetNamespaceAt(index); }),
                  "Index " + std::to_string(index) + " is out of range, use 0 - 1");
    }
    const CNamespaceAliasMap empty;
    // The upper bound in the message is the count minus one, which comes out as -1 for an empty
    // map.
    EXPECT_EQ(FailureOf([&] { empty.GetNamespaceAt(0); }), "Index 0 is out of range, use 0 - -1");
}

TEST(SerializationContext, CopyHoldsTheSameValues) {
    CXmlSerializationContext context;
    context.SetIgnoreUnknownAttributes(true);
    // This option excludes IgnoreMissingMandatoryElements, which is why that one stays false here
    // and is expected to be false in the copies.
    context.SetIgnoreUnknownElements(true);
    context.SetIgnoreMissingChoice(true);
    context.SetIgnoreInvalidCollectionCounts(true);
    context.SetIgnoreNamespaces(true);
    // XDR differs from the initial XSD but, unlike DTD, does not force GetIgnoreNamespaces to
    // true, so the check below really sees the copied flag.
    context.SetSchemaType(SchemaType_XDR);
    context.SetDefaultNamespaceURI(BV_T("urn:default"));
    context.SetInLineSchema(BV_T("<xs:schema/>"));
    context.GetNamespaceAliases().Add(BV_T("p"), BV_T("urn:p"));
    context.GetProcessingInstructions().push_back(BV_T("xml-stylesheet href=\"a.xsl\""));

    CXmlSerializationContext assigned;
    assigned = context;
    const CXmlSerializationContext constructed(context);
    // The cast gives both list entries the same pointer type, as the element type could not be
    // deduced from a const and a non-const pointer.
    for (const CXmlSerializationContext* copy : {static_cast<const CXmlSerializationContext*>(&assigned), &constructed}) {
        const CXmlSerializationContext& c = *copy;
        EXPECT_TRUE(c.GetIgnoreUnknownAttributes());
        EXPECT_TRUE(c.GetIgnoreUnknownElements());
        EXPECT_FALSE(c.GetIgnoreMissingMandatoryElements());
        EXPECT_TRUE(c.GetIgnoreMissingChoice());
        EXPECT_TRUE(c.GetIgnoreInvalidCollectionCounts());
        EXPECT_TRUE(c.GetIgnoreNamespaces());
        EXPECT_EQ(c.GetSchemaType(), SchemaType_XDR);
        EXPECT_EQ(c.GetDefaultNamespaceURI(), BV_T("urn:default"));
        EXPECT_EQ(c.GetInLineSchema(), BV_T("<xs:schema/>"));
        EXPECT_EQ(c.GetNamespaceAliases().GetAliasFromNamespace(BV_T("urn:p")), BV_T("p"));
        // Stops the test before the index below could reach into an empty list.
        ASSERT_EQ(c.GetProcessingInstructions().size(), 1u);
        EXPECT_EQ(c.GetProcessingInstructions()[0], BV_T("xml-stylesheet href=\"a.xsl\""));
    }
    // The copy is its own: changing it leaves the source alone.
    assigned.GetNamespaceAliases().Add(BV_T("r"), BV_T("urn:r"));
    assigned.GetProcessingInstructions().clear();
    // The source still has its one alias and its one instruction, so neither container is shared
    // with the assigned copy.
    EXPECT_EQ(context.GetNamespaceAliases().GetNamespaceCount(), 1);
    EXPECT_EQ(context.GetProcessingInstructions().size(), 1u);
}

}  // namespace
}  // namespace BvXmlLib5
