// A language definition read from the editor's language files: keyword groups and block
// groups with their colours, and the nested languages that blocks name.
//
// The files lie in a definition folder, "CPTemplates/" beside this library unless a caller
// names another. "filemap.xml" there maps file types to language files.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace bv::editor {

class LanguageDefinition;

// A colour reference: red in the low byte, green next, blue in the third.
using ColourRef = uint32_t;

struct KeywordGroup {
    virtual ~KeywordGroup() = default;
    std::optional<ColourRef> foreColour;
    std::optional<ColourRef> backColour;
};

struct BlockDefinition {
    std::string begin;  // never empty
    std::optional<std::string> end;
    std::optional<ColourRef> foreColour;
    std::optional<ColourRef> backColour;
    bool multiLine = false;
    std::optional<std::string> escape;
    std::optional<std::string> continuation;
    std::optional<std::string> formatFile;
    LanguageDefinition* nestedLanguage = nullptr;  // owned by the owner's nested languages
    LanguageDefinition* owner = nullptr;
};

// The folder of this library followed by "CPTemplates/".
std::string DefaultDefinitionFolder();

// The text message of a file element without a name attribute.
inline constexpr std::string_view kFileWithoutName =
    "The file element of filemap.xml has no name attribute";

class LanguageDefinition {
public:
    LanguageDefinition();
    virtual ~LanguageDefinition();
    LanguageDefinition(const LanguageDefinition&) = delete;
    LanguageDefinition& operator=(const LanguageDefinition&) = delete;

    std::string name;
    std::string version;
    bool caseSensitive = true;
    std::array<bool, 256> wordChars{};

    const std::vector<std::unique_ptr<KeywordGroup>>& KeywordGroups() const noexcept { return groups_; }
    const std::vector<std::unique_ptr<BlockDefinition>>& Blocks() const noexcept { return blocks_; }
    // Nested languages by format file name (the first one read under a name).
    const std::map<std::string, LanguageDefinition*>& NestedLanguages() const noexcept { return nestedByName_; }
    size_t NestedCount() const noexcept { return nested_.size(); }
    LanguageDefinition* Parent() const noexcept { return parent_; }
    BlockDefinition* OwningBlock() const noexcept { return owningBlock_; }

    // Where the files are looked up, ending in "/"; nested definitions use their root's.
    const std::string& Folder() const noexcept;
    void SetFolder(std::string folder);

    // Reads the file map and loads the language it names for `fileType` (absent: nothing).
    void LoadByFileType(const std::optional<std::string>& fileType);
    // Loads a language file (a name in the folder; absent: nothing) into this definition.
    void LoadLanguageFile(const std::optional<std::string>& fileName);
    // Empties everything but the word-character table.
    void Clear();
    // The group of `word` in this language's case mode, or none.
    const KeywordGroup* Lookup(std::string_view word) const;

private:
    struct Frame;
    // Steps 1 to 4 of one file; false when it could not be parsed (box shown, cleared).
    bool ReadOne(const std::string& fileName);
    void LoadTree(const std::string& fileName);
    std::string PathOf(std::string_view fileName) const;

    std::vector<std::unique_ptr<KeywordGroup>> groups_;
    std::unordered_map<std::string, KeywordGroup*> exact_;
    std::unordered_map<std::string, KeywordGroup*> upper_;  // keys upper-cased
    std::vector<std::unique_ptr<BlockDefinition>> blocks_;
    std::vector<std::unique_ptr<LanguageDefinition>> nested_;
    std::map<std::string, LanguageDefinition*> nestedByName_;
    LanguageDefinition* parent_ = nullptr;
    BlockDefinition* owningBlock_ = nullptr;
    std::string folder_;
    std::string sourceFile_;  // the file this definition was read from
};

}  // namespace bv::editor
