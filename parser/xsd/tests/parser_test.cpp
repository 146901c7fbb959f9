/*
 * Runs schema files through a Parser and checks what a caller gets back: the model, the events
 * sent to a sink, and the error thrown on failure. The fixture pairs one parser with one recording
 * sink; its helpers supply the fixed arguments, turn an expected exception into a value, and look
 * up log lines. Inputs are a fixture schema or small files written by the test itself. The last
 * two tests go through the class registry instead, so the parser classes have to be registered
 * before an object is created by name.
 */
#include "parser/xsd/parser.h"

#include <gtest/gtest.h>

#include "parser/xsd/tests/test_files.h"

#include <fstream>

#include "parser/xsd/tests/recording_sink.h"
#include "platform/com/class_registry.h"
#include "platform/com/com_error.h"
#include "platform/com/dispatch.h"
#include "schema/model/def_class_col.h"

namespace bv::parser {
namespace {

using com::Ptr;
using testing::RecordingSink;
using namespace bv::schema;
using testing::WriteTemp;

// A relative path, so the tests depend on the working directory. The log quotes it exactly as
// passed in.
const std::string kPo = "tests/schemas/po.xsd";

class ParserTest : public ::testing::Test {
protected:
    ParserTest() { parser->Events.Attach(&sink); }
    // `sink` is declared after `parser` and so is destroyed first; it has to be detached while
    // both still exist.
    ~ParserTest() override { parser->Events.Detach(&sink); }

    // `log` governs log lines only, and warnings arrive either way. The default options let the
    // read run to its end.
    Ptr<ISchema> Parse(const std::string& file, bool log, const Ptr<com::VbCollection>& filter = nullptr,
                       XsdReadOptions options = {}) {
        return parser->ParseXSD(file, "Proj", "", LanguageType_CPP, "", log, filter, ColMappingType_Original,
                                options);
    }
    // The error a parse fails with.
    com::ComError ParseError(const std::string& file) {
        try {
            // Logging is on so that a test can look at the lines leading up to the failure
            // afterwards.
            Parse(file, true);
        } catch (const com::ComError& e) {
            return e;
        }
        // Marks the test as failed but does not end it. The caller still needs a value, so it gets
        // an error with number 0 and empty texts.
        ADD_FAILURE() << "the parse of " << file << " did not fail";
        return com::ComError(0, "", "");
    }
    bool Logged(const std::string& line) const {
        // Matches a whole line, with the line end added here, so callers pass the bare text and a
        // partial match does not count.
        return std::find(sink.logs.begin(), sink.logs.end(), line + "\r\n") != sink.logs.end();
    }

