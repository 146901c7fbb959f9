// Helpers shared by the workspace file model's tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/com/com_error.h"

namespace bv::wsfile::testing {

// The error f raises; fails the test when it raises none.
template <class F>
com::ComError ErrorOf(F&& f) {
    try {
        f();
    } catch (const com::ComError& e) {
        return e;
    }
    ADD_FAILURE() << "no error raised";
    return com::ComError(0, "", "");
}

}  // namespace bv::wsfile::testing
