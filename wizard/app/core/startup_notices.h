// The two notices of the wizard's start without a toolkit: the demonstration prompt at
// the window's first activation and the new-release notice while it loads.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/field_model.h"
#include "wizard/app/core/wizard_context.h"

namespace bv::wizard {

inline constexpr const char* kDemoTitle = "Brevant XML Data Binding Wizard - Demo";
inline constexpr const char* kDemoText =
    "Would you like to view the online demonstration?\r\n"
    "\r\n"
    "This provides an introduction to XML Data Binding and shows you how to:\r\n"
    "\r\n"
    "    - Run the wizard\r\n"
    "    - Generate your library code\r\n"
    "    - Get started with a simple sample application";
inline constexpr const char* kDemoDontAsk = "&Don't ask me again";
inline constexpr const char* kReleaseTitle = "Brevant XML Data Binding Wizard - New Release";
inline constexpr const char* kReleaseDontTell = "&Don't tell me again";

// Whether the prompt shows at the first activation (DisableShowDemo not set).
bool DemoPromptWanted();

class DemoPrompt {
public:
    ui::Field dontAsk;
    // "&Yes" (true) opens the tour address, when one is set; both buttons then store
    // DisableShowDemo := the box.
    void Answer(WizardContext& ctx, bool yes) const;
};

class ReleaseNotice {
public:
    explicit ReleaseNotice(const std::string& news);
    ui::Field news, dontTell;
    // "&Close": stores DisableShowVersion := the box.
    void Close() const;
};

// Versions compare number by number, a missing number counting as 0 (5.0.8 < 5.1 <
// 10.0). False when `offered` is no version (digits and single dots only).
bool IsNewerRelease(std::string_view current, std::string_view offered);

// The news of a reply whose first line names a release newer than `current`: the rest
// behind that line. None when the first line is no version or no newer one.
std::optional<std::string> ReleaseNews(std::string_view reply, std::string_view current);

// Answers the text at an address, or none on any failure.
using FetchText = std::function<std::optional<std::string>(const std::string& url)>;
// The check of the window's load: unless DisableShowVersion is set or no address is,
// fetches the release text and shows its news when it names a newer release. Every
// failure is silent.
void CheckForNewRelease(const FetchText& fetch, const std::function<void(const std::string& news)>& show);

}  // namespace bv::wizard
