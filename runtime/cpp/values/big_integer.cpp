/*
 * Implements signed integers of arbitrary length as a sign in m_sign and a magnitude in m_digits,
 * a vector of base-10^9 digits with the lowest first. The helper functions and the static methods
 * on DigitVector handle magnitudes alone, while the constructors, operators and conversions add
 * the sign and the range checks. Magnitudes are kept trimmed by Clean, because Compare decides by
 * length first. A zero may carry the sign -1, so comparison and printing go through IsZero or
 * OrderSign. Text with a point or an exponent takes a detour through CDecimal. Bad text,
 * non-finite doubles, zero divisors and out-of-range conversions throw CBvInvalidValueException.
 */
#include "bvxmllib5/big_integer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>

#include "bvxmllib5/bv_exception.h"
#include "bvxmllib5/decimal.h"
#include "bvxmllib5/whitespace_utils.h"
#include "runtime/cpp/base/functions.h"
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
//
// Digits are of base 10^9, least significant first: text converts nine characters at a
// time, products of two digits fit in 64 bits, and the long division is Knuth's
// algorithm D (The Art of Computer Programming, vol. 2, 4.3.1).

namespace {

// Held in 64 bits so that expressions such as rest * kBase do not wrap at 32 bits; sums kept in 32
// bits cast it back down.
constexpr std::uint64_t kBase = CBigInteger::kDigitBase;
constexpr std::uint32_t kPow10[10] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// Digits of the decimal text [begin, end), which holds only '0' to '9'.
void FromDecimalText(const BvChar* begin, const BvChar* end, CBigInteger::DigitVector& v) {
    // Cuts nine characters at a time from the right, so the short group ends up as the top digit:
    // "1234567890123" gives {567890123, 1234}. Leading zeros in the text can leave zero digits on
    // top, which is why callers run Clean afterwards. An empty range gives {0}.
    v.clear();
    v.reserve(static_cast<std::size_t>(end - begin) / 9 + 1);
    while (end > begin) {
        const BvChar* from = end - begin > 9 ? end - 9 : begin;
        std::uint32_t digit = 0;
        for (const BvChar* p = from; p < end; ++p) digit = digit * 10 + static_cast<std::uint32_t>(*p - '0');
        v.push_back(digit);
        end = from;
    }
    if (v.empty()) v.push_back(0);
}

// acc = a * b by the rows of a. The products are summed in 64 bits and the carries taken
// after every 18 rows, over the positions those rows reached: that keeps every sum below
// 2^64 (18 * (10^9 - 1)^2 plus a carry) and the inner loop free of divisions.
void MultiplyRows(const std::uint32_t* a, std::size_t na, const std::uint32_t* b, std::size_t nb,
                  std::vector<std::uint64_t>& acc) {
    // Eighteen full products come to about 1.8 * 10^19, just under 2^64 (about 1.845 * 10^19); a
    // nineteenth could wrap the sum.
    constexpr std::size_t kRowsPerCarry = 18;
    acc.assign(na + nb + 1, 0);
    // Brings positions from..to-1 below the base and adds what is left to acc[to]. That last
    // position may itself exceed the base until a later pass covers it.
    const auto normalise = [&acc](std::size_t from, std::size_t to) {
        std::uint64_t carry = 0;
        for (std::size_t k = from; k < to; ++k) {
            const std::uint64_t x = acc[k] + carry;
            carry = x / kBase;
            acc[k] = x - carry * kBase;
        }
        acc[to] += carry;
    };
    std::size_t first = 0;  // the first row since the last carries
    // Row i starts at position i, so positions below the next group's first row are final once
    // they have been normalised.
    for (std::size_t i = 0; i < na; ++i) {
        const std::uint64_t ai = a[i];
        if (ai != 0) {
            std::uint64_t* row = acc.data() + i;
            for (std::size_t j = 0; j < nb; ++j) row[j] += ai * b[j];
        }
        if (i + 1 - first == kRowsPerCarry) {
            normalise(first, i + nb);
            first = i + 1;
        }
    }
    // Needed even when na is a multiple of 18 and no row is pending, since the previous pass may
    // have left an oversized carry at its end position. The product fits in na + nb digits, so
    // nothing is carried out here.
    normalise(first, na + nb);
}

using Digits = CBigInteger::DigitVector;

// x[offset...] += y, x long enough to take the carry.
void AddAt(Digits& x, const Digits& y, std::size_t offset) {
    // Two digits and a carry reach at most 1999999999, which fits in 32 bits. The loop runs on
    // past y while a carry is pending, and x grows when needed, even for zero digits on top of y;
    // such zeros stay until the caller trims.
    std::uint32_t carry = 0;
    std::size_t i = 0;
    for (; i < y.size() || carry; ++i) {
        if (offset + i >= x.size()) x.push_back(0);
        std::uint32_t d = x[offset + i] + (i < y.size() ? y[i] : 0u) + carry;
        carry = d >= kBase ? 1 : 0;
        x[offset + i] = d - (carry ? static_cast<std::uint32_t>(kBase) : 0u);
    }
}

// x -= y for x not smaller than y.
void SubtractInPlace(Digits& x, const Digits& y) {
    // Digits of y beyond the end of x are not read. Since y is not larger than x, they can only be
    // zeros, which happens when y is an untrimmed product such as z0.
    std::uint32_t borrow = 0;
    for (std::size_t i = 0; i < x.size() && (i < y.size() || borrow); ++i) {
        const std::int64_t d = static_cast<std::int64_t>(x[i]) - (i < y.size() ? y[i] : 0u) - borrow;
        borrow = d < 0 ? 1 : 0;
        x[i] = static_cast<std::uint32_t>(d + (borrow ? static_cast<std::int64_t>(kBase) : 0));
    }
}

// Copies part of an operand as a number of its own. A low half can have zeros on top, and trimming
// them keeps the Karatsuba sums short.
Digits Slice(const std::uint32_t* p, std::size_t n) {
    Digits v(p, p + n);
    while (v.size() > 1 && v.back() == 0) v.pop_back();
    if (v.empty()) v.push_back(0);
    return v;
}

// Below this many digits the rows are cheaper than Karatsuba's three half products.
constexpr std::size_t kKaratsubaDigits = 48;

// r = a * b: Karatsuba's split for long operands, rows for short ones.
void MultiplyDigits(const std::uint32_t* a, std::size_t na, const std::uint32_t* b, std::size_t nb, Digits& r) {
    // From here on a is the longer operand, which the size tests and the split below rely on. The
    // output r is overwritten while a and b are still being read, so it must not share storage
    // with them.
    if (na < nb) {
        std::swap(a, b);
        std::swap(na, nb);
    }
    if (nb < kKaratsubaDigits) {
        std::vector<std::uint64_t> acc;
        // The shorter operand supplies the rows, giving fewer rows and a longer inner loop. After
        // MultiplyRows the sums are below the base, so narrowing them to 32 bits loses nothing.
        MultiplyRows(b, nb, a, na, acc);
        r.assign(acc.begin(), acc.end());
        return;
    }
    const std::size_t m = na / 2;
    r.assign(na + nb + 1, 0);
    Digits part;
    // The balanced split below reads b + m, so it needs nb > m; this branch takes the operands for
    // which b has no high half.
    if (nb <= m) {
        // Unbalanced: the longer operand in two halves against the whole shorter one.
        MultiplyDigits(a, m, b, nb, part);
        AddAt(r, part, 0);
        MultiplyDigits(a + m, na - m, b, nb, part);
        AddAt(r, part, m);
        return;
    }
    // With a = a1 * B^m + a0 and b likewise, z0 = a0 * b0, z2 = a1 * b1 and the middle term is (a0
    // + a1) * (b0 + b1) - z0 - z2, saving one of four products. In base 10 with m = 1, 12 * 34
    // gives z0 = 8, z2 = 3 and z1 = 3 * 7 - 8 - 3 = 10, so 300 + 100 + 8 = 408.
    Digits z0, z2, z1;
    MultiplyDigits(a, m, b, m, z0);
    MultiplyDigits(a + m, na - m, b + m, nb - m, z2);
    Digits sa = Slice(a, m), sb = Slice(b, m);
    AddAt(sa, Slice(a + m, na - m), 0);
    AddAt(sb, Slice(b + m, nb - m), 0);
    MultiplyDigits(sa.data(), sa.size(), sb.data(), sb.size(), z1);
    SubtractInPlace(z1, z0);
    SubtractInPlace(z1, z2);
    AddAt(r, z0, 0);
    AddAt(r, z1, m);
    AddAt(r, z2, 2 * m);
}

}  // namespace

