// The untyped element descriptors and the wildcard attribute over fixture classes: one row
// per descriptor and document, the All group's check by Validate, the root element with
// additional attributes, and a class with wildcard content read and written whole.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/com/testing/error_of.h"
#include "runtime/com/engine/global.h"
#include "runtime/com/engine/testing/fixture_class.h"
#include "runtime/com/engine/tests/dom_fixture.h"
#include "runtime/com/engine/untyped_tree.h"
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
using testing::FirstElement;
using testing::Helper;
using testing::Load;

// The value is a function, so each new object gets an Element of its own. The lambda keeps only
// the pointer to the restriction, so the text must live as long as the type; the tests pass
// literals.
FixtureType::Property AnyElement(const char* restriction) {
    return {"Any", [restriction] { return Variant(Create_Element("", "", restriction, "urn:t")); }};
}
// The last two arguments are the bounds: at least 0 elements and no upper limit. Tests that need a
// count check create their collection directly with other bounds.
FixtureType::Property AnyCollection(const char* restriction) {
    return {"Col", [restriction] { return Variant(Create_ElementCol("", restriction, "urn:t", 0, -1)); }};
}

// Gives null if the property holds some other class. The pointer is only borrowed: the object's
// property keeps the Element alive, so it must not be used after that value is replaced.
Element* ElementIn(FixtureObject& obj, const char* property) {
    return dynamic_cast<Element*>(obj[property].objVal().get());
}
ElementCol* CollectionIn(FixtureObject& obj, const char* property) {
    return dynamic_cast<ElementCol*>(obj[property].objVal().get());
}

// One descriptor, one document and the outcome of one call. If error is not 0, text is the
// expected description and the result and cursor are not compared; if it is 0, text plays no part.
struct DescriptorRow {
    const char* name;
    std::vector<FixtureType::Property> properties;
    std::function<void(ClassInfo&)> describe;  // registers one element descriptor
    const char* children;                      // of <p xmlns:o='urn:o'>
    XmlElementType parentType;
    int error;
    const char* text;
    bool result;
    const char* cursor;  // local name of the current element after the call; "" for none
    // Left empty when the row has nothing to look at in the object.
    std::function<void(FixtureObject&)> check;
};

