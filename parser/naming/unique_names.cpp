#include "parser/naming/unique_names.h"

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <vector>

#include "parser/naming/class_level_names.h"
#include "parser/naming/duplicate_suffix.h"
#include "parser/naming/identifier_cleaner.h"
#include "parser/naming/member_scopes.h"
#include "parser/naming/remap_names_common.h"
#include "platform/com/com_error.h"
#include "platform/text/case_fold.h"
#include "platform/text/utf8.h"
#include "schema/model/attribute_col.h"
#include "schema/model/def_class.h"
#include "schema/model/def_class_col.h"
#include "schema/model/def_enum.h"
#include "schema/model/def_enum_col.h"
#include "schema/model/def_enum_value.h"
#include "schema/model/def_enum_value_col.h"
#include "schema/model/namespace.h"
#include "schema/model/namespace_col.h"

namespace bv::parser {

namespace {

using naming_detail::Compare;
using naming_detail::DefaultClassNamespace;
using naming_detail::IsSelf;
using naming_detail::Same;
using schema::LanguageType_CPP;
using schema::LanguageType_CS;
using schema::LanguageType_JAVA;
using schema::LanguageType_VB6;

constexpr int32_t kVb6NameRoom = 37;
// The narrowest VB6 class-level limit at which shortening keeps part of the name, a
// suffix such as "Col" and two duplicate letters; below it (from 1 to 5 every duplicate or
// collection name is cut back to the class name itself, or to nothing) the fallback is used.
constexpr int32_t kVb6MinLimit = 6;
// What a VB6 class-level name keeps when the library name leaves too little room: the
// width of the library name itself, and wide enough for two duplicate letters to survive
// shortening.
constexpr int32_t kVb6FallbackLimit = 15;
// What a shortened name keeps, at least, beside a duplicate number: its first and last
// two characters.
constexpr int32_t kMinNameRoom = 4;

Compare Comparison(LanguageType language) {
    return language == LanguageType_VB6 ? Compare::IgnoreCase : Compare::Exact;
}

void CheckLanguage(const char* procedure, LanguageType language) {
    switch (language) {
        case LanguageType_CPP: case LanguageType_CS: case LanguageType_JAVA: case LanguageType_VB6: return;
        default: ThrowUnknownLanguage(procedure, language);
    }
}

std::string Clean(LanguageType language, std::string_view s) { return CleanIdentifier(language, s, false); }

std::string Join(std::string_view a, std::string_view b, std::string_view c) {
    std::string out(a);
    out += b;
    out += c;
    return out;
}

// The candidate loop every maker shares: the first candidate, then retries built with
// duplicate letters (numbers once the letters run out) between name and suffix until
// one is free.
[[noreturn]] void NoFreeName(const char* procedure, std::string_view name) {
    throw com::ComError(com::E_FAIL, procedure,
                        "Failed to find a free name for [" + std::string(name) + "]: " +
                            std::to_string(kMaxDuplicateTries) + " candidates with duplicate suffixes are all taken");
}

template <class Build, class Taken>
std::string FirstFree(const char* procedure, std::string_view name, std::string candidate, Build&& retry,
                      Taken&& taken) {
    if (!taken(candidate)) return candidate;
    for (int32_t i = 0; i <= kMaxDuplicateTries; ++i) {
        candidate = retry(DuplicateSuffixOrNumber(i));
        if (!taken(candidate)) return candidate;
    }
    NoFreeName(procedure, name);
}

// FirstFree where the first candidate is the retry form without letters.
template <class Build, class Taken>
std::string FirstFree(const char* procedure, std::string_view name, Build&& build, Taken&& taken) {
    return FirstFree(procedure, name, build(std::string()), build, taken);
}

// The same search, resumed past the first candidate where the memory of the request
// says (`resume` gives it, or null for none), position i being the retry with duplicate
// number i. The first candidate (given: the retry form without letters), tried first,
// needs no memory: it is the answer when free.
template <class Build, class Taken, class Memory, class Resume>
std::string FirstFree(const char* procedure, std::string_view name, std::string candidate, Build&& build,
                      Taken&& taken, const Memory* memory, Resume&& resume) {
    if (!taken(candidate)) return candidate;
    auto* search = memory ? resume() : nullptr;
    for (int32_t p = search ? std::max(search->next, 0) : 0; p <= kMaxDuplicateTries; ++p) {
        candidate = build(DuplicateSuffixOrNumber(p));
        if (search) memory->Tried(*search, p, candidate);
        if (!taken(candidate)) return candidate;
    }
    NoFreeName(procedure, name);
}

// The limit of class-level names. The VB6 one is the room the library name leaves, read
// again on every try; when there is none, a fixed width, reported once per maker call.
class ClassLevelLimit {
public:
    ClassLevelLimit(LanguageType language, const ISchema& schema, const WarningLog& logWarning)
        : language_(language), schema_(schema), logWarning_(logWarning) {}