void CBigInteger::Build(std::uint32_t n, DigitVector& v) { BuildDWORDLONG(n, v); }

void CBigInteger::BuildDWORDLONG(std::uint64_t n, DigitVector& v) {
    v.clear();
    // The body runs once even for 0, which yields {0} rather than an empty vector. 4294967296
    // becomes {294967296, 4}.
    do {
        v.push_back(static_cast<std::uint32_t>(n % kBase));
        n /= kBase;
    } while (n > 0);
}

// Takes the run of digits at the end of the text and ignores whatever precedes it, including a
// sign: "-12" gives 12 and "a7b35" gives 35. Text that does not end in a digit gives zero. Unlike
// Parse, it reports no error.
void CBigInteger::Build(const BvChar* text, DigitVector& v) {
    const BvChar* end = text + TextLength(text);
    const BvChar* begin = end;
    while (begin > text && begin[-1] >= '0' && begin[-1] <= '9') --begin;
    FromDecimalText(begin, end, v);
    Clean(v);
}

void CBigInteger::BuildDouble(double x, DigitVector& v) {
    // Rounded to nearest with a tie going down; an integral double is its 53-bit mantissa
    // times a power of two, which is built exactly.
    const double r = std::ceil(x - 0.5);
    // For a positive r, frexp yields a fraction in [0.5, 1) with r = fraction * 2^exponent.
    int exponent = 0;
    const double fraction = std::frexp(r, &exponent);
    // Inputs up to 0.5 round to zero and leave here, before the mantissa is computed.
    if (r <= 0) {
        v.assign(1, 0);
        return;
    }
    // Keeps at most 53 bits in the mantissa and leaves the rest as a shift. For 2^60 the exponent
    // is 61, so the shift is 8, the mantissa is 2^52, and the loop multiplies by 2^8.
    const int shift = exponent > 53 ? exponent - 53 : 0;
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, exponent - shift));
    BuildDWORDLONG(mantissa, v);
    // 2^29 = 536870912 is the largest power of two below the base, so a long shift is applied in
    // factors of at most that size.
    for (int left = shift; left > 0; left -= 29) {
        DigitVector product;
        Multiply(v, std::uint32_t{1} << (left < 29 ? left : 29), product);
        v.swap(product);
    }
}

