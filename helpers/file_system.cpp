#include "helpers/file_system.h"

#include <mutex>

#include "helpers/folder_browser.h"

namespace bv::helpers {
namespace {

std::mutex g_mutex;
std::shared_ptr<FolderBrowser> g_browser;
std::string g_initialFolder;

}  // namespace

std::shared_ptr<FolderBrowser> SetFolderBrowser(std::shared_ptr<FolderBrowser> browser) {
    std::lock_guard lock(g_mutex);
    auto old = std::move(g_browser);
    g_browser = std::move(browser);
    return old ? old : std::make_shared<HeadlessFolderBrowser>();
}

std::shared_ptr<FolderBrowser> CurrentFolderBrowser() {
    std::lock_guard lock(g_mutex);
    if (!g_browser) g_browser = std::make_shared<HeadlessFolderBrowser>();
    return g_browser;
}

const com::DispatchTable<FileSystem>& FileSystem::Table() {
    static const com::DispatchTable<FileSystem> t =
        com::DispatchTable<FileSystem>("FileSystem").Method("BrowseForFolder", &FileSystem::BrowseForFolder);
    return t;
}

int32_t FileSystem::DialogFlags(int32_t options) noexcept {
    if (options == 0) return kBrowseFileSystemOnly | kBrowseStatusText | kBrowseValidate;
    return options | kBrowseValidate;
}

std::string FileSystem::InitialFolder() {
    std::lock_guard lock(g_mutex);
    return g_initialFolder;
}

std::string FileSystem::BrowseForFolder(int32_t hwnd, const std::string& title, int32_t options,
                                        const std::string& rootFolder) const {
    {
        std::lock_guard lock(g_mutex);
        g_initialFolder = rootFolder;
    }
    auto chosen = CurrentFolderBrowser()->Browse(hwnd, title, DialogFlags(options), rootFolder);
    return chosen.value_or(std::string());
}

}  // namespace bv::helpers