    int32_t operator()() {
        if (language_ == LanguageType_JAVA) return 50;
        if (language_ != LanguageType_VB6) return 96;
        const std::string ns = DefaultClassNamespace(schema_).str();
        const int32_t limit = kVb6NameRoom - static_cast<int32_t>(text::Utf8Length(ns));
        if (limit >= kVb6MinLimit) return limit;
        if (logWarning_ && !warned_)
            logWarning_("The class namespace [" + ns + "] leaves too little room for VB6 class names within " +
                        std::to_string(kVb6NameRoom) + " characters; class and enumeration names are cut to " +
                        std::to_string(kVb6FallbackLimit) + " characters.");
        warned_ = true;
        return kVb6FallbackLimit;
    }

private:
    LanguageType language_;
    const ISchema& schema_;
    const WarningLog& logWarning_;
    bool warned_ = false;
};

bool IsNumber(std::string_view d) {
    return !d.empty() && d.find_first_not_of("0123456789") == std::string_view::npos;
}

// prefix & name & d & suffix, shortened to `limit`. Duplicate letters shorten with the
// suffix, as they always have; a duplicate number (past the letters) stays whole with the
// suffix and the name gives way, so that every number is a new candidate.
std::string Shortened(std::string_view prefix, std::string_view name, const std::string& d, std::string_view suffix,
                      int32_t limit) {
    std::string tail = d + std::string(suffix);
    if (!IsNumber(d)) return AbbreviateName(prefix, name, tail, limit);
    const int32_t room = limit - static_cast<int32_t>(text::Utf8Length(tail));
    return AbbreviateName(prefix, name, "", std::max(room, kMinNameRoom)) + tail;
}

// The most characters a duplicate suffix or number has (the number kMaxDuplicateTries).
constexpr int32_t kMaxDuplicateLength = 6;

void AddPart(std::string& key, std::string_view part) {
    key += std::to_string(part.size());
    key += ':';
    key += part;
}

// What decides the candidates Shortened gives for a request, d running through the
// duplicate suffixes: requests with equal keys try the same names (after cleaning too), so
// they can share one search. A number d stays whole with the suffix and the part before it
// depends only on how long d is; so do the letters, while they and the suffix fit the
// suffix's share of the limit. Names that shorten alike (long names differing in the
// middle) are then one request; past that share each request is its own.
std::string ShortenedRequest(std::string_view prefix, std::string_view name, std::string_view suffix,
                             int32_t limit) {
    const int32_t lp = static_cast<int32_t>(text::Utf8Length(prefix));
    const int32_t ln = static_cast<int32_t>(text::Utf8Length(name));
    const int32_t ls = static_cast<int32_t>(text::Utf8Length(suffix));
    std::string key;
    AddPart(key, suffix);
    if (lp + ln + ls + kMaxDuplicateLength < limit) {  // never shortened
        key += "W";
        key += prefix;
        key += name;
        return key;
    }
    if (2 + ls > limit / 5.0) {
        key += "R" + std::to_string(limit) + "/";
        AddPart(key, prefix);
        AddPart(key, name);
        return key;
    }
    key += "S" + std::to_string(limit) + "/";
    for (int32_t n = 0; n <= 2; ++n) AddPart(key, AbbreviateName(prefix, name, std::string(n, 'A') + std::string(suffix), limit));
    for (int32_t n = 3; n <= kMaxDuplicateLength; ++n)
        AddPart(key, AbbreviateName(prefix, name, "", std::max(limit - n - ls, kMinNameRoom)));
    return key;
}

// The same for candidates never shortened: prefix & name & d & suffix.
std::string JoinedRequest(std::string_view prefix, std::string_view name, std::string_view suffix) {
    std::string key;
    AddPart(key, suffix);
    key += "W";
    key += prefix;
    key += name;
    return key;
}

bool EndsWithDot(std::string_view s) { return !s.empty() && s.back() == '.'; }

// The prefix of a dotted C# or Java namespace name, ready to be joined to the name.
std::string DottedPrefix(std::string_view prefix, std::string_view name) {
    if (name.empty()) return std::string(EndsWithDot(prefix) ? prefix.substr(0, prefix.size() - 1) : prefix);
    if (!EndsWithDot(prefix)) return std::string(prefix) + ".";
    return std::string(prefix);
}

bool AnyMemberName(const IAttribute& a, Compare how, std::string_view name) {
    return Same(how, a.MappedGetterName(), name) || Same(how, a.MappedSetterName(), name) ||
           Same(how, a.MappedMemberName(), name) || Same(how, a.MappedIsValidMember(), name) ||
           Same(how, a.MappedSetValidName(), name) || Same(how, a.MappedIsValidName(), name);
}

}  // namespace

WarningLog OncePerText(WarningLog log) {
    auto seen = std::make_shared<std::set<std::string>>();
    return [log = std::move(log), seen](const std::string& text) {
        if (log && seen->insert(text).second) log(text);
    };
}

bool NamespaceNameTaken(LanguageType language, const ISchema& schema, std::string_view name,
                        const INamespace* self) {
    CheckLanguage("NamespaceNameTaken", language);
    for (const auto& ns : schema.Namespaces()->Items()) {
        if (IsSelf(ns.get(), self)) continue;
        if (Same(Compare::Exact, ns->ClassNamespace(), name)) return true;
    }
    return false;
}

std::string MakeUniqueNamespaceName(LanguageType language, const ISchema& schema, std::string_view name,
                                    std::string_view prefix, std::string_view suffix) {
    auto taken = [&](const std::string& c) { return NamespaceNameTaken(language, schema, c, nullptr); };
    switch (language) {
        case LanguageType_CPP:
            return FirstFree("MakeUniqueNamespaceName", name, [&](const std::string& d) {
                return Clean(language, Shortened(prefix, name, d, suffix, 25));
            }, taken);
        case LanguageType_CS: {
            // Only the retries are shortened.
            const std::string p = DottedPrefix(prefix, name);
            return FirstFree("MakeUniqueNamespaceName", name, CleanDottedIdentifier(language, Join(p, name, suffix)),
                             [&](const std::string& d) {
                return CleanDottedIdentifier(language, Shortened(p, name, d, suffix, 50));
            }, taken);
        }
        case LanguageType_JAVA: {
            const std::string p = DottedPrefix(prefix, name);
            return FirstFree("MakeUniqueNamespaceName", name, [&](const std::string& d) {
                return CleanDottedIdentifier(language, Join(p, name, d + std::string(suffix)));
            }, taken);
        }
        default:
            ThrowUnknownLanguage("MakeUniqueNamespaceName", language);
    }
}

std::string MakeVB6NamespaceName(std::string_view name, std::string_view prefix, std::string_view suffix) {
    return Clean(LanguageType_VB6, AbbreviateName(prefix, name, suffix, 15));
}

bool ClassNameTaken(LanguageType language, const ISchema& schema, const INamespace* ns, std::string_view name,
                    const com::Object* self) {
    CheckLanguage("ClassNameTaken", language);
    return ClassLevelNames(language, schema).ClassNameTaken(ns, name, self);
}

std::string MakeUniqueClassName(const ClassLevelNames& names, const INamespace* ns, std::string_view name,
                                std::string_view prefix, std::string_view suffix, const WarningLog& logWarning) {
    const LanguageType language = names.Language();
    CheckLanguage("MakeUniqueClassName", language);
    ClassLevelLimit limit(language, names.Schema(), logWarning);
    const auto build = [&](const std::string& d) {
        return Clean(language, Shortened(prefix, name, d, suffix, limit()));
    };
    return FirstFree("MakeUniqueClassName", name, build(std::string()), build,
        [&](const std::string& c) { return names.ClassNameTaken(ns, c, nullptr); },
        &names, [&] { return names.Resume(false, ns, ShortenedRequest(prefix, name, suffix, limit())); });
}

std::string MakeUniqueClassName(LanguageType language, const ISchema& schema, const INamespace* ns,
                                std::string_view name, std::string_view prefix, std::string_view suffix,
                                const WarningLog& logWarning) {
    CheckLanguage("MakeUniqueClassName", language);
    return MakeUniqueClassName(ClassLevelNames(language, schema), ns, name, prefix, suffix, logWarning);
}

bool EnumNameTaken(LanguageType language, const ISchema& schema, const INamespace* ns, std::string_view name,
                   const IDefEnum* self) {
    CheckLanguage("EnumNameTaken", language);
    return ClassLevelNames(language, schema).EnumNameTaken(ns, name, self);
}

std::string MakeUniqueEnumName(const ClassLevelNames& names, const INamespace* ns, std::string_view name,
                               std::string_view prefix, std::string_view suffix, const WarningLog& logWarning) {
    const LanguageType language = names.Language();
    CheckLanguage("MakeUniqueEnumName", language);
    ClassLevelLimit limit(language, names.Schema(), logWarning);
    const auto build = [&](const std::string& d) {
        return Clean(language, Shortened(prefix, name, d, suffix, limit()));
    };
    return FirstFree("MakeUniqueEnumName", name, build(std::string()), build,
        [&](const std::string& c) { return names.EnumNameTaken(ns, c, nullptr); },
        &names, [&] { return names.Resume(true, ns, ShortenedRequest(prefix, name, suffix, limit())); });
}

std::string MakeUniqueEnumName(LanguageType language, const ISchema& schema, const INamespace* ns,
                               std::string_view name, std::string_view prefix, std::string_view suffix,
                               const WarningLog& logWarning) {
    CheckLanguage("MakeUniqueEnumName", language);
    return MakeUniqueEnumName(ClassLevelNames(language, schema), ns, name, prefix, suffix, logWarning);
}

MemberNameIndex::MemberNameIndex(LanguageType language, const IDefClass& cls, MemberScopes* scopes,
                                 MadeCandidates* made)
    : ignoreCase_(Comparison(language) == Compare::IgnoreCase),
      scopes_(scopes),
      made_(made && made->Language() == language ? made : nullptr),
      counts_{NewCounts(), NewCounts()},
      tried_(16, NameHash{ignoreCase_}, NameEqual{ignoreCase_}) {
    const auto attributes = cls.Attributes()->Items();
    // Room for the names the class's attributes will have once named.
    counts_[0].reserve(attributes.size() * (kSlots - 1));
    counts_[1].reserve(attributes.size());
    for (const auto& a : attributes) File(*a, 1);
}

size_t MemberNameIndex::NameHash::operator()(std::string_view s) const noexcept {
    return noCase ? text::CaseInsensitiveHash{}(s) : std::hash<std::string_view>{}(s);
}

bool MemberNameIndex::NameEqual::operator()(std::string_view a, std::string_view b) const noexcept {
    return noCase ? text::EqualsNoCase(a, b) : a == b;
}

MemberNameIndex::NameMap<int32_t> MemberNameIndex::NewCounts() const {
    return NameMap<int32_t>(16, NameHash{ignoreCase_}, NameEqual{ignoreCase_});
}

namespace {

// The seven names of an attribute, in the order of the index's slots.
std::array<com::NullableString, 7> SlotNames(const IAttribute& a) {
    return {a.MappedGetterName(),   a.MappedSetterName(),  a.MappedMemberName(), a.MappedIsValidMember(),
            a.MappedSetValidName(), a.MappedIsValidName(), a.MappedDisplayName()};
}

// Searches are filed by slot: display (2) or member names, and self left out (1) or none.
int SearchSlot(bool display, bool selfDetached) { return (display ? 2 : 0) + (selfDetached ? 1 : 0); }

}  // namespace

// A name whose count falls to nought keeps its entry: a detached attribute's names are
// mostly filed again when it is attached.
void MemberNameIndex::Add(bool display, std::string_view name, int32_t step) {
    auto& counts = counts_[display ? 1 : 0];
    auto it = counts.find(name);
    if (it == counts.end()) it = counts.emplace(std::string(name), 0).first;
    it->second += step;
}

void MemberNameIndex::File(const IAttribute& a, int32_t step) {
    const auto names = SlotNames(a);
    for (int k = 0; k < kSlots; ++k) Add(k == kSlots - 1, names[k].view(), step);
}

void MemberNameIndex::Detach(const IAttribute& a) {
    if (detached_) throw com::ComError(com::E_FAIL, "MemberNameIndex", "An attribute is detached already");
    File(a, -1);
    detached_ = &a;
    // Until a maker first remembers a search there is nothing to move back.
    heldNoted_ = !searches_.empty();
    if (!heldNoted_) return;
    // Seen from `a` itself (the Java maker), its names are free now unless another holds them.
    const auto names = SlotNames(a);
    for (int k = 0; k < kSlots; ++k) {
        const bool display = k == kSlots - 1;
        held_[k] = names[k].str();
        if (Filed(display, held_[k]) == 0) Freed(SearchSlot(display, true), held_[k]);
    }
}

void MemberNameIndex::Attach(const IAttribute& a) {
    if (detached_ != &a) throw com::ComError(com::E_FAIL, "MemberNameIndex", "The attribute is not the detached one");
    if (heldNoted_) Sync();
    File(a, 1);
    detached_ = nullptr;
}

void MemberNameIndex::Sync() const {
    if (!detached_) return;
    const Compare how = ignoreCase_ ? Compare::IgnoreCase : Compare::Exact;
    const auto names = SlotNames(*detached_);
    if (!heldNoted_) {  // no search remembered since the attribute was detached
        for (int k = 0; k < kSlots; ++k) held_[k] = names[k].str();
        heldNoted_ = true;
        return;
    }
    for (int k = 0; k < kSlots; ++k) {
        if (Same(how, names[k], held_[k])) continue;
        const bool display = k == kSlots - 1;
        const std::string old = std::move(held_[k]);
        held_[k] = names[k].str();
        if (Filed(display, old) + Held(display, *detached_, old) == 0) Freed(SearchSlot(display, false), old);
    }
}

void MemberNameIndex::Freed(int slot, std::string_view name) const {
    const auto it = tried_.find(name);
    if (it == tried_.end()) return;
    for (auto& [search, position] : it->second)
        if (search->slot == slot && position < search->next) search->next = position;
}

MemberNameIndex::Search* MemberNameIndex::Resume(bool display, const IAttribute* self,
                                                 const std::string& request) const {
    if (self && self != detached_) return nullptr;
    Sync();
    const int slot = SearchSlot(display, self != nullptr);
    std::string key = std::to_string(slot) + '/' + request;
    auto [it, added] = searches_.try_emplace(std::move(key));
    if (added) it->second.slot = slot;
    return &it->second;
}

void MemberNameIndex::Tried(Search& search, int32_t position, const std::string& candidate) const {
    if (position > search.recorded) {
        tried_[candidate].emplace_back(&search, position);
        search.recorded = position;
    }
    search.next = position;
}

int32_t MemberNameIndex::Filed(bool display, std::string_view name) const {
    const auto& counts = counts_[display ? 1 : 0];
    const auto it = counts.find(name);
    return it == counts.end() ? 0 : it->second;
}

// How many of the names of `a` (of the kind asked) are `name`.
int32_t MemberNameIndex::Held(bool display, const IAttribute& a, std::string_view name) const {
    const Compare how = ignoreCase_ ? Compare::IgnoreCase : Compare::Exact;
    if (display) return Same(how, a.MappedDisplayName(), name) ? 1 : 0;
    return (Same(how, a.MappedGetterName(), name) ? 1 : 0) + (Same(how, a.MappedSetterName(), name) ? 1 : 0) +
           (Same(how, a.MappedMemberName(), name) ? 1 : 0) + (Same(how, a.MappedIsValidMember(), name) ? 1 : 0) +
           (Same(how, a.MappedSetValidName(), name) ? 1 : 0) + (Same(how, a.MappedIsValidName(), name) ? 1 : 0);
}

bool MemberNameIndex::Taken(bool display, std::string_view name, const IAttribute* self) const {
    int32_t n = Filed(display, name);
    if (self && self != detached_) n -= Held(display, *self, name);  // self is filed
    if (n > 0) return true;  // the detached attribute can only add to it
    if (detached_ && detached_ != self) n += Held(display, *detached_, name);
    return n > 0;
}

bool MemberNameIndex::MemberTaken(std::string_view name, const IAttribute* self) const {
    return Taken(false, name, self);
}

bool MemberNameIndex::DisplayTaken(std::string_view name, const IAttribute* self) const {
    return Taken(true, name, self);
}

bool MemberNameTaken(LanguageType language, const ISchema& schema, const com::Ptr<IDefClass>& cls,
                     std::string_view name, const IAttribute* self, const MemberNameIndex* index) {
    CheckLanguage("MemberNameTaken", language);
    const Compare how = Comparison(language);
    if (language == LanguageType_VB6) {
        if (Same(how, DefaultClassNamespace(schema), name)) return true;
    } else if (NamespaceNameTaken(language, schema, name, nullptr)) {
        return true;
    }
    if (language == LanguageType_CS && index && index->Scopes()) {
        if (index->Scopes()->DerivedClassNamed(cls, name)) return true;
    } else if (language == LanguageType_CS) {
        // A member may not share its name with a class derived from where it is declared.
        com::Ptr<IDefClass> declaring = FindDeclaringClass(cls, name);
        if (!declaring && cls->DerivedClasses()->Count() > 0) declaring = cls;
        if (declaring) {
            std::vector<com::Ptr<IDefClass>> derived;
            CollectDerivedClasses(*declaring, derived);
            for (const auto& d : derived)
                if (Same(how, d->MappedClassName(), name)) return true;
        }
    }
    if (Same(how, cls->MappedClassName(), name)) return true;
    if (index) return index->MemberTaken(name, self);
    for (const auto& a : cls->Attributes()->Items()) {
        if (!IsSelf(a.get(), self) && AnyMemberName(*a, how, name)) return true;
    }
    return false;
}

std::string MakeUniqueMemberName(LanguageType language, const ISchema& schema, const com::Ptr<IDefClass>& cls,
                                 const IAttribute* attribute, std::string_view name, std::string_view prefix,
                                 std::string_view suffix, const MemberNameIndex* index) {
    CheckLanguage("MakeUniqueMemberName", language);
    const int32_t limit = language == LanguageType_CS ? 96 : language == LanguageType_VB6 ? 94 : 50;
    const IAttribute* self = language == LanguageType_JAVA ? attribute : nullptr;
    MadeCandidates* made = index ? index->Made() : nullptr;
    const auto build = [&](const std::string& d) {
        const auto make = [&] { return Clean(language, Shortened(prefix, name, d, suffix, limit)); };
        return made && !d.empty() ? made->Get('M', prefix, name, d, suffix, make) : make();
    };
    return FirstFree("MakeUniqueMemberName", name, build(std::string()), build,
        [&](const std::string& c) { return MemberNameTaken(language, schema, cls, c, self, index); },
        index, [&] { return index->Resume(false, self, ShortenedRequest(prefix, name, suffix, limit)); });
}

bool DisplayNameTaken(LanguageType language, const ISchema&, const IDefClass& cls, std::string_view name,
                      const IAttribute* self, const MemberNameIndex* index) {
    CheckLanguage("DisplayNameTaken", language);
    if (index) return index->DisplayTaken(name, self);
    const Compare how = Comparison(language);
    for (const auto& a : cls.Attributes()->Items()) {
        if (!IsSelf(a.get(), self) && Same(how, a->MappedDisplayName(), name)) return true;
    }
    return false;
}

std::string MakeUniqueDisplayName(LanguageType language, const ISchema& schema, const IDefClass& cls,
                                  const IAttribute*, std::string_view name, std::string_view prefix,
                                  std::string_view suffix, const MemberNameIndex* index) {
    CheckLanguage("MakeUniqueDisplayName", language);
    MadeCandidates* made = index ? index->Made() : nullptr;
    const auto build = [&](const std::string& d) {
        const auto make = [&] { return Clean(language, Join(prefix, name, d + std::string(suffix))); };
        return made && !d.empty() ? made->Get('D', prefix, name, d, suffix, make) : make();
    };
    return FirstFree("MakeUniqueDisplayName", name, build(std::string()), build,
        [&](const std::string& c) { return DisplayNameTaken(language, schema, cls, c, nullptr, index); },
        index, [&] { return index->Resume(true, nullptr, JoinedRequest(prefix, name, suffix)); });
}

bool EnumValueNameTaken(LanguageType language, const ISchema&, const IDefEnum& enumeration, std::string_view name,
                        const IDefEnumValue* self) {
    CheckLanguage("EnumValueNameTaken", language);
    const Compare how = Comparison(language);
    for (const auto& v : enumeration.Values()->Items()) {
        if (!IsSelf(v.get(), self) && Same(how, v->MappedValue(), name)) return true;
    }
    return false;
}

std::string MakeUniqueEnumValueName(LanguageType language, const ISchema& schema, const IDefEnum& enumeration,
                                    const IDefEnumValue* self, std::string_view name, std::string_view prefix,
                                    std::string_view suffix) {
    CheckLanguage("MakeUniqueEnumValueName", language);
    std::string base = name.empty() ? std::string("EmptyEnum") : std::string(name);
    if (language != LanguageType_CPP) base = PunctuationToWords(base);
    const int32_t limit = language == LanguageType_JAVA ? 50 : language == LanguageType_VB6 ? 37 : 96;
    return FirstFree("MakeUniqueEnumValueName", base, [&](const std::string& d) {
        return Clean(language, Shortened(prefix, base, d, suffix, limit));
    }, [&](const std::string& c) { return EnumValueNameTaken(language, schema, enumeration, c, self); });
}

}  // namespace bv::parser
