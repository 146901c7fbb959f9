/*
 * Checks how an exception carries its message, its inner exception and its class through copying,
 * assignment and throwing. Chains are built from the innermost exception outwards and read back
 * through the full message, the inner pointer and dynamic casts. Some originals are destroyed
 * before the checks, so an outer exception that merely pointed at its inner one would fail.
 * Comparing inner addresses shows that a copied chain is a separate set of objects.
 */
#include "bvxmllib5/bv_exception.h"

#include <gtest/gtest.h>

#include <memory>

namespace BvXmlLib5 {
namespace {

// Picks the accessor for the build's character width, so the result compares directly with a BV_T
// literal.
BvString MessageOf(const CBvException& e) {
#if defined(BVXML_UNICODE)
    return e.GetMessageW();
#else
    return e.GetMessageA();
#endif
}

TEST(BvException, FullMessageWithoutInnerIsTheMessage) {
    CBvException e(BV_T("alone"));
    EXPECT_EQ(e.GetFullMessage(), MessageOf(e));
    EXPECT_EQ(e.GetInnerException(), nullptr);
    EXPECT_EQ(CBvException().GetFullMessage(), BV_T(""));
}

TEST(BvException, FullMessageJoinsChainOutermostFirst) {
    CBvException c(BV_T("C"));
    CBvInvalidValueException b(BV_T("B"), c);
    CBvValidationException a(BV_T("A"), b);
    EXPECT_EQ(a.GetFullMessage(), BV_T("A\nB\nC"));
    EXPECT_EQ(MessageOf(a), BV_T("A"));
}

TEST(BvException, InnerKeepsMostDerivedClassAndIsAPrivateCopy) {
    auto inner = std::make_unique<CBvInvalidValueException>(BV_T("bad value"));
    CBvException outer(BV_T("outer"), *inner);
    // The original is gone before anything is read back, so only a copy made by the constructor
    // can answer the checks below.
    inner.reset();
    const CBvException* held = outer.GetInnerException();
    ASSERT_NE(held, nullptr);
    EXPECT_NE(dynamic_cast<const CBvInvalidValueException*>(held), nullptr);
    EXPECT_EQ(MessageOf(*held), BV_T("bad value"));
}

TEST(BvException, ThrownChainSurvivesTheThrownObject) {
    try {
        CBvInvalidParamException inner(BV_T("first"));
        CBvInvalidStateException outer(BV_T("second"), inner);
        // Both locals are destroyed before the handler runs, so the exception object must take the
        // inner exception along with it.
        throw outer;
    } catch (const CBvException& e) {
        EXPECT_NE(dynamic_cast<const CBvInvalidStateException*>(&e), nullptr);
        ASSERT_NE(e.GetInnerException(), nullptr);
        EXPECT_NE(dynamic_cast<const CBvInvalidParamException*>(e.GetInnerException()), nullptr);
        EXPECT_EQ(e.GetFullMessage(), BV_T("second\nfirst"));
    }
}

TEST(BvException, AssignmentReplacesChainAndSelfAssignmentKeepsIt) {
    CBvException target(BV_T("old"), CBvException(BV_T("old inner")));
    CBvException source(BV_T("new"), CBvOverFlowException(BV_T("new inner")));
    target = source;
    EXPECT_EQ(target.GetFullMessage(), BV_T("new\nnew inner"));
    EXPECT_NE(target.GetInnerException(), source.GetInnerException());
    EXPECT_NE(dynamic_cast<const CBvOverFlowException*>(target.GetInnerException()), nullptr);

    CBvException& alias = target;
    // An assignment that released its own chain before copying the source would lose "new inner"
    // here.
    target = alias;
    EXPECT_EQ(target.GetFullMessage(), BV_T("new\nnew inner"));

    CBvException plain(BV_T("plain"));
    target = plain;
    EXPECT_EQ(target.GetInnerException(), nullptr);
}

TEST(BvException, DerivedFromBaseTakesMessageAndChainButNotClass) {
    CBvException base(BV_T("msg"), CBvInvalidNamespaceException(BV_T("ns")));
    // Only the outer class changes: the inner exception is copied with its own class, as the cast
    // below shows.
    CBvInvalidValueException derived(base);
    EXPECT_EQ(derived.GetFullMessage(), BV_T("msg\nns"));
    EXPECT_NE(dynamic_cast<const CBvInvalidNamespaceException*>(derived.GetInnerException()), nullptr);
    EXPECT_NE(derived.GetInnerException(), base.GetInnerException());
    CBvException& asBase = derived;
    EXPECT_NE(dynamic_cast<CBvValidationException*>(&asBase), nullptr);
}

TEST(BvException, HierarchyIsCatchableThroughItsBases) {
    EXPECT_THROW(throw CBvInvalidValueException(BV_T("x")), CBvValidationException);
    EXPECT_THROW(throw CBvInvalidNamespaceException(BV_T("x")), CBvValidationException);
    EXPECT_THROW(throw CBvOverFlowException(BV_T("x")), CBvException);
    // Not a std::exception: a handler for those lets it pass.
    const auto throwPastAStdHandler = [] {
        try {
            throw CBvInvalidParamException(BV_T("x"));
        } catch (const std::exception&) {
        }
    };
    EXPECT_THROW(throwPastAStdHandler(), CBvInvalidParamException);
}

}  // namespace
}  // namespace BvXmlLib5