// Establishes the form the other methods expect: at least one digit, and no zero on top unless the
// value is zero itself.
void CBigInteger::Clean(DigitVector& v) {
    while (v.size() > 1 && v.back() == 0) v.pop_back();
    if (v.empty()) v.push_back(0);
}

// Both sides must be trimmed, because a longer vector counts as larger without a look at its
// digits; {5, 0} would compare above {7}.
int CBigInteger::Compare(const DigitVector& a, const DigitVector& b) {
    if (a.size() != b.size()) return a.size() > b.size() ? 1 : -1;
    for (std::size_t i = a.size(); i > 0; --i)
        if (a[i - 1] != b[i - 1]) return a[i - 1] > b[i - 1] ? 1 : -1;
    return 0;
}

// The sum is built in a local vector and swapped in at the end, so r may be the same object as a
// or b. Subtract, both Multiply overloads and Divide work in the same way.
void CBigInteger::Add(const DigitVector& a, const DigitVector& b, DigitVector& r) {
    const DigitVector& longer = a.size() >= b.size() ? a : b;
    const DigitVector& shorter = a.size() >= b.size() ? b : a;
    DigitVector sum(longer.size());
    std::uint32_t carry = 0;
    for (std::size_t i = 0; i < longer.size(); ++i) {
        std::uint32_t d = longer[i] + (i < shorter.size() ? shorter[i] : 0u) + carry;
        carry = d >= kBase ? 1 : 0;
        sum[i] = d - (carry ? static_cast<std::uint32_t>(kBase) : 0u);
    }
    if (carry) sum.push_back(1);
    r.swap(sum);
}

