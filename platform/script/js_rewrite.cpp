// Assignments to a call, `d.Item(k) = v`: ECMAScript refuses them ("invalid lvalue"),
// JScript hands them to the object as a property put with arguments. Before code is
// compiled such a target becomes `__bvPut(d, "Item", k).value`: the object that
// __bvPut returns puts what is assigned to its `value` (js_host_objects.cpp). The
// rewrite keeps every line break where it was, so lines of errors stay right.
//
// One pass over the tokens, no recursion: for each bracket depth the start of the
// operand chain being read (a.b(c)[d]...) is kept, and a ")" that closes a call and is
// followed by a lone "=" marks a target.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/script/js_engine.h"

namespace bv::script::js {

namespace {

enum class T : uint8_t { Name, Number, String, Regex, Punct };

struct Token {
    T kind;
    size_t begin, end;
};

bool NameChar(unsigned char c) { return std::isalnum(c) || c == '_' || c == '$' || c >= 0x80; }

// Words after which a "/" starts a regular expression, as after an operator.
bool OperatorWord(std::string_view w) {
    return w == "return" || w == "typeof" || w == "case" || w == "in" || w == "new" || w == "delete" || w == "void" ||
           w == "throw" || w == "instanceof" || w == "do" || w == "else";
}

// Words whose "(" holds a condition or a head, not arguments.
bool ControlWord(std::string_view w) {
    return w == "if" || w == "while" || w == "for" || w == "with" || w == "switch" || w == "catch" || w == "function";
}

// The tokens of `code`, comments and blanks left out. Text the tokenizer cannot read
// (an unterminated string) ends the list: the compiler reports it.
std::vector<Token> Tokens(std::string_view code) {
    std::vector<Token> out;
    size_t i = 0;
    const size_t n = code.size();
    auto operandBefore = [&]() {
        if (out.empty()) return false;
        const Token& p = out.back();
        if (p.kind == T::Punct) {
            const char c = code[p.begin];
            return p.end - p.begin == 1 && (c == ')' || c == ']' || c == '}');
        }
        if (p.kind == T::Name) return !OperatorWord(code.substr(p.begin, p.end - p.begin));
        return true;
    };
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(code[i]);
        if (std::isspace(c)) {
            ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && code[i + 1] == '/') {
            while (i < n && code[i] != '\n') ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && code[i + 1] == '*') {
            const size_t e = code.find("*/", i + 2);
            if (e == std::string_view::npos) break;
            i = e + 2;
            continue;
        }
        const size_t start = i;
        if (c == '"' || c == '\'') {
            ++i;
            while (i < n && code[i] != static_cast<char>(c) && code[i] != '\n') i += code[i] == '\\' ? 2 : 1;
            if (i >= n || code[i] == '\n') break;
            ++i;
            out.push_back({T::String, start, i});
            continue;
        }
        if (c == '/' && !operandBefore()) {
            ++i;
            bool inClass = false;
            while (i < n && code[i] != '\n' && (inClass || code[i] != '/')) {
                if (code[i] == '\\') ++i;
                else if (code[i] == '[') inClass = true;
                else if (code[i] == ']') inClass = false;
                ++i;
            }
            if (i >= n || code[i] == '\n') break;
            ++i;
            while (i < n && NameChar(static_cast<unsigned char>(code[i]))) ++i;
            out.push_back({T::Regex, start, i});
            continue;
        }
        if (std::isdigit(c) || (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(code[i + 1])))) {
            while (i < n && (NameChar(static_cast<unsigned char>(code[i])) || code[i] == '.' ||
                             ((code[i] == '+' || code[i] == '-') && (code[i - 1] == 'e' || code[i - 1] == 'E'))))
                ++i;
            out.push_back({T::Number, start, i});
            continue;
        }
        if (NameChar(c)) {
            while (i < n && NameChar(static_cast<unsigned char>(code[i]))) ++i;
            out.push_back({T::Name, start, i});
            continue;
        }
        // Punctuators: the longest of those that matter here ("=" alone versus "==",
        // "===", "+=", "<=", ...); others are one character.
        size_t len = 1;
        if (c == '=' || c == '!') {
            while (i + len < n && code[i + len] == '=' && len < 3) ++len;
        } else if (std::strchr("+-*%&|^<>", c) && i + 1 < n) {
            if (code[i + 1] == '=' || (code[i + 1] == static_cast<char>(c) && std::strchr("+-&|<>", c))) ++len;
            while (i + len < n && (code[i + len] == '=' || code[i + len] == '>') && len < 4 && (c == '<' || c == '>')) ++len;
        } else if (c == '/' && i + 1 < n && code[i + 1] == '=') {
            len = 2;
        }
        out.push_back({T::Punct, start, start + len});
        i += len;
    }
    return out;
}

