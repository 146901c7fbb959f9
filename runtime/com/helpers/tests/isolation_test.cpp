// A program that links both the C++ runtime and the helper library: each keeps its own
// decimal accuracy.
#include <gtest/gtest.h>

#include "bvxmllib5/decimal.h"
#include "runtime/com/helpers/decimal.h"

namespace {

TEST(HelperCopy, AccuracyIsUnseenByTheCxxRuntime) {
    BvXmlComHelp5::CDecimal helper;
    ASSERT_EQ(BvXmlLib5::CDecimal::GetMaxDecimalPlaces(), 30);
    helper.SetAccuracy(2);
    EXPECT_EQ(helper.Accuracy(), 2);
    EXPECT_EQ(BvXmlLib5::CDecimal::GetMaxDecimalPlaces(), 30);
    BvXmlLib5::CDecimal::SetMaxDecimalPlaces(5);
    EXPECT_EQ(helper.Accuracy(), 2);

    helper.FromString("1");
    BvXmlComHelp5::CDecimal three;
    three.FromString("3");
    bv::com::Ptr<BvXmlComHelp5::CDecimal> divisor = bv::com::MakePtr<BvXmlComHelp5::CDecimal>();
    divisor->FromString("3");
    helper.Divide(divisor);
    EXPECT_EQ(helper.AsString(), "0.33");
    EXPECT_EQ((BvXmlLib5::CDecimal(1) / BvXmlLib5::CDecimal(3)).ToString(), "0.33333");
    helper.SetAccuracy(30);
    BvXmlLib5::CDecimal::SetMaxDecimalPlaces(30);
}

}  // namespace
