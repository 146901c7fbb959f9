// The element descriptors, each called alone on a small document.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "bvxmllib5/value_collections.h"
#include "bvxmllib5/xml_text_writer.h"
#include "runtime/cpp/core/tests/generated_class_fixture.h"

namespace BvXmlLib5 {
namespace {

using namespace BvXmlLib5Data;

constexpr auto kCollapse = CWhitespaceUtils::WhitespaceRule_Collapse;
// Distinct bits, so a row can combine them with |. Zero asks for strict reading in all four
// respects.
enum Flags : unsigned { kMissing = 1, kUnknown = 2, kNamespaces = 4, kCounts = 8 };

// Sets all four switches explicitly, so a row does not depend on the defaults of the context. For
// example kUnknown, which is 2, gives 2 & 1 = 0 for missing elements and 2 & 2 != 0 for unknown
// ones, so only unknown elements are ignored.
CXmlSerializationContext ContextWith(unsigned flags) {
    CXmlSerializationContext context;
    context.SetIgnoreMissingMandatoryElements((flags & kMissing) != 0);
    context.SetIgnoreUnknownElements((flags & kUnknown) != 0);
    context.SetIgnoreNamespaces((flags & kNamespaces) != 0);
    context.SetIgnoreInvalidCollectionCounts((flags & kCounts) != 0);
    return context;
}

// Makes a descriptor for an integer element "a" that is stored in property 0. The kind selects the
// group and the occurrence: 0 sequence mandatory, 1 sequence optional, 2 choice optional, 3 all
// mandatory, and any other value all optional. The caller owns the result.
CElementInfo* PrimDescriptor(int kind, const BvChar* ns = BV_T(""),
                             const CPrimitiveRestrictions& facets = CPrimitiveRestrictions()) {
    const BvChar* n = BV_T("a");
    switch (kind) {
    case 0: return new CElementInfoSeqPrimMnd(n, ns, 0, ItemType_i4, nullptr, kCollapse, facets);
    case 1: return new CElementInfoSeqPrimOpt(n, ns, 0, ItemType_i4, nullptr, kCollapse, facets);
    case 2: return new CElementInfoChoicePrimOpt(n, ns, 0, ItemType_i4, nullptr, kCollapse, facets);
    case 3: return new CElementInfoAllPrimMnd(n, ns, 0, ItemType_i4, nullptr, kCollapse, facets);
    default: return new CElementInfoAllPrimOpt(n, ns, 0, ItemType_i4, nullptr, kCollapse, facets);
    }
}

// Makes an integer collection for elements named "a". The minimum is the only bound the tests
// vary; it is the number quoted in the count failure, so I4Col(1) on an empty root reports a
// minimum of 1.
CSmartPtr<Ci4Col> I4Col(int minOccurs) {
    return CSmartPtr<Ci4Col>(new Ci4Col(BV_T("a"), BV_T(""), minOccurs, -1, BV_T(""), -1, -1, BV_T(""), BV_T(""),
                                        BV_T(""), BV_T(""), -1, kCollapse, nullptr));
}
// The collection has no element name of its own; the descriptor supplies that filter. Over the
// same UntypedCol(0), a descriptor named "u" stops in front of <v/>, while one named AnyElement
// takes <v/> as well.
CSmartPtr<CElementCol> UntypedCol(int minOccurs) {
    return CSmartPtr<CElementCol>(new CElementCol(BV_T(""), BV_T("##any"), BV_T(""), minOccurs, -1));
}
// The collection descriptors are given no factory, so the property must hold a collection before
// the read. It is put in property 0 because the collection descriptors here use that index. Most
// callers pass a temporary smart pointer, so the reference held by the property is what keeps the
// collection alive afterwards.
void HoldCollection(CFixture& object, CXmlCollectionBase* collection) {
    object.m_props[0].SetXmlCollection(collection);
}

// One call of ElementFromXml: the document, switches and parent type that go in, and the three
// things checked afterwards, namely the outcome, the cursor and the property.
struct ReadCase {
    const char* label;
    // A function rather than a descriptor, so that each test creates, owns and deletes its own and
    // the static table holds no descriptors.
    std::function<CElementInfo*()> make;
    const char* xml;
    unsigned flags;
    XmlElementType parentType;
    // "*" accepts any CBvException whatever its text, for failures whose wording is not fixed
    // here. A normal return still yields "true" or "false" and so fails such a row.
    const char* result;  // "true", "false" or the message thrown
    // Shows what was consumed: an element that was read or skipped lies behind the cursor, while a
    // refused one is still under it.
    const char* cursor;  // local name of the element at the cursor afterwards, or "end"
    // In the rows "-" goes with a property that was left alone and "null" with one that a choice
    // descriptor cleared. "obj:" with nothing after it is an object that was created but took no
    // content, and "col:2" is a collection of two items.
    const char* stored;  // Describe of property 0
    // Runs before the read to fill the property. Rows that leave it out start from an untouched
    // object.
    std::function<void(CFixture&)> setup = nullptr;
};

// E and P mostly give the type of the parent. Under E a missing mandatory element is an error;
// under P the descriptor usually answers false and leaves the decision to its caller. The
// mandatory untyped element is an exception: with the cursor at the end it throws under P too.
const XmlElementType E = Element;
const XmlElementType P = PseudoElement;
// Compared with the full message, which joins inner messages with line breaks, so a match also
// means that no inner exception was attached.
const char* const kRequiredA = "Failed to find a required element [a]";
// Raised when the element is present but the factory returns no object for it. Ignoring missing
// elements does not suppress it, as the row with kMissing shows.
const char* const kSubstA = "Failed to find a suitable substitution element for [a]";

// Chooses the descriptor type and the fixture class together, so that the two agree. As an Element
// the object is read from a tag <a>. As a PseudoElement it has no tag of its own and reads
// straight from the children of the parent: in <r><p>t</p><b/></r> it takes p and leaves the
// cursor at b. mandatoryContent decides whether consuming nothing counts as a failure.
CElementInfo* SeqClsMnd(XmlElementType type, bool mandatoryContent) {
    return new CElementInfoSeqClsMnd(BV_T("a"), BV_T(""), 0, type, CreateFixture,
                                     type == Element ? Fixture_Element : Fixture_Pseudo, mandatoryContent);
}

// The group decides what absence means. A sequence answers true for an absent optional element, so
// reading can go on, and throws for a mandatory one unless missing elements are ignored. Choice
// and all answer false, so that another descriptor can be tried. With kUnknown,
// <r><x/><y/><a>5</a></r> moves past x and y and stores 5; if no "a" follows, the cursor has
// already reached the end when the exception is thrown.
const ReadCase kReadCases[] = {
    // Primitive values.
    {"seq prim mnd reads", [] { return PrimDescriptor(0); }, "<r><a> 5 </a><b/></r>", 0, E, "true", "b", "5"},
    {"seq prim mnd missing", [] { return PrimDescriptor(0); }, "<r><b/></r>", 0, E, kRequiredA, "b", "-"},
    {"seq prim mnd missing, ignore missing", [] { return PrimDescriptor(0); }, "<r><b/></r>", kMissing, E, "true",
     "b", "-"},
    {"seq prim mnd skips unknown", [] { return PrimDescriptor(0); }, "<r><x/><y/><a>5</a></r>", kUnknown, E, "true",
     "end", "5"},
    {"seq prim mnd skips to the end", [] { return PrimDescriptor(0); }, "<r><x/></r>", kUnknown, E, kRequiredA, "end",
     "-"},
    {"seq prim mnd at the end", [] { return PrimDescriptor(0); }, "<r/>", 0, E, kRequiredA, "end", "-"},
    {"seq prim mnd pseudo skips unknown", [] { return PrimDescriptor(0); }, "<r><x/><a>5</a></r>", kUnknown, P,
     "true", "end", "5"},
    {"seq prim mnd pseudo missing", [] { return PrimDescriptor(0); }, "<r><x/></r>", kMissing, P, "false", "x", "-"},
    {"other namespace is not this element", [] { return PrimDescriptor(0); }, "<r><a xmlns='urn:o'>5</a></r>", 0, E,
     kRequiredA, "a", "-"},
    {"ignore namespaces", [] { return PrimDescriptor(0); }, "<r><a xmlns='urn:o'>5</a></r>", kNamespaces, E, "true",
     "end", "5"},
    {"seq prim opt absent", [] { return PrimDescriptor(1); }, "<r><b/></r>", 0, E, "true", "b", "-"},
    {"choice prim opt absent", [] { return PrimDescriptor(2); }, "<r><b/></r>", 0, E, "false", "b", "-"},
    {"choice prim opt reads", [] { return PrimDescriptor(2); }, "<r><a>7</a></r>", 0, E, "true", "end", "7"},
    {"all prim mnd absent", [] { return PrimDescriptor(3); }, "<r><b/></r>", 0, E, "false", "b", "-"},
    {"all prim opt reads", [] { return PrimDescriptor(4); }, "<r><a>7</a></r>", 0, E, "true", "end", "7"},
    {"bad primitive text", [] { return PrimDescriptor(0); }, "<r><a>x</a></r>", 0, E, "*", "a", "-"},
    // Enumerations.
    {"seq enum mnd reads",
     [] { return new CElementInfoSeqEnumMnd(BV_T("a"), BV_T(""), 0, ColourToString, ColourFromString); },
     "<r><a>green</a></r>", 0, E, "true", "end", "1"},
    {"seq enum mnd pseudo does not skip",
     [] { return new CElementInfoSeqEnumMnd(BV_T("a"), BV_T(""), 0, ColourToString, ColourFromString); },
     "<r><x/><a>green</a></r>", kUnknown, P, "false", "x", "-"},
    {"seq enum mnd ignore missing",
     [] { return new CElementInfoSeqEnumMnd(BV_T("a"), BV_T(""), 0, ColourToString, ColourFromString); },
     "<r><x/></r>", kMissing, E, "true", "x", "-"},
    {"choice enum opt absent",
     [] { return new CElementInfoChoiceEnumOpt(BV_T("a"), BV_T(""), 0, ColourToString, ColourFromString); },
     "<r><x/></r>", 0, E, "false", "x", "-"},
    {"all enum opt reads",
     [] { return new CElementInfoAllEnumOpt(BV_T("a"), BV_T(""), 0, ColourToString, ColourFromString); },
     "<r><a>blue</a></r>", 0, E, "true", "end", "2"},
    // Classes.
    {"seq cls mnd, null property gets an object", [] { return SeqClsMnd(E, true); }, "<r><a>hi</a><b/></r>", 0, E,
     "true", "b", "obj:hi"},
    {"seq cls mnd reads into the held object", [] { return SeqClsMnd(E, true); }, "<r><a>hi</a></r>", 0, E, "true",
     "end", "obj:hi", [](CFixture& o) { o.m_props[0].SetXmlObject(new CFixture(BV_T("a"))); }},
    {"seq cls mnd missing in pseudo parent", [] { return SeqClsMnd(E, true); }, "<r><b/></r>", 0, P, "false", "b",
     "-"},
    {"seq cls mnd missing", [] { return SeqClsMnd(E, true); }, "<r><b/></r>", 0, E, kRequiredA, "b", "-"},
    {"seq cls mnd ignore missing", [] { return SeqClsMnd(E, true); }, "<r><b/></r>", kMissing, E, "true", "b", "-"},
    {"pseudo holder consumes", [] { return SeqClsMnd(P, true); }, "<r><p>t</p><b/></r>", 0, E, "true", "b",
     "obj:t"},
    {"pseudo holder, mandatory content, nothing consumed", [] { return SeqClsMnd(P, true); }, "<r><x/></r>", 0, E,
     kRequiredA, "x", "obj:"},
    {"pseudo holder, mandatory content, pseudo parent", [] { return SeqClsMnd(P, true); }, "<r><x/></r>", 0, P,
     "false", "x", "obj:"},
    {"pseudo holder, mandatory content, at the end", [] { return SeqClsMnd(P, true); }, "<r/>", 0, E, kRequiredA,
     "end", "-"},
    {"pseudo holder, optional content, ignore unknown", [] { return SeqClsMnd(P, false); }, "<r><x/></r>", kUnknown,
     E, "false", "x", "obj:"},
    {"pseudo holder, optional content", [] { return SeqClsMnd(P, false); }, "<r><x/></r>", 0, E, "true", "x",
     "obj:"},
    {"seq cls opt reads",
     [] { return new CElementInfoSeqClsOpt(BV_T("a"), BV_T(""), 0, Element, CreateFixture, Fixture_Element); },
     "<r><a>hi</a></r>", 0, E, "true", "end", "obj:hi"},
    {"seq cls opt absent",
     [] { return new CElementInfoSeqClsOpt(BV_T("a"), BV_T(""), 0, Element, CreateFixture, Fixture_Element); },
     "<r><b/></r>", 0, E, "true", "b", "-"},
    {"seq cls opt pseudo, nothing consumed",
     [] { return new CElementInfoSeqClsOpt(BV_T("a"), BV_T(""), 0, PseudoElement, CreateFixture, Fixture_Pseudo); },
     "<r><x/></r>", 0, E, "true", "x", "-"},
    {"all cls opt absent",
     [] { return new CElementInfoAllClsOpt(BV_T("a"), BV_T(""), 0, Element, CreateFixture, Fixture_Element); },
     "<r><b/></r>", 0, E, "false", "b", "-"},
    {"all cls mnd pseudo consumes",
     [] {
         // The document has no <a>: the pseudo class takes <p> directly, and that counts as having
         // read the item, so the answer is true.
         return new CElementInfoAllClsMnd(BV_T("a"), BV_T(""), 0, PseudoElement, CreateFixture, Fixture_Pseudo, true);
     },
     "<r><p>t</p></r>", 0, E, "true", "end", "obj:t"},
    {"choice cls opt passes the optional-choice flag",
     [] { return new CElementInfoChoiceClsOpt(BV_T("a"), BV_T(""), 0, Element, CreateFixture, Fixture_Element); },
     "<r><a>hi</a></r>", 0, E, "true", "end", "obj:hi*"},
    {"choice cls opt pseudo, nothing consumed, property cleared",
     [] {
         // Answering false lets the choice go on to another branch, and the cleared property
         // leaves no trace of the one that failed. Compare the sequence rows for a mandatory
         // pseudo class, where an empty object stays behind as "obj:".
         return new CElementInfoChoiceClsOpt(BV_T("a"), BV_T(""), 0, PseudoElement, CreateFixture, Fixture_Pseudo);
     },
     "<r><x/></r>", 0, E, "false", "x", "null"},
    // Abstract classes.
    {"seq abs mnd reads", [] { return new CElementInfoSeqAbsClsMnd(BV_T("a"), BV_T(""), 0, Element, FixtureFactory); },
     "<r><a>v</a></r>", 0, E, "true", "end", "obj:v"},
    {"seq abs mnd factory null",
     [] { return new CElementInfoSeqAbsClsMnd(BV_T("a"), BV_T(""), 0, Element, FixtureFactory); },
     "<r><a>null</a></r>", kMissing, E, kSubstA, "a", "-"},
    {"seq abs mnd missing in pseudo parent",
     [] { return new CElementInfoSeqAbsClsMnd(BV_T("a"), BV_T(""), 0, Element, FixtureFactory); }, "<r><b/></r>", 0,
     P, "false", "b", "-"},
    {"seq abs opt factory null",
     [] { return new CElementInfoSeqAbsClsOpt(BV_T("a"), BV_T(""), 0, Element, FixtureFactory); },
     "<r><a>null</a></r>", 0, E, "true", "a", "-"},
    {"choice abs opt factory null",
     [] { return new CElementInfoChoiceAbsClsOpt(BV_T("a"), BV_T(""), 0, Element, FixtureFactory); },
     "<r><a>null</a></r>", 0, E, "false", "a", "null"},
    {"all abs mnd reads",
     [] { return new CElementInfoAllAbsClsMnd(BV_T("a"), BV_T(""), 0, Element, FixtureFactory, 0); },
     "<r><a>v</a><b/></r>", 0, E, "true", "b", "obj:v"},
    {"all abs mnd factory null",
     [] { return new CElementInfoAllAbsClsMnd(BV_T("a"), BV_T(""), 0, Element, FixtureFactory, 0); },
     "<r><a>null</a></r>", 0, E, kSubstA, "a", "-"},
    {"all abs mnd absent",
     [] { return new CElementInfoAllAbsClsMnd(BV_T("a"), BV_T(""), 0, Element, FixtureFactory, 0); }, "<r><b/></r>",
     0, E, "false", "b", "-"},
    {"all abs opt reads", [] { return new CElementInfoAllAbsClsOpt(BV_T("a"), BV_T(""), 0, Element, FixtureFactory); },
     "<r><a>v</a></r>", 0, E, "true", "end", "obj:v"},
    {"all abs opt factory null",
     [] { return new CElementInfoAllAbsClsOpt(BV_T("a"), BV_T(""), 0, Element, FixtureFactory); },
     "<r><a>null</a></r>", 0, E, "false", "a", "-"},
    // Untyped content.
    {"AnyElement takes any name",
     [] { return new CElementInfoSeqUntpdOpt(BV_T("AnyElement"), BV_T(""), 0, BV_T("##any"), BV_T("")); },
     "<r><zz>t</zz><b/></r>", 0, E, "true", "b", "el:zz:t"},
    {"named untyped takes only its name",
     [] { return new CElementInfoSeqUntpdOpt(BV_T("u"), BV_T(""), 0, BV_T("##any"), BV_T("")); }, "<r><zz/></r>", 0,
     E, "true", "zz", "-"},
    {"named untyped ignores the namespace",
     [] { return new CElementInfoSeqUntpdOpt(BV_T("u"), BV_T(""), 0, BV_T("##any"), BV_T("")); },
     "<r><u xmlns='urn:o'>t</u></r>", 0, E, "true", "end", "el:u:t"},
    {"untyped restriction refuses",
     [] { return new CElementInfoSeqUntpdOpt(BV_T("u"), BV_T(""), 0, BV_T("##local"), BV_T("")); },
     "<r><u xmlns='urn:o'/></r>", 0, E, "true", "u", "-"},
    {"choice untyped opt nothing consumed",
     [] { return new CElementInfoChoiceUntpdOpt(BV_T("u"), BV_T(""), 0, BV_T("##any"), BV_T("")); }, "<r><zz/></r>",
     0, E, "false", "zz", "null"},
    {"all untyped opt nothing consumed",
     [] { return new CElementInfoAllUntpdOpt(BV_T("u"), BV_T(""), 0, BV_T("##any"), BV_T("")); }, "<r><zz/></r>", 0,
     E, "false", "zz", "-"},
    {"seq untyped mnd, null property gets an element",
     [] { return new CElementInfoSeqUntpdMnd(BV_T("u"), BV_T("urn:u"), 0, BV_T("##any"), BV_T("")); },
     "<r><u>t</u></r>", 0, E, "true", "end", "el:u:t"},
    {"seq untyped mnd wrong name",
     [] { return new CElementInfoSeqUntpdMnd(BV_T("u"), BV_T("urn:u"), 0, BV_T("##any"), BV_T("")); },
     "<r><zz/></r>", 0, E, "Failed to find the required element from namespace [urn:u]", "zz", "-"},
    {"seq untyped mnd wrong name, pseudo parent",
     [] { return new CElementInfoSeqUntpdMnd(BV_T("u"), BV_T("urn:u"), 0, BV_T("##any"), BV_T("")); },
     "<r><zz/></r>", 0, P, "false", "zz", "-"},
    {"seq untyped mnd at the end",
     [] { return new CElementInfoSeqUntpdMnd(BV_T("u"), BV_T("urn:u"), 0, BV_T("##any"), BV_T("")); }, "<r/>", 0, P,
     "Failed to find a required element [u]", "end", "-"},
    {"all untyped mnd at the end",
     [] { return new CElementInfoAllUntpdMnd(BV_T("u"), BV_T(""), 0, BV_T("##any"), BV_T("")); }, "<r/>", 0, E,
     "false", "end", "-"},
    // Collections.
    {"seq prim col reads its run", [] { return new CElementInfoSeqPrimCol(BV_T("a"), BV_T(""), 0); },
     "<r><a>1</a><a>2</a><b/></r>", 0, E, "true", "b", "col:2", [](CFixture& o) { HoldCollection(o, I4Col(2)); }},
    {"seq col at the end fails its minimum", [] { return new CElementInfoSeqPrimCol(BV_T("a"), BV_T(""), 0); },
     "<r/>", 0, E, "The Minimum number of [a] elements allowed in this collection is 1", "end", "col:0",
     [](CFixture& o) { HoldCollection(o, I4Col(1)); }},
    {"seq col at the end, counts ignored", [] { return new CElementInfoSeqPrimCol(BV_T("a"), BV_T(""), 0); }, "<r/>",
     kCounts, E, "true", "end", "col:0", [](CFixture& o) { HoldCollection(o, I4Col(1)); }},
    {"choice col nothing consumed: no count check",
     [] { return new CElementInfoChoicePrimCol(BV_T("a"), BV_T(""), 0); }, "<r><b/></r>", 0, E, "false", "b",
     "col:0", [](CFixture& o) { HoldCollection(o, I4Col(2)); }},
    {"seq untyped col by name", [] { return new CElementInfoSeqUntpdCol(BV_T("u"), BV_T(""), 0); },
     "<r><u/><u/><v/></r>", 0, E, "true", "v", "col:2", [](CFixture& o) { HoldCollection(o, UntypedCol(0)); }},
    {"seq untyped col AnyElement", [] { return new CElementInfoSeqUntpdCol(BV_T("AnyElement"), BV_T(""), 0); },
     "<r><u/><v/></r>", 0, E, "true", "end", "col:2", [](CFixture& o) { HoldCollection(o, UntypedCol(0)); }},
    {"choice untyped col wrong name", [] { return new CElementInfoChoiceUntpdCol(BV_T("u"), BV_T(""), 0); },
     "<r><v/></r>", 0, E, "false", "v", "col:0", [](CFixture& o) { HoldCollection(o, UntypedCol(1)); }},
    {"all col answers false after reading", [] { return new CElementInfoAllPrimCol(BV_T("a"), BV_T(""), 0); },
     "<r><a>1</a><b/></r>", 0, E, "false", "b", "col:1", [](CFixture& o) { HoldCollection(o, I4Col(5)); }},
};

// Adds nothing to the gtest base; it only ties the row type to the test name, so that every table
// row runs and fails as a test of its own.
class ElementRead : public testing::TestWithParam<ReadCase> {};

TEST_P(ElementRead, Row) {
    const ReadCase& c = GetParam();
    CXmlDocument doc;
    doc.LoadXml(c.xml);
    CXmlElement* root = doc.GetDocumentElement();
    // Null for an empty root, which is how a descriptor sees the end of the content. The address
    // is passed below, so the descriptor moves this very variable.
    CXmlElement* cursor = root->GetFirstElement();
    CSmartPtr<CFixture> object(new CFixture);
    // Must come before the read, because the collection descriptors fill the object that the
    // property already holds.
    if (c.setup) c.setup(*object);
    std::unique_ptr<CElementInfo> descriptor(c.make());
    const CXmlSerializationContext context = ContextWith(c.flags);
    std::string result;
    // Return values and failures are folded into one string, so a single table column covers both.
    // Only CBvException is translated; anything else escapes and fails the test.
    try {
        result = descriptor->ElementFromXml(context, object, root, &cursor, BV_T("urn:t"), c.parentType) ? "true"
                                                                                                          : "false";
    } catch (const CBvException& e) {
        result = std::string(c.result) == "*" ? "*" : U8(e.GetFullMessage());
    }
    EXPECT_EQ(result, c.result);
    // These checks also run after an exception, so the table fixes the state a failure leaves
    // behind: unreadable text in <a> keeps the cursor on "a" and the property untouched. Only the
    // local name is compared, so an "a" from another namespace also shows as "a".
    EXPECT_EQ(cursor == nullptr ? std::string("end") : U8(cursor->GetLocalName()), c.cursor);
    EXPECT_EQ(Describe(object->m_props[0]), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Descriptors, ElementRead, testing::ValuesIn(kReadCases),
                         [](const testing::TestParamInfo<ReadCase>& info) {
                             // Builds the test name from the label, since gtest accepts only
                             // letters, digits and underscores there. The cast is needed because
                             // isalnum is undefined for negative char values.
                             std::string name;
                             for (const char* p = info.param.label; *p != 0; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             // The index keeps names unique even if two labels become equal once
                             // punctuation is replaced. The first row becomes
                             // seq_prim_mnd_reads_0.
                             return name + "_" + std::to_string(info.index);
                         });

// The all reader's rounds, by hand: the collection collects its elements wherever they stand
// and is checked once, by Validate.
TEST(ElementAll, CollectionCollectsInterleavedElementsAndIsCheckedOnce) {
    CXmlDocument doc;
    // In the first round the collection takes 1 and stops at <b>, which the single descriptor then
    // reads. In the second round the collection takes 3 and the cursor becomes null, which ends
    // the loop with two items collected.
    doc.LoadXml("<r><a>1</a><b>2</b><a>3</a></r>");
    CXmlElement* root = doc.GetDocumentElement();
    CSmartPtr<CFixture> object(new CFixture);
    // The minimum of three is more than the document offers, yet reading must not complain; the
    // shortage surfaces only in Validate. The local pointer is kept so that the count can be read
    // later.
    CSmartPtr<Ci4Col> col = I4Col(3);
    HoldCollection(*object, col);
    std::unique_ptr<CElementInfo> all(new CElementInfoAllPrimCol(BV_T("a"), BV_T(""), 0));
    // Uses property 1, so that reading <b> does not disturb the collection in property 0.
    std::unique_ptr<CElementInfo> single(
        new CElementInfoAllPrimMnd(BV_T("b"), BV_T(""), 1, ItemType_i4, nullptr, kCollapse, CPrimitiveRestrictions()));
    CXmlSerializationContext context;
    CXmlElement* cursor = root->GetFirstElement();
    bool singleRead = false;
    // The limit of three rounds keeps a cursor that never moves from looping forever; the null
    // check after the loop then reports it.
    for (int round = 0; round < 3 && cursor != nullptr; ++round) {
        // False even when items were consumed: a collection is never finished by one run, so it
        // has to be offered the cursor again in the next round.
        EXPECT_FALSE(all->ElementFromXml(context, object, root, &cursor, BV_T(""), Element));
        // A single element is asked only until it has been read once. The flag is handed to
        // Validate later as the record of that.
        if (!singleRead) singleRead = single->ElementFromXml(context, object, root, &cursor, BV_T(""), Element);
    }
    EXPECT_EQ(cursor, nullptr);
    EXPECT_EQ(col->GetCount(), 2);
    EXPECT_TRUE(single->Validate(context, object, singleRead, true));
    // Two of at least three: a plain exception when the class is in element mode, else false.
    try {
        // The handler for the derived class has to come first. In the other order the base handler
        // would catch a CBvValidationException too, and the difference being tested would be lost.
        // A missing mandatory element, by contrast, does arrive as a CBvValidationException in the
        // table test below.
        all->Validate(context, object, false, true);
        ADD_FAILURE() << "nothing thrown";
    } catch (const CBvValidationException&) {
        ADD_FAILURE() << "the count failure should come as a plain exception";
    } catch (const CBvException& e) {
        EXPECT_EQ(U8(e.GetFullMessage()), "The Minimum number of [a] elements allowed in this collection is 3");
    }
    // The same shortage, two items against a minimum of three, is now reported by the return value
    // instead of an exception.
    EXPECT_FALSE(all->Validate(context, object, false, false));
    CXmlSerializationContext lenient;
    lenient.SetIgnoreInvalidCollectionCounts(true);
    // Ignoring counts turns the shortage into success, although the item is reported as not read.
    EXPECT_TRUE(all->Validate(lenient, object, false, true));
    // The enumeration collection behaves as the others.
    std::unique_ptr<CElementInfo> enums(new CElementInfoAllEnumCol(BV_T("a"), BV_T(""), 0));
    // Property 0 still holds the integer collection with two of its three required items. The
    // verdict therefore comes from the collection held there, not from the enumeration type.
    EXPECT_FALSE(enums->Validate(context, object, false, false));
}

// Calls Validate without any reading, on an object with nothing stored, so the verdict depends on
// the descriptor and the two flags alone.
TEST(ElementAll, ValidateTable) {
    CSmartPtr<CFixture> object(new CFixture);
    CXmlSerializationContext context;
    // Captured by reference in the lambda below, so it has to live until the last row has been
    // made.
    const CPrimitiveRestrictions none;
    struct Row {
        std::function<CElementInfo*()> make;
        // itemRead tells Validate whether the element was found earlier, and throwIfInvalid
        // chooses between an exception and a false answer.
        bool itemRead, throwIfInvalid;
        const char* expected;
    };
    auto prim = [&] { return new CElementInfoAllPrimMnd(BV_T("m"), BV_T(""), 0, ItemType_i4, nullptr, kCollapse, none); };
    // The one mandatory descriptor here that accepts absence, because its class may be empty. It
    // does so only while throwIfInvalid is true; with false the same absence gives false.
    auto clsElementOptionalContent = [] {
        return new CElementInfoAllClsMnd(BV_T("m"), BV_T(""), 0, Element, CreateFixture, 0, false);
    };
    auto clsElementMandatoryContent = [] {
        return new CElementInfoAllClsMnd(BV_T("m"), BV_T(""), 0, Element, CreateFixture, 0, true);
    };
    // Optional content does not help a pseudo class: when it was not read, it is reported missing
    // like any other mandatory item.
    auto clsPseudo = [] { return new CElementInfoAllClsMnd(BV_T("m"), BV_T(""), 0, PseudoElement, CreateFixture, 1, false); };
    auto opt = [] { return new CElementInfoAllUntpdOpt(BV_T("m"), BV_T(""), 0, BV_T("##any"), BV_T("")); };
    const char* const missing = "Failed to find the mandatory element [m]";
    const Row rows[] = {
        {prim, true, true, "true"},
        {prim, false, true, missing},
        {prim, false, false, "false"},
        {[] { return new CElementInfoAllEnumMnd(BV_T("m"), BV_T(""), 0, ColourToString, ColourFromString); }, false,
         true, missing},
        {[] { return new CElementInfoAllUntpdMnd(BV_T("m"), BV_T(""), 0, BV_T("##any"), BV_T("")); }, false, true,
         missing},
        {[] { return new CElementInfoAllAbsClsMnd(BV_T("m"), BV_T(""), 0, Element, FixtureFactory, 0); }, false, true,
         missing},
        {clsElementOptionalContent, false, true, "true"},
        {clsElementOptionalContent, false, false, "false"},
        {clsElementMandatoryContent, false, true, missing},
        {clsPseudo, false, true, missing},
        {opt, false, true, "true"},
    };
    for (const Row& row : rows) {
        std::unique_ptr<CElementInfo> d(row.make());
        std::string result;
        try {
            // Only CBvValidationException is caught, so the class of the failure is tested along
            // with its text; a plain CBvException would escape and fail the test.
            result = d->Validate(context, object, row.itemRead, row.throwIfInvalid) ? "true" : "false";
        } catch (const CBvValidationException& e) {
            result = U8(e.GetFullMessage());
        }
        EXPECT_EQ(result, row.expected);
    }
    // The casts give both pointers one common type, without which the braced list could not be
    // deduced.
    for (CElementInfo* d : {static_cast<CElementInfo*>(new CElementInfoSeqPrimCol(BV_T("m"), BV_T(""), 0)),
                            static_cast<CElementInfo*>(new CElementInfoChoicePrimCol(BV_T("m"), BV_T(""), 0))}) {
        std::unique_ptr<CElementInfo> owned(d);
        // Validate serves the all group only. Sequence and choice collections refuse it even when
        // the item is reported as read; a sequence collection checks its minimum during the read
        // itself, as the count rows above show.
        EXPECT_EQ(FailureOf([&] { owned->Validate(context, object, true, true); }),
                  "Not implemented, should never be called");
    }
}

}  // namespace
}  // namespace BvXmlLib5
