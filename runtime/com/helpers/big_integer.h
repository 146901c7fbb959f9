// BigInteger: the value of the XML Schema type integer for the COM runtime, a signed
// integer of any size. Operations work on a copy and replace the value only when they
// succeed; failures are ComErrors with source "BvXmlComHelp5.BigInteger.1". An argument
// object must be one of this library's: null gives E_POINTER, any other implementation
// E_NOINTERFACE with the resolve text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/com/dispatch_impl.h"

namespace BvXmlComHelp5 {

class CDecimal;

class CBigInteger : public bv::com::DispatchImpl<CBigInteger> {
public:
    using ObjectPtr = bv::com::Ptr<bv::com::Object>;

    CBigInteger();
    ~CBigInteger() override;

    bv::com::Ptr<CDecimal> AsDecimal() const;
    std::string AsString() const;
    int32_t AsLong() const;
    double AsDouble() const;
    void Negate();
    void Add(const ObjectPtr& pBigInt);
    void Subtract(const ObjectPtr& pBigInt);
    void Multiply(const ObjectPtr& pBigInt);
    void Divide(const ObjectPtr& pBigInt);
    // 1 if this value is greater than the argument, 0 if equal, -1 otherwise.
    int32_t Compare(const ObjectPtr& pBigInt) const;
    void FromString(const std::string& str);
    void FromLong(int32_t l);
    void FromDouble(double d);
    void FromDecimal(const ObjectPtr& pDecimal);
    void FromBigInteger(const ObjectPtr& pBigInt);
    // -1 (True) if equal, 0 otherwise.
    int32_t Equals(const ObjectPtr& pBI) const;

    static const bv::com::DispatchTable<CBigInteger>& Table();

    struct Value;  // the value class, private to the library

private:
    friend class CDecimal;
    friend struct BigNumberAccess;
    std::unique_ptr<Value> value_;
};

}  // namespace BvXmlComHelp5
