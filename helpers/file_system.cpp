/*
 * Shows the installed folder browser and turns its optional answer into a string, empty when
 * nothing was chosen. The starting folder is kept in one string for the whole process, which a
 * mutex guards for both writer and reader.
 */
#include "helpers/file_system.h"

#include <mutex>

#include "platform/ui/folder_browser.h"

namespace bv::helpers {
namespace {

std::mutex g_mutex;
std::string g_initialFolder;

}  // namespace

const com::DispatchTable<FileSystem>& FileSystem::Table() {
    static const com::DispatchTable<FileSystem> t =
        com::DispatchTable<FileSystem>("FileSystem").Method("BrowseForFolder", &FileSystem::BrowseForFolder);
    return t;
}

int32_t FileSystem::DialogFlags(int32_t options) noexcept {
    if (options == 0) return ui::kBrowseFileSystemOnly | ui::kBrowseStatusText | ui::kBrowseValidate;
    return options | ui::kBrowseValidate;
}

std::string FileSystem::InitialFolder() {
    std::lock_guard lock(g_mutex);
    return g_initialFolder;
}

std::string FileSystem::BrowseForFolder(int32_t hwnd, const std::string& title, int32_t options,
                                        const std::string& rootFolder) const {
    {
        // The lock ends with this block, before the dialog opens; otherwise InitialFolder would
        // wait until Browse returns.
        std::lock_guard lock(g_mutex);
        g_initialFolder = rootFolder;
    }
    auto chosen = ui::CurrentFolderBrowser()->Browse(hwnd, title, DialogFlags(options), rootFolder);
    return chosen.value_or(std::string());
}

}  // namespace bv::helpers
