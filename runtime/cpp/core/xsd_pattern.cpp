// XML Schema regular expressions (XML Schema Part 2, Appendix F) written out for PCRE2.
//
// The translation is one pass over the pattern. Outside character classes only the forms
// whose meaning differs are rewritten: ^ and $ are ordinary characters in XML Schema, "."
// excludes line feed and carriage return, and the multi-character escapes have XML Schema's
// Unicode meaning. A character class becomes one PCRE2 expression that matches a single
// character: a bracket of its ranges, alternatives for the escapes that are complements
// (\w, \S, \I, \C), and a negative lookahead for a subtracted class.
#include "bvxmllib5/xsd_pattern.h"

#include <cstdint>
#include <vector>

#include "bvxmllib5/bv_exception.h"
#include "runtime/cpp/base/functions.h"

namespace BvXmlLib5 {

namespace {

// Name characters of XML 1.0 (fifth edition), as the readers check names: the start
// characters, and what a name may continue with.
constexpr const char* kNameStart =
    ":A-Z_a-z\\x{C0}-\\x{D6}\\x{D8}-\\x{F6}\\x{F8}-\\x{2FF}\\x{370}-\\x{37D}\\x{37F}-\\x{1FFF}\\x{200C}-\\x{200D}"
    "\\x{2070}-\\x{218F}\\x{2C00}-\\x{2FEF}\\x{3001}-\\x{D7FF}\\x{F900}-\\x{FDCF}\\x{FDF0}-\\x{FFFD}"
    "\\x{10000}-\\x{EFFFF}";
constexpr const char* kNameMore = "\\-.0-9\\x{B7}\\x{300}-\\x{36F}\\x{203F}-\\x{2040}";
// XML Schema's \s: space, tab, line feed, carriage return (PCRE2's \s has more).
constexpr const char* kSpace = "\\x{20}\\t\\n\\r";
// XML Schema's \w is every character but punctuation, separators and others.
constexpr const char* kNotWord = "\\p{P}\\p{Z}\\p{C}";

// The pieces of one character class: what goes inside a PCRE2 bracket, and complements
// that each become an alternative of their own.
struct ClassParts {
    std::string bracket;
    std::vector<std::string> complements;  // contents of [^...]
};

class Translator {
public:
    explicit Translator(std::string_view pattern) : m_p(pattern) {}

    std::string Run() {
        std::string out;
        out.reserve(m_p.size() + 16);
        bool quantifiable = false;  // the last piece may take a quantifier
        bool quantified = false;    // and already has one
        while (m_i < m_p.size()) {
            const char c = m_p[m_i];
            if (c == '*' || c == '+' || c == '?' || (c == '{' && IsQuantity())) {
                if (quantified)
                    Fail("a quantifier may not follow another one (XML Schema has no lazy or possessive quantifiers)");
                if (!quantifiable) Fail("a quantifier needs something to repeat");
                if (c == '{') {
                    const std::size_t end = m_p.find('}', m_i);
                    out.append(m_p.substr(m_i, end + 1 - m_i));
                    m_i = end + 1;
                } else {
                    out += c;
                    ++m_i;
                }
                quantified = true;
                continue;
            }
            quantified = false;
            quantifiable = true;
            switch (c) {
                case '(':
                    if (m_i + 1 < m_p.size() && m_p[m_i + 1] == '?')
                        Fail("\"(?\" is no XML Schema group (a quantifier needs something to repeat)");
                    out += c;
                    quantifiable = false;
                    ++m_i;
                    break;
                case '|':
                    out += c;
                    quantifiable = false;
                    ++m_i;
                    break;
                case ')': out += c; ++m_i; break;
                case '^': out += "\\^"; ++m_i; break;  // ordinary characters in XML Schema
                case '$': out += "\\$"; ++m_i; break;
                case '.': out += "[^\\n\\r]"; ++m_i; break;
                case '[': out += CharacterClass(); break;
                case ']': Fail("\"]\" must be escaped outside a character class");
                case '\\': out += EscapeOutsideClass(); break;
                default: out += TakeCharacter(); break;
            }
        }
        return out;
    }

private:
    [[noreturn]] void Fail(const char* reason) const {
        const std::string pattern(m_p);
        std::string why(reason);
        throw CBvInvalidValueException(FormatString(BV_T("%s at position %d [%s]"), Local(why).c_str(),
                                                    static_cast<int>(m_i), Local(pattern).c_str()));
    }

