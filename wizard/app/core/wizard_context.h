// What the wizard's logic asks of the program around it: message boxes, help, web
// addresses, the folder browser, the program's folder and the end of the program. The
// Qt program gives the real ones; tests give a fake that records.
#pragma once

#include <cstdint>
#include <string>

namespace bv::wizard {

class WizardContext {
public:
    virtual ~WizardContext() = default;
    // A message box (VB style numbers); answers VB's result. Its Help button shows
    // `helpTopic` and leaves the box open.
    virtual int MessageBox(const std::string& text, int style, const std::string& title, int helpTopic) = 0;
    // The program's manual at a topic.
    virtual void ShowHelp(int topic) = 0;
    // Opens an http(s) address in the user's browser.
    virtual void OpenWebAddress(const std::string& url) = 0;
    // The folder browser; "" when cancelled.
    virtual std::string BrowseForFolder(intptr_t owner, const std::string& title, const std::string& startFolder) = 0;
    virtual std::string ProgramFolder() const = 0;
    // Ends the program at once with `status`, without clean-up.
    virtual void Terminate(int status) = 0;
    // The wait cursor (the hourglass) on or off.
    virtual void SetWaitCursor(bool on) { (void)on; }
};

}  // namespace bv::wizard
