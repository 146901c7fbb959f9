#include "wizard/editor/colouring_part.h"

namespace bv::editor {

void ColouringPart::SetFileType(const std::optional<std::string>& fileType) {
    if (!fileType) return;
    // Without clearing, a second file type would merge its language into the first one.
    language_.Clear();
    language_.LoadByFileType(fileType);
}

}  // namespace bv::editor