// Requires a >= b; Sum compares the magnitudes first and swaps the operands when necessary. A
// larger b would leave a borrow that nothing takes up.
void CBigInteger::Subtract(const DigitVector& a, const DigitVector& b, DigitVector& r) {
    DigitVector diff(a);
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < diff.size(); ++i) {
        std::int64_t d = static_cast<std::int64_t>(diff[i]) - borrow - (i < b.size() ? b[i] : 0);
        borrow = d < 0 ? 1 : 0;
        diff[i] = static_cast<std::uint32_t>(d + (borrow ? static_cast<std::int64_t>(kBase) : 0));
        // Once b is used up and no borrow is pending, the remaining digits are already right,
        // because diff started as a copy of a.
        if (borrow == 0 && i >= b.size()) break;
    }
    Clean(diff);
    r.swap(diff);
}

void CBigInteger::Multiply(const DigitVector& a, std::uint32_t digit, DigitVector& r) {
    DigitVector product;
    product.reserve(a.size() + 1);
    std::uint64_t carry = 0;
    for (std::uint32_t d : a) {
        const std::uint64_t t = static_cast<std::uint64_t>(d) * digit + carry;
        product.push_back(static_cast<std::uint32_t>(t % kBase));
        carry = t / kBase;
    }
    // A loop rather than a single push, since digit may be any 32-bit value and the final carry
    // can then exceed the base.
    while (carry > 0) {
        product.push_back(static_cast<std::uint32_t>(carry % kBase));
        carry /= kBase;
    }
    Clean(product);
    r.swap(product);
}

// Multiplies by 10^n in two steps: the part of n below a whole digit by a real multiplication, the
// rest by inserting zero digits at the bottom. For n = 11 that is a factor of 100 and one inserted
// digit. Zero returns early, as inserted digits would leave it untrimmed.
void CBigInteger::ShiftLeft(DigitVector& v, std::size_t n) {
    if (v.size() == 1 && v[0] == 0) return;
    if (n % kDecimalsPerDigit != 0) {
        DigitVector product;
        Multiply(v, kPow10[n % kDecimalsPerDigit], product);
        v.swap(product);
    }
    v.insert(v.begin(), n / kDecimalsPerDigit, 0);
}

void CBigInteger::Multiply(const DigitVector& a, const DigitVector& b, DigitVector& r) {
    if ((a.size() == 1 && a[0] == 0) || (b.size() == 1 && b[0] == 0)) {
        r.assign(1, 0);
        return;
    }
    DigitVector product;
    MultiplyDigits(a.data(), a.size(), b.data(), b.size(), product);
    Clean(product);
    r.swap(product);
}

// Counts the decimal places of the magnitude: {567890123, 1234} has 9 + 4 = 13. Zero counts as one
// place, and the vector must be trimmed for the top digit to be meaningful.
std::size_t CBigInteger::Position(const DigitVector& v) {
    if (v.empty()) return 1;
    std::size_t top = 1;
    while (top < kDecimalsPerDigit && v.back() >= kPow10[top]) ++top;
    return (v.size() - 1) * kDecimalsPerDigit + top;
}

