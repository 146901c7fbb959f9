// UiHost: what a library asks of the program that shows it: message boxes, context menus
// popped up at the pointer and file dialogs. The libraries see only this; the command line
// and the tests use HeadlessUiHost, the wizard its Qt host.
#pragma once

#include <string>

#include "platform/com/object.h"
#include "platform/com/ptr.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/menu.h"

namespace bv::ui {

// Buttons and answers of MsgBox (VB's values).
inline constexpr int vbOKOnly = 0;
inline constexpr int vbOKCancel = 1;
inline constexpr int vbAbortRetryIgnore = 2;
inline constexpr int vbYesNoCancel = 3;
inline constexpr int vbYesNo = 4;
inline constexpr int vbRetryCancel = 5;
inline constexpr int vbCritical = 16;
inline constexpr int vbQuestion = 32;
inline constexpr int vbExclamation = 48;
inline constexpr int vbInformation = 64;
inline constexpr int vbDefaultButton1 = 0;
inline constexpr int vbDefaultButton2 = 256;
inline constexpr int vbDefaultButton3 = 512;
inline constexpr int vbDefaultButton4 = 768;
inline constexpr int vbMsgBoxHelpButton = 16384;
inline constexpr int vbOK = 1;
inline constexpr int vbCancel = 2;
inline constexpr int vbAbort = 3;
inline constexpr int vbRetry = 4;
inline constexpr int vbIgnore = 5;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

class UiHost : public com::Object {
public:
    // Shows a message; answers the button pressed (vbOK ... vbNo). An empty title means
    // the program's own name.
    virtual int MsgBox(const std::string& prompt, int buttons = vbOKOnly, const std::string& title = {}) = 0;
    // Pops up a menu at the pointer; a pick arrives as the item's OnClick, before or after
    // this returns as the toolkit has it.
    virtual void PopupMenu(Menu& menu, int flags = kPopupLeftButton) = 0;
    // A new file dialog, not yet shown.
    virtual Ptr<FileDialog> CreateFileDialog() = 0;
};

// The host the libraries use when none was given: headless unless the program sets one.
// Not thread-safe: set it once at start-up.
UiHost& CurrentUiHost();
void SetCurrentUiHost(Ptr<UiHost> host);

}  // namespace bv::ui
