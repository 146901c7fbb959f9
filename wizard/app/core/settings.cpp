#include "wizard/app/core/settings.h"

#include <cctype>
#include <charconv>
#include <optional>

#include "platform/registry/registry_store.h"

namespace bv::wizard {
namespace {

std::string SectionPath(std::string_view section) { return std::string(kSettingsKey) + "\\" + std::string(section); }

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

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
        return registry::CreateKey(registry::HKEY_CURRENT_USER, path) &&
               registry::SetValue(registry::HKEY_CURRENT_USER, path, key, registry::StringValue(value));
    } catch (const registry::HiveError&) {
        return false;
    }
}

bool GetBoolSetting(std::string_view section, std::string_view key, bool fallback) {
    const auto text = ReadText(section, key);
    if (!text) return fallback;
    const std::string_view t = Trimmed(*text);
    if (EqualsNoCase(t, "True")) return true;
    if (EqualsNoCase(t, "False")) return false;
    return fallback;
}

bool SaveBoolSetting(std::string_view section, std::string_view key, bool value) {
    return SaveSetting(section, key, value ? "True" : "False");
}

int32_t GetIntSetting(std::string_view section, std::string_view key, int32_t fallback) {
    const auto text = ReadText(section, key);
    if (!text) return fallback;
    std::string_view t = Trimmed(*text);
    if (t.size() > 1 && t.front() == '+' && t[1] != '-') t.remove_prefix(1);
    int32_t n = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size() || n < -32768 || n > 32767) return fallback;
    return n;
}

bool SaveIntSetting(std::string_view section, std::string_view key, int32_t value) {
    return SaveSetting(section, key, std::to_string(value));
}

}  // namespace bv::wizard