// For n = 11 this gives {0, 100}, that is 100 * 10^9.
void CBigInteger::Pow10(unsigned int n, DigitVector& v) {
    v.assign(n / kDecimalsPerDigit + 1, 0);
    v.back() = kPow10[n % kDecimalsPerDigit];
}

// Gives the quotient and remainder of two trimmed magnitudes. The divisor must not be zero;
// DivideChecked rejects that before calling.
void CBigInteger::Divide(const DigitVector& a, const DigitVector& b, DigitVector& q, DigitVector& r) {
    if (Compare(a, b) < 0) {
        // The dividend is copied before q is written, because q may be the same object as a.
        DigitVector remainder(a);
        q.assign(1, 0);
        r.swap(remainder);
        return;
    }
    const std::size_t n = b.size();
    if (n == 1) {
        // One-digit divisor: a single pass from the top.
        const std::uint64_t d = b[0];
        DigitVector quotient(a.size());
        std::uint64_t rest = 0;
        for (std::size_t i = a.size(); i > 0; --i) {
            // rest is below d, so cur is below d * 10^9 and the quotient digit fits below the
            // base.
            const std::uint64_t cur = rest * kBase + a[i - 1];
            quotient[i - 1] = static_cast<std::uint32_t>(cur / d);
            rest = cur % d;
        }
        Clean(quotient);
        q.swap(quotient);
        r.assign(1, static_cast<std::uint32_t>(rest));
        return;
    }
    // D1: scale both so that the divisor's top digit is at least half the base, which
    // makes each estimated quotient digit at most two too large.
    const auto scale = static_cast<std::uint32_t>(kBase / (static_cast<std::uint64_t>(b.back()) + 1));
    DigitVector u, v;
    Multiply(a, scale, u);
    Multiply(b, scale, v);
    // The extra top digit gives the first round, with k = m, a u[k + n] to read even if scaling
    // produced no carry.
    u.resize(a.size() + 1, 0);
    v.resize(n, 0);
    const std::size_t m = a.size() - n;
    DigitVector quotient(m + 1, 0);
    const std::uint64_t vTop = v[n - 1], vNext = v[n - 2];
    // j runs one above the digit position so that the unsigned counter can stop at zero; the
    // quotient is produced from its highest digit down.
    for (std::size_t j = m + 1; j > 0; --j) {
        const std::size_t k = j - 1;
        // D3: estimate from the top two digits, corrected by the next one.
        const std::uint64_t top = static_cast<std::uint64_t>(u[k + n]) * kBase + u[k + n - 1];
        std::uint64_t qhat = top / vTop;
        std::uint64_t rhat = top % vTop;
        // In base 10, dividing 412 by 59 starts with 41 / 5, so qhat = 8 and rhat = 1. As 72 > 12
        // it drops to 7 with rhat = 6, and as 63 > 62 to 6 with rhat = 11, where the loop stops; 6
        // is the right digit. Leaving once rhat reaches the base also keeps rhat * kBase within 64
        // bits, and the condition could not hold there anyway.
        while (qhat >= kBase || qhat * vNext > rhat * kBase + u[k + n - 2]) {
            --qhat;
            rhat += vTop;
            if (rhat >= kBase) break;
        }
        // D4: multiply and subtract. Each product is split into its two digits apart from
        // the others; the only chain from one position to the next is a borrow of 0 to 2
        // units, which comparisons find (the difference lies above -2 * 10^9).
        constexpr auto kUnit = static_cast<std::int64_t>(kBase);
        std::int64_t borrow = 0;
        std::int64_t high = 0;  // the high digit of the previous product
        std::uint32_t* window = u.data() + k;
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint64_t p = qhat * v[i];
            const auto nextHigh = static_cast<std::int64_t>(p / kBase);
            const std::int64_t low = static_cast<std::int64_t>(p) - nextHigh * kUnit;
            const std::int64_t d = static_cast<std::int64_t>(window[i]) - low - high - borrow;
            // In base 10 a difference of -17 needs two units borrowed and leaves the digit 3,
            // while -10 needs one and leaves 0, hence the strict comparison with -kUnit.
            borrow = static_cast<std::int64_t>(d < 0) + static_cast<std::int64_t>(d < -kUnit);
            window[i] = static_cast<std::uint32_t>(d + borrow * kUnit);
            high = nextHigh;
        }
        std::int64_t t = static_cast<std::int64_t>(u[k + n]) - high - borrow;
        if (t < 0) {
            // D6: the estimate was one too large; add the divisor back.
            u[k + n] = static_cast<std::uint32_t>(t + static_cast<std::int64_t>(kBase));
            --qhat;
            std::uint32_t c = 0;
            for (std::size_t i = 0; i < n; ++i) {
                std::uint32_t s = u[k + i] + v[i] + c;
                c = s >= kBase ? 1 : 0;
                u[k + i] = s - (c ? static_cast<std::uint32_t>(kBase) : 0u);
            }
            // Adding the divisor back carries out of the window. That carry cancels the borrow
            // taken above, so 999999999 + 1 wraps to 0 through the modulo.
            u[k + n] = static_cast<std::uint32_t>((u[k + n] + c) % kBase);
        } else {
            u[k + n] = static_cast<std::uint32_t>(t);
        }
        quotient[k] = static_cast<std::uint32_t>(qhat);
    }
    // D8: the remainder is the low digits of u divided by the scale.
    u.resize(n);
    // The remainder is smaller than the divisor, so n digits hold it. Both operands were
    // multiplied by the scale, so this division leaves no rest.
    std::uint64_t rest = 0;
    for (std::size_t i = n; i > 0; --i) {
        const std::uint64_t cur = rest * kBase + u[i - 1];
        u[i - 1] = static_cast<std::uint32_t>(cur / scale);
        rest = cur % scale;
    }
    Clean(u);
    Clean(quotient);
    q.swap(quotient);
    r.swap(u);
}

