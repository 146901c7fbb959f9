// Identifiers that are valid in the output language and free in their scope. Each kind
// has a maker (build a candidate from prefix, name and suffix, clean it, add duplicate
// letters until it is free) and a test (is a candidate already taken?). C++, C# and Java
// compare exactly, except that Java's class-level test ignores case; VB6 ignores case in
// every comparison. A self argument is excluded from the comparison; null excludes none.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/text/case_fold.h"

#include "parser/naming/naming_language.h"
#include "schema/model/interfaces.h"

namespace bv::parser {

class ClassLevelNames;
using schema::IAttribute;
using schema::IDefClass;
using schema::IDefEnum;
using schema::IDefEnumValue;
using schema::INamespace;
using schema::ISchema;

// Receives a warning text (without the "Warning : " frame), e.g. the parser's LogWarning.
using WarningLog = std::function<void(const std::string&)>;

// A log that passes each distinct text on once: one warning per run, not one per class.
WarningLog OncePerText(WarningLog log);

// How many duplicate numbers a maker tries before it gives up (error E_FAIL naming the
// name): far beyond any real schema, it only stops a candidate that shortening keeps
// bringing back from turning into an endless loop.
inline constexpr int32_t kMaxDuplicateTries = 100000;

// Namespaces (C++, C#, Java): a namespace other than self has this ClassNamespace.
bool NamespaceNameTaken(LanguageType language, const ISchema& schema, std::string_view name,
                        const INamespace* self);
std::string MakeUniqueNamespaceName(LanguageType language, const ISchema& schema, std::string_view name,
                                    std::string_view prefix, std::string_view suffix);
// VB6 has one library name: shortened to 15 characters and cleaned, nothing compared.
std::string MakeVB6NamespaceName(std::string_view name, std::string_view prefix, std::string_view suffix);

// Classes, collection classes and enumeration collections of namespace `ns` (VB6: of the
// whole schema, `ns` unused). `self` is a class or an enumeration. The VB6 makers shorten
// to 37 characters less the default namespace's ClassNamespace; when that leaves fewer
// than 6, too few for a name and its suffix, they use 15 and say so through `logWarning`.
// Past the duplicate letters a maker adds whole decimal numbers and shortens the name.
bool ClassNameTaken(LanguageType language, const ISchema& schema, const INamespace* ns, std::string_view name,
                    const com::Object* self);
std::string MakeUniqueClassName(LanguageType language, const ISchema& schema, const INamespace* ns,
                                std::string_view name, std::string_view prefix, std::string_view suffix,
                                const WarningLog& logWarning = {});
// The same over a naming run's index of class-level names (its language and model).
std::string MakeUniqueClassName(const ClassLevelNames& names, const INamespace* ns, std::string_view name,
                                std::string_view prefix, std::string_view suffix, const WarningLog& logWarning = {});

// Enumeration type names: the class-level names and every enumeration's MappedEnumName.
bool EnumNameTaken(LanguageType language, const ISchema& schema, const INamespace* ns, std::string_view name,
                   const IDefEnum* self);
std::string MakeUniqueEnumName(LanguageType language, const ISchema& schema, const INamespace* ns,
                               std::string_view name, std::string_view prefix, std::string_view suffix,
                               const WarningLog& logWarning = {});
std::string MakeUniqueEnumName(const ClassLevelNames& names, const INamespace* ns, std::string_view name,
                               std::string_view prefix, std::string_view suffix, const WarningLog& logWarning = {});

class MemberScopes;

// The candidates with a duplicate suffix that the member and display makers of one naming
// run have built, by request and duplicate suffix: building one (shortening and cleaning)
// depends only on the language, the kind of name, the prefix, name, suffix and duplicate
// suffix, and the namesakes among the copies of inherited members ask for the same
// candidates in every class that holds them. (First candidates are built each time: most
// are asked for once.)
class MadeCandidates {
public:
    explicit MadeCandidates(LanguageType language) : language_(language) {}
    LanguageType Language() const noexcept { return language_; }
    // The candidate filed under the request, built by `build` when first asked.
    template <class Build>
    const std::string& Get(char kind, std::string_view prefix, std::string_view name, std::string_view duplicate,
                           std::string_view suffix, Build&& build) {
        key_.clear();
        key_ += kind;
        for (std::string_view part : {prefix, name, duplicate}) {
            key_ += std::to_string(part.size());
            key_ += ':';
            key_ += part;
        }
        key_ += suffix;
        const auto found = made_.find(key_);
        if (found != made_.end()) return found->second;
        return made_.emplace(key_, build()).first->second;
    }

private:
    LanguageType language_;
    std::string key_;
    std::unordered_map<std::string, std::string> made_;
};

// The six member names and the display name of each attribute of one class, filed so that
// the member and display tests of that class need not read every attribute for each
// candidate. One attribute at a time may be detached: its names are then read from the
// attribute itself, so it can be named (its names change) while the rest stay filed.
//
// The member and display makers given the index also remember, for each request (prefix,
// name, suffix; requests that try the same candidates, such as long names that shorten
// alike, share one), where their last search of duplicate letters ended, and the next
// search begins there: the k namesakes of a class cost k tries, not k^2/2.
// That holds only while every candidate before that point is taken, so the index notes
// each name that becomes free (the detached attribute renamed, an attribute detached for
// the Java maker, which leaves its own attribute out) and moves each search that passed
// that name back to it. The answers are those of a search from the first candidate,
// provided that, while the index is used, only the detached attribute's names change
// (the class, namespace and other attributes' names stay as they are).
class MemberNameIndex {
public:
    // `scopes`, when given, answers the C# test of derived class names for this run.
    // `made`, when given (of the same language), keeps the candidates the makers build.
    MemberNameIndex(LanguageType language, const IDefClass& cls, MemberScopes* scopes = nullptr,
                    MadeCandidates* made = nullptr);
    MemberNameIndex(const MemberNameIndex&) = delete;
    MemberNameIndex& operator=(const MemberNameIndex&) = delete;
    // Takes `a` (an attribute of the class) out of the filed names; one at a time.
    void Detach(const IAttribute& a);
    // Files the names `a` has now; `a` must be the detached attribute.
    void Attach(const IAttribute& a);
    // Whether an attribute other than `self` (null: none) has `name` as a member name or
    // as its display name.
    bool MemberTaken(std::string_view name, const IAttribute* self) const;
    bool DisplayTaken(std::string_view name, const IAttribute* self) const;
    MemberScopes* Scopes() const noexcept { return scopes_; }
    MadeCandidates* Made() const noexcept { return made_; }

