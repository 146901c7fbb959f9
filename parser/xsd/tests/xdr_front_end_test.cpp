// The XDR front end: golden dumps of the classes it makes and of the finished model, the
// data types it refuses, its headings and cancellation, and what it passes through.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "parser/xdr/tests/xdr_test_files.h"
#include "parser/xsd/model_dump.h"
#include "parser/xsd/parser.h"
#include "parser/xsd/tests/recording_sink.h"
#include "parser/xsd/tests/test_files.h"
#include "parser/xsd/xdr_global.h"
#include "platform/com/testing/error_of.h"
#include "schema/model/def_class.h"
#include "schema/model/def_class_col.h"

namespace bv::parser {
namespace {

using namespace bv::schema;
using com::testing::ErrorOf;
using testing::ReadFile;
using testing::RecordingSink;

// Set BV_UPDATE_GOLDEN=1 to write them afresh after a deliberate change.
void ExpectGolden(const std::string& dump, const std::string& golden) {
    // When set, the golden is written first and then read back, so the comparison below passes by
    // construction. The unnamed stream is closed at the end of the statement, which makes the
    // whole dump readable by then. Binary mode here and in ReadFile keeps line ends as they are on
    // every platform.
    if (std::getenv("BV_UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << dump;
    // A golden that does not exist reads as an empty string and so fails against any dump with
    // content.
    EXPECT_EQ(dump, ReadFile(golden)) << golden;
}

// The sink is not emptied between reads, so a test that reads more than once has to reset the
// parts it checks. The fixtures are named by relative paths, which needs parser/xsd as the working
// directory.
class XdrFrontEndTest : public ::testing::Test {
protected:
    void SetUp() override { parser->Events.Attach(&sink); }
    // The sink is declared after the parser and destroyed before it, so it must be detached while
    // both are alive.
    void TearDown() override { parser->Events.Detach(&sink); }

    // The collection mapping is fixed to PostfixCol; a test that needs another calls the parser
    // itself.
    Ptr<ISchema> Read(const std::string& file, LanguageType language = LanguageType_CPP, bool log = false,
                      const Ptr<com::VbCollection>& filter = nullptr, XdrReadOptions options = {}) {
        return parser->ParseXDR(file, "Project", "Com.Example", language, "", log, filter,
                                ColMappingType_PostfixCol, options);
    }
    // Picks the heading lines out of the log by their opening star and three spaces, and cuts the
    // two characters that follow the closing star. A line that passes the prefix test has at least
    // four characters, so the subtraction cannot wrap around.
    std::vector<std::string> Headings() const {
        std::vector<std::string> out;
        for (const auto& l : sink.logs)
            if (l.starts_with("*   ")) out.push_back(l.substr(0, l.size() - 2));
        return out;
    }

    Ptr<Parser> parser = com::MakePtr<Parser>();
    RecordingSink sink;
    xdr::testing::ScratchDir dir;
};

// Each name stands for one .xdr file and two goldens, .read.txt and .cpp.txt; a new entry needs
// all three.
const char* const kFixtures[] = {"order_one",   "order_seq",   "order_many",      "typed_text",
                                 "ignore_simple", "local_enum", "open_model", "synthetic_group",
                                 "typed_with_attributes", "group_in_group"};

TEST_F(XdrFrontEndTest, ClassesAsMadeAndTheFinishedModelMatchTheirDumps) {
    for (const char* name : kFixtures) {
        SCOPED_TRACE(name);
        const std::string file = std::string("tests/xdr/") + name + ".xdr";
        // The classes as first made and the finished model are compared separately, so a
        // difference in the second alone points to the later steps.
        ExpectGolden(DumpModel(Read(file, LanguageType_CPP, false, nullptr, XdrReadOptions{true})),
                     std::string("tests/xdr/golden/") + name + ".read.txt");
        ExpectGolden(DumpModel(Read(file)), std::string("tests/xdr/golden/") + name + ".cpp.txt");
    }
    // Without IgnoreSimpleElements every element type gets a class.
    XDRGlobal reader;
    // This calls XDRGlobal directly because its ParseXDR takes two more flags ahead of the options
    // than the parser's call in Read does.
    const auto kept = reader.ParseXDR("tests/xdr/ignore_simple.xdr", "Project", "", LanguageType_CPP, "", false,
                                      nullptr, ColMappingType_Original, true, false, XdrReadOptions{true});
    ExpectGolden(DumpModel(kept), "tests/xdr/golden/ignore_simple.keep.read.txt");
}

TEST_F(XdrFrontEndTest, WholeSchemasInEveryLanguage) {
    const struct {
        LanguageType type;
        const char* name;
    } languages[] = {{LanguageType_CPP, "cpp"}, {LanguageType_CS, "cs"}, {LanguageType_JAVA, "java"},
                     {LanguageType_VB6, "vb6"}};
    const struct {
        const char* file;
        const char* golden;
    } schemas[] = {{"../../schema/model/BvMappingSchema.xdr", "mapping_schema"},
                   {"tests/xdr/purchase_order.xdr", "purchase_order"}};
    // Two schemas in four languages give eight goldens, named like purchase_order.cs.txt.
    for (const auto& s : schemas) {
        for (const auto& l : languages) {
            SCOPED_TRACE(std::string(s.golden) + " " + l.name);
            ExpectGolden(DumpModel(Read(s.file, l.type)),
                         std::string("tests/xdr/golden/") + s.golden + "." + l.name + ".txt");
        }
    }
}

TEST(XdrDataTypes, NamesOutsideTheTableAreRefused) {
    // "String" is here because the table is case-sensitive. The empty name is refused like the
    // others and leaves two spaces in a row in the message. The spelling "primative" is part of
    // the expected text.
    for (const char* bad : {"enumeration", "group", "String", ""}) {
        const com::ComError e = ErrorOf([&] { XDRGlobal::MapXdrDataType(bad); });
        EXPECT_EQ(e.number(), 1) << bad;
        EXPECT_EQ(e.source(), "XDR Parser 2");
        EXPECT_EQ(e.description(), std::string("The primative type ") + bad + " is not supported");
    }
}

TEST_F(XdrFrontEndTest, FiveHeadingsEachPolledAndCancelledWith21002) {
    const std::string file = "tests/xdr/purchase_order.xdr";
    Read(file, LanguageType_CPP, true);
    // Only the start of each heading is listed; the rest is padding up to the closing star. The
    // spellings have to match the logged text exactly.
    const std::vector<std::string> steps = {
        "*   Step 2 - Compacting classes, colapse unneeded groups", "*   Step 3 - Post processing Step",
        "*   Step 4 - Re-Map names used to generated Code", "*   Step 5 - Run Consistency Checks",
        "*   Step 6 - Sorting Classes"};
    const auto headings = Headings();
    ASSERT_EQ(headings.size(), steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // This is the width after Headings has cut two characters from the end.
        EXPECT_EQ(headings[i].size(), 80u);
        EXPECT_TRUE(headings[i].starts_with(steps[i])) << headings[i];
        EXPECT_TRUE(headings[i].ends_with(" *")) << headings[i];
    }
    // One poll for each heading in a complete read.
    EXPECT_EQ(sink.polls, 5);

    for (int at = 1; at <= 5; ++at) {
        // Read does not clear the sink, so the log and the poll count of the round before would
        // otherwise add to this one.
        sink.logs.clear();
        sink.polls = 0;
        sink.cancelAtPoll = at;
        const com::ComError e = ErrorOf([&] { Read(file, LanguageType_CPP, true); });
        EXPECT_EQ(e.number(), 21002) << at;
        EXPECT_EQ(e.source(), "ParseXDR");
        EXPECT_EQ(e.description(), "Build Cancelled");
        const auto h = Headings();
        // The heading is logged before the poll that follows it. A cancel at poll 3 therefore
        // leaves three headings, the last being steps[2].
        ASSERT_EQ(h.size(), static_cast<std::size_t>(at));
        EXPECT_TRUE(h.back().starts_with(steps[at - 1]));
    }
}

TEST_F(XdrFrontEndTest, TheCallersLogSwitchAndCollectionNamingHold) {
    // Called on the parser directly, since Read would pass PostfixCol.
    const auto model = parser->ParseXDR("tests/xdr/order_seq.xdr", "P", "", LanguageType_CS, "", false, nullptr,
                                        ColMappingType_Pluralize);
    EXPECT_TRUE(sink.logs.empty());
    EXPECT_EQ(model->CollectionMapping(), ColMappingType_Pluralize);
    // The same file with logging on shows that the empty log above came from the switch and not
    // from the file.
    Read("tests/xdr/order_seq.xdr", LanguageType_CPP, true);
    EXPECT_FALSE(sink.logs.empty());
}

TEST_F(XdrFrontEndTest, TheFilterKeepsWhatTheNamedElementsReach) {
    auto filter = com::MakePtr<com::VbCollection>();
    // The entry is a single backslash followed by the element's name; the second backslash is only
    // the C++ escape.
    filter->Add(com::Variant("\\Closed"));
    const auto model = Read("tests/xdr/open_model.xdr", LanguageType_CPP, false, filter);
    ASSERT_EQ(model->Classes()->Count(), 1);
    EXPECT_EQ(model->Classes()->Item(1)->Name().str(), "Closed");
}

TEST_F(XdrFrontEndTest, ErrorsReachTheCallerUnchanged) {
    const struct {
        const char* name;
        std::string text;
        long number;
        const char* source;
        std::string description;
    } cases[] = {
        {"link", xdr::testing::XdrDoc("<ElementType name='a'><element type='b'/></ElementType>"), 615, "ParseSchema",
         "Failed to find an ElementType Definition for b"},
        {"enumeration without values",
         xdr::testing::XdrDoc("<ElementType name='a'><AttributeType name='k'><datatype dt:type='enumeration'/>"
                              "</AttributeType><attribute type='k'/></ElementType>"),
         1, "XDR Parser 2", "The primative type enumeration is not supported"},
        {"a second type of a name",
         xdr::testing::XdrDoc("<ElementType name='a' content='empty'/><ElementType name='a' content='empty'/>"),
         457, "XdrElementTypeCol", "The element [a] has already been entered into the collection\r\n"},
    };
    // Each case overwrites the same scratch file. Descriptions are compared by their start, so
    // text that follows the expected part does not matter.
    for (const auto& c : cases) {
        const com::ComError e = ErrorOf([&] { Read(dir.Write("s.xdr", c.text)); });
        EXPECT_EQ(e.number(), c.number) << c.name;
        EXPECT_EQ(e.source(), c.source) << c.name;
        EXPECT_TRUE(e.description().starts_with(c.description)) << c.name << ": " << e.description();
    }
    const std::string missing = dir.Path("none.xdr");
    const com::ComError e = ErrorOf([&] { Read(missing); });
    // For a file that cannot be loaded the error's source is the path itself, not the name of a
    // component.
    EXPECT_EQ(e.source(), missing);
    EXPECT_TRUE(e.description().starts_with("Failed to load xml file " + missing)) << e.description();
}

TEST_F(XdrFrontEndTest, ExtensionElementsAreAcceptedAndLateBoundCallsWork) {
    // Elements of a foreign namespace stand both at the top level and inside an ElementType, and
    // the AttributeType k is declared after its use.
    const std::string file = dir.Write(
        "x.xdr", xdr::testing::XdrDoc("<x:meta xmlns:x='urn:x'/><ElementType name='a' content='eltOnly'>"
                                      "<x:note xmlns:x='urn:x'/><attribute type='k'/></ElementType>"
                                      "<AttributeType name='k'/>"));
    // Late-bound arguments go by position, in the order used by Read, so enumerations are passed
    // as 32-bit integers and the absent filter as a null object. The read options are left out.
    com::Variant args[] = {com::Variant(file), com::Variant("P"), com::Variant(""),
                           com::Variant(int32_t(LanguageType_CPP)), com::Variant(""), com::Variant(false),
                           com::Variant(Ptr<com::Object>()), com::Variant(int32_t(ColMappingType_Original))};
    const com::Variant model = com::CallMethod(com::Variant(Ptr<com::Object>(parser)), "ParseXDR", args);
    const com::Variant classes = com::GetProperty(model, "Classes");
    // Only the ElementType a makes a class; the two foreign elements add none.
    EXPECT_EQ(com::GetProperty(classes, "Count"), com::Variant(int32_t(1)));
}

}  // namespace
}  // namespace bv::parser
