#include "wizard/app/core/startup_notices.h"

#include <vector>

#include "common/version.h"
#include "wizard/app/core/procedures.h"
#include "wizard/app/core/settings.h"

namespace bv::wizard {
namespace {

// The numbers of a version such as "5.0.8"; none for anything else. Numbers past nine
// digits are no version either (no release is numbered so).
std::optional<std::vector<long>> VersionNumbers(std::string_view text) {
    text = TrimBlanks(text);
    std::vector<long> numbers;
    size_t at = 0;
    while (true) {
        size_t end = at;
        long n = 0;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9' && end - at < 9) n = n * 10 + (text[end++] - '0');
        if (end == at || (end < text.size() && text[end] >= '0' && text[end] <= '9')) return std::nullopt;
        numbers.push_back(n);
        if (end == text.size()) return numbers;
        if (text[end] != '.') return std::nullopt;
        at = end + 1;
    }
}

}  // namespace

// Without a tour address Yes could do nothing, so there is nothing to ask.
bool DemoPromptWanted() {
    return !GetSetting(kOptionsSection, kDemoAddress).empty() && !GetBoolSetting(kOptionsSection, kDisableShowDemo, false);
}

void DemoPrompt::Answer(WizardContext& ctx, bool yes) const {
    if (yes) {
        const std::string address = GetSetting(kOptionsSection, kDemoAddress);
        if (!address.empty()) OpenWebAddress(ctx, address);
    }
    SaveBoolSetting(kOptionsSection, kDisableShowDemo, dontAsk.Checked());
}

ReleaseNotice::ReleaseNotice(const std::string& text) {
    news.SetText(text);
    news.SetReadOnly(true);
}

void ReleaseNotice::Close() const { SaveBoolSetting(kOptionsSection, kDisableShowVersion, dontTell.Checked()); }

bool IsNewerRelease(std::string_view current, std::string_view offered) {
    const auto have = VersionNumbers(current);
    const auto other = VersionNumbers(offered);
    if (!have || !other) return false;
    for (size_t i = 0; i < std::max(have->size(), other->size()); ++i) {
        const long a = i < have->size() ? (*have)[i] : 0;
        const long b = i < other->size() ? (*other)[i] : 0;
        if (a != b) return a < b;
    }
    return false;
}

std::optional<std::string> ReleaseNews(std::string_view reply, std::string_view current) {
    // The version line ends at the first line end; a bare LF counts as one too.
    const size_t lf = reply.find('\n');
    const std::string_view line = reply.substr(0, lf);
    if (!IsNewerRelease(current, line)) return std::nullopt;
    return std::string(lf == std::string_view::npos ? std::string_view{} : reply.substr(lf + 1));
}

void CheckForNewRelease(const FetchText& fetch, const std::function<void(const std::string& news)>& show) {
    if (GetBoolSetting(kOptionsSection, kDisableShowVersion, false)) return;
    const std::string address = GetSetting(kOptionsSection, kVersionAddress);
    if (address.empty() || !fetch) return;
    const auto reply = fetch(address);
    if (!reply) return;
    if (const auto news = ReleaseNews(*reply, kVersionText)) show(*news);
}

}  // namespace bv::wizard
