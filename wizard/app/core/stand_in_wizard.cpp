/*
 * Runs the wizard's page set-up from one table: the factory registration and InitWizard both walk
 * kPageIds, so the ids given to the controller are those registered. Help requests go to the
 * context with the page's topic number.
 */
#include "wizard/app/core/stand_in_wizard.h"

namespace bv::wizard {

// The order matters, since InitWizard adds the pages to the controller in it.
const std::array<PageId, 6> kPageIds = {{
    {"Schemawright.ctrlWizPageSelProjectFile", "SelectProjectFile"},
    {"Schemawright.ctrlWizPageSelSchemaFile", "SelectSchemaFile"},
    {"Schemawright.ctrlWizPageFilterElements", "FilterElements"},
    {"Schemawright.ctrlWizPageSelOutputLang", "SelectOutputLanguage"},
    {"Schemawright.ctrlWizPageSelOutputDir", "SelectOutputDir"},
    {"Schemawright.ctrlWizPageGenerateCode", "CodeGeneration"},
}};

void RegisterPlaceholderPages(PageFactory& factory) {
    for (const PageId& id : kPageIds) {
        std::string title = id.name;
        // Each call of the callback makes a new page, with the title captured by value.
        factory.Register(id.progId, [title] { return std::make_shared<PlaceholderPage>(title); });
    }
}

void StandInWizard::InitWizard(IWizardController& controller, intptr_t) {
    for (const PageId& id : kPageIds) controller.AddWizardPage(id.progId, id.name);
}

// The program's one help file, at the page's topic.
void StandInWizard::ShowHelp(IWizardPage& page) { ctx_.ShowHelp(page.PageHelpID()); }

}  // namespace bv::wizard
