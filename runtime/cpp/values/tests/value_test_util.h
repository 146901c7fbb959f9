// Helpers shared by the value tests.
#ifndef BVXMLLIB5_VALUES_TESTS_VALUE_TEST_UTIL_H
#define BVXMLLIB5_VALUES_TESTS_VALUE_TEST_UTIL_H

#include <gtest/gtest.h>

#include "bvxmllib5/bv_exception.h"

namespace BvXmlLib5 {

/// The full message of the exception of class E that `action` throws; a failure and an
/// empty text when it throws nothing or something else.
template <class E, class F>
BvString MessageOf(F action) {
    try {
        action();
    } catch (const CBvException& e) {
        if (dynamic_cast<const E*>(&e) == nullptr) ADD_FAILURE() << "another exception class was thrown";
        return e.GetFullMessage();
    }
    ADD_FAILURE() << "nothing was thrown";
    return BvString();
}

}  // namespace BvXmlLib5

#endif
