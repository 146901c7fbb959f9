// Shapes of real schemas that once crashed, hung, were refused or gave the wrong model: each
// is a small schema read through the whole road (pass 1 to the checks) in every language.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unordered_set>
#include <vector>

#include "parser/xsd/parser.h"
#include "parser/xsd/reader_support.h"
#include "parser/xsd/tests/recording_sink.h"
#include "parser/xsd/tests/test_files.h"
#include "parser/xsd/xsd_global.h"
#include "platform/com/com_error.h"
#include "schema/model/attribute_col.h"
#include "schema/model/attribute_class.h"
#include "schema/model/attribute_primitive.h"
#include "schema/model/def_class.h"
#include "schema/model/def_class_col.h"
#include "schema/model/namespace_col.h"

namespace bv::parser {
namespace {

using namespace bv::schema;
using ::testing::HasSubstr;
using testing::RecordingSink;
using testing::WriteTemp;

// Writes small schemas to scratch files, reads them through the parser and checks the model that
// comes back or the error thrown. The fixture attaches one sink to the parser for a whole test and
// Read empties it first, so Warned speaks of the latest read only. ClassNamed and Member look
// things up by name in the model and answer null for no match, which the tests check before they
// use the result. Tests whose result must hold in every language loop over this table, with a
// trace that names the language. The cycle test needs no file: it links classes by hand.
constexpr LanguageType kLanguages[] = {LanguageType_CPP, LanguageType_CS, LanguageType_JAVA, LanguageType_VB6};

// VB6 is the default branch, so a language added to kLanguages without a case here would be traced
// as VB6.
const char* LanguageName(LanguageType l) {
    switch (l) {
    case LanguageType_CPP: return "C++";
    case LanguageType_CS: return "C#";
    case LanguageType_JAVA: return "Java";
    default: return "VB6";
    }
}

std::string Schema(const std::string& body, const std::string& ns = "urn:s") {
    return "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' targetNamespace='" + ns + "' xmlns='" + ns +
           "' elementFormDefault='qualified'>\n" + body + "\n</xs:schema>\n";
}

// All reads of one test go through the same parser, so a loop over the languages also shows
// whether one read disturbs the next. GoogleTest makes a new fixture, and with it a new parser,
// for each test.
class SchemaShapes : public ::testing::Test {
protected:
    void SetUp() override { parser_->Events.Attach(&sink_); }
    // sink_ is declared after parser_ and so destroyed before it; detaching here keeps the parser
    // from holding the address of a dead sink.
    void TearDown() override { parser_->Events.Detach(&sink_); }

    // A ComError from the parser passes through to the test, which either expects it or fails by
    // it.
    com::Ptr<ISchema> Read(const std::string& path, LanguageType language = LanguageType_CPP,
                           XsdStop stop = XsdStop::Checks) {
        // Assigning a new value drops the warnings of the previous read but keeps the object at
        // its address, so the attachment made in SetUp stays valid.
        sink_ = RecordingSink();
        return parser_->ParseXSD(path, "P", "", language, "", false, nullptr, ColMappingType_Original,
                                 XsdReadOptions{stop});
    }

    // The model's collections count from 1. The namespace is not compared: of two classes with one
    // name the first in the list is returned.
    static com::Ptr<IDefClass> ClassNamed(const com::Ptr<ISchema>& model, const std::string& name) {
        const auto classes = model->Classes();
        for (int32_t i = 1; i <= classes->Count(); ++i)
            if (classes->Item(i)->Name().str() == name) return classes->Item(i);
        return nullptr;
    }

    // A null class gives null. Only the attributes held by the class itself are searched, not
    // those of its bases, so a hit on a derived class proves that the member was put on that
    // class.
    static com::Ptr<IAttribute> Member(const com::Ptr<IDefClass>& cls, const std::string& name) {
        if (!cls) return nullptr;
        const auto attrs = cls->Attributes();
        for (int32_t i = 1; i <= attrs->Count(); ++i)
            if (attrs->Item(i)->Name().str() == name) return attrs->Item(i);
        return nullptr;
    }

