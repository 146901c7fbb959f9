/*
 * Reads and writes settings as registry text, with the typed functions converting on top of the
 * text ones. Reads go through ReadText, which turns a missing value, another value type or a
 * HiveError into "none", and the caller's fallback then takes its place. Writes go through
 * SaveSetting, which reports failure by its result.
 */
#include "wizard/app/core/settings.h"

#include <charconv>
#include <optional>

#include "platform/registry/registry_store.h"
#include "platform/text/case_fold.h"
#include "wizard/app/core/procedures.h"

namespace bv::wizard {
namespace {

std::string SectionPath(std::string_view section) { return std::string(kSettingsKey) + "\\" + std::string(section); }

// An empty stored text is a value, not "none", so GetSetting returns "" for it and not the
// fallback.
std::optional<std::string> ReadText(std::string_view section, std::string_view key) {
    try {
        auto v = registry::QueryValue(registry::HKEY_CURRENT_USER, SectionPath(section), key);
        if (!v || (v->type != registry::REG_SZ && v->type != registry::REG_EXPAND_SZ)) return std::nullopt;
        return v->data;
    } catch (const registry::HiveError&) {
        return std::nullopt;
    }
}

}  // namespace

std::string GetSetting(std::string_view section, std::string_view key, const std::string& fallback) {
    return ReadText(section, key).value_or(fallback);
}

bool SaveSetting(std::string_view section, std::string_view key, std::string_view value) {
    const std::string path = SectionPath(section);
    try {
        // The key has to exist before a value can be set in it; when CreateKey fails, SetValue is
        // not tried.
        return registry::CreateKey(registry::HKEY_CURRENT_USER, path) &&
               registry::SetValue(registry::HKEY_CURRENT_USER, path, key, registry::StringValue(value));
    } catch (const registry::HiveError&) {
        return false;
    }
}

bool GetBoolSetting(std::string_view section, std::string_view key, bool fallback) {
    const auto text = ReadText(section, key);
    if (!text) return fallback;
    // t points into the string held by text, which therefore has to stay alive through the
    // comparisons.
    const std::string_view t = TrimBlanks(*text);
    if (text::EqualsAsciiNoCase(t, "True")) return true;
    if (text::EqualsAsciiNoCase(t, "False")) return false;
    return fallback;
}

bool SaveBoolSetting(std::string_view section, std::string_view key, bool value) {
    return SaveSetting(section, key, value ? "True" : "False");
}

int32_t GetIntSetting(std::string_view section, std::string_view key, int32_t fallback) {
    const auto text = ReadText(section, key);
    if (!text) return fallback;
    std::string_view t = TrimBlanks(*text);
    // from_chars takes no leading "+", so it is removed here: "+5" reads as 5. "+-5" keeps its
    // plus and is refused, where removing it would have given -5.
    if (t.size() > 1 && t.front() == '+' && t[1] != '-') t.remove_prefix(1);
    int32_t n = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    // The end check refuses trailing characters, as in "12abc", and the range check refuses
    // numbers such as 40000 that fit 32 bits but not 16.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size() || n < -32768 || n > 32767) return fallback;
    return n;
}

bool SaveIntSetting(std::string_view section, std::string_view key, int32_t value) {
    return SaveSetting(section, key, std::to_string(value));
}

}  // namespace bv::wizard
