// The wizard's per-user settings: text values below HKEY_CURRENT_USER
// "Software\Schemawright\<section>". Booleans are stored as "True" or "False". A value
// that cannot be read as its type, and a settings store that cannot be read at all, read
// as the default, so a damaged setting never stops the program.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace bv::wizard {

inline constexpr const char* kSettingsKey = "Software\\Schemawright";
inline constexpr const char* kOptionsSection = "Options";
inline constexpr const char* kRecentSection = "Recent";

// Keys of "Options".
inline constexpr const char* kDisableShowVersion = "DisableShowVersion";
inline constexpr const char* kDisableShowDemo = "DisableShowDemo";
inline constexpr const char* kAlwaysSaveProject = "AlwaysSaveProject";
inline constexpr const char* kPostGeneration = "PostGeneration";
inline constexpr const char* kCSCompiler = "CSCompiler";
inline constexpr const char* kCPPCompiler = "CPPCompiler";
// The addresses of the online tour and of the release text; empty: nothing is contacted.
inline constexpr const char* kDemoAddress = "DemoAddress";
inline constexpr const char* kVersionAddress = "VersionAddress";
// CSCompiler and CPPCompiler before a development environment was chosen.
inline constexpr const char* kCompilerNotSet = "NOT SET XXXXXXXXXXXXXXXXXXXXX";

// Keys of "Recent": the count and "Project" + position (1 to n).
inline constexpr const char* kRecentCount = "Projects";
inline constexpr const char* kRecentProject = "Project";

// The text stored under the key; `fallback` when there is none.
std::string GetSetting(std::string_view section, std::string_view key, const std::string& fallback = {});
// Stores the text; false when the store cannot be written.
bool SaveSetting(std::string_view section, std::string_view key, std::string_view value);

// "True" or "False" in any case, blanks around allowed.
bool GetBoolSetting(std::string_view section, std::string_view key, bool fallback);
bool SaveBoolSetting(std::string_view section, std::string_view key, bool value);

// A whole number in the range of a 16-bit Integer, blanks around allowed.
int32_t GetIntSetting(std::string_view section, std::string_view key, int32_t fallback);
bool SaveIntSetting(std::string_view section, std::string_view key, int32_t value);

}  // namespace bv::wizard