    // True when some class reaches itself through its base classes.
    static bool HasBaseCycle(const com::Ptr<ISchema>& model) {
        // Each class is taken as the start once. A cycle that the start merely leads into is not
        // reported for that start, but for a start that lies on it: with A to B, B to C and C to
        // B, the walk from A ends without a result and the walk from B answers true.
        const auto classes = model->Classes();
        for (int32_t i = 1; i <= classes->Count(); ++i) {
            const auto start = classes->Item(i);
            std::vector<com::Ptr<IDefClass>> stack;
            std::unordered_set<const IDefClass*> seen;
            // The walk is seeded with the bases and not with the start; otherwise the first class
            // popped would be the start and every class would count as a cycle.
            for (const auto& b : start->BaseClasses()->Items()) stack.emplace_back(b);
            while (!stack.empty()) {
                const auto c = stack.back();
                stack.pop_back();
                if (c.get() == start.get()) return true;
                // A base reached by two paths is expanded once. Without this, a cycle that does
                // not contain the start would keep the walk going for ever.
                if (!seen.insert(c.get()).second) continue;
                for (const auto& b : c->BaseClasses()->Items()) stack.emplace_back(b);
            }
        }
        return false;
    }

    // A search for a part of the text lets a test leave out the scratch folder's path, which
    // differs between runs, and begin at the position, as in ":3:3:".
    bool Warned(const std::string& part) const {
        for (const auto& w : sink_.warnings)
            if (w.find(part) != std::string::npos) return true;
        return false;
    }

