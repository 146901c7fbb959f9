/*
 * Checks the Qt file dialog, its filter conversion and the help lookup through the real classes.
 * The dialog calls block, so a zero-delay timer is queued before each one to accept or reject
 * whatever modal dialog is then active. The file test works in a temporary folder that it makes
 * and removes itself.
 */
#include "platform/ui/qt/qt_ui.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "platform/com/com_error.h"

namespace bv::ui::qt {
namespace {

TEST(QtUiTest, FilterTextBecomesNameFilters) {
    // The semicolons become spaces, and *.* becomes *, because Qt would match *.* against names
    // with a dot alone.
    EXPECT_EQ(QtFileDialog::NameFilters("Schemas|*.xsd;*.xdr|All files|*.*"),
              (QStringList{"Schemas (*.xsd *.xdr)", "All files (*)"}));
    EXPECT_TRUE(QtFileDialog::NameFilters("").isEmpty());
    // Patterns written into the description are shown once, as the filter uses them.
    EXPECT_EQ(QtFileDialog::NameFilters("XML Files (*.xml)|*.xml|All Files (*.*)|*.*"),
              (QStringList{"XML Files (*.xml)", "All Files (*)"}));
}

TEST(QtUiTest, FileDialogAnswersOrCancels) {
    // The process number in the name keeps test runs that go on at the same time out of each
    // other's folder.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("bv_qt_ui_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream((dir / "a.xsd").string()) << "x";
    QtUiHost host;
    Ptr<FileDialog> d = host.CreateFileDialog();
    d->SetFilter("Schemas|*.xsd");
    d->SetInitDir(dir.string());
    d->SetFileName("a.xsd");
    QTimer::singleShot(0, [] {
        auto* f = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        // accept is protected in QFileDialog but public in QDialog, hence the cast; the call is
        // virtual, so the file dialog's own version still runs.
        static_cast<QDialog*>(f)->accept();
    });
    d->ShowOpen();
    EXPECT_EQ(d->FileName(), (dir / "a.xsd").string());
    // Cancel with CancelError: 32755.
    d->SetCancelError(true);
    // The dialog object is used a second time, now for saving; rejecting it must surface as an
    // error because CancelError is set.
    QTimer::singleShot(0, [] {
        if (auto* f = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) f->reject();
    });
    try {
        d->ShowSave();
        ADD_FAILURE() << "no error";
    } catch (const com::ComError& e) {
        EXPECT_EQ(e.number(), kErrorDialogCancel);
    }
    std::filesystem::remove_all(dir);
}

TEST(QtUiTest, HelpTopicNeedsItsPage) {
    // No such page exists, so the answer is false and no browser is started.
    EXPECT_FALSE(ShowHelpTopic("/nonexistent/UserManual", 9999));
}

}  // namespace
}  // namespace bv::ui::qt
