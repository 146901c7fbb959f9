// Registry keys and values kept in files: one text file per hive (HKEY_CURRENT_USER
// below $XDG_CONFIG_HOME, HKEY_LOCAL_MACHINE and HKEY_CLASSES_ROOT below the machine
// folder, the first of $XDG_CONFIG_DIRS or /etc/xdg); BV_REGISTRY_DIR puts all three in
// one folder (tests). Every change rewrites the hive through a temporary file and a
// rename (the whole hive each time, so a change to a hive holding large values costs in
// proportion to the hive), so a crash never leaves a half-written hive, under an exclusive flock of the
// file beside it ("<hive>.lock"); reads take it shared. So processes that change one
// hive at the same time lose none of each other's changes. Key paths use "\" between
// names; names compare without regard to case and keep the case they were created with.
// A name has at most 255 bytes, a path at most 512 names and 32767 bytes: CreateKey
// refuses longer ones and a hive line holding one is a HiveError.
//
// Hive file format, one entry a line:
//   [SOFTWARE\Vendor\Product]          a key (every key with values or without subkeys
//                                      has its line; the keys above it are implied)
//   @="text"                           the key's default value, REG_SZ
//   "Name"=expand:"%HOME%/x"           REG_EXPAND_SZ
//   "Name"=multi:"a","b"               REG_MULTI_SZ
//   "Name"=dword:0000002a              REG_DWORD; dword-be: REG_DWORD_BIG_ENDIAN
//   "Name"=hex:01,ff                   REG_BINARY; hex(N): any other type N (0 to
//                                      4294967295), and REG_MULTI_SZ data not ended
//                                      as a list of texts, byte for byte
// Texts escape \\ \" \n \r \t \0 and other control bytes as \xHH. Lines starting with ";"
// and blank lines are ignored.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bv::registry {

using HKEY = uint32_t;
inline constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;

enum ValueType : uint32_t {
    REG_NONE = 0,
    REG_SZ = 1,
    REG_EXPAND_SZ = 2,
    REG_BINARY = 3,
    REG_DWORD = 4,
    REG_DWORD_BIG_ENDIAN = 5,
    REG_MULTI_SZ = 7,
};

// A value's type and data. REG_SZ and REG_EXPAND_SZ hold UTF-8 text without a final NUL;
// REG_MULTI_SZ each text followed by a NUL and one more NUL at the end (empty texts are
// items too); the DWORD types
// their four bytes (little- or big-endian); the rest raw bytes.
struct Value {
    uint32_t type = REG_NONE;
    std::string data;
    bool operator==(const Value&) const = default;
};

Value StringValue(std::string_view text, uint32_t type = REG_SZ);
Value DwordValue(uint32_t v, bool bigEndian = false);
Value MultiStringValue(const std::vector<std::string>& texts);

// A hive file that cannot be read: names the file, the line and the offending text.
class HiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file that holds `root`'s hive; empty for a root that is none of the three.
std::string HiveFile(HKEY root);

// Each call reads the hive as it is on disk now. Calls that change it answer false when
// the key is missing (where it must exist), the root is unknown or the hive cannot be
// written. A damaged line of a hive file is left out when reading (a damaged key line
// with the values below it), so the rest stays readable; a call that would change such a
// hive throws HiveError naming the file and line, and leaves the file as it is, until the
// line is repaired. A hive file that cannot be opened throws HiveError.
bool KeyExists(HKEY root, std::string_view path);
// Creates the key and every missing key above it; true when it exists afterwards.
bool CreateKey(HKEY root, std::string_view path);
// Deletes a key that has no subkeys (false otherwise, and for the root itself).
bool DeleteKey(HKEY root, std::string_view path);
// The value named `name` ("" is the default value) of the key.
std::optional<Value> QueryValue(HKEY root, std::string_view path, std::string_view name);
// Sets a value of an existing key.
bool SetValue(HKEY root, std::string_view path, std::string_view name, const Value& value);
bool DeleteValue(HKEY root, std::string_view path, std::string_view name);
// Names of the key's values in the order they were created / of its subkeys in
// alphabetical order (without case); nothing when the key does not exist.
std::optional<std::vector<std::string>> ValueNames(HKEY root, std::string_view path);
std::optional<std::vector<std::string>> SubKeyNames(HKEY root, std::string_view path);

}  // namespace bv::registry
