// Every test of this program sees an empty registry, so that no setting of the machine
// that runs them changes the duplicate suffixes.
#include <gtest/gtest.h>

#include <memory>

#include "platform/registry/testing/temp_registry.h"

namespace {

class EmptyRegistry : public ::testing::Environment {
public:
    void SetUp() override {
        registry_ = std::make_unique<bv::registry::testing::TempRegistry>("bvnaming");
        ASSERT_TRUE(registry_->ok());
    }
    void TearDown() override { registry_.reset(); }

private:
    std::unique_ptr<bv::registry::testing::TempRegistry> registry_;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new EmptyRegistry);

}  // namespace
