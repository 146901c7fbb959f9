// The untyped tree: reading and writing wildcard content, the collections' members and
// events, the namespace restrictions, the members that are not meaningful, and a tree as
// deep as the DOM allows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/com/dispatch.h"
#include "platform/com/testing/error_of.h"
#include "runtime/com/com_config.h"
#include "runtime/com/engine/global.h"
#include "runtime/com/engine/tests/dom_fixture.h"
#include "runtime/com/engine/untyped_tree.h"
#include "runtime/com/engine/xml_object_base_helper.h"
#include "runtime/com/engine/xml_serialization_context.h"

namespace BvXmlComLib5 {
namespace {

using bv::com::Variant;
using bv::com::testing::ErrorOf;
using bv::xml::Node;
using testing::FirstElement;
using testing::Helper;
using testing::Load;

// Serialises without indentation and with LF line ends, so a test can compare the result with a
// literal string. An error raised while writing passes through to the caller, which
// AnAttributeAddedTwiceIsNotWritten relies on.
std::string Write(XmlObjectBase& obj) {
    ContextPtr c;
    return Helper().ToXml(obj, false, XmlFormatting_None, EOLType_LF, c);
}

// Counts notifications without telling additions from removals. It is attached by address, so each
// collection under test gets its own counter.
struct Counter : XmlCollectionBaseEvents {
    int n = 0;
    void OnCollectionChange() override { ++n; }
};

TEST(UntypedTree, ReadsAndWritesMixedContent) {
    // The name is left empty because reading supplies it: after FromXml the element is called "a",
    // like the root of the document.
    auto e = Create_Element("", "", "##any", "");
    ContextPtr c;
    e->FromXml("<a x=\"1\" xmlns:p=\"u\" p:y=\"2\">t1<b/>t2<!-- kept --></a>", c);
    EXPECT_EQ(e->ElementName(), "a");
    EXPECT_EQ(e->Namespace(), "");
    // The root carries x, xmlns:p and p:y, yet the count is 2: the namespace declaration is not
    // kept as an attribute. Positions start at 1.
    ASSERT_EQ(e->Attributes()->Count(), 2);
    EXPECT_EQ(e->Attributes()->Item(1)->AttributeName(), "x");
    EXPECT_EQ(e->Attributes()->Item(1)->Namespace(), "");
    EXPECT_EQ(e->Attributes()->Item(1)->AttributeValue(), "1");
    EXPECT_EQ(e->Attributes()->Item(2)->AttributeName(), "y");
    EXPECT_EQ(e->Attributes()->Item(2)->Namespace(), "u");
    ASSERT_EQ(e->Elements()->Count(), 1);
    EXPECT_EQ(e->Elements()->Item(1)->ElementName(), "b");
    // The value joins the text runs on both sides of the child, "t1" and "t2", and leaves out the
    // comment between the markup.
    EXPECT_EQ(e->ElementValue(), "t1t2");

    const std::string xml = Write(*e);
    // The output is parsed again so that the attribute checks do not depend on attribute order or
    // on the prefix the writer picks for "u".
    auto doc = Load(xml);
    const Node a = doc->documentElement();
    EXPECT_EQ(a.baseName(), "a");
    EXPECT_EQ(a.getAttribute("x").value_or("?"), "1");
    // The attribute y is looked up by base name and namespace URI, because its prefix in the
    // output is not fixed.
    bool found = false;
    for (long i = 0; i < a.attributes().length(); ++i) {
        const Node at = a.attributes().item(i);
        if (at.baseName() == "y" && at.namespaceURI() == "u" && at.nodeValue() == "2") found = true;
    }
    EXPECT_TRUE(found) << xml;
    // In document order, the comment included; the empty child closed with "/>".
    EXPECT_NE(xml.find(">t1<b/>t2<!-- kept --></a>"), std::string::npos) << xml;
}

TEST(UntypedTree, ContentRoundTripsInDocumentOrder) {
    struct Row {
        const char* name;
        const char* doc;
        const char* written;  // the element as written (prefixes as the writer gives them)
    };
    // Each row puts a different node type, or blank text, between or beside child elements. In the
    // CDATA row "<&>" has to come back raw inside its markers, not as escaped text.
    const Row rows[] = {
        {"mixed text", "<a>one<b>two</b>three<c/>four</a>", "<a>one<b>two</b>three<c/>four</a>"},
        {"comments and instructions", "<a><!--c1--><?pi data?><b/><?bare?><!--c2--></a>",
         "<a><!--c1--><?pi data?><b/><?bare?><!--c2--></a>"},
        {"CDATA stays CDATA", "<a>x<![CDATA[<&>]]>y<b/></a>", "<a>x<![CDATA[<&>]]>y<b/></a>"},
        {"indentation read as text", "<a>\n  <b>\n    <c/>\n  </b>\n</a>", "<a>\n  <b>\n    <c/>\n  </b>\n</a>"},
        {"text alone", "<a> t </a>", "<a> t </a>"},
        {"elements alone", "<a><b/><c/></a>", "<a><b/><c/></a>"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto e = Create_Element("", "", "##any", "");
        ContextPtr c;
        e->FromXml(row.doc, c);
        // Content that was read must keep its own layout even under XmlFormatting_Indented:
        // "<a><b/><c/></a>" has to appear in the output with no line breaks added between the
        // children.
        for (XmlFormatting f : {XmlFormatting_None, XmlFormatting_Indented}) {
            // Written, read again and written again: the same text each time, whatever the layout.
            const std::string first = Helper().ToXml(*e, false, f, EOLType_LF, c);
            // A substring search leaves text around the element open; the comparison of the second
            // writing with the first covers the whole string.
            EXPECT_NE(first.find(row.written), std::string::npos) << first;
            auto back = Create_Element("", "", "##any", "");
            back->FromXml(first, c);
            EXPECT_EQ(Helper().ToXml(*back, false, f, EOLType_LF, c), first);
            // Equal output alone would not show that the reread tree has the same model, so the
            // joined text and the child count are compared as well.
            EXPECT_EQ(back->ElementValue(), e->ElementValue());
            EXPECT_EQ(back->Elements()->Count(), e->Elements()->Count());
        }
    }
}

// The collection accepts the second x without complaint; the clash only surfaces when the element
// is written. The two values differ, so the name alone makes the duplicate here.
TEST(UntypedTree, AnAttributeAddedTwiceIsNotWritten) {
    auto e = Create_Element("a", "", "##any", "");
    e->Attributes()->AddNewEx("x", "", "1");
    e->Attributes()->AddNewEx("x", "", "2");
    auto err = ErrorOf([&] { Write(*e); });
    EXPECT_EQ(err.number(), 5);
    EXPECT_EQ(err.description(), "The attribute [x] is written twice on the element [a]");
}

// Document order lasts only while the content is as it was read. After a change through the object
// model, the children come first, then the joined text, and the comment is gone. Removing child 2
// (d) from "t1<b/>t2<!--c--><d/>" gives "<b/>t1t2".
TEST(UntypedTree, ContentChangedByHandIsWrittenChildrenFirst) {
    const struct {
        const char* name;
        std::function<void(Element&)> change;
        const char* written;
    } cases[] = {
        {"unchanged", [](Element&) {}, "<a>t1<b/>t2<!--c--><d/></a>"},
        {"a child removed", [](Element& e) { e.Elements()->Remove(2); }, "<a><b/>t1t2</a>"},
        {"a child added", [](Element& e) { e.Elements()->AddNew("x"); }, "<a><b/><d/><x/>t1t2</a>"},
        {"the text changed", [](Element& e) { e.SetElementValue("new"); }, "<a><b/><d/>new</a>"},
    };
    // Every case starts from a freshly read element, so one change cannot affect the order seen by
    // the next.
    for (const auto& c : cases) {
        auto e = Create_Element("", "", "##any", "");
        ContextPtr context;
        e->FromXml("<a>t1<b/>t2<!--c--><d/></a>", context);
        c.change(*e);
        EXPECT_EQ(Write(*e), c.written) << c.name;
    }
}

TEST(UntypedTree, FromXmlFillsTheCallersContextAndReportsParseErrors) {
    auto e = Create_Element("", "", "##any", "");
    Variant context = Variant::Missing();
    // The vector holds its own copy of the missing argument, and Invoke writes the context back
    // into that slot. The check must therefore look at args[1], not at the local variable.
    std::vector<Variant> args{Variant("<a/>"), context};
    bv::com::Ptr<bv::com::Dispatch> d = e;
    d->Invoke("FromXml", bv::com::DISPATCH_METHOD, args);
    ASSERT_TRUE(args[1].IsObject());
    // Pointer identity matters here: the caller receives the shared default context itself, not an
    // equal copy.
    EXPECT_EQ(args[1].objVal().get(), Global::Current().DefaultXmlSerializationContext().get());

    ContextPtr c;
    // The end tag of a arrives while b is still open, so the parser fails before any tree is built
    // from the text.
    auto err = ErrorOf([&] { e->FromXml("<a><b></a>", c); });
    EXPECT_EQ(err.number(), 103);
    EXPECT_EQ(err.source(), "XmlObjectBase");
    // rfind with position 0 can match only at the start, which makes this a prefix test. The
    // parser's own message follows the fixed first line and has to carry the line number.
    EXPECT_EQ(err.description().rfind("Failed to parse XML\r\n", 0), 0u) << err.description();
    EXPECT_NE(err.description().find("line 1"), std::string::npos) << err.description();
}

// A second read replaces the name but does not empty the collections: one attribute and one child
// from each document make 2 and 2. Code that reuses an element has to clear them itself if it
// wants only the new content.
TEST(UntypedTree, ReadingAgainAddsToAttributesAndChildren) {
    auto e = Create_Element("", "", "##any", "");
    ContextPtr c;
    e->FromXml("<a x=\"1\"><b/></a>", c);
    e->FromXml("<z y=\"2\"><c/></z>", c);
    EXPECT_EQ(e->ElementName(), "z");
    EXPECT_EQ(e->Attributes()->Count(), 2);
    EXPECT_EQ(e->Elements()->Count(), 2);
}

TEST(UntypedTree, CollectionRunsStopWhereTheyShould) {
    struct Row {
        const char* doc;
        const char* restriction;
        bool named;
        int taken;
        const char* stopsAt;  // "" for the end of the siblings
    };
    // In the first row the run takes two b elements and stops at o:c, although a b that would fit
    // comes after it: a run never skips a sibling. The second and fourth rows share a document,
    // and only the named read stops at c; the unnamed one takes all 3.
    const Row rows[] = {
        {"<r xmlns='urn:t'><b/><b/><o:c xmlns:o='urn:o'/><b/></r>", "##targetNamespace", false, 2, "c"},
        {"<r><b/><b/><c/></r>", "##any", true, 2, "c"},
        {"<r><b/><b/></r>", "##any", true, 2, ""},
        {"<r><b/><b/><c/></r>", "##any", false, 3, ""},
        // A named run ends at an element its new Element does not take.
        {"<r><b/><o:b xmlns:o='urn:o'/></r>", "##local", true, 1, "b"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.doc);
        auto doc = Load(row.doc);
        // The collection's own namespace has to agree with its restriction; NamespacesOfNewMembers
        // shows creation failing with 106 when it does not.
        const std::string ns = std::string(row.restriction) == "##targetNamespace" ? "urn:t" : "";
        auto col = Create_ElementCol(ns, row.restriction, "urn:t", 0, -1);
        const Node root = doc->documentElement();
        ContextPtr c = bv::com::MakePtr<XmlSerializationContext>();
        // Both calls return the first sibling they did not take, or an empty node when the run
        // reached the end.
        const Node stop = row.named ? col->ReadNamed("b", "", root, FirstElement(root), c)
                                    : col->FromXmlInt(root, FirstElement(root), c, false);
        EXPECT_EQ(col->Count(), row.taken);
        // Only the base name is compared, so in the last row the "b" reported is the refused o:b.
        EXPECT_EQ(stop ? stop.baseName() : std::string(), row.stopsAt);
    }
}

TEST(UntypedTree, ChildNotTakenIs105) {
    // The child collection's restriction comes from Init; one that refuses the child leaves it.
    auto e = Create_Element("a", "", "##any", "");
    e->SetElements(Create_ElementCol("", "##local", "", 0, -1));
    ContextPtr c;
    // The collection just stops at o:b and raises nothing. The element then finds a child left
    // over and reports it as 105, by base name and without the prefix.
    auto err = ErrorOf([&] { e->FromXml("<a><o:b xmlns:o='urn:o'/></a>", c); });
    EXPECT_EQ(err.number(), 105);
    EXPECT_EQ(err.source(), "Element.FromXmlInt");
    EXPECT_EQ(err.description(), "Invalid Element [b] found in element [a]");
}

TEST(UntypedTree, NamespacesOfNewMembers) {
    auto local = Create_ElementCol("", "##local", "", 0, -1);
    Variant ns("urn:x");
    auto err = ErrorOf([&] { local->AddNew("e", ns); });
    EXPECT_EQ(err.number(), 106);
    // The refused member must not stay behind in the collection.
    EXPECT_EQ(local->Count(), 0);

    // One URI as the restriction gives the element namespace.
    auto single = Create_ElementCol("", "urn:one", "", 0, -1);
    // The namespace argument works in both directions: passed as missing, it comes back holding
    // the namespace the new element was given.
    Variant missing = Variant::Missing();
    auto made = single->AddNew("e", missing);
    EXPECT_EQ(made->Namespace(), "urn:one");
    EXPECT_EQ(bv::com::CStr(missing), "urn:one");
    EXPECT_EQ(ErrorOf([] { Create_ElementCol("urn:x", "##local", "", 0, -1); }).number(), 106);
    EXPECT_EQ(ErrorOf([] { Create_AttributeCol("urn:x", "##local", ""); }).number(), 106);

    auto attr = Create_Attribute("a", "", "##local", "");
    err = ErrorOf([&] { attr->SetNamespace("urn:x"); });
    EXPECT_EQ(err.number(), 106);
    EXPECT_EQ(err.source(), "Namespace");
    EXPECT_EQ(err.description(), "Invalid Namespce");
    // A refused assignment leaves the earlier namespace in place.
    EXPECT_EQ(attr->Namespace(), "");
}

TEST(UntypedTree, AttributeOutsideTheRestrictionIs106) {
    auto doc = Load("<r xmlns:o='urn:o' o:a='1'/>");
    auto col = Create_AttributeCol("", "##local", "");
    const Node root = doc->documentElement();
    // Attributes are read off the parent, so the child argument is an empty node. Where an element
    // collection quietly stops at a member outside its restriction, an attribute collection raises
    // an error.
    auto err = ErrorOf([&] { col->FromXmlInt(root, Node(), nullptr, false); });
    EXPECT_EQ(err.number(), 106);
    EXPECT_EQ(err.source(), "ToXmlInt");
    EXPECT_EQ(err.description(), "Invalid Attribute [a]. The attributes namespace is Inappropriate.");
}

TEST(UntypedTree, MembersThatAreNotMeaningful) {
    auto col = Create_ElementCol("", "##any", "", 0, -1);
    auto attrs = Create_AttributeCol("", "##any", "");
    auto attr = Create_Attribute("a", "", "##any", "");
    WriterPtr out;
    // Each row pairs a call with the exact source and text it must raise. The calls capture the
    // locals by reference, so they have to run while those objects are in scope.
    struct Row {
        std::function<void()> call;
        const char* source;
        const char* text;
    };
    const std::string colText = "ElementCol does not contain elements of the same type, so the ";
    const std::vector<Row> rows = {
        {[&] { col->ElementName(); }, "elementName",
         "ElementCol does not contain elements of the same type, so the elementName property is not meaningful"},
        {[&] { col->IsSuitableSubstitution("x"); }, "IsSuitableSubstitution",
         "ElementCol does not contain elements of the same type, so the IsSuitableSubstitution property is not "
         "meaningful"},
        {[&] { col->PrivateSetElementName("x"); }, "PrivateSetElementName",
         "ElementCol does not contain elements of the same type, so the PrivateSetElementName property is not "
         "meaningful"},
        {[&] { attrs->ElementName(); }, "ElementName", "This property is not meaningful to an attribute collection"},
        {[&] { attrs->IsSuitableSubstitution("x"); }, "IsSuitableSubstitution",
         "This property is not meaningful to an attribute collection"},
        {[&] { attrs->PrivateSetElementName("x"); }, "PrivateSetElementName",
         "This property is not meaningful to an attribute collection"},
        {[&] { attrs->ToXmlInt(out, false, "", nullptr, false); }, "ToXmlInt",
         "This property is not meaningful to an attribute collection"},
        {[&] { attr->ElementName(); }, "Attribute.ElementName", "This is not meaningful for an Attribute"},
        {[&] { attr->IsSuitableSubstitution("x"); }, "Attribute.IsSuitableSubstitution",
         "This is not meaningful for an Attribute"},
        {[&] { attr->PrivateSetElementName("x"); }, "Attribute.PrivateSetElementName",
         "Attribute has no element name!"},
        {[&] { attr->FromXmlInt(Node(), Node(), nullptr, false); }, "Attribute.FromXmlInt",
         "This should be done by the collection"},
    };
    // The error number is 104 for every row; only the source and the text tell the members apart.
    for (const Row& row : rows) {
        auto err = ErrorOf(row.call);
        EXPECT_EQ(err.number(), 104) << row.source;
        EXPECT_EQ(err.source(), row.source);
        EXPECT_EQ(err.description(), row.text);
    }
    // A single element, unlike its collection, answers this question, and here it accepts a name
    // other than its own.
    EXPECT_TRUE(Create_Element("a", "", "##any", "")->IsSuitableSubstitution("anything"));
}

TEST(UntypedTree, CollectionEventsAndPositions) {
    auto col = Create_ElementCol("", "##any", "", 0, -1);
    Counter seen;
    col->CollectionEvents().Attach(&seen);
    col->AddNew("a");
    col->AddNew("c");
    // The last argument is the position to insert after: a, c becomes a, b, c, which puts b at 2.
    // Inserting before position 1 would have put it at 1.
    col->Add(Create_Element("b", "", "##any", ""), Variant(), Variant(int32_t{1}));
    EXPECT_EQ(seen.n, 3);
    EXPECT_EQ(col->Item(2)->ElementName(), "b");
    col->Remove(1);
    EXPECT_EQ(seen.n, 4);
    // Two elements are left at this point, so 5 is past the end, and 0 is before the first
    // position. Both give error 9, and the failed removal sends no event.
    EXPECT_EQ(ErrorOf([&] { col->Remove(5); }).number(), 9);
    EXPECT_EQ(ErrorOf([&] { col->Item(0); }).number(), 9);
    col->Clear();  // once per element
    // Four events so far, plus one each for the remaining b and c, make 6.
    EXPECT_EQ(seen.n, 6);
    EXPECT_EQ(col->Count(), 0);

    auto attrs = Create_AttributeCol("", "##any", "");
    Counter attrSeen;
    attrs->CollectionEvents().Attach(&attrSeen);
    attrs->AddNewEx("x", "", "1");
    attrs->AddNewEx("y", "", "2");
    EXPECT_EQ(attrSeen.n, 2);
    attrs->Remove(1);
    attrs->Clear();
    EXPECT_EQ(attrSeen.n, 2);  // never on removal
    EXPECT_EQ(attrs->Count(), 0);
}

TEST(UntypedTree, CountCheckNamesElements) {
    // The limits are 1 and 2, so the empty collection is already below its minimum.
    auto col = Create_ElementCol("", "##any", "", 1, 2);
    auto err = ErrorOf([&] { col->ValidateCount(nullptr); });
    EXPECT_EQ(err.number(), 107);
    // Under ##any the members share no element name, so the message uses this general label
    // instead.
    EXPECT_NE(err.description().find("[Elements]"), std::string::npos) << err.description();
    ContextPtr lenient = bv::com::MakePtr<XmlSerializationContext>();
    // ValidateCount reads the flag from the context itself. The same empty collection now passes,
    // and an exception here would fail the test.
    lenient->SetIgnoreInvalidCollectionCounts(true);
    col->ValidateCount(lenient);
}

TEST(UntypedTree, ThroughDispatch) {
    auto e = Create_Element("a", "", "##any", "");
    // The same object is driven by member name from here on, so the final Write shows whether
    // those calls reached the real tree.
    bv::com::Ptr<bv::com::Dispatch> d = e;
    std::vector<Variant> none;
    bv::com::Ptr<bv::com::Dispatch> elements =
        bv::com::ptr_cast<bv::com::Dispatch>(d->Invoke("Elements", bv::com::DISPATCH_PROPERTYGET, none).objVal());
    std::vector<Variant> add{Variant("kid")};
    elements->Invoke("AddNew", bv::com::DISPATCH_METHOD, add);
    EXPECT_EQ(bv::com::CLng(elements->Invoke("Count", bv::com::DISPATCH_PROPERTYGET, none)), 1);
    std::vector<Variant> one{Variant(int32_t{1})};
    Variant kid = elements->Invoke("", bv::com::DISPATCH_PROPERTYGET, one);
    EXPECT_EQ(bv::com::CStr(bv::com::ptr_cast<bv::com::Dispatch>(kid.objVal())
                                ->Invoke("ElementName", bv::com::DISPATCH_PROPERTYGET, none)),
              "kid");
    std::vector<Variant> value{Variant("v")};
    d->Invoke("ElementValue", bv::com::DISPATCH_PROPERTYPUT, value);
    // The child added by name and the value put by name both appear, in the children-first order
    // of content built by hand.
    EXPECT_EQ(Write(*e), "<a><kid/>v</a>");
}

TEST(UntypedTree, AsDeepAsTheDomAllows) {
    std::string xml;
    for (int i = 0; i < kMaxElementDepth; ++i) xml += "<n>";
    for (int i = 0; i < kMaxElementDepth; ++i) xml += "</n>";
    auto e = Create_Element("", "", "##any", "");
    ContextPtr c;
    e->FromXml(xml, c);
    // The root counts as level 1, and each step down to a first child adds one.
    int depth = 1;
    for (Element::Ptr at = e; at->Elements()->Count() > 0; at = at->Elements()->Item(1)) ++depth;
    EXPECT_EQ(depth, kMaxElementDepth);
    std::string expected;
    // The innermost element is empty and is written as "<n/>", so one pair of tags fewer is needed
    // around it. For a depth of 3 the text is "<n><n><n/></n></n>".
    for (int i = 1; i < kMaxElementDepth; ++i) expected += "<n>";
    expected += "<n/>";
    for (int i = 1; i < kMaxElementDepth; ++i) expected += "</n>";
    // Comparing inside EXPECT_TRUE keeps a failure from printing both very long strings.
    EXPECT_TRUE(Write(*e) == expected);
    e = nullptr;  // freed here, a level at a time
}

}  // namespace
}  // namespace BvXmlComLib5
