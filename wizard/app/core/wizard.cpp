#include "wizard/app/core/wizard.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "common/file_helpers.h"
#include "common/version.h"
#include "platform/com/com_error.h"
#include "platform/text/case_fold.h"
#include "platform/ui/ui_host.h"
#include "wizard/app/core/placeholder_pages.h"
#include "wizard/app/core/procedures.h"
#include "wizard/app/core/settings.h"

namespace bv::wizard {
namespace {

constexpr const char* kCrLf = "\r\n";
constexpr int kObjectNotSet = 91;
constexpr int kTypeMismatch = 13;
constexpr int kPathFileAccessError = 75;

// New post-build steps: help as the documentation is made, and the project opened.
void NewPostBuild(wizproj::BSWWizardProject& project) {
    auto postBuild = com::MakePtr<wizproj::PostBuild>();
    postBuild->SetBuildHelp(project.Output_()->CreateDocumentation());
    postBuild->SetOpenHelp(postBuild->BuildHelp());
    postBuild->SetOpenProject(true);
    project.SetPostBuild(postBuild);
}

// A folder in the place of a file is not deleted; the user is told what stands there.
void DeleteUserFile(const std::string& file) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec))
        throw com::ComError(kPathFileAccessError, "DeleteFile",
                            "Failed to delete the file [" + file + "]" + kCrLf + std::strerror(EISDIR));
    FileHelpers::DeleteFile(file, false);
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
    if (!file.empty() && FileHelpers::FileExists(file)) DeleteUserFile(file);
}

void Wizard::DeleteProjectFiles(const std::string& projectFile, const std::string& base) {
    DeleteUserFile(projectFile);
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
        if (save && !SaveProjectOrReport()) return false;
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
    return projectFile_.empty() ? ProjectFileName(project_->Schema()->FullPathName()) : projectFile_;
}

void Wizard::Save(wizproj::BSWWizardProject& project, const std::string& file) {
    project.ToXmlFile(file, true, wizproj::XmlFormatting_Indented, wizproj::XmlEncoding_UTF8, wizproj::EOLType_CRLF);
}

bool Wizard::SaveProjectOrReport() {
    std::optional<std::string> problem;
    try {
        SaveProject();
    } catch (const com::ComError& e) {
        problem = e.description();
    } catch (const std::exception& e) {
        problem = e.what();
    }
    if (problem)
        ErrorBox(ctx_, kErrorSaveProject,
                 "Failed to save project file " + ProjectFile() + kCrLf + UserFileProblem(*problem, ProjectFile()));
    return !problem;
}

void Wizard::SaveProject() {
    if (project_) Save(*project_, ProjectFile());
}

void Wizard::SetWizProject(com::Ptr<wizproj::BSWWizardProject> project) {
    if (project_ != project) projectFile_.clear();
    project_ = std::move(project);
}

bool Wizard::CreateWizProject(const std::string& schemaFile, int32_t schemaType) {
    std::string problem;
    try {
        project_ = com::MakePtr<wizproj::BSWWizardProject>();
        projectFile_ = ProjectFileName(schemaFile);
        project_->SetProjectVersion(kVersionText);
        project_->SetIsValid(false);
        const wizproj::SchemaPtr& schema = project_->Schema();
        schema->SetFullPathName(schemaFile);
        const std::string name = FileHelpers::GetFileName(schemaFile);
        std::string library = "Lib" + name.substr(0, name.find('.'));
        CheckIdentifier(ctx_, library, true, false);
        schema->SetSchemaType(static_cast<wizproj::Schema_SchemaType>(schemaType));
        schema->CPP()->SetDefaultClassNamespace(library);
        schema->CSharp()->SetDefaultClassNamespace(library);
        schema->Java()->SetDefaultPackageName(library);
        schema->VB6()->SetComponentName(library);
        schema->SetCurrentLanguage(wizproj::Schema_CurrentLanguage_CPP);
        const wizproj::OutputPtr& output = project_->Output_();
        output->SetCreateDocumentation(true);
        output->SetCreateSampleApplication(true);
        output->SetOutputPath(FileHelpers::GetFullPathName(schemaFile) + ".Output");
        NewPostBuild(*project_);
        SaveProject();
        RecentItems().AddRecentItem(ProjectFile());
        return true;
    } catch (const com::ComError& e) {
        problem = e.description();
    } catch (const std::exception& e) {
        problem = e.what();
    }
    // The half-made project goes, as a failed open leaves none: a second Next must not
    // carry on with a project that was never saved.
    const std::string file = projectFile_;
    project_.reset();
    projectFile_.clear();
    ErrorBox(ctx_, kErrorCreateProject,
             "Failed to create project file for schema " + schemaFile + kCrLf + UserFileProblem(problem, file));
    return false;
}

bool Wizard::OpenWizProject(const std::string& fileName) {
    openProblem_.clear();
    try {
        std::string extension;
        std::error_code ec;
        if (fileName.find_first_not_of(' ') == std::string::npos) {
            openProblem_ = "No file name was given";
            return false;
        }
        if (std::filesystem::is_directory(fileName, ec)) {
            openProblem_ = std::strerror(EISDIR);
            return false;
        }
        if (!FileHelpers::FileExists(fileName)) {
            openProblem_ = std::strerror(ENOENT);
            return false;
        }
        if (!FileExtension(fileName, extension) || text::UCase(extension) != "SWPROJ") {
            openProblem_ = "A Wizard Project file ends in .swproj";
            return false;
        }
        // Read into a new object: one that fails to read never replaces the open project,
        // so it cannot be saved over the file half-read.
        auto project = com::MakePtr<wizproj::BSWWizardProject>();
        project->FromXmlFile(fileName);
        RecentItems().AddRecentItem(fileName);
        Upgrade(*project, fileName);
        project_ = std::move(project);
        projectFile_ = fileName;
        return true;
    } catch (const com::ComError& e) {
        openProblem_ = UserFileProblem(e.description(), fileName);
    } catch (const std::exception& e) {
        openProblem_ = e.what();
    }
    return false;
}

void Wizard::Upgrade(wizproj::BSWWizardProject& project, const std::string& file) {
    const std::string version = project.ProjectVersion();
    std::string major = version.substr(0, version.find('.'));
    if (major.empty() || major.find_first_not_of("0123456789") != std::string::npos) com::ThrowVbError(kTypeMismatch);
    major.erase(0, std::min(major.find_first_not_of('0'), major.size() - 1));
    if (major.size() > 1 || major[0] >= '5') return;
    if (version == "4.0.0") project.SetIsValid(false);
    project.Schema()->SetCollectionMapping(wizproj::Schema_CollectionMapping_Original);
    NewPostBuild(project);
    project.SetProjectVersion(kVersionText);
    Save(project, file);
}

bool Wizard::ParseSchema() {
    if (!project_) com::ThrowVbError(kObjectNotSet);
    // The element listing comes with the element filter page; until then every
    // top-level element is kept.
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
