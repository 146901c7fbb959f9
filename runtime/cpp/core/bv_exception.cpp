/*
 * Implements an exception that holds a message and owns a copy of the exception that caused it, so
 * a chain of causes outlives the caught original. Copies are made through Clone, which the macro
 * at the end defines for each derived kind.
 */
#include "bvxmllib5/bv_exception.h"

namespace BvXmlLib5 {

CBvException::CBvException() = default;

CBvException::CBvException(BvString message) : m_message(std::move(message)) {}

CBvException::CBvException(BvString message, const CBvException& inner)
    : m_message(std::move(message)), m_inner(inner.Clone()) {}

CBvException::CBvException(const CBvException& other)
    : m_message(other.m_message), m_inner(other.m_inner ? other.m_inner->Clone() : nullptr) {}

CBvException& CBvException::operator=(const CBvException& other) {
    // Clone before releasing, so that assigning an exception to itself or to one of its
    // own inner exceptions keeps a valid chain.
    std::unique_ptr<CBvException> inner(other.m_inner ? other.m_inner->Clone() : nullptr);
    // The message is copied while this object is still untouched, so a throw during the copying
    // leaves it as it was.
    BvString message = other.m_message;
    m_message = std::move(message);
    m_inner = std::move(inner);
    return *this;
}

CBvException::~CBvException() = default;

#if defined(BVXML_UNICODE)
BvString CBvException::GetMessageW() const { return m_message; }
#else
BvString CBvException::GetMessageA() const { return m_message; }
#endif

// Joins the messages from the outermost to the innermost, one per line: "a" wrapping "b" gives
// "a\nb".
BvString CBvException::GetFullMessage() const {
    BvString text = m_message;
    for (const CBvException* e = m_inner.get(); e != nullptr; e = e->m_inner.get()) {
        text.push_back('\n');
        text += e->m_message;
    }
    return text;
}

const CBvException* CBvException::GetInnerException() const { return m_inner.get(); }

// The caller owns the returned object; the constructors and the assignment put it straight into a
// unique_ptr.
CBvException* CBvException::Clone() const { return new CBvException(*this); }

#define BVXML_DEFINE_EXCEPTION(Name)                            \
    Name::~Name() = default;                                    \
    CBvException* Name::Clone() const { return new Name(*this); }

BVXML_DEFINE_EXCEPTION(CBvValidationException)
BVXML_DEFINE_EXCEPTION(CBvInvalidValueException)
BVXML_DEFINE_EXCEPTION(CBvInvalidNamespaceException)
BVXML_DEFINE_EXCEPTION(CBvInvalidStateException)
BVXML_DEFINE_EXCEPTION(CBvInvalidParamException)
BVXML_DEFINE_EXCEPTION(CBvOverFlowException)

}  // namespace BvXmlLib5
