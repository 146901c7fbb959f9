// The error convention of BvXmlComLib5: a plain number (no facility offset), a source and
// a description, thrown as com::ComError.
#pragma once

#include <string>

#include "platform/com/com_error.h"

namespace BvXmlComLib5 {

[[noreturn]] inline void Raise(int number, std::string source, std::string description) {
    throw bv::com::ComError(number, std::move(source), std::move(description));
}

}  // namespace BvXmlComLib5
