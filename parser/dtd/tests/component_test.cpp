// The DTDParser component: its progress events, its errors, the models of separate calls,
// how it is created, and what the model builder makes of attribute lists.
#include "parser/dtd/dtd_component.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/com/class_registry.h"
#include "platform/com/com_error.h"
#include "platform/com/hresult.h"
#include "platform/os/testing/temp_dir.h"
#include "schema/model/attribute_col.h"
#include "schema/model/def_class.h"
#include "schema/model/def_class_col.h"
#include "schema/model/def_enum.h"
#include "schema/model/def_enum_col.h"
#include "schema/model/namespace_col.h"

namespace bv::dtd {
namespace {

using com::Ptr;
using namespace bv::schema;

// Keeps events and warnings in order of arrival, so a test can compare whole sequences and not
// just totals.
class Recorder : public DTDParserEvents {
public:
    std::vector<int32_t> events;
    std::vector<std::string> warnings;
    void UpdateProgress(int32_t Progress) override { events.push_back(Progress); }
    void Warning(const std::string& text) override { warnings.push_back(text); }
};

class DTDParserTest : public ::testing::Test {
protected:
    DTDParserTest() { parser->Events.Attach(&recorder); }
    // `recorder` is declared last and so destroyed before `parser`. Detaching in the destructor
    // body, ahead of the members, keeps the parser from holding the address of a dead sink.
    ~DTDParserTest() override { parser->Events.Detach(&recorder); }

    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = dir.File(name);
        // Binary mode keeps each "\n" a single byte on every platform. The temporary stream closes
        // at the end of this statement, so the file is complete before its path is used; writing
        // the same name again replaces the content.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    Ptr<ISchema> Parse(const std::string& text) { return parser->Parse(Write("t.dtd", text), "Proj"); }
    // Runs a parse that must throw and hands the error back for inspection. Without a throw it
    // records a failure and returns an error numbered 0, so the caller's check for E_FAIL fails
    // too, while the test itself runs on.
    com::ComError ParseError(const std::string& path) {
        try {
            parser->Parse(path, "Proj");
        } catch (const com::ComError& e) {
            return e;
        }
        ADD_FAILURE() << "no error for " << path;
        return com::ComError(0, "", "");
    }