// The Boolean differs by group. A sequence collection answers True even if it took nothing,
// because an empty run is valid there. A choice collection answers True only if it took an
// element. An All collection answers False even after reading two elements, and an All mandatory
// element answers False, without an error, when there is none.
TEST(UntypedDescriptors, Table) {
    const XmlElementType E = XmlElementType::Element, P = XmlElementType::PseudoElement;
    // 150 means that no element was left and its text names the descriptor. 151 means that an
    // element was there but was not taken, and its text names the namespace the descriptor was
    // registered with, not that of the element found.
    const char* kNoMore = "Failed to find a required element [AnyElement]";
    const char* kNotTaken = "Failed to find the required element from namespace [urn:w]";
    // AnyElement creates its Element with an empty name, so a name that is still empty shows that
    // nothing was read into it.
    auto unchanged = [](FixtureObject& o) { EXPECT_EQ(ElementIn(o, "Any")->ElementName(), ""); };
    // "##local" takes only elements without a namespace, so <o:x/> falls outside it, while "##any"
    // takes everything. For a mandatory element that does not fit, the parent type decides: an
    // ordinary element raises 151, a pseudo-element gives False and leaves the cursor on <x>. With
    // no element left at all, both raise 150. A descriptor with a real name does not search ahead:
    // <c/><b/> fails although <b> follows.
    const std::vector<DescriptorRow> rows = {
        {"mandatory wildcard after the last child is 150", {AnyElement("##local")},
         [](ClassInfo& c) { c.AddElmSeqUntpdMnd("AnyElement", "urn:w", "Any", "##local", "urn:t"); }, "", E, 150,
         kNoMore, false, "", {}},
        {"also in a pseudo-element", {AnyElement("##local")},
         [](ClassInfo& c) { c.AddElmSeqUntpdMnd("AnyElement", "urn:w", "Any", "##local", "urn:t"); }, "", P, 150,
         kNoMore, false, "", {}},
        {"namespace outside the restriction is 151", {AnyElement("##local")},
         [](ClassInfo& c) { c.AddElmSeqUntpdMnd("AnyElement", "urn:w", "Any", "##local", "urn:t"); }, "<o:x/>", E,
         151, kNotTaken, false, "", unchanged},
        {"... and False in a pseudo-element", {AnyElement("##local")},
         [](ClassInfo& c) { c.AddElmSeqUntpdMnd("AnyElement", "urn:w", "Any", "##local", "urn:t"); }, "<o:x/>", P, 0,
         "", false, "x", unchanged},
        {"named mandatory element of another name is 151, nothing skipped", {AnyElement("##any")},
         [](ClassInfo& c) { c.AddElmSeqUntpdMnd("b", "urn:w", "Any", "##any", "urn:t"); }, "<c/><b/>", E, 151,
         kNotTaken, false, "", unchanged},
        {"mandatory wildcard read", {AnyElement("##any")},
         [](ClassInfo& c) { c.AddElmSeqUntpdMnd("AnyElement", "urn:w", "Any", "##any", "urn:t"); },
         "<x a='1'><y/></x><z/>", E, 0, "", true, "z",
         [](FixtureObject& o) {
             // The nested <y> belongs to what was read into x, so the cursor goes on to <z>, the
             // next sibling.
             EXPECT_EQ(ElementIn(o, "Any")->ElementName(), "x");
             EXPECT_EQ(ElementIn(o, "Any")->Attributes()->Count(), 1);
         }},
        {"optional wildcard absent", {AnyElement("##local")},
         [](ClassInfo& c) { c.AddElmSeqUntpdOpt("AnyElement", "", "Any", "##local", "urn:t"); }, "<o:x/>", E, 0, "",
         true, "x", unchanged},
        {"optional wildcard read into a new Element", {AnyElement("##any")},
         [](ClassInfo& c) { c.AddElmSeqUntpdOpt("AnyElement", "", "Any", "##any", "urn:t"); },
         "<o:x k='v'><y/>t</o:x>", E, 0, "", true, "",
         [](FixtureObject& o) {
             Element* e = ElementIn(o, "Any");
             EXPECT_EQ(e->ElementName(), "x");
             EXPECT_EQ(e->Namespace(), "urn:o");
             // Only k counts as an attribute: the declaration of the prefix o stands on <p>, not
             // on this element.
             EXPECT_EQ(e->Attributes()->Count(), 1);
             EXPECT_EQ(e->Elements()->Count(), 1);
             EXPECT_EQ(e->ElementValue(), "t");
         }},
        {"choice optional absent is False", {AnyElement("##local")},
         [](ClassInfo& c) { c.AddElmChoiceUntpdOpt("AnyElement", "", "Any", "##local", "urn:t"); }, "", E, 0, "",
         false, "", unchanged},
        {"sequence collection named b", {AnyCollection("##any")},
         [](ClassInfo& c) { c.AddElmSeqUntpdCol("b", "", "Col"); }, "<b/><b/><c/>", E, 0, "", true, "c",
         [](FixtureObject& o) { EXPECT_EQ(CollectionIn(o, "Col")->Count(), 2); }},
        {"sequence collection of any element", {AnyCollection("##any")},
         [](ClassInfo& c) { c.AddElmSeqUntpdCol("AnyElement", "", "Col"); }, "<b/><b/><c/>", E, 0, "", true, "",
         [](FixtureObject& o) { EXPECT_EQ(CollectionIn(o, "Col")->Count(), 3); }},
        {"sequence collection at the end is True", {AnyCollection("##any")},
         [](ClassInfo& c) { c.AddElmSeqUntpdCol("b", "", "Col"); }, "", E, 0, "", true, "", {}},
        {"choice collection taking nothing is False", {AnyCollection("##any")},
         [](ClassInfo& c) { c.AddElmChoiceUntpdCol("b", "", "Col"); }, "<c/>", E, 0, "", false, "c",
         [](FixtureObject& o) { EXPECT_EQ(CollectionIn(o, "Col")->Count(), 0); }},
        {"choice collection taking b", {AnyCollection("##any")},
         [](ClassInfo& c) { c.AddElmChoiceUntpdCol("b", "", "Col"); }, "<b/><c/>", E, 0, "", true, "c", {}},
        {"all collection answers False after reading", {AnyCollection("##local")},
         [](ClassInfo& c) { c.AddElmAllUntpdCol("b", "", "Col"); }, "<x/><y/><o:z/>", E, 0, "", false, "z",
         [](FixtureObject& o) { EXPECT_EQ(CollectionIn(o, "Col")->Count(), 2); }},
        {"all mandatory without an element is False", {AnyElement("##any")},
         [](ClassInfo& c) { c.AddElmAllUntpdMnd("AnyElement", "", "Any", "##any", "urn:t"); }, "", E, 0, "", false,
         "", {}},
        {"all mandatory read", {AnyElement("##any")},
         [](ClassInfo& c) { c.AddElmAllUntpdMnd("AnyElement", "", "Any", "##any", "urn:t"); }, "<x/>", E, 0, "",
         true, "", {}},
    };
    for (const DescriptorRow& r : rows) {
        SCOPED_TRACE(r.name);
        // A new class for each row holds just the descriptor under test, which is why the call
        // below can take it at index 0.
        auto type = FixtureType::Declare("Holder", r.properties, [&](ClassInfo& c) {
            c.SetElementName("p");
            r.describe(c);
        });
        auto obj = type->New();
        auto doc = Load(std::string("<p xmlns:o='urn:o'>") + r.children + "</p>");
        const Node parent = doc->documentElement();
        // The starting cursor is the first child element, or a null node for a row without
        // children.
        Node child = FirstElement(parent);
        ContextPtr context = bv::com::MakePtr<XmlSerializationContext>();
        // Needs a value of its own, since the assignment inside the lambda does not happen when
        // the call raises.
        bool result = false;
        auto e = ErrorOf([&] {
            // child is passed by reference and moved past whatever the descriptor consumed.
            result = type->info->Elements().At(0).ElementFromXml(context, obj, parent, child, "", r.parentType);
        });
        EXPECT_EQ(e.number(), r.error) << e.description();
        if (r.error != 0) {
            EXPECT_EQ(e.source(), "BvXmlComLib5");
            EXPECT_EQ(e.description(), r.text);
        } else {
            EXPECT_EQ(result, r.result);
            // A null cursor compares as the empty text. The local name is used, so <o:x/> left in
            // place reads as "x".
            EXPECT_EQ(child ? child.baseName() : std::string(), r.cursor);
        }
        // Runs for failing rows too, where it shows that nothing was stored before the error was
        // raised.
        if (r.check) r.check(*obj);
    }
}

