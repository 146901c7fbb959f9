/*
 * Implements the file dialog, folder browser, message box and pop-up menu with Qt widgets. The
 * dialogs translate Windows-style settings, such as filter strings, flags and a filter index
 * counted from 1, into Qt's own before they run. They block until the user is done, then store or
 * return the choice. QtUiHost passes its owner widget to what it opens, and picks from a pop-up
 * return through MenuItem::Click.
 */
#include "platform/ui/qt/qt_ui.h"

#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QUrl>

#include "platform/ui/qt/message_box.h"

namespace bv::ui::qt {

// Turns "XML Files (*.xml)|*.xml;*.xsd" into "XML Files (*.xml *.xsd)". A last part without a
// partner is dropped, so an empty filter gives an empty list.
QStringList QtFileDialog::NameFilters(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        // In Qt "*.*" needs a dot in the name, while Windows means every file by it.
        if (patterns.trimmed() == "*.*") patterns = "*";
        // A description that shows its patterns already ("XML Files (*.xml)") has them
        // replaced: Qt filters by the parenthesised part, and shows it once.
        QString description = parts[i].trimmed();
        if (description.endsWith(')')) {
            const qsizetype open = description.lastIndexOf('(');
            // A description that is nothing but a parenthesis is kept, since cutting it would
            // leave no text.
            if (open > 0) description = description.left(open).trimmed();
        }
        out << QString("%1 (%2)").arg(description, patterns);
    }
    return out;
}

void QtFileDialog::Show(bool save) {
    QFileDialog d(owner_, QString::fromStdString(DialogTitle()));
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(save ? QFileDialog::AnyFile : (Flags() & kFileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile));
    // Qt asks before replacing a file unless told not to, so a missing flag has to switch the
    // question off.
    if (save && !(Flags() & kOverwritePrompt)) d.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = NameFilters(Filter());
    if (!filters.isEmpty()) {
        d.setNameFilters(filters);
        const int index = FilterIndex() > 0 ? FilterIndex() - 1 : 0;  // 1-based, as Windows has it
        // Index 2 selects the second filter, and 0 or less the first. An index past the list
        // leaves Qt's own selection.
        if (index < filters.size()) d.selectNameFilter(filters[index]);
    }
    // The suffix is reduced to its bare form: "*.swproj" loses the star, then the dot.
    QString suffix = QString::fromStdString(DefaultExt());
    while (suffix.startsWith('*') || suffix.startsWith('.')) suffix.remove(0, 1);
    if (!suffix.isEmpty()) d.setDefaultSuffix(suffix);
    QFileInfo current(QString::fromStdString(FileName()));
    // InitDir wins over the folder of the current name. The directory is set before selectFile,
    // which gets the bare name and so looks for it there.
    if (!InitDir().empty()) d.setDirectory(QString::fromStdString(InitDir()));
    else if (!FileName().empty()) d.setDirectory(current.absolutePath());
    if (!FileName().empty()) d.selectFile(current.fileName());
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) {
        // May throw; otherwise the return leaves the old name in place.
        Cancelled();
        return;
    }
    SetFileName(d.selectedFiles().front().toStdString());
}

std::optional<std::string> QtFolderBrowser::Browse(intptr_t, const std::string& title, int32_t,
                                                   const std::string& initialFolder) {
    QFileDialog d(nullptr, QString::fromStdString(title));
    d.setObjectName("FolderBrowser");
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setFileMode(QFileDialog::Directory);
    d.setOption(QFileDialog::ShowDirsOnly);
    if (!initialFolder.empty()) d.setDirectory(QString::fromStdString(initialFolder));
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return std::nullopt;
    const QFileInfo chosen(d.selectedFiles().front());
    // A choice that is not an existing folder answers nothing, as a cancel does.
    if (!chosen.isDir()) return std::nullopt;
    return chosen.absoluteFilePath().toStdString();
}

// Topic 120 opens 120.html in the help folder. False means that the page is missing or the desktop
// did not open it.
bool ShowHelpTopic(const std::string& helpFolder, int topic) {
    const QString page = QDir(QString::fromStdString(helpFolder)).filePath(QString::number(topic) + ".html");
    if (!QFileInfo(page).isFile()) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(page));
}

int QtUiHost::MsgBox(const std::string& prompt, int buttons, const std::string& title) {
    MessageBoxOptions o;
    o.text = prompt;
    o.style = buttons;
    o.caption = title;
    o.owner = owner_;
    return ShowMessageBox(o);
}

void QtUiHost::PopupMenu(Menu& menu, int) {
    // Built afresh for each pop-up, so changed captions and enabled or visible flags show without
    // any syncing.
    QMenu m(owner_);
    for (const Ptr<MenuItem>& item : menu.Items()) {
        if (!item->Visible()) continue;
        QAction* a = m.addAction(QString::fromStdString(item->Caption()));
        a->setEnabled(item->Enabled());
        // The copied pointer holds the item for as long as the action lives. Click() tests the
        // enabled flag again.
        QObject::connect(a, &QAction::triggered, [item] { item->Click(); });
    }
    // Blocks until the menu closes; a picked item's handlers have run by the time it returns.
    m.exec(QCursor::pos());
}

Ptr<FileDialog> QtUiHost::CreateFileDialog() { return com::MakePtr<QtFileDialog>(owner_); }

}  // namespace bv::ui::qt
