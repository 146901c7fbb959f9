// The DTD front end: the model the DTD reader builds (golden dumps of small DTDs), the
// folding of text-only classes, the element filter, progress, log and cancellation, and
// real DTDs read whole. Set BV_UPDATE_GOLDEN=1 to write the dumps afresh.
#include <gtest/gtest.h>
#include <zlib.h>

#include "parser/xsd/tests/test_files.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "parser/xsd/dtd_global.h"
#include "parser/xsd/model_dump.h"
#include "parser/xsd/parser.h"
#include "parser/xsd/tests/recording_sink.h"
#include "platform/com/com_error.h"
#include "platform/com/hresult.h"
#include "schema/model/def_class.h"
#include "schema/model/def_class_col.h"
#include "schema/model/namespace_col.h"

namespace bv::parser {
namespace {

using com::Ptr;
using testing::RecordingSink;
using namespace bv::schema;
using testing::ReadFile;
using testing::WriteTemp;

// Compares a dump with its golden file. In update mode the dump is written first and then read
// back, so the comparison only proves that the file was written.
void ExpectGolden(const std::string& dump, const std::string& golden) {
    // Setting the variable to any value, "0" included, switches updating on. The temporary stream
    // closes at the end of this statement, before ReadFile opens the same path.
    if (std::getenv("BV_UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << dump;
    const std::string expected = ReadFile(golden);
    // An empty golden file fails by itself, even if the dump is empty as well.
    EXPECT_FALSE(expected.empty()) << golden;
    EXPECT_TRUE(dump == expected) << golden << " differs; BV_UPDATE_GOLDEN=1 rewrites it\n" << dump;
}

// The same for a large dump kept compressed (gzip).
void ExpectGzipGolden(const std::string& dump, const std::string& golden) {
    if (std::getenv("BV_UPDATE_GOLDEN")) {
        gzFile out = gzopen(golden.c_str(), "wb9");
        // A failed ASSERT leaves only this helper; the calling test runs on with the failure
        // recorded.
        ASSERT_NE(out, nullptr) << golden;
        gzwrite(out, dump.data(), static_cast<unsigned>(dump.size()));
        gzclose(out);
    }
    gzFile in = gzopen(golden.c_str(), "rb");
    ASSERT_NE(in, nullptr) << golden;
    std::string expected;
    char buffer[65536];
    // gzread returns 0 at the end and -1 on an error, and both end the loop. A damaged file
    // therefore yields a short text that fails the comparison below.
    int n;
    while ((n = gzread(in, buffer, sizeof buffer)) > 0) expected.append(buffer, static_cast<std::size_t>(n));
    gzclose(in);
    EXPECT_TRUE(dump == expected) << golden << " differs; BV_UPDATE_GOLDEN=1 rewrites it";
}

// One DTD given inline. The name is also the stem of the temporary file and of the golden file, so
// names must be unique within a test and a renamed case needs its golden file renamed too.
struct SmallDtd {
    const char* name;
    const char* text;
};

// What the reader makes of each construct, as ParseDTDSimple returns it.
TEST(DtdReadGolden, SmallDtdsGiveTheirDumps) {
    // Some cases work by contrast. In "enumerations", p and q list the same values in a different
    // order, while s is declared on both a and b with different values. In "attlist_only", b and c
    // have attributes but no element declaration. In "nested_groups", b and c each occur in more
    // than one group of the same content model.
    const SmallDtd cases[] = {
        {"sequence", "<!ELEMENT a (b, c?)>\n<!ELEMENT b EMPTY>\n<!ELEMENT c EMPTY>\n"},
        {"starred_choice", "<!ELEMENT a (b | c)*>\n<!ELEMENT b EMPTY>\n<!ELEMENT c EMPTY>\n"},
        {"mixed_names", "<!ELEMENT a (#PCDATA | b)*>\n<!ELEMENT b EMPTY>\n"},
        {"pcdata_alone", "<!ELEMENT a (#PCDATA)>\n"},
        {"nested_groups", "<!ELEMENT a ((b | c)+, (c, b)?, b*)>\n<!ELEMENT b EMPTY>\n<!ELEMENT c EMPTY>\n"},
        {"any_and_empty", "<!ELEMENT a ANY>\n<!ELEMENT b EMPTY>\n"},
        {"enumerations",
         "<!ELEMENT a EMPTY>\n<!ATTLIST a p (x|y) #IMPLIED q (y|x) 'y' r (x) #IMPLIED s (x|z) #IMPLIED>\n"
         "<!ELEMENT b EMPTY>\n<!ATTLIST b s (z|w) #REQUIRED n NOTATION (gif) #IMPLIED>\n"},
        {"defaults",
         "<!ELEMENT a EMPTY>\n<!ATTLIST a f CDATA #FIXED 'v' r ID #REQUIRED i NMTOKENS #IMPLIED d CDATA 'dv'>\n"},
        {"attribute_order", "<!ELEMENT a (b)>\n<!ATTLIST a zeta CDATA #IMPLIED Beta CDATA #IMPLIED alpha CDATA #IMPLIED>\n"
                            "<!ELEMENT b EMPTY>\n"},
        {"attlist_only", "<!ELEMENT a (b)>\n<!ATTLIST b x CDATA #IMPLIED>\n<!ATTLIST c y CDATA #IMPLIED>\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto parser = com::MakePtr<Parser>();
        Ptr<ISchema> model;
        try {
            model = parser->ParseDTDSimple(WriteTemp(std::string(c.name) + ".dtd", c.text), "Proj");
        } catch (const com::ComError& e) {
            ADD_FAILURE() << e.description();
            // Without a model there is nothing to dump; going on lets the remaining cases still
            // report.
            continue;
        }
        ExpectGolden(DumpModel(model), std::string("tests/golden/dtd/") + c.name + ".read.txt");
    }
}

// Text-only classes become string members (elements) or text of their users (groups).
TEST(DtdReadGolden, FoldingGivesItsDumps) {
    const SmallDtd cases[] = {
        // b becomes a string member of a's group and leaves the model; c keeps its class.
        {"fold_text_element",
         "<!ELEMENT a (b, c)>\n<!ELEMENT b (#PCDATA)>\n<!ELEMENT c (#PCDATA)>\n<!ATTLIST c x CDATA #IMPLIED>\n"},
        // a's group holds only text: a allows text instead; the group leaves the model.
        {"fold_text_group", "<!ELEMENT a (#PCDATA)>\n<!ATTLIST a id ID #IMPLIED>\n<!ELEMENT b (#PCDATA | a)*>\n"},
        // A root that holds only text and that nothing uses stays.
        {"fold_text_root", "<!ELEMENT root (#PCDATA)>\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reader is called directly because the stop after folding is passed in its
        // DtdReadOptions. The dump thus shows the model before the later steps, such as name
        // mapping and sorting, have changed it.
        DTDGlobal reader;
        const auto model = reader.ParseDTD(WriteTemp(std::string(c.name) + ".dtd", c.text), "Proj", "",
                                           LanguageType_CPP, "", false, nullptr, ColMappingType_Original,
                                           DtdReadOptions{DtdStop::Fold});
        ExpectGolden(DumpModel(model), std::string("tests/golden/dtd/") + c.name + ".fold.txt");
    }
}

TEST(DtdFrontEnd, EmptyAndSyntaxErrorsReachTheCallerUnwrapped) {
    // One Parser serves all four runs, so this also shows that a failed parse leaves it able to
    // run the next one.
    auto parser = com::MakePtr<Parser>();
    // A DTD whose modules cannot be had declares nothing: an error, not an empty model.
    const std::string empty = WriteTemp("nothing.dtd", "<!ENTITY % m SYSTEM 'http://example.invalid/m.mod'>%m;\n");
    // The content model of b breaks off after the comma, where another name or group has to
    // follow.
    const std::string syntax = WriteTemp("syntax.dtd", "<!ELEMENT a EMPTY>\n\n<!ELEMENT b (a,>\n");
    struct Case {
        std::string path;
        std::string start;
    };
    // Each file goes through both entry points, which must report the same number, source and
    // text.
    for (const Case& c : {Case{empty, "The DTD declares no element: '" + empty + "'"}, Case{syntax, "DTD Parser Error: \n"}}) {
        for (bool simple : {true, false}) {
            SCOPED_TRACE(c.path + (simple ? " simple" : " whole"));
            try {
                if (simple) parser->ParseDTDSimple(c.path, "P");
                else parser->ParseDTD(c.path, "P", "", LanguageType_CPP, "", false, nullptr, ColMappingType_Original);
                ADD_FAILURE() << "no error";
            } catch (const com::ComError& e) {
                EXPECT_EQ(e.number(), com::E_FAIL);
                EXPECT_EQ(e.source(), "BVDTDLib5.DTDParser.1");
                // rfind with position 0 can match only at the beginning, so this tests for a
                // prefix. Whatever detail follows the start of the message is left open.
                EXPECT_EQ(e.description().rfind(c.start, 0), 0u) << e.description();
            }
        }
    }
}

// A key is the namespace URI, one backslash and the class name. Backslashes inside either part are
// doubled, so the single one that separates them stays recognisable.
TEST(DtdFrontEnd, FilterKeysDoubleBackslashesAndTakeGivenKeysAsTheyAre) {
    auto model = com::MakePtr<CSchema>();
    const auto ns = model->Namespaces()->Add();
    // In memory this is urn:a\b with one backslash; the C++ literal doubles it once more.
    ns->SetSchemaNamespace(std::string("urn:a\\b"));
    const auto add = [&](const std::string& name, bool element) {
        const auto cls = model->Classes()->Add();
        cls->SetName(name);
        cls->SetNamespace(ns);
        cls->SetIsElement(element ? VARIANT_TRUE : VARIANT_FALSE);
    };
    add("x\\y", true);
    // Not an element, so no key may appear for it below.
    add("g", false);
    add("z", true);
    ElementFilter filter = DTDGlobal::BuildFilter(model, nullptr);
    // Without the C++ escaping, the first key reads urn:a\\b\x\\y: the backslash of the URI and
    // that of the name are doubled, the separator is not.
    EXPECT_EQ(filter.Keys(), (std::vector<std::string>{"urn:a\\\\b\\x\\\\y", "urn:a\\\\b\\z"}));
    // An empty collection acts like a null one: both elements of the model get a key.
    filter = DTDGlobal::BuildFilter(model, com::MakePtr<com::VbCollection>());
    EXPECT_EQ(filter.Keys().size(), 2u);
    auto given = com::MakePtr<com::VbCollection>();
    // This is the key \a\b. It must come back unchanged, neither doubled again nor matched against
    // the classes of the model, which has no such element.
    given->Add(com::Variant("\\a\\b"));
    filter = DTDGlobal::BuildFilter(model, given);
    EXPECT_EQ(filter.Keys(), (std::vector<std::string>{"\\a\\b"}));
}

// The filter keeps what the given elements reach; the rest goes.
TEST(DtdFrontEnd, GivenElementsAreTheRootsOfTheCompaction) {
    // a refers to b, and nothing refers to c. With a as the only root, b survives because it is
    // reached and c is dropped.
    const std::string dtd = WriteTemp("roots.dtd",
                                      "<!ELEMENT a (b)>\n<!ATTLIST a k CDATA #IMPLIED>\n<!ELEMENT b EMPTY>\n"
                                      "<!ATTLIST b k CDATA #IMPLIED>\n<!ELEMENT c EMPTY>\n<!ATTLIST c k CDATA #IMPLIED>\n");
    auto filter = com::MakePtr<com::VbCollection>();
    // The key for a in the empty namespace: nothing before the separator, then the name.
    filter->Add(com::Variant("\\a"));
    auto parser = com::MakePtr<Parser>();
    const auto model = parser->ParseDTD(dtd, "P", "", LanguageType_CPP, "", false, filter, ColMappingType_Original);
    std::vector<std::string> names;
    for (int32_t i = 1; i <= model->Classes()->Count(); ++i) names.push_back(model->Classes()->Item(i)->Name().str());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
}

// An element that may hold itself, and two that hold each other: valid recursion, read whole.
TEST(DtdFrontEnd, RecursiveContentModelsAreReadWhole) {
    // list and item form a cycle of two and self a cycle of one. A walk that did not remember the
    // classes it had been to would not come back from either.
    const std::string dtd = WriteTemp("recursive.dtd",
                                      "<!ELEMENT list (item*)>\n<!ELEMENT item (#PCDATA | list)*>\n"
                                      "<!ATTLIST item id ID #IMPLIED>\n<!ELEMENT self (self?)>\n"
                                      "<!ATTLIST self n CDATA #IMPLIED>\n");
    auto parser = com::MakePtr<Parser>();
    const auto model = parser->ParseDTD(dtd, "P", "", LanguageType_CPP, "", false, nullptr, ColMappingType_Original);
    std::vector<std::string> names;
    for (int32_t i = 1; i <= model->Classes()->Count(); ++i) names.push_back(model->Classes()->Item(i)->Name().str());
    // Only the presence of the three is tested, so other classes and their order are left open.
    EXPECT_NE(std::find(names.begin(), names.end(), "list"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "item"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "self"), names.end());
}

// A Parser with a recording sink attached and a clock that the test controls. Tests read what the
// sink gathered, and clear it when they need the events of one parse alone.
class DtdParserEventsTest : public ::testing::Test {
protected:
    DtdParserEventsTest() {
        parser->Events.Attach(&sink);
        // Each reading moves the clock on by 1000 ms, well over the throttle of 200, so no
        // progress report is held back. The lambda uses this fixture's clock, so the Parser must
        // not report after the fixture is gone.
        parser->Log().SetClock([this] { return clock += 1000; });  // every report is due
    }
    // The sink is declared after parser and so is destroyed first; detaching here keeps the event
    // source from holding a pointer to a dead sink.
    ~DtdParserEventsTest() override { parser->Events.Detach(&sink); }

    Ptr<ISchema> ParseDtd(const std::string& path, bool log = false) {
        return parser->ParseDTD(path, "P", "", LanguageType_CPP, "", log, nullptr, ColMappingType_Original);
    }
    bool Logged(const std::string& line) const {
        return std::find(sink.logs.begin(), sink.logs.end(), line + "\r\n") != sink.logs.end();
    }

    Ptr<Parser> parser = com::MakePtr<Parser>();
    RecordingSink sink;
    uint32_t clock = 0;
};

// Gives n elements of mixed content that all refer to x, then x itself, so every reference points
// forward. Each element has an attribute list too: n = 600 makes 601 elements and 1202
// declarations.
std::string ManyElements(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) {
        const std::string e = "e" + std::to_string(i);
        text += "<!ELEMENT " + e + " (#PCDATA | x)*>\n<!ATTLIST " + e + " k CDATA #IMPLIED>\n";
    }
    return text + "<!ELEMENT x EMPTY>\n<!ATTLIST x k CDATA #IMPLIED>\n";
}

TEST_F(DtdParserEventsTest, ParsingStageRunsFromZeroToOneAndNeverBeyond) {
    const std::string path = WriteTemp("many.dtd", ManyElements(600));
    // The order matters: the sink is cleared on each pass, so after the loop it holds the progress
    // of the whole parse, which the folding check at the end needs.
    for (bool simple : {true, false}) {
        SCOPED_TRACE(simple);
        sink.progress.clear();
        if (simple) parser->ParseDTDSimple(path, "P");
        else ParseDtd(path);
        std::vector<double> values;
        for (const auto& p : sink.progress)
            if (p.stage == "Parsing DTD File") values.push_back(p.value);
        // With only the two end reports, the order check below would have nothing in between to
        // test.
        ASSERT_GT(values.size(), 3u);
        EXPECT_EQ(values.front(), 0.0);
        // Exact comparison is fine here, since a position equal to its total divides to exactly
        // 1.0.
        EXPECT_EQ(values.back(), 1.0);
        for (std::size_t i = 1; i < values.size(); ++i) {
            EXPECT_LE(values[i - 1], values[i]);
            EXPECT_LE(values[i], 1.0);
        }
    }
    // The folding stage counts the classes.
    const auto fold = std::find_if(sink.progress.begin(), sink.progress.end(),
                                   [](const auto& p) { return p.stage == "Compacting (#PCData)* Constructs"; });
    // ParseDTDSimple does not fold, so this report can only come from the second pass.
    EXPECT_NE(fold, sink.progress.end());
}

TEST_F(DtdParserEventsTest, StepBannersAreLoggedAsTheLastXsdReadLeftTheSwitch) {
    const std::string dtd = WriteTemp("log.dtd", "<!ELEMENT a (b)>\n<!ELEMENT b EMPTY>\n");
    ParseDtd(dtd, true);
    EXPECT_TRUE(sink.logs.empty());  // the switch starts off, and EnableLog does not set it
    // Passing true to an XSD read does turn the log on, and it stays on in this Parser. The DTD
    // parse that follows passes false and logs all the same.
    parser->ParseXSD("tests/schemas/po.xsd", "P", "", LanguageType_CPP, "", true, nullptr, ColMappingType_Original);
    // Drops the lines of the XSD read, so that the search below sees those of the DTD parse only.
    sink.logs.clear();
    ParseDtd(dtd, false);
    const std::string stars(80, '*');
    // These have to match the logged text letter for letter.
    const char* steps[] = {"*   Step 1 - Parse DTD File", "*   Step 2 - Compacting classes, colapse unneeded groups",
                           "*   Step 3 - Post processing Step", "*   Step 4 - Re-Map names used to generated Code",
                           "*   Step 5 - Run Consistency Checks", "*   Step 6 - Sorting Classes"};
    std::size_t at = 0;
    for (const char* step : steps) {
        std::string line = step;
        // Pads to 79 characters so that the closing star is the 80th. A step text longer than 79
        // would make the subtraction wrap around.
        line.append(79 - line.size(), ' ');
        line += "*";
        ASSERT_EQ(line.size(), 80u);
        // The search starts at the banner found before, so a step that is logged out of order is
        // not found.
        const auto it = std::find(sink.logs.begin() + static_cast<std::ptrdiff_t>(at), sink.logs.end(), line + "\r\n");
        ASSERT_NE(it, sink.logs.end()) << step;
        // Makes sure that a line stands before this one, since the next check reads it.
        ASSERT_NE(it, sink.logs.begin());
        EXPECT_EQ(*(it - 1), stars + "\r\n");
        ASSERT_NE(it + 1, sink.logs.end());
        EXPECT_EQ(*(it + 1), stars + "\r\n");
        at = static_cast<std::size_t>(it - sink.logs.begin());
    }
}

TEST_F(DtdParserEventsTest, TheReadersWarningsAreLogWarnings) {
    // zz is named in the content of a but declared nowhere.
    const std::string dtd = WriteTemp("warn.dtd", "<!ELEMENT a (b | zz)*>\n<!ELEMENT b EMPTY>\n");
    const auto model = ParseDtd(dtd);
    ASSERT_TRUE(model);
    // zz may hold anything: a class of its own that the user refers to.
    const Ptr<IDefClass> zz = model->Classes()->FindItem("zz", "");
    ASSERT_TRUE(zz);
    EXPECT_EQ(zz->AllowAnyAttribute(), VARIANT_TRUE);
    // The log is off in this parse, yet the warning arrives, because ParseLog raises warnings
    // whatever the switch says.
    ASSERT_EQ(sink.warnings.size(), 1u);
    EXPECT_EQ(sink.warnings[0], "Element 'zz' is not declared; it is read as an element of any content. Named in the "
                                "content of 'a' in " + dtd + ", line 1\r\n");
}

TEST_F(DtdParserEventsTest, CancelAtEachPollGivesBuildCancelled) {
    const std::string dtd = WriteTemp("cancel.dtd", "<!ELEMENT a (b)>\n<!ELEMENT b EMPTY>\n");
    // With 0 no poll is answered with a cancel, so this run goes to its end and counts the polls.
    sink.cancelAtPoll = 0;
    ParseDtd(dtd);
    const int polls = sink.polls;
    EXPECT_EQ(polls, 5);  // after the banners of steps 2 to 6
    for (int poll = 1; poll <= polls; ++poll) {
        SCOPED_TRACE(poll);
        // The count starts again for each parse, as cancelAtPoll is compared with the polls of one
        // run.
        sink.polls = 0;
        sink.cancelAtPoll = poll;
        try {
            ParseDtd(dtd);
            ADD_FAILURE() << "not cancelled";
        } catch (const com::ComError& e) {
            EXPECT_EQ(e.number(), 21002);
            EXPECT_EQ(e.source(), "ParseDTD");
            EXPECT_EQ(e.description(), "Build Cancelled");
        }
        // The parse must stop at the poll that cancelled it; a further poll would raise the count
        // above this number.
        EXPECT_EQ(sink.polls, poll);
    }
}

TEST(DtdFrontEnd, ParseDtdSimpleLeavesTheModelAsTheReaderBuiltIt) {
    // b comes first in the file and holds only text. File order or folding would therefore show in
    // the names below.
    const std::string dtd = WriteTemp("simple.dtd", "<!ELEMENT b (#PCDATA)>\n<!ELEMENT a (b)>\n");
    auto parser = com::MakePtr<Parser>();
    const auto model = parser->ParseDTDSimple(dtd, "P");
    std::vector<std::string> names;
    for (int32_t i = 1; i <= model->Classes()->Count(); ++i) names.push_back(model->Classes()->Item(i)->Name().str());
    // Element classes in name order, then the group classes: nothing folded, named or sorted.
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "a_Group", "b_Group"}));
    // Null and empty both count as unmapped, as the step that maps names has not run.
    EXPECT_TRUE(model->Classes()->Item(1)->MappedClassName().IsNull() ||
                model->Classes()->Item(1)->MappedClassName().str().empty());
}

// Real DTDs read whole.
const std::string kXhtmlStrict = "/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-xhtml1-20020801/xhtml1-strict.dtd";
// Read from the installed system packages. If they are absent, the tests fail rather than being
// skipped.
const std::string kDocBook = "/usr/share/xml/docbook/schema/dtd/4.5/docbookx.dtd";

// Turns a ComError into a recorded failure and a null model. Callers must therefore assert the
// result before they use it; other exceptions pass through to the test framework.
Ptr<ISchema> ReadOrFail(const std::function<Ptr<ISchema>()>& read) {
    try {
        return read();
    } catch (const com::ComError& e) {
        ADD_FAILURE() << e.description() << " (scripts/bootstrap installs docbook-xml and w3c-sgml-lib)";
        return nullptr;
    }
}

// Compares the same DTD at two points, as the reader built it and after all steps for C++. If only
// the second dump differs, the change lies in a step after reading.
TEST(RealDtd, XhtmlStrictAsReadAndForCpp) {
    auto parser = com::MakePtr<Parser>();
    const auto read = ReadOrFail([&] { return parser->ParseDTDSimple(kXhtmlStrict, "Xhtml"); });
    ASSERT_TRUE(read);
    ExpectGolden(DumpModel(read), "tests/golden/dtd/xhtml1_strict.read.txt");
    const auto whole = ReadOrFail([&] {
        return parser->ParseDTD(kXhtmlStrict, "Xhtml", "", LanguageType_CPP, "", false, nullptr,
                                ColMappingType_Original);
    });
    ASSERT_TRUE(whole);
    ExpectGolden(DumpModel(whole), "tests/golden/dtd/xhtml1_strict.cpp.txt");
}

// The parameter is the target language of the generated names.
class DocBook : public ::testing::TestWithParam<LanguageType> {};

TEST_P(DocBook, ReadsWholeInEveryLanguage) {
    auto parser = com::MakePtr<Parser>();
    const auto model = ReadOrFail([&] {
        return parser->ParseDTD(kDocBook, "DocBook", "org.docbook", GetParam(), "", false, nullptr,
                                ColMappingType_PostfixCol);
    });
    ASSERT_TRUE(model);
    // For the languages other than C++ this lower bound is the only check on the content of the
    // model.
    EXPECT_GT(model->Classes()->Count(), 400);
    if (GetParam() == LanguageType_CPP) ExpectGzipGolden(DumpModel(model), "tests/golden/dtd/docbook45.cpp.txt.gz");
}

INSTANTIATE_TEST_SUITE_P(Languages, DocBook,
                         ::testing::Values(LanguageType_CPP, LanguageType_CS, LanguageType_JAVA, LanguageType_VB6),
                         [](const auto& info) {
                             // The names become part of the test names, so they must be unique and
                             // made of letters, digits or underscores. A language added to the
                             // values needs its own case here, or it falls to the default and
                             // clashes with Vb6.
                             switch (info.param) {
                                 case LanguageType_CPP: return std::string("Cpp");
                                 case LanguageType_CS: return std::string("CSharp");
                                 case LanguageType_JAVA: return std::string("Java");
                                 default: return std::string("Vb6");
                             }
                         });

}  // namespace
}  // namespace bv::parser
