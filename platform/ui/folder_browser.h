// FolderBrowser: the dialog that asks the user for a folder. Libraries call it through this
// interface; the headless implementation (the default) answers as a cancelled dialog does,
// and a windowed program installs its own.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace bv::ui {

// Dialog flags, as the folder browser takes them.
constexpr int32_t kBrowseFileSystemOnly = 0x1;
constexpr int32_t kBrowseStatusText = 0x4;
constexpr int32_t kBrowseValidate = 0x20;

class FolderBrowser {
public:
    virtual ~FolderBrowser() = default;
    // Shows the dialog owned by `ownerWindow` with `title` above the tree and `flags`,
    // the tree starting at the top and `initialFolder` selected when it names a folder.
    // The chosen folder's path; nothing when cancelled or when the choice has no path.
    virtual std::optional<std::string> Browse(intptr_t ownerWindow, const std::string& title, int32_t flags,
                                              const std::string& initialFolder) = 0;
};

// Answers every request as a cancelled dialog.
class HeadlessFolderBrowser : public FolderBrowser {
public:
    std::optional<std::string> Browse(intptr_t, const std::string&, int32_t, const std::string&) override {
        return std::nullopt;
    }
};

// Installs the browser used from now on (null restores the headless one); returns the
// previous one.
std::shared_ptr<FolderBrowser> SetFolderBrowser(std::shared_ptr<FolderBrowser> browser);
std::shared_ptr<FolderBrowser> CurrentFolderBrowser();

}  // namespace bv::ui
