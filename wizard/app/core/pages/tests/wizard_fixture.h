// The wizard headless: the real frame, controller, project classes and pages, with a
// recording context, headless file dialogs, a fake parser and a scratch folder and
// registry.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "platform/os/testing/temp_dir.h"
#include "platform/registry/testing/temp_registry.h"
#include "platform/ui/headless_ui.h"
#include "wizard/app/core/page_factory.h"
#include "wizard/app/core/pages/filter_elements_page.h"
#include "wizard/app/core/pages/output_language_page.h"
#include "wizard/app/core/pages/page_registration.h"
#include "wizard/app/core/pages/project_file_page.h"
#include "wizard/app/core/pages/schema_file_page.h"
#include "wizard/app/core/pages/tests/fake_parser.h"
#include "wizard/app/core/tests/fake_context.h"
#include "wizard/app/core/wizard.h"
#include "wizard/app/core/wizard_frame.h"
#include "wizard/project/bsw_wizard_project.h"

namespace bv::wizard {

// Keeps the heading for the tests and ignores the rest. Which page is showing is asked from the
// frame, not from here.
class HeadlessView : public FrameView {
public:
    void ShowPage(int) override {}
    void SetHeading(const std::string& t, const std::string& s) override { title = t, summary = s; }
    void SetButtons(const ButtonState&) override {}
    void SetCaption(const std::string&) override {}
    void CloseWindow() override {}
    std::string title, summary;
};

class WizardFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT leaves SetUp at once, and gtest then skips the test body.
        ASSERT_TRUE(dir_.ok());
        ASSERT_TRUE(registry_.ok());
        ui::SetCurrentUiHost(host_);
    }
    void TearDown() override {
        // Unloads while the host is still set, so that pages closing down can use it. A test may
        // have unloaded the frame itself.
        if (frame_ && frame_->Loaded()) frame_->Unload();
        ui::SetCurrentUiHost(nullptr);
    }

    // Loads the wizard; the pages as the program registers them, the parser the fake.
    void Start(const std::string& cmdLine = {}) {
        SchemaLoading loading;
        loading.factory = [this] { return com::Ptr<SchemaParserFront>(parser_); };
        RegisterWizardPages(factory_, ctx_, loading);
        // cmdLine is captured by value, so the copy is valid whenever the frame makes its Wizard.
        // A second Start in one test needs a new factory_ first.
        frame_ = std::make_unique<WizardFrame>(ctx_, view_, factory_,
                                               [this, cmdLine] { return std::make_unique<Wizard>(ctx_, cmdLine); });
        frame_->Load();
    }
    Wizard& W() { return AsWizard(*frame_); }
    template <class P>
    P& Page(int index) {
        // Pages are numbered from 1 like CurrentIndex, the stack from 0: Page 4 is entry 3. A
        // number outside the stack or a page of another type throws.
        return dynamic_cast<P&>(*frame_->PageStack().at(static_cast<size_t>(index - 1)).page);
    }
    ProjectFilePage& Page1() { return Page<ProjectFilePage>(1); }
    SchemaFilePage& Page2() { return Page<SchemaFilePage>(2); }
    OutputLanguagePage& Page4() { return Page<OutputLanguagePage>(4); }
    // Needs an open project, because WizProject() is null without one.
    wizproj::Schema& ProjectSchema() { return *W().WizProject()->Schema(); }

    std::string Write(const std::string& name, const std::string& text = "<x/>") {
        const std::string path = dir_.File(name);
        // Binary mode keeps line ends as given. An existing file is overwritten.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // A project for a new schema file, open in the Wizard.
    std::string NewProject(const std::string& schemaName = "orders.xsd", int32_t kind = 2) {
        const std::string schema = Write(schemaName);
        // EXPECT and not ASSERT, which cannot be used in a function that returns a value. On
        // failure the last box tells why. Kind 2 is XSD and 1 is XDR.
        EXPECT_TRUE(W().CreateWizProject(schema, kind)) << (ctx_.boxes.empty() ? "" : ctx_.boxes.back().text);
        return schema;
    }
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> t;
        for (const auto& b : ctx_.boxes) t.push_back(b.text);
        return t;
    }

    os::testing::TempDir dir_{"bvwiz"};
    registry::testing::TempRegistry registry_;
    com::Ptr<ui::HeadlessUiHost> host_ = com::MakePtr<ui::HeadlessUiHost>();
    FakeContext ctx_;
    com::Ptr<FakeParser> parser_ = com::MakePtr<FakeParser>();
    PageFactory factory_;
    HeadlessView view_;
    // Declared last and so destroyed first, before the context, view and factory it was given.
    std::unique_ptr<WizardFrame> frame_;
};

}  // namespace bv::wizard
