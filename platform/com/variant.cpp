// Variant: constructors, accessors and identity-style equality.
#include "platform/com/variant.h"

#include "platform/com/com_error.h"

namespace bv::com {

Variant::Variant(bool b) noexcept : vt_(VT_BOOL) { n_.i = b ? VARIANT_TRUE : VARIANT_FALSE; }
Variant::Variant(int8_t v) noexcept : vt_(VT_I1) { n_.i = v; }
Variant::Variant(int16_t v) noexcept : vt_(VT_I2) { n_.i = v; }
Variant::Variant(int32_t v) noexcept : vt_(VT_I4) { n_.i = v; }
Variant::Variant(int64_t v) noexcept : vt_(VT_I8) { n_.i = v; }
Variant::Variant(uint8_t v) noexcept : vt_(VT_UI1) { n_.i = v; }
Variant::Variant(uint16_t v) noexcept : vt_(VT_UI2) { n_.i = v; }
Variant::Variant(uint32_t v) noexcept : vt_(VT_UI4) { n_.i = v; }
Variant::Variant(uint64_t v) noexcept : vt_(VT_UI8) { n_.u = v; }
Variant::Variant(float v) noexcept : vt_(VT_R4) { n_.d = v; }
Variant::Variant(double v) noexcept : vt_(VT_R8) { n_.d = v; }
Variant::Variant(Currency v) noexcept : vt_(VT_CY) { n_.i = v.scaled; }
Variant::Variant(Date v) noexcept : vt_(VT_DATE) { n_.d = v.value; }
Variant::Variant(std::string s) : vt_(VT_BSTR), str_(std::move(s)) {}
Variant::Variant(std::string_view s) : vt_(VT_BSTR), str_(s) {}
Variant::Variant(const char* s) : vt_(VT_BSTR), str_(s ? s : "") {}
// Every object is held as VT_DISPATCH, Nothing included (as VB's "Set x = Nothing").
Variant::Variant(Ptr<Object> o) noexcept : vt_(VT_DISPATCH), obj_(std::move(o)) {}
Variant::Variant(VariantArray a)
    : vt_(VT_ARRAY | VT_VARIANT), arr_(std::make_shared<VariantArray>(std::move(a))) {}
Variant::Variant(ByteArray a)
    : vt_(VT_ARRAY | VT_UI1), bytes_(std::make_shared<ByteArray>(std::move(a))) {}

Variant Variant::Null() noexcept {
    Variant v;
    v.vt_ = VT_NULL;
    return v;
}

Variant Variant::Error(HRESULT scode) noexcept {
    Variant v;
    v.vt_ = VT_ERROR;
    v.n_.i = scode;
    return v;
}

Variant Variant::Missing() noexcept { return Error(DISP_E_PARAMNOTFOUND); }

bool Variant::IsMissing() const noexcept {
    return vt_ == VT_ERROR && scode() == DISP_E_PARAMNOTFOUND;
}

bool Variant::IsNumeric() const noexcept {
    switch (vt_) {
    case VT_I1: case VT_I2: case VT_I4: case VT_I8:
    case VT_UI1: case VT_UI2: case VT_UI4: case VT_UI8:
    case VT_R4: case VT_R8: case VT_CY: case VT_BOOL:
        return true;
    default:
        return false;
    }
}

const VariantArray& Variant::arrayVal() const {
    if (vt_ != (VT_ARRAY | VT_VARIANT)) ThrowVbError(vb::TypeMismatch);
    return *arr_;
}

VariantArray& Variant::arrayRef() {
    if (vt_ != (VT_ARRAY | VT_VARIANT)) ThrowVbError(vb::TypeMismatch);
    if (arr_.use_count() > 1) arr_ = std::make_shared<VariantArray>(*arr_);
    return *arr_;
}

const ByteArray& Variant::bytesVal() const {
    if (vt_ != (VT_ARRAY | VT_UI1)) ThrowVbError(vb::TypeMismatch);
    return *bytes_;
}

ByteArray& Variant::bytesRef() {
    if (vt_ != (VT_ARRAY | VT_UI1)) ThrowVbError(vb::TypeMismatch);
    if (bytes_.use_count() > 1) bytes_ = std::make_shared<ByteArray>(*bytes_);
    return *bytes_;
}

bool Variant::operator==(const Variant& o) const {
    if (vt_ != o.vt_) return false;
    switch (vt_) {
    case VT_EMPTY: case VT_NULL:
        return true;
    case VT_R4: case VT_R8: case VT_DATE:
        return n_.d == o.n_.d;
    case VT_BSTR:
        return str_ == o.str_;
    case VT_DISPATCH: case VT_UNKNOWN:
        return SameObject(obj_.get(), o.obj_.get());
    case VT_ARRAY | VT_VARIANT:
        return arr_ == o.arr_ || *arr_ == *o.arr_;
    case VT_ARRAY | VT_UI1:
        return bytes_ == o.bytes_ || *bytes_ == *o.bytes_;
    default:
        return n_.i == o.n_.i;
    }
}

}  // namespace bv::com
