// Registers the creatable class of the library, "BVTemplateLib5.TemplateFile". Runs when
// the library is loaded; callable again (for static links and tests).
#pragma once

namespace bv::tmpl {

void RegisterTemplateLibClasses();

}  // namespace bv::tmpl
