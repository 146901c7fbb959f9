// The Qt side of platform/ui beside the message box: file dialogs, the folder browser the
// libraries ask, the help service and a UiHost for the libraries.
#pragma once

#include <QPointer>
#include <QWidget>
#include <string>

#include "platform/ui/file_dialog.h"
#include "platform/ui/folder_browser.h"
#include "platform/ui/ui_host.h"

namespace bv::ui::qt {

// The common open / save dialog on QFileDialog. The filter is Windows' "Text|*.a;*.b|...".
class QtFileDialog : public FileDialog {
public:
    explicit QtFileDialog(QWidget* owner = nullptr) : owner_(owner) {}
    void ShowOpen() override { Show(false); }
    void ShowSave() override { Show(true); }
    // "Schemas|*.xsd;*.xdr|All|*.*" as Qt's name filters.
    static QStringList NameFilters(const std::string& filter);

private:
    void Show(bool save);
    QPointer<QWidget> owner_;
};

// The folder browser: a folders-only QFileDialog (Qt's own, so that it looks the same
// everywhere) starting at the initial folder.
class QtFolderBrowser : public ui::FolderBrowser {
public:
    std::optional<std::string> Browse(intptr_t ownerWindow, const std::string& title, int32_t flags,
                                      const std::string& initialFolder) override;
};

// The manual: <helpFolder>/<topic>.html opened in the user's browser when it exists;
// false (and nothing shown) when it does not.
bool ShowHelpTopic(const std::string& helpFolder, int topic);

// Message boxes, pop-up menus and file dialogs in Qt, owned by `owner` when given.
class QtUiHost : public UiHost {
public:
    explicit QtUiHost(QWidget* owner = nullptr) : owner_(owner) {}
    int MsgBox(const std::string& prompt, int buttons = vbOKOnly, const std::string& title = {}) override;
    void PopupMenu(Menu& menu, int flags = kPopupLeftButton) override;
    Ptr<FileDialog> CreateFileDialog() override;

private:
    QPointer<QWidget> owner_;
};

}  // namespace bv::ui::qt
