// The procedures every page and dialog of the wizard shares: the three message boxes,
// derived file names, the identifier check, folder browsing, extensions, clearing a
// collection and opening a web address.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <exception>

#include "platform/com/com_error.h"
#include "platform/com/variant.h"
#include "wizard/app/core/wizard_context.h"

namespace bv::wizard {

inline constexpr const char* kWizardTitle = "Brevant XML Data Binding Wizard";
inline constexpr const char* kBaseCaption = "Brevant XML Data Binding Wizard 2006";
inline constexpr int kFatalTopic = 9999;
inline constexpr int kWarnInvalidIdentifier = 3006;

// The usage of the command line, in a plain OK box.
void ShowUsage(WizardContext& ctx);

// The help file's folder: <program folder>/UserManual (one page per topic).
std::string HelpFolder(const WizardContext& ctx);

// "Warning: W<n>" + CR LF CR LF + text, information icon and Help (topic n) + extra buttons.
int WarningBox(WizardContext& ctx, int32_t number, const std::string& text, int extraButtons = 0);
// "Error: E<n>" ..., exclamation icon.
int ErrorBox(WizardContext& ctx, int32_t number, const std::string& text, int extraButtons = 0);
// The fatal report of the error being handled; ends the program with status 1.
[[noreturn]] void FatalError(WizardContext& ctx, int32_t errorNumber, const std::string& description,
                             bool report = true);
// Runs one operation of a window or dialog: an unexpected error (a ComError with its
// number, any other exception as 51 "Internal error") ends in the fatal report, so that
// no exception reaches the toolkit's event loop.
template <class F>
void Guarded(WizardContext& ctx, F&& operation);

// The text of the fatal report.
std::string FatalErrorText(int32_t errorNumber, const std::string& description, bool report);

// The project file of a schema: the file name's extension replaced by "swproj" (added
// when it has none). Folder names are left alone.
std::string ProjectFileName(const std::string& schemaFile);
// base + "_NameMapping.<cs|cpp|java|vb6>.xml" for languages 0 to 3; "" for any other.
std::string NameMappingFileName(const std::string& base, int32_t language);
// The text after the last "."; false (and "") without one.
bool FileExtension(const std::string& fileName, std::string& extension);
// True when an item of the collection (late bound: Count, Item) has `ElementName_`
// equal to `name` (case kept).
bool IsSelectedElement(const std::string& name, const com::Variant& collection);
// ASCII letters, digits, "_" (and "." with allowDot) are valid. All valid: true, text
// kept. Otherwise false; with fix the text loses its invalid characters, without it
// warning 3006 is shown.
bool CheckIdentifier(WizardContext& ctx, std::string& text, bool fix, bool allowDot);
// The folder chosen, or the start folder when the user cancels.
std::string BrowseFolder(WizardContext& ctx, intptr_t owner, const std::string& title, const std::string& startFolder);
// Removes item 1 while Count is above 0 (late bound).
void ClearCollection(const com::Variant& collection);
// `s` without spaces, tabs, CRs and LFs at both ends.
std::string_view TrimBlanks(std::string_view s);
// A file error of the lower layers in the user's terms: the hidden temporary file written
// beside `userFile` (".name.XXXXXXXX.tmp") is named as `userFile` itself, and each
// "Error Code N" becomes the system's reason ("File too large", "Is a directory").
std::string UserFileProblem(std::string description, const std::string& userFile);
// Opens http and https addresses; anything else, and every error, is ignored.
void OpenWebAddress(WizardContext& ctx, const std::string& url);

template <class F>
void Guarded(WizardContext& ctx, F&& operation) {
    try {
        operation();
    } catch (const com::ComError& e) {
        FatalError(ctx, e.number(), e.description());
    } catch (const std::exception& e) {
        FatalError(ctx, 51, e.what());
    }
}

}  // namespace bv::wizard
