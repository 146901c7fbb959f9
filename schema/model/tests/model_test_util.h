// Small helpers shared by the model tests.
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/com/com_error.h"

namespace bv::schema::testing {

// Runs f and checks that it throws a ComError with this number, source and description.
inline void ExpectComError(const std::function<void()>& f, com::HRESULT number, const std::string& source,
                           const std::string& description) {
    try {
        f();
        ADD_FAILURE() << "no error; expected: " << description;
    } catch (const com::ComError& e) {
        EXPECT_EQ(e.number(), number) << description;
        EXPECT_EQ(e.source(), source) << description;
        EXPECT_EQ(e.description(), description);
    }
}

}  // namespace bv::schema::testing
