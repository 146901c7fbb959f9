// Pages 5 and 6 in the Qt program: the services they are given (the engine's workspace
// host pumping Qt's events, the dialogs, the search path and the starter, the file dialog
// and the mapping editor window), their registration by ProgID and their views.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

#include "wizard/app/core/generation/code_generation_page.h"
#include "wizard/app/core/generation/output_options_page.h"
#include "wizard/app/core/page_factory.h"
#include "wizard/app/qt/generation/output_options_view.h"
#include "wizard/app/qt/generation/post_generation_dialogs.h"
#include "wizard/app/qt/generation/request_form_dialog.h"

namespace bv::wizard::qt {

inline constexpr const char* kOutputOptionsProgId = "Schemawright.ctrlWizPageSelOutputDir";
inline constexpr const char* kCodeGenerationProgId = "Schemawright.ctrlWizPageGenerateCode";

class GenerationPages {
public:
    using ControllerOf = std::function<generation::GenerationController&(IWizardController&)>;
    // Without `controllerOf` the pages use the window's Wizard controller.
    explicit GenerationPages(WizardContext& ctx, ControllerOf controllerOf = {});
    ~GenerationPages();

    // Replace before Register (tests): the dialogs, the search path, the starter, the
    // sample file dialog and the mapping editor.
    std::unique_ptr<generation::PostGenerationDialogs> dialogs;
    std::unique_ptr<generation::ProgramFinder> finder;
    std::unique_ptr<generation::ProgramStarter> starter;
    std::unique_ptr<generation::SampleFileChooser> chooser;
    generation::MappingEditorOpener openMapping;

    // The window that owns the dialogs.
    void SetOwner(QWidget* owner);
    void Register(PageFactory& factory);
    // The view of one of these pages; null for another page.
    QWidget* MakeView(const HostedPage& page);
    generation::EngineWorkspaceHost& Host() { return *host_; }

private:
    WizardContext& ctx_;
    ControllerOf controllerOf_;
    QPointer<QWidget> owner_;
    std::unique_ptr<generation::EngineWorkspaceHost> host_;
    // What a template's request form shows during a build: the grid, owned by the window.
    std::unique_ptr<QtRequestFormDisplay> requestForm_;
    std::map<IWizardController*, std::unique_ptr<generation::GenerationController>> adapters_;
};

}  // namespace bv::wizard::qt