// Whole zero digits count nine places each, then the lowest nonzero digit is examined: {0, 1200}
// gives 9 + 2 = 11. The value zero gives 0, since the d != 0 test ends the loop at once.
std::size_t CBigInteger::TrailingDecimalZeros() const {
    std::size_t i = 0;
    while (i + 1 < m_digits.size() && m_digits[i] == 0) ++i;
    std::size_t zeros = i * kDecimalsPerDigit;
    for (std::uint32_t d = m_digits[i]; d != 0 && d % 10 == 0; d /= 10) ++zeros;
    return zeros;
}

// Divides the magnitude by 10^n in place, the reverse of ShiftLeft. It does not check that the
// dropped places are zeros; for n up to TrailingDecimalZeros() the division is exact. {0, 1200}
// with n = 11 loses its low digit, and 1200 / 100 leaves 12.
void CBigInteger::DropDecimalZeros(std::size_t n) {
    // Capped so that at least one digit remains in the vector.
    const std::size_t whole = std::min(n / kDecimalsPerDigit, m_digits.size() - 1);
    m_digits.erase(m_digits.begin(), m_digits.begin() + static_cast<std::ptrdiff_t>(whole));
    const std::uint32_t divisor = kPow10[n - whole * kDecimalsPerDigit < kDecimalsPerDigit ? n - whole * kDecimalsPerDigit : 0];
    if (divisor > 1) {
        std::uint64_t rest = 0;
        for (std::size_t i = m_digits.size(); i > 0; --i) {
            const std::uint64_t cur = rest * kBase + m_digits[i - 1];
            m_digits[i - 1] = static_cast<std::uint32_t>(cur / divisor);
            rest = cur % divisor;
        }
    }
    Clean(m_digits);
}

// ---------------------------------------------------------------- values

CBigInteger::CBigInteger() : m_sign(1), m_digits{0} {}

