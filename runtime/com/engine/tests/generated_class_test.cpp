// The generated-class reader and writer over fixture classes and fake descriptors: the
// descriptor helpers, the group readers and writers, the attribute pass, the root element,
// context lines, the depth bound, and a round trip through the entry points.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/com/dispatch.h"
#include "platform/com/testing/error_of.h"
#include "platform/xml/dom_dispatch.h"
#include "runtime/com/collections/typed_collection.h"
#include "runtime/com/com_config.h"
#include "runtime/com/engine/element_info_helpers.h"
#include "runtime/com/engine/global.h"
#include "runtime/com/engine/testing/fixture_class.h"
#include "runtime/com/engine/tests/dom_fixture.h"
#include "runtime/com/engine/tests/fake_descriptors.h"
#include "runtime/com/engine/xml_generated_class_helper.h"
#include "runtime/com/engine/xml_object_base_helper.h"
#include "runtime/com/engine/xml_serialization_context.h"

namespace BvXmlComLib5 {
namespace {

using bv::com::Variant;
using bv::com::testing::ErrorOf;
using bv::xml::Node;
using testing::FixtureObject;
using testing::FixtureType;
using testing::RunDescriptor;
using testing::FirstElement;
using testing::Helper;
using testing::Load;

ContextPtr NewContext() { return bv::com::MakePtr<XmlSerializationContext>(); }

// Under XSD and XDR the local name and the namespace must both match, and ignoring namespaces
// drops the second condition. Under DTD the full name with its prefix is compared and the
// namespace plays no part: p:a matches "p:a" but not "a" with urn:p. Names are case sensitive, and
// an absent node matches nothing, even with namespaces ignored.
TEST(ElementInfoHelpers, DoesElementNameMatchTable) {
    auto doc = Load("<r xmlns:p=\"urn:p\"><p:a/><a/><b xmlns=\"urn:q\"/></r>");
    // The three elements cover the cases that matter: a has a prefix bound to urn:p, the second a
    // has no namespace, and b takes urn:q from its own default declaration.
    Node pa = FirstElement(doc->documentElement());
    Node a = Helper().MoveNextSiblingElement(pa);
    Node b = Helper().MoveNextSiblingElement(a);
    struct Row {
        Node node;
        const char* name;
        const char* ns;
        int32_t schema;
        bool ignore, expected;
    } rows[] = {
        {pa, "a", "urn:p", SchemaType_XSD, false, true},  {pa, "a", "", SchemaType_XSD, false, false},
        {pa, "a", "", SchemaType_XSD, true, true},        {pa, "p:a", "urn:p", SchemaType_XSD, false, false},
        {pa, "p:a", "", SchemaType_DTD, false, true},     {pa, "a", "urn:p", SchemaType_DTD, false, false},
        {a, "a", "", SchemaType_XSD, false, true},        {a, "A", "", SchemaType_XSD, false, false},
        {b, "b", "urn:q", SchemaType_XDR, false, true},   {b, "b", "urn:other", SchemaType_XSD, true, true},
        {Node(), "a", "", SchemaType_XSD, true, false},
    };
    for (const Row& r : rows) {
        auto c = NewContext();
        c->SetSchemaType(static_cast<SchemaType>(r.schema));
        c->SetIgnoreNamespaces(r.ignore);
        // The printed message guards against the row without a node, since asking that one for its
        // name is not meaningful.
        EXPECT_EQ(ElementInfoHelpers::DoesElementNameMatch(*c, r.node, r.name, r.ns), r.expected)
            << (r.node ? r.node.nodeName() : "none") << " " << r.name << " " << r.schema << " " << r.ignore;
        // The same row also goes through the shared helper object, so the two entry points cannot
        // drift apart.
        EXPECT_EQ(SharedGeneratedClassHelper().DoesElementNameMatch(c, r.node, r.name, r.ns), r.expected);
    }
}

// ##any yields the parent's namespace and ##targetNamespace yields the third argument, urn:t.
// Where more words follow, the leading keyword decides: "##any urn:x" still gives urn:p. ##other
// depends on whether the parent has a namespace, which is why it has two rows.
TEST(ElementInfoHelpers, ResolveAnyNamespaceTable) {
    struct Row {
        const char* restriction;
        const char* parent;
        const char* expected;
    } rows[] = {
        {"##any", "urn:p", "urn:p"},
        {"##other", "", "DefaultNamespace"},
        {"##other", "urn:p", ""},
        {"##local", "urn:p", ""},
        {"##targetNamespace", "urn:p", "urn:t"},
        {"##targetNamespace urn:x", "urn:p", "urn:t"},
        {"##any urn:x", "urn:p", "urn:p"},
        {"urn:x urn:y", "urn:p", ""},
        {"##bogus urn:x", "urn:p", ""},
        {"##bogus", "urn:p", ""},
        {"##", "urn:p", ""},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ElementInfoHelpers::ResolveAnyNamespace(r.restriction, r.parent, "urn:t"), r.expected)
            << r.restriction;
}

// One object and one writer serve all the steps, and the properties are changed between them. The
// order therefore matters: the output compared near the end is the sum of all earlier calls.
TEST(ElementInfoHelpers, ElementWriters) {
    auto type = FixtureType::Declare("Holder",
                                     {FixtureType::Value("Code", Variant("toolong")), FixtureType::Value("CodeIsSet", false),
                                      FixtureType::Value("Child", Variant(bv::com::Ptr<bv::com::Object>())),
                                      {"Items", [] { return Variant(bv::com::MakePtr<stringCol>()); }},
                                      FixtureType::Value("Kind", int32_t{1})},
                                     [](ClassInfo& c) {
                                         c.SetElementName("holder");
                                         // The list position is the enumeration value, counted
                                         // from 0: red is 0 and green is 1. The Kind value 1 must
                                         // therefore come out as green.
                                         c.SetClassFactory(bv::com::MakePtr<testing::FixtureFactory>(
                                             std::vector<std::string>{"red", "green"}));
                                     });
    auto obj = type->New();
    ElementInfoHelpers::ObjectPtr o(obj);
    auto out = XmlTextWriter::Create();
    auto c = NewContext();
    PrimitiveRestrictions max3;
    // "toolong" has 7 characters and breaks this limit, while "abc" has exactly 3 and is let
    // through.
    max3.iMaxLength = 3;
    // Is-valid False: nothing written, and the value is not checked.
    EXPECT_FALSE(ElementInfoHelpers::OptionalPrimitiveElementToXml(c, o, out, "Code", "CodeIsSet", "code", "",
                                                                   type_string, "", max3));
    // Set: checked before anything is written.
    (*obj)["CodeIsSet"] = true;
    // The same call returned False without an error while CodeIsSet was False. Now the value is
    // looked at, and 7 characters against a maximum of 3 give 100.
    EXPECT_EQ(ErrorOf([&] {
                  ElementInfoHelpers::OptionalPrimitiveElementToXml(c, o, out, "Code", "CodeIsSet", "code", "",
                                                                    type_string, "", max3);
              }).number(),
              100);
    (*obj)["Code"] = Variant("abc");
    EXPECT_TRUE(ElementInfoHelpers::PrimitiveElementToXml(c, o, out, "Code", "code", "", type_string, "", max3));
    // Nothing in a class property writes nothing; an empty collection writes nothing.
    EXPECT_FALSE(ElementInfoHelpers::ClassElementToXml(c, o, out, "Child", "child", "", false));
    // Items holds a collection without entries here. That differs from holding Nothing, which is
    // tried further down and is an error.
    EXPECT_FALSE(ElementInfoHelpers::ClassCollectionToXml(c, o, out, "Items", "item", ""));
    EXPECT_TRUE(ElementInfoHelpers::EnumElementToXml(c, o, out, "Kind", "kind", "", "KindToString"));
    // Only the two calls that returned True have left text. A start tag written before the failed
    // length check, or by one of the calls that returned False, would show up here.
    EXPECT_EQ(out->Xml(), "<code>abc</code><kind>green</kind>");
    // A collection property holding Nothing is 91, not a crash.
    (*obj)["Items"] = Variant(bv::com::Ptr<bv::com::Object>());
    EXPECT_EQ(ErrorOf([&] { ElementInfoHelpers::ClassCollectionToXml(c, o, out, "Items", "item", ""); }).number(), 91);
    // A property the class does not have gives 438, while an existing property that holds no
    // object gives 91.
    EXPECT_EQ(ErrorOf([&] { ElementInfoHelpers::GetByName(o, "Missing"); }).number(), 438);
}

// One table over the three group readers: a class whose descriptors take runs of elements.
struct Spec {
    const char* name;
    // The limits go to RunDescriptor and hold for one call of it: max bounds a single run of
    // elements, not the total over several calls.
    int min, max;
    // False makes Validate refuse a member that was not read: it raises 140 when told to throw and
    // otherwise returns False. It has no effect once the member has been read.
    bool validates;
};

struct GroupRow {
    // The expected result and cursor are compared only when no error is expected, the text only
    // when one is expected and the text is not empty. The taken counts are compared in both cases.
    const char* name;
    XmlGroupType group;
    XmlElementType type;
    std::vector<Spec> descriptors;
    const char* children;  // inside <p>...</p>
    bool ignoreUnknown, ignoreMissingChoice, optionalChoice;
    bool result;          // when no error
    const char* cursor;   // name of the current child after reading, "" for none
    std::vector<int> taken;
    int error;            // 0 for none
    const char* text;     // the error's text, the context line excluded
};

// Compared character for character with the raised text, spacing included. Error 127 carries it as
// it stands, and the check for 158 appends a closing quote to it.
const char* const kUnprocessedZ =
    "Failed read all the elements held within the element [p]. The unexpected element [z] remains un processed";
const char* const kNoChoice =
    "No child elements within the element [p] were populated. The element represents a choice, so one and only one "
    "element should be populated. The element contained no sutable child elements";

// Traces one row: for <a/><z/> in a pseudo-element sequence, the first descriptor takes a, the
// second finds z and returns False, and the cursor must be back at a so that another reader can
// try. The taken counts stay {1, 0}, because only the cursor is restored and not what the
// descriptor did.
TEST(GroupReaders, Table) {
    using G = XmlGroupType;
    // An Element owns all its children, so one left over is an error: 127 for a sequence, 158 for
    // a choice, 161 for all. A PseudoElement shares the children of its parent, so it hands
    // leftovers back through the cursor.
    const XmlElementType E = XmlElementType::Element, P = XmlElementType::PseudoElement;
    // For <a/><b/><a/> in an all group, the expected counts are {1, 1} and the error is 161. Since
    // max holds per call, asking the first descriptor again would raise its count to 2, so the row
    // also shows that a member already read is not given a second turn.
    const std::vector<GroupRow> rows = {
        {"sequence in order", G::Sequence, E, {{"a", 1, 1, true}, {"b", 1, 1, true}}, "<a/><b/>", false, false, false,
         true, "", {1, 1}, 0, ""},
        {"sequence puts the cursor back on False", G::Sequence, P, {{"a", 1, 1, true}, {"b", 1, 1, true}},
         "<a/><z/>", false, false, false, false, "a", {1, 0}, 0, ""},
        {"sequence skips unknown elements when told", G::Sequence, E, {{"a", 1, 1, true}, {"b", 1, 1, true}},
         "<a/><x/><y/><b/>", true, false, false, true, "", {1, 1}, 0, ""},
        {"sequence leftover is 127", G::Sequence, E, {{"a", 1, 1, true}, {"b", 0, 1, true}}, "<a/><z/><b/>", false,
         false, false, false, "", {1, 0}, 127, kUnprocessedZ},
        {"pseudo-element sequence hands the rest back", G::Sequence, P, {{"a", 1, 1, true}}, "<a/><z/>", false, false,
         false, true, "z", {1}, 0, ""},
        {"choice takes the first match", G::Choice, E, {{"a", 1, 1, true}, {"a", 1, 1, true}}, "<a/>", false, false,
         false, true, "", {1, 0}, 0, ""},
        {"choice of the second", G::Choice, E, {{"a", 1, 1, true}, {"b", 1, 1, true}}, "<b/>", false, false, false,
         true, "", {0, 1}, 0, ""},
        {"choice with nothing is 157", G::Choice, E, {{"a", 1, 1, true}, {"b", 1, 1, true}}, "", false, false, false,
         false, "", {0, 0}, 157, kNoChoice},
        {"choice with nothing, ignored", G::Choice, E, {{"a", 1, 1, true}}, "", false, true, false, false, "", {0}, 0,
         ""},
        {"optional choice without 157", G::Choice, E, {{"a", 1, 1, true}}, "", false, false, true, true, "", {0}, 0,
         ""},
        {"optional pseudo choice hands the child back", G::Choice, P, {{"a", 1, 1, true}}, "<z/>", false, false, true,
         true, "z", {0}, 0, ""},
        {"choice leftover is 158", G::Choice, E, {{"a", 1, 1, true}}, "<a/><z/>", false, false, false, false, "", {1},
         158, ""},
        {"choice skips unknown elements when told", G::Choice, E, {{"a", 1, 1, true}, {"b", 1, 1, true}},
         "<x/><b/>", true, false, false, true, "", {0, 1}, 0, ""},
        {"pseudo choice with nothing puts the cursor back", G::Choice, P, {{"a", 1, 1, true}}, "<x/>", true, false,
         false, false, "x", {0}, 0, ""},
        {"all in reverse order", G::All, E, {{"a", 1, 1, true}, {"b", 1, 1, true}, {"c", 1, 1, true}},
         "<c/><b/><a/>", false, false, false, true, "", {1, 1, 1}, 0, ""},
        {"all with a member repeated is 161", G::All, E, {{"a", 1, 1, true}, {"b", 1, 1, true}}, "<a/><b/><a/>",
         false, false, false, false, "", {1, 1}, 161,
         "Failed read all the elements held within the element [p]. The unexpected element [a] remains un processed"},
        {"all that does not validate, pseudo", G::All, P, {{"a", 1, 1, false}, {"b", 1, 1, true}}, "<b/>", false,
         false, false, false, "b", {0, 1}, 0, ""},
        {"all missing member raises its own error", G::All, E, {{"a", 1, 1, false}}, "", false, false, false, false,
         "", {0}, 140, "missing a"},
    };
    for (const GroupRow& r : rows) {
        // Keeps a pointer to each descriptor beside the one the ClassInfo gets, so that the counts
        // can be read after the reader has run.
        std::vector<bv::com::Ptr<RunDescriptor>> descriptors;
        auto type = FixtureType::Declare("Group", {}, [&](ClassInfo& c) {
            c.SetElementName("p");
            c.SetGroupType(r.group);
            c.SetElementType(r.type);
            for (const Spec& s : r.descriptors) {
                auto d = bv::com::MakePtr<RunDescriptor>(s.name, s.min, s.max, 0, s.validates);
                // The flag matters only to a descriptor with min 0 that took nothing. It then
                // reports success, which lets a sequence step past an absent optional member: in
                // the leftover row b meets z, returns True, and z is what remains.
                d->absentIsTrue = s.min == 0;
                descriptors.push_back(d);
                c.Elements().Add(d);
            }
        });
        auto obj = type->New();
        auto doc = Load(std::string("<p>") + r.children + "</p>");
        Node parent = doc->documentElement();
        // The readers move this variable, so after the call it is the cursor under test. With no
        // children it starts as no node at all.
        Node child = FirstElement(parent);
        auto context = NewContext();
        context->SetIgnoreUnknownElements(r.ignoreUnknown);
        context->SetIgnoreMissingChoice(r.ignoreMissingChoice);
        // Starts as False and keeps that value if the reader raises, since the assignment is then
        // never reached.
        bool result = false;
        auto& h = SharedGeneratedClassHelper();
        ClassInfo& info = *type->info;
        auto e = ErrorOf([&] {
            switch (r.group) {
            case G::Sequence: result = h.SequenceFromXml(obj, info, parent, child, r.type, *context, context); break;
            case G::Choice:
                // Only the choice reader takes the optional flag. With it, a choice that matched
                // nothing returns True and raises no 157, and a pseudo-element choice leaves the
                // unmatched z at the cursor.
                result = h.ChoiceFromXml(obj, info, parent, child, r.type, *context, context, r.optionalChoice);
                break;
            case G::All: result = h.AllFromXml(obj, info, parent, child, r.type, *context, context); break;
            }
        });
        EXPECT_EQ(e.number(), r.error) << r.name << ": " << e.description();
        if (r.error == 0) {
            EXPECT_EQ(result, r.result) << r.name;
            EXPECT_EQ(child ? child.nodeName() : std::string(), r.cursor) << r.name;
        } else if (*r.text) {
            EXPECT_EQ(e.description(), r.text) << r.name;
        }
        if (r.error == 158) {
            EXPECT_EQ(e.description(), std::string(kUnprocessedZ) + "\"") << r.name;
        }
        // Checked after errors too, as the counts show how far the reader got: with a, z and b
        // under a sequence, a was taken once and b never, because z stood in the way.
        for (std::size_t i = 0; i < r.taken.size(); ++i) EXPECT_EQ(descriptors[i]->taken, r.taken[i]) << r.name << " " << i;
    }
}

// Here a descriptor writes a fixed number of elements and returns whether it wrote any. In the
// choice row a writes 0 and returns False, b writes 1 and returns True, and c would write 1 as
// well but must not be asked.
TEST(GroupWriters, Table) {
    using G = XmlGroupType;
    struct Row {
        const char* name;
        G group;
        XmlElementType type;
        std::vector<std::pair<const char*, int>> descriptors;  // name, elements it writes
        bool ignoreMissingChoice;
        const char* xml;
        int error;
    } rows[] = {
        {"sequence writes every member", G::Sequence, XmlElementType::Element, {{"a", 1}, {"b", 0}, {"c", 2}}, false,
         "<p><a/><c/><c/></p>", 0},
        {"all writes in registration order", G::All, XmlElementType::Element, {{"b", 1}, {"a", 1}}, false,
         "<p><b/><a/></p>", 0},
        {"choice stops at the first that wrote", G::Choice, XmlElementType::Element, {{"a", 0}, {"b", 1}, {"c", 1}},
         false, "<p><b/></p>", 0},
        {"choice with nothing is 159", G::Choice, XmlElementType::Element, {{"a", 0}}, false, "", 159},
        {"choice with nothing, ignored", G::Choice, XmlElementType::Element, {{"a", 0}}, true, "<p/>", 0},
        {"pseudo-element writes no tags", G::Sequence, XmlElementType::PseudoElement, {{"a", 1}}, false, "<a/>", 0},
    };
    for (const Row& r : rows) {
        auto type = FixtureType::Declare("W", {}, [&](ClassInfo& c) {
            c.SetElementName("p");
            c.SetGroupType(r.group);
            c.SetElementType(r.type);
            // The order of adding is the order of writing, which is why the all group gives b
            // before a. The limits 0 and 1 count only for reading; the last argument decides the
            // output.
            for (const auto& [name, writes] : r.descriptors)
                c.Elements().Add(bv::com::MakePtr<RunDescriptor>(name, 0, 1, writes));
        });
        auto obj = type->New();
        ContextPtr c = NewContext();
        c->SetIgnoreMissingChoice(r.ignoreMissingChoice);
        auto out = XmlTextWriter::Create();
        // Without formatting there are no line breaks or indents, so the output can be compared as
        // one exact string.
        out->SetFormat(false);
        auto e = ErrorOf([&] { obj->ToXmlInt(out, false, "", c, false); });
        EXPECT_EQ(e.number(), r.error) << r.name << ": " << e.description();
        // What a failed write leaves in the writer is not compared, so the row that expects 159
        // has no XML.
        if (r.error == 0) {
            EXPECT_EQ(out->Xml(), r.xml) << r.name;
        }
    }
}

// Whether a choice may stay empty is decided by the collection held in Items. The descriptor
// itself needs at least one element, so it reports no match for an empty element either way; it
// answers IsChoiceCollection and names the property, and the minOccurs of that collection makes
// the difference.
TEST(GroupReaders, ChoiceCanBeEmptyWithAnOptionalCollection) {
    for (int32_t minOccurs : {0, 1}) {
        auto type = FixtureType::Declare("Choice",
                                         {{"Items",
                                           [minOccurs] {
                                               auto col = bv::com::MakePtr<stringCol>();
                                               // The third argument is the minimum number of
                                               // entries, the one setting that differs between the
                                               // two passes.
                                               col->InitCollection("s", "", minOccurs, -1, "", -1, -1, "", "", "", "",
                                                                   -1, WhitespaceRule_Preserve, "");
                                               return Variant(col);
                                           }}},
                                         [](ClassInfo& c) {
                                             c.SetElementName("p");
                                             c.SetGroupType(XmlGroupType::Choice);
                                             // The other branch needs one element named a, so it
                                             // cannot satisfy the empty choice and hide the effect
                                             // of the collection.
                                             c.Elements().Add(bv::com::MakePtr<RunDescriptor>("a", 1, 1));
                                             c.Elements().Add(
                                                 bv::com::MakePtr<testing::ChoiceCollectionDescriptor>("s", "Items"));
                                         });
        auto obj = type->New();
        auto context = NewContext();
        // Reading an empty choice, and writing one with nothing set.
        auto read = ErrorOf([&] { Helper().FromXml(*obj, "<p/>", context); });
        ContextPtr c = context;
        auto written = ErrorOf([&] { Helper().ToXml(*obj, false, XmlFormatting_None, EOLType_LF, c); });
        // The same empty choice has one number when read, 157, and another when written, 159. With
        // a minimum of 0 both directions succeed.
        EXPECT_EQ(read.number(), minOccurs == 0 ? 0 : 157) << minOccurs;
        EXPECT_EQ(written.number(), minOccurs == 0 ? 0 : 159) << minOccurs;
        if (minOccurs == 1) {
            EXPECT_EQ(written.description(),
                      "Failed to convert the element [p] to XML\r\nThis element is a choice, and as such must have at "
                      "one (and only one) valid item, currently there are none set");
            EXPECT_EQ(written.source(), "BvXmlComLib5");
        }
    }
}

TEST(GroupReaders, UnknownGroupTypes) {
    auto type = FixtureType::Declare("Odd", {}, [](ClassInfo& c) {
        c.SetElementName("p");
        // The cast gives a value other than Sequence, Choice and All, so that neither reader nor
        // writer has a branch for it.
        c.SetGroupType(static_cast<XmlGroupType>(7));
    });
    auto obj = type->New();
    // The null context is accepted here. The unknown group is reported as 126 when reading and as
    // 135 when writing, with the same second line of text.
    auto e = ErrorOf([&] { Helper().FromXml(*obj, "<p/>", nullptr); });
    EXPECT_EQ(e.number(), 126);
    EXPECT_EQ(e.description(), "Failed to process the element [p]\r\nUnknown Group Type 7");
    ContextPtr c;
    e = ErrorOf([&] { Helper().ToXml(*obj, false, XmlFormatting_None, EOLType_LF, c); });
    EXPECT_EQ(e.number(), 135);
    EXPECT_EQ(e.description(), "Failed to convert the element [p] to XML\r\nUnknown Group Type 7");
}

// Attributes: a class with primitive and enumerated attributes.
std::shared_ptr<FixtureType> AttributeClass(bool failIfUnknown) {
    // Attributes are added in an order that later checks rely on: a, a, n, kind, req, q, short.
    // That order sets both their numbers in CheckAttributeRestriction and their place in the
    // output. The optional string attributes share the flag property Unset, which starts as False,
    // so a new object does not write them.
    return FixtureType::Declare(
        "Attrs",
        {FixtureType::Value("A1", Variant("")), FixtureType::Value("A2", Variant("")),
         FixtureType::Value("N", int32_t{0}), FixtureType::Value("NIsSet", false), FixtureType::Value("Kind", int32_t{0}),
         FixtureType::Value("KindIsSet", false), FixtureType::Value("Req", Variant("")),
         FixtureType::Value("Q", Variant("")), FixtureType::Value("Short", Variant("")),
         FixtureType::Value("Unset", false)},
        [failIfUnknown](ClassInfo& c) {
            c.SetElementName("p");
            c.SetFromXmlFailIfAttributeUnknown(failIfUnknown);
            c.SetClassFactory(bv::com::MakePtr<testing::FixtureFactory>(std::vector<std::string>{"red", "green"}));
            c.AddAttrPrimitive("a", "", "A1", "Unset", true, "22", "", "1", "", -1, -1, "", "", "", "", -1);
            // A second descriptor for the same name with another target property shows which one
            // gets the value: A1 becomes "x" and A2 stays as it was.
            c.AddAttrPrimitive("a", "", "A2", "Unset", true, "22", "", "1", "", -1, -1, "", "", "", "", -1);
            c.AddAttrPrimitive("n", "", "N", "NIsSet", true, "4", "", "0", "", -1, -1, "", "", "", "", -1);
            c.AddAttrEnum("kind", "", "Kind", "KindIsSet", true, "KindToString", "KindFromString");
            // The only mandatory attribute of this class, hence the req in the rows that are meant
            // to succeed. Leaving it out gives 161.
            c.AddAttrPrimitive("req", "", "Req", "", false, "22", "", "1", "", -1, -1, "", "", "", "", -1);
            c.AddAttrPrimitive("q", "urn:q", "Q", "Unset", true, "22", "", "1", "", -1, -1, "", "", "", "", -1);
            // The maximum length is 2. Reading accepts "abcdef" all the same, as the limit is
            // applied only by the separate restriction check.
            c.AddAttrPrimitive("short", "", "Short", "Unset", true, "22", "", "1", "", -1, 2, "", "", "", "", -1);
        });
}

// An unknown attribute fails only if the class asks for it and the context does not ignore such
// attributes: with both set, the context wins and the result is 0. Namespace declarations and
// xsi:type pass even in the strict class, but xsi:nil counts as unknown and gives 134. The number
// " 42 " is converted to 42 in spite of its spaces.
TEST(Attributes, ReadingTable) {
    const char* const xsi = "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"";
    struct Row {
        const char* name;
        std::string xml;
        bool failIfUnknown, ignoreUnknown, ignoreNamespaces;
        int32_t schema;
        int error;
        const char* property;  // checked when no error
        Variant expected;
    } rows[] = {
        {"first descriptor wins", "<p a=\"x\" req=\"\"/>", false, false, false, SchemaType_XSD, 0, "A1", Variant("x")},
        {"second never sees it", "<p a=\"x\" req=\"\"/>", false, false, false, SchemaType_XSD, 0, "A2", Variant("")},
        {"declarations and xsi skipped", std::string("<p ") + xsi + " xmlns:o=\"urn:o\" xsi:type=\"T\" req=\"r\"/>",
         true, false, false, SchemaType_XSD, 0, "Req", Variant("r")},
        {"unknown is 134", "<p zz=\"1\" req=\"\"/>", true, false, false, SchemaType_XSD, 134, "", Variant()},
        {"unknown ignored by the context", "<p zz=\"1\" req=\"\"/>", true, true, false, SchemaType_XSD, 0, "Req",
         Variant("")},
        {"unknown allowed by the class", "<p zz=\"1\" req=\"\"/>", false, false, false, SchemaType_XSD, 0, "Req",
         Variant("")},
        {"xsi:nil is an attribute like others", std::string("<p ") + xsi + " xsi:nil=\"true\" req=\"\"/>", true,
         false, false, SchemaType_XSD, 134, "", Variant()},
        {"missing primitive is 161", "<p/>", false, false, false, SchemaType_XSD, 161, "", Variant()},
        {"number converted", "<p n=\" 42 \" req=\"\"/>", false, false, false, SchemaType_XSD, 0, "N",
         Variant(int32_t{42})},
        {"enumeration converted", "<p kind=\"green\" req=\"\"/>", false, false, false, SchemaType_XSD, 0, "Kind",
         Variant(int32_t{1})},
        {"namespace must match", "<p xmlns:y=\"urn:y\" y:q=\"v\" req=\"\"/>", false, false, false, SchemaType_XSD, 0,
         "Q", Variant("")},
        {"namespace matches", "<p xmlns:y=\"urn:q\" y:q=\"v\" req=\"\"/>", false, false, false, SchemaType_XSD, 0, "Q",
         Variant("v")},
        {"namespaces ignored", "<p xmlns:y=\"urn:y\" y:q=\"v\" req=\"\"/>", false, false, true, SchemaType_XSD, 0, "Q",
         Variant("v")},
        {"facets not checked when read", "<p short=\"abcdef\" req=\"\"/>", false, false, false, SchemaType_XSD, 0,
         "Short", Variant("abcdef")},
    };
    for (const Row& r : rows) {
        // A new class and object for each row, so that no value or flag set by an earlier read can
        // make a later row pass.
        auto obj = AttributeClass(r.failIfUnknown)->New();
        auto context = NewContext();
        context->SetIgnoreUnknownAttributes(r.ignoreUnknown);
        context->SetIgnoreNamespaces(r.ignoreNamespaces);
        context->SetSchemaType(static_cast<SchemaType>(r.schema));
        auto e = ErrorOf([&] { Helper().FromXml(*obj, r.xml, context); });
        EXPECT_EQ(e.number(), r.error) << r.name << ": " << e.description();
        if (r.error == 0) {
            EXPECT_EQ(bv::com::CompareValues((*obj)[r.property], r.expected), 0) << r.name;
        }
        if (r.error == 134) {
            // Only the fixed start of the message is required here, whereas the missing attribute
            // below has its full text compared.
            EXPECT_NE(e.description().find("Unexpected Attribute ["), std::string::npos) << e.description();
        }
        if (r.error == 161) {
            EXPECT_EQ(e.description(), "Failed to process the element [p]\r\nFailed to find the required Attribute [req]");
        }
    }
    // The facets are checked through the class's description only.
    auto info = AttributeClass(false)->info;
    // Attributes are numbered from 1 in the order they were added. Number 7 is short, and "abc"
    // has 3 characters against its maximum of 2, so the result is 100.
    EXPECT_EQ(ErrorOf([&] { info->CheckAttributeRestriction(7, Variant("abc")); }).number(), 100);
    // Number 4 is kind, an enumerated attribute, for which this check raises 110.
    EXPECT_EQ(ErrorOf([&] { info->CheckAttributeRestriction(4, Variant(int32_t{1})); }).number(), 110);
}

TEST(Attributes, RequiredEnumerationAndDtdNames) {
    auto type = FixtureType::Declare(
        "Dtd", {FixtureType::Value("Kind", int32_t{0}), FixtureType::Value("Full", Variant(""))}, [](ClassInfo& c) {
            c.SetElementName("p");
            c.SetClassFactory(bv::com::MakePtr<testing::FixtureFactory>(std::vector<std::string>{"red", "green"}));
            // The empty flag name and the False make this attribute mandatory. A missing
            // enumeration is reported as 160, unlike a missing primitive, which is 161.
            c.AddAttrEnum("kind", "", "Kind", "", false, "KindToString", "KindFromString");
            c.AddAttrPrimitive("x:full", "", "Full", "", true, "22", "", "1", "", -1, -1, "", "", "", "", -1);
        });
    auto obj = type->New();
    auto e = ErrorOf([&] { Helper().FromXml(*obj, "<p/>", nullptr); });
    EXPECT_EQ(e.number(), 160);
    EXPECT_EQ(e.description(), "Failed to process the element [p]\r\nFailed to find the required Attribute [kind]");
    auto dtd = NewContext();
    dtd->SetSchemaType(SchemaType_DTD);
    // In DTD mode names are compared with their prefix, so the descriptor name "x:full" matches
    // the attribute as written, without a namespace being given.
    Helper().FromXml(*obj, "<x:p xmlns:x=\"urn:x\" kind=\"red\" x:full=\"F\"/>", dtd);
    EXPECT_EQ((*obj)["Full"].strVal(), "F");
    EXPECT_EQ(obj->ElementName(), "x:p");  // a DTD context records the full name
}

TEST(Attributes, WritingOptionalAndMandatory) {
    auto obj = AttributeClass(false)->New();
    ContextPtr c;
    // Optional ones unset: only the mandatory one, written empty.
    EXPECT_EQ(Helper().ToXml(*obj, false, XmlFormatting_None, EOLType_LF, c), "<p req=\"\"/>");
    (*obj)["NIsSet"] = true;
    (*obj)["N"] = int32_t{-5};
    (*obj)["KindIsSet"] = true;
    (*obj)["Kind"] = int32_t{1};
    // The output follows the order in which the attributes were added, not the order in which the
    // properties were set. Each optional attribute appears because its own flag is True; those
    // tied to Unset stay out.
    EXPECT_EQ(Helper().ToXml(*obj, false, XmlFormatting_None, EOLType_LF, c), "<p n=\"-5\" kind=\"green\" req=\"\"/>");
}

// The root element: aliases, default namespace, own attributes, inline schema, in that order.
TEST(RootWriter, Golden) {
    // The class has one attribute, one element descriptor and text, so the expected string fixes
    // the place of each: namespace declarations, then id, then the inline schema, the element and
    // the text.
    auto type = FixtureType::Declare(
        "Root", {FixtureType::Value("Id", Variant("7")), FixtureType::Value("Text", Variant("body"))}, [](ClassInfo& c) {
            c.SetElementName("root");
            c.SetElementNamespaceURI("urn:d");
            c.SetAllowText(true);
            c.AddAttrPrimitive("id", "", "Id", "", false, "22", "", "1", "", -1, -1, "", "", "", "", -1);
            // The descriptor writes its element in no namespace. Under a root whose default
            // namespace is urn:d, that needs the xmlns="" seen in the expected output; without it
            // the element would fall into urn:d when read back.
            c.Elements().Add(bv::com::MakePtr<RunDescriptor>("e", 0, 1, 1));
        });
    auto obj = type->New();
    ContextPtr c = NewContext();
    c->NamespaceAliases()->Add("urn:a", "a");
    c->NamespaceAliases()->Add("urn:b", "b");
    c->SetDefaultNamespaceURI("urn:d");
    c->SetInlineSchema("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"/>");
    const std::string xml = Helper().ToXml(*obj, false, XmlFormatting_None, EOLType_LF, c);
    EXPECT_EQ(xml,
              "<root xmlns=\"urn:d\" xmlns:a=\"urn:a\" xmlns:b=\"urn:b\" id=\"7\"> \n"
              "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"/><e xmlns=\"\"/>body</root>");
    EXPECT_EQ(xml.find("<?"), std::string::npos);
    // Loading the output again shows that it is well formed and that the root really lies in
    // urn:d, which the text comparison alone does not prove.
    auto doc = Load(xml);
    EXPECT_EQ(doc->documentElement().namespaceURI(), "urn:d");
}

// A derived class written under its own name needs no type. Once the object has been given the
// name of another element, the output must state the class name in a type attribute, or a reader
// could not tell which class was meant.
TEST(RootWriter, DerivedClassStatesItsType) {
    auto type = FixtureType::Declare("Derived", {}, [](ClassInfo& c) {
        c.SetElementName("derived");
        c.SetIsClassDerived(true);
    });
    auto obj = type->New();
    ContextPtr c;
    EXPECT_EQ(Helper().ToXml(*obj, false, XmlFormatting_None, EOLType_LF, c), "<derived/>");
    obj->PrivateSetElementName("base");
    const std::string xml = Helper().ToXml(*obj, false, XmlFormatting_None, EOLType_LF, c);
    EXPECT_NE(xml.find("<base "), std::string::npos) << xml;
    // The search starts at the colon, so the check does not depend on the prefix the writer picks.
    EXPECT_NE(xml.find(":type=\"derived\""), std::string::npos) << xml;
    // Read back under the base name, the object records the name it was read as.
    auto back = type->New();
    Helper().FromXml(*back, xml, nullptr);
    EXPECT_EQ(back->ElementName(), "base");
}

// outer > mid > inner: a failure at the innermost level carries one line per level.
struct Nest {
    std::shared_ptr<FixtureType> inner, mid, outer;
    // The types are built from the inside out, because Holder needs the finished child type to
    // create the child object.
    Nest() {
        inner = FixtureType::Declare("Inner", {FixtureType::Value("X", Variant(""))}, [](ClassInfo& c) {
            c.SetElementName("inner");
            // The element named never is required and is absent from the inputs used here, and its
            // descriptor writes nothing. So inner always fails as a choice, in both directions,
            // once its attribute is in order.
            c.SetGroupType(XmlGroupType::Choice);
            c.AddAttrPrimitive("x", "", "X", "", false, "22", "", "1", "", -1, -1, "", "", "", "", -1);
            c.Elements().Add(bv::com::MakePtr<RunDescriptor>("never", 1, 1));
        });
        mid = Holder("Mid", "mid", "inner", inner);
        outer = Holder("Outer", "outer", "mid", mid);
    }
    static std::shared_ptr<FixtureType> Holder(const char* cls, const char* name, const char* childName,
                                               std::shared_ptr<FixtureType> child) {
        // The function captures the child type by value, which keeps that type alive, and makes a
        // child object for the property. The child is thus there before reading, and
        // ChildDescriptor needs no maker of its own.
        return FixtureType::Declare(cls, {{"Child", [child] { return Variant(child->New()); }}},
                                    [&](ClassInfo& c) {
                                        c.SetElementName(name);
                                        c.Elements().Add(bv::com::MakePtr<testing::ChildDescriptor>(childName, "Child"));
                                    });
    }
};

TEST(ContextLines, ThreeLevelsReadingAndWriting) {
    Nest nest;
    auto obj = nest.outer->New();
    // inner lacks both its attribute x and a choice element. The error is 161 and not 157, so
    // attributes are checked before the child elements are read.
    auto e = ErrorOf([&] { Helper().FromXml(*obj, "<outer><mid><inner/></mid></outer>", nullptr); });
    EXPECT_EQ(e.number(), 161);
    EXPECT_EQ(e.source(), "BvXmlComLib5");
    EXPECT_EQ(e.description(),
              "Failed to process the element [outer]\r\nFailed to process the element [mid]\r\nFailed to process the "
              "element [inner]\r\nFailed to find the required Attribute [x]");
    // A number and source of another origin are kept when reading.
    e = ErrorOf([&] { Helper().FromXml(*obj, "<outer><mid><inner x=\"1\" y=\"2\"/></mid></outer>", nullptr); });
    // With x present the failure moves on to the empty choice. The extra attribute y raises
    // nothing, since this class has not been set to refuse unknown attributes.
    EXPECT_EQ(e.number(), 157);

    ContextPtr c;
    e = ErrorOf([&] { Helper().ToXml(*obj, false, XmlFormatting_None, EOLType_LF, c); });
    EXPECT_EQ(e.number(), 159);
    EXPECT_EQ(e.source(), "BvXmlComLib5");
    EXPECT_EQ(e.description(),
              "Failed to convert the element [outer] to XML\r\nFailed to convert the element [mid] to XML\r\nFailed "
              "to convert the element [inner] to XML\r\nThis element is a choice, and as such must have at one (and "
              "only one) valid item, currently there are none set");
    // A child property holding Nothing is 91 under the outer element's line, not a crash.
    auto empty = FixtureType::Declare("Empty", {FixtureType::Value("Child", Variant(bv::com::Ptr<bv::com::Object>()))},
                                      [](ClassInfo& c) {
                                          c.SetElementName("outer");
                                          c.Elements().Add(bv::com::MakePtr<testing::ChildDescriptor>("mid", "Child"));
                                      });
    // ChildDescriptor was given no maker and the property holds Nothing, so there is no object to
    // read mid into.
    e = ErrorOf([&] { Helper().FromXml(*empty->New(), "<outer><mid/></outer>", nullptr); });
    EXPECT_EQ(e.number(), 91);
    // rfind with position 0 can match only at the very start, so this is a test for a prefix. It
    // returns 0 when the text begins with the line for outer.
    EXPECT_EQ(e.description().rfind("Failed to process the element [outer]\r\n", 0), 0u) << e.description();
}

TEST(DepthBound, ACyclicGraphFailsCleanlyWhenWritten) {
    auto type = FixtureType::Declare("Cycle", {FixtureType::Value("Child", Variant(bv::com::Ptr<bv::com::Object>()))},
                                     [](ClassInfo& c) {
                                         c.SetElementName("c");
                                         c.Elements().Add(bv::com::MakePtr<testing::ChildDescriptor>("c", "Child"));
                                     });
    // The object becomes its own child below, so writing it would never end without a depth limit.
    // It also holds a counted reference to itself, which is why the link is cut right after the
    // write, before the expectations.
    auto obj = type->New();
    (*obj)["Child"] = Variant(obj);  // itself
    ContextPtr c;
    auto e = ErrorOf([&] { Helper().ToXml(*obj, false, XmlFormatting_None, EOLType_LF, c); });
    (*obj)["Child"] = Variant(bv::com::Ptr<bv::com::Object>());  // break the cycle
    EXPECT_EQ(e.number(), 5);
    EXPECT_EQ(e.source(), "BvXmlComLib5");
    EXPECT_NE(e.description().find("nested deeper than 1000 levels"), std::string::npos);
    std::size_t lines = 0;
    // Moving one past each hit is needed, as find would otherwise return the same position for
    // ever.
    for (std::size_t at = 0; (at = e.description().find("Failed to convert the element [c] to XML", at)) != std::string::npos;
         ++at)
        ++lines;
    // Each level adds one line as the error travels outwards. The allowed levels give
    // kMaxElementDepth lines, and the level that was refused adds one more.
    EXPECT_EQ(lines, static_cast<std::size_t>(kMaxElementDepth) + 1);
}

TEST(DepthBound, ReadingNestsToTheBoundAndNoFurther) {
    std::shared_ptr<FixtureType> type;
    // The maker needs the type that is still being declared. It captures this variable by
    // reference, so it sees the value assigned after Declare returns; it is not called before a
    // nested element is read.
    std::weak_ptr<FixtureType> self;
    type = FixtureType::Declare("Nested", {FixtureType::Value("Child", Variant(bv::com::Ptr<bv::com::Object>()))},
                                [&](ClassInfo& c) {
                                    c.SetElementName("n");
                                    // The child is made only when the XML holds a nested element.
                                    // If the property created its child along with the object, as
                                    // Holder does, a class nested in itself would go on creating
                                    // objects without end.
                                    c.Elements().Add(bv::com::MakePtr<testing::ChildDescriptor>(
                                        "n", "Child", [&self] { return Variant(self.lock()->New()); }));
                                });
    self = type;
    // Gives depth start tags followed by as many end tags: nested(3) is <n><n><n></n></n></n>.
    auto nested = [](int depth) {
        std::string xml;
        for (int i = 0; i < depth; ++i) xml += "<n>";
        for (int i = 0; i < depth; ++i) xml += "</n>";
        return xml;
    };
    auto obj = type->New();
    Helper().FromXml(*obj, nested(kMaxElementDepth), nullptr);
    // Starts at 1 for the root object; the loop adds one for each child until a property holds
    // Nothing. The total must equal the number of nested elements.
    int depth = 1;
    for (Variant v = (*obj)["Child"]; v.objVal(); v = (*bv::com::ptr_cast<FixtureObject>(v.objVal()))["Child"]) ++depth;
    EXPECT_EQ(depth, kMaxElementDepth);
    // Written back, the same depth passes the writer's bound.
    ContextPtr c;
    std::string expected;
    // Starts at 1 because the innermost element is written as an empty tag. A depth of 3 gives
    // <n><n><n/></n></n>: two start tags, one empty tag and two end tags.
    for (int i = 1; i < kMaxElementDepth; ++i) expected += "<n>";
    expected += "<n/>";
    for (int i = 1; i < kMaxElementDepth; ++i) expected += "</n>";
    // Compared with == inside EXPECT_TRUE, so a failure does not print two strings with thousands
    // of tags.
    EXPECT_TRUE(Helper().ToXml(*obj, false, XmlFormatting_None, EOLType_LF, c) == expected);
    // One level more than the limit is refused on reading with 103 and a text naming the element,
    // whereas the writer reports its own limit as 5.
    auto e = ErrorOf([&] { Helper().FromXml(*type->New(), nested(kMaxElementDepth + 1), nullptr); });
    EXPECT_EQ(e.number(), 103);
    EXPECT_NE(e.description().find("'n'"), std::string::npos) << e.description();
    // Release the chain one level at a time (each child is held only by its parent).
    for (Variant v = (*obj)["Child"]; v.objVal();) {
        // Takes hold of the next object before the link to it is cut. Without this, clearing the
        // property would release the rest of the chain at once, one nested destructor call per
        // level.
        Variant next = (*bv::com::ptr_cast<FixtureObject>(v.objVal()))["Child"];
        (*bv::com::ptr_cast<FixtureObject>(v.objVal()))["Child"] = Variant(bv::com::Ptr<bv::com::Object>());
        v = next;
    }
}

TEST(Global, HandsOutTheGeneratedClassHelper) {
    // Compares addresses: the global object must hand out the shared helper itself and not a
    // second one.
    EXPECT_EQ(Global::Current().XmlGeneratedClassHelper().get(), &SharedGeneratedClassHelper());
    Variant helper(Global::Current().XmlGeneratedClassHelper());
    auto doc = Load("<a/>");
    // A call by name takes its arguments as Variants, so the node has to be wrapped in a dispatch
    // object first.
    std::vector<Variant> args{Variant(NewContext()), bv::xml::ToDispatch(doc->documentElement()), Variant("a"),
                              Variant("")};
    EXPECT_TRUE(bv::com::CallMethod(helper, "DoesElementNameMatch", args).boolVal());
}

TEST(RoundTrip, AttributesAndText) {
    auto type = FixtureType::Declare(
        "Item",
        {FixtureType::Value("Count", int32_t{0}), FixtureType::Value("Kind", int32_t{0}),
         FixtureType::Value("When", Variant(bv::com::Ptr<bv::com::Object>())), FixtureType::Value("Text", Variant(""))},
        [](ClassInfo& c) {
            c.SetElementName("item");
            c.SetElementNamespaceURI("urn:i");
            c.SetAllowText(true);
            // The list position is the value, so the Kind of 1 set below is written as "large" and
            // must be read back as 1.
            c.SetClassFactory(bv::com::MakePtr<testing::FixtureFactory>(std::vector<std::string>{"small", "large"}));
            c.AddAttrPrimitive("count", "", "Count", "", false, "4", "", "0", "", -1, -1, "", "", "", "", -1);
            c.AddAttrEnum("kind", "", "Kind", "", false, "KindToString", "KindFromString");
            c.AddAttrPrimitive("when", "", "When", "", false, "18", "", "0", "", -1, -1, "", "", "", "", -1);
        });
    auto obj = type->New();
    (*obj)["Count"] = int32_t{12};
    (*obj)["Kind"] = int32_t{1};
    (*obj)["When"] = Variant(SharedConversions().dateFromString("2024-02-29", WhitespaceRule_Collapse));
    (*obj)["Text"] = Variant("a < b & \"c\"");
    ContextPtr c;
    // Written with indentation on purpose: the spaces and line breaks it may add must not end up
    // in the text that is read back.
    const std::string xml = Helper().ToXml(*obj, true, XmlFormatting_Indented, EOLType_LF, c);
    auto back = type->New();
    Helper().FromXml(*back, xml, nullptr);
    EXPECT_EQ((*back)["Count"].intVal(), 12);
    EXPECT_EQ((*back)["Kind"].intVal(), 1);
    // The two dates are separate objects, so their sortable texts are compared rather than the
    // pointers.
    EXPECT_EQ(bv::com::ptr_cast<DateTime>((*back)["When"].objVal())->ToString("s"),
              bv::com::ptr_cast<DateTime>((*obj)["When"].objVal())->ToString("s"));
    // The text contains <, & and quotes, so it comes back unchanged only if the writer escapes it
    // and the reader resolves the escapes exactly once.
    EXPECT_EQ((*back)["Text"].strVal(), "a < b & \"c\"");
    // Writing the copy again must give the same string, which also covers details that the
    // property checks above do not look at.
    EXPECT_EQ(Helper().ToXml(*back, true, XmlFormatting_Indented, EOLType_LF, c), xml);
}

}  // namespace
}  // namespace BvXmlComLib5
