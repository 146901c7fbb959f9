// ParseSchema on small hand-written schemas: one per row of the error table, per linking
// and grouping rule, and hostile shapes (deep groups, deep extension elements, recursion).
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "parser/xdr/tests/xdr_test_files.h"
#include "parser/xdr/xdr_schema.h"
#include "platform/com/model_node.h"
#include "platform/com/testing/error_of.h"
#include "platform/xml/dom.h"

namespace bv::xdr {
namespace {

using com::testing::ErrorOf;
using testing::ScratchDir;
using testing::XdrDoc;

// Gives each test its own scratch directory. Read stores its text under the one name s.xdr, so a
// second Read in a test overwrites the first file; a test that needs two files writes them itself.
class XdrLoaderTest : public ::testing::Test {
protected:
    // Reads `text` (a whole document) into a fresh XdrSchema.
    Ptr<XdrSchema> Read(const std::string& text, bool allowUserElements = false) {
        auto s = com::MakePtr<XdrSchema>();
        s->ParseSchema(dir.Write("s.xdr", text), allowUserElements);
        return s;
    }
    // The schema lives inside the lambda and is gone when the error comes back, so tests of
    // failures see nothing of a half-read tree.
    com::ComError Fails(const std::string& text, bool allowUserElements = false) {
        return ErrorOf([&] { Read(text, allowUserElements); });
    }
    // The collection's Item takes a Variant: a string looks up by name, as here, and a number is a
    // position counted from 1, as the tests below use it.
    static Ptr<XdrElementType> Type(const Ptr<XdrSchema>& s, const char* name) {
        return s->ElementTypes()->Item(com::Variant(name));
    }
    ScratchDir dir;
};

// Each row holds a schema with one fault and the error it must raise. The two rows on group order
// reach 613 by different ways: a group alone hands its missing order to the ElementType, while a
// group beside another particle hands it to a synthetic type. A datatype in a group ends in 501,
// as a group has no name attribute, unlike the owners in the two rows before it.
TEST_F(XdrLoaderTest, EveryRowOfTheErrorTable) {
    const struct {
        const char* name;
        std::string text;
        long number;
        const char* source;
        std::string description;
    } cases[] = {
        {"root", "<schema/>", 600, "ParseSchema", "Failed to find the schema root node in "},
        {"unknown top", XdrDoc("<Foo/>"), 601, "ParseComplexType", "Invalid Node Foo in ComplexType"},
        {"unknown in type", XdrDoc("<ElementType name='a'><x:Bar xmlns:x='urn:x'/></ElementType>"), 601,
         "ParseComplexType", "Invalid Node Bar in ComplexType"},
        {"unknown in attr type", XdrDoc("<AttributeType name='a'><Baz/></AttributeType>"), 601, "ParseComplexType",
         "Invalid Node Baz in ComplexType"},
        {"description in reference",
         XdrDoc("<ElementType name='a'><element type='a'><description>d</description></element></ElementType>"),
         601, "ParseComplexType", "Invalid Node description in ComplexType"},
        {"type name", XdrDoc("<ElementType content='empty'/>"), 602, "ParseElement",
         "An ElementType MUST have a name attribute"},
        {"attr type name", XdrDoc("<AttributeType dt:type='int'/>"), 608, "ParseAttributeType",
         "an AttributeType MUST have a name attribute"},
        {"enumeration values", XdrDoc("<AttributeType name='k' dt:type='enumeration'/>"), 609, "ParseAttributeType",
         "If AttributeType k has a dt:type=enumeration then there must be a dt:values attribute"},
        {"datatype in type", XdrDoc("<ElementType name='e'><datatype/></ElementType>"), 610, "ParseAttributeType",
         "ElementType e has a datatype element, this must contain a dt:type attribute, its missing!"},
        {"datatype in attr type", XdrDoc("<AttributeType name='k'><datatype type='int'/></AttributeType>"), 610,
         "ParseAttributeType",
         "AttributeType k has a datatype element, this must contain a dt:type attribute, its missing!"},
        {"datatype in group", XdrDoc("<ElementType name='e'><group order='seq'><datatype/></group></ElementType>"),
         501, "GetChildNode", "The Attribute name was not found"},
        {"element type", XdrDoc("<ElementType name='e'><element/></ElementType>"), 611, "ParseElement",
         "element MUST have a type"},
        {"attribute type", XdrDoc("<ElementType name='e'><attribute/></ElementType>"), 612, "ParseAttribute",
         "attribute MUST have a type"},
        {"content", XdrDoc("<ElementType name='e' content='TextOnly'/>"), 613, "Content",
         "Content must be either empty, textOnly, eltOnly or mixed"},
        {"folded group order", XdrDoc("<ElementType name='e'><group><element type='e'/></group></ElementType>"), 613,
         "Order", "Order must be either one, seq or many"},
        {"synthetic group order",
         XdrDoc("<ElementType name='e'><element type='e'/><group><element type='e'/></group></ElementType>"), 613,
         "Order", "Order must be either one, seq or many"},
        {"max occurs", XdrDoc("<ElementType name='e'><element type='e' maxOccurs='2'/></ElementType>"), 613,
         "MaxOccurs", "MaxOccurs must be either 1 or *"},
        {"data type", XdrDoc("<ElementType name='e' dt:type='integer'/>"), 613, "IsAttributeTypeValid",
         "Attribute Type integer, is invalid must be one of the following:-"},
        {"attribute link", XdrDoc("<ElementType name='e'><attribute type='nope'/></ElementType>"), 614, "ParseSchema",
         "Failed to find an AttributeType Definition for nope"},
        {"element link", XdrDoc("<ElementType name='e'><element type='nope'/></ElementType>"), 615, "ParseSchema",
         "Failed to find an ElementType Definition for nope"},
    };
    for (const auto& c : cases) {
        const com::ComError e = Fails(c.text);
        EXPECT_EQ(e.number(), c.number) << c.name;
        EXPECT_EQ(e.source(), c.source) << c.name;
        // Compared as a prefix, because the message goes on with the file and position of the
        // element, which a later test checks.
        EXPECT_TRUE(e.description().starts_with(c.description)) << c.name << ": " << e.description();
    }
}

TEST_F(XdrLoaderTest, LoadFailuresCarryTheDomErrorAndTheFileName) {
    // ElementType is still open when Schema closes, so the DOM refuses the document before any
    // schema rule is applied.
    const std::string path = dir.Write("bad.xdr", "<Schema>\n<ElementType name='a'>\n</Schema>\n");
    const com::ComError e = ErrorOf([&] { com::MakePtr<XdrSchema>()->ParseSchema(path); });
    auto doc = xml::Document::Create();
    // The same file is loaded directly to get the expected number and texts from the parser
    // instead of fixing its wording here. It must fail, or parseError would have nothing to
    // compare with.
    ASSERT_FALSE(doc->load(path));
    EXPECT_EQ(e.number(), doc->parseError().errorCode);
    EXPECT_EQ(e.source(), path);
    EXPECT_EQ(e.description(), "Failed to load xml file " + path + "\r\n" + doc->parseError().srcText + "\r\n" +
                                   doc->parseError().reason);

    // No file was opened here, so there is no source line to expect and the check stops after the
    // file name.
    const std::string missing = dir.Path("missing.xdr");
    const com::ComError m = ErrorOf([&] { com::MakePtr<XdrSchema>()->ParseSchema(missing); });
    EXPECT_EQ(m.number(), xml::kErrorResourceNotFound);
    EXPECT_EQ(m.source(), missing);
    EXPECT_TRUE(m.description().starts_with("Failed to load xml file " + missing + "\r\n")) << m.description();
}

TEST_F(XdrLoaderTest, FaultsNameTheLineAndColumnOfTheElement) {
    const struct {
        const char* name;
        std::string body;
        const char* where;
    } cases[] = {
        {"read", "<ElementType name='a'>\n  <element type='a' maxOccurs='2'/>\n</ElementType>", "line 4, column 3"},
        {"type attribute", "<ElementType name='a' content='none'/>", "line 3, column 1"},
        {"linked", "<ElementType name='a'>\n\n    <element type='nope'/></ElementType>", "line 5, column 5"},
    };
    for (const auto& c : cases) {
        const com::ComError e = Fails(XdrDoc(c.body));
        // Checked at the end of the text, so the position must be the last thing in the message
        // whatever the fault.
        EXPECT_TRUE(e.description().ends_with(" (" + dir.Path("s.xdr") + ", " + c.where + ")"))
            << c.name << ": " << e.description();
    }
    // A document on one long line is not quoted whole.
    std::string line = "<Schema>";
    // Each element takes up to 28 characters, so the single line grows to more than two million.
    for (int i = 0; i < 100'000; ++i) line += "<ElementType name='e" + std::to_string(i) + "'/>";
    // The tag is never closed before the next one begins, which puts the syntax error at the far
    // end of the line.
    line += "<ElementType name='bad' </Schema>";
    const com::ComError e = Fails(line);
    // Both checks are needed: the quotation has to be short, and it has to be the piece around the
    // error and not the start of the line.
    EXPECT_LT(e.description().size(), 1000u) << e.description().substr(0, 300);
    EXPECT_NE(e.description().find("name='bad'"), std::string::npos) << e.description();
}

// The prefix and its namespace don't matter, but the case of the local name does: the error table
// has a root "schema" that is not found. A root without a name reads as an empty one.
TEST_F(XdrLoaderTest, RootIsFoundByLocalNameInAnyNamespace) {
    EXPECT_EQ(Read("<Schema/>")->SchemaName(), "");
    EXPECT_EQ(Read("<x:Schema xmlns:x='urn:other' name='N'/>")->SchemaName(), "N");
}

TEST_F(XdrLoaderTest, NothingIsDefaultedAndDataTypesNeedThePrefixDt) {
    const auto s = Read(XdrDoc(
        "<ElementType name='plain'/>"
        "<ElementType name='num' content='textOnly' dt:type='int'/>"
        "<ElementType name='other' xmlns:d='urn:bv-test:xdr-datatypes' d:type='int'/>"
        "<ElementType name='child'><datatype dt:type='date'/></ElementType>"
        "<AttributeType name='a'/>"));
    // Attributes that are not written read as empty strings, so callers can tell a missing
    // content, model or order from a written one.
    const auto plain = Type(s, "plain");
    EXPECT_EQ(plain->Content(), "");
    EXPECT_EQ(plain->Model(), "");
    EXPECT_EQ(plain->Order(), "");
    EXPECT_EQ(plain->ElementType(), "");
    EXPECT_EQ(Type(s, "num")->Content(), "textOnly");
    EXPECT_EQ(Type(s, "num")->ElementType(), "int");
    // The prefix d is bound to the same namespace as dt, yet d:type sets no data type. The
    // spelling of the prefix decides, and the attribute is just kept under its full name.
    const auto other = Type(s, "other");
    EXPECT_EQ(other->ElementType(), "");
    EXPECT_TRUE(other->UserAttributes()->Exists("d:type"));
    EXPECT_EQ(Type(s, "child")->ElementType(), "date");
    // An AttributeType without dt:type answers "string", whereas the ElementType above answers an
    // empty string.
    EXPECT_EQ(s->AttributeTypes()->Item(com::Variant("a"))->AttributeType(), "string");
    // Every attribute, read or not, namespace declarations included, is kept.
    EXPECT_EQ(s->UserAttributes()->Count(), 3);
    EXPECT_EQ(s->UserAttributes()->Item(com::Variant("xmlns:dt"))->AttributeValue(),
              "urn:bv-test:xdr-datatypes");
    EXPECT_EQ(plain->UserAttributes()->Item(com::Variant(1))->AttributeName(), "name");
}

// The name k is declared twice, at the top as int and inside e as string. The reference in e must
// find the inner one, and f, which declares none, must fall through to the top.
TEST_F(XdrLoaderTest, LinkingPrefersLocalDeclarationsAndFallsThrough) {
    const auto s = Read(XdrDoc(
        "<AttributeType name='k' dt:type='int' required='yes' default='7'/>"
        "<ElementType name='e'>"
        "  <AttributeType name='k' dt:type='string'/>"
        "  <attribute type='k'/>"
        "</ElementType>"
        "<ElementType name='f'><attribute type='k' required='no'/><element type='e'/></ElementType>"));
    const auto local = Type(s, "e")->Attributes()->Item(com::Variant(1));
    EXPECT_EQ(local->AttributeType()->AttributeType(), "string");
    // Compares addresses: the reference points at the declaration itself, not at a copy with equal
    // values.
    EXPECT_EQ(local->AttributeType().get(), Type(s, "e")->AttributeTypes()->Item(com::Variant("k")).get());
    const auto top = Type(s, "f")->Attributes()->Item(com::Variant(1));
    EXPECT_EQ(top->AttributeType()->AttributeType(), "int");
    // What the reference writes wins over the declaration, so "no" replaces "yes"; what it leaves
    // out is taken over, so the default is 7.
    EXPECT_EQ(top->Required(), "no");
    EXPECT_EQ(top->DefaultValue(), "7");
    EXPECT_EQ(Type(s, "f")->Elements()->Item(com::Variant(1))->ElementType().get(), Type(s, "e").get());
}

// The attribute beside the group is no particle, so the group still counts as alone. The
// AttributeType k comes after its use, which works because links are made once the whole document
// has been read.
TEST_F(XdrLoaderTest, AGroupAloneIsFoldedAndItsOrderReplacesTheTypes) {
    const auto s = Read(XdrDoc(
        "<ElementType name='x'/><ElementType name='y'/>"
        "<ElementType name='e' order='seq'><attribute type='k'/>"
        "  <group order='one'><element type='x'/><element type='y'/></group></ElementType>"
        "<AttributeType name='k'/>"));
    // Three types are x, y and e; a fourth would mean that the group had become a synthetic type
    // instead of being folded.
    ASSERT_EQ(s->ElementTypes()->Count(), 3);
    const auto e = Type(s, "e");
    EXPECT_EQ(e->Order(), "one");
    ASSERT_EQ(e->Elements()->Count(), 2);
    EXPECT_EQ(e->Elements()->Item(com::Variant(2))->ElementType()->ElementName(), "y");
}

// Title stands beside the outer group and Isbn's group beside Author, so neither group can fold.
// The outer one becomes BookAA and the nested one BookAB, and each parent gets a reference in the
// group's place.
TEST_F(XdrLoaderTest, AGroupBesideAnotherParticleBecomesASyntheticType) {
    const auto s = Read(XdrDoc(
        "<ElementType name='Title'/><ElementType name='Author'/><ElementType name='Isbn'/>"
        "<ElementType name='Book' order='seq'><element type='Title'/>"
        "  <group order='one' minOccurs='0' maxOccurs='*'><element type='Author'/>"
        "    <group order='seq'><element type='Isbn'/><element type='Title'/></group></group>"
        "</ElementType>"));
    // Synthetic types come before the type that made them, outer before nested, each named
    // after the ElementType and the counter.
    std::vector<std::string> names;
    for (const auto& t : s->ElementTypes()->Items()) names.push_back(t->ElementName());
    EXPECT_EQ(names, (std::vector<std::string>{"Title", "Author", "Isbn", "BookAA", "BookAB", "Book"}));
    // The synthetic type is marked by the data type "group" and takes its order from the group;
    // its content and model are set, although no attribute in the schema gives them.
    const auto g = Type(s, "BookAA");
    EXPECT_EQ(g->ElementType(), "group");
    EXPECT_EQ(g->Content(), "eltOnly");
    EXPECT_EQ(g->Model(), "closed");
    EXPECT_EQ(g->Order(), "one");
    const auto book = Type(s, "Book");
    ASSERT_EQ(book->Elements()->Count(), 2);
    const auto ref = book->Elements()->Item(com::Variant(2));
    EXPECT_EQ(ref->ElementType().get(), g.get());
    // The occurrences belong to the reference in Book, not to BookAA, since they say how often the
    // group may appear there.
    EXPECT_EQ(ref->MinOccurs(), "0");
    EXPECT_EQ(ref->MaxOccurs(), "*");
    ASSERT_EQ(g->Elements()->Count(), 2);
    EXPECT_EQ(g->Elements()->Item(com::Variant(2))->ElementType()->ElementName(), "BookAB");
    EXPECT_EQ(Type(s, "BookAB")->Elements()->Count(), 2);
}

// Three types after the read mean that the group was folded, four that one synthetic type was
// made. Under "many" the inner order has to survive: a repeated sequence of x and z demands them
// in pairs, while a plain "many" of x and z takes them in any mix.
TEST_F(XdrLoaderTest, AGroupAloneFoldsOnlyWhereTheOwnersOrderKeepsItsMeaning) {
    const struct {
        const char* name;
        const char* type;      // the ElementType's order attribute
        const char* groups;    // its content
        const char* order;     // e's order after the read
        int types;             // element types after the read (x, z, e and synthetic ones)
    } cases[] = {
        // The inner "one" must not replace the outer "many": (x|z)*, not (x|z).
        {"many around one", "", "<group order='many'><group order='one'><element type='x'/><element type='z'/></group></group>",
         "many", 4},
        {"many around seq", "order='many'", "<group order='seq'><element type='x'/><element type='z'/></group>", "many", 4},
        // A sequence or a choice of one particle is that particle.
        {"seq around one", "order='seq'", "<group order='one'><element type='x'/><element type='z'/></group>", "one", 3},
        {"one around seq", "order='one'", "<group order='seq'><element type='x'/><element type='z'/></group>", "seq", 3},
        {"no order around many", "", "<group order='many'><element type='x'/><element type='z'/></group>", "many", 3},
    };
    // The type column is pasted into the start tag as it stands, so an empty string gives an
    // ElementType without an order.
    for (const auto& c : cases) {
        const auto s = Read(XdrDoc("<ElementType name='x'/><ElementType name='z'/><ElementType name='e' " +
                                   std::string(c.type) + ">" + c.groups + "</ElementType>"));
        EXPECT_EQ(Type(s, "e")->Order(), c.order) << c.name;
        EXPECT_EQ(s->ElementTypes()->Count(), c.types) << c.name;
    }
    // Reads the first row again to look inside: the outer group folds into e and gives it "many",
    // and the inner one is left as e's single particle under the name eAA.
    const auto s = Read(XdrDoc("<ElementType name='x'/><ElementType name='z'/><ElementType name='e'><group order='many'>"
                               "<group order='one'><element type='x'/><element type='z'/></group></group></ElementType>"));
    const auto e = Type(s, "e");
    ASSERT_EQ(e->Elements()->Count(), 1);
    const auto inner = e->Elements()->Item(com::Variant(1))->ElementType();
    EXPECT_EQ(inner->ElementName(), "eAA");
    EXPECT_EQ(inner->Order(), "one");
    EXPECT_EQ(inner->Elements()->Count(), 2);
}

// Folding would leave no place for the occurrences, as an ElementType has no minOccurs or
// maxOccurs of its own here. The group is therefore kept behind a reference even when it stands
// alone.
TEST_F(XdrLoaderTest, ARepeatedOrOptionalGroupAloneKeepsItsOccurrencesInASyntheticType) {
    const struct {
        const char* occurs;
        const char* min;
        const char* max;
    } cases[] = {{"maxOccurs='*'", "1", "*"}, {"minOccurs='0'", "0", "1"}, {"minOccurs='0' maxOccurs='*'", "0", "*"}};
    for (const auto& c : cases) {
        const auto s = Read(XdrDoc("<ElementType name='a'/><ElementType name='b'/><ElementType name='e' order='one'>"
                                   "<group order='seq' " + std::string(c.occurs) +
                                   "><element type='a'/><element type='b'/></group></ElementType>"));
        const auto e = Type(s, "e");
        EXPECT_EQ(e->Order(), "one") << c.occurs;  // not replaced by the group's
        ASSERT_EQ(e->Elements()->Count(), 1) << c.occurs;
        const auto ref = e->Elements()->Item(com::Variant(1));
        EXPECT_EQ(ref->ElementType()->ElementName(), "eAA");
        // An occurrence that the group doesn't write is filled in as "1": with only maxOccurs='*'
        // given, the reference reads 1 and *.
        EXPECT_EQ(ref->MinOccurs(), c.min);
        EXPECT_EQ(ref->MaxOccurs(), c.max);
        EXPECT_EQ(Type(s, "eAA")->Order(), "seq");
    }
    // Occurrences written as "1" still fold.
    const auto s = Read(XdrDoc("<ElementType name='a'/><ElementType name='e'>"
                               "<group order='many' minOccurs='1' maxOccurs='1'><element type='a'/></group>"
                               "</ElementType>"));
    // The two types are a and e, so no synthetic type was made.
    EXPECT_EQ(s->ElementTypes()->Count(), 2);
    EXPECT_EQ(Type(s, "e")->Order(), "many");
}

// Each of T0 to T14 makes one synthetic type, and the counter runs across the whole schema instead
// of starting again for each ElementType. The second letter steps from A to N over the first
// fourteen. At the fifteenth it goes on to O while the first letter moves to B, so the name ends
// in BO, not AO or BA.
TEST_F(XdrLoaderTest, TheFifteenthSyntheticTypeEndsInBO) {
    std::string body = "<ElementType name='x'/>";
    for (int i = 0; i < 15; ++i)
        body += "<ElementType name='T" + std::to_string(i) +
                "'><element type='x'/><group order='seq'><element type='x'/></group></ElementType>";
    const auto s = Read(XdrDoc(body));
    EXPECT_TRUE(s->ElementTypes()->Exists("T0AA"));
    EXPECT_TRUE(s->ElementTypes()->Exists("T13AN"));
    EXPECT_TRUE(s->ElementTypes()->Exists("T14BO"));
}

TEST_F(XdrLoaderTest, EnumerationValuesAreSplitAtSingleBlanks) {
    const auto s = Read(XdrDoc("<AttributeType name='k' dt:type='enumeration' dt:values='a b  c'/>"
                               "<AttributeType name='d'><datatype dt:type='enumeration'/></AttributeType>"));
    // Two blanks in a row have an empty value between them, so "a b  c" gives four values, not
    // three.
    EXPECT_EQ(s->AttributeTypes()->Item(com::Variant("k"))->EnumerationValues()->Values(),
              (std::vector<std::string>{"a", "b", "", "c"}));
    // The enumeration comes from a datatype child here, and missing values are no error: the list
    // is just empty. The same type written as an attribute without dt:values fails with 609 in the
    // error table.
    const auto d = s->AttributeTypes()->Item(com::Variant("d"));
    EXPECT_EQ(d->AttributeType(), "enumeration");
    EXPECT_EQ(d->EnumerationValues()->Count(), 0);
}

TEST_F(XdrLoaderTest, RepeatedNames) {
    // The first top-level AttributeType of a name stays; names differing in case are two.
    const auto s = Read(XdrDoc("<AttributeType name='id' dt:type='id'/><AttributeType name='id' dt:type='int'/>"
                               "<AttributeType name='ID' dt:type='i4'/>"
                               "<ElementType name='e'><attribute type='id'/><attribute type='ID'/></ElementType>"));
    // The second "id" is dropped without an error, which leaves "id" and "ID".
    EXPECT_EQ(s->AttributeTypes()->Count(), 2);
    const auto e = Type(s, "e");
    // Both references are checked because a lookup that ignored case would give them the same
    // declaration.
    EXPECT_EQ(e->Attributes()->Item(com::Variant(1))->AttributeType()->AttributeType(), "id");
    EXPECT_EQ(e->Attributes()->Item(com::Variant(2))->AttributeType()->AttributeType(), "i4");
    // A second ElementType of a name is refused.
    const com::ComError dup = Fails(XdrDoc("<ElementType name='e'/><ElementType name='e' content='empty'/>"));
    // The refusal comes from the collection itself, so the source is its class name and not
    // ParseSchema as for the linking errors.
    EXPECT_EQ(dup.number(), 457);
    EXPECT_EQ(dup.source(), "XdrElementTypeCol");
}

TEST_F(XdrLoaderTest, ExtensionElementsAreKeptWhenAllowed) {
    const std::string text = XdrDoc(
        "<x:info xmlns:x='urn:x' k='v'>top<x:sub>s</x:sub></x:info>"
        "<description lang='en'>About <b>this</b></description>"
        "<ElementType name='e'><x:note xmlns:x='urn:x'/>"
        "  <element type='e'><description>ref</description></element></ElementType>");
    // The same text must fail without the flag, which shows that the flag alone makes the
    // difference.
    EXPECT_EQ(Fails(text).number(), 601);
    const auto s = Read(text, true);
    // The count is one although two extra elements stand at the top: description goes to the
    // schema's own Description and not into UserElements.
    ASSERT_EQ(s->UserElements()->Count(), 1);
    const auto info = s->UserElements()->Item(1);
    EXPECT_EQ(info->ElementName(), "info");
    // The value is the text of the element and its descendants run together, "top" and then "s",
    // while sub is also kept as a child.
    EXPECT_EQ(info->Value(), "tops");
    EXPECT_EQ(info->Attributes()->Item(com::Variant("k"))->AttributeValue(), "v");
    EXPECT_EQ(info->Elements()->Item(1)->ElementName(), "sub");
    EXPECT_EQ(s->Description()->Value(), "About this");
    EXPECT_EQ(s->Description()->Elements()->Item(1)->ElementName(), "b");
    EXPECT_EQ(s->Description()->Attributes()->Item(com::Variant("lang"))->AttributeValue(), "en");
    const auto e = Type(s, "e");
    EXPECT_EQ(e->UserElements()->Item(1)->ElementName(), "note");
    // Inside a reference, description has no place of its own, so it is kept as a user element
    // when these are allowed; without the flag it is the 601 of the error table.
    EXPECT_EQ(e->Elements()->Item(com::Variant(1))->UserElements()->Item(1)->ElementName(), "description");
}

// The first file gives x, a and aAA, the second adds b and bAB, five in all. The name bAB and not
// bAA shows that the counter belongs to the schema and not to one read.
TEST_F(XdrLoaderTest, ASecondReadAddsAndTheCounterGoesOn) {
    auto s = com::MakePtr<XdrSchema>();
    s->ParseSchema(dir.Write("a.xdr", XdrDoc("<ElementType name='x'/><ElementType name='a'><element type='x'/>"
                                             "<group order='seq'><element type='x'/></group></ElementType>")));
    s->ParseSchema(dir.Write("b.xdr", XdrDoc("<ElementType name='b'><element type='x'/>"
                                             "<group order='seq'><element type='x'/></group></ElementType>")));
    EXPECT_EQ(s->ElementTypes()->Count(), 5);
    EXPECT_TRUE(s->ElementTypes()->Exists("aAA"));
    EXPECT_TRUE(s->ElementTypes()->Exists("bAB"));
    EXPECT_EQ(s->SchemaName(), "Test");
    EXPECT_EQ(s->UserAttributes()->Count(), 3);  // the first root's, kept once
    // The second file uses x without declaring it, so its link has to reach a type left by the
    // first read.
    EXPECT_TRUE(s->ElementTypes()->Item(com::Variant("b"))->Elements()->Item(com::Variant(1))->ElementType());
}

// The counts are compared with the number at the start, since the counter covers model objects
// anywhere in the process, including those left by other tests.
TEST_F(XdrLoaderTest, RecursiveSchemasAreFreedWithTheSchema) {
    const std::size_t before = com::LiveModelObjectCount();
    {
        const auto s = Read(XdrDoc(
            "<ElementType name='node'><element type='node' minOccurs='0' maxOccurs='*'/>"
            "<element type='leaf'/><group order='one'><element type='node'/><element type='leaf'/></group>"
            "</ElementType><ElementType name='leaf'><element type='node'/></ElementType>"));
        EXPECT_GT(com::LiveModelObjectCount(), before);
    }
    // Types refer to each other in circles here, which counts alone could not free, yet releasing
    // the schema is enough and no collection is asked for.
    EXPECT_EQ(com::LiveModelObjectCount(), before);

    // A type held past its schema stays whole, and goes with the next collection.
    Ptr<XdrElementType> kept;
    {
        const auto s = Read(XdrDoc("<ElementType name='n'><element type='n'/></ElementType>"));
        kept = Type(s, "n");
    }
    // The type's only element refers back to the type, so following it must lead to the same
    // address although the schema is gone.
    EXPECT_EQ(kept->Elements()->Item(com::Variant(1))->ElementType().get(), kept.get());
    // This releases the outside reference, but the type is still held by its own element until the
    // collection below.
    kept = nullptr;
    com::CollectModelCycles();
    EXPECT_EQ(com::LiveModelObjectCount(), before);

    // A dismantled tree goes by its counts alone: a cycle elsewhere is not collected by it.
    Ptr<XdrElementType> elsewhere;
    {
        const auto other = Read(XdrDoc("<ElementType name='n'><element type='n'/></ElementType>"));
        // Holding the type while its schema goes keeps this circle out of the cleanup at the end
        // of the block.
        elsewhere = Type(other, "n");
    }
    elsewhere = nullptr;  // garbage now, left for a collection
    const std::size_t withCycle = com::LiveModelObjectCount();
    // Makes sure that the garbage is really there; otherwise the comparison after Dismantle would
    // prove nothing.
    EXPECT_GT(withCycle, before);
    {
        const auto s = Read(XdrDoc("<ElementType name='node'><element type='node'/><element type='leaf'/>"
                                   "<attribute type='k'/></ElementType><ElementType name='leaf'><element type='node'/>"
                                   "</ElementType><AttributeType name='k'/>"));
        // Cuts the references within the tree, so that its objects go one by one as their counts
        // reach zero when s leaves the block.
        s->Dismantle();
    }
    // Equality checks both sides: a higher number would mean that the dismantled tree left objects
    // behind, a lower one that the other circle had been collected too.
    EXPECT_EQ(com::LiveModelObjectCount(), withCycle);
    com::CollectModelCycles();
    EXPECT_EQ(com::LiveModelObjectCount(), before);
}

// The document names an external DTD and an external entity that points at a real file beside it.
// The entity is used inside description, so its text would turn up in the Description if it were
// read.
TEST_F(XdrLoaderTest, NothingOutsideTheFileIsRead) {
    const std::string secret = dir.Write("secret.txt", "SECRET-TEXT");
    const auto s = Read("<?xml version='1.0'?>\n"
                        "<!DOCTYPE Schema SYSTEM 'http://127.0.0.1:9/none.dtd' [\n"
                        "  <!ENTITY leak SYSTEM '" + secret + "'>\n"
                        "]>\n"
                        "<Schema><description>before &leak; after</description>"
                        "<ElementType name='e' content='empty'/></Schema>\n");
    // The read has to succeed as well: an external part that is not fetched is no reason to refuse
    // the document.
    EXPECT_EQ(s->ElementTypes()->Count(), 1);
    EXPECT_EQ(s->Description()->Value().find("SECRET"), std::string::npos) << s->Description()->Value();
}

TEST_F(XdrLoaderTest, DeepNestingCostsNoStackPerLevel) {
    constexpr int kDepth = 5000;
    // Groups nest up to a thousand deep; names stay as short as at the first level.
    auto nested = [](int depth) {
        std::string groups;
        // Each level puts an element beside the next group, and the first group stands beside an
        // element of e. None of them can fold, so each makes one synthetic type.
        for (int i = 0; i < depth; ++i) groups += "<group order='seq'><element type='x'/>";
        for (int i = 0; i < depth; ++i) groups += "</group>";
        return XdrDoc("<ElementType name='x'/>\n<ElementType name='e'><element type='x'/>\n" + groups + "</ElementType>");
    };
    const auto s = Read(nested(1000));
    // One synthetic type for each of the 1000 groups, plus x and e.
    EXPECT_EQ(s->ElementTypes()->Count(), 1000 + 2);
    std::size_t longest = 0;
    for (const auto& t : s->ElementTypes()->Items()) longest = std::max(longest, t->ElementName().size());
    // A name built on the name of the enclosing synthetic type would grow by two letters a level;
    // built on "e" and the counter it stays short.
    EXPECT_LE(longest, 8u);
    const com::ComError e = Fails(nested(1001));
    EXPECT_EQ(e.number(), 616);
    EXPECT_EQ(e.description(), "Groups nested more than 1000 deep in ElementType e (" + dir.Path("s.xdr") +
                                   ", line 5, column " + std::to_string(1 + 1000 * 38) + ")");

    std::string ext;
    for (int i = 0; i < kDepth; ++i) ext += "<u>";
    for (int i = 0; i < kDepth; ++i) ext += "</u>";
    // Extension elements have no limit of a thousand as groups do, so all 5000 levels must be
    // read.
    const auto u = Read(XdrDoc(ext), true);
    auto at = u->UserElements()->Item(1);
    int depth = 1;
    // Walks down in a loop, so the check itself needs no stack per level either. It starts at 1
    // because the outermost element is already in hand, and it ends at the innermost, which has no
    // children.
    while (at->Elements()->Count() == 1) {
        at = at->Elements()->Item(1);
        ++depth;
    }
    EXPECT_EQ(depth, kDepth);
}

}  // namespace
}  // namespace bv::xdr