    Ptr<Parser> parser = com::MakePtr<Parser>();
    RecordingSink sink;
};

TEST_F(ParserTest, BannersAndHeadingsAreEightyColumnsAndInDriverOrder) {
    Parse(kPo, true);
    const std::string stars(80, '*'), hashes(80, '#');
    ASSERT_GE(sink.logs.size(), 3u);
    EXPECT_EQ(sink.logs[0], stars + "\r\n");
    EXPECT_EQ(sink.logs[1], "*   Opening XML File [" + kPo + "]\r\n");
    const std::string pass1 = "#                             Starting Pass 1";
    // Pads the heading to 79 columns and closes it with "#", which makes 80.
    EXPECT_TRUE(Logged(pass1 + std::string(79 - pass1.size(), ' ') + "#"));
    const std::string remap = "#                      Re-Mapping names used to generated Code";
    EXPECT_TRUE(Logged(remap + std::string(79 - remap.size(), ' ') + "#"));
    EXPECT_TRUE(Logged("*   MSXML 6.0 Successfully parsed the schema"));
    for (const auto& line : sink.logs) {
        // Only frame and heading lines have a fixed width: 80 columns plus the two line-end
        // characters give 82. Text lines that start with "*   " vary in length and are left out.
        if (line[0] == '#' || line == stars + "\r\n") {
            EXPECT_EQ(line.size(), 82u) << line;
        }
    }
    // The last line of a whole read closes the "Re Mapping Complete" banner.
    EXPECT_EQ(sink.logs.back(), hashes + "\r\n");
    const std::string done = "#                         Re Mapping Complete";
    EXPECT_EQ(sink.logs[sink.logs.size() - 2], done + std::string(79 - done.size(), ' ') + "#\r\n");
}

TEST_F(ParserTest, WarningsArriveWithLoggingOffAndLogLinesDoNot) {
    Parse(kPo, false);
    EXPECT_TRUE(sink.logs.empty());
    ASSERT_FALSE(sink.warnings.empty());
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(sink.warnings[0].rfind("Warning : Duplicate Complex Type was found", 0), 0u);
    EXPECT_EQ(sink.warnings[0].substr(sink.warnings[0].size() - 2), "\r\n");
}

TEST_F(ParserTest, CounterStagesOfPassOneAreNamed) {
    // The throttle is driven by a clock that jumps a second per reading: every step reports.
    uint32_t t = 0;
    // The lambda holds a reference to `t`, which must live as long as the parse that reads the
    // clock.
    parser->Log().SetClock([&t] { return t += 1000; });
    // Stopping after pass 1 keeps the progress stages of later passes out of the list.
    Parse(kPo, false, nullptr, {XsdStop::Pass1});
    std::vector<std::string> stages;
    // A stage reports many steps, so runs of the same name are reduced to one entry. A stage that
    // came back later would appear twice.
    for (const auto& p : sink.progress)
        if (stages.empty() || stages.back() != p.stage) stages.push_back(p.stage);
    EXPECT_EQ(stages, (std::vector<std::string>{"Finding Namespaces", "Finding Root Elements",
                                                "Finding Root ComplexTypes", "Finding Base Classes",
                                                "Finding Substitution Groups", "Finding Global Enumerations"}));
}

// A cancel surfaces as an error whose description has the driver's own line first and the cause
// below it.
TEST_F(ParserTest, CancelGivesBuildCancelledWrappedByTheDriver) {
    for (int poll : {1, 2, 9}) {
        SCOPED_TRACE(poll);
        // The sink is shared by the rounds, so its count has to start from zero again for the
        // chosen poll to be reached.
        sink.polls = 0;
        sink.cancelAtPoll = poll;
        const com::ComError e = ParseError(kPo);
        EXPECT_EQ(e.number(), 21002);
        EXPECT_EQ(e.source(), "ParseXSD");
        EXPECT_EQ(e.description(), "Failed to parse the schema\r\nBuild Cancelled");
        // The count equals the poll that cancelled: the read stops there and does not ask again.
        EXPECT_EQ(sink.polls, poll);
    }
}

TEST_F(ParserTest, UnreadableAndMalformedFilesFailBeforeTheSchemaCache) {
    const std::string missing = bv::parser::testing::ScratchDir() + "/no_such_schema.xsd";
    com::ComError e = ParseError(missing);
    // Both failures carry the number 15, so only the description tells a missing file from one
    // that cannot be parsed.
    EXPECT_EQ(e.number(), 15);
    EXPECT_EQ(e.source(), "XSDParserLib.PopulateTargetNamespace");
    EXPECT_EQ(e.description(), "Failed to find XSD Schema (or dependant schema): \r\n" + missing);

    const std::string bad = WriteTemp("malformed.xsd", "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'>\n<a>\n");
    e = ParseError(bad);
    EXPECT_EQ(e.number(), 15);
    EXPECT_EQ(e.description().rfind("Failed to load XSD Schema\r\n", 0), 0u) << e.description();
    EXPECT_NE(e.description().find("\r\nLine 3, column 1, in " + bad), std::string::npos) << e.description();
}

TEST_F(ParserTest, SchemaTheCacheRefusesFallsBackOnceAndFailsWithTheSecondError) {
    // Well-formed XML that refers to a type nobody defines, so it loads without error and is
    // refused only when the schema itself is examined.
    const std::string bad = WriteTemp("undefined_type.xsd",
                                      "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'>"
                                      "<xs:element name='a' type='nothing'/></xs:schema>");
    const com::ComError e = ParseError(bad);
    // The description starts with the text of the fallback attempt; the first refusal is seen only
    // in the log.
    EXPECT_EQ(e.description().rfind("MSXML4 Failed to parse the schema\r\n", 0), 0u) << e.description();
    EXPECT_TRUE(Logged("*   Failed to parse with MSXML4.XMLSchemaCache.6.0"));
    EXPECT_TRUE(Logged("*   Falling back to MSXML4.XMLSchemaCache.4.0"));
}

TEST_F(ParserTest, RepeatedFilterEntriesDoNotFailAndTheCallersListIsUntouched) {
    auto filter = com::MakePtr<com::VbCollection>();
    // A filter entry is the namespace, one backslash and the element name; the doubled backslash
    // is C++ escaping.
    filter->Add(com::Variant("urn:po\\Order"));
    filter->Add(com::Variant("urn:po\\Order"));
    const auto model = Parse(kPo, false, filter);
    ASSERT_TRUE(model);
    // Still 2: the repeated entry is tolerated without being taken out of the caller's collection.
    EXPECT_EQ(filter->Count(), 2);
    EXPECT_GT(model->Classes()->Count(), 0);
}

TEST_F(ParserTest, EachParseReportsToTheParserItRunsIn) {
    auto second = com::MakePtr<Parser>();  // created later: under the old rule it took every event
    RecordingSink other;
    second->Events.Attach(&other);
    Parse(kPo, true);
    EXPECT_FALSE(sink.logs.empty());
    EXPECT_TRUE(other.logs.empty());
    EXPECT_TRUE(other.warnings.empty());
    // `other` is a local declared after `second` and is destroyed before it, so it is detached by
    // hand.
    second->Events.Detach(&other);
}

TEST(ParserClass, CreatedByProgIdInEitherSpellingAndInitDoesNothing) {
    // Both registry tests register the classes themselves so that either can run alone. A full run
    // therefore registers them twice.
    RegisterParserClasses();
    for (const char* progId : {"BVSchemaParser5.Parser", "BvSchemaParser5.Parser", "BVSchemaParser5.Parser.1"}) {
        const auto obj = com::CreateObject(progId);
        ASSERT_TRUE(obj) << progId;
        // Creation by name gives a general object; the cast proves that the concrete class is
        // behind it.
        auto* parser = dynamic_cast<Parser*>(obj.get());
        ASSERT_NE(parser, nullptr) << progId;
        parser->Init("");
        parser->Init("anything");
    }
}

TEST(ParserClass, LateBoundParseXsdTakesNothingForTheFilter) {
    RegisterParserClasses();
    // The call passes eight arguments, up to the column mapping, and leaves out the read options.
    // Enumerations travel as 32-bit integers, and a null object pointer stands for no filter.
    com::Variant parser(com::CreateObject("BVSchemaParser5.Parser"));
    com::Variant args[] = {com::Variant(kPo),  com::Variant("Proj"), com::Variant(""),
                           com::Variant(int32_t(LanguageType_CPP)), com::Variant(""), com::Variant(false),
                           com::Variant(Ptr<com::Object>()), com::Variant(int32_t(ColMappingType_Original))};
    const com::Variant model = com::CallMethod(parser, "ParseXSD", args);
    // `schema` is a plain pointer into the object that `model` holds, so it is valid only while
    // `model` lives.
    auto* schema = dynamic_cast<ISchema*>(model.objVal().get());
    ASSERT_NE(schema, nullptr);
    EXPECT_GT(schema->Classes()->Count(), 0);
    com::Variant init[] = {com::Variant("x")};
    com::CallMethod(parser, "Init", init);
}

}  // namespace
}  // namespace bv::parser
