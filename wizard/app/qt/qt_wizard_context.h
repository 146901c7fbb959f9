// The wizard's services in Qt: message boxes with Help, the manual, web addresses, the
// folder browser and the program's end. The terminator can be replaced (tests).
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "wizard/app/core/wizard_context.h"

namespace bv::wizard::qt {

class QtWizardContext : public WizardContext {
public:
    int MessageBox(const std::string& text, int style, const std::string& title, int helpTopic) override;
    void ShowHelp(int topic) override;
    void OpenWebAddress(const std::string& url) override;
    std::string BrowseForFolder(intptr_t owner, const std::string& title, const std::string& startFolder) override;
    std::string ProgramFolder() const override;
    void Terminate(int status) override;
    // The override cursor, stacked: every on has its off.
    void SetWaitCursor(bool on) override;

    // The window boxes are owned by.
    void SetOwner(QWidget* owner) { owner_ = owner; }
    QWidget* Owner() const { return owner_; }
    // Replaces std::_Exit (tests record instead).
    std::function<void(int)> terminator;

private:
    QPointer<QWidget> owner_;
};

}  // namespace bv::wizard::qt
