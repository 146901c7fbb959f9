/*
 * Builds the services, pages and views of the output options and code generation steps. The
 * constructor creates the services and installs a request form display for template builds;
 * Register then gives the factory makers that hand these services to each new page, and MakeView
 * wraps a finished page in its widget. The makers and callbacks capture this object, so it must
 * outlive the pages and stay at one address.
 */
#include "wizard/app/qt/generation/generation_pages.h"

#include <QCoreApplication>

#include "wizard/app/core/generation/wizard_generation_controller.h"
#include "wizard/app/qt/generation/code_generation_view.h"
#include "wizard/app/qt/mapping/mapping_window.h"

namespace bv::wizard::qt {

GenerationPages::GenerationPages(WizardContext& ctx, ControllerOf controllerOf)
    : dialogs(std::make_unique<QtPostGenerationDialogs>()),
      finder(std::make_unique<generation::PathProgramFinder>()),
      starter(std::make_unique<generation::DetachedProgramStarter>()),
      chooser(std::make_unique<QtSampleFileChooser>()),
      ctx_(ctx),
      controllerOf_(std::move(controllerOf)),
      // Between templates the window repaints and a press of Cancel is delivered.
      host_(std::make_unique<generation::EngineWorkspaceHost>([] { QCoreApplication::processEvents(); })) {
    if (!controllerOf_)
        controllerOf_ = [this](IWizardController& window) -> generation::GenerationController& {
            // One adapter per window, made on first use, so both pages hosted by the same window
            // get the same generation controller.
            auto& adapter = adapters_[&window];
            if (!adapter) adapter = std::make_unique<generation::WizardGenerationController>(AsWizard(window));
            return *adapter;
        };
    // A template that asks for values during a build gets the grid over the window, not
    // a prompt on the terminal the wizard was started from.
    requestForm_ = std::make_unique<QtRequestFormDisplay>([this]() -> QWidget* { return owner_; });
    script::SetRequestFormDisplay(requestForm_.get());
    openMapping = [this](const std::string& file, com::Ptr<schema::ISchema> model) {
        MappingWindow window(ctx_, owner_);
        window.SetMappingFileName(file);
        window.SetMappingSchema(std::move(model));
        window.exec();
    };
}

GenerationPages::~GenerationPages() {
    // Clears the display just when it is still this object's; one installed later by someone else
    // stays.
    if (&script::CurrentRequestFormDisplay() == requestForm_.get()) script::SetRequestFormDisplay(nullptr);
}

void GenerationPages::SetOwner(QWidget* owner) {
    owner_ = owner;
    // The members may have been replaced by other implementations; the cast leaves those alone.
    if (auto* d = dynamic_cast<QtPostGenerationDialogs*>(dialogs.get())) d->SetOwner(owner);
    if (auto* c = dynamic_cast<QtSampleFileChooser*>(chooser.get())) c->SetOwner(owner);
}

void GenerationPages::Register(PageFactory& factory) {
    factory.Register(kOutputOptionsProgId, [this] {
        return std::make_shared<generation::OutputOptionsPage>(
            ctx_, controllerOf_, *chooser,
            [this](const std::string& file, com::Ptr<schema::ISchema> model) { openMapping(file, std::move(model)); });
    });
    factory.Register(kCodeGenerationProgId, [this] {
        return std::make_shared<generation::CodeGenerationPage>(
            generation::GenerationServices{ctx_, *host_, *dialogs, *finder, *starter, controllerOf_});
    });
}

QWidget* GenerationPages::MakeView(const HostedPage& page) {
    // Chosen by the page's actual type, not its ProgID. The widget has no parent yet, so the
    // caller takes it over; it shares ownership of the page.
    if (auto p = std::dynamic_pointer_cast<generation::OutputOptionsPage>(page.page)) return new OutputOptionsView(p);
    if (auto p = std::dynamic_pointer_cast<generation::CodeGenerationPage>(page.page))
        return new CodeGenerationView(p);
    return nullptr;
}

}  // namespace bv::wizard::qt
