#include "bvxmllib5/big_integer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>

#include "bvxmllib5/bv_exception.h"
#include "bvxmllib5/decimal.h"
#include "bvxmllib5/whitespace_utils.h"
#include "runtime/cpp/core/functions.h"
#include "runtime/cpp/values/number_text.h"

namespace BvXmlLib5 {

namespace {

[[noreturn]] void ThrowInvalidChar(std::size_t position, const BvChar* text) {
    throw CBvInvalidValueException(
        FormatString(BV_T("The string representing an Integer, contained an invalid char at position %d [%s]"),
                     static_cast<int>(position), text));
}

}  // namespace

// ---------------------------------------------------------------- digit kernels

void CBigInteger::Build(std::uint32_t n, DigitVector& v) { BuildDWORDLONG(n, v); }

void CBigInteger::BuildDWORDLONG(std::uint64_t n, DigitVector& v) {
    v.clear();
    if (n == 0) v.push_back(0);
    while (n > 0) {
        v.push_back(static_cast<std::uint8_t>(n % 10));
        n /= 10;
    }
}

void CBigInteger::Build(const BvChar* text, DigitVector& v) {
    v.clear();
    for (std::size_t i = TextLength(text); i > 0 && text[i - 1] >= '0' && text[i - 1] <= '9'; --i)
        v.push_back(static_cast<std::uint8_t>(text[i - 1] - '0'));
    Clean(v);
}

void CBigInteger::BuildDouble(double x, DigitVector& v) {
    // Rounded to nearest with a tie going down, then digits in double arithmetic.
    double r = std::ceil(x - 0.5);
    v.clear();
    if (r == 0) v.push_back(0);
    while (r > 0) {
        v.push_back(static_cast<std::uint8_t>(std::fmod(r, 10.0)));
        r = std::trunc(r / 10.0);
    }
}

void CBigInteger::Clean(DigitVector& v) {
    while (v.size() > 1 && v.back() == 0) v.pop_back();
}

int CBigInteger::Compare(const DigitVector& a, const DigitVector& b) {
    if (a.size() != b.size()) return a.size() > b.size() ? 1 : -1;
    for (std::size_t i = a.size(); i > 0; --i)
        if (a[i - 1] != b[i - 1]) return a[i - 1] > b[i - 1] ? 1 : -1;
    return 0;
}

void CBigInteger::Add(const DigitVector& a, const DigitVector& b, DigitVector& r) {
    const DigitVector& longer = a.size() >= b.size() ? a : b;
    const DigitVector& shorter = a.size() >= b.size() ? b : a;
    DigitVector sum(longer.size());
    unsigned carry = 0;
    for (std::size_t i = 0; i < longer.size(); ++i) {
        unsigned d = longer[i] + (i < shorter.size() ? shorter[i] : 0u) + carry;
        carry = d > 9 ? 1 : 0;
        sum[i] = static_cast<std::uint8_t>(d - 10 * carry);
    }
    if (carry) sum.push_back(1);
    r.swap(sum);
}

void CBigInteger::Subtract(const DigitVector& a, const DigitVector& b, DigitVector& r) {
    DigitVector diff(a);
    int borrow = 0;
    for (std::size_t i = 0; i < diff.size(); ++i) {
        int d = diff[i] - borrow - (i < b.size() ? b[i] : 0);
        borrow = d < 0 ? 1 : 0;
        diff[i] = static_cast<std::uint8_t>(d + 10 * borrow);
    }
    Clean(diff);
    r.swap(diff);
}

void CBigInteger::Multiply(const DigitVector& a, std::uint8_t digit, DigitVector& r) {
    DigitVector product;
    if (digit == 0) {
        product.push_back(0);
    } else {
        product.reserve(a.size() + 1);
        unsigned carry = 0;
        for (std::uint8_t d : a) {
            unsigned t = d * digit + carry;
            product.push_back(static_cast<std::uint8_t>(t % 10));
            carry = t / 10;
        }
        if (carry > 0) product.push_back(static_cast<std::uint8_t>(carry));
        Clean(product);
    }
    r.swap(product);
}

void CBigInteger::ShiftLeft(DigitVector& v, std::size_t n) { v.insert(v.begin(), n, 0); }

void CBigInteger::Multiply(const DigitVector& a, const DigitVector& b, DigitVector& r) {
    const DigitVector zero{0};
    if (Compare(a, zero) == 0 || Compare(b, zero) == 0) {
        r = zero;
        return;
    }
    // Schoolbook product, the columns summed before the carries are taken.
    std::vector<std::uint64_t> columns(a.size() + b.size(), 0);
    for (std::size_t j = 0; j < b.size(); ++j) {
        const std::uint64_t bj = b[j];
        if (bj == 0) continue;
        std::uint64_t* column = columns.data() + j;
        for (std::size_t i = 0; i < a.size(); ++i) column[i] += bj * a[i];
    }
    DigitVector product(columns.size());
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        std::uint64_t t = columns[i] + carry;
        product[i] = static_cast<std::uint8_t>(t % 10);
        carry = t / 10;
    }
    while (carry > 0) {
        product.push_back(static_cast<std::uint8_t>(carry % 10));
        carry /= 10;
    }
    Clean(product);
    r.swap(product);
}

