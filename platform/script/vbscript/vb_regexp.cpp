// The RegExp object of `New RegExp` (Pattern, Global, IgnoreCase, Multiline, Test,
// Replace, Execute) with its Matches, Match and SubMatches, over PCRE2. Positions
// (FirstIndex, Length) count characters, as Mid does. Patterns use ECMAScript's forms;
// "$" matches at the very end only.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>

#include "platform/com/enumerators.h"
#include "platform/script/vbscript/vb_library.h"
#include "platform/text/utf8.h"

namespace bv::script::vbs::lib {

namespace {

// Raised when the pattern is first used, since assigning Pattern does not compile it: a script
// sees this error from Test, Execute or Replace.
constexpr int kRegExpSyntax = 5017;  // "Syntax error in regular expression"

class SubMatches : public com::DispatchImpl<SubMatches> {
public:
    static const com::DispatchTable<SubMatches>& Table() {
        // Built on the first call and then shared by all instances, so the entries hold member
        // pointers and no per-object state.
        static const com::DispatchTable<SubMatches> t = com::DispatchTable<SubMatches>("ISubMatches")
                                                            .Get("Item", &SubMatches::Item)
                                                            .Get("Count", &SubMatches::Count)
                                                            .Default("Item")
                                                            .Enum(&SubMatches::NewEnum);
        return t;
    }
    com::Variant Item(int32_t i) const {
        // Indexes run from 0 to Count() - 1. The check comes before the cast because a negative
        // index would turn into a huge size_t.
        if (i < 0 || i >= Count()) BadArgument();
        return items[static_cast<size_t>(i)];
    }
    int32_t Count() const { return static_cast<int32_t>(items.size()); }
    com::Ptr<com::Enumerator> NewEnum() override { return com::MakeArrayEnumerator(items); }
    com::VariantArray items;  // Empty for a group that took no part
};

class Match : public com::DispatchImpl<Match> {
public:
    static const com::DispatchTable<Match>& Table() {
        static const com::DispatchTable<Match> t = com::DispatchTable<Match>("IMatch2")
                                                       .Get("Value", &Match::Value)
                                                       .Get("FirstIndex", &Match::FirstIndex)
                                                       .Get("Length", &Match::Length)
                                                       .GetRaw("SubMatches", &Match::Subs)
                                                       .Default("Value");
        return t;
    }
    std::string Value() const { return value; }
    int32_t FirstIndex() const { return firstIndex; }
    // Counted from the UTF-8 text, not taken from its byte size: a match of "é" holds two bytes
    // but has Length 1.
    int32_t Length() const { return static_cast<int32_t>(text::Utf8Length(value)); }
    // m.SubMatches(i) reaches the collection's default member, as VBScript has it.
    static com::Variant Subs(Match& self, std::span<com::Variant> args) {
        // Without an argument the caller gets the collection itself; with one, the argument is
        // converted to a Long and used as a zero-based index into it.
        if (args.empty()) return com::Variant(self.subs);
        if (args.size() > 1) com::ThrowVbError(com::vb::WrongNumberOfArguments);
        return self.subs->Item(com::CLng(Val(args[0])));
    }
    std::string value;
    int32_t firstIndex = 0;
    // Execute sets this before it hands the match out, even for a pattern without groups, because
    // Subs dereferences it unchecked.
    com::Ptr<SubMatches> subs;
};

class Matches : public com::DispatchImpl<Matches> {
public:
    static const com::DispatchTable<Matches>& Table() {
        static const com::DispatchTable<Matches> t = com::DispatchTable<Matches>("IMatchCollection2")
                                                         .Get("Item", &Matches::Item)
                                                         .Get("Count", &Matches::Count)
                                                         .Default("Item")
                                                         .Enum(&Matches::NewEnum);
        return t;
    }
    com::Variant Item(int32_t i) const {
        if (i < 0 || i >= Count()) BadArgument();
        return items[static_cast<size_t>(i)];
    }
    int32_t Count() const { return static_cast<int32_t>(items.size()); }
    com::Ptr<com::Enumerator> NewEnum() override { return com::MakeArrayEnumerator(items); }
    com::VariantArray items;
};

// Deleters that let unique_ptr release PCRE2's C handles, also when an exception leaves Each or
// Code.
struct CodeFree {
    void operator()(pcre2_code* c) const { pcre2_code_free(c); }
};
struct DataFree {
    void operator()(pcre2_match_data* d) const { pcre2_match_data_free(d); }
};

// Test, Execute and Replace share one path: Valid cleans the subject, Each runs the match loop and
// hands every match's byte offsets to a lambda, and Code compiles the pattern when needed. The
// compiled pattern is kept between calls, so a setter whose value goes into compilation must drop
// it.
class RegExp : public com::DispatchImpl<RegExp> {
public:
    static const com::DispatchTable<RegExp>& Table() {
        static const com::DispatchTable<RegExp> t = com::DispatchTable<RegExp>("IRegExp2")
                                                        .Get("Pattern", &RegExp::Pattern)
                                                        .Put("Pattern", &RegExp::SetPattern)
                                                        .Get("Global", &RegExp::Global)
                                                        .Put("Global", &RegExp::SetGlobal)
                                                        .Get("IgnoreCase", &RegExp::IgnoreCase)
                                                        .Put("IgnoreCase", &RegExp::SetIgnoreCase)
                                                        .Get("Multiline", &RegExp::Multiline)
                                                        .Put("Multiline", &RegExp::SetMultiline)
                                                        .Method("Test", &RegExp::Test)
                                                        .Method("Execute", &RegExp::Execute)
                                                        .Method("Replace", &RegExp::Replace);
        return t;
    }
    std::string Pattern() const { return pattern_; }
    void SetPattern(const std::string& p) { pattern_ = p, code_.reset(); }
    bool Global() const { return global_; }
    // Keeps the compiled pattern: Global only decides whether Each stops after the first match.
    void SetGlobal(bool b) { global_ = b; }
    bool IgnoreCase() const { return ignoreCase_; }
    void SetIgnoreCase(bool b) { ignoreCase_ = b, code_.reset(); }
    bool Multiline() const { return multiline_; }
    void SetMultiline(bool b) { multiline_ = b, code_.reset(); }

