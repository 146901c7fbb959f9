// Helpers shared by the workspace file model's tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/com/testing/error_of.h"

namespace bv::wsfile::testing {

using com::testing::ErrorOf;

}  // namespace bv::wsfile::testing