std::size_t CBigInteger::Position(const DigitVector& v) { return v.empty() ? 1 : v.size(); }

void CBigInteger::Pow10(unsigned int n, DigitVector& v) {
    v.assign(1, 1);
    ShiftLeft(v, n);
}

void CBigInteger::Divide(const DigitVector& a, const DigitVector& b, DigitVector& q, DigitVector& r) {
    if (Compare(a, b) < 0) {
        DigitVector remainder(a);
        q.assign(1, 0);
        r.swap(remainder);
        return;
    }
    // Long division: bring down one digit of the dividend at a time, from the most
    // significant, and take the divisor away as often as it fits. The count is estimated
    // from the leading digits and then corrected, so each step costs a few passes.
    const std::size_t lead = b.size() < 15 ? b.size() : 15;
    const std::size_t scale = b.size() - lead;
    std::uint64_t divisorTop = 0;
    for (std::size_t k = b.size(); k > scale; --k) divisorTop = divisorTop * 10 + b[k - 1];
    DigitVector quotient(a.size(), 0);
    DigitVector rest, product;
    rest.reserve(b.size() + 1);
    for (std::size_t i = a.size(); i > 0; --i) {
        rest.insert(rest.begin(), a[i - 1]);
        Clean(rest);
        if (Compare(rest, b) < 0) continue;
        // rest < 10 * b, so its digits above the scale number at most lead + 1.
        std::uint64_t restTop = 0;
        for (std::size_t k = rest.size(); k > scale; --k) restTop = restTop * 10 + rest[k - 1];
        std::uint64_t estimate = restTop / divisorTop;
        std::uint8_t count = static_cast<std::uint8_t>(estimate > 9 ? 9 : estimate);
        Multiply(b, count, product);
        while (Compare(product, rest) > 0) {
            --count;
            Subtract(product, b, product);
        }
        Subtract(rest, product, rest);
        while (Compare(rest, b) >= 0) {
            Subtract(rest, b, rest);
            ++count;
        }
        quotient[i - 1] = count;
    }
    Clean(quotient);
    if (rest.empty()) rest.push_back(0);
    q.swap(quotient);
    r.swap(rest);
}

// ---------------------------------------------------------------- values

CBigInteger::CBigInteger() : m_sign(1), m_digits{0} {}

CBigInteger::CBigInteger(int value) : m_sign(value < 0 ? -1 : 1) {
    // The magnitude taken as unsigned, so that the smallest value is exact.
    Build(value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value), m_digits);
}

CBigInteger::CBigInteger(long value) : CBigInteger(static_cast<long long>(value)) {}

CBigInteger::CBigInteger(long long value) : m_sign(value < 0 ? -1 : 1) {
    BuildDWORDLONG(value < 0 ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value), m_digits);
}

CBigInteger::CBigInteger(unsigned int value) : m_sign(1) { Build(value, m_digits); }

CBigInteger::CBigInteger(unsigned long value) : CBigInteger(static_cast<unsigned long long>(value)) {}

CBigInteger::CBigInteger(unsigned long long value) : m_sign(1) { BuildDWORDLONG(value, m_digits); }

CBigInteger::CBigInteger(double value) : m_sign(value < 0 ? -1 : 1) {
    if (!std::isfinite(value))
        throw CBvInvalidValueException(FormatString(BV_T("Invalid Value for %s [%s]"), BV_T("integer"),
                                                    std::isnan(value) ? BV_T("NaN") : value < 0 ? BV_T("-INF") : BV_T("INF")));
    BuildDouble(std::fabs(value), m_digits);
}

