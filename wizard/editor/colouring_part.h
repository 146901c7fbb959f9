// The document's colouring part. For now it holds the editor's language definition and
// chooses it by file type; painting builds on it.
#pragma once

#include <optional>
#include <string>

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

private:
    LanguageDefinition language_;
};

}  // namespace bv::editor
