// ThrowVbError: a ComError with a VB run-time number and its standard text.
#include "platform/com/com_error.h"

#include <string>

namespace bv::com {

void ThrowVbError(int number, const std::string& source) {
    std::string_view text = VbErrorText(number);
    std::string description = text.empty() ? "Application-defined or object-defined error"
                                           : std::string(text);
    throw ComError(static_cast<HRESULT>(number), source, std::move(description));
}

}  // namespace bv::com
