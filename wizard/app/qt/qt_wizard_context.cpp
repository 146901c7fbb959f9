/*
 * Carries out the wizard's requests to the desktop through Qt and the platform helpers: message
 * boxes, help topics, web addresses, the folder choice and the end of the process. A message box
 * gets a help callback that leads back into ShowHelp, so a subclass that overrides ShowHelp also
 * receives the Help presses made inside a box.
 */
#include "wizard/app/qt/qt_wizard_context.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>
#include <cstdlib>

#include "helpers/file_system.h"
#include "platform/ui/qt/message_box.h"
#include "platform/ui/qt/qt_ui.h"
#include "wizard/app/core/procedures.h"

namespace bv::wizard::qt {

int QtWizardContext::MessageBox(const std::string& text, int style, const std::string& title, int helpTopic) {
    ui::qt::MessageBoxOptions o;
    o.text = text;
    o.style = style;
    o.caption = title;
    o.helpFile = HelpFolder(*this);
    o.helpTopic = helpTopic;
    o.help = [this](const std::string&, int topic) { ShowHelp(topic); };
    o.owner = owner_;
    return ui::qt::ShowMessageBox(o);
}

void QtWizardContext::ShowHelp(int topic) { ui::qt::ShowHelpTopic(HelpFolder(*this), topic); }

void QtWizardContext::OpenWebAddress(const std::string& url) {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

std::string QtWizardContext::BrowseForFolder(intptr_t owner, const std::string& title, const std::string& start) {
    return helpers::FileSystem().BrowseForFolder(static_cast<int32_t>(owner), title, 0, start);
}

std::string QtWizardContext::ProgramFolder() const { return QCoreApplication::applicationDirPath().toStdString(); }

void QtWizardContext::Terminate(int status) {
    if (terminator) return terminator(status);
    // _Exit ends the process at once: no destructors of static objects and no atexit handlers run.
    std::_Exit(status);
}

void QtWizardContext::SetWaitCursor(bool on) {
    if (on) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
}

}  // namespace bv::wizard::qt