    // Where a maker's search resumes past the first candidate: the position of its last
    // answer (i: the retry with duplicate number i), every earlier one being taken.
    struct Search {
        int32_t next = 0;
        int32_t recorded = -2;  // the last position filed under its candidate
        int slot = 0;
    };
    // The search of display or member names for `request` (requests that try the same
    // candidates may share one) as seen with `self` left out; null when `self` is neither
    // null nor the detached attribute (no memory).
    Search* Resume(bool display, const IAttribute* self, const std::string& request) const;
    // Called by the maker for each candidate it tries, and with its answer.
    void Tried(Search& search, int32_t position, const std::string& candidate) const;

private:
    struct NameHash {
        using is_transparent = void;
        bool noCase;
        size_t operator()(std::string_view s) const noexcept;
    };
    struct NameEqual {
        using is_transparent = void;
        bool noCase;
        bool operator()(std::string_view a, std::string_view b) const noexcept;
    };
    template <class V>
    using NameMap = std::unordered_map<std::string, V, NameHash, NameEqual>;
    static constexpr int kSlots = 7;  // six member names, then the display name

    NameMap<int32_t> NewCounts() const;
    void File(const IAttribute& a, int32_t step);
    void Add(bool display, std::string_view name, int32_t step);
    int32_t Filed(bool display, std::string_view name) const;
    int32_t Held(bool display, const IAttribute& a, std::string_view name) const;
    bool Taken(bool display, std::string_view name, const IAttribute* self) const;
    // A name no longer taken as seen by searches of `slot`: those that passed it go back.
    void Freed(int slot, std::string_view name) const;
    // Notes the names the detached attribute gave up since last asked.
    void Sync() const;

    bool ignoreCase_;
    MemberScopes* scopes_;
    MadeCandidates* made_;
    NameMap<int32_t> counts_[2];  // [0] member names, [1] display names
    const IAttribute* detached_ = nullptr;
    // The searches, by slot (display or member names, self null or the detached one) and
    // request; each candidate tried, with the searches and positions that tried it.
    mutable std::unordered_map<std::string, Search> searches_;
    mutable NameMap<std::vector<std::pair<Search*, int32_t>>> tried_;
    mutable std::string held_[kSlots];  // the detached attribute's names when last noted
    mutable bool heldNoted_ = false;
};

// The six member names of the attributes of `cls` (the class that owns the attribute),
// the class's own name and the namespace names; in C# also the names of the classes
// derived from the attribute's declaring class. Only Java's maker excludes `attribute`.
// `index`, when given, holds the attributes of `cls` (and, with scopes, answers the C#
// test of derived class names).
bool MemberNameTaken(LanguageType language, const ISchema& schema, const com::Ptr<IDefClass>& cls,
                     std::string_view name, const IAttribute* self, const MemberNameIndex* index = nullptr);
std::string MakeUniqueMemberName(LanguageType language, const ISchema& schema, const com::Ptr<IDefClass>& cls,
                                 const IAttribute* attribute, std::string_view name, std::string_view prefix,
                                 std::string_view suffix, const MemberNameIndex* index = nullptr);

// Display names of the attributes of `cls`; never shortened. `attribute` is not used.
bool DisplayNameTaken(LanguageType language, const ISchema& schema, const IDefClass& cls, std::string_view name,
                      const IAttribute* self, const MemberNameIndex* index = nullptr);
std::string MakeUniqueDisplayName(LanguageType language, const ISchema& schema, const IDefClass& cls,
                                  const IAttribute* attribute, std::string_view name, std::string_view prefix,
                                  std::string_view suffix, const MemberNameIndex* index = nullptr);

// Values of one enumeration. An empty name is named "EmptyEnum"; C#, Java and VB6 spell
// punctuation out as words first.
bool EnumValueNameTaken(LanguageType language, const ISchema& schema, const IDefEnum& enumeration,
                        std::string_view name, const IDefEnumValue* self);
std::string MakeUniqueEnumValueName(LanguageType language, const ISchema& schema, const IDefEnum& enumeration,
                                    const IDefEnumValue* self, std::string_view name, std::string_view prefix,
                                    std::string_view suffix);

}  // namespace bv::parser
