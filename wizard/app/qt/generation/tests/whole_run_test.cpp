// The whole run, offscreen: the wizard started on a copy of the sample schema goes to
// page 2, creates the project, page 4 (C++, a library name typed) loads the model, page 5
// takes a temporary output folder and renames a class in the mapping editor, page 6
// builds through the shipped templates. The log and the output files are compared with
// golden files (BV_UPDATE_GOLDEN=1 rewrites them), Generate again gives the same files,
// and Close with Yes writes the project file. A grab of every page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/os/testing/temp_dir.h"
#include "platform/registry/testing/temp_registry.h"
#include "platform/ui/headless_ui.h"
#include "wizard/app/core/generation/tests/generation_fakes.h"
#include "wizard/app/core/mapping/node_editors.h"
#include "wizard/app/core/pages/page_registration.h"
#include "wizard/app/core/settings.h"
#include "wizard/app/core/wizard.h"
#include "wizard/app/qt/generation/code_generation_view.h"
#include "wizard/app/qt/generation/generation_pages.h"
#include "wizard/app/qt/mapping/mapping_window.h"
#include "wizard/app/qt/pages/load_schema_window.h"
#include "wizard/app/qt/pages/page_views.h"
#include "wizard/app/qt/qt_wizard_context.h"
#include "wizard/app/qt/wizard_window.h"
#include "platform/ui/qt/testing/test_artefacts.h"

namespace bv::wizard::qt {
namespace {

namespace fs = std::filesystem;

// Message boxes answer from a script; one nobody expected fails the test.
class ScriptedContext : public QtWizardContext {
public:
    int MessageBox(const std::string& text, int, const std::string&, int) override {
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected message box: " << text;
            return ui::vbOK;
        }
        boxes.push_back(text);
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    std::deque<int> answers;
    std::vector<std::string> boxes;
};

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

bool UpdateGolden() {
    const char* v = std::getenv("BV_UPDATE_GOLDEN");
    return v && *v == '1';
}

std::string Normalised(std::string text, const std::string& folder) {
    for (size_t at; (at = text.find(folder)) != std::string::npos;) text.replace(at, folder.size(), "TMP");
    return text;
}

// Every file below `root` by its relative name.
std::map<std::string, std::string> Files(const std::string& root) {
    std::map<std::string, std::string> files;
    if (!fs::exists(root)) return files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) files[fs::relative(e.path(), root).string()] = Slurp(e.path().string());
    return files;
}

void Grab(QWidget& w, const char* name) {
    ui::qt::testing::SaveGrab(w, QString("wizard/run_%1.png").arg(name));
}

class WholeRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.ok());
        ASSERT_TRUE(registry_.ok());
        SaveBoolSetting(kOptionsSection, kDisableShowDemo, true);
        SaveBoolSetting(kOptionsSection, kDisableShowVersion, true);
        SaveBoolSetting(kOptionsSection, kPostGeneration, false);
        schema_ = dir_.File("sample.xsd");
        fs::copy_file(BV_SAMPLE_XSD, schema_);
        out_ = dir_.File("out");
        ui::SetCurrentUiHost(com::MakePtr<ui::HeadlessUiHost>());
        SchemaLoading loading;
        loading.show = [](SchemaLoadDialog& d) {
            d.successPauseMs = 0;
            QtShowLoadDialog(nullptr)(d);
        };
        RegisterWizardPages(pages_, ctx_, loading);
        generation_ = std::make_unique<GenerationPages>(ctx_);
        generation_->finder = std::make_unique<generation::PathProgramFinder>("");
        generation_->starter = std::make_unique<generation::testing::RecordingStarter>();
        generation_->openMapping = [this](const std::string& file, com::Ptr<schema::ISchema> model) {
            MappingWindow w(ctx_, window_.get());
            w.SetMappingFileName(file);
            w.SetMappingSchema(std::move(model));
            QTimer::singleShot(0, [&] { RenameClass(w); });
            w.exec();
            mappingResult_ = w.result();
        };
        generation_->Register(pages_);
    }
    void TearDown() override {
        window_.reset();
        ui::SetCurrentUiHost(nullptr);
    }

    // In the mapping editor: PurchaseOrderType's class name becomes OrderForm, then OK.
    void RenameClass(MappingWindow& w) {
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        auto found = w.Tree()->findItems("PurchaseOrderType", Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty());
        w.Tree()->scrollToItem(found.front());
        QTest::mouseClick(w.Tree()->viewport(), Qt::LeftButton, {}, w.Tree()->visualItemRect(found.front()).center());
        auto& classes = static_cast<mapping::ClassEditor&>(w.Editor().Editor(mapping::kKindClass));
        auto* name = qobject_cast<QLineEdit*>(w.WidgetOf(classes.className.box));
        ASSERT_NE(name, nullptr);
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, "OrderForm");
        w.Tree()->setFocus();
        QApplication::processEvents();
        Grab(w, "5b_mapping_editor");
        QTest::mouseClick(w.OkButton(), Qt::LeftButton);
    }
    void Open(const std::string& cmdLine) {
        window_ = std::make_unique<WizardWindow>(
            ctx_, pages_, [this, cmdLine] { return std::make_unique<Wizard>(ctx_, cmdLine); },
            [this](const HostedPage& page) {
                if (QWidget* view = generation_->MakeView(page)) return view;
                return MakePageView(page);
            });
        ctx_.SetOwner(window_.get());
        generation_->SetOwner(window_.get());
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }
    QWidget* Current() { return window_->findChild<QStackedWidget*>()->currentWidget(); }
    template <class T>
    T* Control(const char* name) {
        return Current()->findChild<T*>(QString::fromUtf8(name));
    }
    void TypeInto(const char* name, const std::string& text) {
        auto* edit = Control<QLineEdit>(name);
        ASSERT_NE(edit, nullptr) << name;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromStdString(text));
    }
    std::string LogText() {
        auto* view = qobject_cast<CodeGenerationView*>(Current());
        com::NullableString text;
        view->Log()->GetEditor().Text(false, &text);
        return Normalised(text.str(), dir_.path());
    }
    void CompareGolden(const std::string& name, const std::string& text) {
        const std::string golden = std::string(BV_GOLDEN_DIR) + "/" + name;
        if (UpdateGolden()) WriteFile(golden, text);
        EXPECT_EQ(text, Slurp(golden)) << name;
    }

    os::testing::TempDir dir_{"bvrun"};
    registry::testing::TempRegistry registry_;
    ScriptedContext ctx_;
    PageFactory pages_;
    std::unique_ptr<GenerationPages> generation_;
    std::string schema_, out_;
    int mappingResult_ = -1;
    std::unique_ptr<WizardWindow> window_;
};

