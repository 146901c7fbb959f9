// The script languages a template and its compiled lines are written in.
#pragma once

#include <cstdint>

namespace bv::tmpl {

// Stored as given: a value other than these two is kept, and then no language-specific
// line is written for it.
enum ScriptLanguage : int32_t {
    lang_vbscript = 0,
    lang_javascript = 1,
};

}  // namespace bv::tmpl