    com::Ptr<Parser> parser_ = com::MakePtr<Parser>();
    RecordingSink sink_;
};

// XML Schema's schema for schemas in small: the abstract type "group" shares its name with
// a global element of another type (itself derived from "group" through "realGroup"). The
// interface of the type must be filled from the type, not from the element's type, or the
// two interfaces derive from each other.
TEST_F(SchemaShapes, ATypeSharingItsNameWithAnElementKeepsItsOwnInterface) {
    // The types derive in the order annotated, group, realGroup, namedGroup, and the element group
    // has the type namedGroup. An Igroup filled from the element would get IrealGroup as its base,
    // while IrealGroup has Igroup as its own: that closes the loop.
    const std::string path = WriteTemp("shared_name.xsd", Schema(R"(
  <xs:complexType name="annotated"><xs:sequence><xs:element name="note" type="xs:string" minOccurs="0"/></xs:sequence>
    <xs:attribute name="id" type="xs:ID"/></xs:complexType>
  <xs:complexType name="group" abstract="true"><xs:complexContent><xs:extension base="annotated">
    <xs:sequence><xs:element name="item" type="xs:string" minOccurs="0" maxOccurs="unbounded"/></xs:sequence>
    <xs:attribute name="name" type="xs:NCName"/></xs:extension></xs:complexContent></xs:complexType>
  <xs:complexType name="realGroup"><xs:complexContent><xs:restriction base="group">
    <xs:sequence><xs:element name="note" type="xs:string" minOccurs="0"/>
      <xs:element name="item" type="xs:string" minOccurs="0" maxOccurs="1"/></xs:sequence>
    <xs:attribute name="name" type="xs:NCName"/></xs:restriction></xs:complexContent></xs:complexType>
  <xs:complexType name="namedGroup"><xs:complexContent><xs:restriction base="realGroup">
    <xs:sequence><xs:element name="note" type="xs:string" minOccurs="0"/>
      <xs:element name="item" type="xs:string" minOccurs="0"/></xs:sequence>
    <xs:attribute name="name" type="xs:NCName" use="required"/></xs:restriction></xs:complexContent></xs:complexType>
  <xs:element name="group" type="namedGroup"/>
  <xs:element name="realGroup" type="realGroup"/>)"));
    for (const LanguageType language : kLanguages) {
        SCOPED_TRACE(LanguageName(language));
        const auto model = Read(path, language);
        EXPECT_FALSE(HasBaseCycle(model));
        const auto igroup = ClassNamed(model, "Igroup");
        const auto irealGroup = ClassNamed(model, "IrealGroup");
        ASSERT_TRUE(igroup && irealGroup);
        // The two checks fix the direction of the link. A link that ran only from Igroup to
        // IrealGroup would be wrong too, yet would make no cycle for HasBaseCycle to find.
        EXPECT_TRUE(reader::HoldsClass(irealGroup->BaseClasses(), igroup.get()));
        EXPECT_FALSE(reader::HoldsClass(igroup->BaseClasses(), irealGroup.get()));
    }
}

TEST(BaseClassLinks, ACycleIsRefusedNamingItsClasses) {
    XSDGlobal reader;
    const auto ns = reader.Model()->Namespaces()->Add();
    ns->SetSchemaNamespace("urn:c");
    const auto a = reader.AllClasses().Add("A", "A", ns, false)->ClassDef();
    const auto b = reader.AllClasses().Add("B", "B", ns, false)->ClassDef();
    reader.AllClasses().Add("C", "C", ns, false)->ClassDef()->BaseClasses()->AddItem(a);
    // So far C derives from A and nothing else is linked, so a plain chain must pass before the
    // cycle is made.
    EXPECT_NO_THROW(reader.CheckBaseClassLinks());
    // A and B now derive from each other. C still leads into the cycle but is not on it, so the
    // message must name A and B and not C.
    a->BaseClasses()->AddItem(b);
    b->BaseClasses()->AddItem(a);
    try {
        reader.CheckBaseClassLinks();
        // Reached only when the call did not throw; without it an accepted cycle would let the
        // test pass, as the checks stand in the handler.
        ADD_FAILURE() << "a cycle was accepted";
    } catch (const com::ComError& e) {
        EXPECT_EQ(e.description(), "The class [urn:c:A] derives from itself through the class [urn:c:B]");
    }
}

// A group that reaches itself again through a local element whose anonymous type derives
// from a base: the local type's class is found by the type, so the read ends with one class
// for it, which holds itself.
TEST_F(SchemaShapes, AGroupReachingItselfThroughALocalTypeEnds) {
    // The element doc is what brings the group foo into use; each case below adds its own
    // definition of foo.
    const char* base =
        "<xs:complexType name='base'><xs:sequence><xs:element name='r1' type='xs:string'/></xs:sequence>"
        "</xs:complexType>\n"
        "<xs:element name='doc'><xs:complexType><xs:sequence><xs:group ref='foo'/></xs:sequence></xs:complexType>"
        "</xs:element>\n";
    // The occurs text lands inside the start tag, so it has to bring its own leading space. The
    // content becomes the extension's particle, here a reference back to foo.
    const auto local = [](const std::string& occurs, const std::string& content) {
        return "<xs:element name='x'" + occurs + "><xs:complexType><xs:complexContent><xs:extension base='base'>" +
               content + "</xs:extension></xs:complexContent></xs:complexType></xs:element>";
    };
    // In each case the recursion can be left out of a document, through minOccurs of 0 or another
    // alternative of the choice; a recursion that is required at every level could be met by no
    // finite document. The third case goes round through two groups, foo to bar and back.
    struct Case {
        const char* name;
        std::string groups;
    } cases[] = {
        {"through_extension", "<xs:group name='foo'><xs:sequence><xs:element name='a' type='xs:string'/>" +
                                  local(" minOccurs='0'", "<xs:group ref='foo'/>") + "</xs:sequence></xs:group>"},
        {"through_repeated_choice",
         "<xs:group name='foo'><xs:sequence><xs:choice maxOccurs='unbounded'><xs:element name='a' type='xs:string'/>" +
             local("", "<xs:group ref='foo'/>") + "</xs:choice></xs:sequence></xs:group>"},
        {"through_two_groups",
         "<xs:group name='foo'><xs:sequence><xs:element name='a' type='xs:string'/><xs:group ref='bar'/>"
         "</xs:sequence></xs:group>\n<xs:group name='bar'><xs:sequence><xs:element name='b' type='xs:string'/>" +
             local(" minOccurs='0'", "<xs:group ref='foo'/>") + "</xs:sequence></xs:group>"},
    };
    for (const auto& c : cases) {
        const std::string path = WriteTemp(std::string(c.name) + ".xsd", Schema(base + c.groups));
        for (const LanguageType language : kLanguages) {
            SCOPED_TRACE(std::string(c.name) + " " + LanguageName(language));
            const auto model = Read(path, language);
            // An upper bound, not an exact count: a read that made a new class at each turn of the
            // recursion would run past it or not end at all.
            EXPECT_LT(model->Classes()->Count(), 12);
            const auto x = ClassNamed(model, "x");
            ASSERT_TRUE(x);
            // The local class reaches itself again through the group it holds.
            std::vector<com::Ptr<IDefClass>> stack{x};
            // This walk follows members and not base classes. The classes refer to each other in a
            // ring, so each is expanded once or the loop would not end.
            std::unordered_set<const IDefClass*> seen;
            bool reachesItself = false;
            while (!stack.empty() && !reachesItself) {
                const auto cls = stack.back();
                stack.pop_back();
                if (!seen.insert(cls.get()).second) continue;
                for (const auto& m : cls->Attributes()->Items()) {
                    // Members that are not of a class type give null in the cast and lead nowhere.
                    auto* ref = dynamic_cast<IAttributeClass*>(m.get());
                    if (!ref || !ref->ClassDefinition()) continue;
                    // The comparison is made when a member is followed, not when a class is
                    // popped, so x being the start of the walk does not itself count as reaching
                    // x.
                    if (ref->ClassDefinition().get() == x.get()) reachesItself = true;
                    stack.push_back(ref->ClassDefinition());
                }
            }
            EXPECT_TRUE(reachesItself);
        }
    }
}

// Every schema of the object model's own tests goes through the whole road.
TEST_F(SchemaShapes, TheObjectModelsFixturesReadInEveryLanguage) {
    // The path is relative, so the test has to run with parser/xsd as its working directory.
    const std::filesystem::path dir = "../../platform/xsd/tests/schemas";
    // Iterating over a folder that does not exist would throw; this ends the test with a plain
    // failure instead.
    ASSERT_TRUE(std::filesystem::is_directory(dir));
    int read = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".xsd") continue;
        for (const LanguageType language : kLanguages) {
            SCOPED_TRACE(entry.path().filename().string() + " " + LanguageName(language));
            // Only the absence of an exception is checked here, not the content of the models.
            EXPECT_NO_THROW(Read(entry.path().string(), language));
        }
        ++read;
    }
    // Without this count a folder that holds no .xsd file would pass with nothing read.
    EXPECT_GT(read, 0);
}

// A repeated choice whose only optional alternative is a wildcard may be empty: its member
// starts at zero, and the wildcard is no unexpected particle.
TEST_F(SchemaShapes, AWildcardCountsAsAnElementForOptionality) {
    const std::string path = WriteTemp("wildcard_choice.xsd", Schema(R"(
  <xs:element name="doc"><xs:complexType>
    <xs:choice maxOccurs="unbounded"><xs:element name="a" type="xs:string"/><xs:any namespace="##other" minOccurs="0"/></xs:choice>
  </xs:complexType></xs:element>
  <xs:element name="req"><xs:complexType><xs:sequence>
    <xs:choice><xs:element name="b" type="xs:string"/><xs:any namespace="##other"/></xs:choice>
    <xs:choice><xs:element name="c" type="xs:string" minOccurs="0"/><xs:any namespace="##other" minOccurs="0"/></xs:choice>
  </xs:sequence></xs:complexType></xs:element>)"));
    const auto model = Read(path, LanguageType_CPP, XsdStop::Pass2);
    // Read has emptied the sink, so this looks at the warnings of this one schema.
    EXPECT_FALSE(Warned("unexpected particle type"));
    const auto doc = ClassNamed(model, "doc");
    ASSERT_TRUE(doc);
    // The repeated choice as a whole becomes one collection member of doc.
    ASSERT_EQ(doc->Attributes()->Count(), 1);
    const auto group = doc->Attributes()->Item(1);
    EXPECT_EQ(group->Cardinality(), Cardinality_COLLECTION);
    // The choice has the default minOccurs of 1 and the element a is required, so the 0 can come
    // only from the wildcard's own minOccurs of 0.
    EXPECT_EQ(group->MinOccurs().str(), "0");
    // A choice between a required element and a required wildcard stays required; one whose
    // alternatives are all optional does not.
    const auto req = ClassNamed(model, "req");
    ASSERT_TRUE(req);
    ASSERT_EQ(req->Attributes()->Count(), 2);
    EXPECT_EQ(req->Attributes()->Item(1)->MinOccurs().str(), "1");
    EXPECT_EQ(req->Attributes()->Item(2)->MinOccurs().str(), "0");
}

// A restriction that restates an attribute use (required, fixed, prohibited, a narrower
// type) gives it to its class, to the classes derived from it and to elements of its type;
// the base keeps its own.
TEST_F(SchemaShapes, ARestrictionsAttributeUsesReachEveryClassMadeFromIt) {
    // Amount declares four optional attributes and StrictAmount restates each in a different way:
    // currencyID required, old prohibited, unit fixed and scale of a narrower type. PriceAmount
    // extends StrictAmount and adds nothing, so whatever it shows was handed down.
    const std::string path = WriteTemp("restricted_uses.xsd", Schema(R"(
  <xs:complexType name="Amount"><xs:simpleContent><xs:extension base="xs:decimal">
    <xs:attribute name="currencyID" type="xs:string"/><xs:attribute name="old" type="xs:string"/>
    <xs:attribute name="unit" type="xs:string"/><xs:attribute name="scale" type="xs:integer"/>
  </xs:extension></xs:simpleContent></xs:complexType>
  <xs:simpleType name="SmallScale"><xs:restriction base="xs:integer"><xs:maxInclusive value="9"/></xs:restriction></xs:simpleType>
  <xs:complexType name="StrictAmount"><xs:simpleContent><xs:restriction base="Amount">
    <xs:attribute name="currencyID" type="xs:string" use="required"/><xs:attribute name="old" use="prohibited"/>
    <xs:attribute name="unit" type="xs:string" fixed="kg"/><xs:attribute name="scale" type="SmallScale"/>
  </xs:restriction></xs:simpleContent></xs:complexType>
  <xs:complexType name="PriceAmount"><xs:simpleContent><xs:extension base="StrictAmount"/></xs:simpleContent></xs:complexType>
  <xs:complexType name="Loose"><xs:simpleContent><xs:restriction base="Amount">
    <xs:attribute name="currencyID" type="xs:string" use="required"/></xs:restriction></xs:simpleContent></xs:complexType>
  <xs:element name="total" type="StrictAmount"/>
  <xs:element name="loose" type="Loose"/>
  <xs:element name="doc"><xs:complexType><xs:sequence>
    <xs:element name="a" type="Amount"/><xs:element name="p" type="PriceAmount"/>
  </xs:sequence></xs:complexType></xs:element>)"));
    for (const LanguageType language : kLanguages) {
        SCOPED_TRACE(LanguageName(language));
        const auto model = Read(path, language);
        // The restriction itself, an extension of it and an element of its type must all carry the
        // restated uses among their own attributes.
        for (const char* name : {"StrictAmount", "PriceAmount", "total"}) {
            SCOPED_TRACE(name);
            const auto cls = ClassNamed(model, name);
            ASSERT_TRUE(cls);
            const auto currency = Member(cls, "currencyID");
            ASSERT_TRUE(currency);
            EXPECT_EQ(currency->Cardinality(), Cardinality_MANDATORY);
            EXPECT_EQ(currency->MinOccurs().str(), "1");
            // A prohibited attribute is kept as a member with a flag, not dropped, so its presence
            // is checked before the flag.
            ASSERT_TRUE(Member(cls, "old"));
            EXPECT_TRUE(Member(cls, "old")->Prohibited());
            auto* unit = dynamic_cast<IAttributePrimitive*>(Member(cls, "unit").get());
            ASSERT_TRUE(unit);
            // A fixed value is held as the default value of a member that is read-only.
            EXPECT_EQ(unit->DefaultValue().str(), "kg");
            EXPECT_TRUE(unit->ReadOnly());
            auto* scale = dynamic_cast<IAttributePrimitive*>(Member(cls, "scale").get());
            ASSERT_TRUE(scale);
            // The 9 is the maxInclusive of SmallScale; Amount's own scale is a plain xs:integer.
            EXPECT_EQ(scale->MaxInclusive().str(), "9");
        }
        const auto amount = ClassNamed(model, "Amount");
        ASSERT_TRUE(amount && Member(amount, "currencyID") && Member(amount, "old"));
        // These would fail if the restriction wrote its uses into attribute objects shared with
        // the base.
        EXPECT_EQ(Member(amount, "currencyID")->Cardinality(), Cardinality_OPTIONAL);
        EXPECT_FALSE(Member(amount, "old")->Prohibited());
        // A restricted type no other derives from, through its element.
        const auto loose = ClassNamed(model, "loose");
        // Names are compared exactly, so this is the class of the element loose and not that of
        // the type Loose.
        ASSERT_TRUE(loose && Member(loose, "currencyID"));
        EXPECT_EQ(Member(loose, "currencyID")->Cardinality(), Cardinality_MANDATORY);
    }
}

// An import's schemaLocation is a hint: one that cannot be read is reported and skipped;
// a component of its namespace that is then used is refused, named with file and line.
TEST_F(SchemaShapes, AnImportThatCannotBeReadIsAWarningUntilItsNamespaceIsUsed) {
    // The wildcard names urn:remote but refers to no component of it, so both imports stay unused
    // and the read must succeed.
    const std::string hints = WriteTemp("import_hints.xsd", Schema(R"(
  <xs:import namespace="urn:remote" schemaLocation="http://example.invalid/remote.xsd"/>
  <xs:import namespace="urn:missing" schemaLocation="no_such_file.xsd"/>
  <xs:element name="doc"><xs:complexType><xs:sequence>
    <xs:any namespace="urn:remote" processContents="lax" minOccurs="0"/></xs:sequence></xs:complexType></xs:element>)"));
    const auto model = Read(hints);
    EXPECT_TRUE(ClassNamed(model, "doc"));
    EXPECT_TRUE(Warned(":3:3: the schema location \"http://example.invalid/remote.xsd\" of the import of the "
                       "namespace \"urn:remote\" is not a local file and no XML catalog maps it"));
    EXPECT_TRUE(Warned(":4:3: the schema location \"no_such_file.xsd\" of the import of the namespace "
                       "\"urn:missing\" cannot be found"));

    const std::string used = WriteTemp("import_hint_used.xsd", Schema(R"(
  <xs:import namespace="urn:remote" schemaLocation="http://example.invalid/remote.xsd"/>
  <xs:element name="doc" xmlns:r="urn:remote" type="r:Thing"/>)"));
    try {
        Read(used);
        ADD_FAILURE() << "a type of a skipped import was accepted";
    } catch (const com::ComError& e) {
        EXPECT_THAT(e.description(), HasSubstr("import_hint_used.xsd:4:"));
        EXPECT_THAT(e.description(), HasSubstr("'{urn:remote}Thing' does not resolve"));
    }
}

// The same schema gives the same model: its target namespace once, whether the prefix for
// it comes before or after the targetNamespace attribute, and on every read.
TEST_F(SchemaShapes, TheTargetNamespaceIsHeldOnceOnEveryRead) {
    const std::string body = "<xs:element name='doc' type='xs:string'/>";
    // The heading is spelled out here instead of built by Schema, because the order of its
    // attributes is what the test varies.
    const std::string before = WriteTemp(
        "prefix_first.xsd", "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' xmlns:po='urn:po' "
                            "targetNamespace='urn:po'>" + body + "</xs:schema>");
    const std::string after = WriteTemp(
        "prefix_after.xsd", "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' targetNamespace='urn:po' "
                            "xmlns:po='urn:po'>" + body + "</xs:schema>");
    // Renders each namespace as URI, alias and class namespace with bars between them, a star
    // after the default one and a space at the end, so one string comparison covers number, order
    // and content.
    const auto entries = [&](const std::string& path) {
        const auto model = Read(path);
        std::string out;
        const auto namespaces = model->Namespaces();
        for (int32_t i = 1; i <= namespaces->Count(); ++i) {
            const auto ns = namespaces->Item(i);
            out += ns->SchemaNamespace().str() + "|" + ns->SchemaAlias().str() + "|" + ns->ClassNamespace().str() +
                   (ns.get() == namespaces->Default().get() ? "*" : "") + " ";
        }
        return out;
    };
    const std::string first = entries(before);
    // There are two entries. The first has no URI or alias and has the class namespace P, the
    // project name that Read passes; the second is the target namespace, marked as the default. A
    // second entry for urn:po would lengthen the string.
    EXPECT_EQ(first, "||P urn:po|po|po* ");
    // The same file again through the same parser: anything left over from the first read would
    // show here.
    EXPECT_EQ(entries(before), first);
    EXPECT_EQ(entries(after), first);
}

}  // namespace
}  // namespace bv::parser
