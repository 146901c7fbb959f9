// Attribute member names: accessors, data member, presence members and display name.
#include <charconv>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "parser/naming/remap_names.h"
#include "parser/naming/remap_names_common.h"
#include "platform/com/com_error.h"
#include "platform/com/hresult.h"
#include "platform/text/case_fold.h"
#include "schema/model/attribute_col.h"
#include "schema/model/def_class.h"
#include "schema/model/def_class_col.h"

namespace bv::parser {

namespace {

using schema::LanguageType_CPP;
using schema::LanguageType_CS;
using schema::LanguageType_JAVA;
using schema::LanguageType_VB6;

// MaxOccurs as a number; the readers write -1 for unbounded, the model also allows the
// word (and "*"). Anything else is a conversion failure, as it ends the run.
int64_t Occurrences(const com::NullableString& text) {
    std::string_view s = text.view();
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    if (text::EqualsNoCase(s, "unbounded") || s == "*") return -1;
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int64_t n = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
        com::ThrowVbError(com::vb::TypeMismatch, "ReMapAttributeNames");
    return n;
}

struct Names {
    const char* getter;
    const char* setter;
    const char* member;
    const char* isValidMember;
    const char* isValid;
    const char* setValid;
};

const Names& NamesOf(LanguageType language) {
    static const Names cpp{"Get", "Set", "m_", "m_IsValid", "IsValid", "SetValid"};
    static const Names cs{"", "", "m_", "m_IsValid", "IsValid", "SetValid"};
    static const Names java{"get", "set", "_", "_isValid", "isValid", "setValid"};
    static const Names vb6{"", "", "mvar", "mvarIsValid", "IsValid", "SetValid"};
    switch (language) {
        case LanguageType_CPP: return cpp;
        case LanguageType_CS: return cs;
        case LanguageType_JAVA: return java;
        case LanguageType_VB6: return vb6;
        default: ThrowUnknownLanguage("ReMapAttributeNames", language);
    }
}

void NameAttribute(NamingRun& run, const ISchema& schema, const com::Ptr<IDefClass>& cls, IAttribute& a,
                   const MemberNameIndex& index) {
    const LanguageType lang = run.language;
    std::string base = a.Name().str();
    const int64_t max = Occurrences(a.MaxOccurs());
    if (max > 1 || max == -1) {
        switch (schema.CollectionMapping()) {
            case schema::ColMappingType_PostfixCol: base += "Col"; break;
            case schema::ColMappingType_Pluralize:
                if (!run.pluralizer) throw com::ComError(com::E_FAIL, "ReMapAttributeNames", "The pluraliser is not loaded");
                base = run.pluralizer->PluraliseName(base);
                break;
            default: break;
        }
    }
    const std::string N = UpperCaseFirstLetter(base);
    const std::string L = LowerCaseFirstLetter(base);
    auto taken = [&](const com::NullableString& v) {
        return v.empty() || MemberNameTaken(lang, schema, cls, v.view(), &a, &index);
    };
    auto make = [&](std::string_view name, std::string_view prefix) {
        return MakeUniqueMemberName(lang, schema, cls, &a, name, prefix, {}, &index);
    };
    const Names& p = NamesOf(lang);
    if (lang == LanguageType_CS || lang == LanguageType_VB6) {
        // One property name for both accessors.
        if (taken(a.MappedGetterName()) || taken(a.MappedSetterName())) {
            std::string property = make(N, {});
            a.SetMappedGetterName(property);
            a.SetMappedSetterName(property);
        }
    } else {
        if (taken(a.MappedGetterName())) a.SetMappedGetterName(make(N, p.getter));
        if (taken(a.MappedSetterName())) a.SetMappedSetterName(make(N, p.setter));
    }
    if (taken(a.MappedMemberName())) a.SetMappedMemberName(make(lang == LanguageType_JAVA ? L : N, p.member));
    if (taken(a.MappedIsValidMember())) a.SetMappedIsValidMember(make(N, p.isValidMember));
    if (taken(a.MappedIsValidName())) a.SetMappedIsValidName(make(N, p.isValid));
    if (taken(a.MappedSetValidName())) a.SetMappedSetValidName(make(N, p.setValid));
    const auto& display = a.MappedDisplayName();
    if (display.empty() || DisplayNameTaken(lang, schema, *cls, display.view(), &a, &index))
        a.SetMappedDisplayName(MakeUniqueDisplayName(lang, schema, *cls, &a, base, {}, {}, &index));
}

// The names of the class's attributes are filed once (an index of the names taken in the
// class) and the first attribute of each name in the direct bases looked up in a map, so
// that a class of n members is named in about n steps, not n squared.
void NameClassAttributes(NamingRun& run, const ISchema& schema, const com::Ptr<IDefClass>& cls) {
    std::unordered_set<std::string> inherited;
    std::unordered_map<std::string, com::Ptr<IAttribute>> inBases;  // the first of each name
    for (const auto& b : cls->BaseClasses()->Items())
        for (const auto& a : b->Attributes()->Items()) inBases.try_emplace(a->Name().str(), a);
    MemberNameIndex index(run.language, *cls, run.language == LanguageType_CS ? &run.Scopes() : nullptr,
                          &run.madeCandidates);
    const auto attributes = cls->Attributes()->Items();  // naming adds or removes none
    for (const auto& a : attributes) {
        const std::string name = a->Name().str();
        index.Detach(*a);
        if (!inherited.count(name)) {
            const auto found = inBases.find(name);
            if (found != inBases.end()) {
                const auto& b = found->second;
                a->SetMappedDisplayName(b->MappedDisplayName());
                a->SetMappedGetterName(b->MappedGetterName());
                a->SetMappedSetterName(b->MappedSetterName());
                a->SetMappedMemberName(b->MappedMemberName());
                a->SetMappedIsValidMember(b->MappedIsValidMember());
                a->SetMappedSetValidName(b->MappedSetValidName());
                a->SetMappedIsValidName(b->MappedIsValidName());
                inherited.insert(name);
                index.Attach(*a);
                continue;
            }
        }
        NameAttribute(run, schema, cls, *a, index);
        index.Attach(*a);
    }
}

}  // namespace

// Base classes first, depth first. Naming is settled once done: a class named again would
// keep every name it has, so a class this run has named (as a base of an earlier class) is
// not entered again; on a long derivation chain that keeps the stage linear in the model.
void ReMapAttributeNames(NamingRun& run, const ISchema& schema, const com::Ptr<IDefClass>& cls) {
    if (run.attributesNamed.count(cls.get())) return;
    WalkBaseClasses(
        cls, [&](const IDefClass& base) { return !run.attributesNamed.count(&base); }, [](const IDefClass&) {},
        [&](const com::Ptr<IDefClass>& done) {
            NameClassAttributes(run, schema, done);
            run.attributesNamed.insert(done.get());
            return false;
        });
}

}  // namespace bv::parser