struct Edit {
    size_t begin, end;
    std::string text;
};

}  // namespace

std::string RewriteCallAssignments(const std::string& code) {
    if (code.find('=') == std::string::npos || code.find('(') == std::string::npos) return code;
    const std::string_view src(code);
    const std::vector<Token> t = Tokens(src);
    auto text = [&](size_t k) { return src.substr(t[k].begin, t[k].end - t[k].begin); };
    auto is = [&](size_t k, std::string_view p) { return t[k].kind == T::Punct && text(k) == p; };
    // Per depth: the token that starts the operand chain read now; per open bracket:
    // its token; per closed bracket: the token that opened it.
    std::vector<size_t> chainStart{0};
    std::vector<size_t> open;
    std::vector<bool> statementParen;  // per open bracket: the "(" of if, while, for, ...
    std::vector<size_t> match(t.size(), SIZE_MAX);
    std::vector<Edit> edits;
    bool afterOperand = false;
    for (size_t k = 0; k < t.size(); ++k) {
        const bool punct = t[k].kind == T::Punct;
        const std::string_view p = text(k);
        if (punct && (p == "(" || p == "[" || p == "{")) {
            if (!afterOperand) chainStart.back() = k;
            statementParen.push_back(p == "(" && k > 0 && t[k - 1].kind == T::Name && ControlWord(text(k - 1)));
            open.push_back(k);
            chainStart.push_back(k + 1);
            afterOperand = false;
            continue;
        }
        if (punct && (p == ")" || p == "]" || p == "}")) {
            if (open.empty() || chainStart.size() < 2) return code;  // unbalanced: the compiler says so
            match[k] = open.back();
            open.pop_back();
            const bool ofStatement = statementParen.back();
            statementParen.pop_back();
            chainStart.pop_back();
            afterOperand = p != "}";
            if (ofStatement) {
                // if (c) (a) = 1: what follows starts a statement of its own.
                afterOperand = false;
                chainStart.back() = k + 1;
                continue;
            }
            // target(args) = value
            if (p == ")" && k + 1 < t.size() && is(k + 1, "=")) {
                const size_t lp = match[k];
                const size_t from = chainStart.back();
                if (lp > from && (t[lp - 1].kind == T::Name || is(lp - 1, ")") || is(lp - 1, "]"))) {
                    const bool noArgs = lp + 1 == k;
                    if (t[lp - 1].kind == T::Name && lp - 1 > from && is(lp - 2, ".")) {
                        // object.Name(args)
                        edits.push_back({t[from].begin, t[from].begin, "__bvPut("});
                        edits.push_back({t[lp - 2].begin, t[lp].end,
                                         ", \"" + std::string(text(lp - 1)) + "\"" + (noArgs ? "" : ", ")});
                    } else if (is(lp - 1, "]") && match[lp - 1] != SIZE_MAX && match[lp - 1] > from) {
                        // object[name](args)
                        const size_t lb = match[lp - 1];
                        edits.push_back({t[from].begin, t[from].begin, "__bvPut("});
                        edits.push_back({t[lb].begin, t[lb].end, ", ("});
                        edits.push_back({t[lp - 1].begin, t[lp].end, std::string(")") + (noArgs ? "" : ", ")});
                    } else {
                        // f(args): the default member of what f is
                        edits.push_back({t[from].begin, t[from].begin, "__bvPut("});
                        edits.push_back({t[lp].begin, t[lp].end, std::string(", \"\"") + (noArgs ? "" : ", ")});
                    }
                    edits.push_back({t[k].begin, t[k].end, ").value"});
                }
            }
            continue;
        }
        if (punct && p == ".") {
            afterOperand = false;  // the name after it continues the chain
            continue;
        }
        if (!punct) {
            const bool continues = k > 0 && is(k - 1, ".");
            // A name not after "." starts a chain (also after an operand: a new statement
            // without ";").
            if (!continues) chainStart.back() = k;
            afterOperand = !(t[k].kind == T::Name && OperatorWord(p));
            continue;
        }
        // Any other operator ends the chain.
        afterOperand = false;
        chainStart.back() = k + 1;
    }
    if (edits.empty()) return code;
    std::string out;
    out.reserve(code.size() + edits.size() * 12);
    size_t at = 0;
    // Edits come in source order within each target; targets do not overlap except
    // when nested, which the stable sort by position keeps in order.
    std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.begin < b.begin; });
    for (const Edit& e : edits) {
        if (e.begin < at) return code;  // overlapping: leave the code as it is
        out.append(code, at, e.begin - at);
        out += e.text;
        at = e.end;
    }
    out.append(code, at, std::string::npos);
    return out;
}

}  // namespace bv::script::js
