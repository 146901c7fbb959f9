// Plural forms for collection member names, from a word list of "singular,plural" lines
// ("pluralList.txt" in the program's folder). The longest ending of a name that the list
// knows as a singular is replaced by its plural, in the case of the name.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace bv::parser {

inline constexpr const char* kPluralListFileName = "pluralList.txt";

// The word list beside the running program.
std::string PluralListPath();

class Pluralizer {
public:
    // Loads the list at `path`. A failure is raised with its number, the source
    // "Pluralizer.Init" and "Failed to load plural File " & path, CR LF, the failure's text;
    // pairs read before it stay loaded.
    void Init(const std::string& path);

    std::string PluraliseName(std::string_view name) const;

    // True when every character is "A" to "Z"; true for "".
    static bool IsAllUpperCase(std::string_view text);

private:
    void LoadPluralFile(const std::string& path);

    // Keys and items in lower case; the first pair for a key wins.
    std::unordered_map<std::string, std::string> plurals_;    // singular -> plural
    std::unordered_map<std::string, std::string> singulars_;  // plural -> singular
};

}  // namespace bv::parser
