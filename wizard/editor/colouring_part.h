// The document's colouring part: the editor's language definition, chosen by file type,
// and the splitting of a line into coloured runs. Colouring works on bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wizard/editor/colour_run.h"

#include "wizard/editor/language_definition.h"

namespace bv::editor {

class ColouringPart {
public:
    virtual ~ColouringPart() = default;
    // A file type clears the definition, then loads the language the file map names for
    // it; none leaves the definition alone.
    virtual void SetFileType(const std::optional<std::string>& fileType);
    LanguageDefinition& Language() noexcept { return language_; }
    const LanguageDefinition& Language() const noexcept { return language_; }

    // Colours `text` starting in `state` (none: the editor's language, nothing open),
    // appending runs to `runs` when given; answers the state at the line end.
    const BlockDefinition* ColourLine(std::string_view text, const BlockDefinition* state,
                                      std::vector<ColourRun>* runs) const;

private:
    LanguageDefinition language_;
};

}  // namespace bv::editor