    // UTF-8 text as the build's text (for messages): ASCII as it is, other bytes through
    // the build's converter would need a dependency; the reason texts are ASCII and the
    // pattern is shown as its bytes in the narrow build.
    static BvString Local(const std::string& utf8) {
        BvString out;
        out.reserve(utf8.size());
        for (std::size_t i = 0; i < utf8.size();) {
            const auto b = static_cast<unsigned char>(utf8[i]);
#if defined(BVXML_UNICODE)
            const int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
            std::uint32_t cp = extra == 0 ? b : b & (0x3Fu >> extra);
            std::size_t k = 1;
            for (; k <= static_cast<std::size_t>(extra) && i + k < utf8.size(); ++k)
                cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
            out += static_cast<BvChar>(cp);
            i += k;
#else
            out += static_cast<char>(b);
            ++i;
#endif
        }
        return out;
    }

    // "{n}", "{n,}" or "{n,m}" starts here.
    bool IsQuantity() const {
        std::size_t j = m_i + 1;
        const std::size_t first = j;
        while (j < m_p.size() && IsDigit(m_p[j])) ++j;
        if (j == first) return false;
        if (j < m_p.size() && m_p[j] == ',') {
            ++j;
            while (j < m_p.size() && IsDigit(m_p[j])) ++j;
        }
        return j < m_p.size() && m_p[j] == '}';
    }

    // One character (a whole UTF-8 sequence) copied; ASCII punctuation escaped.
    std::string TakeCharacter() {
        const auto b = static_cast<unsigned char>(m_p[m_i]);
        std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        if (m_i + n > m_p.size()) n = m_p.size() - m_i;
        std::string out;
        if (b < 0x80 && !IsAsciiAlnum(static_cast<char>(b)) && b > 0x20) out += '\\';
        out.append(m_p.substr(m_i, n));
        m_i += n;
        return out;
    }

    static bool IsAsciiAlnum(char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    }

    // The single-character escapes of XML Schema, as PCRE2 text; empty when `c` is none.
    static std::string SingleEscape(char c) {
        switch (c) {
            case 'n': return "\\n";
            case 'r': return "\\r";
            case 't': return "\\t";
            case '\\': case '|': case '.': case '-': case '^': case '?': case '*': case '+':
            case '{': case '}': case '(': case ')': case '[': case ']':
                return std::string("\\") + c;
            default: return std::string();
        }
    }

    // \p{...} or \P{...} from m_i (at the backslash): a category PCRE2 knows as XML Schema
    // does; block escapes (\p{IsBasicLatin}) are refused.
    std::string CategoryEscape() {
        const std::size_t open = m_i + 2;
        if (open >= m_p.size() || m_p[open] != '{') Fail("\\p and \\P need a {category}");
        const std::size_t close = m_p.find('}', open);
        if (close == std::string_view::npos) Fail("\\p{ is not closed");
        const std::string_view name = m_p.substr(open + 1, close - open - 1);
        if (name.size() >= 2 && name[0] == 'I' && name[1] == 's') Fail("block escapes (\\p{Is...}) are not supported");
        static const char* const kCategories[] = {"L",  "Lu", "Ll", "Lt", "Lm", "Lo", "M",  "Mn", "Mc", "Me",
                                                  "N",  "Nd", "Nl", "No", "P",  "Pc", "Pd", "Ps", "Pe", "Pi",
                                                  "Pf", "Po", "Z",  "Zs", "Zl", "Zp", "S",  "Sm", "Sc", "Sk",
                                                  "So", "C",  "Cc", "Cf", "Co", "Cn"};
        bool known = false;
        for (const char* category : kCategories) known = known || name == category;
        if (!known) Fail("unknown character category in \\p{...}");
        std::string out(m_p.substr(m_i, close + 1 - m_i));
        m_i = close + 1;
        return out;
    }

    // An escape outside a class.
    std::string EscapeOutsideClass() {
        if (m_i + 1 >= m_p.size()) Fail("the pattern ends in a backslash");
        const char e = m_p[m_i + 1];
        if (e == 'p' || e == 'P') return CategoryEscape();
        const std::string single = SingleEscape(e);
        if (!single.empty()) {
            m_i += 2;
            return single;
        }
        ClassParts parts;
        if (!MultiEscape(e, parts)) Fail("no such escape in XML Schema");
        m_i += 2;
        return Expression(parts, false);
    }

