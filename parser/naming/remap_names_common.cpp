#include "parser/naming/remap_names_common.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "parser/naming/vb_round.h"
#include "platform/text/case_fold.h"
#include "platform/text/utf8.h"
#include "schema/model/attribute_col.h"
#include "schema/model/def_class.h"
#include "schema/model/namespace.h"

namespace bv::parser {

namespace {

size_t Len(std::string_view s) { return text::Utf8Length(s); }

// Round(half) characters from the head and as many from the tail.
std::string HeadAndTail(std::string_view s, double half) {
    const double r = RoundHalfEven(half);
    const size_t n = r > 0 ? static_cast<size_t>(r) : 0;
    std::string out(text::Left(s, n));
    out += text::Right(s, n);
    return out;
}

struct PunctuationWord {
    char32_t ch;
    const char* word;
};

// In the order the replacements are made; each word holds only letters or "_", so the
// order cannot change the result of a later replacement.
constexpr PunctuationWord kPunctuationWords[] = {
    {U' ', "Space"},      {U'!', "Apost"},       {U'"', "Quote"},         {U'\u00A3', "Pound"},
    {U'$', "Dollar"},     {U'%', "Percent"},     {U'^', "Caret"},         {U'&', "And"},
    {U'*', "Star"},       {U'(', "LBracket"},    {U')', "RBracket"},      {U'+', "Plus"},
    {U'-', "Minus"},      {U'=', "Equal"},       {U'[', "LSquBraket"},    {U']', "RSquBraket"},
    {U';', "SemiColon"},  {U'\'', "Dash"},       {U'#', "Hash"},          {U',', "Comma"},
    {U'.', "FullStop"},   {U'/', "Slash"},       {U'\\', "BSlash"},       {U'{', "LBrace"},
    {U'}', "RBrace"},     {U':', "Colon"},       {U'@', "At"},            {U'~', "Tilda"},
    {U'<', "LessThan"},   {U'>', "GreaterThan"}, {U'?', "QuestionMark"},  {U'`', "FlighingComma"},
    {U'\u00AC', "_"},     {U'|', "Pipe"},
};

bool SameNamespace(const schema::INamespace& a, const schema::INamespace& b) {
    return a.SchemaNamespace().str() == b.SchemaNamespace().str() &&
           a.SchemaAlias().str() == b.SchemaAlias().str() &&
           a.ClassNamespace().str() == b.ClassNamespace().str();
}

}  // namespace

std::string AbbreviateName(std::string_view prefix, std::string_view name, std::string_view suffix,
                           int32_t limit) {
    const double lp = static_cast<double>(Len(prefix));
    const double ln = static_cast<double>(Len(name));
    const double ls = static_cast<double>(Len(suffix));
    if (lp + ln + ls < limit) {
        std::string out(prefix);
        out += name;
        out += suffix;
        return out;
    }
    // Budgets are real numbers; what one part does not need goes to the others.
    double bP = 2.0 * limit / 5.0;
    double bN = 2.0 * limit / 5.0;
    const double bS = limit / 5.0;
    if (ls < RoundHalfEven(bS)) {
        const double spare = (bS - ls) / 2.0;
        bN += spare;
        bP += spare;
    }
    if (lp < RoundHalfEven(bP)) bN = bN + RoundHalfEven(bP) - lp;
    if (ln < RoundHalfEven(bN)) bP = bP + RoundHalfEven(bN) - ln;

    std::string out = lp > bP ? HeadAndTail(prefix, bP / 2.0) : std::string(prefix);
    out += ln <= bN ? std::string(name) : HeadAndTail(name, bN / 2.0);
    out += ls <= bS ? std::string(suffix) : HeadAndTail(suffix, bS / 2.0);
    return out;
}

std::string ReplaceNonAlphanumerics(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    size_t pos = 0;
    while (pos < s.size()) {
        const char32_t c = text::DecodeUtf8(s, pos);
        const bool keep = (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
        out += keep ? static_cast<char>(c) : '_';
    }
    return out;
}

std::string PunctuationToWords(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    size_t pos = 0;
    while (pos < s.size()) {
        const size_t start = pos;
        const char32_t c = text::DecodeUtf8(s, pos);
        const auto* hit = std::find_if(std::begin(kPunctuationWords), std::end(kPunctuationWords),
                                       [c](const PunctuationWord& p) { return p.ch == c; });
        if (hit != std::end(kPunctuationWords))
            out += hit->word;
        else
            out.append(s.substr(start, pos - start));  // malformed bytes pass unchanged
    }
    return out;
}

std::string UpperCaseFirstLetter(std::string_view s) {
    if (Len(s) < 2) return text::UCase(s);
    const size_t second = text::Utf8Offset(s, 1);
    return text::UCase(s.substr(0, second)) + std::string(s.substr(second));
}

std::string LowerCaseFirstLetter(std::string_view s) {
    if (s.empty()) return {};
    const size_t second = text::Utf8Offset(s, 1);
    return text::LCase(s.substr(0, second)) + std::string(s.substr(second));
}

void RemoveDuplicateNamespaces(schema::INamespaceCol& namespaces) {
    int32_t i = 1;
    // The last entry is never tested as i: it is the one of its group that stays.
    while (i < namespaces.Count()) {
        const auto a = namespaces.Item(i);
        bool duplicate = false;
        const int32_t count = namespaces.Count();
        for (int32_t j = 1; j <= count; ++j) {
            if (j != i && SameNamespace(*namespaces.Item(j), *a)) duplicate = true;
        }
        if (duplicate)
            namespaces.Remove(i);
        else
            ++i;
    }
}

com::Ptr<IAttribute> FindAttributeByName(const IAttribute& attribute, const schema::IDefClassCol& classes) {
    const std::string name = attribute.Name().str();
    for (const auto& cls : classes.Items()) {
        for (const auto& a : cls->Attributes()->Items()) {
            if (a->Name().str() == name) return a;
        }
    }
    return nullptr;
}

com::Ptr<IDefClass> FindDeclaringClass(const com::Ptr<IDefClass>& cls, std::string_view name) {
    const auto holds = [&](const IDefClass& c) {
        for (const auto& a : c.Attributes()->Items())
            if (a->Name().str() == name) return true;
        return false;
    };
    if (!holds(*cls)) return nullptr;
    // Down the first base that holds the attribute too: the first holder none of whose
    // bases holds it (or all of which are on the path) is the answer.
    com::Ptr<IDefClass> found;
    WalkBaseClasses(
        cls, [&](const IDefClass& base) { return holds(base); }, [](const IDefClass&) {},
        [&](const com::Ptr<IDefClass>& c) {
            found = c;
            return true;
        });
    return found;
}

void CollectDerivedClasses(const IDefClass& cls, std::vector<com::Ptr<IDefClass>>& found) {
    // Depth first in order, each class before its own derived classes, with a stack of its
    // own; a class already on the path is not entered again, so a model whose derived-class
    // links hold a cycle still ends.
    struct Frame {
        const IDefClass* cls;
        size_t next = 0;
    };
    std::vector<Frame> stack{{&cls, 0}};
    std::unordered_set<const IDefClass*> onPath{&cls};
    while (!stack.empty()) {
        Frame& top = stack.back();
        const auto& derived = top.cls->DerivedClasses()->Items();
        if (top.next < derived.size()) {
            const auto& d = derived[top.next++];
            if (!onPath.insert(d.get()).second) continue;
            found.emplace_back(d);
            stack.push_back({d.get(), 0});
            continue;
        }
        onPath.erase(top.cls);
        stack.pop_back();
    }
}

}  // namespace bv::parser