    os::testing::TempDir dir{"bv_dtd_component_"};
    Ptr<CDTDParser> parser = com::MakePtr<CDTDParser>();
    Recorder recorder;
};

// Declares e0 to e(n-1), one per line, with distinct names so that no element is declared twice.
std::string Elements(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "<!ELEMENT e" + std::to_string(i) + " EMPTY>\n";
    return text;
}

TEST_F(DTDParserTest, ProgressEventsFollowTheStagesAndNeverFall) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<int32_t> events;
    };
    std::string comments;  // 960 markup items, then one element
    for (int i = 0; i < 960; ++i) comments += "<!-- c -->\n";
    comments += Elements(1);
    // In these cases the span from 60 to 100 is shared among the elements: four give steps of 10,
    // one gives a single step of 40. The 960 comments add the steps of 6 up to 48, before the 50,
    // 60, 100 that one element gives by itself.
    const std::vector<Case> cases = {
        {"one element", Elements(1), {0, 50, 60, 100}},
        {"four elements", Elements(4), {0, 50, 57, 60, 70, 80, 90, 100}},
        {"960 markup items", comments, {0, 6, 12, 18, 24, 30, 36, 42, 48, 50, 60, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One recorder serves all the cases, so what the previous parse left must go before an
        // exact comparison.
        recorder.events.clear();
        Parse(c.text);
        EXPECT_EQ(recorder.events, c.events);
    }
    // A larger DTD: still 0 first, 100 last, never falling.
    recorder.events.clear();
    Parse(Elements(300));
    ASSERT_FALSE(recorder.events.empty());
    EXPECT_EQ(recorder.events.front(), 0);
    EXPECT_EQ(recorder.events.back(), 100);
    // Equal neighbours pass: a repeated value is allowed here, a smaller one is not.
    for (std::size_t i = 1; i < recorder.events.size(); ++i) EXPECT_LE(recorder.events[i - 1], recorder.events[i]);
}

TEST_F(DTDParserTest, ADtdThatDeclaresNoElementIsAnError) {
    // Also when its modules could not be had: an empty model would pass for success.
    for (const std::string& text : {std::string("<!-- nothing -->\n"), std::string("<!ATTLIST a x CDATA #IMPLIED>"),
                                   std::string("<!ENTITY % m PUBLIC '-//Nobody//DTD None//EN' 'http://example.invalid/m.dtd'>%m;")}) {
        const std::string path = Write("none.dtd", text);
        const com::ComError e = ParseError(path);
        EXPECT_EQ(e.number(), com::E_FAIL) << text;
        // `rfind` with position 0 can match at the start alone, so this is a prefix test; further
        // text may follow the path.
        EXPECT_EQ(e.description().rfind("The DTD declares no element: '" + path + "'", 0), 0u) << e.description();
    }
}

TEST_F(DTDParserTest, OneElementGivesTheDefaultNamespace) {
    const auto model = Parse("<!ELEMENT a EMPTY>\n");
    ASSERT_TRUE(model);
    EXPECT_EQ(model->Classes()->Count(), 1);
    ASSERT_EQ(model->Namespaces()->Count(), 1);
    // Collections count from 1, and the pointers are compared: the default must be the very object
    // in the list, not an equal one.
    EXPECT_EQ(model->Namespaces()->Default().get(), model->Namespaces()->Item(1).get());
    EXPECT_EQ(model->Namespaces()->Default()->ClassNamespace().str(), "Proj");
}

TEST_F(DTDParserTest, FaultsAreReportedWithTheirTexts) {
    const std::string syntax = Write("bad.dtd", "<!ELEMENT a EMPTY>\n<!-- fine -->\n<!ELEMENT b (x|)>\n");
    com::ComError e = ParseError(syntax);
    EXPECT_EQ(e.number(), com::E_FAIL);
    EXPECT_EQ(e.source(), "BVDTDLib5.DTDParser.1");
    EXPECT_EQ(e.description().rfind("DTD Parser Error: \n", 0), 0u) << e.description();
    // The expected text stops after "Column: ", which leaves the column number itself open.
    EXPECT_NE(e.description().find("\nIn file: " + syntax + "\nLine: 3, Column: "), std::string::npos)
        << e.description();

    const std::string missing = dir.File("no_such.dtd");
    e = ParseError(missing);
    EXPECT_EQ(e.number(), com::E_FAIL);
    EXPECT_EQ(e.source(), "BVDTDLib5.DTDParser.1");
    // A file that cannot be opened gives this whole text, without the "DTD Parser Error" heading
    // and position of a syntax fault.
    EXPECT_EQ(e.description(), "Failed to open file: '" + missing + "'");
}

TEST_F(DTDParserTest, AnUndeclaredElementIsReadWithAnyContentAndAWarning) {
    // 'c' is named on all three lines but declared on none, so a warning per reference would give
    // three, and one naming 'b' or 'd' would show the wrong reference was kept.
    const std::string path = Write("undeclared.dtd", "<!ELEMENT a (b, c)>\n<!ELEMENT b (#PCDATA|c)*>\n<!ELEMENT d (c)>");
    const auto model = parser->Parse(path, "Proj");
    ASSERT_TRUE(model);
    const Ptr<IDefClass> c = model->Classes()->FindItem("c", "");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->IsElement(), VARIANT_TRUE);
    EXPECT_EQ(c->AllowText(), VARIANT_TRUE);
    EXPECT_EQ(c->AllowAnyAttribute(), VARIANT_TRUE);
    // One warning, naming the first element that refers to it, its file and line.
    ASSERT_EQ(recorder.warnings.size(), 1u);
    EXPECT_EQ(recorder.warnings[0], "Element 'c' is not declared; it is read as an element of any content. Named in "
                                    "the content of 'a' in " + path + ", line 1");
}

TEST_F(DTDParserTest, TwoCallsOnOneObjectGiveTwoIndependentModels) {
    const std::string path = Write("a.dtd", "<!ELEMENT a (b)>\n<!ELEMENT b EMPTY>\n");
    const auto first = parser->Parse(path, "One");
    const auto second = parser->Parse(path, "Two");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    // Two declared elements give three classes because the parenthesised content of 'a' adds a
    // group class of its own.
    EXPECT_EQ(first->Classes()->Count(), 3);
    EXPECT_EQ(second->Classes()->Count(), 3);
    EXPECT_NE(first->Classes()->Item(1).get(), second->Classes()->Item(1).get());
    // Changes the first model to show that the second has its own collection as well as its own
    // class objects.
    first->Classes()->Remove(1);
    EXPECT_EQ(second->Classes()->Count(), 3);
    EXPECT_EQ(first->Namespaces()->Default()->ClassNamespace().str(), "One");
    EXPECT_EQ(second->Namespaces()->Default()->ClassNamespace().str(), "Two");
}

TEST_F(DTDParserTest, CreatedByProgIdAndParsedLateBound) {
    // Registration has to come before `CreateObject`, which looks the class up by its ProgID.
    RegisterDTDParserClasses();
    const std::string path = Write("a.dtd", "<!ELEMENT a EMPTY>\n");
    for (const char* progId : {"BVDTDLib5.DTDParser", "BVDTDLib5.DTDParser.1"}) {
        SCOPED_TRACE(progId);
        com::Variant object(com::CreateObject(progId));
        ASSERT_NE(dynamic_cast<CDTDParser*>(object.objVal().get()), nullptr);
        com::Variant args[] = {com::Variant(path), com::Variant("P")};
        // Arguments go in declaration order, path and then project name. `schema` below is a plain
        // pointer into the object that `model` holds, so `model` must outlive it.
        const com::Variant model = com::CallMethod(object, "Parse", args);
        auto* schema = dynamic_cast<ISchema*>(model.objVal().get());
        ASSERT_NE(schema, nullptr);
        EXPECT_EQ(schema->Classes()->Count(), 1);
    }
}

TEST_F(DTDParserTest, FixedAttributeIsReadOnlyAsAModelTrue) {
    const auto model = Parse("<!ELEMENT a EMPTY>\n<!ATTLIST a f CDATA #FIXED 'v' g CDATA #IMPLIED>\n");
    const auto attributes = model->Classes()->Item(1)->Attributes();
    ASSERT_EQ(attributes->Count(), 2);
    const auto f = com::ptr_cast<IAttributePrimitive>(attributes->Item(1));
    const auto g = com::ptr_cast<IAttributePrimitive>(attributes->Item(2));
    ASSERT_TRUE(f && g);
    // VARIANT_TRUE is -1, so a property that returned a C++ `true` converted to 1 would fail here.
    EXPECT_EQ(f->ReadOnly(), VARIANT_TRUE);
    EXPECT_EQ(f->DefaultValue().str(), "v");
    EXPECT_EQ(g->ReadOnly(), VARIANT_FALSE);
}

// Enumerations named after one attribute: the name, AA .. ZZ, then decimal numbers.
TEST_F(DTDParserTest, UniqueEnumerationNamesGoOnPastZZ) {
    std::string text;
    // One bare name, 676 letter pairs and two numbers: 679 enumerations, enough to cross both
    // changes of naming.
    const int n = 26 * 26 + 3;
    for (int i = 0; i < n; ++i) {
        const std::string e = "e" + std::to_string(10000 + i);  // name order is creation order
        // Each list has a value of its own (v0, v1, ...), since a repeated value set would reuse
        // an enumeration and lower the count.
        text += "<!ELEMENT " + e + " EMPTY>\n<!ATTLIST " + e + " k (v" + std::to_string(i) + ") #IMPLIED>\n";
    }
    const auto model = Parse(text);
    const auto enums = model->GlobalEnumerations();
    ASSERT_EQ(enums->Count(), n);
    struct Case {
        int32_t index;
        const char* name;
    };
    // From index 2 on, the suffix stands for index - 2. Index 28 gives 26 = 1*26 + 0, "BA"; 677
    // gives 675 = 25*26 + 25, "ZZ"; 678 gives 676, the first written as a number.
    for (const Case c : {Case{1, "k"}, Case{2, "kAA"}, Case{3, "kAB"}, Case{28, "kBA"}, Case{677, "kZZ"},
                         Case{678, "k676"}, Case{679, "k677"}})
        EXPECT_EQ(enums->Item(c.index)->Name().str(), c.name) << c.index;
}

TEST_F(DTDParserTest, AnAttributeListNamingADeclaredValueSetReusesItsEnumeration) {
    // `q` has p's values in another order and `r` a subset of them, so both share p's enumeration.
    // `s` on 'a' brings the new value z and gets its own. `s` on 'b' brings w, fits neither, and
    // finds the name "s" taken, hence "sAA".
    const auto model = Parse(
        "<!ELEMENT a EMPTY>\n<!ATTLIST a p (x|y) #IMPLIED q (y|x) #IMPLIED r (x) #IMPLIED s (x|z) #IMPLIED>\n"
        "<!ELEMENT b EMPTY>\n<!ATTLIST b s (z|w) #IMPLIED>\n");
    const auto enums = model->GlobalEnumerations();
    ASSERT_EQ(enums->Count(), 3);
    EXPECT_EQ(enums->Item(1)->Name().str(), "p");
    EXPECT_EQ(enums->Item(2)->Name().str(), "s");
    EXPECT_EQ(enums->Item(3)->Name().str(), "sAA");
    const auto attributes = model->Classes()->Item(1)->Attributes();
    const auto enumOf = [&](int32_t i) { return com::ptr_cast<IAttributeEnum>(attributes->Item(i))->EnumDefinition(); };
    EXPECT_EQ(enumOf(1).get(), enums->Item(1).get());
    EXPECT_EQ(enumOf(2).get(), enums->Item(1).get());
    EXPECT_EQ(enumOf(3).get(), enums->Item(1).get());
    EXPECT_EQ(enumOf(4).get(), enums->Item(2).get());
}

// Groups nested as deep as the grammar takes them: one group class per level, each named
// after its owner, and the innermost holding the element.
TEST_F(DTDParserTest, DeeplyNestedGroupsGiveOneGroupClassPerLevel) {
    const int depth = 1000;
    const auto model = Parse("<!ELEMENT a " + std::string(depth, '(') + "b" + std::string(depth, ')') +
                             ">\n<!ELEMENT b EMPTY>\n");
    const auto classes = model->Classes();
    ASSERT_EQ(classes->Count(), 2 + depth);
    std::string name = "a";
    for (int level = 1; level <= depth; ++level) {
        name += "_Group";
        // Items 1 and 2 are the elements 'a' and 'b', so level 1 is item 3, "a_Group", and level 2
        // is item 4, "a_Group_Group".
        const auto g = classes->Item(2 + level);
        ASSERT_EQ(g->Name().str(), name) << level;
        // Each group holds one member: the next group inward or, at the last level, the element
        // 'b'.
        ASSERT_EQ(g->Attributes()->Count(), 1) << level;
    }
    EXPECT_EQ(classes->Item(2 + depth)->Attributes()->Item(1)->Name().str(), "b");
}

}  // namespace
}  // namespace bv::dtd
