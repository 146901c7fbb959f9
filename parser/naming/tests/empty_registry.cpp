// Every test of this program sees an empty registry, so that no setting of the machine
// that runs them changes the duplicate suffixes.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

class EmptyRegistry : public ::testing::Environment {
public:
    void SetUp() override {
        char templ[] = "/tmp/bvnamingXXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        dir_ = templ;
        setenv("BV_REGISTRY_DIR", dir_.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("BV_REGISTRY_DIR");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    std::string dir_;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new EmptyRegistry);

}  // namespace
