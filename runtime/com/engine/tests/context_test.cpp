// The serialisation context and its alias map, the namespace-restriction tests and the
// filter of namespace declarations and schema-instance attributes.
#include <gtest/gtest.h>

#include "platform/com/class_registry.h"
#include "platform/com/dispatch.h"
#include "platform/com/testing/error_of.h"
#include "runtime/com/engine/global.h"
#include "runtime/com/engine/namespace_utils.h"
#include "runtime/com/engine/xml_object_base_helper.h"
#include "runtime/com/engine/xml_serialization_context.h"

namespace BvXmlComLib5 {
namespace {

using bv::com::Variant;
using bv::com::testing::ErrorOf;

// The object is made by its registered name and touched only through late-bound calls, so the test
// covers the dispatch names of the properties as well as their values.
TEST(SerializationContext, NewValuesThroughDispatchAndTheDtdRule) {
    Variant c = bv::com::CreateObject("BvXmlComLib5.XmlSerializationContext");
    for (const char* flag : {"IgnoreInvalidCollectionCounts", "IgnoreMissingChoice", "IgnoreMissingMandatoryElements",
                             "IgnoreUnknownElements", "IgnoreUnknownAttributes", "IgnoreNamespaces"}) {
        // Each flag must start False, then hold a True, which shows that both the getter and the
        // setter are reachable by that name.
        EXPECT_FALSE(bv::com::GetProperty(c, flag).boolVal()) << flag;
        bv::com::LetProperty(c, flag, true);
        EXPECT_TRUE(bv::com::GetProperty(c, flag).boolVal()) << flag;
        bv::com::LetProperty(c, flag, false);
    }
    EXPECT_EQ(bv::com::GetProperty(c, "SchemaType").intVal(), SchemaType_XSD);
    EXPECT_EQ(bv::com::GetProperty(c, "DefaultNamespaceURI").strVal(), "");
    EXPECT_EQ(bv::com::GetProperty(c, "InlineSchema").strVal(), "");
    // The collections are made once.
    Variant aliases = bv::com::GetProperty(c, "NamespaceAliases");
    // The object pointers are compared, not the contents. If the getter built a new map for each
    // call, an alias added through one call would be gone at the next.
    EXPECT_EQ(aliases.objVal(), bv::com::GetProperty(c, "NamespaceAliases").objVal());
    Variant pis = bv::com::GetProperty(c, "ProcessingInstructions");
    EXPECT_EQ(pis.objVal(), bv::com::GetProperty(c, "ProcessingInstructions").objVal());
    EXPECT_EQ(bv::com::GetProperty(pis, "Count").intVal(), 0);

    // A DTD ignores namespaces whatever is stored; the stored flag comes back afterwards.
    struct Row {
        // The value 7 matches none of the schema constants used in this table, and it must still
        // be stored and read back unchanged.
        int32_t schema;
        bool stored, reads;
    } rows[] = {{SchemaType_DTD, false, true}, {SchemaType_DTD, true, true}, {SchemaType_XSD, false, false},
                {SchemaType_XDR, true, true},  {7, false, false}};
    // The rows share one object, so each flag is written while the previous row's schema type is
    // still in force. Row three writes False under the DTD of row two and then reads False under
    // XSD. The write therefore reaches the stored flag even while a DTD hides it, and the DTD's
    // forced True is never stored.
    for (const Row& r : rows) {
        bv::com::LetProperty(c, "IgnoreNamespaces", r.stored);
        bv::com::LetProperty(c, "SchemaType", r.schema);
        EXPECT_EQ(bv::com::GetProperty(c, "IgnoreNamespaces").boolVal(), r.reads) << r.schema;
        EXPECT_EQ(bv::com::GetProperty(c, "SchemaType").intVal(), r.schema);
    }
}

TEST(NamespaceAliasMap, AddReplaceLookupAndRemove) {
    auto context = bv::com::MakePtr<XmlSerializationContext>();
    Variant map(context->NamespaceAliases());
    // The URI is the key and comes first, the alias second. Add gives nothing back, which a
    // late-bound caller sees as an Empty Variant.
    auto add = [&](const char* uri, const char* alias) {
        std::vector<Variant> args{Variant(uri), Variant(alias)};
        return bv::com::CallMethod(map, "Add", args);
    };
    EXPECT_TRUE(add("urn:a", "a").IsEmpty());
    add("urn:b", "b");
    add("urn:a", "a2");  // replaces in place
    add("URN:A", "a3");  // keys are exact: another entry
    // Four calls to Add leave three entries, because the second "urn:a" overwrote the alias of the
    // first.
    EXPECT_EQ(bv::com::GetProperty(map, "Count").intVal(), 3);
    // One argument serves two kinds of lookup: an integer is a position counted from 1, a string
    // is a namespace URI.
    auto item = [&](Variant key) {
        std::vector<Variant> args{key};
        return bv::com::GetProperty(map, "Item", args);
    };
    EXPECT_EQ(bv::com::GetProperty(item(int32_t{1}), "NamespaceAlias").strVal(), "a2");
    EXPECT_EQ(bv::com::GetProperty(item(int32_t{1}), "NamespaceURI").strVal(), "urn:a");
    EXPECT_EQ(bv::com::GetProperty(item(Variant("URN:A")), "NamespaceAlias").strVal(), "a3");
    // Default member, and enumeration in order.
    std::vector<Variant> two{int32_t{2}};
    // The empty member name reaches the default member, which must behave as Item does: position 2
    // gives "b".
    EXPECT_EQ(bv::com::GetProperty(bv::com::GetProperty(map, "", two), "NamespaceAlias").strVal(), "b");
    std::vector<std::string> seen;
    // Enumeration goes through the Dispatch interface. Seeing "a2" first proves that replacing an
    // alias keeps the entry's original position.
    auto walk = map.objVal() ? bv::com::ptr_cast<bv::com::Dispatch>(map.objVal())->NewEnum() : nullptr;
    for (Variant v; walk->Next(v);) seen.push_back(bv::com::GetProperty(v, "NamespaceAlias").strVal());
    EXPECT_EQ(seen, (std::vector<std::string>{"a2", "b", "a3"}));

    auto& m = *context->NamespaceAliases();
    // Both lookups are case-sensitive, for the alias as well as for the URI.
    EXPECT_TRUE(m.NamespaceAliasExists("b"));
    EXPECT_FALSE(m.NamespaceAliasExists("B"));
    EXPECT_TRUE(m.NamespaceURIExists("urn:b"));
    EXPECT_FALSE(m.NamespaceURIExists("URN:B"));

    // With three entries, positions 0 and 4 lie just outside the range and raise 9, while an
    // absent URI raises 5.
    struct Bad {
        Variant key;
        int number;
    } bad[] = {{int32_t{0}, 9}, {int32_t{4}, 9}, {Variant("urn:c"), 5}, {Variant("URN:B"), 5}};
    for (const Bad& b : bad) {
        EXPECT_EQ(ErrorOf([&] { m.Item(b.key); }).number(), b.number);
        // A failed Remove must leave the map as it was, since the steps below count on all three
        // entries.
        EXPECT_EQ(ErrorOf([&] { m.Remove(b.key); }).number(), b.number);
    }
    m.Remove(Variant("urn:a"));
    EXPECT_EQ(m.Count(), 2);
    EXPECT_EQ(m.Item(int32_t{1})->NamespaceURI(), "urn:b");
    EXPECT_EQ(m.Item(Variant("URN:A"))->NamespaceAlias(), "a3");  // positions after it moved up
    // Position 1 is now "urn:b". Its removal shifts "URN:A" a second time, so the lookup by key
    // must follow the entry and not a remembered position.
    m.Remove(int32_t{1});
    EXPECT_EQ(m.Item(Variant("URN:A"))->NamespaceAlias(), "a3");
    EXPECT_FALSE(m.NamespaceURIExists("urn:b"));
}

TEST(NamespaceTests, IsNamespaceValidTable) {
    XmlObjectBaseHelperCls& h = *Global::Current().XmlObjectBaseHelper();
    // An empty restriction admits any namespace. "##other" compares with the target alone, so an
    // empty namespace passes against "urn:t" but fails against an empty target. Other restrictions
    // are lists split at single spaces: "urn:a  urn:b" gives "urn:a", an empty token and "urn:b",
    // and the empty token matches the empty namespace. Keywords and URIs both match by exact case,
    // so "##Any" is no wildcard.
    struct Row {
        const char* ns;
        const char* restriction;
        const char* target;
        bool valid;
    } rows[] = {
        {"urn:x", "", "urn:t", true},
        {"", "", "", true},
        {"urn:x", "##any", "urn:t", true},
        {"", "##other", "urn:t", true},
        {"urn:x", "##other", "urn:t", true},
        {"urn:t", "##other", "urn:t", false},
        {"", "##other", "", false},
        {"", "##local urn:u", "urn:t", true},
        {"urn:u", "##local urn:u", "urn:t", true},
        {"urn:v", "##local urn:u", "urn:t", false},
        {"urn:t", "##targetNamespace", "urn:t", true},
        {"urn:n", "##targetNamespace", "urn:t", false},
        {"", "urn:a  urn:b", "urn:t", true},  // the empty token between two spaces
        {"", "urn:a urn:b", "urn:t", false},
        {"urn:b", "urn:a urn:b", "urn:t", true},
        {"URN:A", "urn:a", "urn:t", false},
        {"urn:x", "##Any", "urn:t", false},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(h.IsNamespaceValid(r.ns, r.restriction, r.target), r.valid)
            << r.ns << " / " << r.restriction << " / " << r.target;
        // TestNamespace must agree with IsNamespaceValid on each row, turning False into error
        // 106. ErrorOf reports 0 when nothing is thrown.
        EXPECT_EQ(ErrorOf([&] { h.TestNamespace(r.ns, r.restriction, r.target); }).number(), r.valid ? 0 : 106);
    }
    auto e = ErrorOf([&] { h.TestNamespace("urn:n", "##targetNamespace", "urn:t"); });
    EXPECT_EQ(e.source(), "TestNamespace");
    EXPECT_EQ(e.description(),
              "Invalid namespace [urn:n]. The namespace must be one of [##targetNamespace] where the target "
              "namespace is [urn:t]");
}

TEST(NamespaceTests, IsNamespaceAttributeTable) {
    auto doc = bv::xml::Document::Create();
    // The default namespace does not apply to attributes, so the plain "type" has no namespace at
    // all, while "p:type" shares the local name of "xsi:type" under another URI.
    ASSERT_TRUE(doc->loadXML(
        "<r xmlns=\"urn:d\" xmlns:p=\"urn:p\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xsi:type=\"t\" xsi:schemaLocation=\"a b\" xsi:noNamespaceSchemaLocation=\"c\" xsi:nil=\"true\" "
        "type=\"plain\" p:type=\"other\" a=\"1\"/>"));
    NamespaceUtilsCls& utils = *Global::Current().NamespaceUtils();
    // The namespace and the local name must both fit: "type" and "p:type" fail on the first, and
    // "xsi:nil" fails on the second although it is in the schema-instance namespace.
    struct Row {
        const char* name;
        bool expected;
    } rows[] = {
        {"xmlns", true},      {"xmlns:p", true},  {"xmlns:xsi", true}, {"xsi:type", true},
        {"xsi:schemaLocation", true}, {"xsi:noNamespaceSchemaLocation", true}, {"xsi:nil", false},
        {"type", false},      {"p:type", false},  {"a", false},
    };
    auto attrs = doc->documentElement().attributes();
    for (const Row& r : rows) {
        bv::xml::Node a = attrs.getNamedItem(r.name);
        // The assertion stops the test when the lookup finds nothing, so that an empty node is
        // never handed to the filter.
        ASSERT_TRUE(a) << r.name;
        EXPECT_EQ(utils.IsNamespaceAttribute(a), r.expected) << r.name;
    }
}

}  // namespace
}  // namespace BvXmlComLib5
