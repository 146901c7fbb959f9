#include "wizard/app/core/wizard.h"

#include <cctype>
#include <optional>

#include "common/file_helpers.h"
#include "common/version.h"
#include "platform/com/com_error.h"
#include "platform/ui/ui_host.h"
#include "wizard/app/core/placeholder_pages.h"
#include "wizard/app/core/procedures.h"
#include "wizard/app/core/settings.h"

// INTERIM until the project classes land.
namespace bv::wizproj {
class BSWWizardProject : public com::Object {};
}

namespace bv::wizard {
namespace {

constexpr const char* kCrLf = "\r\n";
constexpr int kObjectNotSet = 91;
constexpr int kTypeMismatch = 13;

std::string Trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

Wizard::Wizard(WizardContext& ctx, std::string cmdLineFileName, std::function<void()> showAbout)
    : CmdLineFileName(std::move(cmdLineFileName)), ctx_(ctx), showAbout_(std::move(showAbout)) {}

Wizard::~Wizard() = default;

void Wizard::InitWizard(IWizardController& controller, intptr_t window) {
    window_ = window;
    pages_.clear();
    for (const PageId& id : kPageIds) {
        controller.AddWizardPage(id.progId, id.name);
        pages_.push_back(controller.PageStack().back().page);
    }
    recent_ = std::make_unique<CRecentItems>();
    recent_->LoadRecentItems();
    IsNewMappingFile = true;
}

CRecentItems& Wizard::RecentItems() {
    if (!recent_) com::ThrowVbError(kObjectNotSet);
    return *recent_;
}

IWizardPage* Wizard::Page(int index) const {
    if (index < 1 || index > static_cast<int>(pages_.size())) return nullptr;
    return pages_[static_cast<size_t>(index - 1)].get();
}

com::Ptr<com::VbCollection> Wizard::FilterList() {
    if (auto* filter = dynamic_cast<IElementFilterPage*>(Page(3))) return filter->FilterListView();
    return com::MakePtr<com::VbCollection>();
}

void Wizard::SetSchema(com::Ptr<schema::ISchema> schema) { schema_ = std::move(schema); }

void Wizard::DeleteMappingFile(const std::string& base, int32_t language) {
    const std::string file = NameMappingFileName(base, language);
    if (!file.empty() && FileHelpers::FileExists(file)) FileHelpers::DeleteFile(file, false);
}

void Wizard::DeleteProjectFiles(const std::string& projectFile, const std::string& base) {
    FileHelpers::DeleteFile(projectFile, false);
    for (int32_t language : {1, 0, 2, 3}) DeleteMappingFile(base, language);
}

bool Wizard::Cancel() {
    if (project_) {
        bool save = GetBoolSetting(kOptionsSection, kAlwaysSaveProject, false);
        if (!save) {
            const int answer = ctx_.MessageBox("Save Project File " + ProjectFile(), ui::vbYesNoCancel | ui::vbQuestion,
                                               kWizardTitle, 0);
            if (answer == ui::vbCancel) return false;
            save = answer == ui::vbYes;
        }
        // A project that cannot be saved keeps the window, so nothing is lost.
        if (save) {
            std::optional<std::string> problem;
            try {
                SaveProject();
            } catch (const com::ComError& e) {
                problem = e.description();
            } catch (const std::exception& e) {
                problem = e.what();
            }
            if (problem) {
                ErrorBox(ctx_, kErrorSaveProject, "Failed to save project file " + ProjectFile() + kCrLf + *problem);
                return false;
            }
        }
    }
    Release();
    return true;
}

void Wizard::Release() {
    pages_.clear();
    project_.reset();
    projectFile_.clear();
    schema_.reset();
    recent_.reset();
}

std::string Wizard::ProjectFile() const {
    if (!project_) com::ThrowVbError(kObjectNotSet);
    return projectFile_;
}

void Wizard::SaveProject() {}

void Wizard::SetWizProject(com::Ptr<wizproj::BSWWizardProject> project) {
    if (project_ != project) projectFile_.clear();
    project_ = std::move(project);
}

bool Wizard::CreateWizProject(const std::string&, int32_t) { return false; }
bool Wizard::OpenWizProject(const std::string&) { return false; }

bool Wizard::ParseSchema() {
    if (!project_) com::ThrowVbError(kObjectNotSet);
    return true;
}

void Wizard::ShowAbout() {
    if (showAbout_) showAbout_();
}

void Wizard::ShowHelp(IWizardPage& page) { ctx_.ShowHelp(page.PageHelpID()); }

Wizard& AsWizard(IWizard& wizard) {
    auto* w = dynamic_cast<Wizard*>(&wizard);
    if (!w) com::ThrowVbError(kTypeMismatch);
    return *w;
}

Wizard& AsWizard(IWizardController& controller) { return AsWizard(controller.Wizard()); }

}  // namespace bv::wizard
