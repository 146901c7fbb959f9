// Catching the ComError a call throws, for tests. Header-only.
#pragma once

#include <utility>

#include "platform/com/com_error.h"

namespace bv::com::testing {

// The number of the ComError that `f` throws; 0 when it throws none.
template <class F>
HRESULT ErrorNumberOf(F&& f) {
    try {
        std::forward<F>(f)();
    } catch (const ComError& e) {
        return e.number();
    }
    return 0;
}

// The ComError that `f` throws; one with the number 0 and empty texts when it throws none.
template <class F>
ComError ErrorOf(F&& f) {
    try {
        std::forward<F>(f)();
    } catch (const ComError& e) {
        return e;
    }
    return ComError(0, "", "");
}

}  // namespace bv::com::testing
