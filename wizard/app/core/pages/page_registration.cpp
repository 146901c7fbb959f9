#include "wizard/app/core/pages/page_registration.h"

#include "wizard/app/core/pages/filter_elements_page.h"
#include "wizard/app/core/pages/output_language_page.h"
#include "wizard/app/core/pages/project_file_page.h"
#include "wizard/app/core/pages/schema_file_page.h"
#include "wizard/app/core/placeholder_pages.h"

namespace bv::wizard {

void RegisterWizardPages(PageFactory& factory, WizardContext& ctx, SchemaLoading loading) {
    RegisterPlaceholderPages(factory);
    WizardContext* c = &ctx;
    factory.Register("Schemawright.ctrlWizPageSelProjectFile", [c] { return std::make_shared<ProjectFilePage>(*c); });
    factory.Register("Schemawright.ctrlWizPageSelSchemaFile", [c] { return std::make_shared<SchemaFilePage>(*c); });
    factory.Register("Schemawright.ctrlWizPageFilterElements", [c] { return std::make_shared<FilterElementsPage>(*c); });
    factory.Register("Schemawright.ctrlWizPageSelOutputLang",
                     [c, loading] { return std::make_shared<OutputLanguagePage>(*c, loading); });
}

}  // namespace bv::wizard
