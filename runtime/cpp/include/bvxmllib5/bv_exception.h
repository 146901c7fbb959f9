// The exception family of the runtime and the message formatter.
//
// Every failure of the runtime is thrown by value as one of these classes and caught by
// reference. An exception may carry an inner exception (the failure it wraps); each
// exception owns a private copy of its whole chain. None of them derives from
// std::exception.
#ifndef BVXMLLIB5_BV_EXCEPTION_H
#define BVXMLLIB5_BV_EXCEPTION_H

#include <memory>

#include "bvxmllib5/bv_char.h"

namespace BvXmlLib5 {

/// Base of the family: a message and an optional inner exception.
class BVXML_API CBvException {
public:
    /// Empty message, no inner exception.
    CBvException();
    /// The given message, no inner exception.
    explicit CBvException(BvString message);
    /// The given message wrapping a copy of `inner` (its most-derived class is kept).
    CBvException(BvString message, const CBvException& inner);
    /// Copies the message and a copy of the other's inner exception.
    CBvException(const CBvException& other);
    /// Copies the message and replaces the chain with a copy of the other's.
    CBvException& operator=(const CBvException& other);
    virtual ~CBvException();

#if defined(BVXML_UNICODE)
    /// The message alone.
    BvString GetMessageW() const;
#else
    /// The message alone.
    BvString GetMessageA() const;
#endif
    /// The message, then for each inner exception down the chain a line feed and its
    /// message: the outermost context first, the first failure last.
    BvString GetFullMessage() const;
    /// The inner exception, or null; it stays owned by this exception.
    const CBvException* GetInnerException() const;

protected:
    /// A new copy of this object as its own most-derived class; the caller owns it.
    virtual CBvException* Clone() const;

private:
    BvString m_message;
    std::unique_ptr<CBvException> m_inner;
};

// Each derived class adds no field: the constructors of the base, construction from any
// exception of the family (the source's class is not kept) and a Clone of its own class.
#define BVXML_DECLARE_EXCEPTION(Name, Base)                                          \
    class BVXML_API Name : public Base {                                             \
    public:                                                                          \
        Name() = default;                                                            \
        explicit Name(BvString message) : Base(std::move(message)) {}                \
        Name(BvString message, const CBvException& inner)                            \
            : Base(std::move(message), inner) {}                                     \
        Name(const CBvException& other) : Base(other) {}                             \
        Name(const Name& other) : Base(other) {}                                     \
        Name& operator=(const Name& other) {                                         \
            Base::operator=(other);                                                  \
            return *this;                                                            \
        }                                                                            \
        ~Name() override;                                                            \
                                                                                     \
    protected:                                                                       \
        CBvException* Clone() const override;                                        \
    };

/// Content that does not satisfy the schema's structure.
BVXML_DECLARE_EXCEPTION(CBvValidationException, CBvException)
/// A lexical form or number that cannot be converted or lies outside its type.
BVXML_DECLARE_EXCEPTION(CBvInvalidValueException, CBvValidationException)
/// A namespace that a namespace restriction does not allow.
BVXML_DECLARE_EXCEPTION(CBvInvalidNamespaceException, CBvValidationException)
/// An operation that the object's state does not allow.
BVXML_DECLARE_EXCEPTION(CBvInvalidStateException, CBvException)
/// A bad argument.
BVXML_DECLARE_EXCEPTION(CBvInvalidParamException, CBvException)
/// A value too large for the machine type asked for.
BVXML_DECLARE_EXCEPTION(CBvOverFlowException, CBvException)

#undef BVXML_DECLARE_EXCEPTION

/// printf-style formatting into a string of the build character type; the output is never
/// cut short. Numbers are always written in the C locale. Conversions: c C s S d i u x X o
/// e E f F g G a A p n and %%, with flags, widths, precisions and "*". %s and %c take the
/// build character type, %S and %C the other one; "h" forces char, "l" wchar_t for
/// strings and characters. Integer size prefixes: "I64" and "ll" (64-bit), "l" (long),
/// "h", "hh", "j", "z", "t".
BVXML_API BvString FormatString(const BvChar* format, ...);

}  // namespace BvXmlLib5

#endif
