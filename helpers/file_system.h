// FileSystem: asks the user for a folder through the installed FolderBrowser.
// Creatable as "BVHelperLib5.FileSystem".
#pragma once

#include <cstdint>
#include <string>

#include "platform/com/dispatch_impl.h"

namespace bv::helpers {

class FileSystem : public com::DispatchImpl<FileSystem> {
public:
    static constexpr const char* kSource = "BVHelperLib5.FileSystem.1";
    static const com::DispatchTable<FileSystem>& Table();

    // Options 0 means file-system folders only, a status line and validation of typed
    // names; any other value is used with validation added. `rootFolder` is selected when
    // the dialog opens. The chosen folder, or "" when the user cancels or picks something
    // that has no file-system path. Never fails.
    std::string BrowseForFolder(int32_t hwnd, const std::string& title, int32_t options,
                                const std::string& rootFolder) const;

    // The dialog flags BrowseForFolder passes for `options`.
    static int32_t DialogFlags(int32_t options) noexcept;
    // The folder the dialog that is open or was opened last starts at (one for the
    // whole library).
    static std::string InitialFolder();
};

}  // namespace bv::helpers
