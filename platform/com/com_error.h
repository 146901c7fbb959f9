// ComError: the one exception type of the COM-style libraries: number, source, description.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/com/hresult.h"

namespace bv::com {

class ComError : public std::runtime_error {
public:
    ComError(HRESULT number, std::string source, std::string description)
        : std::runtime_error(description),
          number_(number), source_(std::move(source)), description_(std::move(description)) {}

    HRESULT number() const noexcept { return number_; }
    const std::string& source() const noexcept { return source_; }
    const std::string& description() const noexcept { return description_; }

    // The same error with a context line put in front: "context\r\n" + description.
    ComError WithContext(const std::string& context) const {
        return ComError(number_, source_, context + "\r\n" + description_);
    }

private:
    HRESULT number_;
    std::string source_;
    std::string description_;
};

// A VB run-time error with its standard text ("Type mismatch" for 13).
[[noreturn]] void ThrowVbError(int number, const std::string& source = {});

// Runs f; a ComError escaping it is thrown again with `context` in front of its
// description, keeping its number and source. The system's rule for adding context.
template <class F>
decltype(auto) WithErrorContext(const std::string& context, F&& f) {
    try {
        return f();
    } catch (const ComError& e) {
        throw e.WithContext(context);
    }
}

}  // namespace bv::com
