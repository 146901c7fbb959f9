/*
 * Gives the table of page ids its values and registers one factory callback per entry, which
 * builds a PlaceholderPage titled with the entry's name.
 */
#include "wizard/app/core/placeholder_pages.h"

namespace bv::wizard {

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
        // Copied into a string the lambda owns, so the callback does not depend on the loop
        // variable.
        std::string title = id.name;
        factory.Register(id.progId, [title] { return std::make_shared<PlaceholderPage>(title); });
    }
}

}  // namespace bv::wizard
