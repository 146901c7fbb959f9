/*
 * Runs LoadSchema with a fake parser and a recorded dialog, and checks the parse arguments, the
 * progress display, cancelling and the error boxes. Load installs the hooks; LoadSchema hands the
 * dialog to show, where Activate runs the whole parse, and the script of the fake parser sends its
 * events back to that dialog. dialog_ is set only during this call, so scripts may use it but a
 * test may not after Load returns. Errors of the parse give a null schema and a box, while
 * settings out of range end in Terminated.
 */
#include "wizard/app/core/pages/schema_load_dialog.h"

#include <gtest/gtest.h>

#include "platform/com/com_error.h"
#include "wizard/app/core/pages/tests/fake_parser.h"
#include "wizard/app/core/tests/fake_context.h"

namespace bv::wizard {
namespace {

// Valid settings for all four languages, with schema kind 2 for XSD. The names differ so that a
// mix-up between languages shows. The namespaces called "ignored" must never reach the parser: C++
// and VB6 are expected to pass an empty one.
SchemaSettings Settings() {
    SchemaSettings s;
    s.fullPathName = "/s/orders.xsd";
    s.schemaType = 2;
    s.cs = {"OrdersCs", "Acme", 2, true};
    s.cpp = {"OrdersCpp", "ignored", 1, true};
    s.java = {"orders", "com.acme", 0, true};
    s.vb6 = {"OrdersVb", "ignored", 2, true};
    return s;
}

class SchemaLoadDialogTest : public ::testing::Test {
protected:
    // Returns what LoadSchema returns, which is null after a cancel or an error of the parse. The
    // counters keep adding up over several calls in one test unless the test resets them.
    com::Ptr<schema::ISchema> Load(const SchemaSettings& s) {
        SchemaLoading loading;
        // Reads parser_ when the parser is asked for, so a test may put in a new fake before each
        // Load.
        loading.factory = [this] { return com::Ptr<SchemaParserFront>(parser_); };
        loading.show = [this](SchemaLoadDialog& d) {
            dialog_ = &d;
            // The hooks must be in place before Activate, because the parse and its events run
            // inside that call.
            d.successPauseMs = pauseMs_;
            d.pause = [this](int ms) { paused_.push_back(ms); };
            d.hide = [this] { ++hidden_; };
            d.pumpEvents = [this] {
                ++pumps_;
                // Plays the part of the user: what it does happens while the parse is still
                // running.
                if (onPump_) onPump_(*dialog_);
            };
            d.Activate();
            // Copied here while the dialog is at hand, as dialog_ is cleared before Load returns.
            cancelEnabled_ = d.cancelButton.Enabled();
            dialog_ = nullptr;
        };
        return LoadSchema(ctx_, loading, s, filter_);
    }
    FakeContext ctx_;
    com::Ptr<FakeParser> parser_ = com::MakePtr<FakeParser>();
    com::Ptr<com::VbCollection> filter_ = com::MakePtr<com::VbCollection>();
    SchemaLoadDialog* dialog_ = nullptr;
    std::function<void(SchemaLoadDialog&)> onPump_;
    std::vector<int> paused_;
    int pauseMs_ = 0, hidden_ = 0, pumps_ = 0;
    // Starts as true, so that a false seen by a test was really read from the button.
    bool cancelEnabled_ = true;
};

TEST_F(SchemaLoadDialogTest, TheLanguageTableGivesTheParseArguments) {
    // Each row gives the chosen language and schema kind, then what the parser must receive. The
    // first row reads: language 0 with kind 2 calls ParseXSD with the C# names, its mapping number
    // 2 becomes Pluralize, and the mapping file is the schema path plus "_NameMapping.cs.xml".
    struct Case {
        int32_t language, kind;
        const char* method;
        schema::LanguageType number;
        const char *project, *base;
        schema::ColMappingType rule;
        const char* mapping;
    };
    const Case cases[] = {
        {0, 2, "ParseXSD", schema::LanguageType_CS, "OrdersCs", "Acme", schema::ColMappingType_Pluralize,
         "/s/orders.xsd_NameMapping.cs.xml"},
        {1, 1, "ParseXDR", schema::LanguageType_CPP, "OrdersCpp", "", schema::ColMappingType_PostfixCol,
         "/s/orders.xsd_NameMapping.cpp.xml"},
        {2, 0, "ParseDTD", schema::LanguageType_JAVA, "orders", "com.acme", schema::ColMappingType_Original,
         "/s/orders.xsd_NameMapping.java.xml"},
        {3, 2, "ParseXSD", schema::LanguageType_VB6, "OrdersVb", "", schema::ColMappingType_Pluralize,
         "/s/orders.xsd_NameMapping.vb6.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // A fresh fake per row, so that calls, inits and detached count from zero.
        parser_ = com::MakePtr<FakeParser>();
        SchemaSettings s = Settings();
        s.currentLanguage = c.language;
        s.schemaType = c.kind;
        EXPECT_TRUE(Load(s));
        ASSERT_EQ(parser_->calls.size(), 1u);
        const ParseArguments& a = parser_->calls[0].args;
        EXPECT_EQ(parser_->calls[0].method, c.method);
        EXPECT_EQ(a.fileName, "/s/orders.xsd");
        EXPECT_EQ(a.projectName, c.project);
        EXPECT_EQ(a.baseNamespace, c.base);
        EXPECT_EQ(a.language, c.number);
        EXPECT_EQ(a.mappingFile, c.mapping);
        EXPECT_FALSE(a.enableLog);
        // Compares pointers: the parser must get the very collection that was given to LoadSchema.
        EXPECT_EQ(a.elementsToInclude.get(), filter_.get());
        EXPECT_EQ(a.collectionMapping, c.rule);
        EXPECT_EQ(parser_->inits, 1);
        EXPECT_EQ(parser_->detached, 1);
    }
    EXPECT_TRUE(ctx_.boxes.empty());
}

TEST_F(SchemaLoadDialogTest, ALanguageWithoutARuleParsesWithOriginal) {
    SchemaSettings s = Settings();
    s.currentLanguage = 0;
    // Without the flag the rule falls back to Original, and the 7, which is no known mapping,
    // raises no error.
    s.cs.isValidCollectionMapping = false;
    s.cs.collectionMapping = 7;  // not read without the flag
    Load(s);
    ASSERT_EQ(parser_->calls.size(), 1u);
    EXPECT_EQ(parser_->calls[0].args.collectionMapping, schema::ColMappingType_Original);
}

TEST_F(SchemaLoadDialogTest, SuccessPausesThenHides) {
    pauseMs_ = 1000;
    EXPECT_TRUE(Load(Settings()));
    // The pause hook records the time and does not sleep, so the test does not take a second.
    EXPECT_EQ(paused_, std::vector<int>{1000});
    EXPECT_EQ(hidden_, 1);
}

TEST_F(SchemaLoadDialogTest, ProgressShowsThePercentageOrTheCount) {
    std::vector<std::tuple<bool, bool, int32_t, std::string, std::string>> seen;
    parser_->script = [&](parser::ParserEvents& e) {
        // Notes the state of the controls right after each event, while the dialog still exists.
        auto look = [&] {
            seen.emplace_back(dialog_->progressBar.Visible(), dialog_->counterBox.Visible(), dialog_->ProgressValue(),
                              dialog_->counterBox.Text(), dialog_->stageLabel.Text());
        };
        e.UpdateProgress("Reading", 0.5, parser::Percentage);
        look();
        // A count hides the bar but leaves its value at 50.
        e.UpdateProgress("Classes", 1234, parser::Counter);
        look();
        e.UpdateProgress("Naming", 1.7, parser::Percentage);  // kept within the bar
        look();
        return com::Ptr<schema::ISchema>(com::MakePtr<schema::CSchema>());
    };
    Load(Settings());
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::make_tuple(true, false, 50, std::string(), std::string("Reading")));
    EXPECT_EQ(seen[1], std::make_tuple(false, true, 50, std::string("1234"), std::string("Classes")));
    // 1.7 would be 170 percent and is cut to 100. The count of the previous stage stays in its
    // hidden box.
    EXPECT_EQ(seen[2], std::make_tuple(true, false, 100, std::string("1234"), std::string("Naming")));
}

TEST_F(SchemaLoadDialogTest, EventsAreLetThroughAtMostEvery40ms) {
    using namespace std::chrono;
    steady_clock::time_point now = steady_clock::now();
    std::vector<int> pumpedAt;
    parser_->script = [&](parser::ParserEvents& e) {
        // Set inside the script because there is no dialog before the parse. From here on only the
        // test moves the time.
        dialog_->clock = [&] { return now; };
        const steady_clock::time_point start = now;
        for (int ms : {0, 10, 39, 40, 41, 79, 80, 200}) {
            now = start + milliseconds(ms);
            const int before = pumps_;
            e.UpdateProgress("s", 0.1, parser::Percentage);
            if (pumps_ != before) pumpedAt.push_back(ms);
        }
        return com::Ptr<schema::ISchema>(com::MakePtr<schema::CSchema>());
    };
    Load(Settings());
    // The first event is let through at 0. Those at 10 and 39 come too early and 40 is just
    // enough. The wait then counts from 40, so 41 and 79 are held back and 80 passes.
    EXPECT_EQ(pumpedAt, (std::vector<int>{0, 40, 80, 200}));
}

TEST_F(SchemaLoadDialogTest, CancelStopsTheParseSilentlyAndStaysDisabled) {
    onPump_ = [](SchemaLoadDialog& d) { d.CancelClicked(); };
    bool askedTrue = false;
    parser_->script = [&](parser::ParserEvents& e) -> com::Ptr<schema::ISchema> {
        e.UpdateProgress("s", 0.1, parser::Percentage);  // the user presses Cancel here
        bool cancelled = false;
        e.OnCheckForCancelled(cancelled);
        // The click came during the event pump of UpdateProgress, so the next question of the
        // parser is already answered with true.
        askedTrue = cancelled;
        // This error code marks a cancel. LoadSchema ends without a box for it, unlike for the
        // errors in the next test.
        if (cancelled) throw com::ComError(kBuildCancelled, "BVSchemaParser5", "Build Cancelled");
        return com::Ptr<schema::ISchema>(com::MakePtr<schema::CSchema>());
    };
    EXPECT_FALSE(Load(Settings()));
    EXPECT_TRUE(askedTrue);
    EXPECT_FALSE(cancelEnabled_);
    EXPECT_TRUE(ctx_.boxes.empty());
    EXPECT_EQ(hidden_, 1);
    // The pause belongs to success only; a cancelled dialog hides at once.
    EXPECT_TRUE(paused_.empty());
}

TEST_F(SchemaLoadDialogTest, EveryErrorOfTheParseShowsErrorBox2003) {
    // The source and number of an error make no difference, nor does its being a plain
    // std::runtime_error: the box shows the description alone.
    struct Case {
        std::function<void()> raise;
        std::string description;
    };
    const Case cases[] = {
        {[] { throw com::ComError(0x80004005, "XMLSchemaCache", "/s/a.xsd(3,4): bad type"); }, "/s/a.xsd(3,4): bad type"},
        {[] { throw com::ComError(5, "msxml6.dll", "rejected"); }, "rejected"},
        {[] { throw com::ComError(5, "msxml4.dll", "rejected 4"); }, "rejected 4"},
        {[] { throw com::ComError(1, "BVSchemaParser5", "The DTD reader is not available"); },
         "The DTD reader is not available"},
        {[] { throw com::ComError(53, "BVSchemaParser5", "File not found: /s/gone.xsd"); }, "File not found: /s/gone.xsd"},
        {[] { throw std::runtime_error("mapping file rejected"); }, "mapping file rejected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        ctx_.boxes.clear();
        hidden_ = 0;
        parser_ = com::MakePtr<FakeParser>();
        parser_->script = [&](parser::ParserEvents&) -> com::Ptr<schema::ISchema> {
            c.raise();
            // Never reached, since each raise throws; it only completes the lambda for its return
            // type.
            return nullptr;
        };
        EXPECT_FALSE(Load(Settings()));
        ASSERT_EQ(ctx_.boxes.size(), 1u);
        EXPECT_EQ(ctx_.boxes[0].text, "Error: E2003\r\n\r\n" + c.description);
        EXPECT_EQ(ctx_.boxes[0].topic, 2003);
        EXPECT_EQ(hidden_, 1);
        // An error of the parse is reported and survived; the program is not ended.
        EXPECT_TRUE(ctx_.terminated.empty());
        EXPECT_EQ(parser_->detached, 1);
    }
}

TEST_F(SchemaLoadDialogTest, TheDialogsOwnErrorsEndInTheFatalReport) {
    struct Case {
        std::function<void(SchemaSettings&)> change;
        const char* description;
    };
    // Each row goes one past the last value in use: languages end at 3, collection mappings and
    // schema kinds at 2.
    const Case cases[] = {
        {[](SchemaSettings& s) { s.currentLanguage = 4; }, "No Language selected"},
        {[](SchemaSettings& s) { s.cpp.collectionMapping = 3; }, "No Collection Mapping selected"},
        {[](SchemaSettings& s) { s.schemaType = 3; }, "No schema type selected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        ctx_.boxes.clear();
        SchemaSettings s = Settings();
        c.change(s);
        EXPECT_THROW(Load(s), Terminated);
        ASSERT_EQ(ctx_.boxes.size(), 1u);
        EXPECT_NE(ctx_.boxes[0].text.find(std::string("(1) ") + c.description), std::string::npos);
        // The settings are checked before the parser is called, so no parse has begun when the
        // error comes.
        EXPECT_TRUE(parser_->calls.empty());
    }
}

}  // namespace
}  // namespace bv::wizard