// The first flag of Validate says whether the element was already found, the second whether a
// failed check raises an error or only answers False. Both ways are tried on the same descriptors
// and the same empty object.
TEST(UntypedDescriptors, ValidateAndCheckRestriction) {
    auto type = FixtureType::Declare("Holder", {AnyElement("##any"), {"Col", [] {
                                                     // At least and at most one element, so the empty
                                                     // collection breaks the lower bound.
                                                     return Variant(Create_ElementCol("", "##any", "", 1, 1));
                                                 }}},
                                     [](ClassInfo& c) {
                                         c.SetElementName("p");
                                         c.AddElmAllUntpdMnd("must", "", "Any", "##any", "");
                                         c.AddElmAllUntpdCol("AnyElement", "", "Col");
                                         c.AddElmSeqUntpdOpt("o", "", "Any", "##any", "");
                                     });
    auto obj = type->New();
    ContextPtr c = bv::com::MakePtr<XmlSerializationContext>();
    ElementInfo& mandatory = type->info->Elements().At(0);
    auto e = ErrorOf([&] { mandatory.Validate(c, obj, false, true); });
    EXPECT_EQ(e.number(), 142);
    EXPECT_EQ(e.description(), "Failed to find the mandatory element [must]");
    EXPECT_FALSE(mandatory.Validate(c, obj, false, false));
    // Found elements pass, although Any still holds an Element without a name: the flag decides
    // here, not the content of the property.
    EXPECT_TRUE(mandatory.Validate(c, obj, true, true));

    ElementInfo& col = type->info->Elements().At(1);
    // The collection is judged by its count. Being empty it gives False, or 107 when errors are
    // wanted.
    EXPECT_FALSE(col.Validate(c, obj, false, false));
    EXPECT_EQ(ErrorOf([&] { col.Validate(c, obj, false, true); }).number(), 107);
    c->SetIgnoreInvalidCollectionCounts(true);
    // The collection is still empty; only the setting of the context makes the same call pass.
    EXPECT_TRUE(col.Validate(c, obj, false, true));
    // An optional element that was not found is no error, even when errors are wanted.
    EXPECT_TRUE(type->info->Elements().At(2).Validate(c, obj, false, true));

    // In the order of registration above, so the index of a name is also the index of its
    // descriptor.
    const char* names[] = {"ElementInfoAllUntpdMnd", "ElementInfoAllUntpdCol", "ElementInfoSeqUntpdOpt"};
    for (std::size_t i = 0; i < 3; ++i) {
        e = ErrorOf([&] { type->info->Elements().At(i).CheckRestriction(Variant()); });
        EXPECT_EQ(e.number(), 110);
        EXPECT_EQ(e.source(), std::string(names[i]) + ".CheckRestriction");
        EXPECT_EQ(e.description(), "Program Logic Error, Sub should never be called");
    }
}

