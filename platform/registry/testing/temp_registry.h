// An empty registry for tests: the hives kept in a scratch folder. Header-only.
#pragma once

#include <stdlib.h>

#include <string>

#include "platform/os/testing/temp_dir.h"

namespace bv::registry::testing {

// Points the registry (BV_REGISTRY_DIR) at a fresh, empty folder while the object lives, so
// that no setting of the machine reaches a test; `hives`, when given, names the subfolder
// the hive files go to.
class TempRegistry {
public:
    explicit TempRegistry(const std::string& prefix = "bvreg", const std::string& hives = {}) : dir_(prefix) {
        if (dir_.ok()) setenv("BV_REGISTRY_DIR", (hives.empty() ? dir_.path() : dir_.File(hives)).c_str(), 1);
    }
    ~TempRegistry() { Remove(); }
    TempRegistry(const TempRegistry&) = delete;
    TempRegistry& operator=(const TempRegistry&) = delete;

    // False when the folder could not be made.
    bool ok() const { return dir_.ok(); }
    // The scratch folder (the hives' folder unless `hives` was given).
    const std::string& path() const { return dir_.path(); }

    // Lets the registry go back to its usual places and removes the folder; false when
    // some of it stays.
    bool Remove() {
        unsetenv("BV_REGISTRY_DIR");
        return dir_.Remove();
    }

private:
    os::testing::TempDir dir_;
};

}  // namespace bv::registry::testing
