// The schema loading dialog offscreen: the real parser on the sample schema, and a
// parser of the tests' own for Cancel.
#include "wizard/app/qt/pages/load_schema_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "platform/com/com_error.h"
#include "wizard/app/core/pages/tests/fake_parser.h"
#include "wizard/app/core/tests/fake_context.h"

namespace bv::wizard::qt {
namespace {

SchemaSettings SampleSettings() {
    SchemaSettings s;
    s.fullPathName = BV_SAMPLE_XSD;
    s.schemaType = 2;
    s.currentLanguage = 1;
    s.cpp.name = "Sample";
    return s;
}

TEST(LoadSchemaWindowTest, TheRealParserLoadsTheSample) {
    FakeContext ctx;
    SchemaLoading loading;
    loading.show = [](SchemaLoadDialog& d) {
        d.successPauseMs = 0;
        QtShowLoadDialog(nullptr)(d);
    };
    com::Ptr<schema::ISchema> model = LoadSchema(ctx, loading, SampleSettings(), com::MakePtr<com::VbCollection>());
    ASSERT_TRUE(model);
    EXPECT_EQ(model->TargetLanguage(), schema::LanguageType_CPP);
    EXPECT_TRUE(ctx.boxes.empty());
}

TEST(LoadSchemaWindowTest, CancelDisablesItselfAndClosesSilently) {
    FakeContext ctx;
    com::Ptr<FakeParser> parser = com::MakePtr<FakeParser>();
    bool disabledAfterClick = false;
    parser->script = [&](parser::ParserEvents& e) -> com::Ptr<schema::ISchema> {
        auto* w = qobject_cast<LoadSchemaWindow*>(QApplication::activeModalWidget());
        if (!w) throw std::runtime_error("no modal dialog");
        e.UpdateProgress("Counting", 10, parser::Counter);
        EXPECT_FALSE(w->ProgressBar()->isVisible());
        QTest::mouseClick(w->CancelButton(), Qt::LeftButton);
        disabledAfterClick = !w->CancelButton()->isEnabled();
        bool cancelled = false;
        e.OnCheckForCancelled(cancelled);
        if (cancelled) throw com::ComError(kBuildCancelled, "BVSchemaParser5", "Build Cancelled");
        return nullptr;
    };
    SchemaLoading loading;
    loading.factory = [&] { return com::Ptr<SchemaParserFront>(parser); };
    loading.show = QtShowLoadDialog(nullptr);
    EXPECT_FALSE(LoadSchema(ctx, loading, SampleSettings(), nullptr));
    EXPECT_TRUE(disabledAfterClick);
    EXPECT_TRUE(ctx.boxes.empty());
}

}  // namespace
}  // namespace bv::wizard::qt