    // The multi-character escapes into the parts of a class; false for any other letter.
    static bool MultiEscape(char e, ClassParts& parts) {
        switch (e) {
            case 's': parts.bracket += kSpace; return true;
            case 'S': parts.complements.push_back(kSpace); return true;
            case 'i': parts.bracket += kNameStart; return true;
            case 'I': parts.complements.push_back(kNameStart); return true;
            case 'c': parts.bracket += std::string(kNameStart) + kNameMore; return true;
            case 'C': parts.complements.push_back(std::string(kNameStart) + kNameMore); return true;
            case 'd': parts.bracket += "\\p{Nd}"; return true;
            case 'D': parts.bracket += "\\P{Nd}"; return true;
            case 'w': parts.complements.push_back(kNotWord); return true;
            case 'W': parts.bracket += kNotWord; return true;
            default: return false;
        }
    }

    // One character of a class, as bracket text: a literal or a single-character escape.
    std::string ClassCharacter() {
        if (m_p[m_i] == '\\') {
            if (m_i + 1 >= m_p.size()) Fail("the pattern ends in a backslash");
            const std::string single = SingleEscape(m_p[m_i + 1]);
            if (single.empty()) Fail("a range needs characters at both ends");
            m_i += 2;
            return single;
        }
        if (m_p[m_i] == '[') Fail("\"[\" must be escaped inside a character class");
        return TakeCharacter();
    }

    // The class starting at m_i ("["), up to its "]", as one expression.
    std::string CharacterClass() {
        ++m_i;
        bool negated = false;
        if (m_i < m_p.size() && m_p[m_i] == '^') {
            negated = true;
            ++m_i;
        }
        ClassParts parts;
        std::string subtracted;
        bool empty = true;
        for (;;) {
            if (m_i >= m_p.size()) Fail("the character class is not closed");
            const char c = m_p[m_i];
            if (c == ']') {
                if (empty) Fail("an empty character class");
                ++m_i;
                break;
            }
            if (c == '-' && m_i + 1 < m_p.size() && m_p[m_i + 1] == '[') {
                if (empty) Fail("a subtraction needs a class to subtract from");
                ++m_i;
                subtracted = CharacterClass();
                if (m_i >= m_p.size() || m_p[m_i] != ']') Fail("a subtraction must end its character class");
                ++m_i;
                break;
            }
            empty = false;
            if (c == '\\' && m_i + 1 < m_p.size()) {
                const char e = m_p[m_i + 1];
                if (e == 'p' || e == 'P') {
                    parts.bracket += CategoryEscape();
                    continue;
                }
                if (SingleEscape(e).empty()) {
                    if (!MultiEscape(e, parts)) Fail("no such escape in XML Schema");
                    m_i += 2;
                    continue;
                }
            }
            const std::string first = ClassCharacter();
            // A range, unless the hyphen ends the class or starts a subtraction.
            if (m_i + 1 < m_p.size() && m_p[m_i] == '-' && m_p[m_i + 1] != ']' && m_p[m_i + 1] != '[') {
                ++m_i;
                parts.bracket += first + "-" + ClassCharacter();
            } else {
                parts.bracket += first;
            }
        }
        std::string expression = Expression(parts, negated);
        if (!subtracted.empty()) expression = "(?:(?!" + subtracted + ")" + expression + ")";
        return expression;
    }

    // One expression that matches a single character of the class.
    static std::string Expression(const ClassParts& parts, bool negated) {
        std::vector<std::string> alternatives;
        if (!parts.bracket.empty()) alternatives.push_back("[" + parts.bracket + "]");
        for (const std::string& complement : parts.complements) alternatives.push_back("[^" + complement + "]");
        if (negated && parts.complements.empty()) return "[^" + parts.bracket + "]";
        std::string any;
        if (alternatives.size() == 1) {
            any = alternatives.front();
        } else {
            any = "(?:";
            for (std::size_t i = 0; i < alternatives.size(); ++i) any += (i > 0 ? "|" : "") + alternatives[i];
            any += ")";
        }
        return negated ? "(?:(?!" + any + ")[\\s\\S])" : any;
    }

    std::string_view m_p;
    std::size_t m_i = 0;
};

}  // namespace

std::string TranslateXsdPattern(std::string_view pattern) { return Translator(pattern).Run(); }

}  // namespace BvXmlLib5