CBigInteger::CBigInteger(int value) : m_sign(value < 0 ? -1 : 1) {
    // The magnitude taken as unsigned, so that the smallest value is exact.
    Build(value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value), m_digits);
}

// long is 32 or 64 bits wide depending on the platform, and long long covers both.
CBigInteger::CBigInteger(long value) : CBigInteger(static_cast<long long>(value)) {}

CBigInteger::CBigInteger(long long value) : m_sign(value < 0 ? -1 : 1) {
    BuildDWORDLONG(value < 0 ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value), m_digits);
}

CBigInteger::CBigInteger(unsigned int value) : m_sign(1) { Build(value, m_digits); }

CBigInteger::CBigInteger(unsigned long value) : CBigInteger(static_cast<unsigned long long>(value)) {}

CBigInteger::CBigInteger(unsigned long long value) : m_sign(1) { BuildDWORDLONG(value, m_digits); }

// The magnitude is rounded apart from the sign, so ties go toward zero: -2.5 becomes -2. A value
// such as -0.3 becomes a zero with the sign -1, which the comparisons and ToString treat as plain
// zero.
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

// Stores the digits as given, without trimming, so the caller must pass a vector already in
// Clean's form.
CBigInteger::CBigInteger(std::int32_t sign, DigitVector digits) : m_sign(sign), m_digits(std::move(digits)) {}

// A null pointer or blank text sets the value to zero, and malformed text throws with the position
// of the fault. The new value is complete before it is stored, so the old one survives an
// exception.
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
    // Forms such as "1e3" or "2.0" need the decimal scaling, so they go through CDecimal and the
    // constructor that takes one.
    if (parts.point || parts.exponent) {
        // Read as a decimal and rounded; the text is known to be well formed.
        *this = CBigInteger(CDecimal(text));
        return;
    }
    DigitVector digits;
    FromDecimalText(text + parts.integerBegin, text + parts.integerEnd, digits);
    Clean(digits);
    m_sign = parts.negative ? -1 : 1;
    m_digits.swap(digits);
}

BvString CBigInteger::ToString() const {
    // Handled first so that a zero with the sign -1 does not print as "-0".
    if (IsZero()) return BV_T("0");
    BvString text;
    text.reserve(m_digits.size() * kDecimalsPerDigit + 1);
    if (m_sign == -1) text.push_back('-');
    char buffer[16];
    for (std::size_t i = m_digits.size(); i > 0; --i) {
        // Every digit but the top one is written with its leading zeros.
        std::uint32_t d = m_digits[i - 1];
        int length = 0;
        do {
            buffer[length++] = static_cast<char>('0' + d % 10);
            d /= 10;
        } while (d != 0);
        // Inner zeros carry value: {5, 12} is 12000000005 and would print as "125" without the
        // padding. The buffer holds the characters in reverse, so the padding is appended here and
        // comes out in front.
        if (i != m_digits.size())
            while (length < static_cast<int>(kDecimalsPerDigit)) buffer[length++] = '0';
        while (length > 0) text.push_back(static_cast<BvChar>(buffer[--length]));
    }
    return text;
}

// An empty vector counts as zero too, as a moved-from object may have one.
bool CBigInteger::IsZero() const { return m_digits.empty() || (m_digits.size() == 1 && m_digits[0] == 0); }

// Treats a zero as positive whatever its stored sign, so that operator< does not place a negative
// zero below a positive one.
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
    // Settled before Compare, which would see a difference in length between an empty vector and
    // {0}.
    if (IsZero() && other.IsZero()) return false;
    const int c = Compare(m_digits, other.m_digits);
    // Among negative numbers the larger magnitude is the smaller value.
    return a > 0 ? c < 0 : c > 0;
}

bool CBigInteger::operator>(const CBigInteger& other) const { return other < *this; }

bool CBigInteger::operator<=(const CBigInteger& other) const { return !(other < *this); }

