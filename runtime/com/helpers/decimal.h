// Decimal: the value of the XML Schema type decimal for the COM runtime, an exact decimal
// fraction. Conventions as BigInteger's (source "BvXmlComHelp5.Decimal.1"). Accuracy, the
// most fractional digits that arithmetic keeps, is one process-wide number shared by all
// Decimals of this library (initially 30) and by no other copy of the value classes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/com/dispatch_impl.h"

namespace BvXmlComHelp5 {

class CBigInteger;

class CDecimal : public bv::com::DispatchImpl<CDecimal> {
public:
    using ObjectPtr = bv::com::Ptr<bv::com::Object>;

    CDecimal();
    ~CDecimal() override;

    bv::com::Ptr<CBigInteger> AsBigInteger() const;
    // Empty override: the decimal text. Otherwise its leading digits (as atoi reads them,
    // none giving 0) are the exact number of fractional digits written.
    std::string AsString(const std::string& formatOverride = {}) const;
    int32_t AsLong() const;
    double AsDouble() const;
    void Negate();
    void Add(const ObjectPtr& pDecimal);
    void Subtract(const ObjectPtr& pDecimal);
    void Multiply(const ObjectPtr& pDecimal);
    void Divide(const ObjectPtr& pDecimal);
    // Any number is kept and read back; a negative one keeps no fractional digits.
    int32_t Accuracy() const;
    void SetAccuracy(int32_t accuracy);
    int32_t Compare(const ObjectPtr& pDecimal) const;
    void FromString(const std::string& str);
    void FromLong(int32_t l);
    void FromDouble(double d);
    void FromDecimal(const ObjectPtr& pDecimal);
    void FromBigInteger(const ObjectPtr& pBigInt);
    int32_t Equals(const ObjectPtr& pDec) const;

    static const bv::com::DispatchTable<CDecimal>& Table();

    struct Value;  // the value class, private to the library

private:
    friend class CBigInteger;
    friend struct BigNumberAccess;
    std::unique_ptr<Value> value_;
};

}  // namespace BvXmlComHelp5
