/*
 * Reads language files from XML into keyword groups, a word lookup and a list of blocks. Both
 * public loaders end in LoadTree, which reads the first file through ReadOne and then each file
 * that a block names, building a tree of definitions. Each parent owns its nested definitions, and
 * blocks and lookup maps hold plain pointers into that storage. Failures appear in a message box
 * and leave the definition concerned empty.
 */
#include "wizard/editor/language_definition.h"

#include <cstdlib>
#include <exception>
#include <unordered_map>

#include "platform/os/program_path.h"
#include "platform/text/case_fold.h"
#include "platform/ui/ui_host.h"
#include "platform/xml/dom.h"

namespace bv::editor {

namespace {

// A failure that ends the whole load (its text is shown in the "Error" box).
struct LoadFailure {
    std::string description;
};

void ShowError(const std::string& text) {
    ui::CurrentUiHost().MsgBox(text, ui::vbOKOnly, "Error");
}

// The C library's decimal reading: blanks, a sign, digits up to the first other byte.
ColourRef ReadColour(const std::string& text) {
    // The value is decimal with red in the low byte, so "255" is pure red. Text without a leading
    // number, such as "#FF0000", reads as 0, black.
    return static_cast<ColourRef>(std::strtol(text.c_str(), nullptr, 10));
}

std::optional<ColourRef> OptionalColour(const xml::Node& element, std::string_view attribute) {
    auto v = element.getAttribute(attribute);
    // An absent attribute stays distinct from colour 0, so that painting can fall back to its
    // default.
    if (!v) return std::nullopt;
    return ReadColour(*v);
}

std::optional<std::string> ChildText(const xml::Node& element, std::string_view child) {
    xml::Node n = element.selectSingleNode(child);
    // A missing child gives no value, while an empty one gives an empty string.
    if (!n) return std::nullopt;
    return n.text();
}

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

com::Ptr<xml::Document> NewDocument() {
    auto doc = xml::Document::Create();
    doc->setValidateOnParse(false);
    return doc;
}

}  // namespace

std::string DefaultDefinitionFolder() {
    // The function's own address identifies the library whose folder is wanted.
    return os::LibraryFolder(reinterpret_cast<const void*>(&DefaultDefinitionFolder)) + "/CPTemplates/";
}

LanguageDefinition::LanguageDefinition() = default;
LanguageDefinition::~LanguageDefinition() = default;

const std::string& LanguageDefinition::Folder() const noexcept {
    const LanguageDefinition* root = this;
    while (root->parent_) root = root->parent_;
    return root->folder_;
}

void LanguageDefinition::SetFolder(std::string folder) {
    // An empty folder stays empty, because PathOf takes that as the request for the default one.
    if (!folder.empty() && folder.back() != '/') folder.push_back('/');
    folder_ = std::move(folder);
}

std::string LanguageDefinition::PathOf(std::string_view fileName) const {
    std::string folder = Folder();
    if (folder.empty()) {
        try {
            folder = DefaultDefinitionFolder();
        } catch (const std::exception&) {
            // If the library's folder can't be found, the path is relative to the current
            // directory.
            folder = "CPTemplates/";
        }
    }
    std::string name(fileName);
    for (char& c : name)
        if (c == '\\') c = '/';
    return folder + name;
}

void LanguageDefinition::Clear() {
    name.clear();
    version.clear();
    caseSensitive = true;
    // Both maps point into groups_, so they go together with it. Group pointers that Lookup
    // returned earlier are invalid after this. The parent, folder and source file name stay;
    // LoadTree still needs the last one after a failed read.
    exact_.clear();
    upper_.clear();
    groups_.clear();
    nestedByName_.clear();
    nested_.clear();
    blocks_.clear();
}

const KeywordGroup* LanguageDefinition::Lookup(std::string_view word) const {
    // ReadOne fills only the map for the case mode it found, so changing caseSensitive after a
    // load would search the wrong map.
    if (caseSensitive) {
        auto it = exact_.find(std::string(word));
        return it == exact_.end() ? nullptr : it->second;
    }
    auto it = upper_.find(text::UCase(word));
    return it == upper_.end() ? nullptr : it->second;
}

void LanguageDefinition::LoadByFileType(const std::optional<std::string>& fileType) {
    if (!fileType) return;
    try {
        auto map = NewDocument();
        if (!map->load(PathOf("filemap.xml"))) return;
        for (const xml::Node& ext : map->selectNodes("template/file/extension")) {
            // The comparison is exact, including case, and the first match wins. With no match, or
            // no readable file map, the definition stays as it was, without a message.
            if (ext.nodeTypedValue() != *fileType) continue;
            auto fileName = ext.parentNode().getAttribute("name");
            if (!fileName) throw LoadFailure{std::string(kFileWithoutName)};
            LoadTree(*fileName);
            return;
        }
    } catch (const LoadFailure& f) {
        ShowError(f.description);
        Clear();
    } catch (const std::exception& e) {
        ShowError(e.what());
        Clear();
    }
}

void LanguageDefinition::LoadLanguageFile(const std::optional<std::string>& fileName) {
    if (!fileName) return;
    try {
        LoadTree(*fileName);
    } catch (const LoadFailure& f) {
        ShowError(f.description);
        Clear();
    } catch (const std::exception& e) {
        ShowError(e.what());
        Clear();
    }
}

struct LanguageDefinition::Frame {
    LanguageDefinition* def;
    size_t next;  // the next block to look at for a format file
};

void LanguageDefinition::LoadTree(const std::string& fileName) {
    // Nested files are followed with a work list, not by recursion, and a file already on
    // the chain of loads that led to it gets an empty definition (a file naming itself,
    // directly or through others).
    const size_t firstBlock = blocks_.size();
    sourceFile_ = fileName;
    ReadOne(fileName);
    // Counts how often each file is open on the current chain. If A names B and B names A, the
    // inner A is linked but stays empty.
    std::unordered_map<std::string, int> onChain{{fileName, 1}};
    std::vector<Frame> stack{{this, firstBlock}};
    while (!stack.empty()) {
        LanguageDefinition* def = stack.back().def;
        size_t i = stack.back().next;
        while (i < def->blocks_.size() && !def->blocks_[i]->formatFile) ++i;
        if (i >= def->blocks_.size()) {
            // Off the chain again, so a sibling block may name the same file and get a full
            // definition of its own.
            --onChain[def->sourceFile_];
            stack.pop_back();
            continue;
        }
        // Saved before the push below, which may move the frames; on return the search goes on
        // after this block.
        stack.back().next = i + 1;
        BlockDefinition* block = def->blocks_[i].get();
        const std::string& nestedName = *block->formatFile;
        auto child = std::make_unique<LanguageDefinition>();
        child->parent_ = def;
        child->owningBlock_ = block;
        child->sourceFile_ = nestedName;
        LanguageDefinition* c = child.get();
        // Moving the pointer into the list leaves the definition where it is, so c and the block's
        // link stay valid.
        def->nested_.push_back(std::move(child));
        block->nestedLanguage = c;
        // emplace keeps the first definition under a name; later ones are reached through their
        // blocks.
        def->nestedByName_.emplace(nestedName, c);
        if (onChain[nestedName] > 0) continue;
        // The result can be ignored: a file that fails leaves c without blocks, its frame is
        // popped at once, and the rest of the tree still loads.
        c->ReadOne(nestedName);
        ++onChain[nestedName];
        stack.push_back({c, 0});
    }
}

bool LanguageDefinition::ReadOne(const std::string& fileName) {
    auto doc = NewDocument();
    if (!doc->load(PathOf(fileName))) {
        const xml::ParseError& pe = doc->parseError();
        ShowError(pe.reason + "\n" + pe.url + "\n" + "Line: " + std::to_string(pe.line) +
                  " Pos: " + std::to_string(pe.linepos));
        Clear();
        return false;
    }
    if (xml::Node root = doc->selectSingleNode("language")) {
        if (auto v = root.getAttribute("name")) name = *v;
        if (auto v = root.getAttribute("version")) version = *v;
        auto cs = root.getAttribute("caseSensitive");
        // A missing attribute means case-sensitive; a value other than "yes" means not.
        caseSensitive = !cs || *cs == "yes";
    }

    // Digits are not word characters unless a keyword contains one.
    wordChars.fill(false);
    for (char c = 'A'; c <= 'Z'; ++c) wordChars[static_cast<unsigned char>(c)] = true;
    for (char c = 'a'; c <= 'z'; ++c) wordChars[static_cast<unsigned char>(c)] = true;
    wordChars['_'] = true;
    auto mark = [this](std::string_view s) {
        // A keyword such as "#if" makes '#' a word character. The cast keeps bytes above 127 from
        // becoming negative indexes.
        for (char c : s) wordChars[static_cast<unsigned char>(c)] = true;
    };
    for (const xml::Node& g : doc->selectNodes("language/keywordGroup")) {
        auto group = std::make_unique<KeywordGroup>();
        group->foreColour = OptionalColour(g, "foreColor");
        group->backColour = OptionalColour(g, "backColor");
        KeywordGroup* kg = group.get();
        groups_.push_back(std::move(group));
        for (const xml::Node& k : g.selectNodes("keyword")) {
            std::string word = k.text();
            if (caseSensitive) {
                mark(word);
                // A word listed in two groups keeps the first group.
                exact_.emplace(word, kg);
            } else {
                std::string up = text::UCase(word);
                std::string low = text::LCase(word);
                for (char& c : up) c = AsciiUpper(c);
                // The text may hold the word in either case, so the bytes of both forms are
                // marked.
                mark(up);
                mark(low);
                upper_.emplace(std::move(up), kg);
            }
        }
    }

    for (const xml::Node& g : doc->selectNodes("language/blockGroup")) {
        const auto fore = OptionalColour(g, "foreColor");
        const auto back = OptionalColour(g, "backColor");
        for (const xml::Node& b : g.selectNodes("block")) {
            auto ml = b.getAttribute("multiLine");
            auto begin = ChildText(b, "begin");
            // Skipping these keeps the rule that a block's begin is never empty.
            if (!begin || begin->empty()) continue;
            auto block = std::make_unique<BlockDefinition>();
            block->begin = std::move(*begin);
            block->foreColour = fore;
            block->backColour = back;
            block->multiLine = ml && *ml == "yes";
            block->end = ChildText(b, "end");
            block->escape = ChildText(b, "escape");
            block->continuation = ChildText(b, "continuation");
            // Only the name is stored here; LoadTree reads the file later and sets nestedLanguage.
            block->formatFile = ChildText(b, "formatFile");
            block->owner = this;
            blocks_.push_back(std::move(block));
        }
    }
    return true;
}

}  // namespace bv::editor
