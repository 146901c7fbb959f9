// ComError context chaining: each caller puts its line in front, number and source kept.
#include <gtest/gtest.h>

#include "platform/com/com_error.h"
#include "platform/com/testing/error_of.h"

namespace bv::com {
namespace {

// The inner call catches first and puts its line before the message; the outer call then puts its
// own before that. Reading from the top therefore goes from the outermost caller to the cause.
TEST(ComErrorContext, LinesChainFromTheOutsideIn) {
    try {
        WithErrorContext("Failed to process the element [root]", [] {
            WithErrorContext("Failed to process the element [child]",
                             [] { throw ComError(vb::SubscriptOutOfRange, "BvXmlComLib5", "Subscript out of range"); });
        });
        FAIL();
    } catch (const ComError& e) {
        EXPECT_EQ(e.number(), vb::SubscriptOutOfRange);
        EXPECT_EQ(e.source(), "BvXmlComLib5");
        EXPECT_EQ(e.description(),
                  "Failed to process the element [root]\r\nFailed to process the element [child]\r\n"
                  "Subscript out of range");
        // what() has to follow the extended description, not keep the text of the first throw.
        EXPECT_STREQ(e.what(), e.description().c_str());
    }
}

TEST(ComErrorContext, ValueAndOtherExceptionsPassThrough) {
    EXPECT_EQ(WithErrorContext("ctx", [] { return 42; }), 42);
    // Only a ComError gains context; another exception type leaves with its type intact.
    EXPECT_THROW(WithErrorContext("ctx", [] { throw std::out_of_range("x"); }), std::out_of_range);
    const ComError e = testing::ErrorOf([] { ThrowVbError(vb::TypeMismatch, "Src"); });
    EXPECT_EQ(e.number(), vb::TypeMismatch);
    EXPECT_EQ(e.description(), "Type mismatch");
    // `e` is const, so WithContext hands back a new error and leaves this one as it was.
    EXPECT_EQ(e.WithContext("Line").description(), "Line\r\nType mismatch");
}

}  // namespace
}  // namespace bv::com
