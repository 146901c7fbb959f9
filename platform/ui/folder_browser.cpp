/*
 * Keeps one process-wide folder browser behind a mutex. The headless one is made on demand, and
 * callers share ownership, so a browser in use survives the installation of another.
 */
#include "platform/ui/folder_browser.h"

#include <mutex>

namespace bv::ui {
namespace {

std::mutex g_mutex;
std::shared_ptr<FolderBrowser> g_browser;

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

}  // namespace bv::ui
