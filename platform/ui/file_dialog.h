// FileDialog: the common open / save dialog. The caller sets the title, filter, flags and
// file name, then shows it; the chosen name comes back in FileName. A cancel leaves the
// name as it was or, with CancelError set, raises 32755 "Cancel was selected.".
#pragma once

#include <string>

#include "platform/com/object.h"

namespace bv::ui {

inline constexpr int kErrorDialogCancel = 32755;

// Flags (those of the Windows common dialog).
inline constexpr int kFileMustExist = 0x1000;     // 4096: the chosen file must exist
inline constexpr int kOverwritePrompt = 0x2;      // ask before replacing a file
inline constexpr int kHideReadOnly = 0x4;
inline constexpr int kPathMustExist = 0x800;

class FileDialog : public com::Object {
public:
    const std::string& DialogTitle() const noexcept { return title_; }
    void SetDialogTitle(std::string t) { title_ = std::move(t); }
    // "Description|pattern|Description|pattern", as Windows has it.
    const std::string& Filter() const noexcept { return filter_; }
    void SetFilter(std::string f) { filter_ = std::move(f); }
    int FilterIndex() const noexcept { return filterIndex_; }
    void SetFilterIndex(int i) noexcept { filterIndex_ = i; }
    int Flags() const noexcept { return flags_; }
    void SetFlags(int f) noexcept { flags_ = f; }
    bool CancelError() const noexcept { return cancelError_; }
    void SetCancelError(bool c) noexcept { cancelError_ = c; }
    const std::string& FileName() const noexcept { return fileName_; }
    void SetFileName(std::string n) { fileName_ = std::move(n); }
    const std::string& InitDir() const noexcept { return initDir_; }
    void SetInitDir(std::string d) { initDir_ = std::move(d); }
    // Added to a typed name without an extension ("swproj", "*.swproj" or ".swproj").
    const std::string& DefaultExt() const noexcept { return defaultExt_; }
    void SetDefaultExt(std::string e) { defaultExt_ = std::move(e); }

    // Shows the dialog for a file to open / to save to.
    virtual void ShowOpen() = 0;
    virtual void ShowSave() = 0;

protected:
    // What a cancel does: raises 32755 when CancelError is set, else nothing.
    void Cancelled() const;

private:
    std::string title_, filter_, fileName_, initDir_, defaultExt_;
    int filterIndex_ = 0;
    int flags_ = 0;
    bool cancelError_ = false;
};

}  // namespace bv::ui
