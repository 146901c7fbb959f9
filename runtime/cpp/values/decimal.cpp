/*
 * Implements a decimal number as an integer part plus a fraction held as a second big integer,
 * with m_divider giving the number of fraction digits: 1.05 is 1, 5 and 2. The two parts are kept
 * from having opposite signs, and the integer part carries the sign even when it is zero, because
 * printing reads it from there. Text goes through Parse into these parts, and arithmetic aligns
 * copies of both operands to one digit count, works on whole big integers and then strips trailing
 * zeros. Products and quotients are also rounded to a precision limit shared by all values,
 * whereas parsed text and sums keep every digit.
 */
#include "bvxmllib5/decimal.h"

#include <charconv>
#include <string>

#include "bvxmllib5/bv_exception.h"
#include "bvxmllib5/whitespace_utils.h"
#include "runtime/cpp/base/functions.h"
#include "runtime/cpp/values/number_text.h"

namespace BvXmlLib5 {

namespace {

// xs:decimal has no exponent; the exponent form is accepted up to this magnitude, which
// keeps a short text from asking for a number of a billion digits.
constexpr std::int32_t kMaxExponent = 9999;

// The most fraction digits ToString(digits) prints: far beyond any precision kept, and
// small enough that the digit count plus one stays an int and the text fits in memory.
constexpr int kMaxPrintedDecimalPlaces = 1000000;

[[noreturn]] void ThrowInvalidChar(std::size_t position, const BvChar* text) {
    throw CBvInvalidValueException(
        FormatString(BV_T("The string representing a Decimal, contained an invalid char at position %d [%s]"),
                     static_cast<int>(position), text));
}

// The magnitude of a big integer as digits, most significant first.
BvString MagnitudeText(const CBigInteger& value) { return value.GetAbs().ToString(); }

}  // namespace

// The largest number of fraction digits a product or quotient keeps, shared by every CDecimal.
// Division also derives its working precision from it.
std::int32_t CDecimal::m_maxDivider = 30;

// A value without a fraction still has divider 1, in line with Rationalise, which keeps at least
// one fraction digit.
CDecimal::CDecimal() : m_integerPart(0), m_fractionalPart(0), m_divider(1) {}

CDecimal::CDecimal(int value) : m_integerPart(value), m_fractionalPart(0), m_divider(1) {}

CDecimal::CDecimal(long value) : m_integerPart(value), m_fractionalPart(0), m_divider(1) {}

CDecimal::CDecimal(long long value) : m_integerPart(value), m_fractionalPart(0), m_divider(1) {}

CDecimal::CDecimal(unsigned int value) : m_integerPart(value), m_fractionalPart(0), m_divider(1) {}

CDecimal::CDecimal(unsigned long value) : m_integerPart(value), m_fractionalPart(0), m_divider(1) {}

CDecimal::CDecimal(unsigned long long value) : m_integerPart(value), m_fractionalPart(0), m_divider(1) {}

CDecimal::CDecimal(const CBigInteger& value) : m_integerPart(value), m_fractionalPart(0), m_divider(1) {}

CDecimal::CDecimal(double value) : CDecimal() {
    // Printed with 13 fraction digits and read back (a NaN or infinity is refused, its
    // message showing the printed text).
    BvString text = FormatString(BV_T("%.13f"), value);
    // 0.1 prints as 0.1000000000000 and ends up as fraction 1 with divider 1; the binary error
    // beyond the thirteenth digit is gone.
    Parse(text.c_str());
}

CDecimal::CDecimal(const BvChar* text) : CDecimal() { Parse(text); }

// Takes the parts as they are. The caller must see to it that their signs agree and that the
// fraction is below 10^divider in magnitude.
CDecimal::CDecimal(CBigInteger integerPart, CBigInteger fractionalPart, std::int32_t divider)
    : m_integerPart(std::move(integerPart)), m_fractionalPart(std::move(fractionalPart)), m_divider(divider) {}

// Null and blank text leave the current value as it was. The result is built in a local and
// assigned last, so a text that is refused changes nothing either.
void CDecimal::Parse(const BvChar* text) {
    if (text == nullptr) return;
    NumberText parts;
    const std::size_t fault = ScanNumberText(text, parts);
    if (fault != kNumberTextValid) ThrowInvalidChar(fault, text);
    if (parts.blank) return;

    std::int32_t exponent = 0;
    for (std::size_t pos = parts.exponentBegin; pos < parts.exponentEnd; ++pos) {
        exponent = exponent * 10 + (text[pos] - '0');
        // Checked after every digit, so the number never exceeds 99999 and a long exponent cannot
        // overflow.
        if (exponent > kMaxExponent)
            throw CBvInvalidValueException(
                FormatString(BV_T("The exponent of the Decimal value is too large [%s]"), text));
    }
    const BvString integerDigits(text + parts.integerBegin, text + parts.integerEnd);
    const BvString fractionDigits(text + parts.fractionBegin, text + parts.fractionEnd);
    // Every digit of the text is kept (the precision applies to results of arithmetic, not
    // to what is read): a value read and written again is the same value.
    CDecimal value;
    if (parts.exponent && parts.exponentEnd > parts.exponentBegin && exponent != 0) {
        // The digits as one integer, scaled by the exponent exactly: the point moves, nothing
        // is divided away.
        const CBigInteger digits((integerDigits + fractionDigits).c_str());
        // The number of fraction digits left once the point has moved. 1.25e1 has digits 125 and
        // scale 2 - 1 = 1, giving 12 and 5; 1.5e3 has scale 1 - 3 = -2, giving 15 * 100 = 1500;
        // 5e-3 has scale 3, giving 0 and 5 with divider 3, that is 0.005.
        const std::int32_t scale =
            static_cast<std::int32_t>(fractionDigits.size()) - (parts.exponentNegative ? -exponent : exponent);
        if (scale <= 0) {
            value = CDecimal(digits * CBigInteger::Pow10(static_cast<unsigned>(-scale)), CBigInteger(0), 1);
        } else {
            const CBigInteger unit = CBigInteger::Pow10(static_cast<unsigned>(scale));
            value = CDecimal(digits / unit, digits % unit, scale);
        }
    } else {
        // The divider has to come from the text length, since the big integer loses leading zeros:
        // 05 becomes 5, and only divider 2 tells .05 from .5.
        value = CDecimal(CBigInteger(integerDigits.c_str()), CBigInteger(fractionDigits.c_str()),
                         fractionDigits.empty() ? 1 : static_cast<std::int32_t>(fractionDigits.size()));
    }
    if (parts.negative) value.Negate();
    value.Rationalise();
    *this = std::move(value);
}

// Leaves the value unchanged and only shortens its form: fraction 500 with divider 3 becomes 5
// with divider 1.
void CDecimal::Rationalise() {
    // Drops trailing zeros of the fraction, keeping at least one fraction digit.
    const bool zero = m_fractionalPart.IsZero();
    const std::size_t textLength = std::max<std::size_t>(m_divider > 0 ? static_cast<std::size_t>(m_divider) : 0,
                                                         CBigInteger::Position(m_fractionalPart.m_digits));
    const std::size_t zeros = zero ? textLength : m_fractionalPart.TrailingDecimalZeros();
    const std::size_t strip = std::min(zeros, textLength - 1);
    if (strip == 0) return;
    // A zero fraction has no digits to drop; for it only the divider shrinks.
    if (!zero) m_fractionalPart.DropDecimalZeros(strip);
    m_divider -= static_cast<std::int32_t>(strip);
}

void CDecimal::ChangeFractionalDivider(std::int32_t k) {
    if (m_divider <= k) {
        m_fractionalPart *= CBigInteger::Pow10(static_cast<unsigned>(k - m_divider));
        m_divider = k;
        return;
    }
    const CBigInteger p = CBigInteger::Pow10(static_cast<unsigned>(m_divider - k));
    const CBigInteger r = m_fractionalPart % p;
    m_fractionalPart /= p;
    m_divider = k;
    const CBigInteger half = p / CBigInteger(2);
    const int u = r > half ? 1 : r < half.GetNegative() ? -1 : 0;  // a tie goes toward zero
    if (u == 0) return;
    // With no fraction digits left, the rounding unit belongs to the integer part: 2.7 becomes 3.
    if (k == 0) {
        m_integerPart += CBigInteger(u);
        m_fractionalPart = CBigInteger(0);
        return;
    }
    m_fractionalPart += CBigInteger(u);
    const CBigInteger unit = CBigInteger::Pow10(static_cast<unsigned>(k));
    // Rounding may fill the fraction to a whole unit, which must carry: 1.96 to one digit turns 9
    // into 10, so the result is 2 with fraction 0.
    if (m_fractionalPart.GetAbs() == unit) {
        m_fractionalPart = CBigInteger(0);
        m_integerPart += CBigInteger(u);
    }
    const CBigInteger zero;
    if (m_integerPart > zero && m_fractionalPart < zero) {
        m_fractionalPart += unit;
        m_integerPart -= CBigInteger(1);
    } else if (m_integerPart < zero && m_fractionalPart > zero) {
        m_fractionalPart -= unit;
        m_integerPart += CBigInteger(1);
    }
    // SignText looks at the integer part alone, so a zero there has to take over the sign of the
    // fraction.
    if (m_integerPart == zero) m_integerPart.m_sign = m_fractionalPart.m_sign;
}

// Callers strip trailing zeros first, so a value is rounded only when it has more significant
// fraction digits than the limit.
void CDecimal::LimitFractionDigits() {
    if (m_divider > m_maxDivider) ChangeFractionalDivider(m_maxDivider);
}

// Brings both numbers to the larger digit count, which only ever widens and so loses nothing. It
// modifies its arguments, which is why the operators pass copies.
std::int32_t CDecimal::Normalize(CDecimal& a, CDecimal& b) {
    const std::int32_t k = std::max(a.m_divider, b.m_divider);
    if (a.m_divider < k) a.ChangeFractionalDivider(k);
    if (b.m_divider < k) b.ChangeFractionalDivider(k);
    return k;
}

BvString CDecimal::SignText() const { return m_integerPart.m_sign == -1 ? BV_T("-") : BV_T(""); }

BvString CDecimal::ToString() const {
    if (m_fractionalPart == CBigInteger(0)) return m_integerPart.ToString();
    BvString fraction = MagnitudeText(m_fractionalPart);
    // Restores the leading zeros the big integer does not hold: fraction 5 with divider 2 prints
    // as 05.
    if (m_divider > 0 && fraction.size() < static_cast<std::size_t>(m_divider))
        fraction.insert(0, static_cast<std::size_t>(m_divider) - fraction.size(), BvChar('0'));
    return SignText() + MagnitudeText(m_integerPart) + BV_T(".") + fraction;
}

BvString CDecimal::ToString(int digits) const {
    if (digits < 0 || digits > kMaxPrintedDecimalPlaces)
        throw CBvInvalidParamException(FormatString(BV_T("Invalid number of decimal places [%d]"), digits));
    // Half a unit of the last digit kept, with this value's sign: rounds half away from zero.
    // Built directly rather than parsed, so that it is exact for any number of digits.
    CDecimal half(CBigInteger(0), CBigInteger(5), digits + 1);
    if (m_integerPart.m_sign == -1) half.Negate();
    // Addition is not subject to the precision limit, so the added half survives for any digit
    // count. 2.345 to two digits becomes 2.345 + 0.005 = 2.35; 2.5 to three digits becomes 2.5005,
    // cut to 2.500 below.
    const CDecimal sum = *this + half;
    BvString fraction = MagnitudeText(sum.m_fractionalPart);
    if (sum.m_divider > 0 && fraction.size() < static_cast<std::size_t>(sum.m_divider))
        fraction.insert(0, static_cast<std::size_t>(sum.m_divider) - fraction.size(), BvChar('0'));
    if (fraction.size() > static_cast<std::size_t>(digits)) fraction.resize(static_cast<std::size_t>(digits));
    return sum.SignText() + MagnitudeText(sum.m_integerPart) + BV_T(".") + fraction;
}

// Drops the fraction without rounding, so 2.9 gives 2 and -2.9 gives -2, unlike ToLong.
long long CDecimal::ToLongLong() const {
    if (m_integerPart > CBigInteger::MAX_LONGLONG || m_integerPart < CBigInteger::MIN_LONGLONG)
        throw CBvOverFlowException(FormatString(BV_T("The Decimal value if to large to fit into a LONGLONG")));
    return static_cast<long long>(m_integerPart);
}

// Rounds to nearest with ties toward zero: 2.5 gives 2, 2.51 gives 3. The range is checked after
// rounding, because the rounding itself can push a value over the limit.
int CDecimal::ToLong() const {
    CDecimal rounded(*this);
    rounded.ChangeFractionalDivider(0);
    if (rounded.m_integerPart > CBigInteger::MAX_LONG || rounded.m_integerPart < CBigInteger::MIN_LONG)
        throw CBvOverFlowException(FormatString(BV_T("The Decimal value if to large to fit into a LONG")));
    return static_cast<int>(rounded.m_integerPart);
}

double CDecimal::ToDouble() const {
    if (m_integerPart > CBigInteger::MAX_DOUBLE || m_integerPart < CBigInteger::MIN_DOUBLE)
        throw CBvOverFlowException(FormatString(BV_T("The Decimal value if to large to fit into a Double")));
    const BvString text = ToString();
    const std::string narrow(text.begin(), text.end());  // digits, sign and point only
    double value = 0;
    // from_chars ignores the locale, so the point is read as the decimal separator whatever the
    // program has set.
    std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
    return value;
}

CBigInteger CDecimal::ToBigInteger() const { return CBigInteger(*this); }

CDecimal CDecimal::GetNegative() const {
    CDecimal copy(*this);
    copy.Negate();
    return copy;
}

// Both parts change sign together; flipping only one would break the rule that their signs agree.
void CDecimal::Negate() {
    m_integerPart.Negate();
    m_fractionalPart.Negate();
}

CDecimal CDecimal::operator+(const CDecimal& other) const {
    CDecimal a(*this), b(other);
    const std::int32_t k = Normalize(a, b);
    const CBigInteger p = CBigInteger::Pow10(static_cast<unsigned>(k));
    const CBigInteger negP = p.GetNegative();
    const CBigInteger one(1), zero;
    // Integers and fractions are added separately, then the carry is settled: 1.7 + 2.6 gives 3
    // and 13, which becomes 4 and 3.
    CBigInteger f = a.m_fractionalPart + b.m_fractionalPart;
    CBigInteger i = a.m_integerPart + b.m_integerPart;
    // At most one unit carries, as each fraction is below one unit in magnitude.
    while (f >= p) {
        f -= p;
        i += one;
    }
    while (f <= negP) {
        f += p;
        i -= one;
    }
    // Operands of opposite sign can leave parts of opposite sign. 3 + (-0.5) gives 3 and -5, and
    // borrowing one unit turns that into 2 and 5, that is 2.5.
    if (i > zero && f < zero) {
        f += p;
        i -= one;
    } else if (i < zero && f > zero) {
        f -= p;
        i += one;
    }
    // 0.2 - 0.5 leaves 0 and -3; without this the result would print without its minus sign.
    if (i == zero) i.m_sign = f.m_sign;
    CDecimal result(std::move(i), std::move(f), k);
    result.Rationalise();
    return result;
}

CDecimal CDecimal::operator-(const CDecimal& other) const { return *this + other.GetNegative(); }

CDecimal CDecimal::operator*(const CDecimal& other) const {
    CDecimal a(*this), b(other);
    const std::int32_t k = Normalize(a, b);
    const CBigInteger pk = CBigInteger::Pow10(static_cast<unsigned>(k));
    const CBigInteger p2k = CBigInteger::Pow10(static_cast<unsigned>(2 * k));
    // The product of both numbers taken as integers scaled by 10^k, so its own scale is 10^2k. For
    // 1.5 * 2.5 the terms are 200 + 100 + 50 + 25 = 375, which splits at 100 into 3 and 75.
    const CBigInteger s = a.m_integerPart * b.m_integerPart * p2k + b.m_integerPart * a.m_fractionalPart * pk +
                          b.m_fractionalPart * a.m_integerPart * pk + b.m_fractionalPart * a.m_fractionalPart;
    CDecimal result(s / p2k, s % p2k, 2 * k);
    result.Rationalise();
    result.LimitFractionDigits();
    return result;
}

CDecimal CDecimal::operator/(const CDecimal& other) const {
    CDecimal a(*this), b(other);
    const std::int32_t k = Normalize(a, b);
    const CBigInteger p = CBigInteger::Pow10(static_cast<unsigned>(k));
    // Two digits more than the limit are computed, so that the final rounding has something to
    // decide on. At a limit of 30, 2 / 3 yields 32 sixes, and the last two, 66, round the
    // thirtieth digit up to 7.
    const std::int32_t digits = m_maxDivider + 2;
    const CBigInteger m = CBigInteger::Pow10(static_cast<unsigned>(digits));
    // Both operands become integers of the same scale 10^k, which cancels out; the factor m makes
    // the integer quotient carry the wanted fraction digits.
    const CBigInteger n = (a.m_integerPart * p + a.m_fractionalPart) * m;
    const CBigInteger d = b.m_integerPart * p + b.m_fractionalPart;
    const CBigInteger q = n / d;
    CDecimal result(q / m, q % m, digits);
    result.Rationalise();
    result.LimitFractionDigits();
    return result;
}

CDecimal& CDecimal::operator+=(const CDecimal& other) { return *this = *this + other; }
CDecimal& CDecimal::operator-=(const CDecimal& other) { return *this = *this - other; }
CDecimal& CDecimal::operator*=(const CDecimal& other) { return *this = *this * other; }
CDecimal& CDecimal::operator/=(const CDecimal& other) { return *this = *this / other; }

CDecimal& CDecimal::operator++() { return *this = *this + CDecimal(1); }
CDecimal& CDecimal::operator--() { return *this = *this - CDecimal(1); }

CDecimal CDecimal::operator++(int) {
    CDecimal before(*this);
    ++*this;
    return before;
}

CDecimal CDecimal::operator--(int) {
    CDecimal before(*this);
    --*this;
    return before;
}

// Aligning first makes the comparison one of values, independent of how many fraction digits each
// side stores.
bool CDecimal::operator==(const CDecimal& other) const {
    CDecimal a(*this), b(other);
    Normalize(a, b);
    return a.m_fractionalPart == b.m_fractionalPart && a.m_integerPart == b.m_integerPart;
}

bool CDecimal::operator!=(const CDecimal& other) const { return !(*this == other); }

bool CDecimal::operator<(const CDecimal& other) const {
    CDecimal a(*this), b(other);
    Normalize(a, b);
    // The fraction decides only between equal integer parts. As it carries the sign too, negative
    // numbers order correctly: for -1.5 and -1.2, -5 is below -2.
    if (a.m_integerPart != b.m_integerPart) return a.m_integerPart < b.m_integerPart;
    return a.m_fractionalPart < b.m_fractionalPart;
}

bool CDecimal::operator>(const CDecimal& other) const { return other < *this; }
bool CDecimal::operator<=(const CDecimal& other) const { return !(other < *this); }
bool CDecimal::operator>=(const CDecimal& other) const { return !(*this < other); }

int CDecimal::GetMaxDecimalPlaces() { return m_maxDivider; }

// Applies to later products and quotients of all values; existing values keep their digits. Zero
// is allowed and rounds results to whole numbers: 1.5 * 1.5 then gives 2.
void CDecimal::SetMaxDecimalPlaces(int places) {
    if (places < 0)
        throw CBvInvalidParamException(FormatString(BV_T("Invalid number of decimal places [%d]"), places));
    m_maxDivider = places;
}

}  // namespace BvXmlLib5
