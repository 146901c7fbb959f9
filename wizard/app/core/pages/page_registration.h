// The wizard's pages under their ProgIDs: the project file, schema file, element filter
// and output language pages; placeholders for the pages still to come.
#pragma once

#include "wizard/app/core/page_factory.h"
#include "wizard/app/core/pages/schema_load_dialog.h"
#include "wizard/app/core/wizard_context.h"

namespace bv::wizard {

void RegisterWizardPages(PageFactory& factory, WizardContext& ctx, SchemaLoading loading);

}  // namespace bv::wizard
