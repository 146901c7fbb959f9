// The schema loading dialog offscreen: the real parser on the sample schema, and a
// parser of the tests' own for Cancel.
#include "wizard/app/qt/pages/load_schema_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "platform/com/com_error.h"
#include "platform/os/testing/temp_dir.h"
#include "wizard/app/core/pages/tests/fake_parser.h"
#include "wizard/app/core/tests/fake_context.h"

namespace bv::wizard::qt {
namespace {

// A copy of the sample schema: the parser writes the mapping file beside it.
SchemaSettings SampleSettings(const os::testing::TempDir& dir) {
    const std::string copy = dir.File("sample.xsd");
    // Without overwrite_existing, copy_file would fail on a copy already in the folder.
    std::filesystem::copy_file(BV_SAMPLE_XSD, copy, std::filesystem::copy_options::overwrite_existing);
    SchemaSettings s;
    s.fullPathName = copy;
    s.schemaType = 2;
    // The first test sees this choice come back as LanguageType_CPP, which is why the name goes
    // into cpp.
    s.currentLanguage = 1;
    s.cpp.name = "Sample";
    return s;
}

TEST(LoadSchemaWindowTest, TheRealParserLoadsTheSample) {
    FakeContext ctx;
    SchemaLoading loading;
    // Wraps the usual show function to drop the pause after success before the window runs, so
    // that the test does not wait for it.
    loading.show = [](SchemaLoadDialog& d) {
        d.successPauseMs = 0;
        QtShowLoadDialog(nullptr)(d);
    };
    os::testing::TempDir dir;
    const SchemaSettings settings = SampleSettings(dir);
    com::Ptr<schema::ISchema> model = LoadSchema(ctx, loading, settings, com::MakePtr<com::VbCollection>());
    ASSERT_TRUE(model);
    EXPECT_TRUE(std::filesystem::exists(settings.fullPathName + "_NameMapping.cpp.xml"));
    EXPECT_EQ(model->TargetLanguage(), schema::LanguageType_CPP);
    EXPECT_TRUE(ctx.boxes.empty());
}

TEST(LoadSchemaWindowTest, CancelDisablesItselfAndClosesSilently) {
    FakeContext ctx;
    com::Ptr<FakeParser> parser = com::MakePtr<FakeParser>();
    bool disabledAfterClick = false;
    // Runs in the parser's place while the dialog is up, so the active modal widget is the window
    // under test.
    parser->script = [&](parser::ParserEvents& e) -> com::Ptr<schema::ISchema> {
        auto* w = qobject_cast<LoadSchemaWindow*>(QApplication::activeModalWidget());
        // An ASSERT macro returns without a value, which this lambda's return type does not allow;
        // hence the throw.
        if (!w) throw std::runtime_error("no modal dialog");
        e.UpdateProgress("Counting", 10, parser::Counter);
        EXPECT_FALSE(w->ProgressBar()->isVisible());
        QTest::mouseClick(w->CancelButton(), Qt::LeftButton);
        // Read at once and kept in a local, because the window no longer exists when LoadSchema
        // returns.
        disabledAfterClick = !w->CancelButton()->isEnabled();
        bool cancelled = false;
        // The click has to show up here: the flag is the parser's only word of the cancel, and the
        // parser ends the build by throwing kBuildCancelled.
        e.OnCheckForCancelled(cancelled);
        if (cancelled) throw com::ComError(kBuildCancelled, "BVSchemaParser5", "Build Cancelled");
        return nullptr;
    };
    SchemaLoading loading;
    // Hands out the one scripted parser; it and the captured locals outlive the LoadSchema call.
    loading.factory = [&] { return com::Ptr<SchemaParserFront>(parser); };
    loading.show = QtShowLoadDialog(nullptr);
    os::testing::TempDir dir;
    // A cancelled build yields no model, and the empty list of boxes below shows that the user is
    // told nothing.
    EXPECT_FALSE(LoadSchema(ctx, loading, SampleSettings(dir), nullptr));
    EXPECT_TRUE(disabledAfterClick);
    EXPECT_TRUE(ctx.boxes.empty());
}

}  // namespace
}  // namespace bv::wizard::qt
