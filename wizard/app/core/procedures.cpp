/*
 * Stateless helpers that the settings and start-up code also build on. Whatever the user sees or
 * answers goes through the WizardContext passed in, so a test can put a recording context in its
 * place, while the file-name functions work on their arguments alone. Box texts are put together
 * here and handed to ctx.MessageBox with the help topic as last argument. Collections are reached
 * by late binding, with indexes that start at 1.
 */
#include "wizard/app/core/procedures.h"

#include <cstring>

#include <exception>

#include "platform/com/conversions.h"
#include "platform/com/dispatch.h"
#include "platform/ui/ui_host.h"
#include "wizard/app/core/command_line.h"
#include "wizard/project/enums.h"

namespace bv::wizard {
namespace {
constexpr const char* kCrLf = "\r\n";
}

void ShowUsage(WizardContext& ctx) { ctx.MessageBox(UsageText(), ui::vbOKOnly, "schemawright", 0); }

std::string HelpFolder(const WizardContext& ctx) { return ctx.ProgramFolder() + "/UserManual"; }

int WarningBox(WizardContext& ctx, int32_t number, const std::string& text, int extraButtons) {
    return ctx.MessageBox("Warning: W" + std::to_string(number) + kCrLf + kCrLf + text,
                          ui::vbInformation | ui::vbMsgBoxHelpButton | extraButtons, kWizardTitle, number);
}

int ErrorBox(WizardContext& ctx, int32_t number, const std::string& text, int extraButtons) {
    return ctx.MessageBox("Error: E" + std::to_string(number) + kCrLf + kCrLf + text,
                          ui::vbExclamation | ui::vbMsgBoxHelpButton | extraButtons, kWizardTitle, number);
}

// Builds the text without showing a box or ending the program. Number 51 with "Internal error"
// gives "Fatal Internal Error: 9999", an empty line and "(51) Internal error".
std::string FatalErrorText(int32_t errorNumber, const std::string& description, bool report) {
    std::string text = "Fatal Internal Error: " + std::to_string(kFatalTopic) + kCrLf + kCrLf + "(" +
                       std::to_string(errorNumber) + ") " + description;
    if (report) text += std::string(kCrLf) + kCrLf + "Please report the details to Brevant Support.";
    return text;
}

void FatalError(WizardContext& ctx, int32_t errorNumber, const std::string& description, bool report) {
    ctx.MessageBox(FatalErrorText(errorNumber, description, report), ui::vbCritical | ui::vbMsgBoxHelpButton,
                   kWizardTitle, kFatalTopic);
    // Terminate may leave by an exception, as FakeContext's does. Guarded calls FatalError from
    // inside its handlers, and handlers of the same try do not catch what one of them throws, so
    // such an exception goes on to Guarded's caller.
    ctx.Terminate(1);
    std::terminate();  // a terminator that returns is a fault of the program
}

std::string ProjectFileName(const std::string& schemaFile) {
    const size_t slash = schemaFile.find_last_of('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = schemaFile.find_last_of('.');
    // A dot before nameStart belongs to a folder: "/a.b/order" becomes "/a.b/order.swproj", while
    // "/a/order.v2.xsd" loses just its last extension and becomes "/a/order.v2.swproj".
    if (dot == std::string::npos || dot < nameStart) return schemaFile + ".swproj";
    return schemaFile.substr(0, dot + 1) + "swproj";
}

std::string NameMappingFileName(const std::string& base, int32_t language) {
    static const char* const kinds[] = {"cs", "cpp", "java", "vb6"};  // by Schema_CurrentLanguage
    // Must come before the lookup below, because language is used directly as an index into the
    // four entries of kinds.
    if (wizproj::LanguageTypeOf(language) == schema::LanguageType_None) return {};
    return base + "_NameMapping." + kinds[language] + ".xml";
}

bool FileExtension(const std::string& fileName, std::string& extension) {
    const size_t dot = fileName.find_last_of('.');
    if (dot == std::string::npos) {
        extension.clear();
        return false;
    }
    // A name that ends in a dot gives "" with true, so the result, not the empty text, tells
    // whether there was a dot.
    extension = fileName.substr(dot + 1);
    return true;
}

bool IsSelectedElement(const std::string& name, const com::Variant& collection) {
    const int32_t count = com::CLng(com::GetProperty(collection, "Count"));
    // Count is read once and Item is asked for 1 to Count; an empty collection gives false.
    for (int32_t i = 1; i <= count; ++i) {
        std::vector<com::Variant> index{com::Variant(i)};
        const com::Variant item = com::GetProperty(collection, "Item", index);
        if (com::CStr(com::GetProperty(item, "ElementName_")) == name) return true;
    }
    return false;
}

// The result tells whether the text was valid on entry, so it is false even after a successful
// fix: "my-name" becomes "myname" and still returns false. Empty text has no invalid character and
// returns true. A fix can leave the text empty.
bool CheckIdentifier(WizardContext& ctx, std::string& text, bool fix, bool allowDot) {
    std::string cleaned;
    bool valid = true;
    for (char c : text) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        (allowDot && c == '.');
        if (ok) cleaned += c;
        else valid = false;
    }
    if (valid) return true;
    if (fix) {
        text = cleaned;
    } else {
        WarningBox(ctx, kWarnInvalidIdentifier,
                   "Invalid characters in '" + text + "'" + kCrLf + "Valid characters are a-z A-Z 0-9 & '_'");
    }
    return false;
}

std::string BrowseFolder(WizardContext& ctx, intptr_t owner, const std::string& title, const std::string& startFolder) {
    std::string chosen = ctx.BrowseForFolder(owner, title, startFolder);
    return chosen.empty() ? startFolder : chosen;
}

void ClearCollection(const com::Variant& collection) {
    // Count is read again on each pass because Remove changes it. The loop ends when Count reaches
    // 0, so the collection's Remove has to lower it.
    while (com::CLng(com::GetProperty(collection, "Count")) > 0) {
        std::vector<com::Variant> first{com::Variant(int32_t{1})};
        com::CallMethod(collection, "Remove", first);
    }
}

// The result points into the caller's characters and must not outlive them; blank text gives an
// empty view.
std::string_view TrimBlanks(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

void OpenWebAddress(WizardContext& ctx, const std::string& url) {
    auto startsWith = [&](const char* prefix) {
        const std::string p(prefix);
        if (url.size() < p.size()) return false;
        for (size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://")) return;
    try {
        ctx.OpenWebAddress(url);
    } catch (const std::exception&) {
        // Errors on the way to the browser are ignored.
    }
}

std::string UserFileProblem(std::string description, const std::string& userFile) {
    const size_t slash = userFile.rfind('/');
    // For "/d/a.xml" the prefix is "/d/.a.xml.", so "/d/.a.xml.Ab12Cd34.tmp" in the description
    // turns into "/d/a.xml".
    const std::string prefix = (slash == std::string::npos ? std::string() : userFile.substr(0, slash + 1)) + "." +
                               userFile.substr(slash == std::string::npos ? 0 : slash + 1) + ".";
    constexpr size_t kTag = 8;  // the temporary name's random part
    for (size_t at = 0; !userFile.empty() && (at = description.find(prefix, at)) != std::string::npos;) {
        const size_t tail = at + prefix.size();
        if (description.compare(tail + kTag, 4, ".tmp") == 0) {
            description.replace(at, prefix.size() + kTag + 4, userFile);
            // Going on behind the inserted name keeps the search from looking at it again.
            at += userFile.size();
        } else {
            at = tail;
        }
    }
    static constexpr std::string_view kCode = "Error Code ";
    for (size_t at = 0; (at = description.find(kCode, at)) != std::string::npos;) {
        size_t end = at + kCode.size();
        int code = 0;
        // At most six digits are read, which keeps code at 999999 or below and so within an int.
        while (end < description.size() && end - at - kCode.size() < 6 && description[end] >= '0' &&
               description[end] <= '9')
            code = code * 10 + (description[end++] - '0');
        // No digit follows the words, so they stay as they are and the search moves past them.
        if (end == at + kCode.size()) {
            at = end;
            continue;
        }
        const std::string reason = std::strerror(code);
        description.replace(at, end - at, reason);
        at += reason.size();
    }
    return description;
}

}  // namespace bv::wizard
