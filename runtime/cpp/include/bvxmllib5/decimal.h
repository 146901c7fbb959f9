// CDecimal: a signed decimal number of unlimited size, the value type of xs:decimal.
#ifndef BVXMLLIB5_DECIMAL_H
#define BVXMLLIB5_DECIMAL_H

#include <cstdint>

#include "bvxmllib5/big_integer.h"
#include "bvxmllib5/bv_char.h"
#include "bvxmllib5/bv_exception.h"

namespace BvXmlLib5 {

/// An integer part and a fraction part, each a CBigInteger with the sign of the value, and
/// the number of fraction digits. Addition, subtraction and multiplication are exact (a
/// product is then rounded to GetMaxDecimalPlaces() digits); division keeps that many
/// digits. Rounding to fewer digits goes to the nearest value, a tie of one half toward
/// zero, except ToString(digits), which rounds half away from zero.
class BVXML_API CDecimal {
public:
    /// Zero.
    CDecimal();
    CDecimal(int value);
    CDecimal(long value);
    CDecimal(long long value);
    CDecimal(unsigned int value);
    CDecimal(unsigned long value);
    CDecimal(unsigned long long value);
    CDecimal(const CBigInteger& value);
    /// The value printed with 13 fraction digits and read back; NaN and infinities throw.
    CDecimal(double value);
    /// Reads the lexical form: digits with an optional sign, point and fraction, and an
    /// optional exponent ("1.5e-2"); whitespace between the characters is skipped. Throws
    /// CBvInvalidValueException "The string representing a Decimal, contained an invalid
    /// char at position %d [%s]", or for an exponent above 9999 in magnitude.
    CDecimal(const BvChar* text);

    /// Text of the value: "-" for negative values, the point only with a fraction.
    BvString ToString() const;
    /// Text rounded half away from zero to `digits` fraction digits, always with the point;
    /// trailing zeros that the rounding removed are not written back (0.9995 gives "1.0"
    /// for 3). A negative count throws CBvInvalidParamException.
    BvString ToString(int digits) const;
    /// The value truncated toward zero; throws CBvOverFlowException outside 64 bits.
    long long ToLongLong() const;
    /// The value rounded; throws CBvOverFlowException outside 32 bits.
    int ToLong() const;
    /// The value as a double; throws CBvOverFlowException beyond +-1.7E+308.
    double ToDouble() const;
    /// The value rounded to an integer.
    CBigInteger ToBigInteger() const;

    CDecimal GetNegative() const;
    void Negate();

    CDecimal operator+(const CDecimal& other) const;
    CDecimal operator-(const CDecimal& other) const;
    CDecimal operator*(const CDecimal& other) const;
    /// Throws "ERROR: Overflow in operator/!" for a zero divisor.
    CDecimal operator/(const CDecimal& other) const;
    CDecimal& operator+=(const CDecimal& other);
    CDecimal& operator-=(const CDecimal& other);
    CDecimal& operator*=(const CDecimal& other);
    CDecimal& operator/=(const CDecimal& other);
    CDecimal& operator++();
    CDecimal& operator--();
    /// Adds one and returns the value from before.
    CDecimal operator++(int);
    /// Subtracts one and returns the value from before.
    CDecimal operator--(int);

    bool operator==(const CDecimal& other) const;
    bool operator!=(const CDecimal& other) const;
    bool operator<(const CDecimal& other) const;
    bool operator>(const CDecimal& other) const;
    bool operator<=(const CDecimal& other) const;
    bool operator>=(const CDecimal& other) const;

    /// Most fraction digits kept after parsing, multiplication and division (initially 30).
    /// Process-wide and unsynchronised: set it while no other thread uses decimals. A
    /// negative count throws CBvInvalidParamException.
    static int GetMaxDecimalPlaces();
    static void SetMaxDecimalPlaces(int places);

private:
    friend class CBigInteger;
    CDecimal(CBigInteger integerPart, CBigInteger fractionalPart, std::int32_t divider);

    void Parse(const BvChar* text);
    void Rationalise();
    void ChangeFractionalDivider(std::int32_t count);
    void LimitFractionDigits();
    static std::int32_t Normalize(CDecimal& a, CDecimal& b);
    BvString SignText() const;

    CBigInteger m_integerPart;
    CBigInteger m_fractionalPart;
    std::int32_t m_divider;

    static std::int32_t m_maxDivider;
};

}  // namespace BvXmlLib5

#endif
