// Number text as VB reads it: decimal, exponent, &H / &O, and the US-English forms.
#include "platform/com/number_text.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

namespace bv::com::detail {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}


namespace {

std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    return s;
}

std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

// The forms VB reads under an English (United States) locale, as Automation's number
// parser has them: one sign, written before the number, after it ("5-") or as
// parentheses ("(5)"); one "$" before the digits or the sign; "," between digits of the
// whole part. Blanks may follow a leading sign or "$" and precede a trailing sign.
bool NormalizeDecimal(std::string_view text, std::string& out) {
    std::string_view s = Trim(text);
    bool neg = false, currency = false;
    int signs = 0;
    if (!s.empty() && s.front() == '(') {
        if (s.back() != ')') return false;
        s = Trim(s.substr(1, s.size() - 2));
        neg = true;
        ++signs;
    }
    auto eatCurrency = [&] {
        if (s.empty() || s.front() != '$') return true;
        if (currency) return false;
        currency = true;
        s = TrimLeft(s.substr(1));
        return true;
    };
    if (!eatCurrency()) return false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        neg = neg || s.front() == '-';
        ++signs;
        s = TrimLeft(s.substr(1));
    }
    if (!eatCurrency()) return false;
    // A trailing sign; not the sign of an exponent ("1E-" stays malformed).
    if (s.size() > 1 && (s.back() == '+' || s.back() == '-')) {
        const char before = s[s.size() - 2];
        if (before != 'e' && before != 'E' && before != 'd' && before != 'D') {
            neg = neg || s.back() == '-';
            ++signs;
            s = TrimRight(s.substr(0, s.size() - 1));
        }
    }
    if (signs > 1) return false;
    out.clear();
    if (neg) out.push_back('-');
    bool wholePart = true;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == ',') {
            // A thousands separator sits between two digits of the whole part.
            if (!wholePart || i == 0 || !IsDigit(s[i - 1]) || i + 1 >= s.size() || !IsDigit(s[i + 1]))
                return false;
            continue;
        }
        if (!IsDigit(c)) wholePart = false;
        out.push_back(c);
    }
    return true;
}

Parse ParseText(std::string_view text, ParsedNumber& out) {
    std::string_view s = Trim(text);
    if (s.empty()) return Parse::NotNumeric;

    if (s.front() == '&') {  // &H hex, &O or & octal
        s.remove_prefix(1);
        unsigned base = 8;
        if (!s.empty() && (s.front() == 'H' || s.front() == 'h')) { base = 16; s.remove_prefix(1); }
        else if (!s.empty() && (s.front() == 'O' || s.front() == 'o')) s.remove_prefix(1);
        if (s.empty()) return Parse::NotNumeric;
        uint64_t v = 0;
        bool overflow = false;
        for (char c : s) {
            unsigned dgt;
            if (IsDigit(c)) dgt = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') dgt = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') dgt = static_cast<unsigned>(c - 'A' + 10);
            else return Parse::NotNumeric;
            if (dgt >= base) return Parse::NotNumeric;
            if (v > (std::numeric_limits<uint64_t>::max() - dgt) / base) overflow = true;
            v = v * base + dgt;
        }
        if (overflow) return Parse::Overflow;
        out.kind = ParsedNumber::Hex;
        out.u = v;
        return Parse::Ok;
    }

    // Plain text (the usual case) is read as it is; the decorated forms are reduced first.
    std::string plain;
    const char tail = s.back();
    const bool decorated = std::any_of(s.begin(), s.end(), [](char c) { return c == '(' || c == '$' || c == ','; });
    if (decorated || (s.size() > 1 && (tail == '-' || tail == '+'))) {
        if (!NormalizeDecimal(s, plain)) return Parse::NotNumeric;
        s = plain;
    }
    std::string buf;
    buf.reserve(s.size() + 2);
    size_t p = 0;
    if (s[p] == '+' || s[p] == '-') {
        if (s[p] == '-') buf.push_back('-');
        ++p;
        while (p < s.size() && IsBlank(s[p])) ++p;
    }
    size_t intDigits = 0, fracDigits = 0;
    bool nonzeroInt = false;
    while (p < s.size() && IsDigit(s[p])) {
        if (s[p] != '0') nonzeroInt = true;
        buf.push_back(s[p++]);
        ++intDigits;
    }
    bool point = false;
    if (p < s.size() && s[p] == '.') {
        point = true;
        ++p;
        if (intDigits == 0) buf.push_back('0');
        buf.push_back('.');
        while (p < s.size() && IsDigit(s[p])) {
            buf.push_back(s[p++]);
            ++fracDigits;
        }
        if (fracDigits == 0) buf.pop_back();  // "5." is 5
    }
    if (intDigits + fracDigits == 0) return Parse::NotNumeric;
    bool exponent = false, negExponent = false;
    if (p < s.size() && (s[p] == 'e' || s[p] == 'E' || s[p] == 'd' || s[p] == 'D')) {
        exponent = true;
        ++p;
        buf.push_back('e');
        if (p < s.size() && (s[p] == '+' || s[p] == '-')) {
            negExponent = s[p] == '-';
            buf.push_back(s[p++]);
        }
        size_t expDigits = 0;
        while (p < s.size() && IsDigit(s[p])) {
            buf.push_back(s[p++]);
            ++expDigits;
        }
        if (expDigits == 0) return Parse::NotNumeric;
    }
    if (p != s.size()) return Parse::NotNumeric;

    const char* first = buf.data();
    const char* last = buf.data() + buf.size();
    if (!point && !exponent) {
        int64_t iv = 0;
        auto r = std::from_chars(first, last, iv);
        if (r.ec == std::errc() && r.ptr == last) {
            out.kind = ParsedNumber::Int;
            out.i = iv;
            return Parse::Ok;
        }
    }
    double dv = 0;
    auto r = std::from_chars(first, last, dv);
    if (r.ec == std::errc::result_out_of_range) {
        // Too small underflows to zero; too large overflows.
        if (negExponent || (!exponent && !nonzeroInt)) dv = 0;
        else return Parse::Overflow;
    } else if (r.ec != std::errc() || r.ptr != last) {
        return Parse::NotNumeric;
    }
    out.kind = ParsedNumber::Real;
    out.d = dv;
    return Parse::Ok;
}

}  // namespace bv::com::detail