CBigInteger::CBigInteger(const CDecimal& value) : CBigInteger() {
    CDecimal rounded(value);
    rounded.ChangeFractionalDivider(0);
    *this = rounded.m_integerPart;
}

CBigInteger::CBigInteger(const BvChar* text) : CBigInteger() { Parse(text); }

CBigInteger::CBigInteger(std::int32_t sign, DigitVector digits) : m_sign(sign), m_digits(std::move(digits)) {}

void CBigInteger::Parse(const BvChar* text) {
    if (text == nullptr) {
        *this = CBigInteger();
        return;
    }
    NumberText parts;
    const std::size_t fault = ScanNumberText(text, parts);
    if (fault != kNumberTextValid) ThrowInvalidChar(fault, text);
    if (parts.blank) {
        *this = CBigInteger();
        return;
    }
    if (parts.point || parts.exponent) {
        // Read as a decimal and rounded; the text is known to be well formed.
        *this = CBigInteger(CDecimal(text));
        return;
    }
    DigitVector digits;
    digits.reserve(parts.integerEnd - parts.integerBegin);
    for (std::size_t i = parts.integerEnd; i > parts.integerBegin; --i)
        digits.push_back(static_cast<std::uint8_t>(text[i - 1] - '0'));
    Clean(digits);
    m_sign = parts.negative ? -1 : 1;
    m_digits.swap(digits);
}

BvString CBigInteger::ToString() const {
    if (IsZero()) return BV_T("0");
    BvString text;
    text.reserve(m_digits.size() + 1);
    if (m_sign == -1) text.push_back('-');
    for (std::size_t i = m_digits.size(); i > 0; --i) text.push_back(static_cast<BvChar>('0' + m_digits[i - 1]));
    return text;
}

bool CBigInteger::IsZero() const { return m_digits.empty() || (m_digits.size() == 1 && m_digits[0] == 0); }

std::int32_t CBigInteger::OrderSign() const { return IsZero() ? 1 : m_sign; }

CBigInteger CBigInteger::GetAbs() const { return CBigInteger(1, m_digits); }

void CBigInteger::Abs() { m_sign = 1; }

CBigInteger CBigInteger::GetNegative() const {
    CBigInteger copy(*this);
    copy.Negate();
    return copy;
}

void CBigInteger::Negate() { m_sign = m_sign == -1 ? 1 : -1; }

CBigInteger CBigInteger::operator-() const { return GetNegative(); }

bool CBigInteger::operator==(const CBigInteger& other) const {
    if (IsZero() && other.IsZero()) return true;
    return m_digits == other.m_digits && m_sign == other.m_sign;
}

bool CBigInteger::operator!=(const CBigInteger& other) const { return !(*this == other); }

bool CBigInteger::operator<(const CBigInteger& other) const {
    const std::int32_t a = OrderSign(), b = other.OrderSign();
    if (a != b) return a < b;
    if (IsZero() && other.IsZero()) return false;
    const int c = Compare(m_digits, other.m_digits);
    return a > 0 ? c < 0 : c > 0;
}

bool CBigInteger::operator>(const CBigInteger& other) const { return other < *this; }

bool CBigInteger::operator<=(const CBigInteger& other) const { return !(other < *this); }

bool CBigInteger::operator>=(const CBigInteger& other) const { return !(*this < other); }

CBigInteger CBigInteger::Sum(const CBigInteger& a, const CBigInteger& b, std::int32_t bSign) {
    CBigInteger result;
    if (a.m_sign == bSign) {
        Add(a.m_digits, b.m_digits, result.m_digits);
        result.m_sign = a.m_sign;
        return result;
    }
    const int c = Compare(a.m_digits, b.m_digits);
    if (c == 0) return CBigInteger();
    if (c < 0) {
        Subtract(b.m_digits, a.m_digits, result.m_digits);
        result.m_sign = bSign;
    } else {
        Subtract(a.m_digits, b.m_digits, result.m_digits);
        result.m_sign = a.m_sign;
    }
    return result;
}

CBigInteger CBigInteger::operator+(const CBigInteger& other) const { return Sum(*this, other, other.m_sign); }

CBigInteger CBigInteger::operator-(const CBigInteger& other) const {
    return Sum(*this, other, other.m_sign == -1 ? 1 : -1);
}

CBigInteger CBigInteger::operator*(const CBigInteger& other) const {
    CBigInteger result;
    Multiply(m_digits, other.m_digits, result.m_digits);
    result.m_sign = m_sign * other.m_sign;
    return result;
}

