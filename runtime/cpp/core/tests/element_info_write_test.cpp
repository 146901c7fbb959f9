// The element descriptors' writing, the wildcard default namespace, the facet check, and
// their lifetime and run-time types through the base pointer.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "bvxmllib5/value_collections.h"
#include "bvxmllib5/xml_text_writer.h"
#include "runtime/cpp/core/tests/collection_test_util.h"
#include "runtime/cpp/core/tests/generated_class_fixture.h"

namespace BvXmlLib5 {
namespace {

using namespace BvXmlLib5Data;

// Checks the element descriptors by running them against a CFixture whose numbered property slots
// hold the values. A descriptor carries a name, a namespace and a slot index, so two descriptors
// with one index see the same value. The Write helper puts a descriptor's output inside an
// otherwise empty root element, which makes "<root/>" the sign that nothing was written. The
// fixture children also log how they were called, and the tests compare that log as well as the
// XML. The last test builds a table whose order its index checks rely on.
constexpr auto kCollapse = CWhitespaceUtils::WhitespaceRule_Collapse;

// Opens the protected static of the base.
struct OpenInfo : CElementInfoSeqNonCol {
    using CElementInfo::GetAnyDefaultNamespace;
};

// The rows vary the wildcard and the parent's namespace, while the target namespace stays "urn:t"
// for all of them. U8 turns the result into 8-bit text, so a row can state its expectation as a
// plain literal.
TEST(ElementInfo, AnyDefaultNamespace) {
    struct Row {
        const BvChar* restriction;
        const BvChar* parent;
        const char* expected;
    };
    // Only the first token of a list decides the result: "##any urn:x" gives the parent's "urn:p"
    // just as "##any" does, but "urn:x ##any" gives an empty string. For "##other" the parent
    // matters: an empty one yields the literal "DefaultNamespace", a non-empty one yields nothing.
    const Row rows[] = {
        {BV_T("##any"), BV_T("urn:p"), "urn:p"},
        {BV_T("##other"), BV_T(""), "DefaultNamespace"},
        {BV_T("##other"), BV_T("urn:p"), ""},
        {BV_T("##local"), BV_T("urn:p"), ""},
        {BV_T("##targetNamespace"), BV_T("urn:p"), "urn:t"},
        {BV_T("##any urn:x"), BV_T("urn:p"), "urn:p"},
        {BV_T("##other urn:x"), BV_T(""), "DefaultNamespace"},
        {BV_T("##local urn:x"), BV_T("urn:p"), ""},
        {BV_T("##targetNamespace ##local"), BV_T("urn:p"), "urn:t"},
        {BV_T("urn:x ##any"), BV_T("urn:p"), ""},
        {BV_T("urn:x"), BV_T("urn:p"), ""},
        {BV_T(""), BV_T("urn:p"), ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(U8(OpenInfo::GetAnyDefaultNamespace(row.restriction, row.parent, BV_T("urn:t"))), row.expected)
            << U8(row.restriction);
}

// Keeps the return value beside the text, because callers rely on both: false goes with an
// untouched root, true with an element written.
struct Written {
    bool result;
    std::string xml;
};
// Formatting is off so that the text can be compared character for character. The root has no
// namespace, so a descriptor in "urn:a" has to declare its own prefix, which shows up in the
// expected strings as AA.
Written Write(const CElementInfo& descriptor, const CFixture& object) {
    CXmlTextWriter writer;
    writer.SetFormat(false);
    writer.WriteStartElement(BV_T("root"), BV_T(""));
    // This must run between the start and the end of the root, since the output belongs inside it;
    // the result is held until the document is closed and can be read.
    const bool result = descriptor.ElementToXml(CXmlSerializationContext(), &object, &writer);
    writer.WriteEndElement();
    return {result, U8(writer.GetXml())};
}

TEST(ElementInfo, WritesPrimitivesAndEnumerations) {
    CSmartPtr<CFixture> object(new CFixture);
    // Only the upper bound is given; nullptr and -1 leave the other facets unset. The bound is
    // text although the value checked is an i4.
    const CPrimitiveRestrictions atMostTen(nullptr, -1, -1, nullptr, BV_T("10"), nullptr, nullptr, -1);
    // Both descriptors point at slot 0, so one SetI4 below feeds the mandatory and the optional
    // one alike.
    CElementInfoSeqPrimMnd mnd(BV_T("a"), BV_T("urn:a"), 0, ItemType_i4, nullptr, kCollapse, atMostTen);
    CElementInfoAllPrimOpt opt(BV_T("a"), BV_T(""), 0, ItemType_i4, nullptr, kCollapse, atMostTen);
    // Unset: nothing, mandatory or not.
    for (const CElementInfo* d : {static_cast<const CElementInfo*>(&mnd), static_cast<const CElementInfo*>(&opt)}) {
        const Written w = Write(*d, *object);
        EXPECT_FALSE(w.result);
        EXPECT_EQ(w.xml, "<root/>");
    }
    object->m_props[0].SetI4(7);
    EXPECT_EQ(Write(mnd, *object).xml, "<root><AA:a xmlns:AA=\"urn:a\">7</AA:a></root>");
    EXPECT_TRUE(Write(opt, *object).result);
    // A facet violation throws before the start tag.
    object->m_props[0].SetI4(11);
    // The writer is made here and not by Write, because the exception would leave Write before the
    // XML could be read. After the throw the root can still be closed, and "<root/>" proves that
    // no start tag for "a" had gone out.
    CXmlTextWriter writer;
    writer.SetFormat(false);
    writer.WriteStartElement(BV_T("root"), BV_T(""));
    EXPECT_THROW(mnd.ElementToXml(CXmlSerializationContext(), object, &writer), CBvException);
    writer.WriteEndElement();
    EXPECT_EQ(U8(writer.GetXml()), "<root/>");

    // Slot 1 is still unset at the first call, so the choice writes nothing. Once it holds 2, the
    // text comes from ColourToString, which gives "blue".
    CElementInfoChoiceEnumOpt colour(BV_T("c"), BV_T(""), 1, ColourToString, ColourFromString);
    EXPECT_FALSE(Write(colour, *object).result);
    object->m_props[1].SetI4(2);
    EXPECT_EQ(Write(colour, *object).xml, "<root><c>blue</c></root>");
}

TEST(ElementInfo, CheckRestriction) {
    // A lower bound of "1" is the only facet. The value 1 passes and 0 throws, so the bound itself
    // is allowed.
    CElementInfoSeqPrimOpt prim(BV_T("a"), BV_T(""), 0, ItemType_i4, nullptr, kCollapse,
                                CPrimitiveRestrictions(nullptr, -1, -1, BV_T("1"), nullptr, nullptr, nullptr, -1));
    BvVariant value;
    value.SetI4(1);
    EXPECT_NO_THROW(prim.CheckRestriction(value));
    value.SetI4(0);
    EXPECT_THROW(prim.CheckRestriction(value), CBvException);
    // A collection descriptor takes no facets, and asking it to check a value is an error whatever
    // the value is. The message ends with the type held by the variant, here i4.
    CElementInfoSeqPrimCol col(BV_T("a"), BV_T(""), 0);
    EXPECT_EQ(FailureOf([&] { col.CheckRestriction(value); }), "Cannot CheckRestriction for type: i4");
}

TEST(ElementInfo, WritesObjectsAndCollections) {
    CSmartPtr<CFixture> object(new CFixture);
    // The sequence and the choice descriptor differ only in their group, so any difference in the
    // child's call log comes from that.
    CElementInfoSeqClsOpt seq(BV_T("a"), BV_T("urn:a"), 0, Element, CreateFixture, 0);
    CElementInfoChoiceClsOpt choice(BV_T("a"), BV_T("urn:a"), 0, Element, CreateFixture, 0);
    EXPECT_FALSE(Write(seq, *object).result);  // null object
    // The test keeps its own pointer to the child, because the call log is read from it after both
    // writes.
    CSmartPtr<CFixture> child(new CFixture(BV_T("a")));
    child->m_text = "x";
    object->m_props[0].SetXmlObject(child);
    EXPECT_EQ(Write(seq, *object).xml, "<root><AA:a xmlns:AA=\"urn:a\">x</AA:a></root>");
    EXPECT_TRUE(Write(choice, *object).result);
    // Only the optional choice lets its child write an empty choice.
    EXPECT_EQ(child->m_calls, (std::vector<std::string>{"to", "to*"}));

    // The collection sits in slot 1, apart from the object in slot 0. An empty collection counts
    // as nothing written; with 3 and 4 added, each item becomes its own "v" element with no
    // element around them.
    CElementInfoSeqPrimCol col(BV_T("v"), BV_T(""), 1);
    CSmartPtr<Ci4Col> values(new Ci4Col(BV_T("v"), BV_T(""), 0, -1, BV_T(""), -1, -1, BV_T(""), BV_T(""), BV_T(""),
                                        BV_T(""), -1, kCollapse, nullptr));
    object->m_props[1].SetXmlCollection(values);
    EXPECT_FALSE(Write(col, *object).result);  // empty
    values->Add(3);
    values->Add(4);
    const Written w = Write(col, *object);
    EXPECT_TRUE(w.result);
    EXPECT_EQ(w.xml, "<root><v>3</v><v>4</v></root>");
}

TEST(ElementInfo, PseudoChildAttributes) {
    CSmartPtr<CFixture> object(new CFixture);
    CSmartPtr<CFixture> child(new CFixture(BV_T("a"), PseudoElement));
    object->m_props[0].SetXmlObject(child);
    // The call comes straight after the start tag, while the root can still take attributes; any
    // content written first would close that tag.
    auto attributesWritten = [&](const CElementInfo& d) {
        CXmlTextWriter writer;
        writer.SetFormat(false);
        writer.WriteStartElement(BV_T("root"), BV_T(""));
        d.PseudoChildAttributeToXml(CXmlSerializationContext(), object, &writer);
        writer.WriteEndElement();
        return U8(writer.GetXml());
    };
    // The child's attribute "pa" lands on the root itself, and no element "a" appears. The
    // mandatory sequence and the optional abstract kind must agree on this.
    EXPECT_EQ(attributesWritten(CElementInfoSeqClsMnd(BV_T("a"), BV_T(""), 0, PseudoElement, CreateFixture, 1, false)),
              "<root pa=\"1\"/>");
    EXPECT_EQ(attributesWritten(CElementInfoAllAbsClsOpt(BV_T("a"), BV_T(""), 0, PseudoElement, FixtureFactory)),
              "<root pa=\"1\"/>");
    // Element-type children and other kinds write nothing here.
    EXPECT_EQ(attributesWritten(CElementInfoSeqClsOpt(BV_T("a"), BV_T(""), 0, Element, CreateFixture, 0)), "<root/>");
    // An untyped descriptor has no pseudo form, so it leaves the root bare although slot 0 still
    // holds the child.
    EXPECT_EQ(attributesWritten(CElementInfoSeqUntpdOpt(BV_T("a"), BV_T(""), 0, BV_T("##any"), BV_T(""))),
              "<root/>");
    // Four descriptors ran but the child was asked twice. The child is the same pseudo element
    // each time, so it is the type given to the descriptor, not the child's own, that decides.
    EXPECT_EQ(child->m_calls, (std::vector<std::string>{"attrs", "attrs"}));
}

// Every kind made and freed through its base pointer (LeakSanitizer watches), and the run-time
// types the driver asks for.
TEST(ElementInfo, EveryKindThroughTheBasePointer) {
    const CPrimitiveRestrictions facets(BV_T("[0-9]+"), -1, -1, nullptr, nullptr, nullptr, nullptr, -1);
    const BvChar* n = BV_T("a");
    const BvChar* ns = BV_T("urn:a");
    const BvChar* r = BV_T("##other urn:x");
    const BvChar* t = BV_T("urn:t");
    // Keep the order: entries 0 to 14 are the sequence kinds, 15 to 24 the choice kinds and 25 to
    // 39 the all kinds. The checks below use 25 and 36 as positions, so an insertion shifts them.
    std::vector<CElementInfo*> table = {
        new CElementInfoSeqClsMnd(n, ns, 0, Element, CreateFixture, 0, true),
        new CElementInfoSeqClsOpt(n, ns, 0, Element, CreateFixture, 0),
        new CElementInfoSeqClsCol(n, ns, 0, Element),
        new CElementInfoSeqAbsClsMnd(n, ns, 0, Element, FixtureFactory),
        new CElementInfoSeqAbsClsOpt(n, ns, 0, Element, FixtureFactory),
        new CElementInfoSeqAbsClsCol(n, ns, 0, Element),
        new CElementInfoSeqPrimMnd(n, ns, 0, ItemType_string, nullptr, kCollapse, facets),
        new CElementInfoSeqPrimOpt(n, ns, 0, ItemType_string, nullptr, kCollapse, facets),
        new CElementInfoSeqPrimCol(n, ns, 0),
        new CElementInfoSeqEnumMnd(n, ns, 0, ColourToString, ColourFromString),
        new CElementInfoSeqEnumOpt(n, ns, 0, ColourToString, ColourFromString),
        new CElementInfoSeqEnumCol(n, ns, 0),
        new CElementInfoSeqUntpdMnd(n, ns, 0, r, t),
        new CElementInfoSeqUntpdOpt(n, ns, 0, r, t),
        new CElementInfoSeqUntpdCol(n, ns, 0),
        new CElementInfoChoiceClsOpt(n, ns, 0, Element, CreateFixture, 0),
        new CElementInfoChoiceClsCol(n, ns, 0, Element),
        new CElementInfoChoiceAbsClsOpt(n, ns, 0, Element, FixtureFactory),
        new CElementInfoChoiceAbsClsCol(n, ns, 0, Element),
        new CElementInfoChoicePrimOpt(n, ns, 0, ItemType_string, nullptr, kCollapse, facets),
        new CElementInfoChoicePrimCol(n, ns, 0),
        new CElementInfoChoiceEnumOpt(n, ns, 0, ColourToString, ColourFromString),
        new CElementInfoChoiceEnumCol(n, ns, 0),
        new CElementInfoChoiceUntpdOpt(n, ns, 0, r, t),
        new CElementInfoChoiceUntpdCol(n, ns, 0),
        new CElementInfoAllClsMnd(n, ns, 0, Element, CreateFixture, 0, true),
        new CElementInfoAllClsOpt(n, ns, 0, Element, CreateFixture, 0),
        new CElementInfoAllClsCol(n, ns, 0, Element),
        new CElementInfoAllAbsClsMnd(n, ns, 0, Element, FixtureFactory, 0),
        new CElementInfoAllAbsClsOpt(n, ns, 0, Element, FixtureFactory),
        new CElementInfoAllAbsClsCol(n, ns, 0, Element),
        new CElementInfoAllPrimMnd(n, ns, 0, ItemType_string, nullptr, kCollapse, facets),
        new CElementInfoAllPrimOpt(n, ns, 0, ItemType_string, nullptr, kCollapse, facets),
        new CElementInfoAllPrimCol(n, ns, 0),
        new CElementInfoAllEnumMnd(n, ns, 0, ColourToString, ColourFromString),
        new CElementInfoAllEnumOpt(n, ns, 0, ColourToString, ColourFromString),
        new CElementInfoAllEnumCol(n, ns, 0),
        new CElementInfoAllUntpdMnd(n, ns, 0, r, t),
        new CElementInfoAllUntpdOpt(n, ns, 0, r, t),
        new CElementInfoAllUntpdCol(n, ns, 0),
    };
    // A fatal check, since table[36] is read further down.
    ASSERT_EQ(table.size(), 40u);
    int all = 0, choiceCols = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        // The cast asks for the run-time type, which works through the base pointer only while the
        // class hierarchy stays polymorphic.
        const bool isAll = dynamic_cast<CElementInfoAll*>(table[i]) != nullptr;
        EXPECT_EQ(isAll, i >= 25) << i;
        all += isAll;
        choiceCols += dynamic_cast<CElementInfoChoiceCol*>(table[i]) != nullptr;
        EXPECT_EQ(U8(table[i]->GetElementName()), "a");
        EXPECT_EQ(U8(table[i]->GetElementNamespace()), "urn:a");
        EXPECT_EQ(table[i]->GetPropertyIndex(), 0);
    }
    EXPECT_EQ(all, 15);
    // One collection for each of the five content kinds: class, abstract class, primitive,
    // enumeration and untyped.
    EXPECT_EQ(choiceCols, 5);
    EXPECT_NE(dynamic_cast<CElementInfoAllCol*>(table[36]), nullptr);  // the enumeration collection
    // Deleting through the base pointer needs a virtual destructor in CElementInfo; without one
    // this is undefined behaviour and the derived members may never be released.
    for (CElementInfo* d : table) delete d;
}

}  // namespace
}  // namespace BvXmlLib5