    // Malformed UTF-8 bytes become U+FFFD before matching.
    static std::string Valid(const std::string& s) {
        // A replaced byte can change the length of the text, so offsets from Each fit only the
        // returned copy. Callers must slice that copy and not their input.
        return text::IsValidUtf8(s) ? s : text::Utf16ToUtf8(text::Utf8ToUtf16(s));
    }

    bool Test(const std::string& input) {
        const std::string s = Valid(input);
        bool found = false;
        // Passes true whatever Global says, as one match settles the answer.
        Each(s, true, [&](const PCRE2_SIZE*, int) { found = true; });
        return found;
    }

    com::Variant Execute(const std::string& input) {
        const std::string s = Valid(input);
        auto out = com::MakePtr<Matches>();
        // Character positions, counted on from the last match: cost grows with the text.
        size_t byte = 0, chars = 0;
        Each(s, !global_, [&](const PCRE2_SIZE* ov, int groups) {
            // Adds only the characters between the previous match start and this one. For \d on
            // "éa1b2" the matches start at bytes 3 and 5: the first adds "éa" and gives 2, the
            // second adds "1b" and gives 4.
            chars += text::Utf8Length(std::string_view(s).substr(byte, ov[0] - byte));
            byte = ov[0];
            auto m = com::MakePtr<Match>();
            m->value = s.substr(ov[0], ov[1] - ov[0]);
            m->firstIndex = static_cast<int32_t>(chars);
            m->subs = com::MakePtr<SubMatches>();
            for (int g = 1; g < groups; ++g) {
                const PCRE2_SIZE b = ov[2 * g], e = ov[2 * g + 1];
                // A group that took no part becomes Empty, while one that matched nothing becomes
                // "". With (a)|(b) on "b", the items are Empty and "b".
                m->subs->items.push_back(b == PCRE2_UNSET ? com::Variant() : com::Variant(s.substr(b, e - b)));
            }
            out->items.push_back(com::Variant(m));
        });
        return com::Variant(out);
    }