void CBigInteger::DivideChecked(const CBigInteger& a, const CBigInteger& b, CBigInteger* quotient,
                                CBigInteger* remainder, const BvChar* message) {
    if (b.IsZero()) throw CBvInvalidValueException(FormatString(BV_T("%s"), message));
    if (a.IsZero()) {
        if (quotient) *quotient = CBigInteger();
        if (remainder) *remainder = CBigInteger();
        return;
    }
    DigitVector q, r;
    Divide(a.m_digits, b.m_digits, q, r);
    if (quotient) *quotient = CBigInteger(a.m_sign == b.m_sign ? 1 : -1, std::move(q));
    if (remainder) *remainder = CBigInteger(a.m_sign, std::move(r));
}

CBigInteger CBigInteger::operator/(const CBigInteger& other) const {
    CBigInteger q;
    DivideChecked(*this, other, &q, nullptr, BV_T("ERROR: Overflow in operator/!"));
    return q;
}

CBigInteger CBigInteger::operator%(const CBigInteger& other) const {
    CBigInteger r;
    DivideChecked(*this, other, nullptr, &r, BV_T("ERROR: Overflow in operator%!"));
    return r;
}

CBigInteger& CBigInteger::operator+=(const CBigInteger& other) { return *this = *this + other; }

CBigInteger& CBigInteger::operator-=(const CBigInteger& other) { return *this = *this - other; }

CBigInteger& CBigInteger::operator*=(const CBigInteger& other) { return *this = *this * other; }

CBigInteger& CBigInteger::operator/=(const CBigInteger& other) {
    CBigInteger q;
    DivideChecked(*this, other, &q, nullptr, BV_T("ERROR: Overflow in operator /=!"));
    return *this = q;
}

CBigInteger& CBigInteger::operator%=(const CBigInteger& other) {
    CBigInteger r;
    DivideChecked(*this, other, nullptr, &r, BV_T("ERROR: Overflow in operator%=!"));
    return *this = r;
}

CBigInteger::operator int() const {
    static const CBigInteger kMin(INT32_MIN), kMax(INT32_MAX);
    if (*this < kMin || *this > kMax)
        throw CBvInvalidValueException(FormatString(BV_T("ERROR: Domain in operator int()!")));
    return static_cast<int>(static_cast<long long>(*this));
}

CBigInteger::operator long long() const {
    if (*this < MIN_LONGLONG || *this > MAX_LONGLONG)
        throw CBvInvalidValueException(FormatString(BV_T("ERROR: Domain in operator int()!")));
    // Negative values are accumulated by subtraction, so that the smallest one is exact.
    long long value = 0;
    for (std::size_t i = m_digits.size(); i > 0; --i) {
        const long long d = m_digits[i - 1];
        value = m_sign == -1 ? value * 10 - d : value * 10 + d;
    }
    return value;
}

CBigInteger CBigInteger::SquareRoot() const {
    if (*this < CBigInteger())
        throw CBvInvalidValueException(FormatString(BV_T("ERROR: Negative Number in function SquareRoot()!")));
    if (IsZero()) return CBigInteger();
    const CBigInteger two(2), hundred(100), ten(10);
    CBigInteger a = GetAbs(), x(10);
    while ((a /= hundred) > CBigInteger()) x *= ten;
    CBigInteger y;
    const CBigInteger value = GetAbs();
    do {
        y = x;
        x = (x + value / x) / two;
    } while (x < y);
    return y.GetAbs();
}

CBigInteger CBigInteger::Pow10(unsigned int n) {
    CBigInteger result;
    Pow10(n, result.m_digits);
    return result;
}

// Built when the library loads, from decimal texts as the decimal bounds expect.
const CBigInteger CBigInteger::MAX_LONG(CDecimal(BV_T("2147483647")));
const CBigInteger CBigInteger::MIN_LONG(CDecimal(BV_T("-2147483648")));
const CBigInteger CBigInteger::MAX_LONGLONG(CDecimal(BV_T("9223372036854775807")));
const CBigInteger CBigInteger::MIN_LONGLONG(CDecimal(BV_T("-9223372036854775808")));
const CBigInteger CBigInteger::MAX_DOUBLE(CDecimal(BV_T("1.7E+308")));
const CBigInteger CBigInteger::MIN_DOUBLE(CDecimal(BV_T("-1.7E+308")));

}  // namespace BvXmlLib5
