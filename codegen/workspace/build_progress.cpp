/*
 * Turns display requests into new visible records, and file paths into bare names.
 */
#include "codegen/workspace/build_progress.h"

#include "common/file_helpers.h"

namespace bv::workspace {

com::Ptr<BuildProgressForm> BuildProgressRecord::DisplayStatus(const com::Variant&) {
    auto form = com::MakePtr<BuildProgressRecord>();
    form->visible_ = true;
    return form;
}

void BuildProgressRecord::ProcessingFile(const std::string& Filename) {
    std::string name = FileHelpers::GetFileName(Filename);
    // Copied first, because the next line moves the string away.
    history_.push_back(name);
    current_ = std::move(name);
}

}  // namespace bv::workspace
