// CBigInteger: a signed integer of unlimited size, the value type of xs:integer.
#ifndef BVXMLLIB5_BIG_INTEGER_H
#define BVXMLLIB5_BIG_INTEGER_H

#include <cstdint>
#include <vector>

#include "bvxmllib5/bv_char.h"
#include "bvxmllib5/bv_exception.h"

namespace BvXmlLib5 {

class CDecimal;

/// Stored as a sign and digits of base 10^9 (nine decimal digits each, so that text
/// converts in linear time); a plain copyable value. Every zero compares equal to every
/// other zero and prints as "0". Failures throw CBvInvalidValueException.
class BVXML_API CBigInteger {
public:
    /// Digits of base 10^9 (0 to 999,999,999), least significant first; no zero digits at
    /// the top except in the zero value, which is one zero digit.
    using DigitVector = std::vector<std::uint32_t>;
    static constexpr std::uint32_t kDigitBase = 1000000000;
    static constexpr unsigned kDecimalsPerDigit = 9;

    static const CBigInteger MAX_LONG;      // 2147483647
    static const CBigInteger MIN_LONG;      // -2147483648
    static const CBigInteger MAX_LONGLONG;  // 9223372036854775807
    static const CBigInteger MIN_LONGLONG;  // -9223372036854775808
    static const CBigInteger MAX_DOUBLE;    // 1.7E+308 as an integer
    static const CBigInteger MIN_DOUBLE;    // -1.7E+308 as an integer

    /// Zero.
    CBigInteger();
    CBigInteger(int value);
    CBigInteger(long value);
    CBigInteger(long long value);
    CBigInteger(unsigned int value);
    CBigInteger(unsigned long value);
    CBigInteger(unsigned long long value);
    /// The value rounded to the nearest integer, a tie of one half going down (2.5 gives 2).
    /// A NaN or infinite value throws.
    CBigInteger(double value);
    /// The decimal rounded to the nearest integer, a tie of one half toward zero.
    explicit CBigInteger(const CDecimal& value);
    /// Parse of the text.
    CBigInteger(const BvChar* text);

    /// Replaces the value by that of `text`: optional whitespace around, one optional sign
    /// at the start and digits; a text with a point or an exponent is read as a decimal and
    /// rounded (1.5 gives 1, 1e3 1000); empty or blank text gives 0. Other texts throw and
    /// leave the value as it was.
    void Parse(const BvChar* text);
    /// Decimal text, "-" before negative values.
    BvString ToString() const;

    CBigInteger GetAbs() const;
    void Abs();
    CBigInteger GetNegative() const;
    void Negate();
    /// The negated value (the operand is not changed).
    CBigInteger operator-() const;

    bool operator==(const CBigInteger& other) const;
    bool operator!=(const CBigInteger& other) const;
    bool operator<(const CBigInteger& other) const;
    bool operator>(const CBigInteger& other) const;
    bool operator<=(const CBigInteger& other) const;
    bool operator>=(const CBigInteger& other) const;

    CBigInteger operator+(const CBigInteger& other) const;
    CBigInteger operator-(const CBigInteger& other) const;
    CBigInteger operator*(const CBigInteger& other) const;
    /// Quotient truncated toward zero; a zero divisor throws.
    CBigInteger operator/(const CBigInteger& other) const;
    /// Remainder with the dividend's sign; a zero divisor throws.
    CBigInteger operator%(const CBigInteger& other) const;
    CBigInteger& operator+=(const CBigInteger& other);
    CBigInteger& operator-=(const CBigInteger& other);
    CBigInteger& operator*=(const CBigInteger& other);
    CBigInteger& operator/=(const CBigInteger& other);
    CBigInteger& operator%=(const CBigInteger& other);

    /// The value, or a throw "ERROR: Domain in operator int()!" outside the 32-bit range.
    explicit operator int() const;
    /// The value, or a throw "ERROR: Domain in operator int()!" outside the 64-bit range.
    explicit operator long long() const;

    /// The integer square root rounded down; a negative value throws.
    CBigInteger SquareRoot() const;
    /// 10 to the power n.
    static CBigInteger Pow10(unsigned int n);

protected:
    CBigInteger(std::int32_t sign, DigitVector digits);

    static void Build(std::uint32_t n, DigitVector& v);
    static void BuildDWORDLONG(std::uint64_t n, DigitVector& v);
    /// The run of digits at the end of `text`.
    static void Build(const BvChar* text, DigitVector& v);
    static void BuildDouble(double x, DigitVector& v);
    static void Clean(DigitVector& v);
    static int Compare(const DigitVector& a, const DigitVector& b);
    static void Add(const DigitVector& a, const DigitVector& b, DigitVector& r);
    /// r = a - b for a not smaller than b.
    static void Subtract(const DigitVector& a, const DigitVector& b, DigitVector& r);
    static void Multiply(const DigitVector& a, std::uint32_t digit, DigitVector& r);
    /// Multiplies by 10 to the power n.
    static void ShiftLeft(DigitVector& v, std::size_t n);
    static void Multiply(const DigitVector& a, const DigitVector& b, DigitVector& r);
    /// The number of decimal digits of the magnitude (1 for zero).
    static std::size_t Position(const DigitVector& v);
    static void Pow10(unsigned int n, DigitVector& v);
    static void Divide(const DigitVector& a, const DigitVector& b, DigitVector& q, DigitVector& r);

private:
    friend class CDecimal;
    bool IsZero() const;
    // The decimal zeros at the low end of a non-zero magnitude, and their removal (an exact
    // division by 10 to the power n), for the decimal's trailing fraction zeros.
    std::size_t TrailingDecimalZeros() const;
    void DropDecimalZeros(std::size_t n);
    // The sign that orders the value: every zero counts as positive.
    std::int32_t OrderSign() const;
    static CBigInteger Sum(const CBigInteger& a, const CBigInteger& b, std::int32_t bSign);
    static void DivideChecked(const CBigInteger& a, const CBigInteger& b, CBigInteger* quotient,
                              CBigInteger* remainder, const BvChar* message);

    std::int32_t m_sign;
    DigitVector m_digits;
};

}  // namespace BvXmlLib5

#endif
