// Wizard: the controller behind the wizard window. It adds the six pages and owns the
// open project, the loaded schema model and the recent-projects list for the whole run;
// pages reach the project only through it and offer it the operations of the project's
// life: create, open (with its upgrade), save, delete.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/ptr.h"
#include "platform/com/vb_collection.h"
#include "schema/model/interfaces.h"
#include "wizard/project/bsw_wizard_project.h"
#include "wizard/app/core/recent_items.h"
#include "wizard/app/core/wizard_context.h"
#include "wizard/app/core/wizard_interfaces.h"

namespace bv::wizard {

// Error boxes of the project's life.
inline constexpr int kErrorCreateProject = 2004;
inline constexpr int kErrorSaveProject = 2101;

// What the element filter page (page 3) offers the controller.
class IElementFilterPage {
public:
    virtual ~IElementFilterPage() = default;
    // The top-level elements chosen for generation, as a collection of names.
    virtual com::Ptr<com::VbCollection> FilterListView() = 0;
};

class Wizard : public IWizard {
public:
    // `showAbout` shows the About dialog modally.
    explicit Wizard(WizardContext& ctx, std::string cmdLineFileName = {}, std::function<void()> showAbout = {});
    ~Wizard() override;
    Wizard(const Wizard&) = delete;
    Wizard& operator=(const Wizard&) = delete;

    // True from InitWizard on; written by the output language page, read by the output
    // folder page.
    bool IsNewMappingFile = false;
    // The file named on the command line; the first page consumes it.
    std::string CmdLineFileName;

    // The recent-projects list, loaded by InitWizard; error 91 before it and after Cancel.
    CRecentItems& RecentItems();
    // The file the open project was opened from or created at; for a project set from
    // outside, the project file name of its schema. Error 91 when none is open.
    std::string ProjectFile() const;
    // Writes the open project to ProjectFile (declaration, indented, UTF-8, CR LF);
    // nothing when none is open. Errors reach the caller.
    void SaveProject();
    // SaveProject, a failure shown as error box 2101 "Failed to save project file " + path
    // + CR LF + its description; answers whether the project was saved.
    bool SaveProjectOrReport();
    // The element filter page's list; an empty collection when that page offers none.
    com::Ptr<com::VbCollection> FilterList();

    // The parsed schema model, set by the output language page.
    const com::Ptr<schema::ISchema>& Schema() const noexcept { return schema_; }
    void SetSchema(com::Ptr<schema::ISchema> schema);

    // The open project; null when none is open. A page may set it to null to start over.
    const com::Ptr<wizproj::BSWWizardProject>& WizProject() const noexcept { return project_; }
    void SetWizProject(com::Ptr<wizproj::BSWWizardProject> project);

    // Deletes base's name-mapping file of the language (0 C#, 1 C++, 2 Java, 3 VB6) when
    // it exists.
    void DeleteMappingFile(const std::string& base, int32_t language);
    // Deletes the project file, then the mapping files of base for 1, 0, 2 and 3.
    void DeleteProjectFiles(const std::string& projectFile, const std::string& base);
    // A new project for the schema (type 0 DTD, 1 XDR, 2 XSD), saved at its project
    // file name and added to the recent list. On failure error box 2004 (the project file
    // and the system's reason) and false; the half-made project is dropped.
    bool CreateWizProject(const std::string& schemaFile, int32_t schemaType);
    // Opens a ".swproj" file (extension without case), adds it to the recent list and
    // upgrades a project older than 5 (saved at once). Any failure answers false with no
    // message and leaves the project that was open before.
    bool OpenWizProject(const std::string& fileName);
    // Why the last OpenWizProject failed, for the user ("No such file or directory", the
    // reader's error with its line); empty after a successful open.
    const std::string& OpenProblem() const noexcept { return openProblem_; }
    // Lists the schema's top-level elements for the element filter page. Error 91 when
    // no project is open.
    bool ParseSchema();

    // --- IWizard
    void InitWizard(IWizardController& controller, intptr_t window) override;
    // With a project open: saves it when AlwaysSaveProject is set, else asks (Yes, No,
    // Cancel). A failing save shows error box 2101 and answers false.
    bool Cancel() override;
    void ShowAbout() override;
    void ShowHelp(IWizardPage& page) override;

    // The page objects InitWizard added (1 to 6); null outside that range and after Cancel.
    IWizardPage* Page(int index) const;
    intptr_t Window() const noexcept { return window_; }
    WizardContext& Context() const noexcept { return ctx_; }

private:
    void Release();
    // Brings a project written before release 5 up to date and saves it to `file`.
    static void Upgrade(wizproj::BSWWizardProject& project, const std::string& file);
    static void Save(wizproj::BSWWizardProject& project, const std::string& file);

    WizardContext& ctx_;
    std::function<void()> showAbout_;
    std::vector<std::shared_ptr<IWizardPage>> pages_;
    intptr_t window_ = 0;
    std::unique_ptr<CRecentItems> recent_;
    com::Ptr<schema::ISchema> schema_;
    com::Ptr<wizproj::BSWWizardProject> project_;
    std::string projectFile_;
    std::string openProblem_;
};

// The controller cast: the window's controller as the Wizard class; error 13 ("Type
// mismatch") for any other.
Wizard& AsWizard(IWizard& wizard);
Wizard& AsWizard(IWizardController& controller);

}  // namespace bv::wizard
