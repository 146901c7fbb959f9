// schemawright: the wizard program. The command line is read before Qt starts, so that
// "/?" can answer on standard output where there is no display.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/version.h"
#include "platform/ui/folder_browser.h"
#include "platform/ui/qt/qt_ui.h"
#include "platform/ui/ui_host.h"
#include "wizard/app/core/command_line.h"
#include "wizard/app/core/procedures.h"
#include "wizard/app/core/pages/page_registration.h"
#include "wizard/app/core/wizard.h"
#include "wizard/app/qt/generation/generation_pages.h"
#include "wizard/app/qt/notice_dialogs.h"
#include "wizard/app/qt/pages/load_schema_window.h"
#include "wizard/app/qt/pages/page_views.h"
#include "wizard/app/qt/qt_wizard_context.h"
#include "wizard/app/qt/release_fetch.h"
#include "wizard/app/qt/wizard_window.h"

int main(int argc, char** argv) {
    using namespace bv::wizard;
    std::vector<std::string> args(argv + 1, argv + argc);
    std::error_code ec;
    // The error_code form gives an empty path when the current folder cannot be read, where the
    // plain form would throw. Qt's own options are taken out here and still reach QApplication
    // through argv.
    const CommandLine line = ReadCommandLine(WithoutQtOptions(args), std::filesystem::current_path(ec).string());
    // Being set is enough, whatever the value. QT_QPA_PLATFORM counts too, so that a run with
    // "offscreen" works without a screen.
    const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("QT_QPA_PLATFORM");
    if (line.showVersion) {
        std::printf("schemawright %s\n", bv::kVersionText);
        return 0;
    }
    if (line.showUsage && !display) {
        std::string text = UsageText();
        // Standard output gets plain line feeds in place of the CR LF pairs. Each replacement
        // shortens the text, so the loop ends.
        for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.replace(at, 2, "\n");
        std::printf("%s\n", text.c_str());
        return 0;
    }
    if (!display) {
        // Qt would abort without a word a user can act on.
        std::fprintf(stderr,
                     "schemawright: no display to open the wizard on (DISPLAY, WAYLAND_DISPLAY and "
                     "QT_QPA_PLATFORM are all unset)\n");
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("schemawright");
    QApplication::setApplicationVersion(bv::kVersionText);
    qt::QtWizardContext ctx;
    if (line.showUsage) {
        ShowUsage(ctx);
        return 0;
    }
    bv::ui::SetFolderBrowser(std::make_shared<bv::ui::qt::QtFolderBrowser>());
    // Null until the window exists. The callbacks below capture the variable by reference and so
    // see the window once it is assigned.
    qt::WizardWindow* owner = nullptr;
    PageFactory pages;
    SchemaLoading loading;
    loading.show = [&](SchemaLoadDialog& d) { qt::QtShowLoadDialog(owner)(d); };
    RegisterWizardPages(pages, ctx, loading);
    qt::GenerationPages generation(ctx);
    generation.Register(pages);
    // Built after ctx, pages and generation, which it refers to, and therefore destroyed before
    // them.
    qt::WizardWindow window(
        ctx, pages,
        [&] { return std::make_unique<Wizard>(ctx, line.file, [&] { qt::ShowAboutDialog(owner); }); },
        [&](const HostedPage& page) {
            // A null view means that the page is not a generation page, and MakePageView makes it.
            if (QWidget* view = generation.MakeView(page)) return view;
            return qt::MakePageView(page);
        },
        nullptr,
        [&](qt::WizardWindow& w) {
            qt::InstallStartupNotices(w.Frame(), ctx, &w, [](const std::string& url) { return qt::FetchReleaseText(url); });
        });
    // From here on the load and about dialogs get the window as owner.
    owner = &window;
    ctx.SetOwner(&window);
    generation.SetOwner(&window);
    bv::ui::SetCurrentUiHost(bv::com::MakePtr<bv::ui::qt::QtUiHost>(&window));
    window.show();
    const int status = app.exec();
    // The host was given a pointer to the window, so it is taken away before the window is
    // destroyed on return.
    bv::ui::SetCurrentUiHost(nullptr);
    return status;
}