// Exactly two elements are required. The All collection answers False from its read in any case,
// so too few elements can only be noticed by the check at the end of the group: <x/> alone gives
// 107, <x/><y/> passes.
TEST(UntypedDescriptors, AllGroupChecksTheCollectionByValidate) {
    auto type = FixtureType::Declare("Holder", {{"Col", [] {
                                         return Variant(Create_ElementCol("", "##any", "", 2, 2));
                                     }}},
                                     [](ClassInfo& c) {
                                         c.SetElementName("p");
                                         c.SetGroupType(XmlGroupType::All);
                                         c.AddElmAllUntpdCol("AnyElement", "", "Col");
                                     });
    auto obj = type->New();
    auto e = ErrorOf([&] { Helper().FromXml(*obj, "<p><x/></p>", nullptr); });
    EXPECT_EQ(e.number(), 107) << e.description();
    // A fresh object, because the failed read may have left its element in the collection of the
    // first one.
    obj = type->New();
    Helper().FromXml(*obj, "<p><x/><y/></p>", nullptr);
    EXPECT_EQ(CollectionIn(*obj, "Col")->Count(), 2);
}

// The property holds Nothing although its element is mandatory. Writing raises no error and leaves
// the element out, so the root closes as an empty tag.
TEST(UntypedDescriptors, MandatoryHoldingNothingWritesNothing) {
    auto type = FixtureType::Declare("Holder", {FixtureType::Value("Any", Variant(bv::com::Ptr<bv::com::Object>()))},
                                     [](ClassInfo& c) {
                                         c.SetElementName("p");
                                         c.AddElmSeqUntpdMnd("AnyElement", "", "Any", "##any", "");
                                     });
    auto obj = type->New();
    ContextPtr c;
    EXPECT_EQ(Helper().ToXml(*obj, false, XmlFormatting_None, EOLType_LF, c), "<p/>");
}

// The wildcard is registered before the named attribute and is offered each attribute first. The
// order of the two registrations therefore decides where "named" ends up.
TEST(WildcardAttribute, TakesEverythingThatReachesIt) {
    auto type = FixtureType::Declare(
        "Holder",
        {FixtureType::Value("Named", Variant("")), FixtureType::Value("NamedIsSet", Variant(false)),
         {"Extra", [] { return Variant(Create_AttributeCol("", "##any", "")); }}},
        [](ClassInfo& c) {
            c.SetElementName("p");
            c.AddAttrAny("", "", "Extra", "##any", "urn:t");
            c.AddAttrPrimitive("named", "", "Named", "NamedIsSet", true, "22", "", "1", "", -1, -1, "", "", "", "", -1);
        });
    auto obj = type->New();
    Helper().FromXml(*obj, "<p xmlns:o='urn:o' named='n' o:k='v'/>", nullptr);
    auto* extra = dynamic_cast<AttributeCol*>((*obj)["Extra"].objVal().get());
    // The declaration of the prefix o is not counted as an attribute, otherwise there would be
    // three.
    ASSERT_EQ(extra->Count(), 2);  // also the one the named descriptor would match
    // Item counts from 1, unlike At on the descriptor lists, which counts from 0.
    EXPECT_EQ(extra->Item(1)->AttributeName(), "named");
    EXPECT_EQ(extra->Item(2)->Namespace(), "urn:o");
    EXPECT_EQ(extra->Item(2)->AttributeValue(), "v");
    // The property keeps its initial value, so the attribute went to the wildcard alone and not to
    // both.
    EXPECT_EQ(bv::com::CStr((*obj)["Named"]), "");

    ContextPtr c;
    const std::string xml = Helper().ToXml(*obj, false, XmlFormatting_None, EOLType_LF, c);
    auto doc = Load(xml);
    EXPECT_EQ(doc->documentElement().getAttribute("named").value_or("?"), "n") << xml;
    // Looks for the value only and leaves open which prefix the writer chooses for urn:o.
    EXPECT_NE(xml.find("=\"v\""), std::string::npos) << xml;

    auto e = ErrorOf([&] { type->info->Attributes().At(0).CheckRestriction(Variant()); });
    EXPECT_EQ(e.number(), 110);
    EXPECT_EQ(e.source(), "AttributeInfoAny.CheckRestriction");
}

// The collection itself accepts "##any", but the descriptor allows only "##local". The attribute
// from urn:o raises 106, so the restriction of the descriptor is the one that counts while
// reading.
TEST(WildcardAttribute, NamespaceOutsideTheRestrictionIs106) {
    auto type = FixtureType::Declare("Holder", {{"Extra", [] { return Variant(Create_AttributeCol("", "##any", "")); }}},
                                     [](ClassInfo& c) {
                                         c.SetElementName("p");
                                         c.AddAttrAny("", "", "Extra", "##local", "urn:t");
                                     });
    auto obj = type->New();
    auto e = ErrorOf([&] { Helper().FromXml(*obj, "<p xmlns:o='urn:o' o:k='v'/>", nullptr); });
    EXPECT_EQ(e.number(), 106) << e.description();
}