    // $& the match, $` before it, $' after it, $1..$99 a group, $$ a dollar sign.
    std::string Replace(const std::string& input, const com::Variant& with) {
        const std::string s = Valid(input);
        const std::string rep = com::CStr(Val(with));
        std::string out;
        size_t last = 0;
        Each(s, !global_, [&](const PCRE2_SIZE* ov, int groups) {
            // Copies the untouched text between the end of the previous match and the start of
            // this one.
            out.append(s, last, ov[0] - last);
            for (size_t i = 0; i < rep.size(); ++i) {
                const char c = rep[i];
                // A "$" that ends the replacement has nothing to refer to and is copied as it is.
                if (c != '$' || i + 1 >= rep.size()) {
                    out += c;
                    continue;
                }
                const char n = rep[i + 1];
                if (n == '$') {
                    out += '$';
                    ++i;
                } else if (n == '&') {
                    out.append(s, ov[0], ov[1] - ov[0]);
                    ++i;
                } else if (n == '`') {
                    // Runs from the start of the subject, not from the previous match.
                    out.append(s, 0, ov[0]);
                    ++i;
                } else if (n == '\'') {
                    out.append(s, ov[1], std::string::npos);
                    ++i;
                } else if (n >= '0' && n <= '9') {
                    int g = n - '0';
                    size_t used = 1;
                    // Takes a second digit only if that group exists. With 3 groups in the
                    // pattern, groups is 4, so "$12" means group 1 followed by a literal "2"; with
                    // 12 groups it means group 12. "$01" is group 1.
                    if (i + 2 < rep.size() && rep[i + 2] >= '0' && rep[i + 2] <= '9' && g * 10 + (rep[i + 2] - '0') < groups) {
                        g = g * 10 + (rep[i + 2] - '0');
                        used = 2;
                    }
                    // "$0" and numbers beyond the last group stay literal: the "$" goes out here
                    // and the next pass copies the digit.
                    if (g == 0 || g >= groups) {
                        out += c;
                        continue;
                    }
                    // A group that took no part inserts nothing, yet its reference is still
                    // consumed.
                    if (ov[2 * g] != PCRE2_UNSET) out.append(s, ov[2 * g], ov[2 * g + 1] - ov[2 * g]);
                    // Stops on the last digit used; the loop's own ++i then moves past it.
                    i += used;
                } else {
                    out += c;
                }
            }
            last = ov[1];
        });
        // Appends the rest after the last match. With no match, last is still 0 and the whole
        // subject comes back.
        out.append(s, last, std::string::npos);
        return out;
    }

private:
    pcre2_code* Code() {
        if (code_) return code_.get();
        uint32_t options = PCRE2_UTF | PCRE2_ALT_BSUX | PCRE2_DOLLAR_ENDONLY;
        if (ignoreCase_) options |= PCRE2_CASELESS;
        if (multiline_) options |= PCRE2_MULTILINE;
        int error = 0;
        PCRE2_SIZE at = 0;
        code_.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern_.data()), pattern_.size(), options, &error, &at,
                                  nullptr));
        // A failed compile leaves code_ null, so the next use tries again and raises the same
        // error until the pattern changes.
        if (!code_) throw com::ComError(kRegExpSyntax, kRuntimeSource, "Syntax error in regular expression");
        return code_.get();
    }

    // Calls `found` for each match (the first only when `once`); an empty match moves
    // on by one character.
    // The subject is checked for valid UTF-8 once, not on every match (that would make
    // a global match over a long text cost its square).
    // `s` is valid UTF-8 (Valid).
    template <class F>
    void Each(const std::string& s, bool once, F found) {
        pcre2_code* code = Code();
        // Sized from the pattern, so there is room for the offsets of every group.
        std::unique_ptr<pcre2_match_data, DataFree> data(pcre2_match_data_create_from_pattern(code, nullptr));
        const auto* subject = reinterpret_cast<PCRE2_SPTR>(s.data());
        PCRE2_SIZE start = 0;
        // The end position itself is allowed, so an empty match can be found there, or in an empty
        // subject.
        while (start <= s.size()) {
            // Passes the whole subject plus an offset rather than a shortened string, so
            // lookbehind, "^" and \b still see the text before start. Skipping the UTF check is
            // allowed only because the subject is valid; otherwise PCRE2's behaviour is undefined.
            const int rc = pcre2_match(code, subject, s.size(), start, PCRE2_NO_UTF_CHECK, data.get(), nullptr);
            if (rc == PCRE2_ERROR_NOMATCH) break;
            // Other negative codes, such as a match limit being hit, become a script error instead
            // of passing for "no match".
            if (rc < 0) throw com::ComError(com::vb::InvalidProcedureCall, kRuntimeSource, "Invalid procedure call or argument");
            const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data.get());
            uint32_t captures = 0;
            pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &captures);
            // Counts the whole match as group 0. The number comes from the pattern, as rc reaches
            // only to the highest group that took part.
            const int groups = static_cast<int>(captures) + 1;
            // ov points into data and is overwritten by the next match, so the callback must copy
            // what it wants to keep.
            found(ov, groups);
            if (once) break;
            if (ov[1] > ov[0]) {
                start = ov[1];
            } else {
                // Without this step an empty match would be found at the same place forever.
                // Continuation bytes are skipped to stay on a character boundary: x* on "é"
                // matches at 0, start goes to 1 and then 2, matches again at the end, and 3 ends
                // the loop.
                start = ov[1] + 1;
                while (start < s.size() && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) ++start;
            }
        }
    }

    std::string pattern_;
    bool global_ = false, ignoreCase_ = false, multiline_ = false;
    std::unique_ptr<pcre2_code, CodeFree> code_;
};

}  // namespace

// A new object has an empty pattern and all flags off; the empty pattern matches at the start of
// every text, so Test returns True until Pattern is set.
Variant NewRegExp() { return Variant(com::MakePtr<RegExp>()); }

}  // namespace bv::script::vbs::lib