TEST_F(WholeRunTest, FromTheSchemaToTheGeneratedFiles) {
    Open(schema_);
    for (int i = 0; i < 50 && window_->Frame().CurrentIndex() == 1; ++i) QTest::qWait(20);  // on the screen first
    ASSERT_EQ(window_->Frame().CurrentIndex(), 2);
    Grab(*window_, "2_schema_file");
    QTest::mouseClick(window_->NextButton(), Qt::LeftButton);
    ASSERT_EQ(window_->Frame().CurrentIndex(), 4);
    ASSERT_TRUE(Control<QRadioButton>("rdCPP")->isChecked());
    TypeInto("txtLibraryName", "PurchaseLib");
    Grab(*window_, "4_output_language");
    QTest::mouseClick(window_->NextButton(), Qt::LeftButton);
    ASSERT_EQ(window_->Frame().CurrentIndex(), 5);

    TypeInto("txtOutputDir", out_);
    QTest::mouseClick(Control<QPushButton>("btnReMapNames"), Qt::LeftButton);
    EXPECT_EQ(mappingResult_, QDialog::Accepted);
    Grab(*window_, "5_output_options");
    QTest::mouseClick(window_->NextButton(), Qt::LeftButton);
    ASSERT_EQ(window_->Frame().CurrentIndex(), 6);
    EXPECT_EQ(window_->NextButton()->text(), "Generate");
    EXPECT_TRUE(window_->BackButton()->isEnabled());
    Grab(*window_, "6_code_generation");

    CompareGolden("run.log", LogText());
    const auto first = Files(out_);
    ASSERT_FALSE(first.empty());
    for (const auto& [name, text] : first) CompareGolden("out/" + name, text);
    if (!UpdateGolden()) {
        EXPECT_EQ(first.size(), Files(BV_GOLDEN_DIR "/out").size());
    }
    EXPECT_NE(first.at("Class_PurchaseOrderType.txt").find("OrderForm"), std::string::npos);

    // Generate again: a fresh log, the same files.
    QTest::mouseClick(window_->NextButton(), Qt::LeftButton);
    EXPECT_EQ(window_->Frame().CurrentIndex(), 6);
    CompareGolden("run.log", LogText());
    EXPECT_EQ(Files(out_), first);

    ctx_.answers.push_back(ui::vbYes);  // "Save Project File ..."
    QTest::mouseClick(window_->CloseButton(), Qt::LeftButton);
    ASSERT_EQ(ctx_.boxes.size(), 1u);
    EXPECT_EQ(ctx_.boxes[0].rfind("Save Project File ", 0), 0u) << ctx_.boxes[0];
    CompareGolden("sample.swproj", Normalised(Slurp(dir_.File("sample.swproj")), dir_.path()));
}

}  // namespace
}  // namespace bv::wizard::qt