// The root element: aliases, the default namespace, additional root attributes, own
// attributes and the inline schema, in that order.
TEST(RootWriter, GoldenWithAdditionalAttributes) {
    auto type = FixtureType::Declare("Root", {FixtureType::Value("Id", Variant("7"))}, [](ClassInfo& c) {
        c.SetElementName("root");
        c.SetElementNamespaceURI("urn:d");
        c.AddAttrPrimitive("id", "", "Id", "", false, "22", "", "1", "", -1, -1, "", "", "", "", -1);
    });
    auto obj = type->New();
    ContextPtr c = bv::com::MakePtr<XmlSerializationContext>();
    c->NamespaceAliases()->Add("urn:a", "a");
    // The same namespace as that of the root element, which is why <root> and its end tag are
    // written without a prefix.
    c->SetDefaultNamespaceURI("urn:d");
    auto extra = c->AdditionalRootAttributes();
    // The property hands out the same collection each time, so entries added through this pointer
    // reach the writer.
    EXPECT_EQ(extra.get(), c->AdditionalRootAttributes().get());
    // The namespace urn:a has the alias a, so this becomes a:v. The next entry has no namespace
    // and is written as plain w.
    extra->AddNewEx("v", "urn:a", "1");
    extra->AddNewEx("w", "", "2");
    c->SetInlineSchema("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"/>");
    // The additional attributes stand before the object's own id. A blank and a line feed precede
    // the inline schema even though no formatting is asked for, and the end tag follows the schema
    // directly.
    EXPECT_EQ(Helper().ToXml(*obj, false, XmlFormatting_None, EOLType_LF, c),
              "<root xmlns=\"urn:d\" xmlns:a=\"urn:a\" a:v=\"1\" w=\"2\" id=\"7\"> \n"
              "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"/></root>");
}

// "##other" takes names from a namespace other than urn:t. So o:k goes to Extra and <o:w> to Any,
// while <x> and <y>, which are in urn:t by the default declaration, are left for the collection.
TEST(RoundTrip, WildcardElementAttributeAndCollection) {
    auto type = FixtureType::Declare(
        "Holder",
        {AnyElement("##other"), AnyCollection("##any"),
         {"Extra", [] { return Variant(Create_AttributeCol("", "##any", "")); }}},
        [](ClassInfo& c) {
            c.SetElementName("p");
            c.SetElementNamespaceURI("urn:t");
            c.AddAttrAny("", "", "Extra", "##other", "urn:t");
            // Must be registered before the collection: that one takes any element and would
            // swallow <o:w> as well if it came first.
            c.AddElmSeqUntpdOpt("AnyElement", "urn:t", "Any", "##other", "urn:t");
            c.AddElmSeqUntpdCol("AnyElement", "urn:t", "Col");
        });
    const std::string in =
        "<p xmlns=\"urn:t\" xmlns:o=\"urn:o\" o:k=\"v\"><o:w a=\"1\"><o:in>text</o:in></o:w><x/><y>z</y></p>";
    auto obj = type->New();
    Helper().FromXml(*obj, in, nullptr);
    EXPECT_EQ(ElementIn(*obj, "Any")->ElementName(), "w");
    EXPECT_EQ(CollectionIn(*obj, "Col")->Count(), 2);
    ContextPtr c;
    const std::string xml = Helper().ToXml(*obj, false, XmlFormatting_None, EOLType_LF, c);
    auto back = type->New();
    Helper().FromXml(*back, xml, nullptr);
    // The second text is compared with the first written one, not with the input, so the writer
    // may choose its own prefixes as long as it is stable.
    EXPECT_EQ(Helper().ToXml(*back, false, XmlFormatting_None, EOLType_LF, c), xml);
    // Looks inside the wildcard element, so nested content has to survive both passes, not just
    // the outer name.
    EXPECT_EQ(ElementIn(*back, "Any")->Elements()->Item(1)->ElementValue(), "text");
    EXPECT_EQ(CollectionIn(*back, "Col")->Item(2)->ElementValue(), "z");
    EXPECT_EQ(dynamic_cast<AttributeCol*>((*back)["Extra"].objVal().get())->Item(1)->AttributeValue(), "v");
}

}  // namespace
}  // namespace BvXmlComLib5