bool CBigInteger::operator>=(const CBigInteger& other) const { return !(*this < other); }

// Adds a to b with b's sign replaced by bSign, which lets subtraction reuse it without copying b.
// For 5 - 8 the signs are 1 and -1, the magnitudes compare as smaller, and 8 - 5 = 3 takes bSign,
// giving -3.
CBigInteger CBigInteger::Sum(const CBigInteger& a, const CBigInteger& b, std::int32_t bSign) {
    CBigInteger result;
    if (a.m_sign == bSign) {
        Add(a.m_digits, b.m_digits, result.m_digits);
        result.m_sign = a.m_sign;
        return result;
    }
    const int c = Compare(a.m_digits, b.m_digits);
    // Equal magnitudes of opposite sign return a fresh zero with the sign 1.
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

// Division truncates toward zero and the remainder takes the dividend's sign: -7 / 2 gives -3 and
// -7 % 2 gives -1, so a = b * quotient + remainder holds. Either output may be null when it is not
// wanted.
void CBigInteger::DivideChecked(const CBigInteger& a, const CBigInteger& b, CBigInteger* quotient,
                                CBigInteger* remainder, const BvChar* message) {
    // Tested before the zero dividend, so 0 / 0 throws as well. The message is passed as an
    // argument to "%s" because some messages contain a percent sign themselves.
    if (b.IsZero()) throw CBvInvalidValueException(FormatString(BV_T("%s"), message));
    if (a.IsZero()) {
        if (quotient) *quotient = CBigInteger();
        if (remainder) *remainder = CBigInteger();
        return;
    }
    DigitVector q, r;
    Divide(a.m_digits, b.m_digits, q, r);
    // The sign of a is read again for the remainder after the quotient is stored, so quotient must
    // not point to a; the operators pass a local object.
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
    // The range test above makes the narrowing from long long lossless.
    return static_cast<int>(static_cast<long long>(*this));
}

CBigInteger::operator long long() const {
    // These bounds are static objects built when the library loads, so a conversion made during
    // static construction has to come after them.
    if (*this < MIN_LONGLONG || *this > MAX_LONGLONG)
        throw CBvInvalidValueException(FormatString(BV_T("ERROR: Domain in operator int()!")));
    // Negative values are accumulated by subtraction, so that the smallest one is exact.
    long long value = 0;
    for (std::size_t i = m_digits.size(); i > 0; --i) {
        const long long d = m_digits[i - 1];
        value = m_sign == -1 ? value * static_cast<long long>(kDigitBase) - d : value * static_cast<long long>(kDigitBase) + d;
    }
    return value;
}

// Returns the root rounded down, by Newton's iteration in integers. Zero is answered early, which
// leaves x at 1 or more and the division by x valid.
CBigInteger CBigInteger::SquareRoot() const {
    if (*this < CBigInteger())
        throw CBvInvalidValueException(FormatString(BV_T("ERROR: Negative Number in function SquareRoot()!")));
    if (IsZero()) return CBigInteger();
    const CBigInteger two(2), hundred(100), ten(10);
    // The start value gains a factor of 10 for each factor of 100 in the number, which puts it
    // above the root. The loop below depends on that, as it stops when x no longer falls.
    CBigInteger a = GetAbs(), x(10);
    while ((a /= hundred) > CBigInteger()) x *= ten;
    CBigInteger y;
    const CBigInteger value = GetAbs();
    // For 50 the start is 10, then (10 + 5) / 2 = 7, then (7 + 7) / 2 = 7; x has stopped falling,
    // so y = 7 is the result.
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
// A round bound slightly inside the range of a double, whose largest finite value is about
// 1.7977E+308.
const CBigInteger CBigInteger::MAX_DOUBLE(CDecimal(BV_T("1.7E+308")));
const CBigInteger CBigInteger::MIN_DOUBLE(CDecimal(BV_T("-1.7E+308")));

}  // namespace BvXmlLib5
