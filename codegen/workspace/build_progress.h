// The build progress form: a history of the files processed, the file being processed
// and a Cancel button whose state is polled. Hosts show it through their own toolkit; the
// library's BuildProgressRecord keeps the same state without a window (the console, tests).
// The build itself reports through the workspace's events and opens no form.
#pragma once

#include <string>
#include <vector>

#include "platform/com/object.h"
#include "platform/com/ptr.h"
#include "platform/com/variant.h"

namespace bv::workspace {

class BuildProgressForm : public com::Object {
public:
    // Always makes, loads and shows a new form (owned by frm when given) and answers it.
    virtual com::Ptr<BuildProgressForm> DisplayStatus(const com::Variant& frm = com::Variant::Missing()) = 0;
    // Appends the file-name part of Filename to the history and shows it as current.
    virtual void ProcessingFile(const std::string& Filename) = 0;
    // Whether Cancel was pressed since the form was loaded.
    virtual bool Cancelled() const = 0;
    virtual void CloseDisplay() = 0;
};

class BuildProgressRecord : public BuildProgressForm {
public:
    static constexpr const char* kCaption = "Generation Progress";
    com::Ptr<BuildProgressForm> DisplayStatus(const com::Variant& frm = com::Variant::Missing()) override;
    void ProcessingFile(const std::string& Filename) override;
    bool Cancelled() const override { return cancelled_; }
    void CloseDisplay() override { visible_ = false; }

    // What the form shows; PressCancel is the Cancel button.
    const std::vector<std::string>& History() const noexcept { return history_; }
    const std::string& CurrentlyBuilding() const noexcept { return current_; }
    bool Visible() const noexcept { return visible_; }
    void PressCancel() noexcept { cancelled_ = true; }

private:
    std::vector<std::string> history_;
    std::string current_;
    bool cancelled_ = false;
    bool visible_ = false;
};

}  // namespace bv::workspace
